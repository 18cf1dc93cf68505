#include "platform/controls/qt/DevicePixelPicture.h"

#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

// The picture pixel under the centre of a device pixel, on one axis: the
// picture starts at `start` device pixels and each of its pixels is `scale`
// device pixels wide. A device pixel only partly over what shows, at an edge
// of the picture or of the widget, takes the nearest pixel that shows:
// [first, last].
int SourceOf(int device, double start, double scale, int first, int last) {
    const double at = std::floor((device + 0.5 - start) / scale);
    return static_cast<int>(std::clamp(at, static_cast<double>(first), static_cast<double>(last)));
}

// Device coordinates that are whole numbers but for rounding (70 × 1.1)
// count as whole, so that no device pixel beyond the picture is painted.
constexpr double Slack = 1e-9;

} // namespace

void DevicePixelPicture::Draw(QPainter& painter, QPoint at, const QImage& picture,
                              const QRect& visible) {
    const QTransform toDevice = painter.deviceTransform();
    // One logical pixel is one device pixel: nothing to scale. A rotated or
    // mirrored painter never paints a picture here.
    if (toDevice.type() != QTransform::TxScale || toDevice.m11() <= 0 || toDevice.m22() <= 0 ||
        picture.depth() != 32) {
        painter.drawImage(at, picture);
        return;
    }
    const double scaleX = toDevice.m11();
    const double scaleY = toDevice.m22();
    const QPointF start = toDevice.map(QPointF(at));
    // What shows of the picture, in its own pixels, and the device pixels
    // that reaches, at least in part.
    const QRect shows = QRect(at, picture.size()).intersected(visible).translated(-at);
    if (shows.isEmpty()) {
        return;
    }
    const QRectF reach = toDevice.mapRect(QRectF(shows.translated(at)));
    const int left = static_cast<int>(std::floor(reach.left() + Slack));
    const int top = static_cast<int>(std::floor(reach.top() + Slack));
    const int width = static_cast<int>(std::ceil(reach.right() - Slack)) - left;
    const int height = static_cast<int>(std::ceil(reach.bottom() - Slack)) - top;

    if (scaled_.width() != width || scaled_.height() != height) {
        scaled_ = QImage(width, height, QImage::Format_RGB32);
        columns_.resize(static_cast<std::size_t>(width));
    }
    for (int x = 0; x < width; ++x) {
        columns_[static_cast<std::size_t>(x)] =
            SourceOf(left + x, start.x(), scaleX, shows.left(), shows.right());
    }
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(
            SourceOf(top + y, start.y(), scaleY, shows.top(), shows.bottom())));
        auto* to = reinterpret_cast<QRgb*>(scaled_.scanLine(y));
        for (int x = 0; x < width; ++x) {
            to[x] = from[columns_[static_cast<std::size_t>(x)]];
        }
    }

    // Drawn one to one in device pixels: the world transform undoes the
    // ratio and the widget's offset, and the copy lands on whole pixels.
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
    painter.drawImage(QPoint(left, top), scaled_);
}
