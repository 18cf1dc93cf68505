// Writes the metafile fuzzer's seed corpus: the tests' sample metafiles,
// which between them hold every kind of record the players draw; the large
// technical drawing of the tests at sizes the fuzzer's limits take; and the
// real metafiles other programs wrote, from the tests' fixtures, that fit
// the fuzzer's input size.
// Usage: metafile_fuzz_corpus OUTPUT_DIR [FIXTURE_DIR]

#include "tests/support/MetafileSamples.h"
#include "tests/support/TechnicalDrawing.h"

#include <cstdio>
#include <filesystem>

namespace {

// The fuzzer's longest input (run-fuzzer.sh's -max_len).
constexpr std::uintmax_t MaxInputBytes = 65536;

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [FIXTURE_DIR]\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path dir = argv[1];
    fs::create_directories(dir);
    using namespace mfwriter;
    for (const auto& sample : EmfSamples()) {
        bmpwriter::WriteFile(dir / (sample.Name + ".emf"), sample.File);
    }
    for (const auto& sample : WmfSamples()) {
        bmpwriter::WriteFile(dir / (sample.Name + ".wmf"), sample.File);
    }
    // Within the fuzzer's 64 kilopixels, a few hundred records each.
    bmpwriter::WriteFile(dir / "drawing.emf", TechnicalDrawingEmf(200, 300, 120));
    bmpwriter::WriteFile(dir / "drawing.wmf", TechnicalDrawingWmf(200, 300, 200));
    bmpwriter::WriteFile(dir / "traced-scan.emf", TracedScanEmf(180, 240, 60, 400, 300));
    if (argc == 3) {
        for (const fs::directory_entry& entry : fs::directory_iterator(argv[2])) {
            const fs::path& file = entry.path();
            if ((file.extension() == ".emf" || file.extension() == ".wmf") &&
                entry.file_size() <= MaxInputBytes) {
                fs::copy_file(file, dir / ("real-" + file.filename().string()),
                              fs::copy_options::overwrite_existing);
            }
        }
    }
    return 0;
}
