// Writes the program's icon at every size into an icon theme directory, as
// THEME_DIR/NxN/apps/NAME.png.
// Usage: render_app_icon THEME_DIR NAME
#include "resources/AppIcon.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s THEME_DIR NAME\n", argv[0]);
        // Exit status 2 means wrong arguments; 1, further down, means an icon could not be
        // written.
        return 2;
    }
    const QString themeDir = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (const int size : AppIconSizes) {
        const TBitmap icon = AppIconBitmap(size);
        QImage image(icon.Width(), icon.Height(), QImage::Format_ARGB32);
        for (int y = 0; y < icon.Height(); ++y) {
            for (int x = 0; x < icon.Width(); ++x) {
                // Format_ARGB32 takes a 0xAARRGGBB word, the layout of TPixel, so alpha is carried
                // over unchanged.
                image.setPixel(x, y, icon.Pixel(x, y));
            }
        }
        // Both %2 marks receive the size: 48 would give THEME_DIR/48x48/apps.
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(themeDir).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(dir, name);
        // mkpath also succeeds when the directory already exists, so the tool can be run again.
        // The first failure ends the run and leaves the sizes already written.
        if (!QDir().mkpath(dir) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
