#pragma once

class QWidget;

// The label that names widget, set by SetAccessibleLabel for a widget that
// takes no focus; null if none.
QWidget* AccessibleLabelOf(const QWidget& widget);
