// The main window as a screen reader reads it: every text it paints, which
// slot each check box and image belongs to, and the interval's value.
#include "platform/controls/TApplication.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TCSpinEdit.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TGroupBox.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TStatusBar.h"
#include "tests/ui/StartedApplication.h"
#include "ui/UAnime.h"

#include <QAccessible>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Qt owns and caches the interface, so callers don't delete it, and asking twice for one widget
// gives the same pointer.
QAccessibleInterface* Iface(const TControl* control) {
    return QAccessible::queryAccessibleInterface(control->WidgetForTest());
}

// The marker differs from an empty string, so a missing interface can't pass where an empty name
// is expected.
std::string Text(QAccessibleInterface* iface, QAccessible::Text t) {
    return iface != nullptr ? iface->text(t).toStdString() : "<no interface>";
}

// Asks for the objects that label this one and returns their names. The list is empty when nothing
// labels it, so a lost label fails the comparison. The interface must not be null.
std::vector<std::string> LabelledBy(QAccessibleInterface* iface) {
    std::vector<std::string> names;
    for (const auto& [label, how] : iface->relations(QAccessible::Label)) {
        names.push_back(Text(label, QAccessible::Name));
    }
    return names;
}

// StartApplication runs before CreateForm, which fills in form. The tests don't delete the form:
// it goes with the application. No test here shows the window; they read it as created.
struct ReadMainWindow : ::testing::Test {
    std::unique_ptr<TApplication> app = std::make_unique<TApplication>();
    TForm1* form = nullptr;

    ReadMainWindow() {
        StartApplication(*app);
        app->CreateForm(form);
    }
};

// One control of the window and what a screen reader reads of it.
struct WindowControlCase {
    // Also the suffix of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // The table is built before any form exists, so a case holds a way to find its control rather
    // than the control itself.
    const TControl* (*control)(const TForm1& form);
    QAccessible::Role role;
    const char* accessibleName;
    const char* description;
};

void PrintTo(const WindowControlCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowControl : public ReadMainWindow,
                      public ::testing::WithParamInterface<WindowControlCase> {};

// Each lambda spells out its return type: without it, one returning a member would yield that
// member's own pointer type and not convert to the function pointer above. Interval is the case
// whose description goes beyond its hint, with the range and the step added.
const WindowControlCase WindowControlCases[] = {
    {"Form1", [](const TForm1& f) -> const TControl* { return &f; }, QAccessible::Window,
     "Кадролёт. Версия 1.0", ""},
    {"GroupBox1", [](const TForm1& f) -> const TControl* { return f.GroupBox1; },
     QAccessible::Grouping, " Просмотр анимации ", ""},
    {"Anime", [](const TForm1& f) -> const TControl* { return f.Anime; }, QAccessible::Graphic, "",
     "Здесь Ваша картинка оживает :-)"},
    {"StatusBar1", [](const TForm1& f) -> const TControl* { return f.StatusBar1; },
     QAccessible::StatusBar, "", ""},
    {"Interval", [](const TForm1& f) -> const TControl* { return f.Interval; },
     QAccessible::SpinBox, "", "Интервал: 1000 = 1секунде. От 5 до 2000 мс, шаг 5"},
    {"BStart", [](const TForm1& f) -> const TControl* { return f.BStart; }, QAccessible::Button,
     "Старт", "Нажми, что бы запустить анимацию!"},
    {"BStop", [](const TForm1& f) -> const TControl* { return f.BStop; }, QAccessible::Button,
     "Стоп", "Нажми, что бы остановить анимацию!"},
};

} // namespace

TEST_P(WindowControl, ReadsItsRoleNameAndHint) {
    const WindowControlCase& c = GetParam();
    QAccessibleInterface* iface = Iface(c.control(*form));
    // The role is read through this pointer next, so a missing interface must end the test here.
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), c.role);
    EXPECT_EQ(Text(iface, QAccessible::Name), c.accessibleName);
    EXPECT_EQ(Text(iface, QAccessible::Description), c.description);
}

INSTANTIATE_TEST_SUITE_P(Accessibility, WindowControl, ::testing::ValuesIn(WindowControlCases),
                         [](const ::testing::TestParamInfo<WindowControlCase>& c) {
                             return std::string(c.param.name);
                         });

// The child is compared by pointer, which works because Qt hands out one cached interface per
// widget.
TEST_F(ReadMainWindow, ThePreviewLiesInTheGroupBox) {
    QAccessibleInterface* group = Iface(form->GroupBox1);
    ASSERT_EQ(group->childCount(), 1);
    EXPECT_EQ(group->child(0), Iface(form->Anime));
}

// The panels are read as children of the bar. Comparing whole lists checks their number and order
// as well as their texts, including the leading space of the first.
TEST_F(ReadMainWindow, TheStatusBarReadsItsFourPanelsLeftToRight) {
    QAccessibleInterface* bar = Iface(form->StatusBar1);
    std::vector<std::string> panels;
    for (int i = 0; i < bar->childCount(); ++i) {
        EXPECT_EQ(bar->child(i)->role(), QAccessible::StaticText);
        panels.push_back(Text(bar->child(i), QAccessible::Name));
    }
    const std::vector<std::string> expected{" Разработчик: команда Кадролёт",
                                            "mailto: kadrolet@example.org",
                                            "https://kadrolet.example.org", "Апрель 2003г"};
    EXPECT_EQ(panels, expected);
}

// Slots count from 1 and the arrays from 0, so slot 1 is at index 0.
TEST_F(ReadMainWindow, EachSlotsCheckBoxAndImageAreLabelledByItsNumber) {
    const FrameSlots frameSlots = form->Slots();
    for (int n = 1; n <= SlotCount; ++n) {
        SCOPED_TRACE(n);
        const auto i = static_cast<std::size_t>(n - 1);
        const std::vector<std::string> number{std::to_string(n)};
        QAccessibleInterface* box = Iface(frameSlots.CheckBoxes[i]);
        // The number comes as a relation beside the check box's own caption, which must still be
        // its name.
        EXPECT_EQ(LabelledBy(box), number);
        EXPECT_EQ(Text(box, QAccessible::Name), "вкл");
        QAccessibleInterface* image = Iface(frameSlots.Images[i]);
        EXPECT_EQ(LabelledBy(image), number);
        // No picture has been loaded, so the description must also say that this slot's frame is
        // empty.
        EXPECT_EQ(Text(image, QAccessible::Description),
                  "Щелкни, что бы загрузить картинку. Кадр " + std::to_string(n) + " пуст");
    }
}

// The 300 is read in two ways, as a number through the value interface and as text, and both must
// agree.
TEST_F(ReadMainWindow, TheIntervalReadsItsValueRangeAndStep) {
    QAccessibleInterface* field = Iface(form->Interval);
    QAccessibleValueInterface* value = field->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue(), QVariant(300));
    EXPECT_EQ(value->minimumValue(), QVariant(5));
    EXPECT_EQ(value->maximumValue(), QVariant(2000));
    EXPECT_EQ(value->minimumStepSize(), QVariant(5));
    EXPECT_EQ(Text(field, QAccessible::Value), "300");
}
