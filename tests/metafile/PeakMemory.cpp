// The memory a picture costs to load from the largest real metafiles: the
// rise of the process's resident high-water mark while one loads, against
// 1.2 × the bitmap it makes + 64 MiB. Run on its own, so nothing else moves
// the mark; the sanitizer builds' own bookkeeping would, so they skip it.
// Prints the peak and what it costs per pixel of the bitmap; exits 1 when
// a file needs more.
// Usage: metafile_peak_memory

#include "bench/ProcessMemory.h"
#include "platform/graphics/TPicture.h"
#include "platform/metafile/MetafileReader.h"
#include "tests/support/TechnicalDrawing.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

namespace {

constexpr double MiB = 1024.0 * 1024.0;

// Loads the file as the program does; false when it needs too much.
bool Measure(const std::string& path, const char* name) {
    TPicture picture;
    const std::int64_t before = ResetPeakResident();
    picture.LoadFromFile(path);
    const std::int64_t peak = PeakResident() - before;
    const double pixels = double(picture.Bitmap().Width()) * picture.Bitmap().Height();
    const double bitmap = pixels * 4;
    const double limit = 1.2 * bitmap + 64 * MiB;
    const bool within = double(peak) <= limit;
    std::printf("%s %d x %d: peak %.1f MiB for a bitmap of %.1f MiB, %.2f bytes a pixel "
                "(limit %.1f MiB) %s\n",
                name, picture.Bitmap().Width(), picture.Bitmap().Height(), double(peak) / MiB,
                bitmap / MiB, double(peak) / pixels, limit / MiB, within ? "PASS" : "FAIL");
    return within;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    InstallMetafileReaders();
    const QTemporaryDir dir;
    const std::string emf = dir.filePath("drawing.emf").toStdString();
    const std::string wmf = dir.filePath("drawing.wmf").toStdString();
    const std::string scan = dir.filePath("scan.emf").toStdString();
    const std::string warm = dir.filePath("warm.emf").toStdString();
    using namespace mfwriter;
    bmpwriter::WriteFile(emf, TechnicalDrawingEmf(LargeDrawingWidth, LargeDrawingHeight, 40000));
    bmpwriter::WriteFile(wmf, TechnicalDrawingWmf(LargeDrawingWidth, LargeDrawingHeight, 40000));
    // Traced over a scan of 40 megapixels, a fifth of the sheet's.
    bmpwriter::WriteFile(scan,
                         TracedScanEmf(LargeDrawingWidth, LargeDrawingHeight, 40000, 8000, 5000));
    // The faces and the rasteriser loaded once, as in a program that has
    // drawn its window.
    bmpwriter::WriteFile(warm, TechnicalDrawingEmf(300, 400, 100));
    TPicture().LoadFromFile(warm);
    const bool emfWithin = Measure(emf, "EMF");
    const bool wmfWithin = Measure(wmf, "WMF");
    const bool scanWithin = Measure(scan, "EMF over a scan");
    const bool inkscapeWithin = Measure(
        std::string(KADROLET_METAFILE_FIXTURE_DIR) + "/large_ink_sheet.emf", "Inkscape EMF");
    return emfWithin && wmfWithin && scanWithin && inkscapeWithin ? 0 : 1;
}
