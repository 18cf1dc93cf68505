// What a screen reader reads of each control, asked through the toolkit's
// accessibility interfaces as the platform bridge asks them.
#include "platform/controls/AccessibleLabel.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TCSpinEdit.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TForm.h"
#include "platform/controls/TGroupBox.h"
#include "platform/controls/TImage.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TStatusBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The toolkit caches one interface for each object and owns it, so asking twice for the same
// control gives the same pointer. The tests rely on that when they compare interfaces by address,
// and they must not delete what they get here.
QAccessibleInterface* Iface(const TControl& control) {
    return QAccessible::queryAccessibleInterface(control.WidgetForTest());
}

// A missing interface reads as a text of its own, not as "", because several cases expect an empty
// name or description and would otherwise pass with no interface at all.
std::string Text(QAccessibleInterface* iface, QAccessible::Text t) {
    return iface != nullptr ? iface->text(t).toStdString() : "<no interface>";
}

// Gives the objects that stand in the asked relation to iface: with QAccessible::Label the labels
// of a control, with QAccessible::Labelled the controls a label belongs to. The caller must pass a
// non-null iface.
std::vector<QAccessibleInterface*> Related(QAccessibleInterface* iface,
                                           QAccessible::Relation relation) {
    std::vector<QAccessibleInterface*> found;
    for (const auto& [other, how] : iface->relations(relation)) {
        // The flags are a bit set and are tested again here, so a pair that came back for some
        // other relation is not counted.
        if ((how & relation) != 0) {
            found.push_back(other);
        }
    }
    return found;
}

// Each case's test is named after the case.
struct CaseName {
    // A template, since the suites below have different case structs; it asks of them just a name
    // member. GoogleTest wants these names unique within a suite and made of letters, digits and
    // underscores.
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case>& c) const {
        return c.param.name;
    }
};

// GoogleTest builds a new fixture for each test, so every test starts with an empty, visible host.
// The controls are made inside it, and pointers to them or to their interfaces must not outlive
// the test.
struct ScreenReaderHost : ::testing::Test {
    TWinControl host{nullptr, nullptr};

    ScreenReaderHost() {
        host.SetBounds(0, 0, 700, 300);
        host.WidgetForTest()->show();
    }
};

