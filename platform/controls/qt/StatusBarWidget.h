#pragma once

#include "platform/controls/TStatusBar.h"
#include "platform/controls/qt/ControlWidget.h"

#include <QRect>
#include <QString>

// Paints a status bar's panels side by side. A screen reader reads each
// panel as a text of its own (StatusBarAccessible).
class StatusBarWidget final : public ControlWidget<QWidget, TStatusBar> {
    Q_OBJECT

public:
    explicit StatusBarWidget(QWidget* parent);

    int PanelCount() const;
    // Panel index (below PanelCount) as it shows: its text, and its area in
    // the widget's coordinates.
    QString PanelText(int index) const;
    QRect PanelRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
