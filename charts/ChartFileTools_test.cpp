// The chart files the writer makes are real GeoTIFFs: GDAL and libgeotiff's own tools read
// them, see the same geo-reference, and find the chart's private keys.

#include "charts/ChartTestCharts.h"
#include "charts/GeoTiffChart.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

namespace {

// The shell's `command -v` ends with status 0 only when it finds the name, which lets a test skip
// itself where the tool is not installed.
bool HaveTool(const char* name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Standard output of a command, and whether it ended with status 0.
std::string RunTool(const std::string& command, bool& ok)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ok = false;
        return output;
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    // pclose waits for the command and returns its status. The output has been read to its end by
    // then, so the command cannot be stuck on a full pipe.
    ok = pclose(pipe) == 0;
    return output;
}

std::string WriteFixture(const quorl::test::TempDir& dir)
{
    auto recipe = charttest::MercatorChart(96, 80, chartfile::PixelKind::Palette8, -111319.490793274, 6413524.594163640);
    // Three points of four numbers each give the 12 doubles that the listgeo test expects under
    // key 40962.
    for (auto& key : chartfile::ReferencePointKeys({{1, 2, -0.017, 0.87}, {50, 2, -0.015, 0.87}, {50, 40, -0.015, 0.86}}))
        recipe.keys.push_back(key);
    const std::string path = dir.folder() + "1234-2.GTX";
    // A fatal ASSERT works only in functions returning void, so a failed write is recorded here
    // and the test goes on to fail on the path.
    EXPECT_TRUE(chartfile::WriteChartFile(path, recipe));
    return path;
}

}  // namespace

TEST(ChartFileTools, GdalinfoSeesTheSameImageAndCorners)
{
    if (!HaveTool("gdalinfo")) GTEST_SKIP() << "gdalinfo (gdal-bin) not installed";
    quorl::test::TempDir dir;
    const std::string path = WriteFixture(dir);
    bool ok = false;
    const std::string json = RunTool("gdalinfo -json '" + path + "' 2>/dev/null", ok);
    ASSERT_TRUE(ok) << json;
    EXPECT_TRUE(std::regex_search(json, std::regex(R"("size":\s*\[\s*96,\s*80\s*\])"))) << json;
    EXPECT_NE(json.find("Mercator"), std::string::npos);

    // GDAL's corners in WGS 84, in the order upper left, lower left, lower right, upper right.
    std::smatch extent;
    // Captures the text of the polygon's first ring, inner brackets and commas included; the
    // number pattern below then picks out longitude and latitude in turn.
    ASSERT_TRUE(std::regex_search(json, extent, std::regex(R"("wgs84Extent"[^\]]*?\[\s*\[\s*\[([^}]*)\]\s*\]\s*\])")));
    std::vector<double> values;
    const std::string numbers = extent[1];
    // The exponent part is needed for values close to 0, which may be printed like 1.5e-05.
    const std::regex number(R"(-?[0-9]+(\.[0-9]+)?(e-?[0-9]+)?)");
    for (auto it = std::sregex_iterator(numbers.begin(), numbers.end(), number); it != std::sregex_iterator(); ++it)
        values.push_back(std::stod(it->str()));
    // Four corners need 8 values; a closed ring repeats its first corner, so more may follow.
    ASSERT_GE(values.size(), 8u);

    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(path), kChartSuccess);
    // The same corner order as GDAL's. These are the outer edges of the image, so the bottom is 80
    // and not the last row, 79.
    const double pixels[4][2] = {{0, 0}, {0, 80}, {96, 80}, {96, 0}};
    for (int i = 0; i < 4; ++i) {
        double x = pixels[i][0], y = pixels[i][1];
        // Converts x and y in place, from pixels to longitude and latitude in degrees.
        ASSERT_TRUE(chart.ImageToGeographic(x, y));
        EXPECT_NEAR(x, values[2 * i], 1e-6) << "corner " << i;
        EXPECT_NEAR(y, values[2 * i + 1], 1e-6) << "corner " << i;
    }
}

TEST(ChartFileTools, ListgeoShowsTheChartKeys)
{
    if (!HaveTool("listgeo")) GTEST_SKIP() << "listgeo (geotiff-bin) not installed";
    quorl::test::TempDir dir;
    const std::string path = WriteFixture(dir);
    bool ok = false;
    const std::string text = RunTool("listgeo '" + path + "' 2>/dev/null", ok);
    ASSERT_TRUE(ok) << text;
    EXPECT_NE(text.find("ProjCoordTransGeoKey (Short,1): CT_Mercator"), std::string::npos) << text;
    // The count is the 328 characters of the header record plus its terminator, and the run of
    // blanks is the padding of the number field to 32 columns.
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(Unknown-40960 \(Ascii,329\): "1234-2 +Approaches to Testhaven)")))
        << text;
    EXPECT_NE(text.find("Unknown-40961 (Short,1)"), std::string::npos) << text;
    EXPECT_NE(text.find("Unknown-40962 (Double,12)"), std::string::npos) << text;
}
