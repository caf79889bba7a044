#include "geodesy/Nadcon.h"

#include "foundation/DataFolders.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

using quorl::test::RunCommand;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

// A small grid pair written by the test: 24 columns from 100°W, 5 rows from 30°N, a quarter
// degree apart. The shifts are planes in the node indices, so the bilinear interpolation is
// exact and the expected values can be worked by hand: latitude shift 0.1" per row plus 0.01"
// per column, longitude shift 1" plus 0.2" per column minus 0.05" per row.
struct SyntheticPair {
    std::int32_t columns = 24, rows = 5;
    float xMin = -100, dx = 0.25f, yMin = 30, dy = 0.25f;
    float losDx = 0.25f;  // the ".los" file's DX (to test a mismatch)

    static double LatShift(double row, double column) { return 0.1 * row + 0.01 * column; }
    static double LonShift(double row, double column) { return 1 + 0.2 * column - 0.05 * row; }

    std::string Bytes(bool latitude) const
    {
        const std::size_t record = (columns + 1) * 4;
        std::string b(record, '\0');
        std::memset(&b[0], ' ', 64);
        std::memcpy(&b[0], "NADCON EXTRACTED REGION", 23);
        std::memcpy(&b[56], "NADGRD", 6);
        auto put = [&](std::size_t at, const void* v) { std::memcpy(&b[at], v, 4); };  // little-endian host
        const std::int32_t nz = 1;
        const float angle = 0, fileDx = latitude ? dx : losDx;
        put(64, &columns), put(68, &rows), put(72, &nz), put(76, &xMin), put(80, &fileDx), put(84, &yMin),
            put(88, &dy), put(92, &angle);
        for (int r = 0; r < rows; ++r) {
            b.append(4, '\0');
            for (int c = 0; c < columns; ++c) {
                const float v = static_cast<float>(latitude ? LatShift(r, c) : LonShift(r, c));
                b.append(reinterpret_cast<const char*>(&v), 4);
            }
        }
        return b;
    }
    void Write(const std::string& folder, const std::string& prefix) const
    {
        WriteFileBytes(folder + prefix + ".las", Bytes(true));
        WriteFileBytes(folder + prefix + ".los", Bytes(false));
    }
};

class NadconTest : public testing::Test {
protected:
    TempDir dir;
    std::string folder = dir.path().string() + "/";
};

TEST_F(NadconTest, ReadsTheHeaderAndInterpolatesByHand)
{
    SyntheticPair{}.Write(folder, "CONUS");
    NadconAreaDef area;
    ASSERT_TRUE(LoadNadconArea("CONUS", area, folder));
    EXPECT_EQ(area.header.identifier, "NADCON EXTRACTED REGION");
    EXPECT_EQ(area.header.program, "NADGRD");
    EXPECT_EQ(area.header.columns, 24);
    EXPECT_EQ(area.header.rows, 5);
    EXPECT_EQ(area.latStats.count, 24 * 5 - 1);  // the zero at the first node is not counted

    // Column 5.4, row 2.6 of the grid: 98.65°W, 30.65°N.
    const double lat = 30.65, lon = -98.65;
    // A forward shift on an empty area finds it in the table and names it.
    area = {};
    double outLat, outLon;
    ASSERT_TRUE(NadconForward(outLat, outLon, area, 0, lat, lon, folder));
    EXPECT_EQ(area.description, "Conterminous U S (lower 48 states)");
    EXPECT_EQ(area.filePrefix, "CONUS");
    EXPECT_NEAR(outLat, lat + SyntheticPair::LatShift(2.6, 5.4) / 3600, 1e-10);
    EXPECT_NEAR(outLon, lon - SyntheticPair::LonShift(2.6, 5.4) / 3600, 1e-10);  // positive west

    // A longitude east of Greenwich is the same meridian west of it.
    double eastLat, eastLon;
    ASSERT_TRUE(NadconForward(eastLat, eastLon, area, 0, lat, lon + 360, folder));
    EXPECT_DOUBLE_EQ(eastLat, outLat);
    EXPECT_DOUBLE_EQ(eastLon, outLon);

    // The inverse brings it back within 1e-9 degree, in both table directions.
    double backLat, backLon;
    ASSERT_TRUE(NadconInverse(backLat, backLon, area, 0, outLat, outLon, folder));
    EXPECT_NEAR(backLat, lat, 1e-9);
    EXPECT_NEAR(backLon, lon, 1e-9);
}

