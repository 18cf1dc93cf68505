#include "MetafileReader.h"

#include "DrawingBudget.h"
#include "EmfPlayer.h"
#include "GdiCanvas.h"
#include "MetafileError.h"
#include "WmfPlayer.h"
#include "platform/graphics/FileSource.h"
#include "platform/graphics/TPicture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <vector>

namespace {

// The pictures are drawn at the resolution of a plain screen.
constexpr double PixelsPerInch = 96;
constexpr double MmPerInch = 25.4;

// A metafile is read whole; a larger file is no picture anyone draws.
constexpr std::uint64_t MaxFileBytes = std::uint64_t{256} * 1024 * 1024;

// A picture size from its exact figure, rounded to whole pixels (at least
// one), or the refusal of one beyond the limits.
QSize PictureSize(double width, double height, const MetafileLimits& limits) {
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0 || height < 0) {
        throw InvalidMetafile();
    }
    if (width > MaxBitmapEdge || height > MaxBitmapEdge) {
        throw TooLargeError();
    }
    const auto w = std::max<std::int64_t>(1, std::llround(width));
    const auto h = std::max<std::int64_t>(1, std::llround(height));
    if (!FitsBitmapLimits(w, h) || w * h > limits.MaxPixels) {
        throw TooLargeError();
    }
    return {static_cast<int>(w), static_cast<int>(h)};
}

// The work a picture of the given size may take: its pixels may be
// painted over and over, the rest is the same for every size.
DrawingWork WorkBounds(const MetafileLimits& limits, std::int64_t bitmapPixels) {
    const double painted = double(limits.PaintsPerPixel) * double(bitmapPixels);
    return {.Records = limits.MaxRecords,
            .Points = limits.MaxPoints,
            .Pixels = std::max(limits.MinPaintedPixels,
                               static_cast<std::int64_t>(std::min(painted, 0x1p62))),
            .Glyphs = limits.MaxGlyphs};
}

// Draws on white into a new bitmap of the given size, the painter working
// on the bitmap's own pixels.
template <class Play>
TBitmap Draw(QSize size, const QTransform& deviceToImage, QSizeF pixelsPerMm,
             const MetafileLimits& limits, Play play) {
    TBitmap bitmap(size.width(), size.height());
    QImage image(reinterpret_cast<uchar*>(bitmap.ScanLine(0)), size.width(), size.height(),
                 static_cast<qsizetype>(bitmap.BytesPerLine()), QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(PixelsPerInch / MmPerInch * 1000)));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    DrawingBudget budget(WorkBounds(limits, std::int64_t{size.width()} * size.height()));
    bool rasterOps = false;
    {
        QPainter painter(&image);
        gdi::GdiCanvas canvas(painter, size, deviceToImage, pixelsPerMm, budget);
        play(canvas);
        rasterOps = canvas.UsedRasterOps();
    }
    // Raster operations may leave the unused top byte of a pixel changed.
    for (int y = 0; rasterOps && y < bitmap.Height(); ++y) {
        TPixel* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            row[x] |= OpaqueAlpha;
        }
    }
    return bitmap;
}

TBitmap ReadEmf(std::span<const std::uint8_t> bytes, const MetafileLimits& limits) {
    const gdi::EmfHeader header = gdi::ReadEmfHeader(bytes);
    // The frame, in hundredths of a millimetre, at 96 pixels per inch.
    constexpr double PixelsPerUnit = PixelsPerInch / (MmPerInch * 100);
    const QSize size = PictureSize(header.Frame.width() * PixelsPerUnit,
                                   header.Frame.height() * PixelsPerUnit, limits);
    // Device units to pixels: through millimetres, from the frame's corner.
    const double sx = header.MmPerDevice.width() * 100 * PixelsPerUnit;
    const double sy = header.MmPerDevice.height() * 100 * PixelsPerUnit;
    const QTransform deviceToImage(sx, 0, 0, sy, -header.Frame.left() * PixelsPerUnit,
                                   -header.Frame.top() * PixelsPerUnit);
    const QSizeF pixelsPerMm(1 / header.MmPerDevice.width(), 1 / header.MmPerDevice.height());
    return Draw(size, deviceToImage, pixelsPerMm, limits, [&](gdi::GdiCanvas& canvas) {
        gdi::PlayEmf(bytes, header, canvas, limits.MaxPixels);
    });
}

