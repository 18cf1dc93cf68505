#include "ReplacingFile.h"

#include "WriteFault.h"
#include "platform/graphics/Exception.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder part of a path, with its slash ("" for the current folder).
std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A symbolic link is replaced through: the file it names gets the new bytes.
std::string ResolvedTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string resolved(real);
            std::free(real); // NOLINT(cppcoreguidelines-no-malloc): realpath's buffer
            return resolved;
        }
    }
    return path;
}

// The longest file name the folder accepts: NAME_MAX where it cannot say.
std::size_t NameMaxIn(const std::string& folder) {
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : std::size_t{NAME_MAX};
}

// The name after the last slash.
std::string BaseOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".name.XXXXXX": hidden, beside the target, and short enough that any name
// the folder accepts still leaves room for it.
std::string TemporaryName(const std::string& target, std::mt19937_64& random) {
    std::string base = BaseOf(target);
    constexpr std::size_t keep = NAME_MAX - 16;
    if (base.size() > keep) {
        base.resize(keep);
    }
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix(6, '0');
    for (char& c : suffix) {
        c = digits[random() % (sizeof(digits) - 1)];
    }
    return FolderOf(target) + "." + base + "." + suffix;
}

// The rename lives in the folder: flushing it keeps the new name over a
// crash. Some file systems cannot flush a folder (EINVAL), and a folder the
// user may write but not read cannot be opened; the name then rests with the
// file system, as any other program's would. False when the disk fails.
bool SyncFolder(const std::string& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return true;
    }
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

} // namespace

ReplacingFile::ReplacingFile(std::string path)
    : path_(std::move(path)) {
    const std::string target = ResolvedTarget(path_);
    struct stat existing {};
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    // Only a regular file the user may write is replaced: a folder or a
    // device under the name is a mistake, and renaming over a write-protected
    // file would undo its protection. A name too long for the folder is told
    // now, not after the whole encoding when the rename fails.
    if (path_.empty() || path_.back() == '/' ||
        BaseOf(target).size() > NameMaxIn(FolderOf(target)) ||
        (replacing && (!S_ISREG(existing.st_mode) || ::access(target.c_str(), W_OK) != 0))) {
        Fail("Cannot create file %s");
    }
    std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        tempPath_ = TemporaryName(target, random);
        fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd_ < 0) {
        tempPath_.clear();
        Fail("Cannot create file %s");
    }
    // The new file keeps the permissions of the one it replaces; a new name
    // gets the usual 0666 less the umask that open() applied.
    if (replacing) {
        (void)::fchmod(fd_, existing.st_mode & 07777);
    }
    targetPath_ = target;
}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
    }
}

void ReplacingFile::Write(std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        if (const int fault = WriteFaultFor(bytes.size())) {
            errno = fault;
            Fail("Cannot write file %s");
        }
        const ssize_t done = ::write(fd_, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            Fail("Cannot write file %s");
        }
        bytes = bytes.subspan(static_cast<std::size_t>(done));
    }
}

void ReplacingFile::Commit() {
    // A full disk may only show at fsync or close, so both are checked before
    // the old file is given up.
    if (::fsync(fd_) != 0) {
        Fail("Cannot write file %s");
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        Fail("Cannot write file %s");
    }
    if (::rename(tempPath_.c_str(), targetPath_.c_str()) != 0) {
        Fail("Cannot create file %s");
    }
    tempPath_.clear();
    if (!SyncFolder(FolderOf(targetPath_))) {
        Fail("Cannot write file %s");
    }
}

void ReplacingFile::Fail(const char* templ) {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
    throw Exception(FormatMessage(templ, path_));
}
