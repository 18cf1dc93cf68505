#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

// The little-endian 32-bit word at p: one load on little-endian machines.
inline std::uint32_t LoadLe32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) {
        v = __builtin_bswap32(v);
    }
    return v;
}

// Little-endian fields of a header held in a small buffer. A field that lies
// (partly) beyond the buffer reads as zero: shorter header versions leave
// their later fields out, and the format defines those as zero.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes)
        : bytes_(bytes) {}

    std::uint8_t U8(std::size_t offset) const {
        return offset < bytes_.size() ? bytes_[offset] : std::uint8_t{0};
    }
    std::uint16_t U16(std::size_t offset) const {
        return Fits(offset, 2)
                   ? static_cast<std::uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8)
                   : std::uint16_t{0};
    }
    std::uint32_t U32(std::size_t offset) const {
        return Fits(offset, 4) ? LoadLe32(bytes_.data() + offset) : 0;
    }
    std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }

private:
    bool Fits(std::size_t offset, std::size_t size) const {
        return offset <= bytes_.size() && size <= bytes_.size() - offset;
    }

    std::span<const std::uint8_t> bytes_;
};
