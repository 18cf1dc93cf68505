#pragma once

#include "TBitmap.h"

#include <functional>
#include <memory>
#include <string>

// The picture an image component holds. Every kind of picture the program
// accepts is turned into a bitmap when it is loaded.
class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    // True while the picture holds nothing at all (not even a 0 × 0 bitmap).
    bool Empty() const { return !bitmap_; }

    // The picture as a bitmap; an empty picture first gets a 0 × 0 bitmap.
    TBitmap& Bitmap();

    // Replaces the picture with a copy of the given bitmap.
    void Assign(const TBitmap& bitmap);
    void Assign(TBitmap&& bitmap);

    // Loads a picture of the kind the extension names (compared without
    // regard to case). On failure throws Exception and keeps the old picture.
    void LoadFromFile(const std::string& fileName);

    // Called whenever the picture or its bitmap's pixels change.
    std::function<void()> OnChange;

private:
    void Changed() const;

    std::unique_ptr<TBitmap> bitmap_;
};

// Reads one kind of picture file into a bitmap; throws Exception on failure.
using PictureFileReader = std::function<TBitmap(const std::string& fileName)>;

// Makes LoadFromFile read the files whose extension is kind (lower case)
// with the given reader; an empty reader withdraws it. For the kinds whose
// drawing needs more than this layer has: metafiles need the toolkit's
// rasteriser, so the program's entry installs their reader once at
// start-up, before any picture loads. Without one, such a file is
// refused as of an unknown extension.
void InstallPictureFileReader(const std::string& kind, PictureFileReader reader);

// The extension of a file name without its dot: what follows the last '.'
// after the last '/', or "" when there is none.
std::string ExtractFileExtension(const std::string& fileName);
