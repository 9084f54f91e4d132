// The grid over the sample CUSTOMER table with a record panel of nested panels: one live panel
// over the current row, painted images on the other rows, the height snapped and the width
// fitted. The screen is written to build/test/grid-customer.png for a look.
#include "tests/grid/GridFixture.h"
#include "tools/mkdemodb/DemoDb.h"

#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/image/Png.h"

using namespace win;
using namespace gridtest;

namespace {

TEST_F(GridTest, SampleCustomerTableShowsOneLivePanelAndImages) {
    demodb::MakeDemoDatabase(dir);
    form = VclTest::MakeForm();
    form->SetBounds(0, 0, 560, 400);
    auto* customers = new TwwTable(form);
    customers->SetDatabaseName(dir);
    customers->SetTableName("CUSTOMER.DB");
    customers->Open();
    source = new TwwDataSource(form);
    source->SetDataSet(customers);
    panel = MakePanel("RecordPanel", form, 0, 0, 360, 50);
    panel->SetBevelInner(bvLowered);
    for (int i = 0; i < 3; ++i) {
        TPanel* p = MakePanel(("Box" + std::to_string(i)).c_str(), panel, 8 + 90 * i, 6, 84, 38);
        p->SetCaption("Box " + std::to_string(i));
        p->SetBevelOuter(bvLowered);
        p->SetColor(clWhite);
        MakePanel(("Mark" + std::to_string(i)).c_str(), p, 4, 4, 12, 12)->SetColor(clRed);
    }
    MakeGrid();
    grid->SetHeight(2 + 225); // 4.5 records
    grid->SetBackgroundColor(clYellow);
    form->Show();
    grid->SetDataSource(source);
    grid->SetRecordPanel(panel);
    customers->MoveBy(1);
    PaintAll();

    EXPECT_EQ(grid->Height(), 2 + 200);
    EXPECT_EQ(panel->Width(), (grid->ClientWidth() - 4) / 8 * 8 + 4);
    TRect current = grid->CellRect(grid->Col(), grid->Row());
    EXPECT_EQ(panel->Top(), grid->Top() + current.top + 1);
    EXPECT_EQ(std::count(grid->Painted.begin(), grid->Painted.end(), "panel RecordPanel"),
              grid->VisibleRowCount() - 1);

    gdi::Surface& screen = gdi::Screen();
    image::WritePng(screen, std::string(PLX_BUILD_DIR) + "/grid-customer.png");
    // On the screen: the painted rows show the record background, the current row the live
    // panel's own face.
    HDC dc = GetDC(0);
    POINT origin = grid->ClientToScreen({0, 0});
    for (Longint row = grid->TopRow(); row < grid->TopRow() + grid->VisibleRowCount(); ++row) {
        TRect cell = grid->CellRect(grid->Col(), row);
        COLORREF px = GetPixel(dc, origin.x + cell.left + 4, origin.y + cell.top + 25);
        if (row == grid->Row())
            EXPECT_EQ(px, GetSysColor(COLOR_BTNFACE)) << row;
        else
            EXPECT_EQ(px, RGB(255, 255, 0)) << row;
    }
    ReleaseDC(0, dc);
}

} // namespace