TEST_F(NadconTest, TheOuterRowsAndColumnsLieOutside)
{
    SyntheticPair{}.Write(folder, "CONUS");
    struct Case {
        double lat, lon;
        bool inside;
    } cases[] = {
        {30.5, -99.0, true},   {30.0, -99.0, false},  {31.0, -99.0, false}, {30.5, -100.0, false},
        {30.5, -94.25, false}, {30.5, -94.26, true},  {29.0, -99.0, false}, {30.5, 120.0, false},
    };
    for (const Case& c : cases) {
        NadconAreaDef area;
        double outLat = 7, outLon = 7;
        EXPECT_EQ(NadconForward(outLat, outLon, area, 0, c.lat, c.lon, folder), c.inside) << c.lat << " " << c.lon;
        if (!c.inside) {
            EXPECT_EQ(outLat, 0);
            EXPECT_EQ(outLon, 0);
            EXPECT_EQ(area.description, kNadconNotSelected);
            EXPECT_TRUE(area.filePrefix.empty());
            EXPECT_FALSE(area.IsLoaded());
        }
    }
}

TEST_F(NadconTest, PositionsAtTheNorthAndEastLimitsStayInTheGrid)
{
    // Header values that are not binary fractions: the limits worked in single precision lie
    // east of those worked in double precision, so a position between them was taken as inside
    // and read the cell east of the last column (the next row's first node; past the end of
    // the grid in the top row).
    SyntheticPair pair;
    pair.columns = 25, pair.rows = 6, pair.xMin = -100.1f, pair.dx = 0.1f, pair.yMin = 30.3f, pair.dy = 0.1f;
    pair.losDx = pair.dx;
    pair.Write(folder, "CONUS");
    const double xMax = static_cast<double>(pair.xMin) + 24 * static_cast<double>(pair.dx);
    const double yMax = static_cast<double>(pair.yMin) + 5 * static_cast<double>(pair.dy);
    const double singleXMax = static_cast<float>(pair.xMin + 24.0f * pair.dx);
    const double lons[] = {xMax - 1e-9, xMax - 1e-12, std::nextafter(xMax, 0.0), (xMax + singleXMax) / 2,
                           std::nextafter(singleXMax, -1000.0)};
    const double lats[] = {30.75, yMax - 1e-9, std::nextafter(yMax, 0.0)};
    for (const double lat : lats) {
        for (const double lon : lons) {
            NadconAreaDef area;
            double outLat = 0, outLon = 0;
            if (!NadconForward(outLat, outLon, area, 0, lat, lon, folder))
                continue;  // outside: nothing was read
            const double column = (lon - pair.xMin) / pair.dx, row = (lat - pair.yMin) / pair.dy;
            EXPECT_LE(column, 24.0) << lat << " " << lon;
            EXPECT_NEAR(outLat, lat + SyntheticPair::LatShift(row, column) / 3600, 1e-9) << lat << " " << lon;
            EXPECT_NEAR(outLon, lon - SyntheticPair::LonShift(row, column) / 3600, 1e-9) << lat << " " << lon;
        }
    }
    // A position well inside the last cell is still shifted.
    NadconAreaDef area;
    double outLat = 0, outLon = 0;
    EXPECT_TRUE(NadconForward(outLat, outLon, area, 0, yMax - 1e-9, xMax - 1e-9, folder));
}

TEST_F(NadconTest, GridFilesAreFoundInAnyLetterCase)
{
    const SyntheticPair pair;
    WriteFileBytes(folder + "conus.LAS", pair.Bytes(true));
    WriteFileBytes(folder + "Conus.Los", pair.Bytes(false));
    NadconAreaDef area;
    ASSERT_TRUE(LoadNadconArea("CONUS", area, folder));
    EXPECT_EQ(area.header.columns, 24);
}

TEST_F(NadconTest, AnAreaWhoseGridsDisagreeIsRejectedAndTheNextTried)
{
    SyntheticPair bad;
    bad.losDx = 0.5f;
    bad.Write(folder, "ALHPGN");  // first of the state areas
    SyntheticPair{}.Write(folder, "ARHPGN");
    NadconAreaDef area;
    EXPECT_FALSE(LoadNadconArea("ALHPGN", area, folder));
    EXPECT_FALSE(area.IsLoaded());
    ASSERT_TRUE(FindNadconArea(30.5, -99, area, folder));
    EXPECT_EQ(area.description, "Arkansas");
    EXPECT_EQ(area.filePrefix, "ARHPGN");
}

