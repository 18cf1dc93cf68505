#include "platform/controls/TButton.h"
#include "platform/controls/TCSpinEdit.h"

#include <QFont>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// The interval field as the window has it, beside a button that can take
// the focus away.
struct IntervalField : ::testing::Test {
    TWinControl host{nullptr, nullptr};
    TCSpinEdit* field = Make<TCSpinEdit>(&host, &host);
    TButton* button = Make<TButton>(&host, &host);

    IntervalField() {
        host.SetBounds(0, 0, 200, 100);
        field->SetBounds(10, 10, 63, 26);
        button->SetBounds(10, 50, 75, 23);
        field->SetMinValue(5);
        field->SetMaxValue(2000);
        field->SetIncrement(5);
        field->SetValue(300);
        host.WidgetForTest()->show();
        host.WidgetForTest()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(host.WidgetForTest()));
    }

    QString Text() const { return field->WidgetForTest()->findChild<QLineEdit*>()->text(); }

    void Type(const std::string& text) {
        field->WidgetForTest()->setFocus();
        QTest::keyClick(field->WidgetForTest(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field->WidgetForTest(), QString::fromStdString(text));
    }

    void LeaveField() { QTest::mouseClick(button->WidgetForTest(), Qt::LeftButton); }
};

struct TypedCase {
    const char* Name;
    const char* typed;
    const char* shownAfterLeaving;
    friend void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.Name; }
};

class IntervalTyping : public IntervalField, public ::testing::WithParamInterface<TypedCase> {};

} // namespace

TEST_P(IntervalTyping, LeavingTheFieldSettlesTheValueIntoRange) {
    const TypedCase& c = GetParam();
    Type(c.typed);
    EXPECT_EQ(Text(), QString::fromUtf8(c.typed)) << "typing is never blocked";
    LeaveField();
    EXPECT_EQ(Text(), QString::fromUtf8(c.shownAfterLeaving));
    EXPECT_EQ(field->Value(), std::stoi(c.shownAfterLeaving));
}

INSTANTIATE_TEST_SUITE_P(Texts, IntervalTyping,
                         ::testing::Values(TypedCase{"above_range", "2500", "2000"},
                                           TypedCase{"below_range", "3", "5"},
                                           TypedCase{"negative", "-7", "5"},
                                           TypedCase{"in_range", "1000", "1000"},
                                           TypedCase{"not_a_number", "abc", "5"}),
                         [](const auto& row) { return row.param.Name; });

TEST_F(IntervalField, ReadingATextThatIsNoIntegerGivesTheMinimumAndResetsTheText) {
    Type("12x");
    EXPECT_EQ(field->Value(), 5);
    EXPECT_EQ(Text(), "5");
}

namespace {

struct StepCase {
    const char* Name;
    const char* start; // typed into the field
    Qt::Key key;
    int presses;
    int expected;
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.Name; }
};

class IntervalStepping : public IntervalField, public ::testing::WithParamInterface<StepCase> {};

} // namespace

TEST_P(IntervalStepping, ArrowKeysStepByTheIncrementWithinTheRange) {
    const StepCase& c = GetParam();
    Type(c.start);
    for (int i = 0; i < c.presses; ++i) {
        QTest::keyClick(field->WidgetForTest(), c.key);
    }
    EXPECT_EQ(field->Value(), c.expected);
    EXPECT_EQ(Text(), QString::number(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Keys, IntervalStepping,
                         ::testing::Values(StepCase{"up", "300", Qt::Key_Up, 1, 305},
                                           StepCase{"down", "300", Qt::Key_Down, 2, 290},
                                           StepCase{"up_stops_at_max", "1995", Qt::Key_Up, 3, 2000},
                                           StepCase{"down_stops_at_min", "10", Qt::Key_Down, 3, 5},
                                           StepCase{"from_above_range", "2500", Qt::Key_Up, 1,
                                                    2000},
                                           StepCase{"from_no_number", "abc", Qt::Key_Up, 1, 10}),
                         [](const auto& row) { return row.param.Name; });

TEST_F(IntervalField, ADisabledFieldIgnoresTheKeys) {
    field->SetEnabled(false);
    QTest::keyClick(field->WidgetForTest(), Qt::Key_Up);
    QTest::keyClicks(field->WidgetForTest(), "9");
    EXPECT_EQ(field->Value(), 300);
}

TEST_F(IntervalField, SetValueClampsToTheRange) {
    field->SetValue(4000);
    EXPECT_EQ(Text(), "2000");
    field->SetValue(0);
    EXPECT_EQ(Text(), "5");
}

TEST_F(IntervalField, SpinButtonsStepByTheIncrement) {
    QWidget* w = field->WidgetForTest();
    QStyleOptionSpinBox option;
    option.initFrom(w);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame |
                         QStyle::SC_SpinBoxEditField;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = true;
    const auto centreOf = [&](QStyle::SubControl part) {
        return w->style()->subControlRect(QStyle::CC_SpinBox, &option, part, w).center();
    };
    QTest::mouseClick(w, Qt::LeftButton, {}, centreOf(QStyle::SC_SpinBoxUp));
    EXPECT_EQ(field->Value(), 305);
    QTest::mouseClick(w, Qt::LeftButton, {}, centreOf(QStyle::SC_SpinBoxDown));
    QTest::mouseClick(w, Qt::LeftButton, {}, centreOf(QStyle::SC_SpinBoxDown));
    EXPECT_EQ(field->Value(), 295);
}

// The field takes its parent's font; the application's stays as it was, for
// every later dialog.
TEST(IntervalFieldMaking, LeavesTheApplicationFontAsItWasAndTakesItsParentsFont) {
    const QFont before = QGuiApplication::font();
    TWinControl host{nullptr, nullptr};
    QFont hostFont = before;
    hostFont.setPixelSize(before.pixelSize() > 0 ? before.pixelSize() + 7 : 23);
    host.WidgetForTest()->setFont(hostFont);
    TCSpinEdit* field = Make<TCSpinEdit>(&host, &host);
    EXPECT_EQ(QGuiApplication::font(), before);
    EXPECT_EQ(field->WidgetForTest()->findChild<QLineEdit*>()->font(), hostFont);
}
