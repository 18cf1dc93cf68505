#include "platform/controls/qt/PopupMenuLink.h"

#include "platform/controls/TMenu.h"
#include "platform/controls/qt/EventDispatch.h"
#include "platform/controls/qt/QtConvert.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMetaObject>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

namespace {

// The desktop's key an item's shortcut stands for; UnknownKey for none.
QKeySequence::StandardKey KeyOf(TShortCut shortCut) {
    switch (shortCut) {
    case TShortCut::scSave:
        return QKeySequence::Save;
    case TShortCut::scNone:
        break;
    }
    return QKeySequence::UnknownKey;
}

} // namespace

PopupMenuLink::PopupMenuLink(QWidget& widget, TPopupMenu& menu)
    : QObject(&widget)
    , menu_(&menu) {
    widget.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&widget, &QWidget::customContextMenuRequested, this, &PopupMenuLink::Open);
    for (TMenuItem* item : menu.Items()) {
        // A key two items claim would be ambiguous, and the toolkit would
        // run neither: the first item keeps it.
        const QKeySequence::StandardKey key = KeyOf(item->ShortCut());
        if (key == QKeySequence::UnknownKey || KeyTaken(key)) {
            continue;
        }
        keys_.emplace_back(item, key);
        auto* shortcut = new QShortcut(key, widget.window()); // owned by it
        shortcut->setContext(Qt::WindowShortcut);
        // The shortcut goes with the link, not only with the window.
        connect(this, &QObject::destroyed, shortcut, &QObject::deleteLater);
        connect(shortcut, &QShortcut::activated, this, [this, item] {
            RunPopup();
            Click(*item);
        });
    }
}

bool PopupMenuLink::KeyTaken(QKeySequence::StandardKey key) const {
    return std::ranges::find(keys_, key, &ItemKey::second) != keys_.end();
}

void PopupMenuLink::RunPopup() {
    if (menu_->OnPopup) {
        const TNotifyEvent handler = menu_->OnPopup;
        RunHandler([&] { handler(*menu_); });
    }
}

void PopupMenuLink::Open(QPoint at) {
    auto* widget = static_cast<QWidget*>(parent());
    RunPopup();
    // A menu of its own each time, built from the items as they are now.
    auto* menu = new QMenu(widget);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (TMenuItem* item : menu_->Items()) {
        QAction* action = menu->addAction(ToQString(item->Caption()));
        action->setEnabled(item->Enabled());
        const auto keyed = std::ranges::find(keys_, item, &ItemKey::first);
        if (keyed != keys_.end()) {
            // Shown beside the caption; the window's shortcut does the work.
            action->setShortcuts(keyed->second);
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        connect(action, &QAction::triggered, this, [this, item] { Click(*item); });
    }
    menu->popup(widget->mapToGlobal(at));
}

void PopupMenuLink::Click(TMenuItem& item) {
    QMetaObject::invokeMethod(
        this,
        [&item] {
            if (item.Enabled() && item.OnClick) {
                const TNotifyEvent handler = item.OnClick;
                RunHandler([&] { handler(item); });
            }
        },
        Qt::QueuedConnection);
}
