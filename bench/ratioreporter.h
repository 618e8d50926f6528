#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

// Collects the real time of every benchmark of the run, so the program can
// print ratios measured in this one run after the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> times;
    // The same in CPU time: on a shared virtual machine the wall clock also
    // counts the time the host gives to others.
    std::map<std::string, double> cpuTimes;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions their minimum stands for the benchmark where it
        // is computed, else their median.
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            const bool minimum = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            if (run.run_type == Run::RT_Aggregate && !minimum && run.aggregate_name != "median")
                continue;
            if (!minimum && minima.count(name))
                continue;
            if (minimum)
                minima.insert(name);
            times[name] = run.GetAdjustedRealTime();
            cpuTimes[name] = run.GetAdjustedCPUTime();
        }
    }

    // 0 when the benchmark did not run (filtered out).
    double time(const char* benchmark, int scale) const { return find(times, benchmark, scale); }
    double cpuTime(const char* benchmark, int scale) const
    {
        return find(cpuTimes, benchmark, scale);
    }

private:
    std::set<std::string> minima;

    static double find(const std::map<std::string, double>& in, const char* benchmark, int scale)
    {
        char name[64];
        std::snprintf(name, sizeof name, "%s/%d", benchmark, scale);
        const auto it = in.find(name);
        return it == in.end() ? 0.0 : it->second;
    }
};
