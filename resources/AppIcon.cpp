#include "AppIcon.h"

#include "platform/graphics/Color.h"

namespace {

constexpr TPixel Transparent = 0;

constexpr TPixel PixelForLegend(char c) {
    switch (c) {
    case '1':
        return PixelOf(clMaroon);
    case '7':
        return PixelOf(clSilver);
    case '9':
        return PixelOf(clRed);
    case 'B':
        return PixelOf(clYellow);
    case 'C':
        return PixelOf(clBlue);
    case 'D':
        return PixelOf(clFuchsia);
    default:
        return Transparent;
    }
}

// Every row has one character per pixel and only legend characters.
constexpr bool TableIsWellFormed() {
    for (std::string_view row : AppIconRows) {
        if (row.size() != AppIconSize) {
            return false;
        }
        for (char c : row) {
            if (c != '.' && PixelForLegend(c) == Transparent) {
                return false;
            }
        }
    }
    return true;
}
static_assert(TableIsWellFormed());

} // namespace

TBitmap AppIconBitmap() {
    TBitmap icon(AppIconSize, AppIconSize);
    for (int y = 0; y < AppIconSize; ++y) {
        const std::string_view row = AppIconRows[static_cast<std::size_t>(y)];
        for (int x = 0; x < AppIconSize; ++x) {
            icon.SetPixel(x, y, PixelForLegend(row[static_cast<std::size_t>(x)]));
        }
    }
    return icon;
}
