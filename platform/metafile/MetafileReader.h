#pragma once

// Vector pictures (Windows metafiles, classic and enhanced) drawn into
// bitmaps when they are loaded, so that from then on they are pictures like
// any other. Drawing needs the toolkit's rasteriser: a QGuiApplication must
// be alive when these are called.

#include "platform/graphics/Limits.h"
#include "platform/graphics/TBitmap.h"

#include <cstdint>
#include <span>
#include <string>

enum class MetafileKind { Wmf, Emf };

// Draws the metafile on white into a new bitmap; throws Exception on bad input.
TBitmap ReadMetafile(std::span<const std::uint8_t> bytes, MetafileKind kind);

// How much one metafile may cost. The defaults are the program's; the fuzzer
// tightens them to stay quick.
struct MetafileLimits {
    std::int64_t MaxPixels = MaxBitmapPixels; // of the drawn bitmap, as for a BMP
    double MaxSeconds = 1.0;                  // processor time spent drawing
};

// The same, within the given limits.
TBitmap ReadMetafile(std::span<const std::uint8_t> bytes, MetafileKind kind,
                     const MetafileLimits& limits);

// Reads and draws a metafile file. Throws "Cannot open file <path>" when the
// path is not a readable regular file, and the errors of ReadMetafile.
TBitmap LoadMetafileFile(const std::string& path, MetafileKind kind);

// Makes TPicture::LoadFromFile draw ".wmf" and ".emf" files. Called once at
// start-up, before any picture loads.
void InstallMetafileReaders();
