#pragma once

#include "TControl.h"

// A frame drawn in the 3-D look around the area it covers; it has no
// behaviour and lets what lies behind show inside.
class TBevel : public TGraphicControl {
public:
    enum class TShape { bsFrame };
    enum class TStyle { bsLowered, bsRaised };

    TBevel(TComponent* owner, TWinControl* parent);

    void SetShape(TShape shape);
    void SetStyle(TStyle style);
    TShape Shape() const { return shape_; }
    TStyle Style() const { return style_; }

private:
    friend class TBevelWidget;
    TShape shape_ = TShape::bsFrame;
    TStyle style_ = TStyle::bsLowered;
};
