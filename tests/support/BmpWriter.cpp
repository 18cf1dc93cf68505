/*
 * Turns top-first pixel values into BMP and icon bytes, low byte first. EncodeBmp picks PackRows
 * or EncodeRle for the pixels and hands the result to WriteBmp, which puts the file header and the
 * output of HeadersAndTable in front. Data encoded elsewhere can go straight to WriteBmp.
 * EncodeIconImage shares the header and row code but writes no file header, and WriteIco joins
 * such images behind a directory. Offsets come from the sizes of finished pieces, so a piece is
 * built before the field that points at it.
 */
#include "BmpWriter.h"

#include <fstream>
#include <stdexcept>

namespace bmpwriter {

namespace {

// Only the low 16 bits of v are written and higher ones are dropped, which is how a negative
// height becomes two's complement in a 12-byte header.
void AppendLe16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void AppendLe32(Bytes& out, std::uint32_t v) {
    AppendLe16(out, v & 0xFFFFu);
    AppendLe16(out, v >> 16);
}

// Bytes in a row, rounded up to whole 32-bit words. Five pixels at 24 bits are 120 bits: (120 +
// 31) / 32 is 4 words, so 16 bytes for 15 bytes of pixels.
std::uint32_t Stride(int width, int bits) {
    return (static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bits) + 31) / 32 * 4;
}

// The three sizes left out lie inside the OS/2 range but belong to Windows headers, so they keep
// the Windows meaning of the compression codes.
bool IsOs2Size(std::uint32_t size) {
    return size >= 16 && size <= 64 && size != 40 && size != 52 && size != 56;
}

// Appends one row's run-length codes.
void EncodeRleRow(Bytes& out, const std::uint32_t* row, int width, bool nibbles) {
    // Runs are compared on the bits that get stored: with nibbles, 0x13 and 0x23 count as equal.
    const auto value = [&](int x) {
        return static_cast<std::uint8_t>(row[x] & (nibbles ? 15 : 255));
    };
    int x = 0;
    while (x < width) {
        int run = 1;
        // The count has to fit one byte, so 300 equal pixels go out as a run of 255 and a run of
        // 45.
        while (x + run < width && run < 255 && value(x + run) == value(x)) {
            ++run;
        }
        if (run >= 2) {
            const std::uint8_t v = value(x);
            out.push_back(static_cast<std::uint8_t>(run));
            // An RLE4 run alternates between the two halves of its byte, so both must hold the
            // value: 5 becomes 0x55.
            out.push_back(nibbles ? static_cast<std::uint8_t>(v << 4 | v) : v);
            x += run;
            continue;
        }
        // Stored pixels until two equal ones begin a run.
        int stored = 1;
        // Looks one pixel ahead so that a pair is left for the next turn. In 1 2 3 3 it stops with
        // two stored pixels, and 3 3 becomes a run.
        while (x + stored < width && stored < 255 &&
               !(x + stored + 1 < width && value(x + stored) == value(x + stored + 1))) {
            ++stored;
        }
        // After a zero byte the values 0, 1 and 2 mean end of line, end of bitmap and delta, so
        // one or two pixels cannot be stored as they are and go out as runs of one.
        if (stored < 3) {
            for (int i = 0; i < stored; ++i) {
                out.push_back(1);
                out.push_back(nibbles ? static_cast<std::uint8_t>(value(x + i) << 4)
                                      : value(x + i));
            }
        } else {
            out.push_back(0);
            out.push_back(static_cast<std::uint8_t>(stored));
            std::size_t bytes = 0;
            for (int i = 0; i < stored; i += nibbles ? 2 : 1, ++bytes) {
                if (nibbles) {
                    const std::uint8_t low = i + 1 < stored ? value(x + i + 1) : 0;
                    out.push_back(static_cast<std::uint8_t>(value(x + i) << 4 | low));
                } else {
                    out.push_back(value(x + i));
                }
            }
            // Stored pixels must fill whole 16-bit words. Five RLE4 pixels take 3 bytes, so a zero
            // byte follows, while the count before them still says 5.
            if (bytes % 2 != 0) {
                out.push_back(0);
            }
        }
        x += stored;
    }
}

} // namespace

// Overwrites bytes already in the buffer and never grows it; at() throws std::out_of_range when
// the field does not fit.
void PutLe16(Bytes& out, std::size_t at, std::uint16_t v) {
    out.at(at) = static_cast<std::uint8_t>(v);
    out.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}

void PutLe32(Bytes& out, std::size_t at, std::uint32_t v) {
    PutLe16(out, at, static_cast<std::uint16_t>(v));
    PutLe16(out, at + 2, static_cast<std::uint16_t>(v >> 16));
}

