// Starts the toolkit off screen and prints the device pixel ratio of its
// screen: with the program's scale factor policy in force, or as the toolkit
// alone would choose it when given "--toolkit-alone".
#include "platform/controls/qt/ScaleFactorPolicy.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    if (argc < 2 || std::strcmp(argv[1], "--toolkit-alone") != 0) {
        UseExactScaleFactors();
    }
    const QGuiApplication app(argc, argv);
    std::printf("%g\n", QGuiApplication::primaryScreen()->devicePixelRatio());
    return 0;
}
