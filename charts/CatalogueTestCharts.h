#pragma once
// Test charts for the catalogue, the zoom and the loader: Mercator charts of 10 m pixels with
// their own number, scale and place, written at test time. Only tests and benchmarks include
// this header.

#include "charts/ChartNames.h"
#include "charts/ChartTestCharts.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

namespace charttest {

// A fresh drive C: and no D: or E: for the life of the object: the settings and charts
// folders of one test.
struct PrivateDrive {
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};
};

// 50 N, 1 W on a world Mercator (metres): where the test charts lie.
inline constexpr double kTestEasting = -111319.49079327357;
inline constexpr double kTestNorthing = 6413524.594163640;
inline constexpr double kPixelMetres = 10;

// A chart numbered `number` at scale 1:`scale` whose top-left pixel lies `column`, `row`
// pixels (10 m each) east and south of the test corner; `points`, when given, outline it.
inline chartfile::ChartFileRecipe PlacedChart(const std::string& number, int scale, int width, int height,
                                            double column = 0, double row = 0,
                                            const std::vector<chartfile::ReferencePoint>& points = {})
{
    chartfile::ChartFileRecipe recipe = MercatorChart(width, height, chartfile::PixelKind::Palette8,
                                                  kTestEasting + column * kPixelMetres,
                                                  kTestNorthing - row * kPixelMetres);
    chartfile::HeaderTexts header = TestHeader();
    header.number = number;
    header.scale = std::to_string(scale);
    recipe.keys.back() = chartfile::HeaderKey(chartfile::ComposeHeader(header));
    if (!points.empty())
        for (const auto& key : chartfile::ReferencePointKeys(points)) recipe.keys.push_back(key);
    return recipe;
}

// Writes PlacedChart(number, scale, width, height) where the catalogue finds chart `number`
// (GetChartGtxPath), its folder made first. False, with the reason in `error`, when it fails.
[[nodiscard]] inline bool InstallPlacedChart(const std::string& number, int scale, int width, int height,
                                             std::string* error = nullptr)
{
    const std::string path = GetChartGtxPath(number);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return chartfile::WriteChartFile(path, PlacedChart(number, scale, width, height), error);
}

}  // namespace charttest
