#pragma once

// Builds Windows metafiles (classic and enhanced) in memory, record by
// record, for the tests and the fuzzer's seed corpus. Like the BMP writer
// it writes what it is told, nonsense included, so a test can build exactly
// the broken file it needs.

#include "tests/support/BmpWriter.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace mfwriter {

using Bytes = bmpwriter::Bytes;

// A record's parameters, appended in order, little-endian.
class Params {
public:
    Params& U32(std::uint32_t v);
    Params& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
    Params& U16(std::uint16_t v);
    Params& I16(std::int16_t v) { return U16(static_cast<std::uint16_t>(v)); }
    Params& F32(float v);
    Params& U8(std::uint8_t v);
    Params& Raw(const Bytes& bytes);
    // Each value in turn as 32-bit (I32s) or 16-bit (I16s) words.
    Params& I32s(std::initializer_list<std::int32_t> values);
    Params& I16s(std::initializer_list<std::int16_t> values);
    // UTF-16, two bytes a unit, no terminator.
    Params& Utf16(const std::u16string& text);
    // Zero bytes up to a multiple of n.
    Params& Pad(std::size_t n);

    const Bytes& Data() const { return data_; }
    std::size_t Size() const { return data_.size(); }

private:
    Bytes data_;
};

// ---- Enhanced metafiles ----

// The header's fields. By default one device unit is one pixel of the
// drawn picture: a 480-pixel reference device 127 mm wide is 96 per inch.
struct EmfHeader {
    std::int32_t FrameLeft = 0, FrameTop = 0, FrameRight = 0, FrameBottom = 0; // 0.01 mm
    std::int32_t DevicePixelsX = 480, DevicePixelsY = 480;
    std::int32_t DeviceMmX = 127, DeviceMmY = 127;
    std::uint16_t Handles = 16;
    std::optional<std::uint32_t> Bytes;      // the file size it states; default: true size
    std::optional<std::uint32_t> HeaderSize; // the header record's size; default 88
};

// The frame, in 0.01 mm, of a picture width × height pixels at 96 per inch.
EmfHeader EmfOfSize(int width, int height);

// One record: type, size (8 + parameters padded to 4, or the size given),
// parameters.
Bytes EmfRecord(std::uint32_t type, const Params& params = {},
                std::optional<std::uint32_t> size = std::nullopt);

// Header, records, and the end-of-file record unless eof is false.
Bytes EmfFile(const EmfHeader& header, const std::vector<Bytes>& records, bool eof = true);

// Records often needed.
Bytes EmfCreatePen(std::uint32_t index, std::uint32_t style, std::int32_t width,
                   std::uint32_t colorRef);
Bytes EmfCreateBrush(std::uint32_t index, std::uint32_t style, std::uint32_t colorRef,
                     std::uint32_t hatch = 0);
Bytes EmfSelect(std::uint32_t index);
Bytes EmfFont(std::uint32_t index, std::int32_t height, const std::u16string& face,
              std::int32_t weight = 400, std::int32_t escapement = 0, bool italic = false,
              std::uint8_t charset = 0);
Bytes EmfRectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
Bytes EmfExtTextOutW(std::int32_t x, std::int32_t y, const std::u16string& text,
                     const std::vector<std::int32_t>& advances = {}, std::uint32_t options = 0);
// A StretchDIBits record drawing the whole bitmap dib (info header and
// table of headerBytes bytes, then pixels) into the given rectangle.
Bytes EmfStretchDib(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    const Bytes& dib, std::uint32_t headerBytes, std::int32_t dibWidth,
                    std::int32_t dibHeight);

// ---- Classic metafiles ----

struct WmfHeader {
    bool Placeable = false;
    std::int16_t Left = 0, Top = 0, Right = 0, Bottom = 0; // placeable box
    std::uint16_t UnitsPerInch = 96;
    std::uint16_t Objects = 16;
    std::optional<std::uint32_t> Words; // the size it states; default: true size
};

// One record: size in words (3 + parameters padded to a word, or the size
// given), function, parameters.
Bytes WmfRecord(std::uint16_t function, const Params& params = {},
                std::optional<std::uint32_t> words = std::nullopt);

Bytes WmfFile(const WmfHeader& header, const std::vector<Bytes>& records, bool eof = true);

// A packed bitmap: 40-byte info header, colour table, 24-bit rows bottom
// first, of pixels given rows top first as 0x00RRGGBB.
Bytes PackedDib(int width, int height, const std::vector<std::uint32_t>& pixels);
inline constexpr std::uint32_t PackedDibHeaderBytes = 40;

} // namespace mfwriter
