// A popup menu's shortcuts: the window answers each key once, for the first
// item that claims it, and the menu shows the key beside that item only.
#include "platform/controls/TCheckBox.h"
#include "platform/controls/TMenu.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What one menu item is built with; the fixture makes the items in list order, and that order
// decides who gets the key.
struct ItemSpec {
    TShortCut shortCut;
    bool enabled;
};

// The two expectation lists run parallel to items and need the same length, since they are
// compared whole with one result per item.
struct ShortcutCase {
    const char* name;
    std::vector<ItemSpec> items;
    std::vector<int> clicksOnCtrlS; // per item
    std::vector<bool> keyShown;     // per item, in the opened menu
};

void PrintTo(const ShortcutCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr TShortCut none = TShortCut::scNone;
constexpr TShortCut save = TShortCut::scSave;

// With two enabled save items the expected clicks are {1, 0}: one press, one click, for the first
// only.
const ShortcutCase shortcutCases[] = {
    {"one_save_item", {{save, true}}, {1}, {true}},
    {"item_without_key", {{none, true}, {save, true}}, {0, 1}, {false, true}},
    {"two_save_items_first_answers", {{save, true}, {save, true}}, {1, 0}, {true, false}},
    // The first keeps the key also while disabled: pressing it does nothing.
    {"disabled_first_keeps_the_key", {{save, false}, {save, true}}, {0, 0}, {true, false}},
    {"no_keys", {{none, true}, {none, true}}, {0, 0}, {false, false}},
};

class PopupMenuShortcuts : public ::testing::TestWithParam<ShortcutCase> {
protected:
    TWinControl host{nullptr, nullptr};
    TCheckBox* box = Make<TCheckBox>(&host, &host);
    TPopupMenu* menu = Make<TPopupMenu>(&host);
    // Clicks counted per item, at the item's index.
    std::vector<int> clicks;

    PopupMenuShortcuts() {
        host.SetBounds(0, 0, 100, 40);
        box->SetBounds(10, 10, 41, 17);
        const auto& items = GetParam().items;
        // Sized before the handlers exist, since each one writes to its own slot.
        clicks.assign(items.size(), 0);
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto* item = Make<TMenuItem>(&host);
            item->SetCaption("пункт");
            item->SetShortCut(items[i].shortCut);
            item->SetEnabled(items[i].enabled);
            // The index is captured by value; a reference to the loop variable would dangle once
            // the loop ends.
            item->OnClick = [this, i](TObject&) {
                ++clicks[i];
            };
            menu->Add(*item);
        }
        SetPopupMenu(*box, *menu);
        host.WidgetForTest()->show();
        host.WidgetForTest()->activateWindow();
        // Shortcuts are matched only in the active window, so the tests must not start earlier.
        EXPECT_TRUE(QTest::qWaitForWindowActive(host.WidgetForTest()));
        box->WidgetForTest()->setFocus();
    }
};

} // namespace

TEST_P(PopupMenuShortcuts, CtrlSRunsTheFirstItemThatClaimsIt) {
    // The key goes to the box while the menu has never been opened, so the shortcut has to work
    // from the window alone.
    QTest::keyClick(box->WidgetForTest(), Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, GetParam().clicksOnCtrlS);
}

TEST_P(PopupMenuShortcuts, TheMenuShowsTheKeyBesideThatItemOnly) {
    QWidget* widget = box->WidgetForTest();
    // Stands in for a right click; both positions name the same point, once in the widget and once
    // on the screen.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            widget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(widget, &event);
    QMenu* opened = nullptr;
    // The popup is polled for through the event loop, and opened keeps the menu that was found.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return opened != nullptr;
    }));
    std::vector<bool> shown;
    for (const QAction* action : opened->actions()) {
        // An item without a key has an empty sequence, which compares unequal and gives false.
        shown.push_back(action->shortcut() == QKeySequence(QKeySequence::Save));
    }
    // Closed before the comparison, so no popup is left open when the fixture is torn down.
    opened->close();
    EXPECT_EQ(shown, GetParam().keyShown);
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupMenuShortcuts, ::testing::ValuesIn(shortcutCases),
                         [](const auto& param) { return std::string(param.param.name); });
