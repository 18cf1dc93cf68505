// Feeds every input to both metafile players. They may only ever fail with
// Exception; anything else (a crash, a sanitizer report, another exception
// escaping, an input that runs into the fuzzer's time limit) is a finding.

#include "platform/graphics/Exception.h"
#include "platform/metafile/MetafileReader.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace {

// Keeps each input quick: a picture of 64 kilopixels finds the same faults
// as one of 256 megapixels, and the full limits have their own tests. A
// sixteenth of the program's work for the rest is enough to reach every
// record; a single record that runs long still shows, as an input over the
// fuzzer's time limit.
const MetafileLimits FuzzLimits{.MaxPixels = std::int64_t{1} << 16,
                                .MaxRecords = MetafileLimits{}.MaxRecords / 16,
                                .MaxPoints = MetafileLimits{}.MaxPoints / 16,
                                .PaintsPerPixel = MetafileLimits{}.PaintsPerPixel,
                                .MinPaintedPixels = MetafileLimits{}.MinPaintedPixels / 16,
                                .MaxGlyphs = MetafileLimits{}.MaxGlyphs / 16};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The players draw with the toolkit's rasteriser, which needs its
    // application object; no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static auto app = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    for (const MetafileKind kind : {MetafileKind::Emf, MetafileKind::Wmf}) {
        try {
            const TBitmap picture = ReadMetafile(file, kind, FuzzLimits);
            (void)picture;
        } catch (const Exception&) {
        }
    }
    return 0;
}
