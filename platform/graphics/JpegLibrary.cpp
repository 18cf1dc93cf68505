/*
 * Looks up libjpeg's functions by name at run time and keeps the resulting table for the life of
 * the process.
 */
#include "JpegLibrary.h"

#include "SharedLibrary.h"

JpegFunctions LoadJpegFunctions(const char* soname) {
    // The returned pointers outlive this local object, so its destruction must leave the library
    // mapped.
    const SharedLibrary library(soname);
    return {
        .StdError = KADROLET_FIND(library, jpeg_std_error),
        .CreateDecompress = KADROLET_FIND(library, jpeg_CreateDecompress),
        .DestroyDecompress = KADROLET_FIND(library, jpeg_destroy_decompress),
        .ReadHeader = KADROLET_FIND(library, jpeg_read_header),
        .StartDecompress = KADROLET_FIND(library, jpeg_start_decompress),
        .ReadScanlines = KADROLET_FIND(library, jpeg_read_scanlines),
        .ResyncToRestart = KADROLET_FIND(library, jpeg_resync_to_restart),
    };
}

const JpegFunctions& Jpeg() {
    static const JpegFunctions functions = LoadJpegFunctions(JpegSoname);
    return functions;
}
