#include "IconConvert.h"

#include "platform/graphics/TBitmap.h"

#include <QImage>
#include <QPixmap>

QIcon ToQIcon(const TBitmap& icon) {
    if (icon.Empty()) {
        return {};
    }
    // The bitmap's words already read as 0xAARRGGBB.
    const QImage image(reinterpret_cast<const uchar*>(icon.Data()), icon.Width(), icon.Height(),
                       static_cast<qsizetype>(icon.BytesPerLine()), QImage::Format_ARGB32);
    return QIcon(QPixmap::fromImage(image.copy()));
}
