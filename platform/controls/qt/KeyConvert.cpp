/*
 * Translates Qt's keys and modifiers into the platform's key codes and shift flags, by range
 * arithmetic, a table and bit tests, with no state kept between calls.
 */
#include "platform/controls/qt/KeyConvert.h"

#include <array>
#include <utility>

TKeyCode KeyCodeOf(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        // Digits run in sequence on both sides, so the offset carries over: Qt::Key_3 gives vk0 +
        // 3. Letters and function keys work alike.
        return static_cast<TKeyCode>(vk0 + (qtKey - Qt::Key_0));
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return static_cast<TKeyCode>(vkA + (qtKey - Qt::Key_A));
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        return static_cast<TKeyCode>(vkF1 + (qtKey - Qt::Key_F1));
    }
    // Qt reports Shift+Tab as Backtab; it becomes vkTab here, and the Shift shows only in
    // ShiftOf's flags.
    static constexpr std::array<std::pair<int, TKeyCode>, 17> named{{
        {Qt::Key_Backspace, vkBack},
        {Qt::Key_Tab, vkTab},
        {Qt::Key_Backtab, vkTab},
        {Qt::Key_Return, vkReturn},
        {Qt::Key_Enter, vkReturn},
        {Qt::Key_Escape, vkEscape},
        {Qt::Key_Space, vkSpace},
        {Qt::Key_PageUp, vkPrior},
        {Qt::Key_PageDown, vkNext},
        {Qt::Key_End, vkEnd},
        {Qt::Key_Home, vkHome},
        {Qt::Key_Left, vkLeft},
        {Qt::Key_Up, vkUp},
        {Qt::Key_Right, vkRight},
        {Qt::Key_Down, vkDown},
        {Qt::Key_Insert, vkInsert},
        {Qt::Key_Delete, vkDelete},
    }};
    for (const auto& [key, code] : named) {
        if (key == qtKey) {
            return code;
        }
    }
    return 0;
}

// Other modifiers, such as Meta or the keypad flag, are dropped.
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers) {
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) {
        shift |= ssShift;
    }
    if (modifiers & Qt::AltModifier) {
        shift |= ssAlt;
    }
    if (modifiers & Qt::ControlModifier) {
        shift |= ssCtrl;
    }
    return shift;
}
