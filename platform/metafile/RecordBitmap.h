#pragma once

#include "DrawingBudget.h"
#include "RecordReader.h"

#include <QImage>
#include <cstdint>
#include <optional>

// A bitmap a record carries as a device-independent bitmap: its info
// header and colour table at one offset, its pixels at another (or right
// after the colour table: a packed bitmap), all inside the record. Decoded
// by the BMP reader, with its limits.
struct RecordBitmap {
    QImage Image;
    // Rows stored bottom first: the source rectangles of the DIB drawing
    // records then count y from the bottom.
    bool BottomUp = false;
};

// Throws "Metafile is not valid" when the offsets or sizes point outside
// the record or the bitmap cannot be decoded, and "Bitmap image is too
// large" beyond maxPixels. The pixels it decodes are charged to the budget
// first.
RecordBitmap DecodeRecordBitmap(const RecordReader& record, std::uint64_t headerOffset,
                                std::uint64_t headerSize, std::optional<std::uint64_t> bitsOffset,
                                std::uint64_t bitsSize, std::int64_t maxPixels,
                                DrawingBudget& budget);
