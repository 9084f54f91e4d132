// The dataset's moves on a large CUSTOMER-shaped table, each beside the raw SQLite query of the
// same records. A TTable with a data link of 20 buffers (a grid's page): open and fill the
// window, MoveBy(+20) and MoveBy(-20), Last, First and FindKey. The table (1,000,000 rows) is
// the one the engine's benchmark makes in the build tree, made here when missing; a smoke run
// (a tiny --benchmark_min_time) uses 2,000 rows, and PLX_BENCH_DB_ROWS sets any count. The
// process's resident memory is printed before the table opens and after the runs.
#include "bench/BenchRatio.h"
#include "bench/BenchTable.h"
#include "platform/db/DBTables.h"
#include "platform/db/engine/Table.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/SysUtils.h"
#include "tools/mkdemodb/DemoDb.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef PLX_BENCH_DATA_DIR
#define PLX_BENCH_DATA_DIR "."
#endif

namespace {

using plxbench::ReadColumns;
using plxbench::ReadRows;

constexpr int kPage = 20;
std::string g_dir, g_file, g_path;
int64_t g_rows = 1000000;

int64_t KeyAt(int64_t i) {
    return plxbench::StrideKey(i, g_rows);
}

// A table in CustNo order with a link of one page of buffers, as a grid holds it.
struct Grid {
    TTable table{nullptr};
    TDataSource source{nullptr};
    TDataLink link;
    Grid() {
        table.SetDatabaseName(g_dir);
        table.SetTableName(g_file);
        table.SetReadOnly(true);
        table.SetIndexFieldNames("CustNo");
        source.SetDataSet(&table);
        link.SetBufferCount(kPage);
        link.SetDataSource(&source);
    }
};

// ---- ours

void BM_Open20(benchmark::State& state) {
    Grid g;
    for (auto _ : state) {
        g.table.Open();
        benchmark::DoNotOptimize(g.link.RecordCount());
        g.table.Close();
    }
}

void BM_MoveByPlus20(benchmark::State& state) {
    Grid g;
    g.table.Open();
    for (auto _ : state)
        if (g.table.MoveBy(kPage) < kPage) g.table.First();
}

void BM_MoveByMinus20(benchmark::State& state) {
    Grid g;
    g.table.Open();
    g.table.Last();
    for (auto _ : state)
        if (g.table.MoveBy(-kPage) > -kPage) g.table.Last();
}

void BM_Last(benchmark::State& state) {
    Grid g;
    g.table.Open();
    for (auto _ : state) g.table.Last();
}

void BM_First(benchmark::State& state) {
    Grid g;
    g.table.Open();
    for (auto _ : state) g.table.First();
}

void BM_FindKey(benchmark::State& state) {
    Grid g;
    g.table.Open();
    int64_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(g.table.FindKey({IntToStr(KeyAt(i++))}));
}

// ---- raw SQLite: the same records, every column read

using plxbench::kSelectCustomers;

void BM_Open20_sqlite(benchmark::State& state) {
    plxbench::RawOpen20(state, g_path);
}

void BM_MoveByPlus20_sqlite(benchmark::State& state) {
    plxbench::RawNext20(state, g_path);
}

void BM_MoveByMinus20_sqlite(benchmark::State& state) {
    plxbench::RawPrior20(state, g_path, g_rows);
}

void BM_Last_sqlite(benchmark::State& state) {
    plxbench::RawLast20(state, g_path);
}

void BM_First_sqlite(benchmark::State& state) {
    plxbench::RawFirst20(state, g_path);
}

// A key search lands on the record with the window around it: the record, and the records
// before and after it.
void BM_FindKey_sqlite(benchmark::State& state) {
    plxbench::RawSqlite r(g_path);
    sqlite3_stmt* at = r.Prepare(kSelectCustomers + "WHERE CustNo = ?1 LIMIT 1");
    sqlite3_stmt* before =
        r.Prepare(kSelectCustomers + "WHERE CustNo < ?1 ORDER BY CustNo DESC LIMIT 19");
    sqlite3_stmt* after =
        r.Prepare(kSelectCustomers + "WHERE CustNo > ?1 ORDER BY CustNo LIMIT 19");
    int64_t i = 0;
    for (auto _ : state) {
        double key = double(KeyAt(i++)), k;
        for (sqlite3_stmt* s : {at, before, after}) {
            sqlite3_bind_double(s, 1, key);
            benchmark::DoNotOptimize(ReadRows(s, k));
        }
    }
    for (sqlite3_stmt* s : {at, before, after}) sqlite3_finalize(s);
}

} // namespace

BENCHMARK(BM_Open20);
BENCHMARK(BM_Open20_sqlite);
BENCHMARK(BM_MoveByPlus20);
BENCHMARK(BM_MoveByPlus20_sqlite);
BENCHMARK(BM_MoveByMinus20);
BENCHMARK(BM_MoveByMinus20_sqlite);
BENCHMARK(BM_Last);
BENCHMARK(BM_Last_sqlite);
BENCHMARK(BM_First);
BENCHMARK(BM_First_sqlite);
BENCHMARK(BM_FindKey);
BENCHMARK(BM_FindKey_sqlite);
PLX_BENCH_PAIR(BM_Open20, BM_Open20_sqlite);
PLX_BENCH_PAIR(BM_MoveByPlus20, BM_MoveByPlus20_sqlite);
PLX_BENCH_PAIR(BM_MoveByMinus20, BM_MoveByMinus20_sqlite);
PLX_BENCH_PAIR(BM_Last, BM_Last_sqlite);
PLX_BENCH_PAIR(BM_First, BM_First_sqlite);
PLX_BENCH_PAIR(BM_FindKey, BM_FindKey_sqlite);

int main(int argc, char** argv) {
    InitDBTables();
    plxbench::BenchTable t = plxbench::PrepareCustomers(argc, argv, "CUST");
    g_dir = t.dir;
    g_file = t.file;
    g_path = t.path;
    g_rows = t.rows;
    std::printf("table %s, %lld rows\n", g_path.c_str(), static_cast<long long>(g_rows));
    long before = plxbench::ResidentKb();
    std::printf("resident memory before: %ld kB\n", before);
    int rc = plxbench::Main(argc, argv);
    long after = plxbench::ResidentKb();
    std::printf("resident memory after: %ld kB (%+ld kB)\n", after, after - before);
    return rc;
}
