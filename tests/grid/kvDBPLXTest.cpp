// The multi-record grid: construction, property writers, layout, the paint cycle and the panel
// images, on the test form of GridFixture.h.
#include "tests/grid/GridFixture.h"

#include "platform/vcl/FormReader.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/gdi/Fonts.h"
#include "platform/win/system/SysColors.h"
#include "platform/win/system/SysMetrics.h"
#include "platform/win/system/System.h"

#include <algorithm>
#include <functional>

using namespace win;
using namespace gridtest;

namespace {

// Base set for the layout tests, which add single options to it. It holds neither dgTitles,
// dgIndicator nor dgRowLines, so adding one of these is a real change and its effect on the size
// can be measured.
const TwwDBGridOptions kDefaultOptions =
    TwwDBGridOptions{} + dgEditing + dgConfirmDelete + dgCancelOnExit;

// Writes the set as the ordinals of its members, so a failed comparison prints which options
// differ: a set holding ordinals 0 and 3 gives "0 3 ". The loop takes dgCancelOnExit as the last
// option; one declared after it would be left out of every comparison.
std::string Str(TwwDBGridOptions o) {
    std::string s;
    for (int i = 0; i <= int(dgCancelOnExit); ++i)
        if (o.Contains(TwwDBGridOption(i))) s += std::to_string(i) + " ";
    return s;
}

// ---- construction and destruction -------------------------------------------------------------

TEST_F(GridTest, NewGridHasTheComponentsDefaults) {
    MakeForm();
    // The expected width comes from a plain base grid, not from a fixed number. The new grid has
    // no indicator column and is 11 narrower, the same 11 that switching dgIndicator on adds
    // later.
    TwwDBGrid base(nullptr);
    grid = new TTestGrid(form);
    EXPECT_EQ(grid->Width(), base.Width() - 11);
    EXPECT_EQ(Str(grid->Options()), Str(kDefaultOptions));
    EXPECT_EQ(grid->IndicatorWidth(), 0);
    EXPECT_FALSE(grid->TabStop());
    EXPECT_FALSE(grid->DefaultDrawing());
    EXPECT_TRUE(grid->AutoHeight() && grid->AutoWidth() && grid->AutoTitleHeight());
    EXPECT_TRUE(grid->UseColor() && grid->UseFont());
    EXPECT_EQ(grid->BackgroundColor(), clBtnFace);
    EXPECT_TRUE(grid->Flags() == kAllPLXFlags);
    EXPECT_EQ(grid->FFrameWidth, 1);
    // No field is chosen before a data source is bound; the binding replaces -1 by the index of
    // the field it shows.
    EXPECT_EQ(grid->FDisplayFieldIndex, -1);
    EXPECT_EQ(grid->FLayoutLock, 0);
    // Both lists have to exist from construction on, since the next check and other tests use them
    // without a null check.
    ASSERT_TRUE(grid->FMarginFonts && grid->FMargins);
    EXPECT_EQ(grid->FMarginFonts->Count(), 0);
    EXPECT_EQ(grid->RecordPanel(), nullptr);
    EXPECT_EQ(grid->TitlePanel(), nullptr);
    EXPECT_EQ(grid->DataSource(), nullptr);
}

// The track is dithered when the scroll bar colour equals the window or the button face colour,
// and plain for a third colour such as RGB(1, 2, 3).
TEST_F(GridTest, DitherTrackFollowsTheScrollBarColour) {
    MakeForm();
    struct Case {
        COLORREF bar;
        bool dither;
    };
    const COLORREF window = GetSysColor(COLOR_WINDOW), face = GetSysColor(COLOR_BTNFACE);
    // With equal window and face colours the first two cases would test the same comparison twice.
    ASSERT_NE(window, face);
    for (Case c : {Case{window, true}, Case{face, true}, Case{RGB(1, 2, 3), false}}) {
        int index = COLOR_SCROLLBAR;
        // The system colour has to change before the grid is made, because the constructor
        // computes the flag from it.
        SetSysColors(1, &index, &c.bar);
        auto* g = new TTestGrid(form);
        EXPECT_EQ(g->FDitherTrack, c.dither) << c.bar;
        // The colour-changed handler computes it again the same way.
        g->FDitherTrack = !c.dither;
        // The flag was just turned to the wrong value, so the check below passes only if the
        // colour change computes it afresh.
        g->SetColor(clAqua);
        EXPECT_EQ(g->FDitherTrack, c.dither) << c.bar;
    }
}

// Application->OnMessage holds a single handler. InstallClickHook replaces it, so the grid has to
// keep the earlier one and put it back when it is destroyed with the hook still pending. Otherwise
// the application would go on calling into a deleted grid.
TEST_F(GridTest, DestroyingTheGridPutsThePendingClickHookBack) {
    MakeBoundGrid();
    bool called = false;
    struct Prev {
        bool* called;
        void Hook(MSG&, bool&) { *called = true; }
    } prev{&called};
    Application->OnMessage = TMessageEvent(&prev, &Prev::Hook);
    grid->InstallClickHook();
    ASSERT_FALSE(Application->OnMessage == TMessageEvent(&prev, &Prev::Hook));
    delete grid;
    // The fixture's pointer is cleared along with the object, so nothing can reach the deleted
    // grid through it.
    grid = nullptr;
    EXPECT_TRUE(Application->OnMessage == TMessageEvent(&prev, &Prev::Hook));
    // The handler points at a local object, so it has to leave the application before the test
    // returns.
    Application->OnMessage = nullptr;
}

TEST_F(GridTest, ABitmapSharedByBothCheckBoxFieldsIsFreedOnce) {
    MakeBoundGrid();
    // The sanitizer fails the test on a double free or a leak.
    grid->FCheckBitmap = grid->FCheck3DBitmap = new TBitmap();
    // This bitmap belongs to one field alone, so the destructor has to free it separately from the
    // shared one.
    grid->FTrackPattern = new TBitmap();
    delete grid;
    grid = nullptr;
}

// ---- property writers -------------------------------------------------------------------------

TEST_F(GridTest, WritersIgnoreUnchangedValuesAndLayOutOrRepaintOtherwise) {
    MakeBoundGrid();
    TPanel* title = MakePanel("Title", form, 0, 200, 100, 20);
    grid->SetTitlePanel(title);
    struct Case {
        const char* name;
        std::function<void(bool)> write; // true: the current value; false: a new one
        // lays_out demands at least one layout after a new value. repaints demands an invalidation
        // and also that no layout ran. A case with lays_out alone says nothing about repaints.
        bool lays_out, repaints;
    };
    TTestGrid* g = grid;
    // For the switches the argument itself is the value written: they start out true, so
    // write(true) changes nothing and write(false) does. The cases run in order on one grid, and
    // each leaves its new value behind for those after it.
    const std::vector<Case> cases = {
        {"AutoHeight", [g](bool same) { g->SetAutoHeight(same); }, true, false},
        {"AutoWidth", [g](bool same) { g->SetAutoWidth(same); }, true, false},
        {"BackgroundColor", [g](bool same) { g->SetBackgroundColor(same ? clBtnFace : clYellow); },
         false, true},
        {"UseColor", [g](bool same) { g->SetUseColor(same); }, false, true},
        {"UseFont", [g](bool same) { g->SetUseFont(same); }, false, true},
        {"RecordPanel",
         [&](bool same) {
             g->SetRecordPanel(same ? panel : MakePanel("Other", form, 0, 0, 100, 30));
         },
         true, false},
        {"TitlePanel",
         [&](bool same) { g->SetTitlePanel(same ? title : MakePanel("T2", form, 0, 0, 100, 20)); },
         true, false},
        {"BorderStyle", [g](bool same) { g->SetBorderStyle(same ? bsSingle : bsNone); }, true,
         false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so layouts from the binding or from an earlier case do not count.
        grid->Layouts = grid->Invalidates = 0;
        c.write(true);
        EXPECT_EQ(grid->Layouts, 0) << c.name;
        EXPECT_EQ(grid->Invalidates, 0) << c.name;
        c.write(false);
        if (c.lays_out) {
            EXPECT_GT(grid->Layouts, 0) << c.name;
        }
        if (c.repaints) {
            EXPECT_GT(grid->Invalidates, 0) << c.name;
            EXPECT_EQ(grid->Layouts, 0) << c.name;
        }
    }
}

TEST_F(GridTest, FlagsAndAutoTitleHeightNeitherRepaintNorLayOut) {
    MakeBoundGrid();
    // Binding the grid has already laid it out, so the counters start again from zero here.
    grid->Layouts = grid->Invalidates = 0;
    grid->SetFlags(TPLXFlags{} + plxAutoCursor);
    grid->SetAutoTitleHeight(false);
    EXPECT_EQ(grid->Layouts, 0);
    EXPECT_EQ(grid->Invalidates, 0);
}

TEST_F(GridTest, RecordPanelPlacementAndVisibility) {
    MakeForm();
    MakeGrid();
    grid->SetDataSource(source);
    // A panel on the grid moves to the grid's form; one on another parent keeps it.
    TPanel* onGrid = MakePanel("OnGrid", grid, 0, 0, 100, 30);
    grid->SetRecordPanel(onGrid);
    EXPECT_EQ(onGrid->Parent(), form);
    TPanel* host = MakePanel("Host", form, 0, 200, 300, 100);
    TPanel* elsewhere = MakePanel("Elsewhere", host, 0, 0, 100, 30);
    // Hidden first, so that the visibility checked after the assignment can only come from the
    // RecordPanel writer.
    elsewhere->SetVisible(false);
    grid->SetRecordPanel(elsewhere);
    EXPECT_EQ(elsewhere->Parent(), host);
    EXPECT_TRUE(elsewhere->Visible()); // an assigned panel is shown
    // Clearing leaves the old panel where it is, visible, with no layout.
    Integer left = elsewhere->Left();
    grid->Layouts = 0;
    grid->SetRecordPanel(nullptr);
    EXPECT_TRUE(elsewhere->Visible());
    EXPECT_EQ(elsewhere->Left(), left);
    EXPECT_EQ(grid->Layouts, 0);
}

// Unlike a record panel, which keeps a parent other than the grid, a title panel is always moved
// next to the grid. Its visibility follows dgTitles, and while shown it takes its left edge and
// width from the record panel.
TEST_F(GridTest, TitlePanelMovesToTheGridsParentAndShowsOnlyWithTitles) {
    MakeBoundGrid();
    TPanel* host = MakePanel("Host", form, 0, 200, 300, 100);
    TPanel* title = MakePanel("Title", host, 0, 0, 100, 20);
    grid->SetTitlePanel(title);
    EXPECT_EQ(title->Parent(), form);
    EXPECT_FALSE(title->Visible()); // no dgTitles
    grid->SetOptions(grid->Options() + dgTitles);
    EXPECT_TRUE(title->Visible());
    // The 1 is the width of the grid's single border, which lies between the grid's outer edge and
    // its client area.
    EXPECT_EQ(title->Top(), grid->Top() + 1);
    EXPECT_EQ(title->Left(), panel->Left());
    EXPECT_EQ(title->Width(), panel->Width());
    EXPECT_EQ(title->Height(), panel->Height()); // AutoTitleHeight
    grid->SetOptions(grid->Options() - dgTitles);
    EXPECT_FALSE(title->Visible());
}

TEST_F(GridTest, RemovalOfThePanelsClearsTheReferences) {
    MakeBoundGrid();
    TPanel* title = MakePanel("Title", form, 0, 200, 100, 20);
    grid->SetTitlePanel(title);
    // Entries are put into both margin lists by hand, so that the empty lists checked below show a
    // real clearing.
    grid->FMarginFonts->Add(grid->Font());
    grid->FMargins->Add(nullptr);
    grid->Layouts = 0;
    delete panel;
    // Deleting the panel destroys its child controls too, so all the fixture's pointers into it
    // are cleared together.
    panel = nested = inner = nullptr;
    edit = nullptr;
    EXPECT_EQ(grid->RecordPanel(), nullptr);
    EXPECT_EQ(grid->FMarginFonts->Count(), 0);
    EXPECT_EQ(grid->FMargins->Count(), 0);
    EXPECT_EQ(grid->Layouts, 0);
    // Without a record panel the base grid's data-cell step runs again.
    PaintAll();
    EXPECT_TRUE(grid->Painted.empty());
    delete title;
    EXPECT_EQ(grid->TitlePanel(), nullptr);
}

// At design time a data set without persistent fields is refused with a message and the DataSource
// becomes null. At run time the same source is accepted, and a source with no data set passes in
// both modes.
TEST_F(GridTest, DesignModeRefusesADataSetWithoutPersistentFields) {
    MakeForm();
    MakeGrid();
    std::vector<std::string> boxes;
    // The replacement box procedure is a plain function pointer and its lambda can capture
    // nothing, so it reaches the local vector through this static pointer.
    static std::vector<std::string>* shown;
    shown = &boxes;
    auto saved = TApplication::MessageBoxProc;
    TApplication::MessageBoxProc = [](HWND, const char* text, const char*, UINT) {
        shown->push_back(text);
        return int(IDOK);
    };
    grid->SetDataSource(source); // at run time: accepted
    EXPECT_EQ(grid->DataSource(), source);
    grid->SetDesigning(true);
    // The grid already holds this very source, yet the write has to clear it: the design check
    // comes before any shortcut for an unchanged value.
    grid->SetDataSource(source);
    EXPECT_EQ(grid->DataSource(), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "The DataSet does not have any active fields.\r"
                        "Use the field editor to add the appropriate fields.");
    auto* empty = new TwwDataSource(form);
    grid->SetDataSource(empty); // no dataset: accepted
    EXPECT_EQ(grid->DataSource(), empty);
    EXPECT_EQ(boxes.size(), 1u);
    grid->SetDesigning(false);
    // The box procedure is shared by the whole process and the replacement writes to a local
    // vector, so the old one has to return before the test ends.
    TApplication::MessageBoxProc = saved;
}

// Descendants count at any depth: inner sits in nested, which sits in the panel. The record panel
// itself is not inside, and a null control gives false. Without a record panel nothing is inside,
// even a control that was before.
TEST_F(GridTest, IsInRecordPanel) {
    MakeBoundGrid();
    struct Case {
        const TControl* control;
        bool inside;
    };
    for (Case c : {Case{nested, true}, Case{inner, true}, Case{edit, true}, Case{panel, false},
                   Case{grid, false}, Case{nullptr, false}})
        EXPECT_EQ(grid->IsInRecordPanel(c.control), c.inside)
            << (c.control ? c.control->Name() : "nil");
    grid->SetRecordPanel(nullptr);
    EXPECT_FALSE(grid->IsInRecordPanel(inner));
}

// ---- layout -----------------------------------------------------------------------------------

TEST_F(GridTest, OptionsThatCanNeverBeSet) {
    MakeBoundGrid();
    TwwDBGridOptions all;
    // Every option is requested at once, so the comparison proves both halves of the rule: the
    // writer drops exactly three options and keeps all the others.
    for (int i = 0; i <= int(dgCancelOnExit); ++i) all += TwwDBGridOption(i);
    grid->SetOptions(all);
    EXPECT_EQ(Str(grid->Options()), Str(all - dgColumnResize - dgColLines - dgTabs));
}

TEST_F(GridTest, HeightSnapsToWholeRecords) {
    // Record panel 40 tall, border 1: the client height is a whole number of records, plus the
    // grid lines of the visible rows with dgRowLines, plus the title panel's height when the
    // title row takes it.
    struct Case {
        const char* name;
        TwwDBGridOptions extra;
        bool titlePanel, autoTitle;
        // Both are outer heights: the 2 is the border above and below, the rest is the client
        // height.
        int height, expected;
    };
    // With 3.5 records, 140 leaves 20 over a multiple of 40, so the client shrinks to 120. With
    // automatic titles the title row is 40 tall like a record, so 175 = 4 * 40 + 15 becomes 160. A
    // title of its own height is taken off first: 120 - 25 = 95 = 2 * 40 + 15, which gives 25 +
    // 80.
    const Case cases[] = {
        {"3.5 records", {}, false, true, 2 + 140, 2 + 120},
        {"whole already", {}, false, true, 2 + 120, 2 + 120},
        {"one record or less", {}, false, true, 2 + 40, 2 + 40},
        {"titles count as a record", TwwDBGridOptions{} + dgTitles, true, true, 2 + 175, 2 + 160},
        {"title panel of its own height", TwwDBGridOptions{} + dgTitles, true, false, 2 + 25 + 95,
         2 + 25 + 80},
    };
    for (const Case& c : cases) {
        MakeForm();
        MakeGrid();
        grid->SetOptions(kDefaultOptions + c.extra);
        grid->SetAutoTitleHeight(c.autoTitle);
        if (c.titlePanel) grid->SetTitlePanel(MakePanel("Title", form, 0, 0, 100, 25));
        // The height is set while the grid has no record panel and so no record height to snap to;
        // the snap comes with the assignments below.
        grid->SetHeight(Integer(c.height));
        grid->SetDataSource(source);
        grid->SetRecordPanel(panel);
        EXPECT_EQ(grid->Height(), c.expected) << c.name;
        // The form owns the grid and the panels, so deleting it clears the case away before
        // MakeForm builds the next one.
        delete form;
    }
}

TEST_F(GridTest, HeightSnapWithRowLinesAddsTheVisibleRowsLines) {
    MakeForm();
    MakeGrid();
    grid->SetHeight(2 + 140);
    grid->SetDataSource(source);
    grid->SetRecordPanel(panel);
    ASSERT_EQ(grid->Height(), 2 + 120);
    // Switching row lines on grows the client by the lines of the visible rows; the closing
    // layout snaps again: Height - Rem + (VisibleRowCount + 1).
    Longint visible = grid->VisibleRowCount();
    grid->SetOptions(grid->Options() + dgRowLines);
    int before = 2 + 120 + int(visible) + 1; // the writer's growth
    // The border is taken off before the remainder. With three visible rows the writer grows 122
    // to 126, the client is 124 and the remainder 4; dropping it and adding 3 + 1 lines gives 126
    // again.
    int rem = (before - 2) % 40;
    // The row count is read again here, since the closing layout may have changed it after the
    // writer's growth.
    EXPECT_EQ(grid->Height(), before - rem + int(grid->VisibleRowCount()) + 1);
}

// An alignment that fixes one dimension switches off the automatic size in it: alLeft the height,
// alTop the width, alClient both. The record width is still rounded to whole characters plus 4: a
// client width of 298 gives 294 / 8 = 36 characters and 36 * 8 + 4 = 292.
TEST_F(GridTest, AlignmentSwitchesTheAutoSizesOff) {
    struct Case {
        TAlign align;
        bool height, width;
    };
    for (Case c :
         {Case{alLeft, false, true}, Case{alTop, true, false}, Case{alClient, false, false}}) {
        MakeForm();
        MakeGrid();
        grid->SetAlign(c.align);
        // Measured after SetAlign, because aligning resizes the grid by itself and that change
        // must not be taken for the snap.
        Integer h = grid->Height(), cw = grid->ClientWidth();
        grid->SetDataSource(source);
        grid->SetRecordPanel(panel);
        // Compares two truth values: the height has to change exactly when the automatic height is
        // still on and the client is not already a whole number of 40-pixel records.
        EXPECT_EQ(grid->Height() != h, c.height && (h - 2) % 40 != 0) << int(c.align);
        if (!c.width) {
            EXPECT_EQ(grid->ClientWidth(), cw) << int(c.align);
        }
        // The record width reaches the panel in every case.
        EXPECT_EQ(panel->Width(), (grid->ClientWidth() - 4) / 8 * 8 + 4) << int(c.align);
        delete form;
    }
}

// Of the client width 300 the indicator takes 11, and 4 more are kept free: 285 / 7 gives 40 whole
// characters, so the record is 40 * 7 + 4 = 284 wide. The field's DisplayWidth is set to the same
// 40, which makes the base grid arrive at the same column width.
TEST_F(GridTest, RecordWidthOnWholeZeroCharacters) {
    MakeForm();
    MakeGrid();
    grid->Font()->SetName(gdi::kTestFaceName); // every character 7 wide
    // A vertical scroll bar would take its share of the width and upset the fixed numbers below.
    grid->SetScrollBars(ssNone);
    grid->SetOptions(kDefaultOptions + dgIndicator);
    // With the automatic width off the client stays at 300, so the rounding shows in the panel
    // alone.
    grid->SetAutoWidth(false);
    form->Show(); // the base grid lays its columns out once it has a window
    grid->SetClientWidth(300);
    grid->SetDataSource(source);
    grid->SetRecordPanel(panel);
    TField* shown = table->Fields(grid->FDisplayFieldIndex);
    EXPECT_EQ(panel->Width(), 284);
    EXPECT_EQ(shown->DisplayWidth(), 40);
    EXPECT_EQ(panel->Left(), grid->Left() + 11 + 1);
    EXPECT_EQ(grid->ColWidths(1), 284); // the base grid's rule gives the same width
    // Now the grid itself closes up around the record: 284 plus the indicator's 11 is 295.
    grid->SetAutoWidth(true);
    EXPECT_EQ(grid->ClientWidth(), 295);
}

// The grid grows by the indicator's 11 pixels and the panel moves right by as much. Switching back
// has to restore both numbers exactly, or repeated switching would make the grid drift.
TEST_F(GridTest, IndicatorSwitchMovesGridWidthAndPanel) {
    MakeBoundGrid();
    Integer w = grid->Width(), left = panel->Left();
    grid->SetOptions(grid->Options() + dgIndicator);
    EXPECT_EQ(grid->Width(), w + 11);
    EXPECT_EQ(panel->Left(), left + 11);
    grid->SetOptions(grid->Options() - dgIndicator);
    EXPECT_EQ(grid->Width(), w);
    EXPECT_EQ(panel->Left(), left);
}

TEST_F(GridTest, BorderStyleGrowsOnlyTowardsSingle) {
    MakeBoundGrid();
    Integer w = grid->Width(), h = grid->Height();
    grid->SetBorderStyle(bsNone);
    EXPECT_EQ(grid->FFrameWidth, 0);
    EXPECT_EQ(panel->Left(), grid->Left());
    // Measured again without the border, because the layout may have shrunk the grid further. The
    // growth of 2 on the way back, one pixel for each side, counts from these sizes and need not
    // reach the first ones.
    Integer w0 = grid->Width(), h0 = grid->Height();
    EXPECT_LE(w0, w);
    EXPECT_LE(h0, h);
    grid->SetBorderStyle(bsSingle);
    EXPECT_EQ(grid->FFrameWidth, 1);
    EXPECT_EQ(grid->Width(), w0 + 2);
    EXPECT_EQ(grid->Height(), h0 + 2);
}

// The grid shows one field as its only column: the first visible one, or field 0 if none is
// visible. Binding makes the chosen field visible and hides the others, so with {false, true,
// true} field 1 is chosen and field 2 is hidden.
TEST_F(GridTest, DisplayedFieldChoice) {
    struct Case {
        const char* name;
        std::vector<bool> visible; // CustNo, Company, City before the binding
        int chosen;
        std::vector<bool> after;
    };
    const Case cases[] = {
        {"first visible kept", {true, true, true}, 0, {true, false, false}},
        {"later visible", {false, true, true}, 1, {false, true, false}},
        {"none visible", {false, false, false}, 0, {true, false, false}},
    };
    for (const Case& c : cases) {
        MakeForm();
        MakeGrid();
        form->Show();
        // Set before the binding, since the binding reads these flags to choose and then
        // overwrites them.
        for (int i = 0; i < 3; ++i) table->Fields(i)->SetVisible(c.visible[size_t(i)]);
        grid->SetDataSource(source);
        grid->SetRecordPanel(panel);
        EXPECT_EQ(grid->FDisplayFieldIndex, c.chosen) << c.name;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(table->Fields(i)->Visible(), c.after[size_t(i)]) << c.name << " " << i;
        EXPECT_EQ(grid->FieldCount(), 1) << c.name;
        delete form;
    }
}

TEST_F(GridTest, TheLockSuppressesNestedLayoutsAndPaints) {
    MakeBoundGrid();
    // The height step's size change sends WM_SIZE at once; only the writer's own layout runs.
    grid->SetHeight(2 + 140);
    Pump();
    // The writer ignores an unchanged value, so it is switched off first. The counter is cleared
    // in between, so that only the layout of switching it on is counted.
    grid->SetAutoHeight(false);
    grid->Layouts = 0;
    grid->SetAutoHeight(true);
    EXPECT_EQ(grid->Height(), 2 + 120);
    EXPECT_EQ(grid->Layouts, 1);
    // The indicator switch resizes the grid under the Options writer's lock: the base writer's
    // refresh and the writer's closing layout run, the size message's layout does not.
    grid->Layouts = 0;
    grid->SetOptions(grid->Options() + dgIndicator);
    EXPECT_EQ(grid->Layouts, 2);
    // A paint message while the lock is held draws nothing and leaves the window invalid.
    PaintAll();
    // The lock is a counter, so each increment needs its decrement; left above zero it would keep
    // the grid from painting.
    ++grid->FLayoutLock;
    grid->Painted.clear();
    grid->Invalidate();
    grid->Perform(WM_PAINT);
    EXPECT_TRUE(grid->Painted.empty());
    RECT r;
    // The update region has to survive the suppressed paint, since it is what makes the next Pump
    // deliver a paint message once the lock is released.
    EXPECT_TRUE(GetUpdateRect(grid->Handle(), &r, false));
    --grid->FLayoutLock;
    Pump();
    EXPECT_FALSE(grid->Painted.empty());
}

// ---- the paint cycle --------------------------------------------------------------------------

TEST_F(GridTest, LivePanelLiesOverTheCurrentRow) {
    MakeBoundGrid();
    // The moves are relative: the test looks at the starting record, then two records on, then one
    // more.
    for (int moves : {0, 2, 1}) {
        table->MoveBy(moves);
        PaintAll();
        TRect cell = grid->CellRect(grid->Col(), grid->Row());
        // The cell rectangle is in the grid's client coordinates and the panel's Top in those of
        // the form, hence the grid's Top plus 1 for the border.
        EXPECT_EQ(panel->Top(), grid->Top() + cell.top + 1);
        EXPECT_TRUE(panel->Visible());
    }
    // Every other visible row is painted as an image: background, then the two children.
    Longint rows = grid->VisibleRowCount();
    size_t backgrounds = 0;
    for (const std::string& s : grid->Painted)
        if (s == "panel RecordPanel") ++backgrounds;
    EXPECT_EQ(backgrounds, size_t(rows - 1));
}

TEST_F(GridTest, EventsReplaceBackgroundAndControlImages) {
    MakeBoundGrid();
    struct Log {
        std::vector<std::string> lines;
        TRect rect{};
        void Background(TObject*, TControl* c, const TRect& r) {
            lines.push_back("background " + c->Name());
            rect = r;
        }
        void Control(TObject*, TControl* c, const TRect&) {
            lines.push_back("control " + c->Name());
        }
    } log;
    grid->OnDrawBackground() = TPLXDrawEvent(&log, &Log::Background);
    PaintAll();
    // No panel frame or fill for the rows; the control images still are painted.
    EXPECT_EQ(std::count(grid->Painted.begin(), grid->Painted.end(), "panel RecordPanel"), 0);
    EXPECT_GT(std::count(grid->Painted.begin(), grid->Painted.end(), "control Nested"), 0);
    EXPECT_GT(std::count(log.lines.begin(), log.lines.end(), "background RecordPanel"), 0);

    // Cleared so that the second half tests the control event alone, with the grid drawing the
    // record background itself again.
    grid->OnDrawBackground() = nullptr;
    grid->OnDrawControl() = TPLXDrawEvent(&log, &Log::Control);
    log.lines.clear();
    PaintAll();
    // The record background is still drawn, but no control image at all.
    EXPECT_GT(std::count(grid->Painted.begin(), grid->Painted.end(), "panel RecordPanel"), 0);
    // rfind with start position 0 can match only at the beginning, so this counts the entries that
    // start with "control".
    EXPECT_EQ(std::count_if(grid->Painted.begin(), grid->Painted.end(),
                            [](const std::string& s) { return s.rfind("control", 0) == 0; }),
              0);
    // Windowed children in their order, each row (non-windowed ones would come first).
    ASSERT_GE(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "control Nested");
    EXPECT_EQ(log.lines[1], "control Edit");
}

TEST_F(GridTest, OnDrawControlAlsoReplacesTheImagesInsideNestedPanels) {
    MakeBoundGrid();
    struct Log {
        std::vector<std::string> lines;
        std::vector<TRect> origins;
        // The rectangle passed is that of the parent's image, not of the control: the control's
        // place is its Left and Top added to this origin.
        void Control(TObject* g, TControl* c, const TRect& o) {
            lines.push_back(c->Name());
            origins.push_back(o);
            // The event replaces the control images, so nested children are reached only if the
            // handler draws the panel itself. DrawPanel then sends each child back through this
            // same handler.
            if (c->Name() == "Nested")
                static_cast<TTestGrid*>(g)->DrawPanel(static_cast<TPanel*>(c), o);
        }
    } log;
    grid->OnDrawControl() = TPLXDrawEvent(&log, &Log::Control);
    PaintAll();
    // The nested panel's child reaches the handler with the nested panel's image rectangle.
    auto it = std::find(log.lines.begin(), log.lines.end(), "Inner");
    ASSERT_NE(it, log.lines.end());
    size_t i = size_t(it - log.lines.begin());
    // Inner is reached only through the DrawPanel call made for Nested, so the entry just before
    // it is that of Nested, and index i - 1 exists.
    TRect cellOrigin = log.origins[i - 1]; // the Nested call before it
    EXPECT_EQ(log.origins[i].left, cellOrigin.left + nested->Left());
    EXPECT_EQ(log.origins[i].top, cellOrigin.top + nested->Top());
}

TEST_F(GridTest, BackgroundKeepsItsColourWhileNestedPanelsUseTheGrids) {
    MakeBoundGrid();
    // The bevels are taken off so that the pixels read below come from the fills and not from a
    // frame.
    panel->SetBevelOuter(bvNone);
    nested->SetBevelOuter(bvNone);
    inner->SetBevelOuter(bvNone);
    nested->SetColor(clLime);
    grid->SetColor(clAqua);
    grid->SetBackgroundColor(clYellow);
    // On the first record there is a row below the current one, and that row is a painted image.
    // The current row would show the live panel, which keeps its own colours.
    table->First();
    PaintAll();
    TRect cell = grid->CellRect(grid->Col(), grid->Row() + 1); // a painted row
    ASSERT_FALSE(IsRectEmpty(&cell));
    // Record background: BackgroundColor even with UseColor; the nested panel: the grid's
    // Color with UseColor, its own without.
    EXPECT_EQ(PixelAt(cell.left + 2, cell.top + 2), RGB(255, 255, 0));
    // The nested panel starts 10 right and 5 down from the cell, so this point lies 40 and 20
    // inside it. It reads the grid's aqua here and the panel's own lime once UseColor is off.
    EXPECT_EQ(PixelAt(cell.left + 10 + 40, cell.top + 5 + 20), RGB(0, 255, 255));
    grid->SetUseColor(false);
    PaintAll();
    EXPECT_EQ(PixelAt(cell.left + 2, cell.top + 2), RGB(255, 255, 0));
    EXPECT_EQ(PixelAt(cell.left + 10 + 40, cell.top + 5 + 20), RGB(0, 255, 0));
}

TEST_F(GridTest, PanelFramesAndChildOrigin) {
    // A record panel with a single border, bevels and a border width shows its frames in every
    // image; only the single border moves its children (by 1).
    MakeBoundGrid();
    panel->SetBorderStyle(bsSingle);
    panel->SetBevelOuter(bvRaised);
    panel->SetBevelInner(bvLowered);
    panel->SetBevelWidth(1);
    panel->SetBorderWidth(2);
    // Red and yellow differ so that the panel's own border area can be told from the record
    // background inside the inner bevel.
    panel->SetColor(clRed);
    grid->SetBackgroundColor(clYellow);
    struct Log {
        TRect origin{};
        void Control(TObject*, TControl*, const TRect& o) { origin = o; }
    } log;
    grid->OnDrawControl() = TPLXDrawEvent(&log, &Log::Control);
    table->First();
    PaintAll();
    TRect cell = grid->CellRect(grid->Col(), grid->Row() + 1);
    // On the left edge a raised bevel shows the highlight colour and a lowered one the shadow
    // colour, which is how the pixels at 1 and 4 tell the two bevels apart.
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME), light = GetSysColor(COLOR_BTNHIGHLIGHT),
                   dark = GetSysColor(COLOR_BTNSHADOW);
    struct Px {
        int inset;
        COLORREF colour;
    };
    // Single border, raised outer bevel, 2 pixels of the panel's own colour, lowered inner
    // bevel, then the background fill.
    for (Px p : {Px{0, frame}, Px{1, light}, Px{2, RGB(255, 0, 0)}, Px{3, RGB(255, 0, 0)},
                 Px{4, dark}, Px{5, RGB(255, 255, 0)}})
        EXPECT_EQ(PixelAt(cell.left + p.inset, cell.top + 20), p.colour) << p.inset;
    // The fill starts 5 pixels in, yet the children move by 1 only. The log keeps just the last
    // call, so only the left edge, which is the same for every row, can be compared.
    EXPECT_EQ(log.origin.left, TRect(grid->CellRect(grid->Col(), grid->Row() + 1)).left + 1);
}

TEST_F(GridTest, HiddenControlsHaveNoImageButAHiddenRecordPanelIsStillDrawn) {
    MakeBoundGrid();
    nested->SetVisible(false);
    PaintAll();
    EXPECT_GT(std::count(grid->Painted.begin(), grid->Painted.end(), "panel RecordPanel"), 0);
    // The hidden panel still reaches DrawControl and is logged there; the visibility check comes
    // later, in DrawPanel.
    EXPECT_GT(std::count(grid->Painted.begin(), grid->Painted.end(), "control Nested"), 0);
    // DrawPanel of the hidden nested panel went no further: its child never reached DrawControl.
    EXPECT_EQ(std::count(grid->Painted.begin(), grid->Painted.end(), "control Inner"), 0);
}

// Painting the rows hides the live panel for a while, which takes the focus from a control inside
// it. The grid has to show the panel again and hand the focus back, or typing would be interrupted
// by every repaint.
TEST_F(GridTest, FocusInsideThePanelIsGivenBackAfterAPaint) {
    MakeBoundGrid();
    form->SetActiveControl(edit);
    Pump();
    ASSERT_EQ(GetFocus(), edit->Handle());
    PaintAll();
    EXPECT_EQ(GetFocus(), edit->Handle());
    EXPECT_EQ(Screen->ActiveControl(), edit);
    EXPECT_TRUE(panel->Visible());
}

TEST_F(GridTest, WhileEditingThePanelStaysShownDuringThePaint) {
    MakeBoundGrid();
    form->SetActiveControl(edit);
    Pump();
    table->Edit();
    vcltest::Events().clear();
    // Hooked up after the edit has the focus, so only a loss of focus during the paints can add an
    // event.
    edit->OnExit = TNotifyEvent(form, &vcltest::TProbeForm::ControlExit);
    PaintAll();
    // Hiding the focused edit's panel would run its OnExit.
    EXPECT_TRUE(vcltest::Events().empty());
    // Outside the edit state the paint hides the panel again, so OnExit does run. This also proves
    // that the empty list above was not due to a handler that never fires.
    table->Cancel();
    PaintAll();
    EXPECT_FALSE(vcltest::Events().empty());
    EXPECT_EQ(GetFocus(), edit->Handle());
}

// The inset follows the new look alone: 1 with it, 0 without. The button is 17 wide only with the
// new look and the full flags; in the other two cases it is as wide as the system's vertical
// scroll bar.
TEST_F(GridTest, MetricFieldsAreReadAtEveryPaint) {
    MakeBoundGrid();
    struct Case {
        bool newLook;
        TPLXFlags flags;
        Integer inset, button;
    };
    const Integer vs = Integer(GetSystemMetrics(SM_CXVSCROLL));
    for (Case c : {Case{false, kAllPLXFlags, 0, vs}, Case{true, kAllPLXFlags, 1, 17},
                   Case{true, TPLXFlags{}, 1, vs}}) {
        NewLookActive = c.newLook;
        grid->SetFlags(c.flags);
        PaintAll();
        EXPECT_EQ(grid->FButtonInset, c.inset);
        EXPECT_EQ(grid->FButtonWidth, c.button);
        EXPECT_EQ(grid->FVScrollWidth, vs);
    }
    // The look is a global setting, so it is put back for the tests that follow.
    NewLookActive = false;
}

TEST_F(GridTest, ColourChangesDropTheCachedBitmapsAndFontChangesTheMarginCache) {
    MakeBoundGrid();
    // Each colour change drops the bitmaps, so they are planted again before the next one. The two
    // check box fields share one bitmap here, which has to be freed once and cleared in both.
    auto fill = [&] {
        grid->FCheckBitmap = grid->FCheck3DBitmap = new TBitmap();
        grid->FTrackPattern = new TBitmap();
    };
    fill();
    grid->SetColor(clAqua);
    EXPECT_EQ(grid->FCheckBitmap, nullptr);
    EXPECT_EQ(grid->FCheck3DBitmap, nullptr);
    EXPECT_EQ(grid->FTrackPattern, nullptr);
    fill();
    // Sent directly, so the handler runs without any system colour changing.
    grid->Perform(CM_SYSCOLORCHANGE);
    EXPECT_EQ(grid->FCheckBitmap, nullptr);
    EXPECT_EQ(grid->FTrackPattern, nullptr);
    grid->FMarginFonts->Add(grid->Font());
    grid->FMargins->Add(nullptr);
    grid->Font()->SetSize(12);
    EXPECT_EQ(grid->FMarginFonts->Count(), 0);
    EXPECT_EQ(grid->FMargins->Count(), 0);
    // The base layout refresh after the font change sets the row heights from the panel.
    EXPECT_EQ(grid->DefaultRowHeight(), panel->Height());
}

TEST_F(GridTest, ADatabaseErrorInAPainterIsSwallowedAndOthersReachTheBox) {
    MakeBoundGrid();
    std::string read;
    // The unknown field name raises a database error, which ends the callback at that point: the
    // second assignment never runs and read keeps "first". ProtectedRead then returns normally.
    grid->ProtectedRead([&] {
        read = "first";
        table->FieldByName("NoSuchField");
        read = "second";
    });
    EXPECT_EQ(read, "first");
    EXPECT_THROW(grid->ProtectedRead([] { throw EConvertError("bad"); }), EConvertError);

    // An exception other than a database error leaves the paint for the application's box.
    static std::vector<std::string>* shown;
    std::vector<std::string> boxes;
    shown = &boxes;
    auto saved = TApplication::MessageBoxProc;
    TApplication::MessageBoxProc = [](HWND, const char* text, const char*, UINT) {
        shown->push_back(text);
        return int(IDOK);
    };
    struct Thrower {
        TTestGrid* g;
        // Chooses the exception for the next paint: a database error stays inside ProtectedRead,
        // while the other passes through it and out of the paint to the message box.
        bool database = true;
        void Control(TObject*, TControl*, const TRect&) {
            g->ProtectedRead([&] {
                if (database) throw EDatabaseError("Field 'X' not found");
                throw EConvertError("not a painter's error");
            });
        }
    } thrower{grid};
    grid->OnDrawControl() = TPLXDrawEvent(&thrower, &Thrower::Control);
    PaintAll();
    EXPECT_TRUE(boxes.empty());
    thrower.database = false;
    PaintAll();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0], "not a painter's error."); // the box ends the message with a full stop
    // The handler points at a local object, so it is removed before any later paint could call it.
    grid->OnDrawControl() = nullptr;
    TApplication::MessageBoxProc = saved;
}

