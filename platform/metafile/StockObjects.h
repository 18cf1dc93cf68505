#pragma once

// The stock objects of enhanced metafiles: an object index with its top
// bit set names one of them rather than a slot of the object table.

#include "GdiState.h"

#include <cstdint>
#include <optional>

namespace gdi {

inline constexpr std::uint32_t StockFlag = 0x80000000;

enum StockObject : std::uint32_t {
    WhiteBrush = 0,
    LtGrayBrush = 1,
    GrayBrush = 2,
    DkGrayBrush = 3,
    BlackBrush = 4,
    NullBrush = 5,
    WhitePen = 6,
    BlackPen = 7,
    NullPen = 8,
    OemFixedFont = 10,
    AnsiFixedFont = 11,
    AnsiVarFont = 12,
    SystemFont = 13,
    DeviceDefaultFont = 14,
    DefaultPalette = 15,
    SystemFixedFont = 16,
    DefaultGuiFont = 17,
    DcBrush = 18,
    DcPen = 19,
};

constexpr bool IsStock(std::uint32_t index) {
    return (index & StockFlag) != 0;
}

// The object a stock index names; none for an index without the flag. A
// stock object the program does not draw with (the palette, an unknown
// number) is an empty object, which selects nothing.
std::optional<Object> StockObjectAt(std::uint32_t index);

} // namespace gdi
