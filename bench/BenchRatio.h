// Benchmark main with ratios: each benchmark of ours is paired with a baseline of the same
// work (memset, memcpy, a raw SQLite statement) measured in the same run, and the program
// ends by printing our time per iteration over the baseline's.
//
//   PLX_BENCH_PAIR(BM_FillRect, BM_FillRect_memset);  // after both BENCHMARK(...) lines
//   PLX_BENCH_MAIN();
#pragma once
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace plxbench {

inline std::vector<std::pair<std::string, std::string>>& Pairs() {
    static std::vector<std::pair<std::string, std::string>> pairs;
    return pairs;
}

inline int AddPair(const char* ours, const char* baseline) {
    Pairs().emplace_back(ours, baseline);
    return 0;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.iterations > 0)
                times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        for (const auto& [ours, base] : Pairs()) {
            // Names may carry arguments ("BM_X/64"): pair every run of ours with the
            // baseline run of the same suffix.
            for (const auto& [name, t] : times_) {
                if (name.rfind(ours, 0) != 0) continue;
                std::string suffix = name.substr(ours.size());
                if (!suffix.empty() && suffix[0] != '/') continue;
                auto b = times_.find(base + suffix);
                if (b == times_.end() || b->second <= 0) continue;
                std::printf("ratio %s / %s: %.2f\n", name.c_str(), b->first.c_str(), t / b->second);
            }
        }
    }

private:
    std::map<std::string, double> times_;
};

inline int Main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

} // namespace plxbench

#define PLX_BENCH_CONCAT2(a, b) a##b
#define PLX_BENCH_CONCAT(a, b) PLX_BENCH_CONCAT2(a, b)
#define PLX_BENCH_PAIR(ours, baseline)                                                             \
    static int PLX_BENCH_CONCAT(plx_pair_, __LINE__) = plxbench::AddPair(#ours, #baseline)
#define PLX_BENCH_MAIN()                                                                           \
    int main(int argc, char** argv) { return plxbench::Main(argc, argv); }
