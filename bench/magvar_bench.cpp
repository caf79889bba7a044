// Magnetic variation: every magnetic heading, course and bearing shown goes through one
// evaluation, for the own vessel, each AIS target and every route leg drawn. Measured at random
// positions and dates (each call builds the coefficients of its date) and at random positions
// on one date (the program's case: today), beside GeographicLib's MagneticModel evaluating the
// same IGRF-13 coefficients with their rates of change.

#include "RatioReporter.h"
#include "instruments/MagVar.h"

#include <GeographicLib/MagneticModel.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

constexpr double kRad = 0.017453292519943295;

struct Query {
    int dayOfYear, year;
    double lat, lon;  // degrees
};

const std::string& CoefficientFile()
{
    static const std::string path = std::string(QUORL_SHARED_DATA) + "/igrf/IGRF13.COF";
    return path;
}

const std::vector<Query>& Queries()
{
    static const std::vector<Query> queries = [] {
        std::mt19937_64 random(20261214);
        std::uniform_int_distribution<int> day(1, 365), year(1950, 2026);
        std::uniform_real_distribution<double> lat(-89.0, 89.0), lon(-180.0, 180.0);
        std::vector<Query> q(4096);
        for (Query& one : q)
            one = {day(random), year(random), lat(random), lon(random)};
        return q;
    }();
    return queries;
}

// Evaluations at the queries' positions, on the date `date` gives for each query.
template <typename DateOf>
void RunVariation(benchmark::State& state, DateOf date)
{
    CMagVar magVar;
    if (magVar.LoadModelFile(CoefficientFile()) != 1) {
        state.SkipWithError("IGRF13.COF not readable");
        return;
    }
    const auto& q = Queries();
    std::size_t i = 0;
    for (auto _ : state) {
        const Query& one = q[i++ % q.size()];
        const auto [day, year] = date(one);
        benchmark::DoNotOptimize(magVar.GetVariation(day, year, one.lat * kRad, one.lon * kRad, 0.0));
    }
}

void BM_VariationRandomDates(benchmark::State& state)
{
    RunVariation(state, [](const Query& q) { return std::pair{q.dayOfYear, q.year}; });
}
BENCHMARK(BM_VariationRandomDates);

void BM_VariationOneDate(benchmark::State& state)
{
    RunVariation(state, [](const Query&) { return std::pair{348, 2026}; });
}
BENCHMARK(BM_VariationOneDate);

// GeographicLib reads its own model format: a text header and little-endian coefficient
// blocks (int32 N, int32 M, then g by order-major columns and h from order 1), one block per
// epoch and one of rates for the last. Written from the same coefficient file.
std::unique_ptr<GeographicLib::MagneticModel> GeographicLibIgrf(const std::filesystem::path& folder)
{
    std::ifstream in(CoefficientFile(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const MagneticModelFile file = ReadMagneticModels(text);
    if (!file.error.empty() || file.models.empty())
        return nullptr;
    const std::string id = "IGRF13-B";  // eight characters
    {
        std::ofstream header(folder / "igrf13b.wmm");
        header << "WMMF-2\nName igrf13b\nRadius 6371200\nNumModels " << file.models.size()
               << "\nNumConstants 0\nEpoch " << file.models.front().epoch
               << "\nDeltaEpoch 5\nMinTime 1900\nMaxTime 2025\nMinHeight -1000\nMaxHeight 600000\n"
                  "Normalization schmidt\nID "
               << id << "\n";
    }
    std::ofstream data(folder / "igrf13b.wmm.cof", std::ios::binary);
    data.write(id.data(), 8);
    auto block = [&data](const MagneticCoefficients& c) {
        const std::int32_t n = c.degree;
        data.write(reinterpret_cast<const char*>(&n), 4);
        data.write(reinterpret_cast<const char*>(&n), 4);
        for (int m = 0; m <= c.degree; ++m)
            for (int k = m; k <= c.degree; ++k)
                data.write(reinterpret_cast<const char*>(&c.g[MagneticCoefficientIndex(k, m)]), 8);
        for (int m = 1; m <= c.degree; ++m)
            for (int k = m; k <= c.degree; ++k)
                data.write(reinterpret_cast<const char*>(&c.h[MagneticCoefficientIndex(k, m)]), 8);
    };
    for (const MagneticModel& model : file.models)
        block(model.mainField);
    block(file.models.back().secularVariation);
    data.close();
    return std::make_unique<GeographicLib::MagneticModel>("igrf13b", folder.string());
}

void BM_GeographicLibRandomDates(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / ("quorl-magvar-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::unique_ptr<GeographicLib::MagneticModel> model;
    try {
        model = GeographicLibIgrf(folder);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    std::filesystem::remove_all(folder);
    if (!model) {
        if (!state.error_occurred())
            state.SkipWithError("IGRF13.COF not readable");
        return;
    }
    const auto& q = Queries();
    std::size_t i = 0;
    double bx, by, bz, bxt, byt, bzt, h, f, d, inc;
    for (auto _ : state) {
        const Query& one = q[i++ % q.size()];
        const double year = one.year + one.dayOfYear / 365.0;
        (*model)(year, one.lat, one.lon, 0.0, bx, by, bz, bxt, byt, bzt);
        GeographicLib::MagneticModel::FieldComponents(bx, by, bz, h, f, d, inc);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_GeographicLibRandomDates);

}  // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter({{"BM_VariationRandomDates", "BM_GeographicLibRandomDates"},
                            {"BM_VariationOneDate", "BM_GeographicLibRandomDates"}},
                           "evaluations", "GeographicLib");
    return reporter.RunAll(argc, argv);
}
