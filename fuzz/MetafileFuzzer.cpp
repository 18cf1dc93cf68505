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

// Keeps each input quick: a 1-megapixel picture finds the same faults as
// a 256-megapixel one, and the full limits have their own tests. The
// drawing budget is the program's, so an input that nears the time limit
// shows where a bound is missing.
const MetafileLimits FuzzLimits{.MaxPixels = std::int64_t{1} << 20, .MaxSeconds = 1.0};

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
