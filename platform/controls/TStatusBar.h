#pragma once

#include "TAlignment.h"
#include "TControl.h"
#include "platform/graphics/Geometry.h"

#include <string>
#include <vector>

struct TStatusPanel {
    int Width = 50;
    TAlignment Alignment = TAlignment::taLeftJustify;
    std::string Text;
};

// A strip of text panels side by side: each starts where the one before it
// ends, and the last reaches the right edge whatever its width. Its text is
// in the button-text colour.
class TStatusBar : public TWinControl {
public:
    TStatusBar(TComponent* owner, TWinControl* parent);

    void SetPanels(std::vector<TStatusPanel> panels);
    const std::vector<TStatusPanel>& Panels() const { return panels_; }

    // Panel index's area in the bar, right and bottom exclusive.
    TRect PanelRect(std::size_t index) const;

private:
    std::vector<TStatusPanel> panels_;
};
