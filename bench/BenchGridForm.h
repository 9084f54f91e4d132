// The set-up the grid painting benchmarks share: a fresh window system on an 800 x 600 screen
// with the class library started (in a look of the benchmark's choice) and stopped again, the
// multi-record grid over a record panel, the repaint they measure, and a table made afresh in the
// build tree's bench-data folder with one row per call of Row, with a 700 x 560 form holding that
// table open with a data source.
#pragma once
#include "grid/kvDBPLX.h"
#include "platform/db/DBTables.h"
#include "platform/db/engine/Table.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/system/Settings.h"
#include "platform/win/user/WindowSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifndef PLX_BENCH_DATA_DIR
#define PLX_BENCH_DATA_DIR "."
#endif

namespace plxbench {

struct BenchGridForm {
    TForm* form = nullptr;
    TwwTable* table = nullptr;
    TwwDataSource* source = nullptr;
};

// A fresh window system on an 800 x 600 screen in the look of Version, the class library and
// the grid's units started.
inline void StartGridPlatform(win::WinVersion Version) {
    win::user::ResetWindowSystem();
    win::gdi::SetScreenSize(800, 600);
    win::SetWindowsVersion(Version);
    FormsInitialization();
    ControlsInitialization();
    InitDBTables();
    InitKvDBPLX();
}

// Frees the forms and resets the window system at the end of a benchmark.
inline void StopGridPlatform() {
    FormsFinalization();
    win::user::ResetWindowSystem();
}

// A multi-record grid on Form at (10, 10), Width by Height, over Source with Panel as its record
// panel; the form is then shown and painted once, so that a benchmark measures repaints only.
inline TkvDBPLX* ShowRecordGrid(TForm* Form, TwwDataSource* Source, TPanel* Panel, Integer Width,
                                Integer Height) {
    auto* grid = new TkvDBPLX(Form);
    grid->SetParent(Form);
    grid->SetBounds(10, 10, Width, Height);
    grid->SetDataSource(Source);
    grid->SetRecordPanel(Panel);
    Form->Show();
    Application->ProcessMessages();
    return grid;
}

// The measured step of a painting benchmark: one whole repaint of Control an iteration
// (invalidated, then painted at once).
inline void RepaintEachIteration(benchmark::State& state, TWinControl* Control) {
    for (auto _ : state) {
        Control->Invalidate();
        win::UpdateWindow(Control->Handle());
    }
}

inline BenchGridForm StartGridBench(const std::string& folder, const dbe::TableDef& def, int rows,
                                    const std::function<std::vector<dbe::Value>(int)>& Row) {
    StartGridPlatform(win::WinVersion::V3_10);
    std::string dir = std::string(PLX_BENCH_DATA_DIR) + "/" + folder;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    dbe::Table::Create(dir + "/" + def.name + ".DB", def);
    {
        auto t = dbe::Table::Open(dir, def.name + ".DB");
        for (int i = 1; i <= rows; ++i) t->Insert(Row(i));
    }
    BenchGridForm f;
    f.form = new TForm(Application);
    f.form->SetBounds(0, 0, 700, 560);
    f.table = new TwwTable(f.form);
    f.table->SetDatabaseName(dir);
    f.table->SetTableName(def.name + ".DB");
    f.table->Open();
    f.source = new TwwDataSource(f.form);
    f.source->SetDataSet(f.table);
    return f;
}

} // namespace plxbench
