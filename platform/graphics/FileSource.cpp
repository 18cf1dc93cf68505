#include "FileSource.h"

#include "Exception.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileSource::FileSource(const std::string& path)
    : path_(path) {
    // O_NONBLOCK keeps open() from waiting for a writer when the path is a
    // FIFO; fstat then refuses everything that is not a regular file.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        throw Exception(FormatMessage("Cannot open file %s", path));
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
}

FileSource::~FileSource() {
    ::close(fd_);
}

bool FileSource::Read(std::uint64_t offset, std::span<std::uint8_t> out) const {
    std::size_t done = 0;
    while (done < out.size()) {
        if (offset + done > static_cast<std::uint64_t>(INT64_MAX)) {
            return false;
        }
        const ssize_t got =
            ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw Exception(FormatMessage("Cannot read file %s", path_));
        }
        if (got == 0) {
            return false; // the file is shorter than asked for (or shrank meanwhile)
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}
