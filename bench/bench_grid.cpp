// The multi-record grid painting 10 visible rows of a record panel with nested panels, beside
// a FillRect of the same area in the same run.
#include "bench/BenchPaint.h"
#include "bench/BenchRatio.h"
#include "grid/kvDBPLX.h"
#include "platform/db/DBTables.h"
#include "platform/db/engine/Table.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/user/WindowSystem.h"

#include <filesystem>

using namespace win;

namespace {

struct GridForm {
    TForm* form = nullptr;
    TkvDBPLX* grid = nullptr;

    GridForm() {
        user::ResetWindowSystem();
        gdi::SetScreenSize(800, 600);
        FormsInitialization();
        InitDBTables();
        InitKvDBPLX();
        std::string dir = std::string(PLX_BENCH_DATA_DIR) + "/grid";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        dbe::TableDef def{
            "CUST",
            {{"CustNo", dbe::FieldType::Integer, 0, true}, {"Company", dbe::FieldType::String, 30}},
            {{"", {"CustNo"}, dbe::ixPrimary}}};
        dbe::Table::Create(dir + "/CUST.DB", def);
        {
            auto t = dbe::Table::Open(dir, "CUST.DB");
            for (int i = 1; i <= 30; ++i) t->Insert({int64_t(i), "Firm " + std::to_string(i)});
        }
        form = new TForm(Application);
        form->SetBounds(0, 0, 700, 560);
        auto* table = new TwwTable(form);
        table->SetDatabaseName(dir);
        table->SetTableName("CUST.DB");
        table->Open();
        auto* source = new TwwDataSource(form);
        source->SetDataSet(table);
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
        grid = new TkvDBPLX(form);
        grid->SetParent(form);
        grid->SetBounds(10, 10, 480, 2 + 10 * 40 + 20);
        grid->SetDataSource(source);
        grid->SetRecordPanel(panel);
        form->Show();
        Application->ProcessMessages();
    }
    ~GridForm() {
        FormsFinalization();
        user::ResetWindowSystem();
    }
};

GridForm& Form() {
    static GridForm f;
    return f;
}

void BM_GridPaint(benchmark::State& state) {
    TkvDBPLX* g = Form().grid;
    for (auto _ : state) {
        g->Invalidate();
        UpdateWindow(g->Handle());
    }
}
BENCHMARK(BM_GridPaint);

void BM_GridPaint_FillRect(benchmark::State& state) {
    TkvDBPLX* g = Form().grid;
    plxbench::FillClientBaseline(state, g->Handle(), g->ClientWidth(), g->ClientHeight());
}
BENCHMARK(BM_GridPaint_FillRect);

PLX_BENCH_PAIR(BM_GridPaint, BM_GridPaint_FillRect);

} // namespace

PLX_BENCH_MAIN();
