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
// tightens them to stay quick. The work is counted in what the file asks
// for, never in time, so a file is drawn or refused alike on every machine;
// each bound is far above what the largest real drawing needs, and a file
// that exceeds one is refused as too complex.
struct MetafileLimits {
    std::int64_t MaxPixels = MaxBitmapPixels;        // of the drawn bitmap, as for a BMP
    std::int64_t MaxRecords = std::int64_t{1} << 21; // records played
    // Points, path elements, dashes and region rectangles handled.
    std::int64_t MaxPoints = std::int64_t{1} << 24;
    // Pixels painted (decoded bitmaps and clip masks included; a pixel of a
    // one-pixel line counts as 16): this many times the drawn bitmap's own,
    // and at least MinPaintedPixels.
    std::int64_t PaintsPerPixel = 32;
    std::int64_t MinPaintedPixels = std::int64_t{1} << 28;
    std::int64_t MaxGlyphs = std::int64_t{1} << 23; // characters laid out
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
