// The list-box and lookup-list images: rows, highlight, the cut-off row, the frame and the bar at
// the places the painters' rules give, on the grid's canvas in both looks (the test face: text
// height 13, margin 3; every glyph a 5 x 8 box outline one column into its 7-pixel cell, so a
// row's text is read back as its count of boxes).
#include "tests/grid/ImageFixture.h"

using namespace win;
using namespace gridtest;

namespace {

constexpr int kRow = 13; // the test face's text height

// ITEMS: Id 1.., Pay: one value a record.
void MakeItems(const std::string& dir, const std::vector<std::string>& values) {
    dbe::TableDef def{
        "ITEMS",
        {{"Id", dbe::FieldType::Integer, 0, true}, {"Pay", dbe::FieldType::String, 20}},
        {{"", {"Id"}, dbe::ixPrimary}}};
    dbe::Table::Create(dir + "/ITEMS.DB", def);
    auto t = dbe::Table::Open(dir, "ITEMS.DB");
    int64_t id = 0;
    for (const auto& v : values) t->Insert({++id, v});
}

class ListImagesTest : public ImageTest {
  protected:
    // An open table over ITEMS and its data source.
    TDataSource* ItemSource(const std::vector<std::string>& values) {
        MakeItems(dir, values);
        auto* t = new TTable(form);
        t->SetDatabaseName(dir);
        t->SetTableName("ITEMS.DB");
        t->Open();
        auto* s = new TDataSource(form);
        s->SetDataSet(t);
        return s;
    }
    // The number of glyph boxes of a text drawn at (x, y) in colour ink.
    int BoxesAt(int x, int y, COLORREF ink) {
        int n = 0;
        while (PixelAt(x + 7 * n + 1, y + 5) == ink && n < 40) ++n;
        return n;
    }
};

// Moves DataSet to the first record whose Pay is Value.
bool GoTo(TDataSet* DataSet, const std::string& Value) {
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
        if (DataSet->FieldByName("Pay")->AsString() == Value) return true;
    return false;
}

const std::vector<std::string> kItems = {"a", "Bb", "ccc", "DdDd", "eeeee", "FFFFFF"};

// ---- list box -----------------------------------------------------------------------------------

struct ListCase {
    const char* name;
    const char* value; // the record's field value
    int height;        // of the list box (bsSingle)
    int items;         // the first so many of kItems
    int first;         // the first item drawn
    int visible;       // whole rows
    int selected;      // -1: none
    int rest;          // the item cut off below the rows, -1: the back colour
    bool bar;
    int thumb[2]; // the thumb's offset on each look, -1: none
};

TEST_P(ListImagesTest, ListBoxRowsStartAtTheFirstItemOrEndOnTheSelectedOne) {
    // Height 60: 58 inside, 4 whole rows and 6 pixels of a fifth. The thumb (old: L = 26,
    // N = 17; new: L = 28, page 4 / 6 gives N = 18) at Trunc((L - N + 2) x selected / 5).
    const ListCase cases[] = {
        {"first page", "Bb", 60, 6, 0, 4, 1, 4, true, {2, 2}},
        {"case of a to z folded", "bB", 60, 6, 0, 4, 1, 4, true, {2, 2}},
        {"beyond the first page", "FFFFFF", 60, 6, 2, 4, 5, -1, true, {11, 12}},
        {"not among the items", "zz", 60, 6, 0, 4, -1, 4, true, {-1, -1}},
        {"all fit", "ccc", 83, 6, 0, 6, 2, -1, false, {0, 0}},
        {"no items", "Bb", 60, 0, 0, 0, -1, -1, false, {0, 0}},
        {"lower than one row", "Bb", 10, 6, 0, 0, 1, 2, false, {0, 0}},
        {"lower than one row, nothing selected", "zz", 10, 6, 0, 0, -1, 0, false, {0, 0}},
    };
    TDataSource* src = ItemSource({"Bb", "bB", "FFFFFF", "zz", "ccc"});
    TDataSet* ds = src->DataSet();
    auto* lb = AddToPanel<TDBListBox>(120, 60);
    lb->SetDataSource(src);
    lb->SetDataField("Pay");
    lb->SetBorderStyle(bsSingle);
    lb->SetCtl3D(true);
    const TRect origin{20, 10, 0, 0};
    const int look = NewLook() ? 1 : 0;
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        lb->Items()->Clear();
        for (int i = 0; i < c.items; ++i) lb->Items()->Add(kItems[size_t(i)]);
        lb->SetHeight(Integer(c.height));
        ASSERT_TRUE(GoTo(ds, c.value));
        grid->DrawDBListBox(lb, origin);

        const TRect R{20, 10, 140, 10 + c.height};
        const TRect r{R.left + 1, R.top + 1, R.right - 1, R.bottom - 1};
        // The frame on the edge, the sunken frame just outside.
        EXPECT_EQ(PixelAt(R.left, R.top + 5), Sys(COLOR_WINDOWFRAME));
        EXPECT_EQ(PixelAt(R.left - 1, R.top + 5), Sys(COLOR_BTNSHADOW));
        const int textRight = c.bar ? r.right - (k - 1) : r.right;
        for (int row = 0; row < c.visible; ++row) {
            const int item = c.first + row, y = r.top + row * kRow;
            const bool sel = item == c.selected;
            SCOPED_TRACE(testing::Message() << "row " << row);
            EXPECT_EQ(BoxesAt(r.left + 2, y, Sys(sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)),
                      int(kItems[size_t(item)].size()));
            const COLORREF back = Sys(sel ? COLOR_HIGHLIGHT : COLOR_WINDOW);
            EXPECT_EQ(PixelAt(r.left, y), back);
            EXPECT_EQ(PixelAt(textRight - 1, y + kRow - 1), back);
        }
        const int restTop = r.top + c.visible * kRow;
        if (c.rest >= 0) {
            EXPECT_EQ(BoxesAt(r.left + 2, restTop, Sys(COLOR_WINDOWTEXT)),
                      int(kItems[size_t(c.rest)].size()));
        } else if (restTop < r.bottom) {
            EXPECT_EQ(PixelAt(r.left + 3, r.bottom - 1), Sys(COLOR_WINDOW));
        }
        if (c.bar)
            ExpectBar(R, c.thumb[look], NewLook() && c.selected < 0);
        else
            EXPECT_NE(PixelAt(r.right - 1, r.top + 1), Sys(COLOR_BTNFACE)) << "no bar";
    }
}

