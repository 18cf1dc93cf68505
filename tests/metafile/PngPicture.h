#pragma once

// PNG files as bitmaps, through Qt's image reader and writer: the metafile
// tests' references and the difference pictures they leave behind.

#include "platform/graphics/TBitmap.h"

#include <QImage>
#include <string>

// The picture in path, opaque; empty when it cannot be read.
inline TBitmap ReadPng(const std::string& path) {
    QImage image(QString::fromStdString(path));
    if (image.isNull()) {
        return {};
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    TBitmap picture(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            picture.SetPixel(x, y, PixelOf(static_cast<TColor>(row[x])));
        }
    }
    return picture;
}

inline bool WritePng(const TBitmap& picture, const std::string& path) {
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    for (int y = 0; y < picture.Height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.Width(); ++x) {
            row[x] = picture.Pixel(x, y);
        }
    }
    return image.save(QString::fromStdString(path), "PNG");
}
