#pragma once

#include "TControl.h"

// One edge of a panel's frame.
enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A plain container in its own colour, framed by an outer and an inner edge;
// it shows no caption and is never a Tab stop itself.
class TPanel : public TWinControl {
public:
    TPanel(TComponent* owner, TWinControl* parent);

    void SetBevelInner(TBevelCut cut);
    void SetBevelOuter(TBevelCut cut);
    TBevelCut BevelInner() const { return inner_; }
    TBevelCut BevelOuter() const { return outer_; }

private:
    friend class TPanelWidget;
    TBevelCut inner_ = TBevelCut::bvNone;
    TBevelCut outer_ = TBevelCut::bvRaised;
};