TEST_P(ListImagesTest, ListBoxWithoutBorderGrowsTheBarBoxOnTheNewLook) {
    TDataSource* src = ItemSource({"Bb"});
    auto* lb = AddToPanel<TDBListBox>(120, 58);
    for (const auto& s : kItems) lb->Items()->Add(s);
    lb->SetDataSource(src);
    lb->SetDataField("Pay");
    lb->SetBorderStyle(bsNone);
    lb->SetCtl3D(false);
    grid->DrawDBListBox(lb, {20, 10, 0, 0});
    // The bar's box: the image, grown by 1 on the new look; the text stops just left of it.
    const TRect R{20, 10, 140, 68};
    const TRect b = NewLook() ? TRect{19, 9, 141, 69} : R;
    // Old look: L = 24, Trunc(9 x 0.2) = 1; new look: L = 28, page 4 / 6, Trunc(12 x 0.2) = 2.
    ExpectBar(b, NewLook() ? 2 : 1, false);
    EXPECT_EQ(PixelAt(b.right - k - 1, R.top + kRow + 2), Sys(COLOR_HIGHLIGHT));
}

TEST_P(ListImagesTest, DisabledListBoxGreysItsRowsOrDotsTheSelectedOne) {
    TDataSource* src = ItemSource({"Bb"});
    auto* lb = AddToPanel<TDBListBox>(120, 60);
    for (const auto& s : kItems) lb->Items()->Add(s);
    lb->SetDataSource(src);
    lb->SetDataField("Pay");
    lb->SetBorderStyle(bsSingle);
    lb->SetCtl3D(false);
    lb->SetEnabled(false);
    const int x = 21 + 2, y0 = 11, y1 = 11 + kRow; // rows 0 and 1 (the selected one)

    grid->DrawDBListBox(lb, {20, 10, 0, 0});
    EXPECT_EQ(BoxesAt(x, y0, Sys(COLOR_GRAYTEXT)), 1);
    EXPECT_EQ(BoxesAt(x, y1, Sys(COLOR_GRAYTEXT)), 2);
    EXPECT_EQ(PixelAt(x - 1, y1), Sys(COLOR_HIGHLIGHT));

    // Grey text equal to the highlight: the selected row in dotted window text. The text
    // bitmap, drawn from (X - 1, Y), keeps the text pixels where its own x + y is odd; its
    // column 0 is white and gives the highlight.
    SetSysColour(COLOR_GRAYTEXT, Sys(COLOR_HIGHLIGHT));
    grid->DrawDBListBox(lb, {20, 10, 0, 0}); // once, so the canvas holds its handles
    const auto before = LiveGdiObjects();
    grid->DrawDBListBox(lb, {20, 10, 0, 0});
    EXPECT_EQ(LiveGdiObjects(), before) << "pens, brushes, fonts, bitmaps, DCs";
    EXPECT_EQ(grid->Canvas()->CopyMode(), SRCCOPY);
    const COLORREF hi = Sys(COLOR_HIGHLIGHT), ink = Sys(COLOR_WINDOWTEXT);
    for (int dy = 0; dy < kRow; ++dy) EXPECT_EQ(PixelAt(x - 1, y1 + dy), hi) << dy;
    // The two boxes: outline pixels at text columns 1..5 and 8..12, rows 2 and 9, and the
    // outline's columns.
    for (int dy = 0; dy < kRow; ++dy)
        for (int dx = 0; dx < 14; ++dx) {
            const int cx = dx % 7;
            const bool outline = cx >= 1 && cx <= 5 && dy >= 2 && dy <= 9 &&
                                 (dy == 2 || dy == 9 || cx == 1 || cx == 5);
            const int tx = dx + 1; // the text bitmap's column
            const bool kept = outline && (tx + dy) % 2 == 1;
            ASSERT_EQ(PixelAt(x + dx, y1 + dy), kept ? ink : hi) << dx << "," << dy;
        }
    // Row 0 stays grey (here the highlight colour) on the window colour.
    EXPECT_EQ(PixelAt(x - 1, y0), Sys(COLOR_WINDOW));
}

