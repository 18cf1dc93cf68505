#include "IconConvert.h"

#include "platform/graphics/TBitmap.h"

#include <QImage>
#include <QPixmap>

QIcon ToQIcon(std::span<const TBitmap> sizes) {
    QIcon result;
    for (const TBitmap& icon : sizes) {
        if (icon.Empty()) {
            continue;
        }
        // The bitmap's words already read as 0xAARRGGBB.
        const QImage image(reinterpret_cast<const uchar*>(icon.Data()), icon.Width(), icon.Height(),
                           static_cast<qsizetype>(icon.BytesPerLine()), QImage::Format_ARGB32);
        result.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return result;
}
