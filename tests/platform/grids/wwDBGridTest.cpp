#include "platform/grids/wwDBGrid.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/Menus.h"
#include "platform/win/gdi/Fonts.h"
#include "tests/platform/db/DbFixture.h"
#include "tests/platform/vcl/VclFixture.h"

using namespace win;
using namespace vcltest;

namespace {

// What the application asked the message box to show, and the answer it gets.
std::vector<std::string> g_boxes;
int g_answer = IDOK;
int StubBox(HWND, const char* text, const char*, UINT) {
    g_boxes.push_back(text);
    return g_answer;
}

// A grid that logs, for each data cell its paint hands to the data-cell step, the record the
// dataset's fields read at that moment; it can be told to throw on one row.
class TProbeDBGrid : public TwwDBGrid {
    PLX_CLASS(TProbeDBGrid, TwwDBGrid)
    explicit TProbeDBGrid(TComponent* owner) : TwwDBGrid(owner) {}
    std::vector<int> Seen;
    int ThrowAt = -1;
    using TCustomGrid::CellRect;
    using TCustomGrid::Row;

  protected:
    void DrawRecordCell(const TRect& r, TField* f, TGridDrawState s) override {
        int num = int(DataLink()->DataSet()->FieldByName("Num")->AsInteger());
        Seen.push_back(num);
        if (num == ThrowAt) throw EDatabaseError("broken row");
        inherited::DrawRecordCell(r, f, s);
    }
};

class WwDBGridTest : public VclTest {
  protected:
    std::string dir;
    TProbeForm* form = nullptr;
    TwwTable* table = nullptr;
    TwwDataSource* source = nullptr;
    TProbeDBGrid* grid = nullptr;

    void SetUp() override {
        VclTest::SetUp();
        InitWwDBGrid();
        dir = FreshTestDir();
        g_boxes.clear();
        g_answer = IDOK;
        Application->MessageBoxProc = StubBox;
    }
    void TearDown() override {
        Application->MessageBoxProc = MessageBox;
        VclTest::TearDown();
    }

    // NUMS with `count` records under a grid in the test face, with no border: the title row
    // is 16 pixels (13 + 3) and each data row 16 plus its line, so data row k starts at 17k.
    // The client height holds `rows` data rows.
    void MakeGrid(int count, int rows = 5) {
        MakeNums(dir, count);
        form = MakeForm();
        table = new TwwTable(form);
        table->SetDatabaseName(dir);
        table->SetTableName("NUMS.DB");
        table->Open();
        source = new TwwDataSource(form);
        source->SetDataSet(table);
        grid = new TProbeDBGrid(form);
        grid->SetName("Grid");
        grid->Font()->SetName(gdi::kTestFaceName);
        grid->TitleFont()->SetName(gdi::kTestFaceName);
        grid->SetBorderStyle(bsNone);
        grid->SetParent(form);
        grid->SetBounds(10, 10, 500, Integer(17 + 17 * rows));
        grid->SetDataSource(source);
        form->Show();
        Pump();
    }
    int Num() { return int(table->FieldByName("Num")->AsInteger()); }
    void ClickRow(int row, int x = 60) {
        POINT p = grid->ClientToScreen({x, 17 * row + 8});
        user::QueueMouse(user::Mouse::Move, p.x, p.y);
        user::QueueMouse(user::Mouse::LeftDown, p.x, p.y);
        user::QueueMouse(user::Mouse::LeftUp, p.x, p.y);
        Pump();
    }
    void CtrlKey(UINT vk) {
        user::QueueKey(VK_CONTROL, true);
        user::QueueKey(vk, true);
        user::QueueKey(vk, false);
        user::QueueKey(VK_CONTROL, false);
        Pump();
    }
};

TEST_F(WwDBGridTest, DefaultsAndTheOptionsWriter) {
    MakeGrid(3);
    auto* fresh = new TwwDBGrid(form);
    TwwDBGridOptions defaults = TwwDBGridOptions{} + dgEditing + dgTitles + dgIndicator +
                                dgColumnResize + dgColLines + dgRowLines + dgTabs +
                                dgConfirmDelete + dgCancelOnExit;
    EXPECT_EQ(fresh->Options(), defaults);
    EXPECT_EQ(fresh->BorderStyle(), bsSingle);
    EXPECT_TRUE(fresh->DefaultDrawing());
    EXPECT_TRUE(fresh->TabStop());

    // Without titles and indicator the first data row starts at the top left.
    grid->SetOptions(grid->Options() - dgTitles - dgIndicator);
    EXPECT_EQ(grid->TitleOffset(), 0);
    EXPECT_EQ(grid->CellRect(0, 0), (TRect{0, 0, grid->ColWidths(0), 16}));
    EXPECT_EQ(grid->Col(), 0);
    // Without row lines no line follows the rows.
    grid->SetOptions(grid->Options() - dgRowLines);
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->CellRect(0, 1).top, 16);
    EXPECT_FALSE(grid->TCustomGrid::Options().Contains(goHorzLine));
}

