#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

// Collects the real time of every benchmark of the run, so the program can
// print ratios measured in this one run after the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> times;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median stands for the benchmark.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            std::string name = run.run_name.str();
            name = name.substr(0, name.find("/min_time"));
            times[name] = run.GetAdjustedRealTime();
        }
    }

    // 0 when the benchmark did not run (filtered out).
    double time(const char* benchmark, int scale) const
    {
        char name[64];
        std::snprintf(name, sizeof name, "%s/%d", benchmark, scale);
        const auto it = times.find(name);
        return it == times.end() ? 0.0 : it->second;
    }
};
