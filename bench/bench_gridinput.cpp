// The multi-record grid's record navigation by keys and its cursor mirroring. RecordKeyDown
// with PgDn and PgUp, and with Ctrl+End and Ctrl+Home, each followed by the grid's paint, over
// the large CUSTOMER-shaped table and over one of fifty rows, beside the same moves made
// directly on a table of its own in the same run; the cost of a step must not grow with the
// table (the "large / fifty" ratios stay near 1). HandleMouseMove over a painted row beside a
// bare WindowFromPoint of the same point. A smoke run uses 2,000 rows for the large table.
#include "bench/BenchRatio.h"
#include "bench/BenchTable.h"
#include "grid/kvDBPLX.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/user/WindowSystem.h"

namespace {

struct GridOver {
    TkvDBPLX* grid = nullptr;
    TDBEdit* edit = nullptr; // a control of the record panel: the keys' sender
    TwwTable* raw = nullptr; // the same table opened on its own, for the direct moves
};

GridOver g_large, g_fifty;

TwwTable* OpenTable(TForm* form, const std::string& dir, const std::string& file) {
    auto* t = new TwwTable(form);
    t->SetDatabaseName(dir);
    t->SetTableName(file);
    t->Open();
    return t;
}

GridOver MakeGrid(const std::string& dir, const std::string& file, int left) {
    GridOver g;
    auto* form = new TForm(Application);
    form->SetBounds(Integer(left), 0, 400, 560);
    auto* source = new TwwDataSource(form);
    source->SetDataSet(OpenTable(form, dir, file));
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 360, 40);
    const char* fields[] = {"Company", "City", "Phone"};
    for (int i = 0; i < 3; ++i) {
        auto* e = new TDBEdit(form);
        e->SetParent(panel);
        e->SetBounds(Integer(6 + 118 * i), 8, 110, 20);
        e->SetDataSource(source);
        e->SetDataField(fields[i]);
        if (!g.edit) g.edit = e;
    }
    g.grid = new TkvDBPLX(form);
    g.grid->SetParent(form);
    g.grid->SetBounds(8, 8, 380, 2 + 10 * 40);
    g.grid->SetOptions(g.grid->Options() + dgIndicator);
    g.grid->SetReadOnly(true); // Down at the end must not append
    g.grid->SetDataSource(source);
    g.grid->SetRecordPanel(panel);
    form->Show();
    g.raw = OpenTable(form, dir, file);
    return g;
}

void Key(GridOver& g, Word vk, TShiftState shift) {
    Word key = vk;
    g.grid->RecordKeyDown(g.edit, key, shift);
    g.grid->Update();
}

// Four pages one way, four back: inside the fifty rows too, so both tables scroll every step.
void PageKeys(benchmark::State& state, GridOver& g) {
    g.grid->DataSource()->DataSet()->First();
    int n = 0;
    for (auto _ : state) Key(g, (n++ / 4) % 2 ? win::VK_PRIOR : win::VK_NEXT, TShiftState{});
}
void RawPages(benchmark::State& state, GridOver& g) {
    const int page = std::max<int>(1, int(g.grid->VisibleRowCount()));
    g.raw->First();
    int n = 0;
    for (auto _ : state) g.raw->MoveBy((n++ / 4) % 2 ? -page : page);
}
void EndHomeKeys(benchmark::State& state, GridOver& g) {
    int n = 0;
    const TShiftState ctrl = TShiftState{} + ssCtrl;
    for (auto _ : state) Key(g, n++ % 2 ? win::VK_HOME : win::VK_END, ctrl);
}
void RawEndHome(benchmark::State& state, GridOver& g) {
    int n = 0;
    for (auto _ : state) {
        if (n++ % 2)
            g.raw->First();
        else
            g.raw->Last();
    }
}

