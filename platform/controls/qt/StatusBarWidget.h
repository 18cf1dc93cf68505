#pragma once

#include "platform/controls/TStatusBar.h"
#include "platform/controls/qt/ControlWidget.h"

#include <QRect>
#include <QString>
#include <vector>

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

    // What the control's SetPanels calls, so that a screen reader hears of
    // the change as of a label's: first with the number of panels to come,
    // while the panels that go are still there, then with the panels that
    // were.
    void PanelsGoing(int count);
    void PanelsChanged(const std::vector<TStatusPanel>& before);

protected:
    void paintEvent(QPaintEvent* event) override;
};
