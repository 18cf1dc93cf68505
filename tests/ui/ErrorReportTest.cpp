/*
 * Checks how the application turns an exception into a message box and what the caller gets back.
 * The fixture swaps the presenter for a lambda that copies what each box would show, so no test
 * waits for a click. One set of cases passes messages straight to ShowException to pin the full
 * stop rule. The other throws from a handler, where RunHandler must return normally, and from the
 * start-up steps, where RunEntry must give 1.
 */
#include "app/Entry.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/qt/EventDispatch.h"

#include <QMessageBox>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

// Plain copies taken while the presenter runs, so the checks don't need the box itself afterwards.
struct ShownBox {
    std::string caption;
    std::string text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
};

// An initialised application whose message boxes are captured, not shown.
struct ErrorReport : ::testing::Test {
    TApplication app;
    // Keeps the last box only and stays empty when none came; boxes counts them all.
    std::optional<ShownBox> shown;
    int boxes = 0;

    ErrorReport() {
        int argc = 0;
        app.Initialize(argc, nullptr);
        app.SetTitle("Кадролёт");
        app.SetMessagePresenterForTest([this](QMessageBox& box) {
            ++boxes;
            shown = ShownBox{box.windowTitle().toStdString(), box.text().toStdString(), box.icon(),
                             box.windowModality()};
        });
    }
};

struct StopCase {
    const char* Name;
    const char* message;
    const char* shown;
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.Name; }
};

class FullStop : public ErrorReport, public ::testing::WithParamInterface<StopCase> {};

} // namespace

// The stop is added when the last byte is greater than '.', 0x2E. So '-' (0x2D) and ')' (0x29)
// stay as they are, while '/' (0x2F) gets one. The Cyrillic case ends in the UTF-8 byte 0xB0,
// which is greater only if bytes compare as unsigned. An empty message has no last byte and stays
// empty.
TEST_P(FullStop, IsAddedWhenTheLastByteSortsAfterTheFullStop) {
    const StopCase& c = GetParam();
    app.ShowException(Exception(c.message));
    // Ends the test when no box came, since the next lines dereference shown.
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, c.shown);
    EXPECT_EQ(shown->caption, "Кадролёт");
    EXPECT_EQ(shown->icon, QMessageBox::Critical);
    EXPECT_EQ(shown->modality, Qt::ApplicationModal);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, FullStop,
    ::testing::Values(StopCase{"file_name", "Cannot open file /tmp/x.bmp",
                               "Cannot open file /tmp/x.bmp."},
                      StopCase{"letter", "Bitmap image is not valid", "Bitmap image is not valid."},
                      StopCase{"closing_parenthesis", "Unknown picture file extension (.txt)",
                               "Unknown picture file extension (.txt)"},
                      StopCase{"full_stop_already", "Done.", "Done."},
                      StopCase{"hyphen_sorts_before", "a-", "a-"},
                      StopCase{"slash_sorts_after", "a/", "a/."},
                      StopCase{"cyrillic", "Ошибка", "Ошибка."}, StopCase{"empty", "", ""}),
    [](const auto& row) { return row.param.Name; });

// raise is a plain function pointer, so the lambdas in the table can't capture anything.
struct EscapeCase {
    const char* Name;
    void (*raise)();
    const char* shown;
    friend void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.Name; }
};

class EscapingError : public ErrorReport, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapingError, FromAHandlerIsShownAndTheProgramCarriesOn) {
    const EscapeCase& c = GetParam();
    RunHandler(c.raise); // returns: the error goes no further
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, c.shown);
    EXPECT_EQ(shown->caption, "Кадролёт");
}

// The count matters here: an error caught on the way out must be reported once, not again further
// up.
TEST_P(EscapingError, FromTheStartUpStepsIsShownAndTheExitCodeIsOne) {
    const EscapeCase& c = GetParam();
    EXPECT_EQ(RunEntry(c.raise), 1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, c.shown);
    EXPECT_EQ(boxes, 1);
}

// The thrown int carries no message, yet a box must still appear, with empty text.
INSTANTIATE_TEST_SUITE_P(
    Errors, EscapingError,
    ::testing::Values(EscapeCase{"platform_exception",
                                 [] { throw Exception("Cannot open file /tmp/x.bmp"); },
                                 "Cannot open file /tmp/x.bmp."},
                      EscapeCase{"standard_exception",
                                 [] { throw std::runtime_error("out of range"); }, "out of range."},
                      EscapeCase{"anything_else", [] { throw 42; }, ""}),
    [](const auto& row) { return row.param.Name; });

TEST_F(ErrorReport, StartUpStepsThatReturnGiveExitCodeZeroAndNoBox) {
    EXPECT_EQ(RunEntry([] {}), 0);
    EXPECT_FALSE(shown);
}
