#pragma once

#include <string>
#include <sys/mount.h>

// A tmpfs of a few kilobytes mounted on a folder, for a disk that really is
// full or really is read-only, even to root. Mounting needs root (or the
// capability); Mounted() says whether it worked, so the test can skip.
class SmallMount {
public:
    SmallMount(const std::string& folder, const std::string& options)
        : folder_(folder) {
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallMount() {
        if (mounted_) {
            ::umount2(folder_.c_str(), MNT_DETACH);
        }
    }
    SmallMount(const SmallMount&) = delete;
    SmallMount& operator=(const SmallMount&) = delete;

    bool Mounted() const { return mounted_; }
    // Makes the mounted tmpfs read-only.
    bool MakeReadOnly() {
        return mounted_ &&
               ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string folder_;
    bool mounted_ = false;
};
