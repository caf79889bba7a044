#pragma once
// A console reporter that, after the usual table, prints the rate of chosen benchmarks and
// their ratio to a reference benchmark run in the same program (e.g. a library the program's
// own formulas are measured against).

#include <benchmark/benchmark.h>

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
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                perCall_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (const auto& [name, reference] : lines_) {
            if (!perCall_.count(name) || !perCall_.count(reference))
                continue;
            const double t = perCall_[name];
            std::printf("%-28s %12.0f %s/s   %s %12.0f %s/s   %5.2f x %s's rate\n", name.c_str(), 1e9 / t,
                        unit_.c_str(), reference_.c_str(), 1e9 / perCall_[reference], unit_.c_str(),
                        perCall_[reference] / t, reference_.c_str());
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

private:
    std::vector<std::pair<std::string, std::string>> lines_;
    std::string unit_, reference_;
    std::map<std::string, double> perCall_;  // nanoseconds
};