void BM_PageKeys_Large(benchmark::State& s) { PageKeys(s, g_large); }
void BM_PageKeys_Fifty(benchmark::State& s) { PageKeys(s, g_fifty); }
void BM_RawPages_Large(benchmark::State& s) { RawPages(s, g_large); }
void BM_RawPages_Fifty(benchmark::State& s) { RawPages(s, g_fifty); }
void BM_EndHomeKeys_Large(benchmark::State& s) { EndHomeKeys(s, g_large); }
void BM_EndHomeKeys_Fifty(benchmark::State& s) { EndHomeKeys(s, g_fifty); }
void BM_RawEndHome_Large(benchmark::State& s) { RawEndHome(s, g_large); }
void BM_RawEndHome_Fifty(benchmark::State& s) { RawEndHome(s, g_fifty); }

// The pointer over the edit image of the second painted row.
win::POINT OverPaintedEdit() {
    TkvDBPLX* g = g_fifty.grid;
    TRect cell = g->CellRect(g->Col(), g->Row() + 2);
    return {cell.left + g_fifty.edit->Left() + 10, cell.top + g_fifty.edit->Top() + 5};
}
void BM_MouseMove(benchmark::State& state) {
    g_fifty.raw->First();
    g_fifty.grid->DataSource()->DataSet()->First();
    g_fifty.grid->Update();
    const win::POINT p = OverPaintedEdit();
    for (auto _ : state) g_fifty.grid->Perform(win::WM_MOUSEMOVE, 0, win::MAKELPARAM(p.x, p.y));
    if (g_fifty.grid->Cursor() != crIBeam) state.SkipWithError("no I-beam over the edit image");
}
void BM_WindowFromPoint(benchmark::State& state) {
    const win::POINT p = g_fifty.grid->ClientToScreen(OverPaintedEdit());
    for (auto _ : state) benchmark::DoNotOptimize(win::WindowFromPoint(p));
}

} // namespace

BENCHMARK(BM_PageKeys_Large);
BENCHMARK(BM_RawPages_Large);
BENCHMARK(BM_PageKeys_Fifty);
BENCHMARK(BM_RawPages_Fifty);
BENCHMARK(BM_EndHomeKeys_Large);
BENCHMARK(BM_RawEndHome_Large);
BENCHMARK(BM_EndHomeKeys_Fifty);
BENCHMARK(BM_RawEndHome_Fifty);
BENCHMARK(BM_MouseMove);
BENCHMARK(BM_WindowFromPoint);
PLX_BENCH_PAIR(BM_PageKeys_Large, BM_RawPages_Large);
PLX_BENCH_PAIR(BM_PageKeys_Fifty, BM_RawPages_Fifty);
PLX_BENCH_PAIR(BM_PageKeys_Large, BM_PageKeys_Fifty);
PLX_BENCH_PAIR(BM_EndHomeKeys_Large, BM_RawEndHome_Large);
PLX_BENCH_PAIR(BM_EndHomeKeys_Fifty, BM_RawEndHome_Fifty);
PLX_BENCH_PAIR(BM_EndHomeKeys_Large, BM_EndHomeKeys_Fifty);
PLX_BENCH_PAIR(BM_MouseMove, BM_WindowFromPoint);

int main(int argc, char** argv) {
    plxbench::BenchTable large = plxbench::PrepareCustomers(argc, argv, "KEYCUST");
    const std::string fifty = "KEYCUST50.DB";
    if (!std::ifstream(large.dir + "/" + fifty)) demodb::MakeCustomers(large.dir + "/" + fifty, 50);
    win::user::ResetWindowSystem();
    win::gdi::SetScreenSize(820, 600);
    FormsInitialization();
    InitDBTables();
    InitKvDBPLX();
    g_large = MakeGrid(large.dir, large.file, 0);
    g_fifty = MakeGrid(large.dir, fifty, 410);
    Application->ProcessMessages();
    std::printf("grids over %s (%lld rows) and %s (50 rows), %d visible rows\n",
                large.path.c_str(), static_cast<long long>(large.rows), fifty.c_str(),
                int(g_large.grid->VisibleRowCount()));
    int rc = plxbench::Main(argc, argv);
    FormsFinalization();
    win::user::ResetWindowSystem();
    return rc;
}
