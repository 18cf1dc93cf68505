/*
 * Assembles EMF and WMF files byte by byte. Params collects a record's fields, EmfRecord and
 * WmfRecord pad them and put size and type in front, and EmfFile and WmfFile join finished records
 * behind a header whose totals they work out from those records. An optional size given by the
 * caller replaces the computed number but not the bytes written, so a file can be made to disagree
 * with itself.
 */
#include "MetafileWriter.h"

#include <bit>
#include <cmath>

namespace mfwriter {

// Low half first, which with U16 gives little-endian order on any host: 0x00CC0020 becomes 20 00
// CC 00.
Params& Params::U32(std::uint32_t v) {
    U16(static_cast<std::uint16_t>(v));
    return U16(static_cast<std::uint16_t>(v >> 16));
}

Params& Params::U16(std::uint16_t v) {
    data_.push_back(static_cast<std::uint8_t>(v));
    data_.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
}

Params& Params::F32(float v) {
    return U32(std::bit_cast<std::uint32_t>(v));
}

Params& Params::U8(std::uint8_t v) {
    data_.push_back(v);
    return *this;
}

Params& Params::Raw(const Bytes& bytes) {
    data_.insert(data_.end(), bytes.begin(), bytes.end());
    return *this;
}

Params& Params::I32s(std::initializer_list<std::int32_t> values) {
    for (const std::int32_t v : values) {
        I32(v);
    }
    return *this;
}

Params& Params::I16s(std::initializer_list<std::int16_t> values) {
    for (const std::int16_t v : values) {
        I16(v);
    }
    return *this;
}

Params& Params::U32s(std::initializer_list<std::uint32_t> values) {
    for (const std::uint32_t v : values) {
        U32(v);
    }
    return *this;
}

Params& Params::U16s(std::initializer_list<std::uint16_t> values) {
    for (const std::uint16_t v : values) {
        U16(v);
    }
    return *this;
}

// Writes code units with no count and no terminator; a character outside the basic plane takes two
// units.
Params& Params::Utf16(const std::u16string& text) {
    for (const char16_t c : text) {
        U16(c);
    }
    return *this;
}

// Counts from the start of these fields, not of the record. That still aligns the record because
// the header put in front is 8 bytes in EMF and 6 in WMF, multiples of the 4 and 2 used there. n
// must not be 0.
Params& Params::Pad(std::size_t n) {
    while (data_.size() % n != 0) {
        data_.push_back(0);
    }
    return *this;
}

// The frame is in hundredths of a millimetre, 2540 to the inch, at 96 pixels to the inch: 24 × 16
// pixels become 635 × 423.
EmfHeader EmfOfSize(int width, int height) {
    EmfHeader h;
    h.FrameRight = static_cast<std::int32_t>(std::lround(width * 2540.0 / 96));
    h.FrameBottom = static_cast<std::int32_t>(std::lround(height * 2540.0 / 96));
    return h;
}

// The size counts the 8 bytes of type and size and the padding: a rectangle's 16 bytes of fields
// give 24.
Bytes EmfRecord(std::uint32_t type, const Params& params, std::optional<std::uint32_t> size) {
    Params body = params;
    body.Pad(4);
    Params r;
    r.U32(type).U32(size.value_or(static_cast<std::uint32_t>(8 + body.Size()))).Raw(body.Data());
    return r.Data();
}

Bytes EmfFile(const EmfHeader& h, const std::vector<Bytes>& records, bool eof) {
    // 80 bytes of fields written below plus 8 of type and size, then the tail.
    const auto HeaderBytes = static_cast<std::uint32_t>(88 + h.Tail.size());
    Params p;
    p.I32s({0, 0, -1, -1}); // bounds: nothing yet
    p.I32s({h.FrameLeft, h.FrameTop, h.FrameRight, h.FrameBottom});
    p.U32(0x464D4520).U32(0x10000);
    std::uint32_t total = HeaderBytes;
    for (const Bytes& r : records) {
        total += static_cast<std::uint32_t>(r.size());
    }
    if (eof) {
        // The length of the end record appended below; the two must change together.
        total += 20;
    }
    p.U32(h.Bytes.value_or(total));
    // The 2 stands for the header and the end record, which are not in the list.
    p.U32(static_cast<std::uint32_t>(records.size() + 2));
    p.U16(h.Handles).U16(0);
    p.U32(h.DescriptionChars).U32(h.DescriptionOffset).U32(0); // description, palette
    p.I32s({h.DevicePixelsX, h.DevicePixelsY, h.DeviceMmX, h.DeviceMmY}).Raw(h.Tail);
    Bytes file = EmfRecord(1, p, h.HeaderSize.value_or(HeaderBytes));
    for (const Bytes& r : records) {
        file.insert(file.end(), r.begin(), r.end());
    }
    if (eof) {
        // The last field repeats the record's own size, 20, so that a reader can find its start
        // from the end of the file.
        const Bytes end = EmfRecord(14, Params().U32(0).U32(16).U32(20));
        file.insert(file.end(), end.begin(), end.end());
    }
    return file;
}

Bytes EmfCreatePen(std::uint32_t index, std::uint32_t style, std::int32_t width,
                   std::uint32_t colorRef) {
    return EmfRecord(38, Params().U32(index).U32(style).I32(width).I32(0).U32(colorRef));
}

Bytes EmfCreateBrush(std::uint32_t index, std::uint32_t style, std::uint32_t colorRef,
                     std::uint32_t hatch) {
    return EmfRecord(39, Params().U32(index).U32(style).U32(colorRef).U32(hatch));
}

Bytes EmfSelect(std::uint32_t index) {
    return EmfRecord(37, Params().U32(index));
}

Bytes EmfFont(std::uint32_t index, std::int32_t height, const std::u16string& face,
              std::int32_t weight, std::int32_t escapement, bool italic, std::uint8_t charset,
              std::int32_t width) {
    Params p;
    // The escapement is written twice, the second time as the orientation, so the letters turn
    // with the line.
    p.U32(index).I32(height).I32(width).I32(escapement).I32(escapement).I32(weight);
    p.U8(italic ? 1 : 0).U8(0).U8(0).U8(charset).U8(0).U8(0).U8(0).U8(0);
    std::u16string name = face;
    // The name field is exactly 32 units: shorter names are filled with zeros, longer ones cut,
    // leaving no terminator.
    name.resize(32, u'\0');
    p.Utf16(name);
    return EmfRecord(82, p);
}

Bytes EmfRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    return EmfRecord(43, Params().I32s({left, top, right, bottom}));
}

