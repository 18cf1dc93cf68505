#include "AnimationWriter.h"

#include "platform/graphics/Exception.h"

void SaveAnimation(const std::string& path, AnimationFormat /*format*/,
                   std::span<const TBitmap> /*frames*/, int /*intervalMs*/) {
    throw Exception(FormatMessage("Cannot create file %s", path));
}
