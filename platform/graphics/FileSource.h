#pragma once

#include "ByteSource.h"

#include <string>

// A regular file opened for reading. Anything else (a missing file, a
// directory, a FIFO, a device) is refused at once with "Cannot open file
// <path>", without ever waiting on it.
class FileSource final : public ByteSource {
public:
    explicit FileSource(const std::string& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::uint64_t Size() const override { return size_; }
    bool Read(std::uint64_t offset, std::span<std::uint8_t> out) const override;

private:
    std::string path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};
