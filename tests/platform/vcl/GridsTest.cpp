#include "platform/vcl/Grids.h"
#include "platform/vcl/TypInfo.h"
#include "tests/platform/vcl/VclFixture.h"

#include <sstream>

using namespace win;
using namespace vcltest;

namespace {

// A grid that logs every cell its paint loop hands to DrawCell, with the draw state.
class TRecordingGrid : public TCustomGrid {
    PLX_CLASS(TRecordingGrid, TCustomGrid)
    explicit TRecordingGrid(TComponent* owner) : TCustomGrid(owner) {}
    std::vector<std::string> Cells;
    using TCustomGrid::EditorMode;

  protected:
    void DrawCell(Longint c, Longint r, const TRect& rect, TGridDrawState s) override {
        std::ostringstream o;
        o << c << "," << r;
        if (s.Contains(gdFixed)) o << " fixed";
        if (s.Contains(gdSelected)) o << " selected";
        if (s.Contains(gdFocused)) o << " focused";
        Cells.push_back(o.str());
        inherited::DrawCell(c, r, rect, s);
    }
    String GetEditText(Longint c, Longint r) override {
        return "cell " + std::to_string(c) + "," + std::to_string(r);
    }
    void SetEditText(Longint c, Longint r, const String& v) override {
        Written.push_back(std::to_string(c) + "," + std::to_string(r) + "=" + v);
    }

  public:
    std::vector<std::string> Written;
};

// Logs the grid's mouse events.
struct MouseLog {
    std::vector<std::string> log;
    void Up(TObject*, TMouseButton, TShiftState, Integer x, Integer y) {
        log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    }
    void Move(TObject*, TShiftState, Integer, Integer) { log.push_back("move"); }
};

class GridsTest : public VclTest {
  protected:
    TProbeForm* form = nullptr;
    TRecordingGrid* grid = nullptr;

