#pragma once

#include <cstdint>
#include <cstring>
#include <span>

// The bytes of one picture file, read at any offset: from memory or from an
// open file. Decoders read through this so the same code serves both.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    virtual std::uint64_t Size() const = 0;

    // Fills out with the bytes from offset on. Returns false when the source
    // ends first (out is then left partly written). I/O failures throw.
    virtual bool Read(std::uint64_t offset, std::span<std::uint8_t> out) const = 0;

    // The size bytes from offset on where they already lie, for decoding in
    // place; nullptr when the source would have to copy them (a file) or
    // ends first.
    virtual const std::uint8_t* Direct(std::uint64_t offset, std::uint64_t size) const {
        (void)offset;
        (void)size;
        return nullptr;
    }
};

// A file already held in memory (tests, the fuzzer).
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes)
        : bytes_(bytes) {}

    std::uint64_t Size() const override { return bytes_.size(); }

    bool Read(std::uint64_t offset, std::span<std::uint8_t> out) const override {
        const std::uint8_t* at = Direct(offset, out.size());
        if (at == nullptr) {
            return false;
        }
        if (!out.empty()) {
            std::memcpy(out.data(), at, out.size());
        }
        return true;
    }

    const std::uint8_t* Direct(std::uint64_t offset, std::uint64_t size) const override {
        if (offset > bytes_.size() || size > bytes_.size() - offset) {
            return nullptr;
        }
        return bytes_.data() + offset;
    }

private:
    std::span<const std::uint8_t> bytes_;
};
