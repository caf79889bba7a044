#pragma once
// A console reporter that, after the usual table, prints the rate of chosen benchmarks and
// their ratio to a reference benchmark run in the same program (e.g. a library the program's
// own formulas are measured against).
//
// With --benchmark_repetitions each benchmark's time is the median of its repetitions, taken
// from the repetitions themselves or, when only aggregates are reported, from the median
// aggregate; a single run is its own median.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // (benchmark, reference) pairs; unit names what one iteration does ("calls", "points").
    RatioReporter(std::vector<std::pair<std::string, std::string>> lines, std::string unit, std::string reference)
        : lines_(std::move(lines)), unit_(std::move(unit)), reference_(std::move(reference))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Under its full name and under the name a line gives: without the "/real_time"
            // or "/process_time" a benchmark timed so adds.
            std::vector<std::string> names{run.run_name.str()};
            if (LineName(run) != names.front())
                names.push_back(LineName(run));
            for (const std::string& name : names) {
                if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                    repetitions_[name].push_back(Nanoseconds(run));
                    if (const auto c = run.counters.find(cpuCounter_); c != run.counters.end())
                        cpuRepetitions_[name].push_back(c->second.value);
                } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                    aggregateMedian_[name] = Nanoseconds(run);
                    if (const auto c = run.counters.find(cpuCounter_); c != run.counters.end())
                        cpuAggregateMedian_[name] = c->second.value;
                }
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (const auto& [name, reference] : lines_) {
            const double t = PerCall(name), r = PerCall(reference);
            if (t <= 0 || r <= 0)
                continue;
            const double n = countPerIteration_ * 1e9;
            std::printf("%-24s %12.0f %s/s   %s %-30s %12.0f %s/s   %5.2f x its rate\n", name.c_str(), n / t,
                        unit_.c_str(), reference_.c_str(), reference.c_str(), n / r, unit_.c_str(), r / t);
            const double tc = CpuMedian(name), rc = CpuMedian(reference);
            if (tc > 0 && rc > 0)
                std::printf("%-24s %12.1f %s   %s %-30s %12.1f %s   %5.2f x its rate in processor time\n",
                            name.c_str(), tc, cpuCounter_.c_str(), reference_.c_str(), reference.c_str(), rc,
                            cpuCounter_.c_str(), rc / tc);
        }
    }

    // Runs the registered benchmarks with this reporter; the body of a benchmark's main.
    int RunAll(int argc, char** argv)
    {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
        return 0;
    }

    // Median of the times (nanoseconds per iteration); the mean of the middle two for an even
    // count. 0 when there are none.
    static double Median(std::vector<double> times)
    {
        if (times.empty())
            return 0;
        std::sort(times.begin(), times.end());
        const std::size_t middle = times.size() / 2;
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

    // A run's time per iteration in nanoseconds, whatever unit the benchmark reports in
    // (a benchmark declared with Unit(kMillisecond) gives its times in milliseconds).
    static double Nanoseconds(const Run& run)
    {
        return run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    // An iteration does this many of the unit (e.g. the points of the file a run reads).
    void CountPerIteration(double count) { countPerIteration_ = count; }

    // Also compares the median of this counter (the processor time of a benchmark's own
    // measuring, e.g. a child process's) on each line.
    void CompareCounter(std::string counter) { cpuCounter_ = std::move(counter); }

private:
    static std::string LineName(const Run& run)
    {
        return run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
    }

    double CpuMedian(const std::string& name) const
    {
        if (const auto it = cpuRepetitions_.find(name); it != cpuRepetitions_.end() && !it->second.empty())
            return Median(it->second);
        const auto it = cpuAggregateMedian_.find(name);
        return it == cpuAggregateMedian_.end() ? 0 : it->second;
    }

    // Nanoseconds per iteration of a benchmark: the median of its repetitions; 0 when it did
    // not run.
    double PerCall(const std::string& name) const
    {
        if (const auto it = repetitions_.find(name); it != repetitions_.end() && !it->second.empty())
            return Median(it->second);
        if (const auto it = aggregateMedian_.find(name); it != aggregateMedian_.end())
            return it->second;
        return 0;
    }

    std::vector<std::pair<std::string, std::string>> lines_;
    std::string unit_, reference_;
    std::map<std::string, std::vector<double>> repetitions_;  // nanoseconds per iteration
    std::map<std::string, double> aggregateMedian_;
    std::string cpuCounter_;
    std::map<std::string, std::vector<double>> cpuRepetitions_;
    std::map<std::string, double> cpuAggregateMedian_;
    double countPerIteration_ = 1;
};
