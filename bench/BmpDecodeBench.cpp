// Decoding speed and memory of the BMP reader on large generated files,
// against the physical floor measured in the same run: allocating a fresh
// buffer of the decoded size and copying that many bytes into it.
//
//   bmp_decode_bench [--size=N] [benchmark flags]
//
// Prints MB/s of decoded pixels, floor_ratio (decode speed / floor speed),
// pixel_floor_ratio (the same against a copy into storage allocated the way
// a bitmap allocates its pixels: what the decoding itself costs), the peak
// extra memory of one decode (the rise of the resident set's high-water
// mark, so heap and mapped pixel storage alike count) against its budget of
// 1.05 × decoded bytes + 1 MiB, then a PASS/FAIL line per file.

#include "LibraryDecode.h"
#include "ProcessMemory.h"
#include "platform/graphics/BmpReader.h"
#include "platform/graphics/PixelStorage.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/StreamWriter.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace bmpwriter;
using Clock = std::chrono::steady_clock;
constexpr double MiB = 1024.0 * 1024.0;

// The library decode beside which an embedded stream's figure is reported.
using LibraryDecoder = std::uint64_t (*)(std::span<const std::uint8_t> stream);

struct Sample {
    std::string Name;
    double Target; // least floor_ratio wanted; none (report only) when negative
    std::function<Bytes(int size)> Make;
    std::string Path;
    LibraryDecoder Library = nullptr;
    Bytes Stream{}; // the embedded stream, for Library
};

constexpr double ReportOnly = -1;

struct Result {
    double FloorRatio = 0;
    double PixelFloorRatio = 0;   // against a copy into storage allocated as a bitmap's
    double LibraryFloorRatio = 0; // the library's own decode of the embedded stream
    double PeakExtra = 0;
    double Budget = 0;
};
std::map<std::string, Result> results;

StoredPixels Picture(int size, const std::function<std::uint32_t(int, int)>& value) {
    StoredPixels p{size, size, {}};
    p.Values.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            p.Values.push_back(value(x, y));
        }
    }
    return p;
}

BmpLayout Layout(std::uint16_t bits, std::uint32_t compression = 0) {
    BmpLayout layout;
    layout.BitsPerPixel = bits;
    layout.Compression = compression;
    if (bits <= 8) {
        for (std::uint32_t i = 0; i < (1u << bits); ++i) {
            layout.Palette.push_back(i * 0x010203u & 0xFFFFFFu);
        }
    }
    return layout;
}

// A BMP whose pixel data is a JPEG (compression 4) or PNG (5) stream.
Bytes EmbeddedBmp(int size, std::uint32_t compression, const Bytes& stream) {
    BmpLayout layout;
    layout.BitsPerPixel = 0;
    layout.Compression = compression;
    return WriteBmp(layout, size, size, stream);
}

std::uint32_t Colour(int x, int y) {
    return static_cast<std::uint32_t>((x * 7) & 255) << 16 |
           static_cast<std::uint32_t>((y * 3) & 255) << 8 |
           static_cast<std::uint32_t>((x ^ y) & 255);
}

