// The multi-record grid painting its visible rows, beside a FillRect of the same area in the same
// run: 10 rows of a record panel with nested panels, and the rows of a record panel of the main
// demonstration page's shape (eleven data edits, a bevel, a label, a group box with a data
// text) over the sample CUSTOMER table, with borderless edits as stored and with single-border
// edits on the old look, whose text margins come from the grid's cache after the first paint;
// one entry-field image (its margin measured in it) beside a FillRect of its rectangle; and the
// rows of a panel of the third-party page's shape (three group boxes, seven labels, the seven
// pack controls) over the sample ORDERS table, with the cost of the entry-field pack's margin
// (measured at every image) beside a cached TextMargin lookup of the same font.
#include "bench/BenchGridForm.h"
#include "bench/BenchPaint.h"
#include "bench/BenchRatio.h"
#include "grid/kvDBPLX.h"
#include "platform/db/DBTables.h"
#include "platform/db/engine/Table.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/user/WindowSystem.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/grids/wwDBComb.h"
#include "platform/grids/wwDBLook.h"
#include "platform/packs/ComboPlus.h"
#include "platform/packs/OvcDbFields.h"
#include "tools/mkdemodb/DemoDb.h"

#include <filesystem>

using namespace win;

namespace {

struct GridForm {
    TForm* form = nullptr;
    TkvDBPLX* grid = nullptr;

    GridForm() {
        dbe::TableDef def{
            "CUST",
            {{"CustNo", dbe::FieldType::Integer, 0, true}, {"Company", dbe::FieldType::String, 30}},
            {{"", {"CustNo"}, dbe::ixPrimary}}};
        auto f = plxbench::StartGridBench("grid", def, 30, [](int i) {
            return std::vector<dbe::Value>{int64_t(i), "Firm " + std::to_string(i)};
        });
        form = f.form;
        auto* source = f.source;
        auto* panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(0, 0, 400, 40);
        panel->SetBorderStyle(bsSingle);
        panel->SetBevelInner(bvLowered);
        for (int i = 0; i < 4; ++i) {
            auto* p = new TPanel(form);
            p->SetParent(panel);
            p->SetBounds(Integer(5 + 95 * i), 4, 90, 30);
            p->SetCaption("Panel " + std::to_string(i));
            auto* q = new TPanel(form);
            q->SetParent(p);
            q->SetBounds(4, 4, 20, 20);
            q->SetBevelOuter(bvLowered);
        }
        grid = plxbench::ShowRecordGrid(form, source, panel, 480, 2 + 10 * 40 + 20);
    }
    ~GridForm() { plxbench::StopGridPlatform(); }
};

// Builds the form at the first call and keeps it until the program exits. Both benchmarks call it
// ahead of their timed loops, so the set-up isn't measured, and they share one grid whichever of
// them runs first.
GridForm& Form() {
    static GridForm f;
    return f;
}

void BM_GridPaint(benchmark::State& state) {
    TkvDBPLX* g = Form().grid;
    plxbench::RepaintEachIteration(state, g);
}
BENCHMARK(BM_GridPaint);

// The baseline: one FillRect of the grid's whole client area.
void FillGridArea(benchmark::State& state, TkvDBPLX* g) {
    plxbench::FillClientBaseline(state, g->Handle(), g->ClientWidth(), g->ClientHeight());
}

void BM_GridPaint_FillRect(benchmark::State& state) {
    FillGridArea(state, Form().grid);
}
BENCHMARK(BM_GridPaint_FillRect);

PLX_BENCH_PAIR(BM_GridPaint, BM_GridPaint_FillRect);

// ---- one entry-field image ---------------------------------------------------------------------

// An entry field on the first grid's data source, painted straight on the grid's canvas; the
// old look, where the pack's margin is measured (a screen DC and two text metrics).
struct EntryFieldBench {
    TOvcDbSimpleField* field = nullptr;
    EntryFieldBench() {
        TkvDBPLX* g = Form().grid;
        // Without a parent it has no window: it is drawn only as an image.
        field = new TOvcDbSimpleField(Form().form);
        field->SetBounds(8, 27, 129, 21);
        field->Font()->SetName("Arial");
        field->Font()->SetHeight(-11);
        field->SetDataSource(g->DataSource());
        field->SetDataField("Company");
    }
};

EntryFieldBench& EntryField() {
    static EntryFieldBench b;
    return b;
}

// One entry-field image, the margin measured in it, beside a FillRect of its rectangle.
void BM_EntryFieldImage(benchmark::State& state) {
    NewLookActive = false;
    TkvDBPLX* g = Form().grid;
    TOvcDbSimpleField* f = EntryField().field;
    for (auto _ : state) g->DrawOvcDbSimpleField(f, {0, 0, 300, 60});
}
BENCHMARK(BM_EntryFieldImage);

void BM_EntryFieldImage_FillRect(benchmark::State& state) {
    TCanvas* c = Form().grid->Canvas();
    c->Brush()->SetColor(clWindow);
    for (auto _ : state) c->FillRect({8, 27, 137, 48});
}
BENCHMARK(BM_EntryFieldImage_FillRect);

PLX_BENCH_PAIR(BM_EntryFieldImage, BM_EntryFieldImage_FillRect);

// ---- a record panel of the main page's shape ----------------------------------------------------

// The grid with its margin cache open to the benchmark.
class TBenchGrid : public TkvDBPLX {
  public:
    explicit TBenchGrid(TComponent* owner) : TkvDBPLX(owner) {}
    int CachedMargins() const { return FMarginFonts->Count(); }
};

struct MainPanelForm {
    TForm* form = nullptr;
    TBenchGrid* grid = nullptr;
    std::vector<TDBEdit*> edits;

