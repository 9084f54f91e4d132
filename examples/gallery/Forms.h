// The gallery's forms, read from the text form files in forms/: "panels" (panels, a label and
// bevel captions), "controls" (one of every standard control on a notebook with a tab set) and
// "grid" (a TwwDBGrid over the sample CUSTOMER table) and "plx" (the multi-record grid over the
// same table, its record panel an outer lowered panel holding two raised ones with captions) and
// "dbctrls" (one of each data-aware control, the lookup ones too, over the sample ORDERS,
// CUSTOMER, EMPLOYEE and BIOLIFE tables) and "packs" (one of each pack control, the grid pack's
// combos, the entry fields and the combo pack's combos, over ORDERS, CUSTOMER and EMPLOYEE).
// Each is shown live in the window and rendered onto the sheet and to its own PNG in both looks.
#pragma once
#include "platform/vcl/Forms.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/Settings.h"

#include <string>

namespace gallery {

// The root class of every gallery form; its handlers are the ones the form files name.
class TGalleryForm : public TForm {
    PLX_CLASS(TGalleryForm, TForm)
    explicit TGalleryForm(TComponent* AOwner) : TForm(AOwner) {}

    void TabsChange(TObject* Sender, Integer NewTab, bool& AllowChange);
    void OkButtonClick(TObject* Sender);
    void CancelButtonClick(TObject* Sender);
    // The grid form's pop-up menu: to the first or the last customer.
    void FirstItemClick(TObject* Sender);
    void LastItemClick(TObject* Sender);

  private:
    void SayPressed(const char* what);
};

inline constexpr const char* kFormNames[] = {"panels", "controls", "grid", "plx", "dbctrls",
                                             "packs"};

// Makes Application and Screen and registers every control class and the gallery form.
void StartClassLibrary();
void StopClassLibrary(); // frees Application, Screen and every form

// Reads forms/NAME.dfm into a new form owned by Application (raises EReadError).
TGalleryForm* LoadForm(const std::string& name);

// A form drawn on its own screen in one look: the whole window and its client area.
struct FormShot {
    win::gdi::Surface window;
    win::gdi::Surface client;
};
// Builds the form afresh on a reset window system in the given look and takes its pictures;
// the window system, the screen and the version are put back afterwards.
FormShot ShootForm(const std::string& name, win::WinVersion version);
// The same, taken once per run and kept.
const FormShot& Shot(const std::string& name, win::WinVersion version);

} // namespace gallery
