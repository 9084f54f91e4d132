// The grid pack's grid over a large CUSTOMER-shaped table: a key step (Down or Up) and a page
// step (PgDn or PgUp), each painted at once, near the start and near the end of the table,
// beside the raw dataset moves of the same distance and a FillRect of the grid's client area.
// The cost of a step must be the same at both ends and must not grow with the table. The
// table (1,000,000 rows) is made once in the build tree and reused; a smoke run uses 2,000
// rows, and PLX_BENCH_DB_ROWS sets any count.
#include "bench/BenchRatio.h"
#include "bench/BenchTable.h"
#include "platform/grids/wwDBGrid.h"
#include "platform/vcl/Forms.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/System.h"
#include "platform/win/user/WindowSystem.h"
#include "tools/mkdemodb/DemoDb.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#ifndef PLX_BENCH_DATA_DIR
#define PLX_BENCH_DATA_DIR "."
#endif

namespace {

int64_t g_rows = 1000000;
std::string g_dir, g_file;
TForm* g_form = nullptr;
TwwTable* g_gridTable = nullptr;
TwwDBGrid* g_grid = nullptr;
TwwTable* g_rawTable = nullptr;

void Setup() {
    win::user::ResetWindowSystem();
    win::gdi::SetScreenSize(800, 600);
    FormsInitialization();
    InitWwDBGrid();
    g_form = new TForm(Application);
    g_form->SetBounds(0, 0, 640, 480);
    g_gridTable = new TwwTable(g_form);
    g_gridTable->SetDatabaseName(g_dir);
    g_gridTable->SetTableName(g_file);
    g_gridTable->Open();
    auto* source = new TwwDataSource(g_form);
    source->SetDataSet(g_gridTable);
    g_grid = new TwwDBGrid(g_form);
    g_grid->SetParent(g_form);
    g_grid->SetBounds(10, 10, 600, 400);
    g_grid->SetReadOnly(true); // Down at the end must not append
    g_grid->SetDataSource(source);
    g_form->Show();
    Application->ProcessMessages();
    g_rawTable = new TwwTable(g_form);
    g_rawTable->SetDatabaseName(g_dir);
    g_rawTable->SetTableName(g_file);
    g_rawTable->Open();
}

void Key(win::UINT vk) {
    g_grid->Perform(win::WM_KEYDOWN, vk, 0);
    g_grid->Update();
}

// Steps back and forth around one end of the table: `forward` first, then back.
void GridSteps(benchmark::State& state, bool atEnd, win::UINT forward, win::UINT back) {
    if (atEnd)
        g_gridTable->Last();
    else
        g_gridTable->First();
    g_grid->Repaint();
    int n = 0;
    for (auto _ : state) Key((n++ / 8) % 2 ? back : forward);
}

void RawSteps(benchmark::State& state, bool atEnd, Longint distance) {
    if (atEnd)
        g_rawTable->Last();
    else
        g_rawTable->First();
    int n = 0;
    for (auto _ : state) g_rawTable->MoveBy((n++ / 8) % 2 ? -distance : distance);
}

Longint Page() {
    return std::max<Longint>(1, g_grid->VisibleRowCount());
}

void BM_GridKeyAtStart(benchmark::State& s) {
    GridSteps(s, false, win::VK_DOWN, win::VK_UP);
}
void BM_GridKeyAtEnd(benchmark::State& s) {
    GridSteps(s, true, win::VK_UP, win::VK_DOWN);
}
void BM_GridPageAtStart(benchmark::State& s) {
    GridSteps(s, false, win::VK_NEXT, win::VK_PRIOR);
}
void BM_GridPageAtEnd(benchmark::State& s) {
    GridSteps(s, true, win::VK_PRIOR, win::VK_NEXT);
}
void BM_RawKeyAtStart(benchmark::State& s) {
    RawSteps(s, false, 1);
}
void BM_RawKeyAtEnd(benchmark::State& s) {
    RawSteps(s, true, -1);
}
void BM_RawPageAtStart(benchmark::State& s) {
    RawSteps(s, false, Page());
}
void BM_RawPageAtEnd(benchmark::State& s) {
    RawSteps(s, true, -Page());
}

// The whole grid painted, beside one FillRect of its client area.
void BM_GridPaint(benchmark::State& state) {
    g_gridTable->First();
    for (auto _ : state) g_grid->Repaint();
}
void BM_FillClient(benchmark::State& state) {
    win::HDC dc = win::GetDC(g_grid->Handle());
    win::RECT r = g_grid->ClientRect();
    win::HBRUSH b = win::CreateSolidBrush(0xFFFFFF);
    for (auto _ : state) win::FillRect(dc, &r, b);
    win::DeleteObject(b);
    win::ReleaseDC(g_grid->Handle(), dc);
}

} // namespace

BENCHMARK(BM_GridKeyAtStart);
BENCHMARK(BM_RawKeyAtStart);
BENCHMARK(BM_GridKeyAtEnd);
BENCHMARK(BM_RawKeyAtEnd);
BENCHMARK(BM_GridPageAtStart);
BENCHMARK(BM_RawPageAtStart);
BENCHMARK(BM_GridPageAtEnd);
BENCHMARK(BM_RawPageAtEnd);
BENCHMARK(BM_GridPaint);
BENCHMARK(BM_FillClient);
PLX_BENCH_PAIR(BM_GridKeyAtStart, BM_RawKeyAtStart);
PLX_BENCH_PAIR(BM_GridKeyAtEnd, BM_RawKeyAtEnd);
PLX_BENCH_PAIR(BM_GridPageAtStart, BM_RawPageAtStart);
PLX_BENCH_PAIR(BM_GridPageAtEnd, BM_RawPageAtEnd);
PLX_BENCH_PAIR(BM_GridPaint, BM_FillClient);

int main(int argc, char** argv) {
    // Its own file: bench_db may run beside it.
    plxbench::BenchTable t = plxbench::PrepareCustomers(argc, argv, "GRIDCUST");
    g_dir = t.dir;
    g_file = t.file;
    g_rows = t.rows;
    std::string path = t.path;
    Setup();
    std::printf("grid over %s, %lld rows, %d visible rows\n", path.c_str(),
                static_cast<long long>(g_rows), int(g_grid->VisibleRowCount()));
    int rc = plxbench::Main(argc, argv);
    FormsFinalization();
    win::user::ResetWindowSystem();
    return rc;
}
