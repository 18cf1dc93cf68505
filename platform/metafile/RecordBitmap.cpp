#include "RecordBitmap.h"

#include "platform/graphics/ByteSource.h"
#include "platform/graphics/DibDecoder.h"

#include <cstring>

RecordBitmap DecodeRecordBitmap(const RecordReader& record, std::uint64_t headerOffset,
                                std::uint64_t headerSize, std::optional<std::uint64_t> bitsOffset,
                                std::uint64_t bitsSize, std::int64_t maxPixels) {
    record.Require(headerOffset, headerSize, 1);
    if (bitsOffset) {
        record.Require(*bitsOffset, bitsSize, 1);
    }
    const DibContext context{
        .Icon = false, .InvalidMessage = MetafileInvalidMessage, .MaxPixels = maxPixels};
    // The pixels may run to the record's end: writers round their size.
    const DibLocation where{
        .HeaderOffset = headerOffset, .PixelOffset = bitsOffset, .End = record.Size()};
    const TBitmap bitmap = DecodeDib(MemorySource(record.All()), where, context);

    RecordBitmap result;
    const auto at = static_cast<std::size_t>(headerOffset);
    const bool core = record.U32(at) == 12;
    result.BottomUp = core ? record.I16(at + 6) > 0 : record.I32(at + 8) > 0;
    // The bitmap's rows are Qt's RGB32 words already.
    result.Image = QImage(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::memcpy(result.Image.scanLine(y), bitmap.ScanLine(y),
                    static_cast<std::size_t>(bitmap.BytesPerLine()));
    }
    return result;
}
