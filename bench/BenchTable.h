// The large CUSTOMER-shaped table the database and grid benchmarks read: made once in the build
// tree's bench-data folder and reused by later runs.
//
//   plxbench::BenchTable t = plxbench::PrepareCustomers(argc, argv, "CUST");
//
// A smoke run (a tiny --benchmark_min_time, as ./plx test gives) gets 2,000 rows; the
// environment variable PLX_BENCH_DB_ROWS sets any count; otherwise 1,000,000.
#pragma once
#include "platform/db/engine/Table.h"
#include "platform/rtl/Exceptions.h"
#include "tools/mkdemodb/DemoDb.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#ifndef PLX_BENCH_DATA_DIR
#define PLX_BENCH_DATA_DIR "."
#endif

namespace plxbench {

struct BenchTable {
    std::string dir;  // the alias directory
    std::string file; // the table's file name, PREFIX<rows>.DB
    std::string path; // dir/file
    int64_t rows = 0;
};

inline int64_t BenchRows(int argc, char** argv) {
    int64_t rows = 1000000;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_min_time=", 21) == 0 &&
            std::atof(argv[i] + 21) < 0.05)
            rows = 2000;
    if (const char* env = std::getenv("PLX_BENCH_DB_ROWS")) rows = std::max(1L, std::atol(env));
    return rows;
}

// Makes the table when it is missing or of another size. It is written under a temporary name
// and renamed, so that a benchmark reading the same file at the same time never sees half of it.
inline BenchTable PrepareCustomers(int argc, char** argv, const char* prefix) {
    BenchTable t;
    t.rows = BenchRows(argc, argv);
    t.dir = PLX_BENCH_DATA_DIR;
    mkdir(t.dir.c_str(), 0755);
    t.file = prefix + std::to_string(t.rows) + ".DB";
    t.path = t.dir + "/" + t.file;
    bool ready = false;
    try {
        ready = dbe::Table::Open(t.dir, t.file, true)->RecordCount() == t.rows;
    } catch (const Exception&) {
    }
    if (!ready) {
        std::printf("generating %lld rows into %s\n", static_cast<long long>(t.rows),
                    t.path.c_str());
        std::string tmp = t.path + ".part" + std::to_string(getpid());
        demodb::MakeCustomers(tmp, t.rows);
        std::rename(tmp.c_str(), t.path.c_str());
    }
    return t;
}

// ---- The raw SQLite baseline: the same records, every column read ------------------------------

struct RawSqlite {
    sqlite3* db = nullptr;
    explicit RawSqlite(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~RawSqlite() { sqlite3_close(db); }
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;
    sqlite3_stmt* Prepare(const std::string& q) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v3(db, q.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        return s;
    }
};

// Reads each column of the current row in its own kind, as the engine does (a blob read of a
// number would format it as text).
inline void ReadColumns(sqlite3_stmt* s) {
    for (int c = 0, cols = sqlite3_column_count(s); c < cols; ++c) {
        switch (sqlite3_column_type(s, c)) {
        case SQLITE_INTEGER:
            benchmark::DoNotOptimize(sqlite3_column_int64(s, c));
            break;
        case SQLITE_FLOAT:
            benchmark::DoNotOptimize(sqlite3_column_double(s, c));
            break;
        case SQLITE_NULL:
            break;
        default:
            benchmark::DoNotOptimize(sqlite3_column_blob(s, c));
            benchmark::DoNotOptimize(sqlite3_column_bytes(s, c));
        }
    }
}

// Steps through the rows of "SELECT rowid, * ...", reading each column; returns the row count
// and the last key (column 2: rowid, _plx_rowid, CustNo).
inline int ReadRows(sqlite3_stmt* s, double& lastKey) {
    int n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        ReadColumns(s);
        lastKey = sqlite3_column_double(s, 2);
        ++n;
    }
    sqlite3_reset(s);
    return n;
}

// Keys walk a table of `rows` keys (1..rows) in big strides, so that neither our side nor the
// baseline reads from a warm neighbourhood.
inline int64_t StrideKey(int64_t i, int64_t rows) {
    return 1 + (i * 7919) % rows;
}

// ---- Raw SQLite windows on CUSTOMER: the baselines of the engine's and the dataset's moves -----

inline const std::string kSelectCustomers = "SELECT rowid, * FROM CUSTOMER ";

// Opens the file and reads the first page of 20 by CustNo, every iteration.
inline void RawOpen20(benchmark::State& state, const std::string& path) {
    const std::string q = kSelectCustomers + "ORDER BY CustNo LIMIT 20";
    for (auto _ : state) {
        RawSqlite r(path);
        sqlite3_stmt* s = r.Prepare(q);
        double k;
        benchmark::DoNotOptimize(ReadRows(s, k));
        sqlite3_finalize(s);
    }
}

// A page of 20 whose ?1 is the last key of the page before; it starts again from `start` once
// fewer than 20 rows come back.
inline void RawWindow(benchmark::State& state, const std::string& path, const char* where,
                      double start) {
    RawSqlite r(path);
    sqlite3_stmt* s = r.Prepare(kSelectCustomers + where);
    double key = start;
    for (auto _ : state) {
        sqlite3_bind_double(s, 1, key);
        double last = key;
        if (ReadRows(s, last) < 20) last = start;
        key = last;
    }
    sqlite3_finalize(s);
}

// The same page again and again (the first or the last one).
inline void RawFixed(benchmark::State& state, const std::string& path, const char* tail) {
    RawSqlite r(path);
    sqlite3_stmt* s = r.Prepare(kSelectCustomers + tail);
    for (auto _ : state) {
        double k;
        benchmark::DoNotOptimize(ReadRows(s, k));
    }
    sqlite3_finalize(s);
}

// The four page moves by CustNo over a table of `rows` keys: the next and the prior page after
// the last key read, the first and the last page.
inline void RawNext20(benchmark::State& state, const std::string& path) {
    RawWindow(state, path, "WHERE CustNo > ?1 ORDER BY CustNo LIMIT 20", 0);
}
inline void RawPrior20(benchmark::State& state, const std::string& path, int64_t rows) {
    RawWindow(state, path, "WHERE CustNo < ?1 ORDER BY CustNo DESC LIMIT 20", double(rows + 1));
}
inline void RawFirst20(benchmark::State& state, const std::string& path) {
    RawFixed(state, path, "ORDER BY CustNo LIMIT 20");
}
inline void RawLast20(benchmark::State& state, const std::string& path) {
    RawFixed(state, path, "ORDER BY CustNo DESC LIMIT 20");
}

// The process's resident memory in KB (-1 when it cannot be read).
inline long ResidentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

} // namespace plxbench
