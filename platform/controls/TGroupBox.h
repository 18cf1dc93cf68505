#pragma once

#include "TControl.h"

#include <string>

// A container framed by an etched line, its caption set into the top edge in
// the box's font. Its children are placed relative to the box's top-left
// corner. Never a Tab stop itself.
class TGroupBox : public TWinControl {
public:
    TGroupBox(TComponent* owner, TWinControl* parent);

    void SetCaption(const std::string& caption);
};