Bytes PackRows(const StoredPixels& pixels, int bitsPerPixel, bool topDown) {
    const std::uint32_t stride = Stride(pixels.Width, bitsPerPixel);
    // The zero fill matters: pixels under 8 bits are ORed in below, and the padding at a row's end
    // is not written again.
    Bytes out(static_cast<std::size_t>(stride) * static_cast<std::size_t>(pixels.Height), 0);
    for (int y = 0; y < pixels.Height; ++y) {
        const int fileRow = topDown ? y : pixels.Height - 1 - y;
        std::uint8_t* row = out.data() + static_cast<std::size_t>(fileRow) * stride;
        for (int x = 0; x < pixels.Width; ++x) {
            const std::uint32_t v =
                pixels.Values[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.Width) +
                              static_cast<std::size_t>(x)];
            const auto ux = static_cast<std::size_t>(x);
            if (bitsPerPixel < 8) {
                const auto bits = static_cast<std::size_t>(bitsPerPixel);
                const std::size_t bit = ux * bits;
                // The leftmost pixel takes the highest bits. At 4 bits, pixel 0 is shifted by 8 -
                // 4 - 0 = 4 and pixel 1 by 8 - 4 - 4 = 0. The depth must divide 8, or a pixel
                // would straddle two bytes.
                const auto shift = 8 - bits - bit % 8;
                const auto mask = static_cast<std::uint32_t>((1u << bits) - 1);
                row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | (v & mask) << shift);
            } else {
                const auto bytes = static_cast<std::size_t>(bitsPerPixel / 8);
                for (std::size_t b = 0; b < bytes; ++b) {
                    // Low byte first, so 0x00RRGGBB at 24 bits is stored as blue, green, red.
                    row[ux * bytes + b] = static_cast<std::uint8_t>(v >> (8 * b));
                }
            }
        }
    }
    return out;
}

Bytes PackRows64(const std::vector<std::uint64_t>& values, int width, int height, bool topDown) {
    Bytes out;
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        const int y = topDown ? fileRow : height - 1 - fileRow;
        for (int x = 0; x < width; ++x) {
            const std::uint64_t v =
                values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)];
            AppendLe32(out, static_cast<std::uint32_t>(v));
            AppendLe32(out, static_cast<std::uint32_t>(v >> 32));
        }
    }
    return out;
}

Bytes EncodeRle(const StoredPixels& pixels, bool nibbles) {
    Bytes out;
    for (int fileRow = 0; fileRow < pixels.Height; ++fileRow) {
        const int y = pixels.Height - 1 - fileRow;
        EncodeRleRow(out,
                     pixels.Values.data() +
                         static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.Width),
                     pixels.Width, nibbles);
        out.push_back(0);
        out.push_back(fileRow + 1 < pixels.Height ? 0 : 1);
    }
    return out;
}

Bytes InfoHeader(const BmpLayout& layout, int width, std::int64_t heightField,
                 std::uint32_t imageBytes) {
    Bytes h;
    AppendLe32(h, layout.HeaderSize);
    // The core header has 16-bit dimensions and ends after the depth; compression, masks and
    // ColorsUsed do not reach the file.
    if (layout.HeaderSize == 12) {
        AppendLe16(h, static_cast<std::uint32_t>(width));
        AppendLe16(h, static_cast<std::uint32_t>(heightField));
        AppendLe16(h, 1);
        AppendLe16(h, layout.BitsPerPixel);
        return h;
    }
    AppendLe32(h, static_cast<std::uint32_t>(width));
    AppendLe32(h, static_cast<std::uint32_t>(heightField));
    AppendLe16(h, 1);
    AppendLe16(h, layout.BitsPerPixel);
    AppendLe32(h, layout.Compression);
    AppendLe32(h, imageBytes);
    AppendLe32(h, 2835); // 72 dpi
    AppendLe32(h, 2835);
    AppendLe32(h, layout.ColorsUsed);
    AppendLe32(h, 0);
    // All four masks are appended whatever the size, which brings the buffer to 56 bytes. The last
    // resize cuts what the header has no room for: 52 bytes keep red, green and blue, 40 bytes
    // keep none.
    for (const std::uint32_t m : layout.Masks) {
        AppendLe32(h, m);
    }
    // Can only grow the buffer, so that the fields patched at 56 and 108 exist before PutLe32
    // reaches for them.
    h.resize(std::max<std::size_t>(layout.HeaderSize, h.size()), 0);
    if (layout.HeaderSize >= 108) {
        PutLe32(h, 56, layout.ColourSpace != 0 ? layout.ColourSpace : 0x73524742); // "sRGB"
    }
    if (layout.HeaderSize >= 124) {
        PutLe32(h, 108, layout.Intent);
    }
    h.resize(layout.HeaderSize);
    return h;
}