// One control as the window builds it, and what a screen reader must read.
struct ControlCase {
    const char* name;
    // A plain function pointer, which a lambda without captures converts to. The lambdas in the
    // table spell out "-> TControl*" because one that returned, say, TImage* would not convert to
    // this type.
    TControl* (*make)(TWinControl& host);
    QAccessible::Role role;
    const char* accessibleName;
    // The hint when it is set and switched on, otherwise "".
    const char* description;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure message instead
// of the bytes of the struct.
void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in testing::Test a second
// time, next to the one ScreenReaderHost already derives from.
class ControlRead : public ScreenReaderHost, public ::testing::WithParamInterface<ControlCase> {};

// Captions are expected as the name and hints as the description, and the two do not stand in for
// each other: an image with a hint still has an empty name. The plain container is here to show
// that a control without a special role keeps the toolkit's Client.
const ControlCase ControlCases[] = {
    {"FormIsAWindowNamedByItsCaption",
     [](TWinControl& host) -> TControl* {
         auto* form = Make<TForm>(&host);
         form->SetCaption("Кадролёт. Версия 1.0");
         return form;
     },
     QAccessible::Window, "Кадролёт. Версия 1.0", ""},
    {"PlainContainerStaysAPlainClientArea",
     [](TWinControl& host) -> TControl* { return Make<TWinControl>(&host, &host); },
     QAccessible::Client, "", ""},
    {"GroupBoxIsAGroupNamedByItsCaption",
     [](TWinControl& host) -> TControl* {
         auto* box = Make<TGroupBox>(&host, &host);
         box->SetBounds(240, 162, 185, 99);
         // The spaces around the caption are part of the expected name: the caption is read as it
         // was set, not trimmed.
         box->SetCaption(" Просмотр анимации ");
         return box;
     },
     QAccessible::Grouping, " Просмотр анимации ", ""},
    {"SlotImageIsAGraphicDescribedByItsHint",
     [](TWinControl& host) -> TControl* {
         auto* image = Make<TImage>(&host, &host);
         image->SetBounds(10, 28, 70, 70);
         image->SetHint("Щелкни, что бы загрузить картинку");
         image->SetShowHint(true);
         return image;
     },
     QAccessible::Graphic, "", "Щелкни, что бы загрузить картинку"},
    {"StatusBarIsAStatusBar",
     [](TWinControl& host) -> TControl* {
         auto* bar = Make<TStatusBar>(&host, &host);
         bar->SetBounds(0, 281, 700, 19);
         bar->SetPanels({{.Width = 210, .Text = " Разработчик: "}});
         return bar;
     },
     QAccessible::StatusBar, "", ""},
    {"CheckBoxKeepsItsCaptionAsName",
     [](TWinControl& host) -> TControl* {
         auto* box = Make<TCheckBox>(&host, &host);
         box->SetBounds(26, 104, 41, 17);
         box->SetCaption("вкл");
         return box;
     },
     QAccessible::CheckBox, "вкл", ""},
    {"IntervalFieldIsASpinBoxDescribedByItsHint",
     [](TWinControl& host) -> TControl* {
         auto* field = Make<TCSpinEdit>(&host, &host);
         field->SetBounds(301, 132, 63, 26);
         field->SetHint("Интервал: 1000 = 1секунде");
         field->SetShowHint(true);
         return field;
     },
     QAccessible::SpinBox, "", "Интервал: 1000 = 1секунде"},
    {"ButtonIsDescribedByItsHint",
     [](TWinControl& host) -> TControl* {
         auto* button = Make<TButton>(&host, &host);
         button->SetBounds(247, 266, 75, 23);
         button->SetCaption("Старт");
         button->SetHint("Нажми, что бы запустить анимацию!");
         button->SetShowHint(true);
         return button;
     },
     QAccessible::Button, "Старт", "Нажми, что бы запустить анимацию!"},
    {"ImageWithItsHintOffHasNoDescription",
     [](TWinControl& host) -> TControl* {
         auto* image = Make<TImage>(&host, &host);
         // SetShowHint is not called, so this case also holds the control to having its hint off
         // by default.
         image->SetHint("не показана");
         return image;
     },
     QAccessible::Graphic, "", ""},
};

} // namespace

TEST_P(ControlRead, RoleNameAndDescription) {
    const ControlCase& c = GetParam();
    QAccessibleInterface* iface = Iface(*c.make(host));
    // Stops the test here on null, as the next line dereferences the interface.
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), c.role);
    EXPECT_EQ(Text(iface, QAccessible::Name), c.accessibleName);
    EXPECT_EQ(Text(iface, QAccessible::Description), c.description);
}

// A test's full name is put together from these parts, for example
// Accessibility/ControlRead.RoleNameAndDescription/StatusBarIsAStatusBar, which is what a test
// filter has to match.
INSTANTIATE_TEST_SUITE_P(Accessibility, ControlRead, ::testing::ValuesIn(ControlCases), CaseName());

TEST_F(ScreenReaderHost, GroupBoxHoldsThePreviewAsItsChildAndLabelsIt) {
    auto* box = Make<TGroupBox>(&host, &host);
    box->SetBounds(240, 162, 185, 99);
    box->SetCaption(" Просмотр анимации ");
    // Passing box as the second argument puts the image inside the group box; the other cases pass
    // the host for both.
    auto* preview = Make<TImage>(&host, box);
    preview->SetBounds(58, 20, 70, 70);
    QAccessibleInterface* group = Iface(*box);
    // Exactly one child: the box must not list its caption as a child beside the preview.
    ASSERT_EQ(group->childCount(), 1);
    // Parent and child are checked from both ends, since a screen reader walks the tree up as well
    // as down.
    EXPECT_EQ(group->child(0), Iface(*preview));
    EXPECT_EQ(Iface(*preview)->parent(), group);
    const auto labels = Related(Iface(*preview), QAccessible::Label);
    ASSERT_EQ(labels.size(), 1U);
    EXPECT_EQ(labels[0], group);
}

