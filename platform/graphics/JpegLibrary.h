#pragma once

#include <cstdio>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

// libjpeg's soname; the library is opened only when a picture holds a JPEG
// stream, so plain bitmaps never map it.
inline constexpr const char* JpegSoname = "libjpeg.so.62";
static_assert(JPEG_LIB_VERSION == 62, "the header must describe the library the soname names");

// The libjpeg functions the decoder calls.
struct JpegFunctions {
    decltype(&jpeg_std_error) StdError;
    decltype(&jpeg_CreateDecompress) CreateDecompress;
    decltype(&jpeg_destroy_decompress) DestroyDecompress;
    decltype(&jpeg_read_header) ReadHeader;
    decltype(&jpeg_start_decompress) StartDecompress;
    decltype(&jpeg_read_scanlines) ReadScanlines;
    decltype(&jpeg_resync_to_restart) ResyncToRestart;
};

// Opens soname and finds every function in it. Throws Exception naming what
// is missing.
JpegFunctions LoadJpegFunctions(const char* soname);

// libjpeg's functions, loaded on the first call from any thread. A failed
// load throws and is tried again by the next picture.
const JpegFunctions& Jpeg();