    // A 4 x 5 grid of 20 x 10 cells with one fixed row and column, lines of 1 pixel, no
    // border and no scroll bars: cell (c, r) starts at (21c, 11r).
    void MakeGrid(int width = 200, int height = 100) {
        form = MakeForm();
        grid = new TRecordingGrid(form);
        grid->SetName("Grid");
        grid->SetBorderStyle(bsNone);
        grid->SetScrollBars(ssNone);
        grid->SetParent(form);
        grid->SetBounds(10, 10, Integer(width), Integer(height));
        grid->SetColCount(4);
        grid->SetRowCount(5);
        grid->SetDefaultColWidth(20);
        grid->SetDefaultRowHeight(10);
        form->Show();
        Pump();
    }
    void Focus() {
        form->SetActiveControl(grid);
        Pump();
    }
    // Paints the whole grid now and returns the cells it drew.
    std::vector<std::string> PaintAll() {
        grid->Cells.clear();
        grid->Invalidate();
        grid->Update();
        return grid->Cells;
    }
    POINT ScreenOf(int x, int y) { return grid->ClientToScreen({x, y}); }
    void MouseAt(user::Mouse m, int x, int y) {
        POINT p = ScreenOf(x, y);
        user::QueueMouse(m, p.x, p.y);
    }
    void ClickAt(int x, int y) {
        MouseAt(user::Mouse::Move, x, y);
        MouseAt(user::Mouse::LeftDown, x, y);
        MouseAt(user::Mouse::LeftUp, x, y);
        Pump();
    }
    COLORREF PixelAt(int x, int y) {
        HDC dc = GetDC(grid->Handle());
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(grid->Handle(), dc);
        return c;
    }
};

TEST_F(GridsTest, PaintLoopVisitsCellsRowByRowWithTheirDrawStates) {
    MakeGrid(84, 40); // 4 columns fit; rows 0..2 fully and row 3 in part
    Focus();
    std::vector<std::string> expected = {
        "0,0 fixed", "1,0 fixed",
        "2,0 fixed", "3,0 fixed", //
        "0,1 fixed", "1,1 selected focused",
        "2,1",       "3,1", //
        "0,2 fixed", "1,2",
        "2,2",       "3,2", //
        "0,3 fixed", "1,3",
        "2,3",       "3,3",
    };
    EXPECT_EQ(PaintAll(), expected);

    // Only the cells that meet the update region are drawn.
    grid->Cells.clear();
    grid->InvalidateCell(2, 2);
    grid->Update();
    EXPECT_EQ(grid->Cells, (std::vector<std::string>{"2,2"}));

    // Without the focus the current cell is only selected.
    form->SetActiveControl(nullptr);
    SetFocus(form->Handle());
    Pump();
    std::vector<std::string> cells = PaintAll();
    EXPECT_EQ(cells[5], "1,1 selected");
}

TEST_F(GridsTest, GeometryOfCellsAndVisibleCounts) {
    MakeGrid(84, 45);
    EXPECT_EQ(grid->CellRect(1, 1), (TRect{21, 11, 41, 21}));
    EXPECT_EQ(grid->CellRect(0, 2), (TRect{0, 22, 20, 32}));
    // Fully visible scrolling rows: 11..21, 22..32, 33..43; the fourth ends at 54 > 45.
    EXPECT_EQ(grid->VisibleRowCount(), 3);
    EXPECT_EQ(grid->VisibleColCount(), 3);
    struct Case {
        int x, y;
        TGridCoord cell;
    };
    for (const Case& c : {Case{0, 0, {0, 0}}, Case{20, 10, {0, 0}}, Case{21, 11, {1, 1}},
                          Case{83, 44, {3, 4}}, Case{150, 5, {-1, 0}}})
        EXPECT_EQ(grid->MouseCoord(Integer(c.x), Integer(c.y)), c.cell) << c.x << "," << c.y;

    // Scrolled: the fixed row stays, row 2 follows it.
    grid->SetTopRow(2);
    EXPECT_EQ(grid->CellRect(1, 2), (TRect{21, 11, 41, 21}));
    EXPECT_EQ(grid->CellRect(1, 1), (TRect{0, 0, 0, 0}));
    EXPECT_EQ(grid->VisibleRowCount(), 3);
    // A top row past the end is pulled back to the last row.
    grid->SetTopRow(99);
    EXPECT_EQ(grid->TopRow(), 4);
}

TEST_F(GridsTest, DefaultRowHeightDropsPerRowHeights) {
    MakeGrid();
    grid->SetRowHeights(2, 30);
    EXPECT_EQ(grid->RowHeights(2), 30);
    EXPECT_EQ(grid->CellRect(1, 3).top, 11 + 11 + 31);
    grid->SetDefaultRowHeight(12);
    EXPECT_EQ(grid->RowHeights(2), 12);
    EXPECT_EQ(grid->CellRect(1, 3).top, 39);
    EXPECT_THROW(grid->SetRowHeights(5, 10), EInvalidOperation);
    EXPECT_THROW(grid->SetFixedCols(4), EInvalidOperation);
}

TEST_F(GridsTest, KeysMoveTheCurrentCellAndScrollItIntoView) {
    MakeGrid(84, 45); // three fully visible data rows
    grid->SetRowCount(20);
    grid->SetOptions(grid->Options() + goTabs);
    Focus();
    struct Case {
        UINT vk;
        bool ctrl;
        Longint col, row, top;
    };
    const Case cases[] = {
        {VK_DOWN, false, 1, 2, 1}, {VK_RIGHT, false, 2, 2, 1}, {VK_NEXT, false, 2, 5, 3},
        {VK_UP, false, 2, 4, 3},   {VK_END, false, 3, 4, 3},   {VK_HOME, false, 1, 4, 3},
        {VK_END, true, 3, 19, 17}, {VK_HOME, true, 1, 1, 1},   {VK_UP, false, 1, 1, 1},
        {VK_TAB, false, 2, 1, 1},  {VK_PRIOR, false, 2, 1, 1}, {VK_LEFT, false, 1, 1, 1},
        {VK_LEFT, false, 1, 1, 1},
    };
    for (const Case& c : cases) {
        if (c.ctrl) user::QueueKey(VK_CONTROL, true);
        Key(c.vk);
        if (c.ctrl) user::QueueKey(VK_CONTROL, false);
        Pump();
        EXPECT_EQ(grid->Col(), c.col) << c.vk;
        EXPECT_EQ(grid->Row(), c.row) << c.vk;
        EXPECT_EQ(grid->TopRow(), c.top) << c.vk;
    }
}

TEST_F(GridsTest, MouseSelectsAndCaptureKeepsTheButtonUp) {
    MakeGrid();
    MouseLog log;
    grid->OnMouseUp = TMouseEvent(&log, &MouseLog::Up);
    ClickAt(45, 25); // cell (2, 2)
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(grid->Focused());

    // A window appears under the pointer between button-down and button-up: the grid that
    // took the button-down still gets the button-up.
    auto* cover = form->Add("Cover", nullptr, 50, 30);
    cover->Hide();
    Pump();
    log.log.clear();
    MouseAt(user::Mouse::Move, 50, 30);
    MouseAt(user::Mouse::LeftDown, 50, 30);
    Pump();
    EXPECT_EQ(GetCapture(), grid->Handle());
    cover->SetBounds(50, 30, 60, 40);
    cover->Show();
    Pump();
    MouseAt(user::Mouse::LeftUp, 50, 30);
    Pump();
    EXPECT_EQ(log.log, (std::vector<std::string>{"up 50,30"}));
    EXPECT_EQ(GetCapture(), HWND(0));

    // Range selection by dragging with goRangeSelect.
    MouseAt(user::Mouse::Move, 25, 15);
    MouseAt(user::Mouse::LeftDown, 25, 15); // (1, 1)
    MouseAt(user::Mouse::Move, 65, 35);     // (3, 3)
    MouseAt(user::Mouse::LeftUp, 65, 35);
    Pump();
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 3, 3}));
}