std::vector<Sample> Samples() {
    return {
        {"24bit", 1.4, [](int n) { return EncodeBmp(Layout(24), Picture(n, Colour)); }, {}},
        {"32bit_bit_fields",
         1.25,
         [](int n) {
             BmpLayout layout = Layout(32, 3);
             layout.Masks = {0xFF0000, 0xFF00, 0xFF, 0};
             return EncodeBmp(layout, Picture(n, Colour));
         },
         {}},
        {"8bit_palette",
         1.25,
         [](int n) {
             return EncodeBmp(Layout(8), Picture(n, [](int x, int y) {
                                  return static_cast<std::uint32_t>(x * 3 + y) & 255;
                              }));
         },
         {}},
        {"16bit_565_bit_fields",
         1.0,
         [](int n) {
             BmpLayout layout = Layout(16, 3);
             layout.Masks = {0xF800, 0x07E0, 0x001F, 0};
             return EncodeBmp(layout, Picture(n, [](int x, int y) {
                                  return static_cast<std::uint32_t>(x * 31 + y * 7) & 0xFFFF;
                              }));
         },
         {}},
        // Runs of 16 in the left half, no runs at all in the right half.
        {"8bit_rle_noisy",
         0.6,
         [](int n) {
             return EncodeBmp(Layout(8, 1), Picture(n, [n](int x, int y) {
                                  return x < n / 2
                                             ? static_cast<std::uint32_t>(x / 16 + y / 16) & 255
                                             : static_cast<std::uint32_t>(x * 7 + y) & 255;
                              }));
         },
         {}},
        // Pixel art: flat 32 × 32 blocks, so every row is runs of 32.
        {"8bit_rle_blocky",
         1.15,
         [](int n) {
             return EncodeBmp(Layout(8, 1), Picture(n, [](int x, int y) {
                                  return static_cast<std::uint32_t>(x / 32 * 5 + y / 32 * 3) & 255;
                              }));
         },
         {}},
        // Linear-light 16-bit channels, to 8-bit sRGB through a table.
        {"64bit_linear",
         ReportOnly, // the figure and the memory bound only
         [](int n) {
             std::vector<std::uint64_t> values;
             values.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
             for (int y = 0; y < n; ++y) {
                 for (int x = 0; x < n; ++x) {
                     values.push_back(std::uint64_t{Colour(x, y)} * 0x21);
                 }
             }
             return WriteBmp(Layout(64), n, n, PackRows64(values, n, n, false));
         },
         {}},
        {"jpeg_in_bmp",
         ReportOnly,
         [](int n) { return EmbeddedBmp(n, 4, EncodeJpeg(Picture(n, Colour), 90)); },
         {},
         LibjpegDecode},
        {"png_in_bmp",
         ReportOnly,
         [](int n) { return EmbeddedBmp(n, 5, EncodePng(Picture(n, Colour), PngKind::Rgb8)); },
         {},
         LibpngDecode},
        {"1bit",
         1.15,
         [](int n) {
             return EncodeBmp(Layout(1), Picture(n, [](int x, int y) {
                                  return static_cast<std::uint32_t>(x / 3 + y / 5) & 1;
                              }));
         },
         {}},
    };
}

void Decode(benchmark::State& state, const Sample& sample, int size,
            const std::uint8_t* copySource) {
    const auto bytes =
        static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * sizeof(TPixel);
    double decodeSeconds = 0;
    double floorSeconds = 0;
    double pixelFloorSeconds = 0;
    double libraryFloorSeconds = 0;
    std::int64_t peakExtra = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores)
        const std::int64_t before = ResetPeakResident();
        const auto t0 = Clock::now();
        {
            const TBitmap picture = LoadBmpFile(sample.Path);
            benchmark::DoNotOptimize(picture.Data());
        }
        const auto t1 = Clock::now();
        peakExtra = std::max(peakExtra, PeakResident() - before);
        const auto t2 = Clock::now();
        {
            const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
            std::memcpy(buffer.get(), copySource, bytes);
            benchmark::DoNotOptimize(buffer.get());
            benchmark::ClobberMemory();
        }
        const auto t3 = Clock::now();
        {
            const PixelStorage buffer = AllocatePixels(bytes / sizeof(TPixel));
            std::memcpy(buffer.get(), copySource, bytes);
            benchmark::DoNotOptimize(buffer.get());
            benchmark::ClobberMemory();
        }
        const auto t4 = Clock::now();
        if (sample.Library != nullptr) {
            benchmark::DoNotOptimize(sample.Library(sample.Stream));
            libraryFloorSeconds += std::chrono::duration<double>(Clock::now() - t4).count();
        }
        const double decode = std::chrono::duration<double>(t1 - t0).count();
        decodeSeconds += decode;
        floorSeconds += std::chrono::duration<double>(t3 - t2).count();
        pixelFloorSeconds += std::chrono::duration<double>(t4 - t3).count();
        state.SetIterationTime(decode);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
    Result& r = results[sample.Name];
    r.FloorRatio = floorSeconds / decodeSeconds;
    r.PixelFloorRatio = pixelFloorSeconds / decodeSeconds;
    if (sample.Library != nullptr) {
        r.LibraryFloorRatio = floorSeconds / libraryFloorSeconds;
        state.counters["library_floor_ratio"] = r.LibraryFloorRatio;
    }
    r.PeakExtra = static_cast<double>(peakExtra);
    r.Budget = 1.05 * static_cast<double>(bytes) + MiB;
    state.counters["floor_ratio"] = r.FloorRatio;
    state.counters["pixel_floor_ratio"] = r.PixelFloorRatio;
    state.counters["peak_extra_MiB"] = r.PeakExtra / MiB;
    state.counters["budget_MiB"] = r.Budget / MiB;
}

} // namespace