// The relation hangs on the caption: the box and image are nested as in the test above, but a
// label with nothing to read must not be announced.
TEST_F(ScreenReaderHost, AGroupBoxWithoutCaptionLabelsNothing) {
    auto* box = Make<TGroupBox>(&host, &host);
    auto* inside = Make<TImage>(&host, box);
    EXPECT_TRUE(Related(Iface(*inside), QAccessible::Label).empty());
}

namespace {

struct PanelCase {
    const char* name;
    std::vector<TStatusPanel> panels;
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class StatusPanels : public ScreenReaderHost, public ::testing::WithParamInterface<PanelCase> {};

// The empty panel must keep its place, so that "справа" is still child 2 and not child 1. With no
// panels the bar has no children, the loop in the test does not run, and child(0) must be null.
const PanelCase PanelCases[] = {
    {"FourPanelsOfTheWindow",
     {{.Width = 210, .Alignment = TAlignment::taLeftJustify, .Text = " Разработчик: А. Автор"},
      {.Width = 150, .Alignment = TAlignment::taCenter, .Text = "mailto: author@example.org"},
      {.Width = 170, .Alignment = TAlignment::taCenter, .Text = "https://example.org"},
      {.Width = 50, .Alignment = TAlignment::taCenter, .Text = "Апрель 2003г"}}},
    {"AnEmptyPanelBetweenTwo",
     {{.Width = 100, .Text = "слева"},
      {.Width = 100, .Text = ""},
      {.Width = 100, .Text = "справа"}}},
    {"NoPanels", {}},
};

} // namespace

// Each panel reads as static text named by what it shows, where it shows it.
TEST_P(StatusPanels, EachPanelIsATextChildOfTheBar) {
    const PanelCase& c = GetParam();
    auto* bar = Make<TStatusBar>(&host, &host);
    bar->SetBounds(0, 281, 700, 19);
    bar->SetPanels(c.panels);
    QAccessibleInterface* barIface = Iface(*bar);
    // An assertion that ends the test, because the loop below takes a child for each panel of the
    // case.
    ASSERT_EQ(barIface->childCount(), static_cast<int>(c.panels.size()));
    for (std::size_t i = 0; i < c.panels.size(); ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* panel = barIface->child(static_cast<int>(i));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->role(), QAccessible::StaticText);
        EXPECT_EQ(Text(panel, QAccessible::Name), c.panels[i].Text);
        EXPECT_EQ(panel->parent(), barIface);
        // indexOfChild must undo child: panel 2 asked for its index gives 2 again.
        EXPECT_EQ(barIface->indexOfChild(panel), static_cast<int>(i));
        // PanelRect counts from the bar's own corner while accessibility rectangles are in screen
        // coordinates. So the corner is mapped to the screen and the size is taken over unchanged.
        const TRect r = bar->PanelRect(i);
        const QRect shown(bar->WidgetForTest()->mapToGlobal(QPoint(r.Left, r.Top)),
                          QSize(r.Width(), r.Height()));
        EXPECT_EQ(panel->rect(), shown);
        // Hit testing at the middle of the panel must find the same interface object that child(i)
        // gave, not an equal copy.
        EXPECT_EQ(barIface->childAt(shown.center().x(), shown.center().y()), panel);
    }
    // One past the last index gives null: child(4) for the bar with four panels.
    EXPECT_EQ(barIface->child(static_cast<int>(c.panels.size())), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Accessibility, StatusPanels, ::testing::ValuesIn(PanelCases), CaseName());

TEST_F(ScreenReaderHost, PanelsReadTheBarsNewTextsAndFewerPanelsGoInvalid) {
    auto* bar = Make<TStatusBar>(&host, &host);
    bar->SetBounds(0, 281, 700, 19);
    bar->SetPanels({{.Width = 100, .Text = "первая"}, {.Width = 100, .Text = "вторая"}});
    // Held across the next SetPanels on purpose, as a screen reader may hold on to an interface.
    // The object must therefore outlive the panel it stood for and answer isValid with false.
    QAccessibleInterface* second = Iface(*bar)->child(1);
    ASSERT_NE(second, nullptr);
    bar->SetPanels({{.Width = 100, .Text = "новая"}});
    EXPECT_EQ(Text(Iface(*bar)->child(0), QAccessible::Name), "новая");
    EXPECT_FALSE(second->isValid());
    EXPECT_EQ(Iface(*bar)->childCount(), 1);
}

namespace {

// A slot's control and its number label, as the window ties them.
struct LabelledCase {
    const char* name;
    TControl* (*make)(TWinControl& host);
    // The control's own name, which the label "3" must not replace.
    const char* accessibleName;
};

void PrintTo(const LabelledCase& c, std::ostream* os) {
    *os << c.name;
}

class SlotLabel : public ScreenReaderHost, public ::testing::WithParamInterface<LabelledCase> {
public:
    // The base class, and with it host, is built before this member, so host can already take the
    // label.
    TLabel* label = Make<TLabel>(&host, &host);

