// An image's actions as a screen reader lists and invokes them: in their
// order, under their own names, with their keys, run only once the reader's
// call has returned, and never while a modal dialog blocks the window.
#include "platform/controls/AccessibleActions.h"

#include "platform/controls/TImage.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ImageWithActions : ::testing::Test {
    TWinControl host{nullptr, nullptr};
    TImage* image = Make<TImage>(&host, &host);
    std::vector<std::string> ran; // the actions run, in turn, with their sender

    ImageWithActions() {
        host.SetBounds(0, 0, 90, 90);
        image->SetBounds(10, 10, 70, 70);
        host.WidgetForTest()->show();
        SetAccessibleActions(*image, {Action("Загрузить", "Return"), Action("Сбросить", "Delete")});
    }

    AccessibleAction Action(const std::string& name, const std::string& key) {
        return {.Name = name, .KeyBinding = key, .OnExecute = [this, name](TObject& sender) {
                    ran.push_back(name + (&sender == image ? "" : " (another sender)"));
                }};
    }

    QAccessibleActionInterface* Actions() const {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(image->WidgetForTest());
        return iface != nullptr ? iface->actionInterface() : nullptr;
    }
};

} // namespace

TEST_F(ImageWithActions, ListsItsActionsInOrderUnderTheirOwnNamesWithTheirKeys) {
    QAccessibleActionInterface* actions = Actions();
    ASSERT_NE(actions, nullptr);
    const QStringList names{"Загрузить", "Сбросить"};
    EXPECT_EQ(actions->actionNames(), names);
    EXPECT_EQ(actions->localizedActionName("Загрузить"), "Загрузить");
    EXPECT_EQ(actions->localizedActionName("Сбросить"), "Сбросить");
    EXPECT_EQ(actions->keyBindingsForAction("Загрузить"), QStringList{"Return"});
    EXPECT_EQ(actions->keyBindingsForAction("Сбросить"), QStringList{"Delete"});
}

TEST_F(ImageWithActions, AnImageWithoutActionsListsNone) {
    auto* plain = Make<TImage>(&host, &host);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(plain->WidgetForTest());
    ASSERT_NE(iface->actionInterface(), nullptr);
    EXPECT_TRUE(iface->actionInterface()->actionNames().isEmpty());
}

TEST_F(ImageWithActions, AnInvokedActionRunsOnlyAfterTheCallReturns) {
    Actions()->doAction("Сбросить");
    EXPECT_TRUE(ran.empty()) << "ran inside the reader's call";
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, std::vector<std::string>{"Сбросить"});
    Actions()->doAction("Загрузить");
    Actions()->doAction("Сбросить");
    QCoreApplication::processEvents();
    const std::vector<std::string> expected{"Сбросить", "Загрузить", "Сбросить"};
    EXPECT_EQ(ran, expected);
}

TEST_F(ImageWithActions, AnUnknownNameDoesNothing) {
    Actions()->doAction("Удалить");
    Actions()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran.empty());
}

TEST_F(ImageWithActions, NewActionsReplaceTheOldOnes) {
    SetAccessibleActions(*image, {Action("Сбросить", "")});
    EXPECT_EQ(Actions()->actionNames(), QStringList{"Сбросить"});
    EXPECT_TRUE(Actions()->keyBindingsForAction("Сбросить").isEmpty());
}

TEST_F(ImageWithActions, NothingRunsWhileAModalDialogBlocksTheWindow) {
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    Actions()->doAction("Загрузить");
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran.empty()) << "a click could not reach the image either";
    dialog.close();
    Actions()->doAction("Загрузить");
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, std::vector<std::string>{"Загрузить"});
}

TEST_F(ImageWithActions, AnActionOfAnImageThatHasGoneNeverRuns) {
    auto owner = std::make_unique<TComponent>(nullptr);
    TImage* going = Make<TImage>(owner.get(), &host);
    SetAccessibleActions(*going, {Action("Сбросить", "Delete")});
    QAccessible::queryAccessibleInterface(going->WidgetForTest())
        ->actionInterface()
        ->doAction("Сбросить");
    owner.reset(); // the image and its widget go before the next pass of the loop
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran.empty());
}
