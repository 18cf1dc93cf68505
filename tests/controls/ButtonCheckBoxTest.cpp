#include "platform/controls/TButton.h"
#include "platform/controls/TCheckBox.h"
#include "platform/controls/qt/EventDispatch.h"
#include "platform/graphics/Exception.h"
#include "tests/support/ReportedErrors.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Host : ::testing::Test {
    TWinControl host{nullptr, nullptr};

    Host() {
        host.SetBounds(0, 0, 200, 100);
        host.WidgetForTest()->show();
    }
    ~Host() override { SetErrorReporter(nullptr); }
};

} // namespace

TEST_F(Host, ButtonClickRunsOnClickAndAnErrorGoesToTheReport) {
    auto* button = Make<TButton>(&host, &host);
    button->SetBounds(0, 0, 75, 23);
    button->SetCaption("Старт");
    const ReportedErrors reported;
    TObject* sender = nullptr;
    button->OnClick = [&](TObject& s) {
        sender = &s;
        throw Exception("boom");
    };
    QTest::mouseClick(button->WidgetForTest(), Qt::LeftButton);
    EXPECT_EQ(sender, button);
    EXPECT_EQ(reported.Last(), "boom");
}

TEST_F(Host, CheckBoxFollowsTheUsersClicks) {
    auto* box = Make<TCheckBox>(&host, &host);
    box->SetBounds(0, 30, 41, 17);
    box->SetCaption("вкл");
    box->SetChecked(true);
    EXPECT_TRUE(box->Checked());
    QTest::mouseClick(box->WidgetForTest(), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_FALSE(box->Checked());
}
