#pragma once

// Inside the controls layer only: what our own widgets tell a screen reader
// about what they paint. The widgets implement these; the accessibility
// interfaces read them only when a screen reader asks, so a widget pays
// nothing for them until then.

#include <QAccessible>
#include <QRect>
#include <QString>

class QObject;
class QWidget;

// A widget that paints its own content: its role, the caption it paints, and
// the texts it paints side by side in parts of its own (status bar panels).
class AccessibleContent {
public:
    AccessibleContent(const AccessibleContent&) = delete;
    AccessibleContent& operator=(const AccessibleContent&) = delete;
    virtual ~AccessibleContent() = default;

    virtual QAccessible::Role AccessibleRole() const = 0;
    virtual QString AccessibleName() const { return {}; }

    virtual int PartCount() const { return 0; }
    virtual QString PartText(int /*index*/) const { return {}; }
    // In the widget's coordinates.
    virtual QRect PartRect(int /*index*/) const { return {}; }

protected:
    AccessibleContent() = default;
};

// A numeric field: its value and range, for the value interface.
class AccessibleRange {
public:
    AccessibleRange(const AccessibleRange&) = delete;
    AccessibleRange& operator=(const AccessibleRange&) = delete;
    virtual ~AccessibleRange() = default;

    // What the field's text reads as now; reading changes nothing.
    virtual int CurrentValue() const = 0;
    virtual void SetCurrentValue(int value) = 0;
    virtual int MinimumValue() const = 0;
    virtual int MaximumValue() const = 0;
    virtual int StepSize() const = 0;

protected:
    AccessibleRange() = default;
};

// Tells a listening screen reader that field's value changed.
void NotifyValueChanged(QObject& field, const AccessibleRange& range);

// Puts our interfaces ahead of the toolkit's own, once; every control calls
// it, so it runs after the application installed the toolkit's.
void InstallAccessibleFactory();

// The label that names widget, set by SetAccessibleLabel; null if none.
QWidget* AccessibleLabelOf(const QWidget& widget);
