/*
 * Checks the frames, encodes them in memory as GIF or WebP and replaces the file at the path with
 * the result. SaveAnimation creates the ReplacingFile before calling Encode, writes the finished
 * bytes in one go and commits last. An EncoderError becomes an Exception that names the path.
 */
#include "AnimationWriter.h"

#include "EncoderError.h"
#include "GifEncoder.h"
#include "ReplacingFile.h"
#include "WebpEncoder.h"
#include "platform/graphics/Exception.h"

#include <algorithm>
#include <new>

namespace {

std::vector<std::byte> Encode(AnimationFormat format, std::span<const TBitmap> frames,
                              int intervalMs) {
    switch (format) {
    case AnimationFormat::Gif:
        return EncodeGif(frames, intervalMs);
    case AnimationFormat::Webp:
        return EncodeWebp(frames, intervalMs);
    }
    // Reached only when format holds a value outside the enumeration.
    throw EncoderError("format");
}

} // namespace

void SaveAnimation(const std::string& path, AnimationFormat format, std::span<const TBitmap> frames,
                   int intervalMs) {
    // The test for no frames must come first, as front() needs one. Comparing each frame with the
    // first proves that all sizes are equal.
    const bool framesFit =
        !frames.empty() && !frames.front().Empty() &&
        std::all_of(frames.begin(), frames.end(), [&](const TBitmap& f) {
            return f.Width() == frames.front().Width() && f.Height() == frames.front().Height();
        });
    if (!framesFit || intervalMs < MinAnimationIntervalMs || intervalMs > MaxAnimationIntervalMs) {
        throw Exception(FormatMessage("Cannot encode file %s", path));
    }
    // The file is made first, so that a bad name or folder (a missing or
    // read-only folder, a name too long for it) is told before any encoding.
    ReplacingFile file(path);
    std::vector<std::byte> bytes;
    try {
        bytes = Encode(format, frames, intervalMs);
    } catch (const EncoderError&) {
        throw Exception(FormatMessage("Cannot encode file %s", path));
    } catch (const std::bad_alloc&) {
        throw Exception(FormatMessage("Cannot encode file %s", path));
    }
    file.Write(bytes);
    // An exception before this point leaves the file at path unreplaced.
    file.Commit();
}
