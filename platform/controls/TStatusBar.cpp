/*
 * Holds the panel list, tells the widget about each replacement, and works out panel areas from
 * the stored widths.
 */
#include "TStatusBar.h"

#include "platform/controls/qt/StatusBarWidget.h"

#include <algorithm>
#include <utility>

TStatusBar::TStatusBar(TComponent* owner, TWinControl* parent)
    : TWinControl(owner, parent, CreateWidget<StatusBarWidget>(parent)) {}

void TStatusBar::SetPanels(std::vector<TStatusPanel> panels) {
    auto* widget = WidgetAs<StatusBarWidget>();
    // Called while panels_ still holds the old list; PanelsChanged follows once the new one is in
    // place.
    widget->PanelsGoing(static_cast<int>(panels.size()));
    const std::vector<TStatusPanel> before = std::exchange(panels_, std::move(panels));
    widget->PanelsChanged(before);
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
    // In a bar 80 wide, two panels of width 50 span 0 to 50 and 50 to 80; if the bar is only 40
    // wide, the last is empty at 50, never negative.
    const int right = last ? std::max(left, Width()) : left + panels_[index].Width;
    return Rect(left, 0, right, Height());
}
