// The set-up the grid painting benchmarks share: a fresh window system on an 800 x 600 screen
// with the class library started, a table made afresh in the build tree's bench-data folder with
// one row per call of Row, and a 700 x 560 form holding that table open with a data source.
#pragma once
#include "grid/kvDBPLX.h"
#include "platform/db/DBTables.h"
#include "platform/db/engine/Table.h"
#include "platform/win/gdi/GdiInternal.h"
#include "platform/win/user/WindowSystem.h"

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

inline BenchGridForm StartGridBench(const std::string& folder, const dbe::TableDef& def, int rows,
                                    const std::function<std::vector<dbe::Value>(int)>& Row) {
    win::user::ResetWindowSystem();
    win::gdi::SetScreenSize(800, 600);
    FormsInitialization();
    InitDBTables();
    InitKvDBPLX();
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
