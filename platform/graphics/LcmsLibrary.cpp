/*
 * Binds the Little CMS functions by name at run time into one table that the whole process shares.
 * The THR variants sit under plain names and take a context as their first argument.
 */
#include "LcmsLibrary.h"

#include "SharedLibrary.h"

LcmsFunctions LoadLcmsFunctions(const char* soname) {
    const SharedLibrary library(soname);
    return {
        .CreateContext = KADROLET_FIND(library, cmsCreateContext),
        .DeleteContext = KADROLET_FIND(library, cmsDeleteContext),
        .SetLogErrorHandler = KADROLET_FIND(library, cmsSetLogErrorHandlerTHR),
        .OpenProfileFromMem = KADROLET_FIND(library, cmsOpenProfileFromMemTHR),
        .CloseProfile = KADROLET_FIND(library, cmsCloseProfile),
        .GetColorSpace = KADROLET_FIND(library, cmsGetColorSpace),
        .CreateSrgbProfile = KADROLET_FIND(library, cmsCreate_sRGBProfileTHR),
        .CreateTransform = KADROLET_FIND(library, cmsCreateTransformTHR),
        .DeleteTransform = KADROLET_FIND(library, cmsDeleteTransform),
        .DoTransform = KADROLET_FIND(library, cmsDoTransform),
    };
}

const LcmsFunctions& Lcms() {
    // A throw leaves the static uninitialised, so the next call runs the load again.
    static const LcmsFunctions functions = LoadLcmsFunctions(LcmsSoname);
    return functions;
}