TEST_F(WwDBGridTest, PlainTableIsRefusedWithABox) {
    MakeGrid(3);
    auto* plain = new TTable(form);
    plain->SetDatabaseName(dir);
    plain->SetTableName("NUMS.DB");
    auto* plainSource = new TwwDataSource(form);
    plainSource->SetDataSet(plain);
    grid->SetDataSource(plainSource);
    EXPECT_EQ(g_boxes, (std::vector<std::string>{
                           "wwGrid must use descendent of TwwTable, TwwQuery, or TwwQBE."}));
    EXPECT_EQ(grid->DataSource(), nullptr);
    EXPECT_FALSE(grid->DataLink()->Active());

    // A TwwTable binds without a box; freeing its data source unbinds the grid.
    g_boxes.clear();
    grid->SetDataSource(source);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_TRUE(grid->DataLink()->Active());
    delete source;
    source = nullptr;
    EXPECT_EQ(grid->DataSource(), nullptr);
    grid->Invalidate();
    Pump();
}

TEST_F(WwDBGridTest, ColumnsComeFromVisibleFieldsAndTheirDisplayWidth) {
    MakeGrid(3);
    grid->SetSelected({"Name\t20\tName"});
    table->FieldByName("Num")->SetDisplayWidth(5);
    table->FieldByName("Code")->SetDisplayWidth(1);
    // Num: 5 x 7 + 4 = 39; Name: 20 x 7 + 4 = 144; Code: its title "Code" (4 x 7 + 4 = 32) is
    // wider than 1 x 7 + 4.
    ASSERT_EQ(grid->FieldCount(), 3);
    EXPECT_EQ(grid->ColCount(), 4);
    EXPECT_EQ(grid->ColWidths(0), 11);
    EXPECT_EQ(grid->ColWidths(1), 39);
    EXPECT_EQ(grid->ColWidths(2), 144);
    EXPECT_EQ(grid->ColWidths(3), 32);
    EXPECT_EQ(grid->RowHeights(0), 16);
    EXPECT_EQ(grid->DefaultRowHeight(), 16);

    // A font change lays the grid out again.
    grid->Font()->SetName("Courier New"); // 8 pixels a character at -13
    EXPECT_EQ(grid->ColWidths(2), 20 * 8 + 4);
    grid->Font()->SetName(gdi::kTestFaceName);
    EXPECT_EQ(grid->ColWidths(2), 144);
    EXPECT_EQ(grid->DefaultRowHeight(), 16);

    // A hidden field makes no column; the stored Selected lines are kept and make none.
    table->FieldByName("Name")->SetVisible(false);
    ASSERT_EQ(grid->FieldCount(), 2);
    EXPECT_EQ(grid->Fields(1)->FieldName(), "Code");
    EXPECT_EQ(grid->SelectedLines(), (std::vector<String>{"Name\t20\tName"}));
}