    SlotLabel() {
        label->SetBounds(192, 6, 35, 16);
        label->SetCaption("3");
    }
};

const LabelledCase LabelledCases[] = {
    {"CheckBox",
     [](TWinControl& host) -> TControl* {
         auto* box = Make<TCheckBox>(&host, &host);
         box->SetBounds(190, 104, 41, 17);
         box->SetCaption("вкл");
         return box;
     },
     "вкл"},
    {"Image",
     [](TWinControl& host) -> TControl* {
         auto* image = Make<TImage>(&host, &host);
         image->SetBounds(174, 28, 70, 70);
         return image;
     },
     ""},
};

} // namespace

// Being labelled is a relation beside the name: the check box still reads "вкл", and the image
// still has an empty name rather than taking "3".
TEST_P(SlotLabel, ControlIsLabelledByTheSlotNumberAndKeepsItsName) {
    const LabelledCase& c = GetParam();
    TControl* control = c.make(host);
    SetAccessibleLabel(*control, *label);
    QAccessibleInterface* iface = Iface(*control);
    const auto labels = Related(iface, QAccessible::Label);
    ASSERT_EQ(labels.size(), 1U);
    EXPECT_EQ(labels[0], Iface(*label));
    EXPECT_EQ(Text(labels[0], QAccessible::Name), "3");
    EXPECT_EQ(Text(iface, QAccessible::Name), c.accessibleName);
}

TEST_P(SlotLabel, ALabelThatGoesFirstLeavesNoRelation) {
    const LabelledCase& c = GetParam();
    TControl* control = c.make(host);
    SetAccessibleLabel(*control, *label);
    // The label goes while the control that refers to it lives on. The tie made by
    // SetAccessibleLabel must end with the label, or the query below would follow a pointer to a
    // deleted object.
    delete label;
    label = nullptr;
    EXPECT_TRUE(Related(Iface(*control), QAccessible::Label).empty());
}

INSTANTIATE_TEST_SUITE_P(Accessibility, SlotLabel, ::testing::ValuesIn(LabelledCases), CaseName());

// The same tie seen from the label's side: asked for Labelled, it must lead back to the check box.
TEST_F(ScreenReaderHost, TheSlotLabelReadsAsTheLabelOfItsCheckBox) {
    auto* label = Make<TLabel>(&host, &host);
    label->SetCaption("3");
    auto* box = Make<TCheckBox>(&host, &host);
    SetAccessibleLabel(*box, *label);
    const auto labelled = Related(Iface(*label), QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1U);
    EXPECT_EQ(labelled[0], Iface(*box));
}

namespace {

// A text typed into the interval field, and the value it reads as.
struct ValueCase {
    const char* name;
    const char* text;
    int value;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

// The interval field as the window has it, showing 300.
class IntervalRange : public ScreenReaderHost {
public:
    TCSpinEdit* field = Make<TCSpinEdit>(&host, &host);

