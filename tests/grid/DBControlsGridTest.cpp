// The data-aware controls on a live record panel across the grid's paints: in browse state the
// grid hides the panel while it paints and gives the focus back; the focused edit keeps its
// text, caret and selection, and the record stays unmodified.
#include "tests/grid/GridFixture.h"

#include "platform/dbctrls/DBCtrls.h"

using namespace gridtest;

namespace {

class DBControlsGridTest : public GridTest {};

TEST_F(DBControlsGridTest, APaintInBrowseStateKeepsTheFocusedEditsCaretAndSelection) {
    MakeForm();
    auto* city = new TDBEdit(form);
    city->SetName("CityEdit");
    city->SetParent(panel);
    city->SetBounds(120, 8, 70, 20);
    city->SetDataSource(source);
    city->SetDataField("City");
    MakeGrid();
    grid->SetDataSource(source);
    grid->SetRecordPanel(panel);
    form->Show();
    Pump();
    city->SetFocus();
    Pump();
    city->SetSelStart(2);
    city->SetSelLength(3);
    String text = city->Text();
    ASSERT_EQ(table->State(), dsBrowse);
    PaintAll();
    ASSERT_FALSE(grid->Painted.empty()); // the rows were painted, the panel hidden meanwhile
    EXPECT_TRUE(city->Focused());
    EXPECT_EQ(form->ActiveControl(), city);
    EXPECT_EQ(city->Text(), text);
    EXPECT_EQ(city->SelStart(), 2);
    EXPECT_EQ(city->SelLength(), 3);
    EXPECT_FALSE(city->DataLink()->Modified());
    EXPECT_EQ(table->State(), dsBrowse);
    // The next key replaces only the selection.
    win::user::QueueChar('x');
    Pump();
    EXPECT_EQ(city->Text(), text.substr(0, 2) + "x" + text.substr(5));
    EXPECT_EQ(table->State(), dsEdit);
}

} // namespace
