#pragma once

#include "platform/graphics/TBitmap.h"

#include <string>
#include <vector>

// An animation as a viewer shows it, read back by the format's own library.
struct DecodedAnimation {
    std::string version;          // "GIF89a"; empty for WebP
    std::vector<TBitmap> frames;  // each as shown, after the ones before
    std::vector<int> delaysMs;    // how long each frame shows
    std::vector<int> disposals;   // GIF only: each image's disposal mode
    std::vector<bool> localTable; // GIF only: which images bring their own colours
    int loopCount = -1;           // 0 forever; -1 when the file has no loop
};

// Through giflib's DGifSlurp; frames composed as a browser composes them.
DecodedAnimation DecodeGifFile(const std::string& path);
// Through libwebp's WebPAnimDecoder.
DecodedAnimation DecodeWebpFile(const std::string& path);

std::vector<unsigned char> ReadWholeFile(const std::string& path);
