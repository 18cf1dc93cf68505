#pragma once

#include <QString>
#include <cstdint>
#include <span>

namespace gdi {

// Text stored one byte per character, in the code page of the font's
// character set: Windows-1251 for Cyrillic (RUSSIAN_CHARSET), Windows-1252
// for every other set, which covers the Western files such text appears in.
QString DecodeAnsiText(std::span<const std::uint8_t> bytes, std::uint8_t charset);

// UTF-16 text as the enhanced records store it.
QString DecodeWideText(std::span<const std::uint8_t> bytes);

} // namespace gdi
