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
};

// A file already held in memory (tests, the fuzzer).
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes)
        : bytes_(bytes) {}

    std::uint64_t Size() const override { return bytes_.size(); }

    bool Read(std::uint64_t offset, std::span<std::uint8_t> out) const override {
        if (offset > bytes_.size() || out.size() > bytes_.size() - offset) {
            return false;
        }
        if (!out.empty()) {
            std::memcpy(out.data(), bytes_.data() + offset, out.size());
        }
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
};
