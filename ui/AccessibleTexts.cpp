#include "AccessibleTexts.h"

namespace {

// The name without its folders: a listener wants "cat.bmp", not the path.
std::string BaseName(const std::string& fileName) {
    const std::string::size_type slash = fileName.rfind('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

std::string WithHint(const std::string& hint, const std::string& text) {
    return hint.empty() ? text : hint + ". " + text;
}

} // namespace

std::string SlotContents(int slotNo, const std::string& fileName, int width, int height) {
    const std::string slot = "Кадр " + std::to_string(slotNo);
    if (fileName.empty()) {
        return slot + " пуст";
    }
    return slot + ": " + BaseName(fileName) + ", " + std::to_string(width) + " × " +
           std::to_string(height);
}

std::string SlotBoxDescription(const std::string& contents) {
    return contents + ". Enter — загрузить, Delete — сбросить";
}

std::string SlotImageDescription(const std::string& hint, const std::string& contents) {
    return WithHint(hint, contents);
}

std::string IntervalDescription(const std::string& hint, int minimum, int maximum, int step) {
    return WithHint(hint, "От " + std::to_string(minimum) + " до " + std::to_string(maximum) +
                              " мс, шаг " + std::to_string(step));
}
