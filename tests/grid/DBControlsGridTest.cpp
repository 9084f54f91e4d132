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

// Keys typed on the focused grid itself (after a click on the bare row or a disabled control)
// start no in-place edit under the live panel, where the text could not be seen; without a
// record panel the grid edits its cell as the base grid does.
TEST_F(DBControlsGridTest, TypingOnTheGridEditsNoCellUnderTheRecordPanel) {
    MakeBoundGrid();
    grid->SetFocus();
    Pump();
    ASSERT_TRUE(grid->Focused());
    auto record = [&] {
        String s;
        for (int i = 0; i < table->FieldCount(); ++i) s += table->Fields(i)->AsString() + ";";
        return s;
    };
    String before = record();
    for (char ch : std::string("9z\r")) win::user::QueueChar(ch);
    Pump();
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(record(), before);

    grid->SetRecordPanel(nullptr);
    Pump();
    win::user::QueueChar('9');
    Pump();
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_EQ(table->State(), dsEdit);
}

} // namespace