TEST_P(ListImagesTest, EveryPaintedRowShowsItsOwnRecordsItem) {
    // The grid over ITEMS with a list box on its record panel: the grid's paint sends the list
    // box to its painter for every row but the current one, each reading its own row.
    MakeItems(dir, {"a", "Bb", "ccc", "DdDd"});
    auto* table = new TwwTable(form);
    table->SetDatabaseName(dir);
    table->SetTableName("ITEMS.DB");
    table->Open();
    auto* items = new TwwDataSource(form);
    items->SetDataSet(table);
    auto* lb = AddToPanel<TDBListBox>(100, 40); // 38 inside: two rows and a cut-off one
    for (const auto& v : kItems) lb->Items()->Add(v);
    lb->SetDataSource(items);
    lb->SetDataField("Pay");
    lb->SetBorderStyle(bsSingle);
    lb->SetCtl3D(false);
    grid->SetDataSource(items);
    grid->SetRecordPanel(panel);
    PaintAll();
    ASSERT_EQ(grid->DefaultRowHeight(), 40);
    // Row 1 is record 2 ("Bb": items 0 and 1, the second highlighted), row 2 record 3 ("ccc":
    // items 1 and 2, the second highlighted, the list moved on by one).
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        const int y = row * 40 + 1;
        EXPECT_EQ(BoxesAt(3, y, Sys(COLOR_WINDOWTEXT)), row);
        EXPECT_EQ(BoxesAt(3, y + kRow, Sys(COLOR_HIGHLIGHTTEXT)), row + 1);
        EXPECT_EQ(PixelAt(1, y + kRow), Sys(COLOR_HIGHLIGHT));
    }
    EXPECT_EQ(table->FieldByName("Pay")->AsString(), "a") << "the cursor stays on record 1";
}

TEST_P(ListImagesTest, ListBoxWhoseFieldCannotBeReadSelectsNothing) {
    TDataSource* src = ItemSource({"Bb"});
    auto* lb = AddToPanel<TDBListBox>(120, 60);
    for (const auto& s : kItems) lb->Items()->Add(s);
    lb->SetDataSource(src);
    lb->SetDataField("NoSuchField");
    lb->SetBorderStyle(bsSingle);
    grid->DrawDBListBox(lb, {20, 10, 0, 0});
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(PixelAt(21, 11 + row * kRow), Sys(COLOR_WINDOW)) << row;
    ExpectBar({20, 10, 140, 70}, -1, NewLook());
    // Invisible: nothing at all.
    lb->SetVisible(false);
    grid->Canvas()->Brush()->SetColor(clLime);
    grid->Canvas()->FillRect({0, 0, 200, 100});
    grid->DrawDBListBox(lb, {20, 10, 0, 0});
    EXPECT_EQ(PixelAt(21, 11), RGB(0, 255, 0));
}

