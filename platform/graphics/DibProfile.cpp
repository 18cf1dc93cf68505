/*
 * Converts a picture to sRGB in place with the colour profile stored in its source. The profile's
 * range is checked and its bytes are read before Little CMS is asked for; then a context, two
 * profiles and a transform are built in turn, each needing the ones before. A failed step returns
 * before the first row is touched, so the picture is never left half converted by one.
 */
#include "DibProfile.h"

#include "LcmsLibrary.h"

#include <bit>
#include <memory>
#include <vector>

namespace {

// Real profiles are a few kilobytes, large lookup tables a megabyte or two.
constexpr std::uint32_t MaxProfileBytes = 4U * 1024 * 1024;

// The deleters carry the function table because the library's functions are reached only through
// it.
struct ContextDeleter {
    const LcmsFunctions* Lcms;
    void operator()(cmsContext c) const { Lcms->DeleteContext(c); }
};
struct ProfileDeleter {
    const LcmsFunctions* Lcms;
    void operator()(void* p) const { Lcms->CloseProfile(p); }
};
struct TransformDeleter {
    const LcmsFunctions* Lcms;
    void operator()(void* t) const { Lcms->DeleteTransform(t); }
};
using Context = std::unique_ptr<std::remove_pointer_t<cmsContext>, ContextDeleter>;
using Profile = std::unique_ptr<void, ProfileDeleter>;
using Transform = std::unique_ptr<void, TransformDeleter>;

// A broken profile is no fault of the picture's: Little CMS's complaints
// about it are not shown anywhere.
void Silent(cmsContext, cmsUInt32Number, const char*) {}

// Unknown values, 0 included, fall back to perceptual.
cmsUInt32Number IntentOf(std::uint32_t intent) {
    switch (static_cast<DibIntent>(intent)) {
    case DibIntent::Business:
        return INTENT_SATURATION;
    case DibIntent::Graphics:
        return INTENT_RELATIVE_COLORIMETRIC;
    case DibIntent::AbsColorimetric:
        return INTENT_ABSOLUTE_COLORIMETRIC;
    case DibIntent::Images:
    default:
        return INTENT_PERCEPTUAL;
    }
}

} // namespace

void ApplyEmbeddedProfile(const ByteSource& source, std::uint64_t offset, std::uint32_t size,
                          std::uint32_t intent, TBitmap& picture) {
    // Testing offset first keeps the subtraction from wrapping below zero. With 1000 bytes, offset
    // 900 and size 200, only 100 remain and the profile is refused.
    if (size == 0 || size > MaxProfileBytes || offset > source.Size() ||
        size > source.Size() - offset) {
        return;
    }
    std::vector<std::uint8_t> bytes(size);
    if (!source.Read(offset, bytes)) {
        return;
    }
    const LcmsFunctions& lcms = Lcms();
    // Declared before the profiles and the transform, so it is destroyed after them.
    const Context context(lcms.CreateContext(nullptr, nullptr), {&lcms});
    if (!context) {
        return;
    }
    // Set before the profile is opened, since parsing it may already raise complaints.
    lcms.SetLogErrorHandler(context.get(), Silent);
    const Profile embedded(lcms.OpenProfileFromMem(context.get(), bytes.data(), size), {&lcms});
    if (!embedded || lcms.GetColorSpace(embedded.get()) != cmsSigRgbData) {
        return;
    }
    const Profile srgb(lcms.CreateSrgbProfile(context.get()), {&lcms});
    // 0xFFRRGGBB words: blue, green, red, alpha bytes on a little-endian machine.
    const cmsUInt32Number format =
        std::endian::native == std::endian::little ? TYPE_BGRA_8 : TYPE_ARGB_8;
    const Transform transform(srgb ? lcms.CreateTransform(context.get(), embedded.get(), format,
                                                          srgb.get(), format, IntentOf(intent),
                                                          cmsFLAGS_COPY_ALPHA)
                                   : nullptr,
                              {&lcms});
    if (!transform) {
        return;
    }
    // Both sides use the same pixel format, so a row can be its own destination.
    for (int y = 0; y < picture.Height(); ++y) {
        TPixel* row = picture.ScanLine(y);
        lcms.DoTransform(transform.get(), row, row, static_cast<cmsUInt32Number>(picture.Width()));
    }
}