Bytes EmfExtTextOutW(std::int32_t x, std::int32_t y, const std::u16string& text,
                     const std::vector<std::int32_t>& advances, std::uint32_t options) {
    constexpr std::uint32_t Fixed = 8 + 16 + 12 + 40; // up to the string
    const auto count = static_cast<std::uint32_t>(text.size());
    // Rounds the string up to a multiple of 4 bytes, as Pad(4) does below: 3 units are 6 bytes,
    // stored as 8, so the advances start at 76 + 8 = 84.
    const std::uint32_t stringBytes = (count * 2 + 3) / 4 * 4;
    Params p;
    p.I32s({0, 0, -1, -1}).U32(1).F32(0).F32(0);
    p.I32(x).I32(y).U32(count).U32(Fixed).U32(options).I32s({0, 0, 0, 0});
    p.U32(advances.empty() ? 0 : Fixed + stringBytes);
    p.Utf16(text).Pad(4);
    for (const std::int32_t a : advances) {
        p.I32(a);
    }
    return EmfRecord(84, p);
}

// The record ends at byte 76, just where its string is said to start, yet it claims 0x10000000
// characters. Two bytes for each still fit in 32 bits, so the length doesn't wrap to a small one.
Bytes EmfTextBeyondTheRecord() {
    return EmfRecord(emr::ExtTextOutW, Params()
                                           .I32s({0, 0, -1, -1})
                                           .U32(1)
                                           .F32(0)
                                           .F32(0)
                                           .I32s({1, 1})
                                           .U32(0x10000000)
                                           .U32(76)
                                           .U32(0)
                                           .I32s({0, 0, 0, 0})
                                           .U32(0));
}