Bytes HeadersAndTable(const BmpLayout& layout, int width, std::int64_t heightField,
                      std::uint32_t imageBytes) {
    Bytes out = InfoHeader(layout, width, heightField, imageBytes);
    // Masks follow a 40-byte header for bit fields; at 1 bit code 3 is OS/2's
    // Huffman code, which has none.
    if (layout.HeaderSize == 40 && (layout.Compression == 3 || layout.Compression == 6) &&
        layout.BitsPerPixel != 1) {
        // InfoHeader cut the masks off the 40-byte header, so they are written again behind it,
        // with alpha only for code 6.
        const int masks = layout.Compression == 6 ? 4 : 3;
        for (int i = 0; i < masks; ++i) {
            AppendLe32(out, layout.Masks[static_cast<std::size_t>(i)]);
        }
    }
    // The number of entries follows Palette, not ColorsUsed, so the two can disagree. The fourth
    // byte is absent behind a 12-byte header.
    for (const std::uint32_t colour : layout.Palette) {
        out.push_back(static_cast<std::uint8_t>(colour));
        out.push_back(static_cast<std::uint8_t>(colour >> 8));
        out.push_back(static_cast<std::uint8_t>(colour >> 16));
        if (layout.HeaderSize != 12) {
            out.push_back(0);
        }
    }
    out.insert(out.end(), layout.Gap, 0xA5);
    return out;
}

Bytes WriteBmp(const BmpLayout& layout, int width, int height, std::span<const std::uint8_t> data) {
    const auto size = static_cast<std::uint32_t>(data.size());
    const Bytes headers =
        HeadersAndTable(layout, width, layout.TopDown ? -std::int64_t{height} : height, size);
    Bytes out{'B', 'M'};
    AppendLe32(out, static_cast<std::uint32_t>(14 + headers.size() + data.size()));
    AppendLe32(out, 0);
    AppendLe32(out, static_cast<std::uint32_t>(14 + headers.size()));
    out.insert(out.end(), headers.begin(), headers.end());
    out.insert(out.end(), data.begin(), data.end());
    // The profile goes last: its offset is taken before it is appended, and the file size at byte
    // 2, first written without it, is patched afterwards. With a 124-byte header, no table and 16
    // bytes of pixels, the file is 154 bytes before the profile, and the offset is 140.
    if (!layout.Profile.empty() && layout.HeaderSize >= 124) {
        // The profile's offset counts from the info header's start.
        PutLe32(out, 14 + 112, static_cast<std::uint32_t>(out.size() - 14));
        PutLe32(out, 14 + 116, static_cast<std::uint32_t>(layout.Profile.size()));
        out.insert(out.end(), layout.Profile.begin(), layout.Profile.end());
        PutLe32(out, 2, static_cast<std::uint32_t>(out.size()));
    }
    return out;
}

Bytes EncodeBmp(const BmpLayout& layout, const StoredPixels& pixels) {
    // Any other combination gets packed rows, so data in another compression has to be encoded by
    // the caller and passed to WriteBmp.
    const bool rle = !IsOs2Size(layout.HeaderSize) && layout.HeaderSize != 12 &&
                     (layout.Compression == 1 || layout.Compression == 2);
    const Bytes data = rle ? EncodeRle(pixels, layout.Compression == 2)
                           : PackRows(pixels, layout.BitsPerPixel, layout.TopDown);
    return WriteBmp(layout, pixels.Width, pixels.Height, data);
}

Bytes EncodeIconImage(const BmpLayout& layout, const StoredPixels& pixels) {
    const Bytes rows = PackRows(pixels, layout.BitsPerPixel, false);
    // The mask has one bit a pixel and its own row padding. Its rows are the second half of the
    // doubled height, and its bytes count towards the image size.
    const std::size_t maskBytes =
        static_cast<std::size_t>(Stride(pixels.Width, 1)) * static_cast<std::size_t>(pixels.Height);
    Bytes out = HeadersAndTable(layout, pixels.Width, 2 * std::int64_t{pixels.Height},
                                static_cast<std::uint32_t>(rows.size() + maskBytes));
    out.insert(out.end(), rows.begin(), rows.end());
    out.insert(out.end(), maskBytes, 0);
    return out;
}

Bytes WriteIco(const std::vector<Bytes>& images) {
    Bytes out;
    AppendLe16(out, 0);
    AppendLe16(out, 1);
    AppendLe16(out, static_cast<std::uint32_t>(images.size()));
    // The first image starts behind the 6-byte header and 16 bytes of directory for each image.
    // Two images of 100 and 50 bytes get the offsets 38 and 138.
    std::size_t offset = 6 + 16 * images.size();
    for (const Bytes& image : images) {
        out.insert(out.end(), 8, 0); // size, colours, planes, depth: left zero
        AppendLe32(out, static_cast<std::uint32_t>(image.size()));
        AppendLe32(out, static_cast<std::uint32_t>(offset));
        offset += image.size();
    }
    for (const Bytes& image : images) {
        out.insert(out.end(), image.begin(), image.end());
    }
    return out;
}

// Replaces an existing file. A failed open leaves the stream in a failed state too, so the one
// check after the write covers both.
void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace bmpwriter
