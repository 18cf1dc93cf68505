#pragma once

#include "MetafileError.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

// The little-endian fields of one metafile record. Unlike a bitmap header,
// whose short versions leave fields out, a record holds every field it
// uses: a read past its end means the record lies about its size or counts,
// and the record cannot be used.
class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t> bytes)
        : bytes_(bytes) {}

    std::size_t Size() const { return bytes_.size(); }
    std::span<const std::uint8_t> All() const { return bytes_; }

    std::uint8_t U8(std::size_t at) const { return *Field(at, 1); }
    std::uint16_t U16(std::size_t at) const {
        const std::uint8_t* p = Field(at, 2);
        return static_cast<std::uint16_t>(p[0] | p[1] << 8);
    }
    std::int16_t I16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::size_t at) const {
        const std::uint8_t* p = Field(at, 4);
        return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
               std::uint32_t{p[3]} << 24;
    }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    float F32(std::size_t at) const { return std::bit_cast<float>(U32(at)); }

    // Throws unless count items of itemSize bytes from at lie inside.
    void Require(std::uint64_t at, std::uint64_t count, std::uint64_t itemSize) const {
        if (at > bytes_.size() || (itemSize != 0 && count > (bytes_.size() - at) / itemSize)) {
            throw InvalidMetafile();
        }
    }

    // The bytes [at, at + count), which must lie inside.
    std::span<const std::uint8_t> Bytes(std::uint64_t at, std::uint64_t count) const {
        Require(at, count, 1);
        return bytes_.subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(count));
    }

private:
    const std::uint8_t* Field(std::size_t at, std::size_t size) const {
        if (at > bytes_.size() || size > bytes_.size() - at) {
            throw InvalidMetafile();
        }
        return bytes_.data() + at;
    }

    std::span<const std::uint8_t> bytes_;
};
