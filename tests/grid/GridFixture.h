// The grid's test form: a TkvDBPLX over a few records of a small table in the test's scratch
// directory, with a record panel that holds a nested panel (which holds one more) and an edit.
// Later painter tests add their controls to RecordPanel.
#pragma once
#include "grid/kvDBPLX.h"
#include "platform/db/DBTables.h"
#include "platform/db/engine/Table.h"
#include "tests/platform/db/engine/TestDir.h"
#include "tests/platform/vcl/VclFixture.h"

#include <string>
#include <vector>

namespace gridtest {

// CUST: CustNo 1..count (integer, primary), Company "Firm 01".., City "City 01"...
inline void MakeCustomers(const std::string& dir, int count) {
    dbe::TableDef def{"CUST",
                      {{"CustNo", dbe::FieldType::Integer, 0, true},
                       {"Company", dbe::FieldType::String, 30},
                       {"City", dbe::FieldType::String, 20}},
                      {{"", {"CustNo"}, dbe::ixPrimary}}};
    dbe::Table::Create(dir + "/CUST.DB", def);
    auto t = dbe::Table::Open(dir, "CUST.DB");
    for (int i = 1; i <= count; ++i) {
        std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        t->Insert({int64_t(i), std::string("Firm " + n), std::string("City " + n)});
    }
}

// The grid with its protected state open to the tests, counting layouts and repaint requests
// and logging the painters it is asked to run.
class TTestGrid : public TkvDBPLX {
    PLX_CLASS(TTestGrid, TkvDBPLX)
    explicit TTestGrid(TComponent* owner) : TkvDBPLX(owner) {}

    int Layouts = 0, Invalidates = 0;
    std::vector<std::string> Painted; // "panel NAME" / "control NAME"
    void Invalidate() override {
        ++Invalidates;
        inherited::Invalidate();
    }
    using TkvDBPLX::DrawPanel;
    using TkvDBPLX::FButtonInset;
    using TkvDBPLX::FButtonWidth;
    using TkvDBPLX::FCheck3DBitmap;
    using TkvDBPLX::FCheckBitmap;
    using TkvDBPLX::FClickPending;
    using TkvDBPLX::FDisplayFieldIndex;
    using TkvDBPLX::FDitherTrack;
    using TkvDBPLX::FFrameWidth;
    using TkvDBPLX::FLayoutLock;
    using TkvDBPLX::FMarginFonts;
    using TkvDBPLX::FMargins;
    using TkvDBPLX::FSavedOnMessage;
    using TkvDBPLX::FTrackPattern;
    using TkvDBPLX::FVScrollWidth;
    using TkvDBPLX::ProtectedRead;
    void InstallClickHook() {
        FSavedOnMessage = Application->OnMessage;
        Application->OnMessage = TMessageEvent(static_cast<TkvDBPLX*>(this), &TTestGrid::ClickHook);
        FClickPending = true;
    }
    void DrawControl(TControl* c, const TRect& o) override {
        Painted.push_back("control " + c->Name());
        inherited::DrawControl(c, o);
    }
    void DrawPanel(TPanel* p, const TRect& o) override {
        Painted.push_back("panel " + p->Name());
        inherited::DrawPanel(p, o);
    }

  protected:
    void LayoutChanged() override {
        ++Layouts;
        inherited::LayoutChanged();
    }
};

class GridTest : public vcltest::VclTest {
  protected:
    vcltest::TProbeForm* form = nullptr;
    TwwTable* table = nullptr;
    TwwDataSource* source = nullptr;
    TPanel* panel = nullptr;  // the record panel, 40 pixels tall
    TPanel* nested = nullptr; // inside panel at (10, 5), 80 x 30
    TPanel* inner = nullptr;  // inside nested at (5, 5), 20 x 10
    TEdit* edit = nullptr;    // inside panel at (120, 8)
    TTestGrid* grid = nullptr;
    std::string dir;

    void SetUp() override {
        VclTest::SetUp();
        InitDBTables();
        InitKvDBPLX();
        dir = FreshTestDir();
    }

    // The form, the table (open), its data source and the panels; no grid yet.
    void MakeForm(int records = 8) {
        MakeCustomers(dir, records);
        form = VclTest::MakeForm();
        form->SetBounds(0, 0, 500, 400);
        table = new TwwTable(form);
        table->SetName("Table");
        table->SetDatabaseName(dir);
        table->SetTableName("CUST.DB");
        table->Open();
        source = new TwwDataSource(form);
        source->SetName("Source");
        source->SetDataSet(table);
        panel = MakePanel("RecordPanel", form, 0, 0, 200, 40);
        nested = MakePanel("Nested", panel, 10, 5, 80, 30);
        inner = MakePanel("Inner", nested, 5, 5, 20, 10);
        edit = new TEdit(form);
        edit->SetName("Edit");
        edit->SetParent(panel);
        edit->SetBounds(120, 8, 60, 20);
    }
    TPanel* MakePanel(const char* name, TWinControl* parent, int x, int y, int w, int h) {
        auto* p = new TPanel(form);
        p->SetName(name);
        p->SetParent(parent);
        p->SetBounds(Integer(x), Integer(y), Integer(w), Integer(h));
        return p;
    }
    // The grid at (10, 10), 300 x 150, not yet bound.
    void MakeGrid() {
        grid = new TTestGrid(form);
        grid->SetName("Grid");
        grid->SetParent(form);
        grid->SetBounds(10, 10, 300, 150);
    }
    // The whole test form, shown.
    void MakeBoundGrid(int records = 8) {
        MakeForm(records);
        MakeGrid();
        grid->SetDataSource(source);
        grid->SetRecordPanel(panel);
        form->Show();
        Pump();
    }
    // Paints the whole grid now.
    void PaintAll() {
        grid->Painted.clear();
        grid->Invalidate();
        Pump();
    }
    win::COLORREF PixelAt(int x, int y) {
        win::HDC dc = win::GetDC(grid->Handle());
        win::COLORREF c = win::GetPixel(dc, x, y);
        win::ReleaseDC(grid->Handle(), dc);
        return c;
    }
};

} // namespace gridtest
