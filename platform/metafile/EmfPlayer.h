#pragma once

#include "GdiCanvas.h"

#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <span>

namespace gdi {

// What an enhanced metafile's header says about the picture.
struct EmfHeader {
    QRectF Frame;       // the picture's extent, in 0.01 mm
    QRectF Bounds;      // what it draws, in device units (inclusive)
    QSizeF MmPerDevice; // the reference device's resolution
    std::uint32_t Bytes = 0;
    std::uint16_t Handles = 0; // object table size, index 0 reserved
};

// Reads and checks the header record; throws "Metafile is not valid".
EmfHeader ReadEmfHeader(std::span<const std::uint8_t> file);

// Plays every record after the header onto the canvas.
void PlayEmf(std::span<const std::uint8_t> file, const EmfHeader& header, GdiCanvas& canvas,
             std::int64_t maxPixels);

} // namespace gdi
