#pragma once

#include <lcms2.h>

// Little CMS's soname; the library is opened only when a picture carries a
// colour profile, so most bitmaps never map it.
inline constexpr const char* LcmsSoname = "liblcms2.so.2";
static_assert(LCMS_VERSION / 1000 == 2, "the header must describe the library the soname names");

// The Little CMS functions the profile conversion calls.
struct LcmsFunctions {
    decltype(&cmsCreateContext) CreateContext;
    decltype(&cmsDeleteContext) DeleteContext;
    decltype(&cmsSetLogErrorHandlerTHR) SetLogErrorHandler;
    decltype(&cmsOpenProfileFromMemTHR) OpenProfileFromMem;
    decltype(&cmsCloseProfile) CloseProfile;
    decltype(&cmsGetColorSpace) GetColorSpace;
    decltype(&cmsCreate_sRGBProfileTHR) CreateSrgbProfile;
    decltype(&cmsCreateTransformTHR) CreateTransform;
    decltype(&cmsDeleteTransform) DeleteTransform;
    decltype(&cmsDoTransform) DoTransform;
};

// Opens soname and finds every function in it. Throws Exception naming what
// is missing.
LcmsFunctions LoadLcmsFunctions(const char* soname);

// Little CMS's functions, loaded on the first call from any thread. A failed
// load throws and is tried again by the next picture.
const LcmsFunctions& Lcms();
