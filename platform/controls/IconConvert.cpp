#include "IconConvert.h"

#include "platform/graphics/TBitmap.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <cstdint>

namespace {

// A fingerprint of the pictures' sizes and pixels (64-bit FNV-1a).
std::uint64_t Fingerprint(std::span<const TBitmap> sizes) {
    std::uint64_t hash = 14695981039346656037ULL;
    const auto mix = [&hash](std::uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ULL;
    };
    for (const TBitmap& icon : sizes) {
        mix(static_cast<std::uint64_t>(icon.Width()));
        mix(static_cast<std::uint64_t>(icon.Height()));
        for (int y = 0; y < icon.Height(); ++y) {
            for (int x = 0; x < icon.Width(); ++x) {
                mix(icon.Pixel(x, y));
            }
        }
    }
    return hash;
}

QIcon Convert(std::span<const TBitmap> sizes) {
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

struct LastIcon {
    std::uint64_t fingerprint = 0;
    QIcon icon;
    bool dropWithToolkit = false;
};

LastIcon& Last() {
    static LastIcon last;
    return last;
}

} // namespace

QIcon ToQIcon(std::span<const TBitmap> sizes) {
    // The application and its window set the same icon: the second one shares
    // the first one's pixmaps instead of holding copies of its own. The
    // pixmaps go with the toolkit, not after it.
    LastIcon& last = Last();
    const std::uint64_t fingerprint = Fingerprint(sizes);
    if (last.icon.isNull() || fingerprint != last.fingerprint) {
        if (!last.dropWithToolkit) {
            last.dropWithToolkit = true;
            qAddPostRoutine([] { Last() = LastIcon{}; });
        }
        last.icon = Convert(sizes);
        last.fingerprint = fingerprint;
    }
    return last.icon;
}
