/*
 * Fills a message template; one without "%s" comes back unchanged, its argument dropped.
 */
#include "Exception.h"

std::string FormatMessage(const std::string& templ, const std::string& arg) {
    const auto pos = templ.find("%s");
    if (pos == std::string::npos) {
        return templ;
    }
    std::string result = templ;
    result.replace(pos, 2, arg);
    return result;
}
