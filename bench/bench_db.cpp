// The engine's moves on a large CUSTOMER-shaped table, each beside the raw SQLite query of the
// same records. The table (1,000,000 rows) is generated once into the build tree and reused;
// a smoke run (a tiny --benchmark_min_time) uses 2,000 rows, and PLX_BENCH_DB_ROWS sets any
// count. The process's resident memory is printed before opening and after the runs.
#include "bench/BenchRatio.h"
#include "bench/BenchTable.h"
#include "platform/db/engine/Table.h"
#include "platform/rtl/Exceptions.h"
#include "tools/mkdemodb/DemoDb.h"
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sqlite3.h>
#include <sys/stat.h>

#ifndef PLX_BENCH_DATA_DIR
#define PLX_BENCH_DATA_DIR "."
#endif

namespace {

using plxbench::ReadColumns;
using plxbench::ReadRows;

// Filled in by main from PrepareCustomers before any benchmark runs; the benchmarks only read
// them.
std::string g_dir, g_file, g_path;
int64_t g_rows = 1000000;

// Maps an iteration number to a key in 1..g_rows. With 1,000,000 rows, 0 gives 1, 1 gives 7920 and
// 127 wraps round to 5714.
double KeyAt(int64_t i) {
    return double(plxbench::StrideKey(i, g_rows));
}

// ---- ours

void BM_Open20(benchmark::State& state) {
    for (auto _ : state) {
        // Opened inside the loop, so the time covers the open, the first page and letting go of t.
        // The other benchmarks open once, outside the timing.
        auto t = dbe::Table::Open(g_dir, g_file, true);
        benchmark::DoNotOptimize(t->First(20));
    }
}

void BM_Next20(benchmark::State& state) {
    auto t = dbe::Table::Open(g_dir, g_file, true);
    std::vector<dbe::Record> w = t->First(20);
    for (auto _ : state) {
        w = t->Next(w.back(), 20);
        // A short page means the end was reached, and the first page is read within the same
        // iteration. With 1,000,000 rows the read after the 50,000th page comes back empty, so
        // this also keeps w.back() valid for the next pass.
        if (w.size() < 20) w = t->First(20);
    }
}

void BM_Prior20(benchmark::State& state) {
    auto t = dbe::Table::Open(g_dir, g_file, true);
    std::vector<dbe::Record> w = t->Last(20);
    for (auto _ : state) {
        w = t->Prior(w.back(), 20);
        // The restart at the near end of the table, which also replaces an empty page before
        // back() is called on it again.
        if (w.size() < 20) w = t->Last(20);
    }
}

// A window on the case-insensitive secondary index, whose company names repeat many times.
void BM_Next20ByCompany(benchmark::State& state) {
    auto t = dbe::Table::Open(g_dir, g_file, true);
    // Chosen before the first page is read, so that the whole walk runs in this index's order.
    t->SelectIndex("ByCompany");
    std::vector<dbe::Record> w = t->First(20);
    for (auto _ : state) {
        w = t->Next(w.back(), 20);
        if (w.size() < 20) w = t->First(20);
    }
}

void BM_Last20(benchmark::State& state) {
    auto t = dbe::Table::Open(g_dir, g_file, true);
    for (auto _ : state) benchmark::DoNotOptimize(t->Last(20));
}

void BM_First20(benchmark::State& state) {
    auto t = dbe::Table::Open(g_dir, g_file, true);
    for (auto _ : state) benchmark::DoNotOptimize(t->First(20));
}

void BM_SeekKey(benchmark::State& state) {
    auto t = dbe::Table::Open(g_dir, g_file, true);
    int64_t i = 0;
    for (auto _ : state) {
        // The span passed to Seek only points at key, so key has to live until the call returns.
        dbe::Value key = KeyAt(i++);
        benchmark::DoNotOptimize(t->Seek(std::span(&key, 1), dbe::SeekMode::Exact));
    }
}

void BM_Bookmark(benchmark::State& state) {
    auto t = dbe::Table::Open(g_dir, g_file, true);
    int64_t i = 0;
    for (auto _ : state) {
        // The stride key doubles as a row id here, and the baseline likewise looks the same number
        // up by rowid.
        dbe::Bookmark b{int64_t(KeyAt(i++)), {}};
        benchmark::DoNotOptimize(t->GotoBookmark(b));
    }
}

// ---- raw SQLite: the same records, every column read

using plxbench::kSelectCustomers;

void BM_Open20_sqlite(benchmark::State& state) {
    plxbench::RawOpen20(state, g_path);
}

// The usual hand-written key-set page on a non-unique key: the rest of the current name's
// group by row id, then the names beyond it.
void BM_Next20ByCompany_sqlite(benchmark::State& state) {
    plxbench::RawSqlite r(g_path);
    // Ends in a bare question mark so that each query can add its own parameter number: ?3 in the
    // first, ?2 in the second.
    const std::string order = " ORDER BY Company COLLATE NOCASE, rowid LIMIT ?";
    sqlite3_stmt* same = r.Prepare(
        (kSelectCustomers + "WHERE Company COLLATE NOCASE = ?1 AND rowid > ?2" + order + "3")
            .c_str());
    sqlite3_stmt* beyond =
        r.Prepare((kSelectCustomers + "WHERE Company COLLATE NOCASE > ?1" + order + "2").c_str());
    std::string company;
    int64_t rowId = 0;
    // Leaves rowId and company at the last row read, which is where the next page starts, and adds
    // the rows to n. Column 3 is Company, after rowid, _plx_rowid and CustNo. The reset lets the
    // statement be bound and run again.
    auto read = [&](sqlite3_stmt* s, int& n) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            ReadColumns(s);
            rowId = sqlite3_column_int64(s, 0);
            company = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
            ++n;
        }
        sqlite3_reset(s);
    };
    for (auto _ : state) {
        // The name the page starts from, kept apart because read overwrites company row by row;
        // both queries are bound to this one.
        std::string from = company;
        int n = 0;
        sqlite3_bind_text(same, 1, from.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(same, 2, rowId);
        sqlite3_bind_int(same, 3, 20);
        read(same, n);
        if (n < 20) {
            sqlite3_bind_text(beyond, 1, from.c_str(), -1, SQLITE_TRANSIENT);
            // Only the remainder is asked for: if 7 rows of the current name were left, this query
            // may return 13.
            sqlite3_bind_int(beyond, 2, 20 - n);
            read(beyond, n);
        }
        // Fewer than 20 rows after both queries means the last name is used up. Clearing the
        // position makes the next iteration begin from the top.
        if (n < 20) company.clear(), rowId = 0;
    }
    sqlite3_finalize(same);
    sqlite3_finalize(beyond);
}

