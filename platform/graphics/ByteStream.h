#pragma once

#include "ByteSource.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Reads a byte range of a source front to back through a fixed buffer, for
// data that can only be walked in order (run-length pixels).
class ByteStream {
public:
    ByteStream(const ByteSource& source, std::uint64_t begin, std::uint64_t end);

    // The next byte; false once the range is used up.
    bool Next(std::uint8_t& byte) {
        if (pos_ == filled_ && !Refill()) {
            return false;
        }
        byte = buffer_[pos_++];
        return true;
    }

private:
    static constexpr std::size_t BufferBytes = std::size_t{64} * 1024;

    bool Refill();

    const ByteSource& source_;
    std::uint64_t next_;
    std::uint64_t end_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t pos_ = 0;
    std::size_t filled_ = 0;
};