    // In the window system of the first form, whose end frees this form too.
    MainPanelForm() {
        Form();
        std::string dir = std::string(PLX_BENCH_DATA_DIR) + "/grid-main";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        demodb::MakeDemoDatabase(dir);
        form = new TForm(Application);
        form->SetBounds(0, 0, 620, 460);
        auto* table = new TwwTable(form);
        table->SetDatabaseName(dir);
        table->SetTableName("CUSTOMER.DB");
        table->Open();
        auto* source = new TwwDataSource(form);
        source->SetDataSet(table);
        auto* panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(20, 9, 382, 92);
        panel->SetBevelInner(bvLowered);
        panel->Font()->SetHeight(-11);
        panel->Font()->SetName("Arial");
        panel->Font()->SetColor(clBlack);
        auto* bevel = new TBevel(form);
        bevel->SetParent(panel);
        bevel->SetBounds(272, 46, 89, 38);
        bevel->SetShape(bsFrame);
        auto* label = new TLabel(form);
        label->SetParent(panel);
        label->SetAutoSize(false);
        label->SetBounds(286, 49, 59, 14);
        label->SetAlignment(taCenter);
        label->SetCaption("Tax Rate");
        struct E {
            int l, t, w, h;
            const char* field;
        };
        static const E kEdits[] = {
            {8, 3, 123, 16, "Company"},  {8, 20, 123, 16, "Addr1"},   {8, 37, 123, 16, "Addr2"},
            {135, 3, 123, 16, "Phone"},  {135, 20, 123, 16, "FAX"},   {135, 37, 123, 16, "Contact"},
            {8, 54, 123, 16, "City"},    {295, 65, 41, 14, "TaxRate"}, {8, 71, 61, 16, "State"},
            {71, 71, 60, 16, "Country"}, {135, 71, 60, 16, "Zip"},
        };
        for (const E& e : kEdits) {
            auto* edit = new TDBEdit(form);
            edit->SetParent(panel);
            edit->SetBorderStyle(bsNone);
            edit->SetAutoSize(false);
            edit->SetBounds(Integer(e.l), Integer(e.t), Integer(e.w), Integer(e.h));
            edit->SetDataSource(source);
            edit->SetDataField(e.field);
            edits.push_back(edit);
        }
        auto* box = new TGroupBox(form);
        box->SetParent(panel);
        box->SetBounds(272, 4, 89, 39);
        box->SetCaption("Customer #");
        auto* text = new TDBText(form);
        text->SetParent(box);
        text->SetBounds(26, 19, 42, 14);
        text->SetAlignment(taCenter);
        text->SetDataSource(source);
        text->SetDataField("CustNo");
        grid = new TBenchGrid(form);
        grid->SetParent(form);
        grid->SetBounds(8, 8, 411, 374);
        grid->SetOptions(TwwDBGridOptions{} + dgEditing + dgIndicator + dgRowLines +
                         dgConfirmDelete + dgCancelOnExit);
        grid->SetUseFont(false);
        grid->SetDataSource(source);
        grid->SetRecordPanel(panel);
        form->Show();
        Application->ProcessMessages();
    }
    ~MainPanelForm() { NewLookActive = false; }
    void SetBorders(TBorderStyle Style) {
        for (TDBEdit* e : edits) e->SetBorderStyle(Style);
        Application->ProcessMessages();
    }
};

MainPanelForm& MainForm() {
    static MainPanelForm f;
    return f;
}

void PaintMainRows(benchmark::State& state, TBorderStyle borders) {
    MainPanelForm& f = MainForm();
    NewLookActive = false;
    f.SetBorders(borders);
    TBenchGrid* g = f.grid;
    g->Invalidate();
    UpdateWindow(g->Handle());
    const int margins = g->CachedMargins();
    plxbench::RepaintEachIteration(state, g);
    // After the first paint every margin comes from the cache: no entry, and no screen DC, more.
    if (g->CachedMargins() != margins) state.SkipWithError("a margin was computed again");
    state.counters["rows"] = double(g->VisibleRowCount());
    state.counters["cached margins"] = margins;
}

void BM_MainRecordPaint(benchmark::State& state) {
    PaintMainRows(state, bsNone);
}
BENCHMARK(BM_MainRecordPaint);

void BM_MainRecordPaint_SingleBorders(benchmark::State& state) {
    PaintMainRows(state, bsSingle);
}
BENCHMARK(BM_MainRecordPaint_SingleBorders);

void BM_MainRecordPaint_FillRect(benchmark::State& state) {
    FillGridArea(state, MainForm().grid);
}
BENCHMARK(BM_MainRecordPaint_FillRect);

PLX_BENCH_PAIR(BM_MainRecordPaint, BM_MainRecordPaint_FillRect);
PLX_BENCH_PAIR(BM_MainRecordPaint_SingleBorders, BM_MainRecordPaint_FillRect);

// ---- the third-party page's panel ------------------------------------------------------------

struct ThirdPanelForm {
    TForm* form = nullptr;
    TBenchGrid* grid = nullptr;
    TOvcDbSimpleField* simple = nullptr;

