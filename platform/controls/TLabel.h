#pragma once

#include "TAlignment.h"
#include "TControl.h"

#include <string>

// One line of text in the label's font and font colour, at the top of its
// box; the box keeps its size whatever the text.
class TLabel : public TGraphicControl {
public:
    TLabel(TComponent* owner, TWinControl* parent);

    void SetCaption(const std::string& caption);

    void SetAlignment(TAlignment alignment);
};
