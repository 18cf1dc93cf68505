#include "AppIcon.h"

#include "platform/graphics/Color.h"

#include <algorithm>
#include <cstddef>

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

TBitmap AppIconBitmap(int size) {
    static const TBitmap table = AppIconBitmap();
    // Scale as a fraction up / down: ½ below the table's size, else the
    // largest power of two that fits.
    int up = 1;
    int down = size < AppIconSize ? 2 : 1;
    while (AppIconSize * up * 2 <= size) {
        up *= 2;
    }
    const int scaled = AppIconSize * up / down;
    const int margin = (size - scaled) / 2;
    TBitmap icon = TBitmap::Uninitialized(size, size);
    const auto side = static_cast<std::size_t>(size);
    if (margin > 0) {
        std::fill_n(icon.ScanLine(0), side * side, Transparent);
    }
    // Each table pixel becomes an up × up block; each row of blocks is drawn
    // once and copied down.
    for (int y = 0; y < scaled; y += up) {
        const TPixel* source = table.ScanLine(y * down / up);
        TPixel* row = icon.ScanLine(y + margin) + margin;
        for (int x = 0; x < scaled; x += up) {
            std::fill_n(row + x, up, source[x * down / up]);
        }
        for (int copy = 1; copy < up; ++copy) {
            std::copy_n(row, scaled, icon.ScanLine(y + margin + copy) + margin);
        }
    }
    return icon;
}

TIcon AppIcon() {
    return {.Sizes = {AppIconSizes.begin(), AppIconSizes.end()}, .Draw = [](int side) {
                return AppIconBitmap(side);
            }};
}
