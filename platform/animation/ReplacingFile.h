#pragma once

#include <cstddef>
#include <span>
#include <string>

// Writes a file so that its path only ever names the old file or the complete
// new one: the bytes go to a hidden temporary file in the same folder, which
// Commit() renames over the target. Until then the target is untouched, and a
// ReplacingFile destroyed without Commit() removes its temporary file.
// Errors are Exceptions naming the target: "Cannot create file <path>" when
// no file can be made there, "Cannot write file <path>" when writing fails.
class ReplacingFile {
public:
    explicit ReplacingFile(std::string path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    void Write(std::span<const std::byte> bytes);
    // Flushes the new file to the disk, puts it in place of the target and
    // flushes the folder so that the new name lasts.
    void Commit();

private:
    [[noreturn]] void Fail(const char* templ);

    std::string path_;       // as the user named it, for messages
    std::string targetPath_; // the file replaced: path_ with a link followed
    std::string tempPath_;   // empty once renamed or removed
    int fd_ = -1;
};
