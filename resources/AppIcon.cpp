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

TBitmap AppIconBitmap(int size) {
    const TBitmap table = AppIconBitmap();
    // Scale as a fraction up / down: ½ below the table's size, else the
    // largest power of two that fits.
    int up = 1;
    int down = size < AppIconSize ? 2 : 1;
    while (AppIconSize * up * 2 <= size) {
        up *= 2;
    }
    const int scaled = AppIconSize * up / down;
    const int margin = (size - scaled) / 2;
    TBitmap icon(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int sx = x - margin;
            const int sy = y - margin;
            const bool inside = sx >= 0 && sy >= 0 && sx < scaled && sy < scaled;
            icon.SetPixel(x, y, inside ? table.Pixel(sx * down / up, sy * down / up) : Transparent);
        }
    }
    return icon;
}

std::vector<TBitmap> AppIconBitmaps() {
    std::vector<TBitmap> icons;
    icons.reserve(AppIconSizes.size());
    for (const int size : AppIconSizes) {
        icons.push_back(AppIconBitmap(size));
    }
    return icons;
}
