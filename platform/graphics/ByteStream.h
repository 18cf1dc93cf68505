#pragma once

#include "ByteSource.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Reads a byte range of a source front to back, for data that can only be
// walked in order (run-length pixels): straight from memory when the source
// holds it there, else through a fixed buffer.
class ByteStream {
public:
    ByteStream(const ByteSource& source, std::uint64_t begin, std::uint64_t end);

    // The next byte; false once the range is used up.
    bool Next(std::uint8_t& byte) {
        if (pos_ == filled_ && !Refill()) {
            return false;
        }
        byte = data_[pos_++];
        return true;
    }

    // The next count bytes where they lie, when they are all at hand without
    // refilling; nullptr otherwise (Next then still reads them one by one).
    const std::uint8_t* Take(std::size_t count) {
        if (filled_ - pos_ < count) {
            return nullptr;
        }
        const std::uint8_t* at = data_ + pos_;
        pos_ += count;
        return at;
    }

    // Passes over count bytes; false when the range ends first.
    bool Skip(std::uint64_t count);

    // Where the next byte lies in the source.
    std::uint64_t Offset() const { return next_ - (filled_ - pos_); }

private:
    static constexpr std::size_t BufferBytes = std::size_t{64} * 1024;

    bool Refill();

    const ByteSource& source_;
    std::uint64_t next_;
    std::uint64_t end_;
    std::unique_ptr<std::uint8_t[]> buffer_; // only when the source must copy
    const std::uint8_t* data_ = nullptr;
    std::size_t pos_ = 0;
    std::size_t filled_ = 0;
};
