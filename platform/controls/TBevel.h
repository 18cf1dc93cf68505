#pragma once

#include "TBevelCut.h"
#include "TControl.h"

// An etched frame drawn in the 3-D look around the area it covers; it has no
// behaviour and lets what lies behind show inside.
class TBevel : public TGraphicControl {
public:
    TBevel(TComponent* owner, TWinControl* parent);

    void SetStyle(TBevelCut style);

private:
    friend class BevelWidget;
    TBevelCut style_ = TBevelCut::bvLowered;
};
