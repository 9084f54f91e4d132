// The demonstration's main form over the sample database: a change to each page (the page
// change handler, which unbinds every grid and binds the shown one, and the first paint of the
// page) beside a repaint of the same page without the change; and the start-up to the first
// painted frame (reading the form, opening its four tables, showing and painting page 0) beside
// the raw opening of the four SQLite files. The database is made once in the build tree.
#include "bench/BenchRatio.h"
#include "demo/PLXUnitA.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/System.h"
#include "platform/win/user/WindowSystem.h"
#include "tools/mkdemodb/DemoDb.h"

#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

#ifndef PLX_BENCH_DATA_DIR
#define PLX_BENCH_DATA_DIR "."
#endif

namespace {

std::string g_dbDir;

void Setup() {
    std::string base = PLX_BENCH_DATA_DIR;
    mkdir(base.c_str(), 0755);
    g_dbDir = base + "/demodb";
    if (!demodb::DemoDatabaseExists(g_dbDir)) demodb::MakeDemoDatabase(g_dbDir);
    std::string aliases = base + "/demo-aliases.txt";
    std::ofstream(aliases) << "DBDEMOS = " << g_dbDir << "\n";
    setenv("PLX_ALIASES", aliases.c_str(), 1);
    win::user::ResetWindowSystem();
    win::gdi::SetScreenSize(800, 600);
    InitPlatformUnits();
    if (!InitPLXUnitA()) std::abort();
}

void MakeForm() {
    Application->CreateForm(Form1);
    Form1->InfoCheckBox->SetChecked(false); // no note box in the middle of a measurement
    Form1->Show();
    Application->ProcessMessages();
}

void FreeForm() {
    Form1->DoDestroy();
    delete Form1;
    Form1 = nullptr;
}

void ShowPage(int Page) {
    Form1->Notebook1->SetPageIndex(Page);
    Application->ProcessMessages();
}

// The change to page N (from the page before it) and its first paint.
void BM_PageChange(benchmark::State& state) {
    MakeForm();
    int page = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ShowPage((page + 4) % 5);
        state.ResumeTiming();
        ShowPage(page);
    }
    FreeForm();
}

// A repaint of page N, everything on it, without a change.
void BM_PageRepaint(benchmark::State& state) {
    MakeForm();
    int page = int(state.range(0));
    ShowPage(page);
    win::HWND h = Form1->Notebook1->Page(page)->Handle();
    for (auto _ : state) {
        win::RedrawWindow(h, nullptr, 0,
                          win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_ALLCHILDREN);
        Application->ProcessMessages();
    }
    FreeForm();
}

// From nothing to the first painted frame of the main form.
void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        MakeForm();
        state.PauseTiming();
        FreeForm();
        state.ResumeTiming();
    }
}

// The four table files opened and their schemas read, straight through SQLite.
void BM_StartUp_sqlite(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* file : demodb::kTableFiles) {
            sqlite3* db = nullptr;
            sqlite3_open_v2((g_dbDir + "/" + file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master", -1, &s, nullptr);
            while (sqlite3_step(s) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_text(s, 1));
            sqlite3_finalize(s);
            sqlite3_close(db);
        }
    }
}

} // namespace

BENCHMARK(BM_PageChange)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageRepaint)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartUp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartUp_sqlite)->Unit(benchmark::kMicrosecond);
PLX_BENCH_PAIR(BM_PageChange, BM_PageRepaint);
PLX_BENCH_PAIR(BM_StartUp, BM_StartUp_sqlite);

int main(int argc, char** argv) {
    Setup();
    int code = plxbench::Main(argc, argv);
    FormsFinalization();
    return code;
}
