#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPoint>
#include <utility>
#include <vector>

class QWidget;
class TMenuItem;
class TPopupMenu;

// The popup menu a control's widget opens on a right click, and its items'
// shortcuts on the widget's window. Rides on the widget as a child, so it
// goes with it; the menu's destructor takes its links with it.
class PopupMenuLink final : public QObject {
    Q_OBJECT

public:
    PopupMenuLink(QWidget& widget, TPopupMenu& menu);

    // Opens the menu at the widget's point `at`.
    void Open(QPoint at);

private:
    // On the next pass of the event loop: the item's OnClick, if it is
    // enabled then.
    void Click(TMenuItem& item);
    void RunPopup();
    bool KeyTaken(QKeySequence::StandardKey key) const;

    using ItemKey = std::pair<const TMenuItem*, QKeySequence::StandardKey>;

    TPopupMenu* menu_;
    std::vector<ItemKey> keys_; // the items whose keys the window answers
};