TEST_F(WwDBGridTest, EachPaintedRowIsTheActiveRecordAndTheOldOneComesBack) {
    MakeGrid(20);
    for (TField* f : {table->FieldByName("Name"), table->FieldByName("Code")}) f->SetVisible(false);
    table->MoveBy(2); // record 3, row 3 of the view
    Pump();
    grid->Seen.clear();
    grid->Invalidate();
    grid->Update();
    EXPECT_EQ(grid->Seen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Num(), 3);
    EXPECT_EQ(grid->Row(), 3);

    // An exception from the data-cell step still puts the active record back; the application
    // reports it.
    grid->ThrowAt = 2;
    grid->Seen.clear();
    grid->Invalidate();
    grid->Update();
    EXPECT_EQ(grid->Seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(Num(), 3);
    EXPECT_EQ(g_boxes, (std::vector<std::string>{"broken row."}));
}

TEST_F(WwDBGridTest, ClickOnTheThirdRowMovesTwoRecordsAndPaintsAtOnce) {
    MakeGrid(20);
    form->SetActiveControl(grid);
    Pump();
    struct UpProbe {
        TProbeDBGrid* grid;
        size_t seenAtUp = 0;
        void Up(TObject*, TMouseButton, TShiftState, Integer, Integer) {
            seenAtUp = grid->Seen.size();
        }
    } probe{grid};
    grid->OnMouseUp = TMouseEvent(&probe, &UpProbe::Up);
    grid->Seen.clear();
    ClickRow(3);
    EXPECT_EQ(Num(), 3);
    EXPECT_EQ(grid->Row(), 3);
    // The rows were painted before the button-up arrived, not at a later WM_PAINT.
    EXPECT_GT(probe.seenAtUp, 0u);
    // A click on the current row moves nothing.
    ClickRow(3);
    EXPECT_EQ(Num(), 3);
    ClickRow(1);
    EXPECT_EQ(Num(), 1);
}

TEST_F(WwDBGridTest, DataSetMovedFromOutsideMovesTheCurrentRow) {
    MakeGrid(20);
    EXPECT_EQ(grid->DataLink()->BufferCount(), 5);
    EXPECT_EQ(grid->RowCount(), 6);
    table->Next();
    EXPECT_EQ(grid->Row(), 2);
    table->MoveBy(10); // record 12: the view scrolls, the current row is the last one
    EXPECT_EQ(grid->Row(), 5);
    table->First();
    EXPECT_EQ(grid->Row(), 1);
    Pump();
    grid->Seen.clear();
    grid->Invalidate();
    grid->Update();
    EXPECT_EQ(grid->Seen.front(), 1);

    // A taller grid shows more rows: the size message updates the view.
    grid->SetHeight(Integer(17 + 17 * 8));
    EXPECT_EQ(grid->DataLink()->BufferCount(), 8);
}

TEST_F(WwDBGridTest, StateChangeRepaintsTheIndicatorAndTheThumbFollowsTheDataSet) {
    MakeGrid(20);
    table->MoveBy(2);
    Pump();
    RECT r{};
    EXPECT_FALSE(GetUpdateRect(grid->Handle(), &r, FALSE));
    // Editing the current record repaints its row, indicator cell included, and no other.
    table->Edit();
    ASSERT_TRUE(GetUpdateRect(grid->Handle(), &r, FALSE));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 51);
    EXPECT_EQ(r.bottom, 68);
    table->Cancel();
    Pump();

    // The vertical thumb: top at the first record, bottom at the last, the middle between.
    int lo = 0, hi = 0;
    GetScrollRange(grid->Handle(), SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 4);
    struct Case {
        void (*move)(TDataSet*);
        int pos;
    };
    const Case cases[] = {{[](TDataSet* d) { d->First(); }, 0},
                          {[](TDataSet* d) { d->MoveBy(5); }, 2},
                          {[](TDataSet* d) { d->Last(); }, 4}};
    for (const Case& c : cases) {
        c.move(table);
        EXPECT_EQ(GetScrollPos(grid->Handle(), SB_VERT), c.pos);
    }
    // A page down by the scroll bar moves the dataset a page of five rows.
    table->First();
    grid->Perform(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(Num(), 6);
}

TEST_F(WwDBGridTest, KeysAtBothEndsAppendAndDeleteWithConfirmation) {
    MakeGrid(6);
    form->SetActiveControl(grid);
    Pump();
    CtrlKey(VK_END);
    EXPECT_EQ(Num(), 6);
    // Down on the last record appends; Down in the untouched record appends no second one;
    // Up cancels it.
    Key(VK_DOWN);
    EXPECT_EQ(table->State(), dsInsert);
    Key(VK_DOWN);
    EXPECT_EQ(table->State(), dsInsert);
    Key(VK_UP);
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(Num(), 6);
    EXPECT_EQ(table->RecordCount(), 6);
    // Read-only: Down at the end only stays.
    grid->SetReadOnly(true);
    Key(VK_DOWN);
    EXPECT_EQ(table->State(), dsBrowse);
    grid->SetReadOnly(false);

    CtrlKey(VK_HOME);
    EXPECT_EQ(Num(), 1);
    Key(VK_UP);
    EXPECT_EQ(Num(), 1);
    Key(VK_NEXT);
    EXPECT_EQ(Num(), 6); // a page of five rows

    // Ctrl+Del asks first; Cancel keeps the record, OK deletes it.
    g_answer = IDCANCEL;
    CtrlKey(VK_DELETE);
    EXPECT_EQ(g_boxes, (std::vector<std::string>{"Delete record?"}));
    EXPECT_EQ(table->RecordCount(), 6);
    g_answer = IDOK;
    CtrlKey(VK_DELETE);
    EXPECT_EQ(table->RecordCount(), 5);
    EXPECT_EQ(g_boxes.size(), 2u);
    // Without dgConfirmDelete it deletes at once.
    grid->SetOptions(grid->Options() - dgConfirmDelete);
    CtrlKey(VK_DELETE);
    EXPECT_EQ(table->RecordCount(), 4);
    EXPECT_EQ(g_boxes.size(), 2u);

    // Insert starts a record; Escape cancels it.
    Key(VK_INSERT);
    EXPECT_EQ(table->State(), dsInsert);
    Key(VK_ESCAPE);
    EXPECT_EQ(table->State(), dsBrowse);
}

TEST_F(WwDBGridTest, TheEditorShowsItsTextWhereTheCellDrewIt) {
    MakeGrid(5);
    grid->SetCol(2); // Name, a left-aligned text
    Pump();
    // The box of the text's ink inside the current cell (its frame line and focus dots left
    // out): the focused cell draws it in the highlight text colour, the editor, its text not
    // selected, in the window text colour.
    TRect cell = grid->CellRect(2, grid->Row());
    auto inkBox = [&](COLORREF ink) {
        HDC dc = GetDC(0);
        POINT o = grid->ClientToScreen({0, 0});
        RECT box{INT_MAX, INT_MAX, -1, -1};
        for (int y = cell.top + 1; y < cell.bottom - 1; ++y)
            for (int x = cell.left + 1; x < cell.right - 1; ++x)
                if (GetPixel(dc, o.x + x, o.y + y) == ink) {
                    box.left = std::min<int>(box.left, x);
                    box.top = std::min<int>(box.top, y);
                    box.right = std::max<int>(box.right, x + 1);
                    box.bottom = std::max<int>(box.bottom, y + 1);
                }
        ReleaseDC(0, dc);
        return box;
    };
    ASSERT_TRUE(grid->Focused());
    RECT drawn = inkBox(GetSysColor(COLOR_HIGHLIGHTTEXT));
    ASSERT_GE(drawn.right, 0) << "the cell shows its text";
    Key(VK_F1 + 1);
    ASSERT_TRUE(grid->EditorMode());
    TInplaceEdit* editor = grid->InplaceEditor();
    editor->SetSelStart(0);
    editor->SetSelLength(0);
    HideCaret(editor->Handle());
    Pump();
    RECT edited = inkBox(GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(edited.left, drawn.left);
    EXPECT_EQ(edited.top, drawn.top);
    EXPECT_EQ(edited.bottom, drawn.bottom);
    EXPECT_EQ(edited.right, drawn.right);
}

} // namespace

namespace {

TEST_F(WwDBGridTest, FormReaderReadsThePublishedProperties) {
    MakeNums(dir, 4);
    auto* root = new TForm(Application);
    std::string text =
        "object Form1: TForm\n"
        "  object Nums: TwwTable\n"
        "    DatabaseName = '" +
        dir +
        "'\n"
        "    TableName = 'NUMS.DB'\n"
        "    Active = True\n"
        "  end\n"
        "  object NumsSource: TwwDataSource\n"
        "    DataSet = Nums\n"
        "  end\n"
        "  object Grid: TwwDBGrid\n"
        "    Left = 8\n    Top = 8\n    Width = 400\n    Height = 120\n"
        "    Selected.Strings = (\n      'Name'#9'20'#9'Name')\n"
        "    TitleColor = clBtnFace\n    FixedCols = 0\n"
        "    ShowHorzScrollBar = True\n    DataSource = NumsSource\n"
        "    Options = [dgEditing, dgIndicator, dgRowLines, dgConfirmDelete]\n"
        "    TitleAlignment = taCenter\n    TitleFont.Color = clWindowText\n"
        "    TitleFont.Height = -13\n    TitleFont.Name = 'System'\n"
        "    TitleFont.Style = []\n    TitleLines = 2\n    IndicatorColor = icYellow\n"
        "    MemoAttributes = [mSizeable, mWordWrap]\n    DefaultDrawing = False\n"
        "    TabStop = False\n    BorderStyle = bsNone\n    ReadOnly = True\n"
        "    Color = clBtnFace\n    Ctl3D = True\n    Align = alNone\n"
        "  end\n"
        "end\n";
    TReader::ReadRootComponent(root, text, "grid.dfm");
    auto* g = dynamic_cast<TwwDBGrid*>(root->FindComponent("Grid"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Parent(), root);
    EXPECT_EQ(g->DataSource(), root->FindComponent("NumsSource"));
    EXPECT_EQ(g->Options(),
              TwwDBGridOptions{} + dgEditing + dgIndicator + dgRowLines + dgConfirmDelete);
    EXPECT_EQ(g->SelectedLines(), (std::vector<String>{"Name\t20\tName"}));
    EXPECT_EQ(g->TitleAlignment(), taCenter);
    EXPECT_EQ(g->TitleLines(), 2);
    EXPECT_EQ(g->TitleFont()->Name(), "System");
    EXPECT_EQ(g->IndicatorColor(), icYellow);
    EXPECT_EQ(g->MemoAttributes(), TMemoAttributes{} + mSizeable + mWordWrap);
    EXPECT_FALSE(g->DefaultDrawing());
    EXPECT_FALSE(g->TabStop());
    EXPECT_EQ(g->BorderStyle(), bsNone);
    EXPECT_TRUE(g->ReadOnly());
    EXPECT_EQ(g->Color(), clBtnFace);
    // Once shown, the columns are the table's visible fields.
    root->Show();
    Pump();
    EXPECT_EQ(g->FieldCount(), 3);
    EXPECT_EQ(g->TitleOffset(), 0);
}

} // namespace

namespace {

TEST_F(WwDBGridTest, EditorEditsTheFieldAndNeverOpensOnTheFocusingClick) {
    MakeGrid(5);
    auto* other = form->Add("Other", nullptr, 10, 200);
    form->SetActiveControl(other);
    Pump();
    // The click that gives the grid the focus opens no editor, also on the current cell.
    ClickRow(1, 20); // CustNo column of the current row
    EXPECT_TRUE(grid->Focused());
    EXPECT_FALSE(grid->EditorMode());
    ClickRow(1, 20);
    EXPECT_TRUE(grid->EditorMode());
    Key(VK_ESCAPE);
    EXPECT_FALSE(grid->EditorMode());

    // Typing in the Name column starts an edit of the record; Enter writes the text into the
    // field, and moving away posts it.
    Key(VK_RIGHT);
    for (char c : std::string("QZ")) user::QueueChar(c);
    Pump();
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_EQ(table->State(), dsEdit);
    Key(VK_RETURN);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "QZ");
    Key(VK_DOWN);
    EXPECT_EQ(table->State(), dsBrowse);
    table->First();
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "QZ");

    // A read-only grid types nothing.
    grid->SetReadOnly(true);
    user::QueueChar('R');
    Pump();
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "QZ");
}

} // namespace