TEST_F(NadconTest, ShortOrMissingFilesAreRefused)
{
    const std::string good = SyntheticPair{}.Bytes(true);
    struct Case {
        const char* what;
        std::string las;
    } cases[] = {
        {"missing", ""},
        {"cut in the last row", good.substr(0, good.size() - 3)},
        {"header only", good.substr(0, 96)},
    };
    for (const Case& c : cases) {
        if (*c.what != 'm')
            WriteFileBytes(folder + "STPAUL.las", c.las);
        WriteFileBytes(folder + "STPAUL.los", SyntheticPair{}.Bytes(false));
        NadconAreaDef area;
        EXPECT_FALSE(LoadNadconArea("STPAUL", area, folder)) << c.what;
        EXPECT_FALSE(area.IsLoaded()) << c.what;
    }
    SyntheticPair huge;
    huge.columns = 1 << 20;
    huge.rows = 1 << 20;
    std::string hugeBytes = SyntheticPair{}.Bytes(true);
    std::memcpy(&hugeBytes[64], &huge.columns, 4);
    std::memcpy(&hugeBytes[68], &huge.rows, 4);
    WriteFileBytes(folder + "STPAUL.las", hugeBytes);
    NadconAreaDef area;
    EXPECT_FALSE(LoadNadconArea("STPAUL", area, folder));
}

TEST_F(NadconTest, GridFilesAreSharedAndAreasFollowThePosition)
{
    SyntheticPair{}.Write(folder, "CONUS");
    SyntheticPair alaska;
    alaska.yMin = 55;
    alaska.xMin = -160;
    alaska.Write(folder, "ALASKA");
    NadconAreaDef a, b;
    double lat, lon;
    ASSERT_TRUE(NadconForward(lat, lon, a, 1, 30.5, -99, folder));
    ASSERT_TRUE(NadconForward(lat, lon, b, 1, 30.5, -99, folder));
    EXPECT_EQ(a.latGrid, b.latGrid);
    ASSERT_TRUE(NadconForward(lat, lon, a, 1, 55.5, -159, folder));
    EXPECT_EQ(a.filePrefix, "ALASKA");
    ClearNadconArea(a);
    EXPECT_TRUE(a.description.empty());
    EXPECT_FALSE(a.IsLoaded());
}

TEST_F(NadconTest, TheDefaultFolderIsMyDataNadcon)
{
    ScopedEnv c{"QUORL_DRIVE_C", dir.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    const std::string nadcon = NadconFolder();
    ASSERT_FALSE(nadcon.empty());
    EXPECT_NE(nadcon.find("/MyData/Nadcon/"), std::string::npos);
    SyntheticPair{}.Write(nadcon, "CONUS");
    NadconAreaDef area;
    double lat, lon;
    EXPECT_TRUE(NadconForward(lat, lon, area, 0, 30.5, -99));
}

// GDAL's LOSLAS driver reads the same files: its size, corner and node values must be ours.

TEST_F(NadconTest, GdalReadsTheSameGrid)
{
    if (RunCommand("command -v gdalinfo").empty())
        GTEST_SKIP() << "gdalinfo not installed";
    SyntheticPair{}.Write(folder, "CONUS");
    const std::string info = RunCommand("gdalinfo " + folder + "CONUS.las 2>&1");
    EXPECT_NE(info.find("Size is 24, 5"), std::string::npos) << info;
    // Pixel-is-area: the corner lies half a spacing beyond the first node.
    EXPECT_NE(info.find("Origin = (-100.125000000000000,31.125000000000000)"), std::string::npos) << info;
    // Node (row 3, column 7) at 99.25°W, 30.75°N, as GDAL reads it.
    for (bool latitude : {true, false}) {
        const std::string value =
            RunCommand("gdallocationinfo -valonly -geoloc " + folder + (latitude ? "CONUS.las" : "CONUS.los") + " -98.25 30.75");
        const double expected = latitude ? SyntheticPair::LatShift(3, 7) : SyntheticPair::LonShift(3, 7);
        EXPECT_NEAR(std::strtod(value.c_str(), nullptr), expected, 1e-6) << value;
    }
    NadconAreaDef area;
    double lat, lon;
    ASSERT_TRUE(NadconForward(lat, lon, area, 0, 30.75, -98.25, folder));
    EXPECT_NEAR((lat - 30.75) * 3600, SyntheticPair::LatShift(3, 7), 1e-6);
    EXPECT_NEAR((-98.25 - lon) * 3600, SyntheticPair::LonShift(3, 7), 1e-6);
}

}  // namespace
