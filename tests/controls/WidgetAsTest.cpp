// A control reaches its widget as the class it made it, or a base of that;
// asked for any other class, it refuses instead of handing out a pointer of
// the wrong type.
#include "platform/controls/TControl.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/qt/ControlWidget.h"
#include "platform/graphics/Exception.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A label that asks for its own widget as the class a test names.
struct AskingLabel : TLabel {
    using TLabel::TLabel;
    template <class W> W* As() const { return WidgetAs<W>(); }
};

} // namespace

TEST(WidgetAs, GivesTheWidgetAsItsClassOrABaseAndRefusesAnyOther) {
    TWinControl host(nullptr, nullptr);
    auto* label = Make<AskingLabel>(&host, &host);
    EXPECT_EQ(label->As<QLabel>(), label->WidgetForTest());
    EXPECT_EQ(label->As<QWidget>(), label->WidgetForTest());
    EXPECT_THROW(label->As<QAbstractButton>(), Exception);
}
