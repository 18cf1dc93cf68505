#include "BmpReader.h"

#include "ByteReader.h"
#include "DibDecoder.h"
#include "FileSource.h"

#include <array>

namespace {

// The 14-byte file header: "BM", the file size (not trusted: often wrong),
// two reserved words, and the offset of the pixel data from the file start.
constexpr std::uint64_t FileHeaderSize = 14;

TBitmap DecodeBmpSource(const ByteSource& source, std::int64_t maxPixels) {
    const DibContext context{
        .Icon = false, .InvalidMessage = "Bitmap image is not valid", .MaxPixels = maxPixels};
    std::array<std::uint8_t, FileHeaderSize> bytes{};
    if (!source.Read(0, bytes) || bytes[0] != 'B' || bytes[1] != 'M') {
        throw context.Invalid();
    }
    const DibLocation where{.HeaderOffset = FileHeaderSize,
                            .PixelOffset = ByteReader(bytes).U32(10),
                            .End = source.Size()};
    return DecodeDib(source, where, context);
}

} // namespace

TBitmap LoadBmpFile(const std::string& path) {
    const FileSource file(path);
    return DecodeBmpSource(file, MaxBitmapPixels);
}

TBitmap DecodeBmp(std::span<const std::uint8_t> file, std::int64_t maxPixels) {
    return DecodeBmpSource(MemorySource(file), maxPixels);
}
