#pragma once

#include "TBevelCut.h"
#include "TControl.h"

// A plain container in its own colour, framed by an outer and an inner edge;
// it shows no caption and is never a Tab stop itself.
class TPanel : public TWinControl {
public:
    TPanel(TComponent* owner, TWinControl* parent);

    void SetBevelInner(TBevelCut cut);
    void SetBevelOuter(TBevelCut cut);

private:
    friend class PanelWidget;
    TBevelCut inner_ = TBevelCut::bvNone;
    TBevelCut outer_ = TBevelCut::bvRaised;
};