Bytes EmfStretchDib(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    const Bytes& dib, std::uint32_t headerBytes, std::int32_t dibWidth,
                    std::int32_t dibHeight) {
    // Includes the 8 bytes of type and size. headerBytes must not exceed the size of dib, or the
    // unsigned pixel length below wraps.
    constexpr std::uint32_t Fixed = 80;
    Params p;
    p.I32s({0, 0, -1, -1}).I32(x).I32(y).I32s({0, 0, dibWidth, dibHeight});
    p.U32(Fixed)
        .U32(headerBytes)
        .U32(Fixed + headerBytes)
        .U32(static_cast<std::uint32_t>(dib.size()) - headerBytes);
    p.U32(0).U32(0x00CC0020).I32(width).I32(height);
    p.Raw(dib);
    return EmfRecord(81, p);
}

// Sizes are in 16-bit words: 2 for the size, 1 for the function, then the body. Four 16-bit
// arguments give 7.
Bytes WmfRecord(std::uint16_t function, const Params& params, std::optional<std::uint32_t> words) {
    Params body = params;
    body.Pad(2);
    Params r;
    r.U32(words.value_or(static_cast<std::uint32_t>(3 + body.Size() / 2))).U16(function);
    r.Raw(body.Data());
    return r.Data();
}

Bytes WmfFile(const WmfHeader& h, const std::vector<Bytes>& records, bool eof) {
    Params p;
    if (h.Placeable) {
        p.U32(0x9AC6CDD7).U16(0).I16s({h.Left, h.Top, h.Right, h.Bottom}).U16(h.UnitsPerInch);
        p.U32(0);
        // The checksum is the XOR of the ten words before it, so it is taken while p holds just
        // those 20 bytes.
        std::uint16_t sum = 0;
        for (std::size_t i = 0; i < 20; i += 2) {
            sum ^= static_cast<std::uint16_t>(p.Data()[i] | p.Data()[i + 1] << 8);
        }
        p.U16(sum);
    }
    // The count starts with the 9-word header and leaves out the placeable part. The longest
    // record starts at 3 words, the length of the end record.
    std::uint32_t words = 9;
    std::uint32_t longest = 3;
    for (const Bytes& r : records) {
        words += static_cast<std::uint32_t>(r.size() / 2);
        longest = std::max(longest, static_cast<std::uint32_t>(r.size() / 2));
    }
    if (eof) {
        words += 3;
    }
    p.U16(1).U16(9).U16(0x0300).U32(h.Words.value_or(words)).U16(h.Objects).U32(longest).U16(0);
    Bytes file = p.Data();
    for (const Bytes& r : records) {
        file.insert(file.end(), r.begin(), r.end());
    }
    if (eof) {
        const Bytes end = WmfRecord(0);
        file.insert(file.end(), end.begin(), end.end());
    }
    return file;
}

Bytes PackedDib(int width, int height, const std::vector<std::uint32_t>& pixels) {
    bmpwriter::BmpLayout layout;
    // The rows are packed first because the header records their size in bytes.
    const Bytes rows =
        bmpwriter::PackRows(bmpwriter::StoredPixels{width, height, pixels}, 24, false);
    Bytes dib =
        bmpwriter::InfoHeader(layout, width, height, static_cast<std::uint32_t>(rows.size()));
    dib.insert(dib.end(), rows.begin(), rows.end());
    return dib;
}

} // namespace mfwriter
