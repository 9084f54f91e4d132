// The record and title panels against faults of their placement: a panel that holds its own
// grid, and the cursor's row after an insert is cancelled.
#include "tests/grid/GridFixture.h"

#include "platform/vcl/FormReader.h"
#include "platform/win/user/User.h"

using namespace win;
using namespace gridtest;

namespace {

// Dispatches what the queue holds, at most `limit` messages; true when it ran empty.
bool PumpAtMost(int limit) {
    MSG m;
    for (int i = 0; i < limit; ++i) {
        if (!PeekMessage(&m, 0, 0, 0, PM_REMOVE)) return true;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return false;
}

TEST_F(GridTest, AStoredRecordPanelHoldingItsGridIsAReadErrorNotAHang) {
    MakeCustomers(dir, 8);
    struct Case {
        const char* what;
        const char* around; // the panels between the record panel and the grid
        const char* message;
    } cases[] = {
        {"directly", "", "grid.dfm:9: The record panel RecordPanel contains the grid Grid itself"},
        {"deeper", "    object Nested: TPanel\n",
         "grid.dfm:10: The record panel RecordPanel contains the grid Grid itself"},
    };
    for (const Case& c : cases) {
        form = VclTest::MakeForm();
        std::string text = "object Form: TProbeForm\n"  // 1
                           "  object Table: TwwTable\n" // 2
                           "    DatabaseName = '" +
                           dir +
                           "'\n"                               // 3
                           "    TableName = 'CUST.DB'\n"       // 4
                           "    Active = True\n"               // 5
                           "  end\n"                           // 6
                           "  object RecordPanel: TPanel\n" +  // 7
                           std::string(c.around) +             // (8)
                           "    object Grid: TkvDBPLX\n"       // 8 (9)
                           "      RecordPanel = RecordPanel\n" // 9 (10)
                           "    end\n" +
                           (*c.around ? "    end\n" : "") +
                           "  end\n"
                           "end\n";
        try {
            TReader::ReadRootComponent(form, text, "grid.dfm");
            ADD_FAILURE() << c.what << ": read";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.what;
        }
        delete form;
        form = nullptr;
    }
}

TEST_F(GridTest, APanelHoldingTheGridIsRefusedAsRecordOrTitlePanel) {
    MakeForm();
    MakeGrid();
    grid->SetParent(inner);
    try {
        grid->SetRecordPanel(panel);
        ADD_FAILURE() << "record panel taken";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "The record panel RecordPanel contains the grid Grid itself");
    }
    try {
        grid->SetTitlePanel(nested);
        ADD_FAILURE() << "title panel taken";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "The title panel Nested contains the grid Grid itself");
    }
    EXPECT_EQ(grid->RecordPanel(), nullptr);
    EXPECT_EQ(grid->TitlePanel(), nullptr);
    EXPECT_EQ(grid->Parent(), inner);
}

// A grid moved into its record panel after the panel was assigned: the paint leaves the panel
// shown, so the grid is painted once and the queue runs empty.
TEST_F(GridTest, ThePaintNeverHidesARecordPanelThatHoldsTheGrid) {
    MakeForm();
    MakeGrid();
    grid->SetDataSource(source);
    grid->SetRecordPanel(panel);
    form->Show();
    Pump();
    panel->SetBounds(0, 200, 480, 160);
    grid->SetParent(panel);
    grid->SetBounds(5, 5, 300, 150);
    grid->Invalidate();
    EXPECT_TRUE(PumpAtMost(2000));
    EXPECT_TRUE(panel->Visible());
    EXPECT_TRUE(grid->Visible());
}

// Insert then Cancel on every row of a window of four rows over eight records: the cursor comes
// back to the record it started from, on its row, with the rows around it as before.
TEST_F(GridTest, CancellingAnInsertReturnsToItsRecordOnEveryRowOfTheWindow) {
    MakeBoundGrid(8);
    grid->SetHeight(Integer(4 * 40 + 2));
    Pump();
    ASSERT_EQ(grid->VisibleRowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        table->First();
        table->MoveBy(row);
        Pump();
        Longint gridRow = grid->Row();
        table->Insert();
        Pump();
        table->Cancel();
        Pump();
        EXPECT_EQ(table->FieldByName("CustNo")->AsInteger(), row + 1) << "row " << row;
        EXPECT_EQ(grid->Row(), gridRow) << "row " << row;
        table->First();
        EXPECT_EQ(table->FieldByName("CustNo")->AsInteger(), 1);
    }
}

} // namespace
