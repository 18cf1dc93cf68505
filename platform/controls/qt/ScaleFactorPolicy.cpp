/*
 * Sets the process-wide rounding policy in both places the toolkit looks for it.
 */
#include "platform/controls/qt/ScaleFactorPolicy.h"

#include <QGuiApplication>

void UseExactScaleFactors() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    qunsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
}
