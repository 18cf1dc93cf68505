#include "TPicture.h"

#include "BmpReader.h"
#include "Exception.h"
#include "IcoReader.h"

#include <algorithm>
#include <cctype>

std::string ExtractFileExtension(const std::string& fileName) {
    const auto slash = fileName.find_last_of('/');
    const auto dot = fileName.find_last_of('.');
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
    } else if (kind == "wmf" || kind == "emf") {
        // Vector metafiles have no pixels of their own to play as a frame.
        throw Exception(
            FormatMessage("Metafile pictures cannot be used as frames (.%s)", extension));
    } else {
        throw Exception(FormatMessage("Unknown picture file extension (.%s)", extension));
    }
}

void TPicture::Changed() const {
    if (OnChange) {
        OnChange();
    }
}