void BM_Next20_sqlite(benchmark::State& state) {
    plxbench::RawNext20(state, g_path);
}

void BM_Prior20_sqlite(benchmark::State& state) {
    plxbench::RawPrior20(state, g_path, g_rows);
}

void BM_Last20_sqlite(benchmark::State& state) {
    plxbench::RawLast20(state, g_path);
}
void BM_First20_sqlite(benchmark::State& state) {
    plxbench::RawFirst20(state, g_path);
}

// The condition must use ?1 for the key. The counter starts at 0 as in the engine's benchmarks, so
// both sides walk the same sequence of keys.
void RawLookup(benchmark::State& state, const char* where) {
    plxbench::RawSqlite r(g_path);
    sqlite3_stmt* s = r.Prepare((kSelectCustomers + where).c_str());
    int64_t i = 0;
    for (auto _ : state) {
        sqlite3_bind_double(s, 1, KeyAt(i++));
        double k;
        benchmark::DoNotOptimize(ReadRows(s, k));
    }
    sqlite3_finalize(s);
}

void BM_SeekKey_sqlite(benchmark::State& state) {
    RawLookup(state, "WHERE CustNo = ?1 LIMIT 1");
}
void BM_Bookmark_sqlite(benchmark::State& state) {
    // The key is bound as a double, yet SQLite compares numbers by value, so 5714.0 finds row id
    // 5714.
    RawLookup(state, "WHERE rowid = ?1");
}

} // namespace

BENCHMARK(BM_Open20);
BENCHMARK(BM_Open20_sqlite);
BENCHMARK(BM_Next20);
BENCHMARK(BM_Next20_sqlite);
BENCHMARK(BM_Next20ByCompany);
BENCHMARK(BM_Next20ByCompany_sqlite);
BENCHMARK(BM_Prior20);
BENCHMARK(BM_Prior20_sqlite);
BENCHMARK(BM_Last20);
BENCHMARK(BM_Last20_sqlite);
BENCHMARK(BM_First20);
BENCHMARK(BM_First20_sqlite);
BENCHMARK(BM_SeekKey);
BENCHMARK(BM_SeekKey_sqlite);
BENCHMARK(BM_Bookmark);
BENCHMARK(BM_Bookmark_sqlite);
PLX_BENCH_PAIR(BM_Open20, BM_Open20_sqlite);
// BM_Next20 is also the start of BM_Next20ByCompany, but the reporter accepts only an empty suffix
// or one beginning with a slash, so the two are not mixed.
PLX_BENCH_PAIR(BM_Next20, BM_Next20_sqlite);
PLX_BENCH_PAIR(BM_Next20ByCompany, BM_Next20ByCompany_sqlite);
PLX_BENCH_PAIR(BM_Prior20, BM_Prior20_sqlite);
PLX_BENCH_PAIR(BM_Last20, BM_Last20_sqlite);
PLX_BENCH_PAIR(BM_First20, BM_First20_sqlite);
PLX_BENCH_PAIR(BM_SeekKey, BM_SeekKey_sqlite);
PLX_BENCH_PAIR(BM_Bookmark, BM_Bookmark_sqlite);

int main(int argc, char** argv) {
    // Has to come before Main: it looks for --benchmark_min_time in argv, and
    // benchmark::Initialize removes the flags it recognises.
    plxbench::BenchTable t = plxbench::PrepareCustomers(argc, argv, "CUST");
    g_dir = t.dir;
    g_file = t.file;
    g_path = t.path;
    g_rows = t.rows;
    std::printf("table %s, %lld rows\n", g_path.c_str(), static_cast<long long>(g_rows));
    // Taken once the table exists, so memory still held from generating it counts as before the
    // runs.
    long before = plxbench::ResidentKb();
    int rc = plxbench::Main(argc, argv);
    std::printf("resident memory: %ld KB before the runs, %ld KB after\n", before,
                plxbench::ResidentKb());
    return rc;
}
