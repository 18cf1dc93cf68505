#include "platform/controls/qt/StatusBarWidget.h"

#include "platform/controls/qt/BevelPainter.h"
#include "platform/controls/qt/QtConvert.h"

#include <QPainter>

namespace {

// Room between a panel's sunken edge and its text.
constexpr int TextMargin = 2;

int Flags(TAlignment alignment) {
    return static_cast<int>(ToQtAlignment(alignment) | Qt::AlignVCenter) | Qt::TextSingleLine;
}

QRect ToQRect(const TRect& r) {
    return {r.Left, r.Top, r.Width(), r.Height()};
}

} // namespace

StatusBarWidget::StatusBarWidget(QWidget* parent)
    : ControlWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

int StatusBarWidget::PanelCount() const {
    const TStatusBar* bar = Linked();
    return bar != nullptr ? static_cast<int>(bar->Panels().size()) : 0;
}

QString StatusBarWidget::PanelText(int index) const {
    return ToQString(Linked()->Panels().at(static_cast<std::size_t>(index)).Text);
}

QRect StatusBarWidget::PanelRect(int index) const {
    return ToQRect(Linked()->PanelRect(static_cast<std::size_t>(index)));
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
        painter.drawText(area.adjusted(TextMargin, 1, -TextMargin, -1), Flags(panels[i].Alignment),
                         ToQString(panels[i].Text));
    }
}
