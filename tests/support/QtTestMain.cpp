// GoogleTest entry for widget tests: one QApplication for the whole program,
// on whatever platform QT_QPA_PLATFORM names (offscreen under CTest).
#include "platform/controls/qt/ScaleFactorPolicy.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    // CTest lists the tests without the tests' environment: without a
    // platform named, stay off the screen rather than fail to start.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // High-DPI screens scale as in the program.
    UseExactScaleFactors();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
