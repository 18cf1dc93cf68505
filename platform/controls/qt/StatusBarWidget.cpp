/*
 * Paints the linked control's panels and tells a screen reader which of them go, come or change
 * their text. PanelsGoing must run while the control still holds the old panels, because an event
 * needs a panel interface and Panel gives none for an index that no longer exists. PanelsChanged
 * runs once the new panels are in place and compares them with the old.
 */
#include "platform/controls/qt/StatusBarWidget.h"

#include "platform/controls/qt/BevelPainter.h"
#include "platform/controls/qt/QtConvert.h"
#include "platform/controls/qt/StatusBarAccessible.h"

#include <QAccessible>
#include <QPainter>

namespace {

// Room between a panel's sunken edge and its text.
constexpr int TextMargin = 2;

int Flags(TAlignment alignment) {
    // With TextSingleLine Qt draws a line break as a space, so a text never takes a second line.
    return static_cast<int>(ToQtAlignment(alignment) | Qt::AlignVCenter) | Qt::TextSingleLine;
}

QRect ToQRect(const TRect& r) {
    return {r.Left, r.Top, r.Width(), r.Height()};
}

// Tells a screen reader of panel index of bar, when one listens.
void Notify(StatusBarWidget& bar, int index, QAccessible::Event what) {
    // The cast gives null for a missing interface as well as for one of another type; no event is
    // sent then.
    auto* iface = dynamic_cast<StatusBarAccessible*>(QAccessible::queryAccessibleInterface(&bar));
    if (QAccessibleInterface* panel = iface != nullptr ? iface->Panel(index) : nullptr) {
        QAccessibleEvent event(panel, what);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

StatusBarWidget::StatusBarWidget(QWidget* parent)
    : ControlWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

int StatusBarWidget::PanelCount() const {
    const TStatusBar* bar = Linked();
    // A count of 0 without a control keeps the loops below from reaching through a null Linked().
    return bar != nullptr ? static_cast<int>(bar->Panels().size()) : 0;
}

QString StatusBarWidget::PanelText(int index) const {
    return ToQString(Linked()->Panels().at(static_cast<std::size_t>(index)).Text);
}

QRect StatusBarWidget::PanelRect(int index) const {
    return ToQRect(Linked()->PanelRect(static_cast<std::size_t>(index)));
}

void StatusBarWidget::PanelsGoing(int count) {
    if (!QAccessible::isActive()) {
        return;
    }
    // Going from 5 panels to 3 announces 3 and 4; an equal or larger count announces nothing.
    for (int i = count; i < PanelCount(); ++i) {
        Notify(*this, i, QAccessible::ObjectDestroyed);
    }
}

void StatusBarWidget::PanelsChanged(const std::vector<TStatusPanel>& before) {
    update();
    if (!QAccessible::isActive()) {
        return;
    }
    for (int i = 0; i < PanelCount(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        // From "A", "B" to "A", "C", "D", panel 1 gets NameChanged and panel 2 ObjectCreated; a
        // change of alignment alone is only repainted.
        if (at >= before.size()) {
            Notify(*this, i, QAccessible::ObjectCreated);
        } else if (before[at].Text != Linked()->Panels()[at].Text) {
            Notify(*this, i, QAccessible::NameChanged);
        }
    }
}

void StatusBarWidget::paintEvent(QPaintEvent* /*event*/) {
    const TStatusBar* bar = Linked();
    if (bar == nullptr) {
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    const auto& panels = bar->Panels();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const QRect area = ToQRect(bar->PanelRect(i));
        PaintBevelEdge(painter, area, TBevelCut::bvLowered);
        // The inset keeps the text off the bevel: a 100 × 20 panel leaves 96 × 18 for it.
        painter.drawText(area.adjusted(TextMargin, 1, -TextMargin, -1), Flags(panels[i].Alignment),
                         ToQString(panels[i].Text));
    }
}
