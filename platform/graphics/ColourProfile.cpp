/*
 * Fetches ICC profile bytes from a source and uses Little CMS to recolour a picture row by row.
 * Reading and converting are separate steps joined only by a byte vector: a failed read gives an
 * empty one, which the conversion turns down with false. Every Little CMS handle has an owning
 * pointer, so each early return releases what was opened.
 */
#include "ColourProfile.h"

#include <bit>
#include <lcms2.h>
#include <memory>

namespace {

struct ContextDeleter {
    void operator()(cmsContext c) const { cmsDeleteContext(c); }
};
struct ProfileDeleter {
    void operator()(void* p) const { cmsCloseProfile(p); }
};
struct TransformDeleter {
    void operator()(void* t) const { cmsDeleteTransform(t); }
};
using Context = std::unique_ptr<std::remove_pointer_t<cmsContext>, ContextDeleter>;
using Profile = std::unique_ptr<void, ProfileDeleter>;
using Transform = std::unique_ptr<void, TransformDeleter>;

// A broken profile is no fault of the picture's: Little CMS's complaints
// about it are not shown anywhere.
void Silent(cmsContext, cmsUInt32Number, const char*) {}

cmsUInt32Number IntentOf(std::uint32_t intent) {
    switch (static_cast<DibIntent>(intent)) {
    case DibIntent::Business:
        return INTENT_SATURATION;
    case DibIntent::Graphics:
        return INTENT_RELATIVE_COLORIMETRIC;
    case DibIntent::AbsColorimetric:
        return INTENT_ABSOLUTE_COLORIMETRIC;
    case DibIntent::Images:
    // Any other number lands here too, such as the 0 that DibHeader::Intent keeps when no v5
    // profile sets it.
    default:
        return INTENT_PERCEPTUAL;
    }
}

} // namespace

std::vector<std::uint8_t> ReadEmbeddedProfile(const ByteSource& source, std::uint64_t offset,
                                              std::uint32_t size) {
    // The offset is checked before the subtraction, which would otherwise wrap. With 1000 bytes,
    // offset 900 and size 200, 200 > 100 gives nothing.
    if (size == 0 || size > MaxProfileBytes || offset > source.Size() ||
        size > source.Size() - offset) {
        return {};
    }
    std::vector<std::uint8_t> bytes(size);
    if (!source.Read(offset, bytes)) {
        return {};
    }
    return bytes;
}

bool ApplyProfile(std::span<const std::uint8_t> profile, std::uint32_t intent, TBitmap& picture) {
    if (profile.empty() || profile.size() > MaxProfileBytes) {
        return false;
    }
    // Declared first so that it is destroyed last: the profiles and the transform below are
    // created in this context.
    const Context context(cmsCreateContext(nullptr, nullptr));
    if (!context) {
        return false;
    }
    cmsSetLogErrorHandlerTHR(context.get(), Silent);
    const Profile embedded(cmsOpenProfileFromMemTHR(context.get(), profile.data(),
                                                    static_cast<cmsUInt32Number>(profile.size())));
    if (!embedded || cmsGetColorSpace(embedded.get()) != cmsSigRgbData) {
        return false;
    }
    const Profile srgb(cmsCreate_sRGBProfileTHR(context.get()));
    // 0xFFRRGGBB words: blue, green, red, alpha bytes on a little-endian machine.
    const cmsUInt32Number format =
        std::endian::native == std::endian::little ? TYPE_BGRA_8 : TYPE_ARGB_8;
    const Transform transform(srgb ? cmsCreateTransformTHR(context.get(), embedded.get(), format,
                                                           srgb.get(), format, IntentOf(intent),
                                                           cmsFLAGS_COPY_ALPHA)
                                   : nullptr);
    // Also catches a failed sRGB profile, which leaves the transform null.
    if (!transform) {
        return false;
    }
    // No pixel changes before this point, so after a false result DecodeDib can still try the
    // header's profile on the original colours.
    for (int y = 0; y < picture.Height(); ++y) {
        TPixel* row = picture.ScanLine(y);
        cmsDoTransform(transform.get(), row, row, static_cast<cmsUInt32Number>(picture.Width()));
    }
    return true;
}
