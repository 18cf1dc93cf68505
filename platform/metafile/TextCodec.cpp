/*
 * Turns the byte strings of metafile records into QString, either through a single-byte code page
 * picked by character set or by pairing bytes into UTF-16 units; neither way fails, and empty
 * input gives empty text.
 */
#include "TextCodec.h"

#include <array>

namespace gdi {

namespace {

constexpr std::uint8_t RussianCharset = 204;

// The upper halves of the two code pages (0x80–0xBF of 1251, 0x80–0x9F of
// 1252; above those each is regular). Bytes a page leaves undefined keep
// their own value, as the system's conversion does.
constexpr std::array<char16_t, 64> Cp1251From80{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
constexpr std::array<char16_t, 32> Cp1252From80{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t Cp1251(std::uint8_t b) {
    if (b < 0x80) {
        return b;
    }
    if (b < 0xC0) {
        // 0x80 to 0xBF gives index 0 to 63, exactly the table's length; 0xB9 reads entry 57,
        // U+2116.
        return Cp1251From80[b - 0x80u];
    }
    // The last 64 bytes run in Unicode order: 0xC0 gives U+0410 and 0xFF gives U+044F.
    return static_cast<char16_t>(0x0410 + (b - 0xC0)); // А … я
}

char16_t Cp1252(std::uint8_t b) {
    if (b >= 0x80 && b < 0xA0) {
        return Cp1252From80[b - 0x80u];
    }
    return b; // Latin-1
}

} // namespace

// Each byte yields exactly one QChar, zeros included, so the player's advances, one per string
// byte, stay in step with the characters.
QString DecodeAnsiText(std::span<const std::uint8_t> bytes, std::uint8_t charset) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const std::uint8_t b : bytes) {
        text.append(QChar(charset == RussianCharset ? Cp1251(b) : Cp1252(b)));
    }
    return text;
}

QString DecodeWideText(std::span<const std::uint8_t> bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size() / 2));
    // Testing i + 1 keeps both reads in range and drops an odd last byte; size() - 1 would wrap on
    // empty input.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Low byte first: 0x10, 0x04 gives U+0410. Surrogate halves are appended as they come.
        text.append(QChar(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8)));
    }
    return text;
}

} // namespace gdi