int main(int argc, char** argv) {
    int size = 4096;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--size=", 7) == 0) {
            size = std::atoi(argv[i] + 7);
        } else {
            args.push_back(argv[i]);
        }
    }
    if (size < 8 || size > 16384) {
        std::fprintf(stderr, "--size must be 8..16384\n");
        return 2;
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());

    std::string dirName = std::filesystem::temp_directory_path() / "bmp-bench-XXXXXX";
    if (::mkdtemp(dirName.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path dir = dirName;
    std::vector<Sample> samples = Samples();
    for (Sample& s : samples) {
        s.Path = dir / (s.Name + ".bmp");
        const Bytes file = s.Make(size);
        WriteFile(s.Path, file);
        if (s.Library != nullptr) {
            const auto byte = [&file](std::size_t i) {
                return std::uint32_t{file[i]};
            };
            const std::uint32_t offset = byte(10) | byte(11) << 8 | byte(12) << 16 | byte(13) << 24;
            s.Stream.assign(file.begin() + offset, file.end());
        }
    }
    // The floor copies from a buffer already touched, as the decoder reads
    // from a file already cached.
    const auto bytes =
        static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * sizeof(TPixel);
    std::vector<std::uint8_t> copySource(bytes, 0x5A);

    for (const Sample& s : samples) {
        benchmark::RegisterBenchmark(("decode/" + s.Name).c_str(), Decode, s, size,
                                     copySource.data())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%dx%d pictures (%.0f MiB decoded):\n", size, size,
                static_cast<double>(bytes) / MiB);
    for (const Sample& s : samples) {
        const auto it = results.find(s.Name);
        if (it == results.end()) {
            continue;
        }
        const Result& r = it->second;
        char verdict[64];
        if (s.Target < 0 && s.Library == nullptr) {
            std::snprintf(verdict, sizeof verdict, "(report only)");
        } else if (s.Target < 0) {
            std::snprintf(verdict, sizeof verdict, "(library's own %.2f, ours / its %.2f)",
                          r.LibraryFloorRatio, r.FloorRatio / r.LibraryFloorRatio);
        } else {
            std::snprintf(verdict, sizeof verdict, "(want >= %.2f) %s", s.Target,
                          r.FloorRatio >= s.Target ? "PASS" : "FAIL");
        }
        std::printf("%-22s floor_ratio %.2f %s; pixel_floor_ratio %.2f; peak extra %.1f MiB of "
                    "%.1f MiB %s\n",
                    s.Name.c_str(), r.FloorRatio, verdict, r.PixelFloorRatio, r.PeakExtra / MiB,
                    r.Budget / MiB, r.PeakExtra <= r.Budget ? "PASS" : "FAIL");
    }
    std::filesystem::remove_all(dir);
    return 0;
}
