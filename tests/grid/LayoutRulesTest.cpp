// Layout rules at their edges: row 0 without titles, record widths in narrow fonts and rooms,
// the first layout with row lines, and the design-time refusal box.
#include "tests/grid/GridFixture.h"

#include "platform/vcl/Dialogs.h"

using namespace win;
using namespace gridtest;

namespace {

TEST_F(GridTest, WithoutTitlesRowZeroIsADataRowOfTheRecordHeight) {
    MakeForm();
    MakeGrid();
    TPanel* title = MakePanel("Title", form, 0, 200, 200, 30);
    grid->SetAutoTitleHeight(false);
    grid->SetOptions(grid->Options() + dgTitles);
    grid->SetTitlePanel(title);
    grid->SetDataSource(source);
    grid->SetRecordPanel(panel);
    form->Show();
    Pump();
    ASSERT_EQ(grid->RowHeights(0), 30);
    grid->SetOptions(grid->Options() - dgTitles);
    EXPECT_EQ(grid->RowHeights(0), 40);
    EXPECT_EQ(grid->RowHeights(1), 40);
    grid->SetOptions(grid->Options() + dgTitles);
    EXPECT_EQ(grid->RowHeights(0), 30);
}

TEST_F(GridTest, RecordWidthInNarrowFontsAndRooms) {
    MakeBoundGrid();
    // A "0" of 3 pixels (Arial -5): the column is W wide, not one character wider.
    grid->Font()->SetName("Arial");
    grid->Font()->SetHeight(-5);
    ASSERT_EQ(grid->ZeroWidth(), 3);
    grid->UpdateLayout();
    const int room = grid->ClientWidth() - grid->IndicatorWidth();
    EXPECT_EQ(panel->Width(), (room - 4) / 3 * 3 + 4);
    EXPECT_EQ(table->Fields(grid->FDisplayFieldIndex)->DisplayWidth(), (panel->Width() - 4) / 3);
    EXPECT_EQ(grid->ColWidths(grid->IndicatorOffset()), panel->Width());

    // A room beside the indicator under 4 pixels: the record takes the room.
    grid->SetAutoWidth(false);
    grid->SetOptions(grid->Options() + dgIndicator);
    grid->SetClientWidth(Integer(grid->IndicatorWidth() + 2));
    grid->UpdateLayout();
    EXPECT_EQ(panel->Width(), 2);
}

TEST_F(GridTest, FirstLayoutWithRowLinesCountsRowsAtTheRecordHeight) {
    MakeForm();
    // One visible field already: choosing the displayed field hides none, so no layout notice
    // sets the row heights before the height step counts the rows.
    table->Fields(1)->SetVisible(false);
    table->Fields(2)->SetVisible(false);
    MakeGrid();
    grid->SetOptions(grid->Options() + dgRowLines);
    form->Show();
    Pump();
    grid->SetDataSource(source);
    ASSERT_EQ(grid->Height(), 152); // the row lines added VisibleRowCount + 1 at font height
    grid->SetRecordPanel(panel);
    // 150 client pixels hold 3 records of 40 with their lines; Rem = 30, and the height adds
    // VisibleRowCount (3) + 1 line pixels: 152 - 30 + 4.
    EXPECT_EQ(grid->Height(), 126);
    grid->UpdateLayout();
    EXPECT_EQ(grid->Height(), 126);
}

TEST_F(GridTest, TheDesignTimeRefusalIsAnErrorMessageDialog) {
    MakeForm();
    MakeGrid();
    static std::vector<std::string>* shown;
    std::vector<std::string> boxes;
    shown = &boxes;
    auto saved = TApplication::MessageBoxProc;
    TApplication::MessageBoxProc = [](HWND, const char* text, const char* caption, UINT type) {
        shown->push_back(std::string(caption) + "|" + text + "|" + std::to_string(type));
        return int(IDOK);
    };
    MessageDlg("probe", mtInformation, TMsgDlgButtons{} + mbOK, 7);
    ASSERT_EQ(LastMessageDlgHelpContext(), 7);
    grid->SetDesigning(true);
    grid->SetDataSource(source);
    grid->SetDesigning(false);
    TApplication::MessageBoxProc = saved;
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "Error|The DataSet does not have any active fields.\r"
                        "Use the field editor to add the appropriate fields.|" +
                            std::to_string(MB_OK | MB_ICONSTOP));
    EXPECT_EQ(LastMessageDlgHelpContext(), 0);
}

} // namespace
