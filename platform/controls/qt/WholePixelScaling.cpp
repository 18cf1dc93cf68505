/*
 * Rounds the scale factors in the environment and sets the matching policy for the factor the
 * toolkit works out itself. Each variable goes through RoundVariable with a function for its
 * syntax; the list form hands its single factors to RoundedScaleFactor, so both round alike.
 */
#include "platform/controls/qt/WholePixelScaling.h"

#include <QByteArray>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view spaces = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

void RoundVariable(const char* name, std::string (*rounded)(std::string_view)) {
    // An unset variable must stay unset, as writing it back would create an empty one.
    if (!qEnvironmentVariableIsSet(name)) {
        return;
    }
    const QByteArray value = qgetenv(name);
    qputenv(name, QByteArray::fromStdString(rounded(value.toStdString())));
}

} // namespace

std::string RoundedScaleFactor(std::string_view factor) {
    const std::string_view number = Trimmed(factor);
    double value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    // The whole text has to be a number: "1.5x" stops early and is returned as it came, spaces
    // included.
    if (error != std::errc() || stop != end || !std::isfinite(value) || value <= 0) {
        return std::string(factor);
    }
    // The toolkit's own Round: halves up, and no factor below 1.
    const double whole = std::max(1.0, std::floor(value + 0.5));
    // Room enough for the shortest form of any double, which to_chars writes without a fraction
    // here: "1.5" becomes "2".
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), whole);
    return {text.data(), written.ptr};
}

std::string RoundedScreenScaleFactors(std::string_view factors) {
    std::string result;
    while (true) {
        const auto end = factors.find(';');
        const std::string_view entry = factors.substr(0, end);
        // The last equals sign splits the entry, so a name may contain one: "A=B=1.5" becomes
        // "A=B=2".
        const auto equals = entry.rfind('=');
        if (equals == std::string_view::npos) {
            result += RoundedScaleFactor(entry);
        } else {
            result += entry.substr(0, equals + 1);
            result += RoundedScaleFactor(entry.substr(equals + 1));
        }
        // Only a semicolon that was found is written back, so empty entries survive: "1.5;;2"
        // becomes "2;;2".
        if (end == std::string_view::npos) {
            return result;
        }
        result += ';';
        factors.remove_prefix(end + 1);
    }
}

void UseWholePixelScaling() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // The variable would override the policy chosen above.
    qunsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
    RoundVariable("QT_SCALE_FACTOR", RoundedScaleFactor);
    RoundVariable("QT_SCREEN_SCALE_FACTORS", RoundedScreenScaleFactors);
}