// The bounds, in logical units, of everything a classic metafile without
// a size of its own draws, played one logical unit to one device unit.
// Logical coordinates are 16-bit: the measuring canvas spans their range.
// It has a budget of its own, as large as the largest picture's.
QRectF MeasureWmf(std::span<const std::uint8_t> bytes, const gdi::WmfHeader& header,
                  QSizeF pixelsPerMm, const MetafileLimits& limits) {
    constexpr int Span = 1 << 16;
    constexpr double Half = Span / 2.0;
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    DrawingBudget budget(WorkBounds(limits, limits.MaxPixels));
    gdi::GdiCanvas canvas(painter, QSize(Span, Span), QTransform::fromTranslate(Half, Half),
                          pixelsPerMm, budget);
    canvas.StartMeasuring();
    gdi::PlayWmf(bytes, header, canvas, QSizeF(1, 1), limits.MaxPixels);
    return canvas.Measured().translated(-Half, -Half);
}

TBitmap ReadWmf(std::span<const std::uint8_t> bytes, const MetafileLimits& limits) {
    const gdi::WmfHeader header = gdi::ReadWmfHeader(bytes);
    const QSizeF pixelsPerMm(PixelsPerInch / MmPerInch, PixelsPerInch / MmPerInch);
    if (header.Placeable || !header.Box.isEmpty()) {
        // A placeable file: its bounding box, in its units per inch, at 96
        // per inch. Another: its window extent, a logical unit a pixel.
        const double scale = header.Placeable ? PixelsPerInch / header.UnitsPerInch : 1.0;
        const QSize size =
            PictureSize(header.Box.width() * scale, header.Box.height() * scale, limits);
        return Draw(size, QTransform(), pixelsPerMm, limits, [&](gdi::GdiCanvas& canvas) {
            gdi::PlayWmf(bytes, header, canvas, QSizeF(size), limits.MaxPixels);
        });
    }
    // A file that sets no window extent has no size of its own: it is
    // drawn a logical unit a pixel, and its picture is the bounding box of
    // what it draws. One that draws nothing is no picture.
    const QRectF box = MeasureWmf(bytes, header, pixelsPerMm, limits).toAlignedRect();
    if (box.isEmpty()) {
        throw InvalidMetafile();
    }
    const QSize size = PictureSize(box.width(), box.height(), limits);
    return Draw(size, QTransform::fromTranslate(-box.left(), -box.top()), pixelsPerMm, limits,
                [&](gdi::GdiCanvas& canvas) {
                    gdi::PlayWmf(bytes, header, canvas, QSizeF(1, 1), limits.MaxPixels);
                });
}

} // namespace

TBitmap ReadMetafile(std::span<const std::uint8_t> bytes, MetafileKind kind) {
    return ReadMetafile(bytes, kind, MetafileLimits{});
}

TBitmap ReadMetafile(std::span<const std::uint8_t> bytes, MetafileKind kind,
                     const MetafileLimits& limits) {
    // Fonts and the rasteriser need the toolkit running; called before it
    // starts, this is a fault of the program, not of the file.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        throw Exception("Metafiles cannot be drawn before the application starts");
    }
    return kind == MetafileKind::Emf ? ReadEmf(bytes, limits) : ReadWmf(bytes, limits);
}

TBitmap LoadMetafileFile(const std::string& path, MetafileKind kind) {
    const FileSource file(path);
    if (file.Size() > MaxFileBytes) {
        throw TooLargeError();
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()));
    if (!file.Read(0, bytes)) {
        throw InvalidMetafile();
    }
    return ReadMetafile(bytes, kind);
}

void InstallMetafileReaders() {
    InstallPictureFileReader("wmf", [](const std::string& fileName) {
        return LoadMetafileFile(fileName, MetafileKind::Wmf);
    });
    InstallPictureFileReader("emf", [](const std::string& fileName) {
        return LoadMetafileFile(fileName, MetafileKind::Emf);
    });
}