TEST_F(GridTest, RegisteredForTheFormReader) {
    ASSERT_NE(FindClassEntry("TkvDBPLX"), nullptr);
    const TMetaClass* e = TkvDBPLX::StaticClass();
    // A stored form gives its properties by name, so each of these has to be found on the class,
    // whether the grid declares it itself or inherits it.
    for (const char* name :
         {"AutoHeight", "AutoWidth", "AutoTitleHeight", "BackgroundColor", "BorderStyle",
          "DataSource", "DefaultDrawing", "Flags", "OnDrawControl", "OnDrawBackground",
          "OnPrepareLookup", "Options", "RecordPanel", "TabStop", "TitlePanel", "UseColor",
          "UseFont", "TitleFont", "Color"})
        EXPECT_NE(FindPropInfo(e, name), nullptr) << name;
}

} // namespace

namespace {

TEST_F(GridTest, StoredFormMakesTheGridWithItsProperties) {
    MakeCustomers(dir, 8);
    form = VclTest::MakeForm();
    // The raw string is split in two to insert the directory of the test table. Grid names
    // RecordPanel, which is declared after it, so the reader has to resolve that reference once
    // the panel exists.
    const std::string text = R"(object Form: TProbeForm
  Left = 0
  Top = 0
  Width = 500
  Height = 400
  object Table: TwwTable
    DatabaseName = ')" + dir +
                             R"('
    TableName = 'CUST.DB'
    Active = True
  end
  object Source: TwwDataSource
    DataSet = Table
  end
  object Grid: TkvDBPLX
    Left = 10
    Top = 10
    Width = 300
    Height = 142
    AutoWidth = False
    BackgroundColor = clYellow
    DataSource = Source
    Flags = [plxAutoCursor]
    Options = [dgEditing, dgTitles, dgTabs, dgColLines]
    RecordPanel = RecordPanel
    UseFont = False
  end
  object RecordPanel: TPanel
    Left = 0
    Top = 0
    Width = 200
    Height = 40
    object Nested: TPanel
      Left = 10
      Top = 5
      Width = 80
      Height = 30
    end
  end
end
)";
    TReader::ReadRootComponent(form, text, "grid.dfm");
    auto* g = dynamic_cast<TkvDBPLX*>(form->FindComponent("Grid"));
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->AutoWidth());
    EXPECT_TRUE(g->AutoHeight());
    EXPECT_EQ(g->BackgroundColor(), clYellow);
    EXPECT_TRUE(g->Flags() == TPLXFlags{} + plxAutoCursor);
    // The text also lists dgTabs and dgColLines. They are missing here because options read from a
    // form are held to the same limits as those set in code.
    EXPECT_EQ(Str(g->Options()), Str(TwwDBGridOptions{} + dgEditing + dgTitles));
    EXPECT_FALSE(g->UseFont());
    EXPECT_EQ(g->RecordPanel(), form->FindComponent("RecordPanel"));
    EXPECT_EQ(g->DataSource(), form->FindComponent("Source"));
    // Nothing was laid out while loading; the first size message lays the grid out.
    form->Show();
    Pump();
    // 140 is three records of 40 and 20 over, so the client snaps to 120. The record height comes
    // from the panel read out of the form.
    g->SetHeight(2 + 140);
    EXPECT_EQ(g->Height(), 2 + 120);
    EXPECT_EQ(g->DefaultRowHeight(), 40);
}

} // namespace
