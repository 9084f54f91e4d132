// The grid pack's grid page: a form with a TwwDBGrid over the sample CUSTOMER table (titles,
// indicator, lines), moved by keys and clicked like a person would, then with a record being
// edited in the in-place editor; each scene is built on the screen surface and copied onto the
// sheet.
#include "examples/gallery/Pages.h"
#include "platform/db/engine/Aliases.h"
#include "platform/grids/wwDBGrid.h"
#include "platform/vcl/Forms.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/System.h"
#include "platform/win/user/WindowSystem.h"
#include "tools/mkdemodb/DemoDb.h"

namespace gallery {
namespace {

using namespace win;

constexpr int kSceneWidth = 380, kSceneHeight = 200;

void Key(UINT vk) {
    user::QueueKey(vk, true);
    user::QueueKey(vk, false);
    Application->ProcessMessages();
}

void Click(TControl* c, int x, int y) {
    POINT p = c->ClientToScreen({x, y});
    user::QueueMouse(user::Mouse::Move, p.x, p.y);
    user::QueueMouse(user::Mouse::LeftDown, p.x, p.y);
    user::QueueMouse(user::Mouse::LeftUp, p.x, p.y);
    Application->ProcessMessages();
}

// Builds the form; `editing` leaves a record in the editor.
void BuildScene(bool editing) {
    auto* form = new TForm(Application);
    form->SetCaption(editing ? "Editing a company" : "Customers");
    form->SetBounds(4, 4, kSceneWidth - 8, kSceneHeight - 8);
    auto* table = new TwwTable(form);
    table->SetDatabaseName("DBDEMOS");
    table->SetTableName("CUSTOMER.DB");
    table->Open();
    auto* source = new TwwDataSource(form);
    source->SetDataSet(table);
    auto* grid = new TwwDBGrid(form);
    grid->SetParent(form);
    grid->SetAlign(alClient);
    grid->SetDataSource(source);
    form->Show();
    form->SetActiveControl(grid);
    Application->ProcessMessages();
    // Down three records, a page and back, then a click on the second data row.
    for (UINT vk : {VK_DOWN, VK_DOWN, VK_DOWN, VK_NEXT, VK_PRIOR}) Key(vk);
    Click(grid, 60, grid->RowHeights(0) + grid->DefaultRowHeight() + 8);
    if (editing) {
        Key(VK_RIGHT);
        for (char c : std::string("Gallery Co.")) user::QueueChar(c);
        Application->ProcessMessages();
    }
    user::PumpUntilIdle();
}

} // namespace

void DrawGridPage(const Sheet& sheet, int top) {
    gdi::Surface savedScreen = gdi::Screen();
    int x = 8;
    try {
        demodb::MakeMissingTables(dbe::DemoDatabaseDirectory());
        for (bool editing : {false, true}) {
            user::ResetWindowSystem();
            gdi::SetScreenSize(kSceneWidth, kSceneHeight);
            FormsInitialization();
            InitWwDBGrid();
            BuildScene(editing);
            HDC screen = GetDC(0);
            BitBlt(sheet.Dc(), x, top, kSceneWidth, kSceneHeight, screen, 0, 0, SRCCOPY);
            ReleaseDC(0, screen);
            sheet.Label(x, top + kSceneHeight + 4,
                        editing ? "typing in the editor (the indicator shows the I-beam)"
                                : "moved by keys and a click");
            FormsFinalization();
            x += kSceneWidth + 16;
        }
    } catch (...) {
        FormsFinalization();
        user::ResetWindowSystem();
        gdi::Screen() = std::move(savedScreen);
        throw;
    }
    user::ResetWindowSystem();
    gdi::Screen() = std::move(savedScreen);
}

} // namespace gallery
