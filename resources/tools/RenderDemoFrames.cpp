// Draws a small looping sequence, a ball bouncing over grass, as eight
// 70 × 70 BMP files frame1.bmp … frame8.bmp: pictures to play for the
// screenshot.
// Usage: render_demo_frames OUTPUT_DIR
#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>
#include <array>
#include <cstdio>

namespace {

constexpr int FrameSide = 70;
constexpr int FrameCount = 8;
constexpr int BallRadius = 9;
constexpr int GrassTop = 58;
// The ball's lowest point in each frame: a fall, a squashed bounce, a rise.
constexpr std::array<int, FrameCount> BallBottom{20, 32, 46, 58, 58, 46, 32, 20};
constexpr std::array<int, FrameCount> BallLeft{4, 11, 18, 25, 32, 39, 45, 51};

QImage DrawFrame(int frame) {
    QImage image(FrameSide, FrameSide, QImage::Format_RGB32);
    const bool squashed = frame == 3 || frame == 4;
    const int rx = squashed ? BallRadius + 2 : BallRadius;
    const int ry = squashed ? BallRadius - 2 : BallRadius;
    const int cx = BallLeft[static_cast<std::size_t>(frame)] + BallRadius;
    const int cy = BallBottom[static_cast<std::size_t>(frame)] - ry;
    for (int y = 0; y < FrameSide; ++y) {
        for (int x = 0; x < FrameSide; ++x) {
            QColor colour = y >= GrassTop ? QColor(40, 150, 40) : QColor(150, 200, 255 - y);
            const int dx = x - cx;
            const int dy = y - cy;
            if (dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry) {
                // A highlight towards the top left makes it read as round.
                const bool highlight = (dx + 3) * (dx + 3) + (dy + 3) * (dy + 3) <= 6;
                colour = highlight ? QColor(255, 240, 200) : QColor(220, 40, 40);
            }
            image.setPixel(x, y, colour.rgb());
        }
    }
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (int frame = 0; frame < FrameCount; ++frame) {
        const QString file = QStringLiteral("%1/frame%2.bmp").arg(dir).arg(frame + 1);
        if (!DrawFrame(frame).save(file, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
