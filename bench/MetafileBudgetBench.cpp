// How quickly the work budget stops what no drawing needs: for each kind of
// work a file that spends all of it, the processor time to its verdict,
// against the time to draw the largest real drawing's size in the same run.
// Judged as a ratio, never as a time: each hostile file may cost at most
// 3 × the large drawing.
//
//   metafile_budget_bench [--small]   (--small: a quick run on small files)
//
// Prints a line per file (time, verdict, ratio) and "all within" or
// "some over".

#include "platform/graphics/Exception.h"
#include "platform/metafile/MetafileReader.h"
#include "tests/support/MetafileWriter.h"
#include "tests/support/TechnicalDrawing.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace mfwriter;
using namespace mfwriter::emr;

constexpr double MostRatio = 3.0;

double CpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

Bytes Points(std::uint32_t type, const std::vector<std::int32_t>& xy) {
    Params p;
    p.I32s({0, 0, -1, -1}).U32(static_cast<std::uint32_t>(xy.size() / 2));
    for (const std::int32_t v : xy) {
        p.I32(v);
    }
    return EmfRecord(type, p);
}

struct Hostile {
    const char* Name;
    std::function<Bytes()> File;
};

std::vector<Hostile> HostileFiles(int scale) {
    const int n = 2'200'000 / scale;
    return {
        {"records: tiny pixels",
         [=] {
             std::vector<Bytes> r;
             for (int i = 0; i < n; ++i) {
                 r.push_back(EmfRecord(SetPixelV, Params().I32s({i % 64, 5}).U32(0xFF0000)));
             }
             return EmfFile(EmfOfSize(64, 64), r);
         }},
        {"points: short segments",
         [=] {
             std::vector<Bytes> r;
             for (int k = 0; k < 20 / scale + 1; ++k) {
                 std::vector<std::int32_t> xy;
                 for (int i = 0; i < 1'000'000; ++i) {
                     xy.insert(xy.end(), {(i / 2 + k) % 4096, (i / 4096 + i % 2) % 4096});
                 }
                 r.push_back(Points(Polyline, xy));
             }
             return EmfFile(EmfOfSize(4096, 4096), r);
         }},
        {"pixels: hatched fills",
         [] {
             std::vector<Bytes> r{EmfCreateBrush(1, 2, 0x123456, 5), EmfSelect(1)};
             for (int i = 0; i < 3000; ++i) {
                 r.push_back(EmfRectangle(0, 0, 4097, 4097 - i % 2));
             }
             return EmfFile(EmfOfSize(4096, 4096), r);
         }},
        {"pixels: long thin lines",
         [=] {
             std::vector<Bytes> r;
             for (int i = 0; i < n; ++i) {
                 r.push_back(Points(Polyline, {0, i % 4096, 4095, 4095 - i % 4096}));
             }
             return EmfFile(EmfOfSize(4096, 4096), r);
         }},
        {"glyphs: one-letter texts",
         [=] {
             std::vector<Bytes> r;
             for (int i = 0; i < n / 2; ++i) {
                 r.push_back(EmfExtTextOutW(i % 60, 5, u"W"));
             }
             return EmfFile(EmfOfSize(64, 64), r);
         }},
        {"glyphs: long texts",
         [=] {
             std::vector<Bytes> r;
             for (int i = 0; i < n / 20; ++i) {
                 r.push_back(EmfExtTextOutW(i % 60, 5, std::u16string(100, u'W')));
             }
             return EmfFile(EmfOfSize(64, 64), r);
         }},
    };
}

// The processor time to draw or refuse the file, and the verdict.
std::pair<double, std::string> Verdict(const Bytes& file) {
    const double start = CpuSeconds();
    std::string verdict = "drawn";
    try {
        static_cast<void>(ReadMetafile(file, MetafileKind::Emf));
    } catch (const Exception& e) {
        verdict = e.Message();
    }
    return {CpuSeconds() - start, verdict};
}

} // namespace

int main(int argc, char** argv) {
    const bool small = argc > 1 && std::strcmp(argv[1], "--small") == 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    const int scale = small ? 100 : 1;
    const Bytes large =
        TechnicalDrawingEmf(LargeDrawingWidth / scale, LargeDrawingHeight / scale, 40000 / scale);
    static_cast<void>(Verdict(TechnicalDrawingEmf(300, 400, 100))); // the faces loaded
    const auto [baseline, drawn] = Verdict(large);
    std::printf("%-26s %6.2f s  %s (baseline)\n", "large drawing", baseline, drawn.c_str());
    bool within = drawn == "drawn";
    for (const Hostile& h : HostileFiles(scale)) {
        const auto [seconds, verdict] = Verdict(h.File());
        const double ratio = seconds / baseline;
        const bool ok = small || ratio <= MostRatio;
        within = within && ok;
        std::printf("%-26s %6.2f s  %-32s ratio %.2f %s\n", h.Name, seconds, verdict.c_str(), ratio,
                    ok ? "PASS" : "FAIL");
    }
    std::printf("%s\n", within ? "all within" : "some over");
    return 0;
}
