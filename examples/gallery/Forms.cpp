// The gallery's forms: the form class, reading the files, and the pictures in each look.
#include "examples/gallery/Forms.h"
#include "grid/kvDBPLX.h"
#include "platform/grids/wwDBGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Tabs.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/system/System.h"
#include "platform/win/user/WindowSystem.h"

#include <algorithm>
#include <memory>

#ifndef PLX_GALLERY_FORMS_DIR
// Builds gallery forms from their text files and takes pictures of them in a chosen look.
// StartClassLibrary has to run before LoadForm, since it creates Application and registers the
// form class with its handler names. ShootForm gets this from SceneGuard, then loads and shows the
// form, lets it paint and crops the screen surface. The event handlers find their components by
// name and do nothing to one that is absent.
#define PLX_GALLERY_FORMS_DIR "examples/gallery/forms"
#endif

namespace gallery {

using namespace win;

void TGalleryForm::TabsChange(TObject*, Integer NewTab, bool& AllowChange) {
    auto* book = dynamic_cast<TNotebook*>(FindComponent("Book"));
    // A form without the notebook refuses every tab. With three pages, tab 2 is accepted while -1
    // and 3 are refused and the page stays.
    AllowChange = book && NewTab >= 0 && NewTab < book->PageCount();
    if (AllowChange) book->SetPageIndex(NewTab);
}

void TGalleryForm::SayPressed(const char* what) {
    if (auto* label = dynamic_cast<TLabel*>(FindComponent("ClickLabel")))
        label->SetCaption(String(what) + " pressed");
}

void TGalleryForm::OkButtonClick(TObject*) {
    SayPressed("OK");
}
void TGalleryForm::CancelButtonClick(TObject*) {
    SayPressed("Cancel");
}

void TGalleryForm::FirstItemClick(TObject*) {
    if (auto* table = dynamic_cast<TDataSet*>(FindComponent("CustomerTable"))) table->First();
}
void TGalleryForm::LastItemClick(TObject*) {
    if (auto* table = dynamic_cast<TDataSet*>(FindComponent("CustomerTable"))) table->Last();
}

void StartClassLibrary() {
    FormsInitialization();
    StdCtrlsInitialization();
    ExtCtrlsInitialization();
    TabsInitialization();
    InitWwDBGrid(); // the data units too: InitDBTables and InitWwTable run inside
    InitKvDBPLX();
    // This function runs again for every shot, but the class is registered once per process;
    // StopClassLibrary does not clear the flag.
    static bool registered = false;
    if (!registered) {
        registered = true;
        ::RegisterClass<TGalleryForm>()
            .Method("TabsChange", &TGalleryForm::TabsChange)
            .Method("OkButtonClick", &TGalleryForm::OkButtonClick)
            .Method("CancelButtonClick", &TGalleryForm::CancelButtonClick)
            .Method("FirstItemClick", &TGalleryForm::FirstItemClick)
            .Method("LastItemClick", &TGalleryForm::LastItemClick);
    }
    Application->SetTitle("Gallery");
}

void StopClassLibrary() {
    FormsFinalization();
}

TGalleryForm* LoadForm(const std::string& name) {
    // Until release, an exception from reading or from DoCreate destroys the half-built form.
    auto form = std::make_unique<TGalleryForm>(Application);
    TReader::ReadRootComponentFile(form.get(),
                                   std::string(PLX_GALLERY_FORMS_DIR) + "/" + name + ".dfm");
    form->DoCreate();
    return form.release(); // Application owns it
}

namespace {

gdi::Surface Crop(const gdi::Surface& s, RECT r) {
    RECT bounds = s.Bounds();
    // Clipping keeps the row copies inside the source. On an 800 x 600 screen, {700, 500, 900,
    // 700} becomes a 100 x 100 picture; a rectangle wholly outside gives an empty one.
    IntersectRect(&r, &r, &bounds);
    gdi::Surface out(r.right - r.left, r.bottom - r.top, false);
    for (int y = 0; y < out.height; ++y)
        std::copy_n(s.Row(r.top + y) + r.left, out.width, out.Row(y));
    return out;
}

// Puts back the window system, the screen and the version a shot changed, on every path.
class SceneGuard {
  public:
    // The old version and screen are saved in the initialisers, before the body replaces them.
    explicit SceneGuard(WinVersion version) : saved_(Settings().version), screen_(gdi::Screen()) {
        SetWindowsVersion(version);
        user::ResetWindowSystem();
        gdi::SetScreenSize(800, 600);
        StartClassLibrary();
    }
    ~SceneGuard() {
        StopClassLibrary();
        user::ResetWindowSystem();
        // The screen comes back only after the forms and windows are gone, so their teardown
        // cannot touch the restored picture.
        gdi::Screen() = std::move(screen_);
        SetWindowsVersion(saved_);
    }
    SceneGuard(const SceneGuard&) = delete;
    SceneGuard& operator=(const SceneGuard&) = delete;

  private:
    WinVersion saved_;
    gdi::Surface screen_;
};

} // namespace

FormShot ShootForm(const std::string& name, WinVersion version) {
    SceneGuard guard(version);
    TGalleryForm* form = LoadForm(name);
    form->SetBounds(0, 0, form->Width(), form->Height());
    form->Show();
    // Painting waits in the message queue; cropping before this would miss it.
    Application->ProcessMessages();
    RECT w;
    GetWindowRect(form->Handle(), &w);
    POINT o = form->ClientToScreen({0, 0});
    // Both crops are copied out before the guard's destructor replaces the screen.
    return {Crop(gdi::Screen(), w),
            Crop(gdi::Screen(), {o.x, o.y, o.x + form->ClientWidth(), o.y + form->ClientHeight()})};
}

} // namespace gallery
