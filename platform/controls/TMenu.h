#pragma once

#include "TComponent.h"
#include "TEvents.h"

#include <memory>
#include <string>
#include <vector>

class TControl;

// The desktop's standard keys a menu item may answer to anywhere in its
// window.
enum class TShortCut {
    scNone,
    scSave, // the desktop's key for saving, Ctrl+S
};

// One entry of a popup menu. Clicking it, or pressing its shortcut, runs
// OnClick with the item as the sender, on the event loop's next pass, once
// the menu has gone.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }

    // A disabled item shows greyed and neither its click nor its shortcut
    // does anything.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut) { shortCut_ = shortCut; }

    TNotifyEvent OnClick;

private:
    std::string caption_;
    bool enabled_ = true;
    TShortCut shortCut_ = TShortCut::scNone;
};

class PopupMenuLink;

// A menu that a right click on its control opens at the pointer. Its items'
// shortcuts work anywhere in the control's window; the menu is no Tab stop.
class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;

    // Appends item, which stays its owner's.
    void Add(TMenuItem& item) { items_.push_back(&item); }
    const std::vector<TMenuItem*>& Items() const { return items_; }

    // Runs before the menu opens, and before an item's shortcut is acted
    // on, so that it may set the items as they are to be shown.
    TNotifyEvent OnPopup;

private:
    friend void SetPopupMenu(TControl& control, TPopupMenu& menu);
    friend class PopupMenuLink;
    struct Links;

    std::vector<TMenuItem*> items_;
    std::unique_ptr<Links> links_;
};

// Makes menu the control's popup menu and its items' shortcuts (as they are
// now) keys of the control's window; of two items with the same shortcut,
// the first answers it. Attach it once the control is on its window.
void SetPopupMenu(TControl& control, TPopupMenu& menu);
