#pragma once

#include "GdiCanvas.h"

#include <QRectF>
#include <QSize>
#include <cstdint>
#include <span>

namespace gdi {

// What a classic metafile's headers say about the picture.
struct WmfHeader {
    bool Placeable = false;
    // With a placeable header, its bounding box in logical units; else the
    // window extent the first window-extent record sets, from (0, 0); empty
    // when the file sets none.
    QRectF Box;
    double UnitsPerInch = 0; // placeable files only
    std::size_t RecordsAt = 0;
    std::size_t End = 0; // the records end here
    std::uint16_t Objects = 0;
};

// Reads and checks the headers; throws "Metafile is not valid".
WmfHeader ReadWmfHeader(std::span<const std::uint8_t> file);

// Plays the records onto the canvas, the box (if any) mapped onto the
// viewport, in device units.
void PlayWmf(std::span<const std::uint8_t> file, const WmfHeader& header, GdiCanvas& canvas,
             QSizeF viewport, std::int64_t maxPixels);

} // namespace gdi