    IntervalRange() {
        field->SetBounds(301, 132, 63, 26);
        field->SetMinValue(5);
        field->SetMaxValue(2000);
        field->SetIncrement(5);
        field->SetValue(300);
    }

    // Searches the field's widget for the line edit inside it, so the tests can put text there
    // directly and compare with what it really holds.
    QLineEdit* Edit() const { return field->WidgetForTest()->findChild<QLineEdit*>(); }
    // Asks afresh on each call. The result is null when the interface offers no value, so the
    // tests check it before use.
    QAccessibleValueInterface* Value() const { return Iface(*field)->valueInterface(); }
};

class IntervalValue : public IntervalRange, public ::testing::WithParamInterface<ValueCase> {};

// A number is read as typed even outside 5..2000, so "2500" reads as 2500 and not 2000. Text
// without a number reads as the minimum, 5.
const ValueCase ValueCases[] = {
    {"AsSet", "300", 300},
    {"Typed", "1250", 1250},
    {"TypedAboveTheRangeBeforeTheFocusLeaves", "2500", 2500},
    {"NoNumberReadsAsTheMinimum", "abc", 5},
    {"Empty", "", 5},
};

} // namespace

TEST_P(IntervalValue, ValueAndTextAreWhatTheFieldShows) {
    const ValueCase& c = GetParam();
    // Setting the text does not move the focus, so the field is read in the middle of an edit,
    // before anything corrects the input.
    Edit()->setText(QString::fromUtf8(c.text));
    ASSERT_NE(Value(), nullptr);
    EXPECT_EQ(Value()->currentValue(), QVariant(c.value));
    // The text is the raw one even where the number is not: "abc" reads as "abc" here and as 5
    // above.
    EXPECT_EQ(Text(Iface(*field), QAccessible::Value), c.text);
    QAccessibleTextInterface* text = Iface(*field)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), c.text);
    // Reading is not editing: the text stays as typed.
    EXPECT_EQ(Edit()->text().toStdString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Accessibility, IntervalValue, ::testing::ValuesIn(ValueCases), CaseName());

TEST_F(IntervalRange, RangeAndStepAreTheFields) {
    ASSERT_NE(Value(), nullptr);
    EXPECT_EQ(Value()->minimumValue(), QVariant(5));
    EXPECT_EQ(Value()->maximumValue(), QVariant(2000));
    EXPECT_EQ(Value()->minimumStepSize(), QVariant(5));
}

// Unlike typed text, a value set through the interface is brought into the range at once: 3000
// becomes 2000 and 1 becomes 5. A variant that holds no number must leave the field at the 5 it
// has from the step before.
TEST_F(IntervalRange, AValueSetByAScreenReaderIsClampedIntoTheRange) {
    ASSERT_NE(Value(), nullptr);
    Value()->setCurrentValue(3000);
    EXPECT_EQ(field->Value(), 2000);
    Value()->setCurrentValue(1);
    EXPECT_EQ(field->Value(), 5);
    Value()->setCurrentValue(QStringLiteral("no number"));
    EXPECT_EQ(field->Value(), 5);
}

namespace {

// What a screen reader reads around a place in the field's text "300".
enum class Side { At, Before, After };

struct BoundaryCase {
    const char* name;
    Side side;
    QAccessible::TextBoundaryType boundary;
    int offset;
    const char* expected;
    // With end, a half-open range of offsets into "300": the "0" in the middle is 1..2.
    int start;
    int end;
};

void PrintTo(const BoundaryCase& c, std::ostream* os) {
    *os << c.name;
}

// start and end are filled by the interface. Side::At leaves the switch for the last return, so
// every path returns a value.
QString Read(QAccessibleTextInterface& text, const BoundaryCase& c, int* start, int* end) {
    switch (c.side) {
    case Side::Before:
        return text.textBeforeOffset(c.offset, c.boundary, start, end);
    case Side::After:
        return text.textAfterOffset(c.offset, c.boundary, start, end);
    case Side::At:
        break;
    }
    return text.textAtOffset(c.offset, c.boundary, start, end);
}

class IntervalText : public IntervalRange, public ::testing::WithParamInterface<BoundaryCase> {};

const BoundaryCase BoundaryCases[] = {
    {"CharacterAt", Side::At, QAccessible::CharBoundary, 1, "0", 1, 2},
    {"CharacterBefore", Side::Before, QAccessible::CharBoundary, 1, "3", 0, 1},
    {"CharacterAfter", Side::After, QAccessible::CharBoundary, 1, "0", 2, 3},
    // Where there is nothing to read, the range is -1..-1, as in every line
    // edit of the toolkit.
    {"NothingBeforeTheFirstCharacter", Side::Before, QAccessible::CharBoundary, 0, "", -1, -1},
    {"NothingAfterTheLastCharacter", Side::After, QAccessible::CharBoundary, 2, "", -1, -1},
    {"WordAtIsTheNumber", Side::At, QAccessible::WordBoundary, 2, "300", 0, 3},
    {"LineAtIsTheNumber", Side::At, QAccessible::LineBoundary, 0, "300", 0, 3},
    {"NoLineBefore", Side::Before, QAccessible::LineBoundary, 2, "", -1, -1},
    {"NoLineAfter", Side::After, QAccessible::LineBoundary, 0, "", -1, -1},
};

} // namespace

TEST_P(IntervalText, ReadsAroundAnOffset) {
    const BoundaryCase& c = GetParam();
    QAccessibleTextInterface* text = Iface(*field)->textInterface();
    ASSERT_NE(text, nullptr);
    int start = -1;
    int end = -1;
    EXPECT_EQ(Read(*text, c, &start, &end).toStdString(), c.expected);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
}

INSTANTIATE_TEST_SUITE_P(Accessibility, IntervalText, ::testing::ValuesIn(BoundaryCases),
                         CaseName());

TEST_F(IntervalRange, SelectionAndCursorAreTheLineEdits) {
    QAccessibleTextInterface* text = Iface(*field)->textInterface();
    ASSERT_NE(text, nullptr);
    // The first argument is the index of the selection, then come start and end. End is exclusive,
    // so 1..3 of "300" selects "00".
    text->setSelection(0, 1, 3);
    // What is set through the interface is checked on the line edit itself, which shows that both
    // work on one selection.
    EXPECT_EQ(Edit()->selectedText().toStdString(), "00");
    int start = -1;
    int end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setCursorPosition(2);
    EXPECT_EQ(text->cursorPosition(), 2);
}

// The field's text is the toolkit's own line edit interface: it knows where
// each character lies.
TEST_F(IntervalRange, EachCharacterHasItsPlaceInTheField) {
    QAccessibleTextInterface* text = Iface(*field)->textInterface();
    ASSERT_NE(text, nullptr);
    // The field's rectangle in screen coordinates, the ones characterRect answers in.
    const QRect shown(field->WidgetForTest()->mapToGlobal(QPoint(0, 0)),
                      field->WidgetForTest()->size());
    for (int i = 0; i < text->characterCount(); ++i) {
        SCOPED_TRACE(i);
        const QRect place = text->characterRect(i);
        EXPECT_FALSE(place.isEmpty());
        EXPECT_TRUE(shown.contains(place));
    }
}

// Widgets that are not ours, such as the file dialog's, read exactly as the
// toolkit has them.
TEST_F(ScreenReaderHost, AWidgetThatIsNotOursKeepsTheToolkitsInterface) {
    auto* plain = new QWidget(host.WidgetForTest()); // deleted with the host's widget
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(plain);
    ASSERT_NE(iface, nullptr);
    // Compares the exact dynamic type; a cast would also accept a class derived from it. The role
    // below could not tell them apart, since our plain container reads as Client too.
    EXPECT_EQ(typeid(*iface), typeid(QAccessibleWidget));
    EXPECT_EQ(iface->role(), QAccessible::Client);
}
