#pragma once

#include "platform/graphics/Color.h"

#include <string>

// A font as the form data gives it: Height is negative for a character height
// in pixels, positive for a cell height (both in pixels at 96 dpi).
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;
    bool Bold = false;
    TColor Color = clWindowText;

    friend bool operator==(const TFont&, const TFont&) = default;
};
