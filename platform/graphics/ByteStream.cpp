/*
 * Serves a byte range in order, in place or through a buffer filled block by block. Bytes from
 * pos_ to filled_ are at hand, and next_ is the source offset just after them.
 */
#include "ByteStream.h"

#include <algorithm>

ByteStream::ByteStream(const ByteSource& source, std::uint64_t begin, std::uint64_t end)
    : source_(source)
    , next_(begin)
    , end_(std::min(end, source.Size())) {
    if (next_ >= end_) {
        return;
    }
    data_ = source.Direct(next_, end_ - next_);
    if (data_ != nullptr) {
        filled_ = static_cast<std::size_t>(end_ - next_);
        // The whole range now counts as held, so Refill finds nothing left and no buffer is made.
        next_ = end_;
    }
}

bool ByteStream::Refill() {
    if (next_ >= end_) {
        return false;
    }
    if (!buffer_) {
        buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(BufferBytes);
        data_ = buffer_.get();
    }
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(BufferBytes, end_ - next_));
    if (!source_.Read(next_, std::span(buffer_.get(), count))) {
        end_ = next_; // the source turned out shorter than it said
        return false;
    }
    next_ += count;
    pos_ = 0;
    filled_ = count;
    return true;
}

bool ByteStream::Skip(std::uint64_t count) {
    const std::size_t held = filled_ - pos_;
    if (count <= held) {
        pos_ += static_cast<std::size_t>(count);
        return true;
    }
    // Bytes beyond the buffer are passed over unread: with 10 held, Skip(100) drops those and
    // moves next_ on by 90.
    pos_ = filled_;
    count -= held;
    if (count > end_ - next_) {
        next_ = end_;
        return false;
    }
    next_ += count;
    return true;
}
