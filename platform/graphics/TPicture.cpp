/*
 * Loads picture files into a bitmap the picture owns, choosing the reader by lower-cased
 * extension: bmp and ico are built in and tried first, others come from a process-wide table.
 * Loads and assignments end in the moving Assign, which announces the change. A reader that throws
 * leaves the current bitmap in place, because it runs before Assign.
 */
#include "TPicture.h"

#include "BmpReader.h"
#include "Exception.h"
#include "IcoReader.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

namespace {

// The readers installed from above, by lower-case extension.
std::map<std::string, PictureFileReader>& InstalledReaders() {
    static std::map<std::string, PictureFileReader> readers;
    return readers;
}

} // namespace

// An empty reader uninstalls the kind. The key is stored as given, so one with capitals would
// never match in LoadFromFile.
void InstallPictureFileReader(const std::string& kind, PictureFileReader reader) {
    if (reader) {
        InstalledReaders()[kind] = std::move(reader);
    } else {
        InstalledReaders().erase(kind);
    }
}

std::string ExtractFileExtension(const std::string& fileName) {
    const auto slash = fileName.find_last_of('/');
    const auto dot = fileName.find_last_of('.');
    // A dot before the last slash belongs to a directory: "a.b/c" has no extension, while
    // "a.b/c.tar.gz" gives "gz".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    return fileName.substr(dot + 1);
}

TBitmap& TPicture::Bitmap() {
    if (!bitmap_) {
        Assign(TBitmap{});
    }
    return *bitmap_;
}

void TPicture::Assign(const TBitmap& bitmap) {
    Assign(TBitmap(bitmap));
}

void TPicture::Assign(TBitmap&& bitmap) {
    // Later assignments refill the same bitmap object, so its listener stays attached.
    if (!bitmap_) {
        bitmap_ = std::make_unique<TBitmap>();
        bitmap_->OnChange = [this] {
            Changed();
        };
    }
    *bitmap_ = std::move(bitmap);
    Changed();
}

void TPicture::LoadFromFile(const std::string& fileName) {
    const std::string extension = ExtractFileExtension(fileName);
    std::string kind = extension;
    std::transform(kind.begin(), kind.end(), kind.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (kind == "bmp") {
        Assign(LoadBmpFile(fileName));
    } else if (kind == "ico") {
        Assign(LoadIcoFile(fileName));
    } else if (const auto reader = InstalledReaders().find(kind);
               reader != InstalledReaders().end()) {
        Assign(reader->second(fileName));
    } else {
        throw Exception(FormatMessage("Unknown picture file extension (.%s)", extension));
    }
}

void TPicture::Changed() const {
    if (OnChange) {
        OnChange();
    }
}