TEST_F(GridsTest, ColumnSizingByDragInTheFixedRow) {
    MakeGrid();
    grid->SetOptions(grid->Options() + goColSizing);
    MouseLog log;
    grid->OnMouseMove = TMouseMoveEvent(&log, &MouseLog::Move);
    grid->OnMouseUp = TMouseEvent(&log, &MouseLog::Up);
    // Column 1 ends at 41 (its line at 41); drag the edge to 51.
    MouseAt(user::Mouse::Move, 41, 5);
    MouseAt(user::Mouse::LeftDown, 41, 5);
    Pump();
    EXPECT_EQ(grid->GridState(), gsColSizing);
    MouseAt(user::Mouse::Move, 51, 5);
    MouseAt(user::Mouse::LeftUp, 51, 5);
    Pump();
    EXPECT_EQ(grid->GridState(), gsNormal);
    EXPECT_EQ(grid->ColWidths(1), 30);
    EXPECT_EQ(grid->CellRect(2, 1).left, 52);
    EXPECT_EQ(log.log, (std::vector<std::string>{"move", "move", "up 51,5"}));
}

TEST_F(GridsTest, EditorOpensOnF2TypingOrASecondClickOnly) {
    MakeGrid();
    grid->SetOptions(grid->Options() + goEditing);
    // The click that gives the grid the focus moves the cell but opens no editor.
    ClickAt(45, 25);
    EXPECT_TRUE(grid->Focused());
    EXPECT_FALSE(grid->EditorMode());
    // A second click on the current cell opens it.
    ClickAt(45, 25);
    ASSERT_TRUE(grid->EditorMode());
    TInplaceEdit* e = grid->InplaceEditor();
    EXPECT_EQ(e->EditText(), "cell 2,2");
    EXPECT_EQ(GetFocus(), e->Handle());
    EXPECT_EQ(e->BoundsRect(), grid->CellRect(2, 2));
    // The paint loop skips the cell under the editor.
    std::vector<std::string> cells = PaintAll();
    EXPECT_EQ(std::count(cells.begin(), cells.end(), "2,2 selected focused"), 0);
    EXPECT_EQ(cells.size(), size_t(4 * 5 - 1));

    // Typing changes the text; moving away writes it back and hides the editor.
    user::QueueChar('x');
    Pump();
    Key(VK_DOWN);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_FALSE(e->Visible());
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Written, (std::vector<std::string>{"2,2=x"}));
    EXPECT_EQ(GetFocus(), grid->Handle());

    // F2 opens it; Escape closes it without writing.
    Key(VK_F1 + 1);
    EXPECT_TRUE(grid->EditorMode());
    user::QueueChar('y');
    Pump();
    Key(VK_ESCAPE);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Written.size(), 1u);

    // Typing on the grid opens the editor with the typed character.
    user::QueueChar('z');
    Pump();
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_EQ(e->EditText(), "z");
}

TEST_F(GridsTest, DefaultFillColours) {
    MakeGrid();
    // Unfocused: the current cell is selected and not focused, so it is highlighted.
    form->SetActiveControl(nullptr);
    SetFocus(form->Handle());
    Pump();
    PaintAll();
    EXPECT_EQ(PixelAt(30, 15), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(PixelAt(50, 15), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(PixelAt(10, 5), GetSysColor(COLOR_BTNFACE));
    // Focused: the current cell keeps the window colour (a focus rectangle marks it).
    Focus();
    PaintAll();
    EXPECT_EQ(PixelAt(30, 15), GetSysColor(COLOR_WINDOW));
}

TEST_F(GridsTest, BorderStyleIsReadForEveryGridClass) {
    GridsInitialization();
    const TPropInfo* p = FindPropInfo(TRecordingGrid::StaticClass(), "BorderStyle");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, FindPropInfo(TCustomGrid::StaticClass(), "BorderStyle"));
}

} // namespace