    // Over the sample database MainForm made, in its window system.
    ThirdPanelForm() {
        MainForm();
        std::string dir = std::string(PLX_BENCH_DATA_DIR) + "/grid-main";
        form = new TForm(Application);
        form->SetBounds(0, 0, 620, 460);
        auto open = [&](const char* name) {
            auto* t = new TwwTable(form);
            t->SetDatabaseName(dir);
            t->SetTableName(name);
            t->Open();
            auto* s = new TwwDataSource(form);
            s->SetDataSet(t);
            return std::pair{t, s};
        };
        auto [orders, ordSource] = open("ORDERS.DB");
        auto [customer, custSource] = open("CUSTOMER.DB");
        auto [employee, empSource] = open("EMPLOYEE.DB");
        (void)custSource;
        auto* panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(20, 17, 532, 145);
        TGroupBox* boxes[3];
        const char* captions[3] = {"Grid Pack", "Entry Fields", "Combos && Lists"};
        for (int i = 0; i < 3; ++i) {
            boxes[i] = new TGroupBox(form);
            boxes[i]->SetParent(panel);
            boxes[i]->SetBounds(Integer(8 + 168 * i), 8, 161, 129);
            boxes[i]->SetCaption(captions[i]);
        }
        struct L {
            int box, top;
            const char* text;
        };
        for (const L& l : {L{0, 16, "TwwDBLookupCombo"}, L{0, 64, "TwwDBComboBox"},
                           L{1, 13, "OvcDBSimpleField"}, L{1, 49, "OvcDBPictureField"},
                           L{1, 87, "OvcDBNumericField"}, L{2, 16, "TDBLookupComboPlus"},
                           L{2, 64, "TDBComboBoxPlus"}}) {
            auto* label = new TLabel(form);
            label->SetParent(boxes[l.box]);
            label->SetBounds(8, Integer(l.top), 120, 14);
            label->SetCaption(l.text);
        }
        auto place = [](TControl* c, TWinControl* parent, int top, int w, int h) {
            c->SetParent(parent);
            c->SetBounds(8, Integer(top), Integer(w), Integer(h));
        };
        auto* ww = new TwwDBLookupCombo(form);
        place(ww, boxes[0], 32, 145, 25);
        ww->Selected()->Add("Company\t30\tCompany");
        ww->SetDataField("CustNo");
        ww->SetDataSource(ordSource);
        ww->SetLookupTable(customer);
        ww->SetLookupField("CustNo");
        auto* wc = new TwwDBComboBox(form);
        place(wc, boxes[0], 80, 145, 25);
        wc->SetDataField("ShipVIA");
        wc->SetDataSource(ordSource);
        struct F {
            TOvcBaseEntryField* f;
            int top;
            const char* field;
        };
        simple = new TOvcDbSimpleField(form);
        for (const F& e : {F{simple, 27, "ShipVIA"},
                           F{new TOvcDbPictureField(form), 65, "PaymentMethod"},
                           F{new TOvcDbNumericField(form), 102, "AmountPaid"}}) {
            place(e.f, boxes[1], e.top, 129, 21);
            e.f->SetDataField(e.field);
            e.f->SetDataSource(ordSource);
            e.f->Font()->SetName("Arial");
            e.f->Font()->SetHeight(-11);
        }
        auto* lp = new TDBLookupComboPlus(form);
        place(lp, boxes[2], 32, 145, 25);
        lp->SetDataField("EmpNo");
        lp->SetDataSource(ordSource);
        lp->SetLookupSource(empSource);
        lp->SetLookupDisplay("LastName");
        lp->SetLookupField("EmpNo");
        auto* cp = new TDBComboBoxPlus(form);
        place(cp, boxes[2], 80, 145, 25);
        cp->SetLookupActive(true);
        cp->SetDataField("ShipVIA");
        cp->SetDataSource(ordSource);
        cp->SetColCount(2);
        for (auto [a, b] : {std::pair{"DHL", "DHL Worldwide Express"}, {"Emery", "Emery Worldwide"},
                            {"FedEx", "Federal Express"}, {"UPS", "United Parcel Service"},
                            {"US Mail", "United States Mail"}})
            cp->AddRow({a, b});
        cp->FitList();
        grid = new TBenchGrid(form);
        grid->SetParent(form);
        grid->SetBounds(8, 8, 560, 380);
        grid->SetDataSource(ordSource);
        grid->SetRecordPanel(panel);
        form->Show();
        Application->ProcessMessages();
    }
};

ThirdPanelForm& ThirdForm() {
    static ThirdPanelForm f;
    return f;
}

void BM_ThirdPanelPaint(benchmark::State& state) {
    ThirdPanelForm& f = ThirdForm();
    NewLookActive = false;
    TBenchGrid* g = f.grid;
    for (auto _ : state) {
        g->Invalidate();
        UpdateWindow(g->Handle());
    }
    state.counters["rows"] = double(g->VisibleRowCount());
}
BENCHMARK(BM_ThirdPanelPaint);

void BM_ThirdPanelPaint_FillRect(benchmark::State& state) {
    FillGridArea(state, ThirdForm().grid);
}
BENCHMARK(BM_ThirdPanelPaint_FillRect);

// The entry-field pack's margin, measured at every image, beside the grid's cached margin.
void BM_EntryFieldMargin(benchmark::State& state) {
    ThirdPanelForm& f = ThirdForm();
    NewLookActive = false;
    for (auto _ : state) benchmark::DoNotOptimize(OvcTextMargin(f.simple->Font()));
}
BENCHMARK(BM_EntryFieldMargin);

void BM_EntryFieldMargin_CachedTextMargin(benchmark::State& state) {
    ThirdPanelForm& f = ThirdForm();
    NewLookActive = false;
    f.grid->TextMargin(f.simple->Font());
    for (auto _ : state) benchmark::DoNotOptimize(f.grid->TextMargin(f.simple->Font()));
}
BENCHMARK(BM_EntryFieldMargin_CachedTextMargin);

PLX_BENCH_PAIR(BM_ThirdPanelPaint, BM_ThirdPanelPaint_FillRect);
PLX_BENCH_PAIR(BM_EntryFieldMargin, BM_EntryFieldMargin_CachedTextMargin);

} // namespace

PLX_BENCH_MAIN();
