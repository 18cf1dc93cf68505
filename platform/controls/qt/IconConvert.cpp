#include "platform/controls/qt/IconConvert.h"

#include "platform/graphics/TIcon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <memory>

namespace {

// Draws the offered size that fits the request best, every time it is
// asked: the largest side that fits, or the smallest one scaled down. Made
// only by ToQIcon, so the icon always has a drawing function.
class DrawnIconEngine final : public QIconEngine {
public:
    explicit DrawnIconEngine(std::shared_ptr<const TIcon> icon)
        : icon_(std::move(icon)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        const int side = SideFor(size);
        if (side <= 0) {
            return {};
        }
        const TBitmap picture = icon_->Draw(side);
        if (picture.Empty()) {
            return {};
        }
        // The bitmap's words already read as 0xAARRGGBB; fromImage copies.
        const QImage image(reinterpret_cast<const uchar*>(picture.Data()), picture.Width(),
                           picture.Height(), static_cast<qsizetype>(picture.BytesPerLine()),
                           QImage::Format_ARGB32);
        QPixmap result = QPixmap::fromImage(image);
        if (side > size.width() || side > size.height()) {
            result = result.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        return result;
    }

    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        const int side = SideFor(size);
        if (side <= 0) {
            return {};
        }
        return QSize(side, side).boundedTo(size);
    }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        QList<QSize> sizes;
        sizes.reserve(static_cast<qsizetype>(icon_->Sizes.size()));
        for (const int side : icon_->Sizes) {
            sizes.push_back(QSize(side, side));
        }
        return sizes;
    }

    QIconEngine* clone() const override { return new DrawnIconEngine(icon_); }

    QString key() const override { return QStringLiteral("DrawnIconEngine"); }

private:
    // The largest offered side within the request, else the smallest side;
    // 0 when nothing is offered.
    int SideFor(const QSize& size) const {
        const int wanted = std::min(size.width(), size.height());
        int best = 0;
        int smallest = 0;
        for (const int side : icon_->Sizes) {
            if (side <= 0) {
                continue;
            }
            if (side <= wanted) {
                best = std::max(best, side);
            }
            smallest = smallest == 0 ? side : std::min(smallest, side);
        }
        return best > 0 ? best : smallest;
    }

    std::shared_ptr<const TIcon> icon_;
};

} // namespace

QIcon ToQIcon(const TIcon& icon) {
    if (icon.Sizes.empty() || !icon.Draw) {
        return {};
    }
    // QIcon takes ownership of the engine.
    return QIcon(new DrawnIconEngine(std::make_shared<const TIcon>(icon)));
}
