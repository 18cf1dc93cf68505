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

PopupMenuLink::PopupMenuLink(QWidget& widget, TPopupMenu& menu)
    : QObject(&widget)
    , menu_(&menu) {
    widget.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&widget, &QWidget::customContextMenuRequested, this, &PopupMenuLink::Open);
    for (TMenuItem* item : menu.Items()) {
        if (item->ShortCut() != TShortCut::scSave) {
            continue;
        }
        auto* shortcut = new QShortcut(QKeySequence::Save, widget.window()); // owned by it
        shortcut->setContext(Qt::WindowShortcut);
        // The shortcut goes with the link, not only with the window.
        connect(this, &QObject::destroyed, shortcut, &QObject::deleteLater);
        connect(shortcut, &QShortcut::activated, this, [this, item] {
            RunPopup();
            Click(*item);
        });
    }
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
        if (item->ShortCut() == TShortCut::scSave) {
            // Shown beside the caption; the window's shortcut does the work.
            action->setShortcut(QKeySequence::Save);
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