// ---- lookup list --------------------------------------------------------------------------------

// LOOK: Id 1..12, Code "K01".. on the case-insensitive index byCode, Name of Id n n letters.
TTable* MakeLookupTable(TComponent* owner, const std::string& dir) {
    dbe::TableDef def{"LOOK",
                      {{"Id", dbe::FieldType::Integer, 0, true},
                       {"Code", dbe::FieldType::String, 10},
                       {"Name", dbe::FieldType::String, 20}},
                      {{"", {"Id"}, dbe::ixPrimary}, {"byCode", {"Code"}, dbe::ixCaseInsensitive}}};
    dbe::Table::Create(dir + "/LOOK.DB", def);
    auto t = dbe::Table::Open(dir, "LOOK.DB");
    for (int i = 1; i <= 12; ++i)
        t->Insert({int64_t(i), std::string(i < 10 ? "K0" : "K1") + char('0' + i % 10),
                   std::string(size_t(i), 'n')});
    auto* table = new TTable(owner);
    table->SetDatabaseName(dir);
    table->SetTableName("LOOK.DB");
    table->SetIndexName("byCode");
    table->Open();
    return table;
}

class LookupListImageTest : public ListImagesTest {
  protected:
    void SetUp() override {
        ListImagesTest::SetUp();
        src = ItemSource({"K06", "K02", "K09", "K12", "K01", "K99", "k06"});
        look = MakeLookupTable(form, dir);
        lookSource = new TDataSource(form);
        lookSource->SetDataSet(look);
        ll = AddToPanel<TDBLookupList>(120, 92); // 90 inside: V = 6 rows of 13 + 2
        ll->SetDataSource(src);
        ll->SetDataField("Pay");
        ll->SetLookupSource(lookSource);
        ll->SetLookupField("Code");
        ll->SetLookupDisplay("Name;Code");
        ll->SetCtl3D(false);
        Pump();
    }
    // Paints the image with the record on Value and an open lookup table on K10: the table
    // stands on K10 again afterwards and no GDI object is left behind.
    void Paint(const std::string& value) {
        ASSERT_TRUE(GoTo(src->DataSet(), value));
        if (look->Active()) {
            ASSERT_TRUE(look->FindKey({"K10"}));
        }
        grid->DrawDBLookupList(ll, {20, 10, 0, 0}); // the canvas takes its handles
        const auto before = LiveGdiObjects();
        grid->DrawDBLookupList(ll, {20, 10, 0, 0});
        EXPECT_EQ(LiveGdiObjects(), before) << "pens, brushes, fonts, bitmaps, DCs";
        if (look->Active()) {
            EXPECT_EQ(look->FieldByName("Code")->AsString(), "K10");
        }
    }
    // Row I of the image: its text (boxes read at the text offset 2) and its back colour.
    void ExpectRow(int row, int boxes, bool selected) {
        const int y = 11 + row * 15;
        SCOPED_TRACE(testing::Message() << "row " << row);
        EXPECT_EQ(BoxesAt(23, y + 2, Sys(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)),
                  boxes);
        EXPECT_EQ(PixelAt(21, y), Sys(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    }
    // The thumb (fixed length) at 0.0, 0.5 or 1.0 of its travel; R = (20, 10, 140, 102).
    void ExpectThumbAt(double pos) {
        const int L = 92 - 2 * k, n = k + inset;
        ExpectBar({20, 10, 140, 102}, int((L - n + 2) * pos), false);
    }
    TDataSource* src = nullptr;
    TTable* look = nullptr;
    TDataSource* lookSource = nullptr;
    TDBLookupList* ll = nullptr;
};

struct LookupCase {
    const char* name;
    const char* key;
    int firstRecord; // the Id shown on the top row, 0: no rows
    int rows;        // rows drawn
    int selectedRow; // -1: none highlighted
    double position; // of the thumb
};

TEST_P(LookupListImageTest, RecordsAroundTheKeyWithTheKeyHighlighted) {
    const LookupCase cases[] = {
        // Five before and three after read: two before shown, the key third.
        {"key with five before", "K06", 4, 6, 2, 0.5},
        // The reading starts at the first record: the key on the top row.
        {"key second", "K02", 2, 6, 0, 0.5},
        // Five before and three after: the last page of the nine items.
        {"key with three after", "K09", 7, 6, 2, 0.5},
        // V items read, the key last.
        {"key last", "K12", 7, 6, 5, 1.0},
        {"key first", "K01", 1, 6, 0, 0.0},
        // A key the table does not hold: no items, the thumb at the end.
        {"unknown key", "K99", 0, 0, -1, 1.0},
        // The case-insensitive index finds K06, but only an exact key is highlighted.
        {"case-different key", "k06", 4, 6, -1, 0.5},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        Paint(c.key);
        for (int row = 0; row < c.rows; ++row)
            ExpectRow(row, c.firstRecord + row, row == c.selectedRow);
        // The rest below the rows in the back colour.
        EXPECT_EQ(PixelAt(22, 11 + c.rows * 15 + 1), Sys(COLOR_WINDOW));
        ExpectThumbAt(c.position);
    }
}

TEST_P(LookupListImageTest, EmptyLookupDisplayListsTheKeysAndADisabledListKeepsItsColours) {
    ll->SetLookupDisplay("");
    ll->SetEnabled(false);
    Paint("K06");
    for (int row = 0; row < 6; ++row) ExpectRow(row, 3, row == 2);
}

TEST_P(LookupListImageTest, AnImageLowerThanOneRowDrawsNoRow) {
    ll->SetHeight(12);
    Paint("K06");
    EXPECT_EQ(PixelAt(22, 11 + 2 + 5), Sys(COLOR_WINDOW));
    EXPECT_EQ(PixelAt(24, 11 + 2 + 5), Sys(COLOR_WINDOW));
}

TEST_P(LookupListImageTest, AClosedOrMissingLookupSourceGivesAnEmptyList) {
    look->Close();
    Paint("K06");
    ExpectThumbAt(1.0);
    ll->SetLookupSource(nullptr);
    Paint("K06");
    ExpectThumbAt(1.0);
}

TEST_P(LookupListImageTest, ADatabaseErrorWhileReadingKeepsTheItemsReadSoFar) {
    // The table raises when it scrolls onto K04 while armed.
    struct Trap {
        bool armed = false;
        bool database = true;
        void AfterScroll(TDataSet* ds) {
            if (!armed || ds->FieldByName("Code")->AsString() != "K04") return;
            if (database) throw EDatabaseError("Record K04 cannot be read");
            throw Exception("Out of memory");
        }
    } trap;
    look->AfterScroll = TDataSetNotifyEvent(&trap, &Trap::AfterScroll);
    trap.armed = true;
    Paint("K06");
    // K01 to K03 read: three rows from the top, nothing highlighted, no narrowing.
    for (int row = 0; row < 3; ++row) ExpectRow(row, row + 1, false);
    EXPECT_EQ(PixelAt(22, 11 + 3 * 15 + 1), Sys(COLOR_WINDOW));
    ExpectThumbAt(0.5);

    // Any other exception leaves the painter, the table back on its record.
    trap.database = false;
    ASSERT_TRUE(look->FindKey({"K10"}));
    EXPECT_THROW(grid->DrawDBLookupList(ll, {20, 10, 0, 0}), Exception);
    EXPECT_EQ(look->FieldByName("Code")->AsString(), "K10");

    // So does a database error of the key search itself.
    look->AfterScroll = nullptr;
    struct KeyTrap {
        bool armed = true;
        void AfterScroll(TDataSet* ds) {
            if (armed && ds->FieldByName("Code")->AsString() == "K06")
                throw EDatabaseError("Key record cannot be read");
        }
    } keyTrap;
    ASSERT_TRUE(GoTo(src->DataSet(), "K06"));
    look->AfterScroll = TDataSetNotifyEvent(&keyTrap, &KeyTrap::AfterScroll);
    EXPECT_THROW(grid->DrawDBLookupList(ll, {20, 10, 0, 0}), EDatabaseError);
    EXPECT_EQ(look->FieldByName("Code")->AsString(), "K10");
    look->AfterScroll = nullptr;
}

PLX_IMAGE_TEST_LOOKS(ListImagesTest);
PLX_IMAGE_TEST_LOOKS(LookupListImageTest);

} // namespace
