// Keys as the form library reports them: the toolkit's key as a virtual key
// code, and a check box's OnKeyDown, which may take a key before the box
// acts on it.
#include "platform/controls/TCheckBox.h"
#include "platform/controls/qt/EventDispatch.h"
#include "platform/controls/qt/KeyConvert.h"
#include "platform/graphics/Exception.h"
#include "tests/support/ReportedErrors.h"

#include <QApplication>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// One row of the key table. A code of 0 means the key has no virtual key code, as the rows for
// Shift alone and the media key expect.
struct KeyCase {
    const char* name;
    int qtKey;
    TKeyCode code;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase; otherwise a failing row is printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyCodes : public ::testing::TestWithParam<KeyCase> {};

// Letters and digits have their ASCII value as code, such as 0x41 for A. The function keys run on
// without gaps: F1 is 0x70, so F12 is 0x70 + 11 = 0x7B.
const KeyCase KeyCases[] = {
    {"Return", Qt::Key_Return, vkReturn},
    {"keypad_Enter_is_Return", Qt::Key_Enter, vkReturn},
    {"Delete", Qt::Key_Delete, vkDelete},
    {"Space", Qt::Key_Space, vkSpace},
    {"Escape", Qt::Key_Escape, vkEscape},
    {"Backspace", Qt::Key_Backspace, vkBack},
    {"Backtab_is_Tab", Qt::Key_Backtab, vkTab},
    {"Left", Qt::Key_Left, vkLeft},
    {"Down", Qt::Key_Down, vkDown},
    {"A", Qt::Key_A, 0x41},
    {"Z", Qt::Key_Z, 0x5A},
    {"digit_0", Qt::Key_0, 0x30},
    {"digit_9", Qt::Key_9, 0x39},
    {"F1", Qt::Key_F1, 0x70},
    {"F12", Qt::Key_F12, 0x7B},
    {"Shift_alone_has_none", Qt::Key_Shift, 0},
    {"media_key_has_none", Qt::Key_MediaPlay, 0},
};

// A window with one check box that has the focus.
struct FocusedBox : ::testing::Test {
    // Has to be declared before box, whose initializer already uses it as owner and parent.
    TWinControl host{nullptr, nullptr};
    TCheckBox* box = Make<TCheckBox>(&host, &host);

    FocusedBox() {
        host.SetBounds(0, 0, 100, 40);
        box->SetBounds(10, 10, 41, 17);
        box->SetCaption("вкл");
        host.WidgetForTest()->show();
        host.WidgetForTest()->activateWindow();
        // Activation is asynchronous, and a widget gets the keyboard focus only in an active
        // window, so the wait comes before setFocus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(host.WidgetForTest()));
        box->WidgetForTest()->setFocus();
    }
    ~FocusedBox() override { SetErrorReporter(nullptr); }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const {
        // A failed assertion leaves only Press, not the calling test; the key is then not sent.
        ASSERT_EQ(QApplication::focusWidget(), box->WidgetForTest());
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};

} // namespace

TEST_P(KeyCodes, ToolkitKeyBecomesItsVirtualKeyCode) {
    EXPECT_EQ(KeyCodeOf(GetParam().qtKey), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyCodes, ::testing::ValuesIn(KeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& c) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique.
                             return std::string(c.param.name);
                         });

TEST(KeyShift, ModifiersBecomeShiftFlags) {
    EXPECT_EQ(ShiftOf({}), 0u);
    EXPECT_EQ(ShiftOf(Qt::ShiftModifier), TShiftState{ssShift});
    EXPECT_EQ(ShiftOf(Qt::ControlModifier | Qt::AltModifier), TShiftState{ssCtrl | ssAlt});
    // Keypad keys carry the keypad modifier, which is no shift key.
    EXPECT_EQ(ShiftOf(Qt::KeypadModifier), 0u);
}

TEST_F(FocusedBox, OnKeyDownHearsEachKeyWithItsShiftState) {
    std::vector<std::pair<TKeyCode, TShiftState>> heard;
    TObject* sender = nullptr;
    box->OnKeyDown = [&](TObject& s, TKeyCode& key, TShiftState shift) {
        sender = &s;
        heard.emplace_back(key, shift);
    };
    Press(Qt::Key_Return);
    Press(Qt::Key_Delete, Qt::ControlModifier);
    Press(Qt::Key_Shift); // no code of its own: not reported
    // Three presses give two entries: Shift has no code, and Control shows up as the flag on
    // Delete.
    const std::vector<std::pair<TKeyCode, TShiftState>> expected{{vkReturn, 0u},
                                                                 {vkDelete, ssCtrl}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(sender, box);
}

TEST_F(FocusedBox, SpaceTogglesUnlessTheHandlerTakesIt) {
    box->OnKeyDown = [](TObject&, TKeyCode&, TShiftState) {
    };
    // The handler leaves the key unchanged, so Space reaches the box and turns it from unchecked
    // to checked.
    Press(Qt::Key_Space);
    EXPECT_TRUE(box->Checked()) << "a key the handler leaves is the box's";
    box->OnKeyDown = [](TObject&, TKeyCode& key, TShiftState) {
        // The key is passed by reference, and setting it to 0 is how a handler takes it.
        key = 0;
    };
    // The box is already checked from the first press, so a second toggle would show as unchecked.
    Press(Qt::Key_Space);
    EXPECT_TRUE(box->Checked()) << "a key the handler takes is not";
}

TEST_F(FocusedBox, AnErrorInTheHandlerGoesToTheReport) {
    const ReportedErrors reported;
    box->OnKeyDown = [](TObject&, TKeyCode& key, TShiftState) {
        // Zeroed before the throw, so the key counts as taken although the handler never returns
        // normally.
        key = 0;
        throw Exception("boom");
    };
    Press(Qt::Key_Space);
    EXPECT_EQ(reported.Last(), "boom");
    EXPECT_FALSE(box->Checked());
}
