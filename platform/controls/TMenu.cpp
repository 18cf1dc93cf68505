/*
 * Ties popup menus to controls through link objects that the control's widget owns and the menu
 * tracks.
 */
#include "TMenu.h"

#include "TControl.h"
#include "platform/controls/qt/PopupMenuLink.h"

#include <QPointer>
#include <QWidget>

struct TPopupMenu::Links {
    std::vector<QPointer<PopupMenuLink>> links;
};

TMenuItem::TMenuItem(TComponent* owner)
    : TComponent(owner) {}

TPopupMenu::TPopupMenu(TComponent* owner)
    : TComponent(owner)
    , links_(std::make_unique<Links>()) {}

TPopupMenu::~TPopupMenu() {
    // A widget that outlives the menu opens nothing more.
    for (const QPointer<PopupMenuLink>& link : links_->links) {
        // The QPointer is null once the widget has deleted its link, and deleting null does
        // nothing, so either side may go first.
        delete link.data();
    }
}

void SetPopupMenu(TControl& control, TPopupMenu& menu) {
    auto* link = new PopupMenuLink(*control.Widget(), menu); // owned by the widget
    menu.links_->links.emplace_back(link);
}
