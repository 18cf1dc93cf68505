/*
 * Builds the surroundings of a window test in one constructor, application first, then the form,
 * shown and active, so that a test can send keys at once, move the timers by the clock and reach
 * slots by number.
 */
#pragma once

#include "platform/controls/TApplication.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TImage.h"
#include "tests/support/ManualClock.h"
#include "tests/ui/StartedApplication.h"
#include "ui/UAnime.h"

#include <QMessageBox>
#include <QWidget>
#include <QtTest/QTest>
#include <cstddef>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The program's window, shown and active, on a clock the test moves; the
// error reports' texts are kept instead of shown.
struct ShownMainWindow {
    // Declared before app and so destroyed after it, since the application is handed this clock
    // for its timers.
    ManualClock clock;
    std::unique_ptr<TApplication> app = std::make_unique<TApplication>();
    TForm1* form = nullptr;
    std::vector<std::string> reported;

    ShownMainWindow() {
        app->SetTimerClock(clock);
        StartApplication(*app);
        app->SetTitle("Кадролёт");
        app->SetMessagePresenterForTest(
            [this](QMessageBox& box) { reported.push_back(box.text().toStdString()); });
        app->CreateForm(form);
        form->Show();
        form->WidgetForTest()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form->WidgetForTest()));
    }

    // Slots count from 1 and the array from 0: Image(1) is Images[0].
    TImage& Image(int n) const { return *form->Slots().Images[static_cast<std::size_t>(n - 1)]; }
    TCheckBox& Box(int n) const {
        return *form->Slots().CheckBoxes[static_cast<std::size_t>(n - 1)];
    }
};
