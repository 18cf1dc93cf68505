// Writes the metafile fuzzer's seed corpus: the tests' sample metafiles,
// which between them hold every kind of record the players draw.
// Usage: metafile_fuzz_corpus OUTPUT_DIR

#include "tests/support/MetafileSamples.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    for (const auto& sample : mfwriter::EmfSamples()) {
        bmpwriter::WriteFile(dir / (sample.Name + ".emf"), sample.File);
    }
    for (const auto& sample : mfwriter::WmfSamples()) {
        bmpwriter::WriteFile(dir / (sample.Name + ".wmf"), sample.File);
    }
    return 0;
}
