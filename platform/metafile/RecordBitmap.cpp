#include "RecordBitmap.h"

#include "platform/graphics/ByteSource.h"
#include "platform/graphics/DibDecoder.h"

#include <memory>

namespace {

// The decoded bitmap's own pixels, shown to the toolkit as an image: its
// rows are the toolkit's RGB32 words already, so nothing is copied. The
// image keeps the bitmap until its last copy goes.
QImage ImageOwning(TBitmap bitmap) {
    if (bitmap.Width() == 0 || bitmap.Height() == 0) {
        return {};
    }
    auto owner = std::make_unique<TBitmap>(std::move(bitmap));
    TBitmap& pixels = *owner;
    QImage image(
        reinterpret_cast<uchar*>(pixels.ScanLine(0)), pixels.Width(), pixels.Height(),
        static_cast<qsizetype>(pixels.BytesPerLine()), QImage::Format_RGB32,
        [](void* info) { const std::unique_ptr<TBitmap> owned(static_cast<TBitmap*>(info)); },
        owner.get());
    // A refused image never calls its cleanup, so the bitmap stays ours.
    if (image.isNull()) {
        return {};
    }
    // From here the image owns the bitmap.
    static_cast<void>(owner.release());
    return image;
}

} // namespace

RecordBitmap DecodeRecordBitmap(const RecordReader& record, std::uint64_t headerOffset,
                                std::uint64_t headerSize, std::optional<std::uint64_t> bitsOffset,
                                std::uint64_t bitsSize, std::int64_t maxPixels,
                                DrawingBudget& budget) {
    record.Require(headerOffset, headerSize, 1);
    if (bitsOffset) {
        record.Require(*bitsOffset, bitsSize, 1);
    }
    const DibContext context{
        .Icon = false, .InvalidMessage = MetafileInvalidMessage, .MaxPixels = maxPixels};
    const MemorySource source(record.All());
    const DibHeader header = ReadDibHeader(source, headerOffset, context);
    // Decoding writes every pixel; one beyond the size limit is refused
    // by the decoder as too large.
    const double pixels = double(header.Width) * double(header.Height);
    if (pixels <= static_cast<double>(maxPixels)) {
        budget.Pixels(pixels);
    }
    // The pixels may run to the record's end: writers round their size.
    const DibLocation where{
        .HeaderOffset = headerOffset, .PixelOffset = bitsOffset, .End = record.Size()};

    RecordBitmap result;
    const auto at = static_cast<std::size_t>(headerOffset);
    const bool core = record.U32(at) == 12;
    result.BottomUp = core ? record.I16(at + 6) > 0 : record.I32(at + 8) > 0;
    result.Image = ImageOwning(DecodeDib(source, header, where, context));
    return result;
}
