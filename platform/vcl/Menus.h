// Menus: menu items and the pop-up menu.
//
//   TMenuItem   a caption, an OnClick event and the items below it. The items a form file
//               nests in one belong to the form (their owner); the item only lists them, and an
//               item that goes leaves its parent's list. Items added in code without an owner
//               are freed with the item that lists them.
//   TPopupMenu  a component whose Items are shown by Popup(X, Y) in a small list window of its
//               own at that screen point, drawn in the look in force: a mouse click or Enter
//               chooses the item under the pointer or marked by Up/Down, Escape or a click
//               outside closes it. A control whose PopupMenu is set opens it at the pointer
//               when the right button goes up over it.
//
// While the list is open it holds the mouse capture and takes the keys through Application's
// message hook (handing every other message to the hook that was there), so the focus and the
// active form stay where they are; the hook is given back when the list closes, before the
// chosen item's OnClick runs. Without an application object it takes the focus instead.
#pragma once
#include "platform/vcl/Classes.h"
#include "platform/win/user/User.h"

#include <memory>
#include <vector>

class TPopupMenu;

class TMenuItem : public TComponent {
    PLX_CLASS(TMenuItem, TComponent)
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value) { FCaption = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }

    Integer Count() const { return Integer(FItems.size()); }
    TMenuItem* Items(Integer Index) const; // raises EListError out of range
    TMenuItem* Parent() const { return FParent; }
    // Appends Item (taken out of the list it was in); raises EInvalidOperation for the item
    // itself or one of its parents.
    void Add(TMenuItem* Item);
    void Remove(TMenuItem* Item);

    // Fires OnClick (an enabled item only).
    virtual void Click();

    void SetParentComponent(TComponent* Value) override;
    TComponent* GetParentComponent() const override;

    TNotifyEvent OnClick;

  private:
    friend class TPopupMenu;
    TPopupMenu* FMenu = nullptr; // the menu whose root item this is
    String FCaption;
    bool FEnabled = true;
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
};

class TPopupMenu : public TComponent {
    PLX_CLASS(TPopupMenu, TComponent)
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    // The root item: its items are the menu's lines.
    TMenuItem* Items() const { return FItems.get(); }
    // The control the menu was last opened over (set by the control before Popup).
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value);

    // Shows the list with its top-left at the screen point (moved to stay on the screen);
    // a menu already open closes first. A menu without items shows nothing.
    virtual void Popup(Integer X, Integer Y);
    // Takes the list away without a choice.
    void CloseUp();
    // The list's window while it is open, else 0.
    win::HWND ListWindow() const { return FWindow; }

    TNotifyEvent OnPopup;

  protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

  private:
    friend struct TPopupListState;
    std::unique_ptr<TMenuItem> FItems;
    TComponent* FPopupComponent = nullptr;
    win::HWND FWindow = 0;
};

// Registers the menu classes with the class registry (ControlsInitialization calls it). Safe to
// call more than once.
void MenusInitialization();
