#include "TStatusBar.h"

#include "AccessibleContent.h"
#include "BevelPainter.h"
#include "ControlWidget.h"
#include "QtConvert.h"

#include <QPainter>
#include <algorithm>
#include <utility>

namespace {

// Room between a panel's sunken edge and its text.
constexpr int TextMargin = 2;

} // namespace

class TStatusBarWidget final : public TControlWidget<QWidget, const TStatusBar>,
                               public AccessibleContent {
public:
    explicit TStatusBarWidget(QWidget* parent)
        : TControlWidget(parent) {
        setFocusPolicy(Qt::NoFocus);
    }

    // A screen reader reads each panel as a text of its own.
    QAccessible::Role AccessibleRole() const override { return QAccessible::StatusBar; }
    int PartCount() const override {
        const TStatusBar* bar = Linked();
        return bar != nullptr ? static_cast<int>(bar->panels_.size()) : 0;
    }
    QString PartText(int index) const override {
        return ToQString(Linked()->panels_.at(static_cast<std::size_t>(index)).Text);
    }
    QRect PartRect(int index) const override {
        const TRect r = Linked()->PanelRect(static_cast<std::size_t>(index));
        return {r.Left, r.Top, r.Width(), r.Height()};
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        const TStatusBar* bar = Linked();
        if (bar == nullptr) {
            return;
        }
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::ButtonText));
        for (std::size_t i = 0; i < bar->panels_.size(); ++i) {
            const TRect r = bar->PanelRect(i);
            const QRect area(r.Left, r.Top, r.Width(), r.Height());
            PaintBevelEdge(painter, area, TBevelCut::bvLowered);
            const TStatusPanel& panel = bar->panels_[i];
            painter.drawText(area.adjusted(TextMargin, 1, -TextMargin, -1), Flags(panel.Alignment),
                             ToQString(panel.Text));
        }
    }

private:
    static int Flags(TAlignment alignment) {
        return static_cast<int>(ToQtAlignment(alignment) | Qt::AlignVCenter) | Qt::TextSingleLine;
    }
};

TStatusBar::TStatusBar(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, new TStatusBarWidget(ParentWidget(parent))) {
    WidgetAs<TStatusBarWidget>()->Link(*this);
}

void TStatusBar::SetPanels(std::vector<TStatusPanel> panels) {
    panels_ = std::move(panels);
    Widget()->update();
}

TRect TStatusBar::PanelRect(std::size_t index) const {
    if (index >= panels_.size()) {
        return {};
    }
    int left = 0;
    for (std::size_t i = 0; i < index; ++i) {
        left += panels_[i].Width;
    }
    const bool last = index + 1 == panels_.size();
    const int right = last ? std::max(left, Width()) : left + panels_[index].Width;
    return Rect(left, 0, right, Height());
}