namespace {

TEST_F(WwDBGridTest, HorizontalBarOnlyWhileTheColumnsDoNotFit) {
    MakeGrid(5); // columns 11 + 74 + 144 + 74 = 303 pixels in a grid 500 wide
    auto range = [this] {
        int lo = 0, hi = 0;
        GetScrollRange(grid->Handle(), SB_HORZ, &lo, &hi);
        return hi - lo;
    };
    EXPECT_EQ(range(), 0);
    grid->SetWidth(200);
    EXPECT_GT(range(), 0);
    grid->SetShowHorzScrollBar(false);
    EXPECT_EQ(range(), 0);
    grid->SetShowHorzScrollBar(true);
    grid->SetWidth(500);
    EXPECT_EQ(range(), 0);

    // A hidden grid ignores its size messages: the view keeps its rows until it shows again.
    grid->Hide();
    grid->SetHeight(Integer(17 + 17 * 2));
    EXPECT_EQ(grid->DataLink()->BufferCount(), 5);
}

// The notification step: a pop-up menu named by the grid's form file opens on a right click
// over a data row; once the menu is freed the grid forgets it and a right click opens nothing.
TEST_F(WwDBGridTest, ThePopupMenuOpensOnARightClickAndIsForgottenWhenFreed) {
    MakeNums(dir, 4);
    auto* root = new TForm(Application);
    std::string text = "object Form1: TForm\n"
                       "  object Nums: TwwTable\n"
                       "    DatabaseName = '" +
                       dir +
                       "'\n"
                       "    TableName = 'NUMS.DB'\n"
                       "    Active = True\n"
                       "  end\n"
                       "  object NumsSource: TwwDataSource\n"
                       "    DataSet = Nums\n"
                       "  end\n"
                       "  object Grid: TwwDBGrid\n"
                       "    Left = 8\n    Top = 8\n    Width = 400\n    Height = 120\n"
                       "    DataSource = NumsSource\n"
                       "    PopupMenu = GridMenu\n"
                       "  end\n"
                       "  object GridMenu: TPopupMenu\n"
                       "    object RefreshItem: TMenuItem\n"
                       "      Caption = 'Refresh'\n"
                       "    end\n"
                       "  end\n"
                       "end\n";
    TReader::ReadRootComponent(root, text, "grid.dfm");
    auto* g = dynamic_cast<TwwDBGrid*>(root->FindComponent("Grid"));
    auto* menu = dynamic_cast<TPopupMenu*>(root->FindComponent("GridMenu"));
    ASSERT_TRUE(g && menu);
    EXPECT_EQ(g->PopupMenu(), menu);
    root->Show();
    Pump();
    auto rightClick = [&] {
        POINT p = g->ClientToScreen({60, 30});
        user::QueueMouse(user::Mouse::Move, p.x, p.y);
        user::QueueMouse(user::Mouse::RightDown, p.x, p.y);
        user::QueueMouse(user::Mouse::RightUp, p.x, p.y);
        Pump();
        return p;
    };
    POINT at = rightClick();
    ASSERT_NE(menu->ListWindow(), HWND(0));
    RECT r;
    GetWindowRect(menu->ListWindow(), &r);
    EXPECT_EQ(r.left, at.x);
    EXPECT_EQ(r.top, at.y);
    EXPECT_EQ(menu->PopupComponent(), g);
    Key(VK_ESCAPE);
    EXPECT_EQ(menu->ListWindow(), HWND(0));

    delete menu;
    EXPECT_EQ(g->PopupMenu(), nullptr);
    rightClick(); // nothing to open, nothing dangling
    EXPECT_EQ(g->DataSource(), root->FindComponent("NumsSource"));
}

} // namespace
