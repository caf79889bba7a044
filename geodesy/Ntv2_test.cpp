/*
 * Checks the grid shifts, the choice of sub-grid and the loader thread. The first tests compare
 * forward and inverse results with reference tables, whose rows hold the input longitude and
 * latitude, then the forward and the inverse result in the same order, all in degrees, with NaN
 * for no result. Later tests build small files in memory with Ntv2Bytes, write them to a temporary
 * directory and load them. The loader tests start a CNTv2Thread, wait for it or destroy it, and
 * look at the flags and grids left behind. Many tests need the grids installed under
 * /usr/share/proj.
 */
#include "geodesy/Ntv2.h"
#include "geodesy/Ntv2Thread.h"

#include "geodesy/GeodesyConstants.h"
#include "geodesy/testdata/ReferenceTable.h"

#include "foundation/ConfigFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <iomanip>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

using geodesy::kDegree;
using geodesy::test::ReadReferenceTable;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

// ---- Against PROJ on the grids proj-data ships ----------------------------------------------

double LonDifference(double a, double b)
{
    // Folds the difference into -180 to 180, so 179.9999 against -179.9999 counts as -0.0002 and
    // not as 359.9998.
    return std::remainder(a - b, 360.0);
}

class Ntv2AgainstProj : public testing::TestWithParam<const char*> {};

TEST_P(Ntv2AgainstProj, ForwardAndInverseAgreeInsideOnTheLimitsAndFailOutside)
{
    const std::string grid = GetParam();
    CNTv2 ntv2;
    std::string error;
    ASSERT_TRUE(ntv2.Load("/usr/share/proj/" + grid, &error)) << error;
    // Dropping the four characters of ".gsb" gives the table's name: BETA2007.gsb is checked
    // against datum_ntv2_BETA2007.txt.
    const auto rows = ReadReferenceTable("datum_ntv2_" + grid.substr(0, grid.size() - 4) + ".txt");
    ASSERT_GE(rows.size(), 50u);
    constexpr double kTolerance = 1e-9;  // degrees, 0.1 mm
    int inside = 0, outside = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << grid << " at " << r[0] << " " << r[1]);
        double lat = 99, lon = 99;  // outputs untouched on failure
        const int forward = ntv2.Forward(lat, lon, r[1] * kDegree, r[0] * kDegree);
        if (std::isnan(r[2])) {
            ++outside;
            EXPECT_EQ(forward, -1);
            EXPECT_EQ(ntv2.Inverse(lat, lon, r[1] * kDegree, r[0] * kDegree), -1);
            // Checked after both calls, so one pair of checks shows that neither Forward nor
            // Inverse wrote to its outputs.
            EXPECT_EQ(lat, 99);
            EXPECT_EQ(lon, 99);
            continue;
        }
        ++inside;
        ASSERT_GE(forward, 0);
        EXPECT_NEAR(lat / kDegree, r[3], kTolerance);
        EXPECT_NEAR(LonDifference(lon / kDegree, r[2]), 0, kTolerance);
        // Inverse takes the table's input position as its target, not the forward result, so an
        // error in Forward cannot cancel one in Inverse.
        ASSERT_GE(ntv2.Inverse(lat, lon, r[1] * kDegree, r[0] * kDegree), 0);
        // Also where the source of a target on the limits lies just outside the grid.
        EXPECT_NEAR(lat / kDegree, r[5], kTolerance);
        EXPECT_NEAR(LonDifference(lon / kDegree, r[4]), 0, kTolerance);
    }
    // The counts keep a table from passing with one kind of row missing, for instance when every
    // expected value is NaN.
    EXPECT_GE(inside, 50);
    EXPECT_EQ(outside, 4);
}

// Against PROJ's cct over points on, just inside and just outside every sub-grid boundary and
// spread over and beyond the grids (tools/geodesy-reference/make_nested_ntv2.py): forward and
// inverse within 1 mm. The nested file has four sub-grids on three levels, each level
// shifting several arc-seconds more than its parent, so a wrong choice of sub-grid shows.
struct EdgeCase {
    const char* grid;   // full path
    const char* table;  // in geodesy/testdata
};

class Ntv2EdgesAgainstProj : public testing::TestWithParam<EdgeCase> {};

TEST_P(Ntv2EdgesAgainstProj, ForwardAndInverseAgreeWithinAMillimetre)
{
    const EdgeCase c = GetParam();
    // A path that starts with a slash is used as it stands; another one is taken relative to the
    // source tree.
    const std::string grid = c.grid[0] == '/' ? c.grid : std::string(QUORL_SOURCE_DIR) + "/" + c.grid;
    CNTv2 ntv2;
    std::string error;
    ASSERT_TRUE(ntv2.Load(grid, &error)) << error;
    const auto rows = ReadReferenceTable(c.table);
    ASSERT_GE(rows.size(), 1000u);
    // About 9e-9 degrees, taking 111 km to a degree.
    constexpr double kMillimetre = 1e-3 / 111000.0;  // degrees of latitude
    // The counters repeat what the EXPECT lines test point by point, so the end of the test gives
    // totals and the worst inverse distance for tables of a thousand rows or more.
    int forwardOff = 0, inverseOff = 0, failures = 0, outside = 0;
    double worst = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << std::setprecision(12) << "at " << r[0] << " " << r[1]);
        const double cosLat = std::cos(r[1] * kDegree);
        double lat = 99, lon = 99;
        const int forward = ntv2.Forward(lat, lon, r[1] * kDegree, r[0] * kDegree);
        if (std::isnan(r[2])) {
            ++outside;
            EXPECT_EQ(forward, -1);
            failures += forward != -1;
        } else {
            EXPECT_GE(forward, 0);
            // A degree of longitude shrinks with the cosine of the latitude, so the difference is
            // scaled before the two are combined into a ground distance: at 60 degrees, 2e-8
            // degrees of longitude count as 1e-8.
            const double off = std::hypot(lat / kDegree - r[3], LonDifference(lon / kDegree, r[2]) * cosLat);
            EXPECT_LE(off, kMillimetre);
            forwardOff += off > kMillimetre;
        }
        // Reset because Forward may have filled them, which would spoil the check below that a
        // failed Inverse leaves its outputs alone.
        lat = lon = 99;
        const int inverse = ntv2.Inverse(lat, lon, r[1] * kDegree, r[0] * kDegree);
        // The inverse has its own NaN mark, so a point may be outside for one direction and inside
        // for the other.
        if (std::isnan(r[4])) {
            EXPECT_EQ(inverse, -1);
            EXPECT_EQ(lat, 99);  // outputs untouched
            failures += inverse != -1;
            continue;
        }
        EXPECT_GE(inverse, 0);
        const double off = std::hypot(lat / kDegree - r[5], LonDifference(lon / kDegree, r[4]) * cosLat);
        worst = std::max(worst, off);
        EXPECT_LE(off, kMillimetre);
        inverseOff += off > kMillimetre;
    }
    EXPECT_EQ(forwardOff, 0);
    EXPECT_EQ(inverseOff, 0) << "worst " << worst * 111000.0 << " m";
    EXPECT_EQ(failures, 0);
    // At least one row in twenty must lie outside, for example 50 of 1000.
    EXPECT_GE(outside, static_cast<int>(rows.size() / 20));  // the points beyond the grids are there
}

INSTANTIATE_TEST_SUITE_P(
    NestedAndProjDataGrids, Ntv2EdgesAgainstProj,
    testing::Values(EdgeCase{"geodesy/testdata/nested.gsb", "datum_ntv2_nested.txt"},
                    EdgeCase{"/usr/share/proj/BETA2007.gsb", "ntv2_edges_BETA2007.txt"},
                    EdgeCase{"/usr/share/proj/CHENYX06.gsb", "ntv2_edges_CHENYX06.txt"},
                    EdgeCase{"/usr/share/proj/CHENYX06a.gsb", "ntv2_edges_CHENYX06a.txt"},
                    EdgeCase{"/usr/share/proj/CHENYX06_etrs.gsb", "ntv2_edges_CHENYX06_etrs.txt"},
                    EdgeCase{"/usr/share/proj/ntf_r93.gsb", "ntv2_edges_ntf_r93.txt"},
                    EdgeCase{"/usr/share/proj/nzgd2kgrid0005.gsb", "ntv2_edges_nzgd2kgrid0005.txt"}));

INSTANTIATE_TEST_SUITE_P(ProjDataGrids, Ntv2AgainstProj,
                         testing::Values("BETA2007.gsb", "ntf_r93.gsb", "nzgd2kgrid0005.gsb",
                                         // names its datums DATUM_F and DATUM_T
                                         "CHENYX06a.gsb"));

TEST(Ntv2, InverseUndoesForwardEastAndWestOfGreenwich)
{
    CNTv2 ntv2;
    ASSERT_TRUE(ntv2.Load("/usr/share/proj/ntf_r93.gsb"));
    // The longitudes straddle zero closely, 0.001 degrees being 3.6 arc-seconds, because the file
    // counts longitude positive west and a wrong sign would show there.
    for (double lonDeg : {-4.2, -0.001, 0.0, 0.001, 7.7}) {
        double lat, lon, backLat, backLon;
        ASSERT_GE(ntv2.Forward(lat, lon, 46.5 * kDegree, lonDeg * kDegree), 0);
        ASSERT_GE(ntv2.Inverse(backLat, backLon, lat, lon), 0);
        // In radians; 1e-12 is about 6 micrometres on the ground.
        EXPECT_NEAR(backLat, 46.5 * kDegree, 1e-12);
        EXPECT_NEAR(backLon, lonDeg * kDegree, 1e-12);
    }
}

// ---- Files written by the test ----------------------------------------------------------------

struct SubGrid {
    // Names may have at most eight characters, since Ntv2Bytes copies them whole into an
    // eight-byte field; GRANDCHD fills it.
    const char* name;
    const char* parent;
    double south, north, east, west, inc;  // arc-seconds, longitudes positive west
    float latShift, lonShift;              // the same at every node, so the grid used shows
};

// Lays out a complete file in memory: overview, then header and nodes of each sub-grid, then the
// END record. A numORec other than 11 changes just the stored count; eleven overview records are
// still written.
std::string Ntv2Bytes(const std::vector<SubGrid>& grids, int numORec = 11)
{
    std::string b;
    auto record = [&](const char* key, const void* value, std::size_t size) {
        // Zero-filled first, so a four-byte integer leaves the last four bytes of its record zero.
        // The key is padded with blanks to eight bytes, and the value starts at byte 8.
        char r[16] = {};
        std::memcpy(r, key, std::min<std::size_t>(8, std::strlen(key)));
        std::memset(r + std::strlen(key), ' ', 8 - std::strlen(key));
        std::memcpy(r + 8, value, size);
        b.append(r, 16);
    };
    auto i32 = [&](const char* key, std::int32_t v) { record(key, &v, 4); };  // little-endian host
    auto f64 = [&](const char* key, double v) { record(key, &v, 8); };
    auto text = [&](const char* key, const char* v) {
        char t[8];
        std::memset(t, ' ', 8);
        std::memcpy(t, v, std::strlen(v));
        record(key, t, 8);
    };
    // These eleven records of 16 bytes make up the 176 bytes of the overview header.
    i32("NUM_OREC", numORec);
    i32("NUM_SREC", 11);
    i32("NUM_FILE", static_cast<std::int32_t>(grids.size()));
    text("GS_TYPE", "SECONDS");
    text("VERSION", "NTv2.0");
    text("SYSTEM_F", "NAD27");
    text("SYSTEM_T", "NAD83");
    f64("MAJOR_F", 6378206.4);
    f64("MINOR_F", 6356583.8);
    f64("MAJOR_T", 6378137.0);
    f64("MINOR_T", 6356752.314);
    for (const SubGrid& g : grids) {
        // Both limits carry nodes, hence the one added: PARENT spans 36000 arc-seconds at 3600,
        // which gives 11 rows and 11 columns, 121 nodes. Rounding keeps a quotient just below a
        // whole number from losing a row.
        const int rows = static_cast<int>(std::lround((g.north - g.south) / g.inc)) + 1;
        const int columns = static_cast<int>(std::lround((g.west - g.east) / g.inc)) + 1;
        text("SUB_NAME", g.name);
        text("PARENT", g.parent);
        text("CREATED", "");
        text("UPDATED", "");
        f64("S_LAT", g.south);
        f64("N_LAT", g.north);
        f64("E_LONG", g.east);
        f64("W_LONG", g.west);
        f64("LAT_INC", g.inc);
        f64("LONG_INC", g.inc);
        i32("GS_COUNT", rows * columns);
        // All nodes of a sub-grid are alike, so their order does not matter here. The two zeros
        // fill the rest of the 16-byte node record.
        for (int n = 0; n < rows * columns; ++n)
            for (float v : {g.latShift, g.lonShift, 0.0f, 0.0f})
                b.append(reinterpret_cast<const char*>(&v), 4);
    }
    b.append("END     ", 8);
    b.append(8, '\0');
    return b;
}

// A parent over 40-50N 60-70W (whole degrees in seconds), a child over 44-46N 64-66W, a
// grandchild over 45-45.5N 65-65.5W, and a second top grid beside the parent (50-52N).
const std::vector<SubGrid> kFamily = {
    {"PARENT", "NONE", 144000, 180000, 216000, 252000, 3600, 1.0f, 2.0f},
    {"CHILD", "PARENT", 158400, 165600, 230400, 237600, 900, 3.0f, 4.0f},
    {"GRANDCHD", "CHILD", 162000, 163800, 234000, 235800, 300, 5.0f, 6.0f},
    {"NORTH", "NONE", 180000, 187200, 216000, 252000, 3600, 7.0f, 8.0f},
};

TEST(Ntv2SubGrids, TheMostDeeplyNestedSubGridHoldingAPositionIsUsed)
{
    TempDir dir;
    const std::string path = dir.path().string() + "/family.gsb";
    WriteFileBytes(path, Ntv2Bytes(kFamily));
    CNTv2 ntv2;
    ASSERT_TRUE(ntv2.Load(path));
    ASSERT_EQ(ntv2.GetFile()->subGrids.size(), 4u);
    EXPECT_EQ(ntv2.GetFile()->subGrids[2].name, "GRANDCHD");
    EXPECT_EQ(ntv2.GetFile()->subGrids[2].parent, "CHILD");
    EXPECT_EQ(ntv2.GetFile()->systemF, "NAD27");

    // The expected value is an index into kFamily, whose order the loaded file keeps, or -1 where
    // no sub-grid holds the position. The last two cases lie one arc-second beyond the western and
    // southern limits.
    struct Case {
        double latSec, lonWestSec;
        int expected;
    } cases[] = {
        {150000, 220000, 0},  // parent only
        {160000, 232000, 1},  // child
        {163000, 235000, 2},  // grandchild
        {158400, 230400, 1},  // child's southern and eastern limits are its own
        {165600, 232000, 1},  // child's northern limit, no other child there: the child
        {160000, 237600, 1},  // child's western limit: the child
        {165600, 237600, 1},  // child's north-western corner
        {180000, 220000, 3},  // the parent's northern limit is the next top grid's southern one
        {187200, 220000, 3},  // that grid's northern limit
        {190000, 220000, -1}, // beyond every grid
        {150000, 252001, -1},
        {143999, 220000, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindNtv2SubGrid(ntv2.GetFile()->subGrids, c.latSec, c.lonWestSec), c.expected)
            << c.latSec << " " << c.lonWestSec;

    // The shifts of the grid used, and positions east of Greenwich in the southern hemisphere
    // are not folded onto the north-west (signed arc-seconds).
    double lat, lon;
    // Longitude is negated because Forward takes it positive east. The return value is the index
    // of the sub-grid used, and GRANDCHD adds 5 to the latitude and 6 to the western longitude:
    // 163000 becomes 163005, 235000 becomes 235006.
    ASSERT_EQ(ntv2.Forward(lat, lon, 163000 * geodesy::kArcSecond, -235000 * geodesy::kArcSecond), 2);
    EXPECT_NEAR(lat / geodesy::kArcSecond, 163005, 1e-6);
    EXPECT_NEAR(-lon / geodesy::kArcSecond, 235006, 1e-6);
    EXPECT_EQ(ntv2.Forward(lat, lon, -163000 * geodesy::kArcSecond, 235000 * geodesy::kArcSecond), -1);
}

TEST(Ntv2SubGrids, AFileWhoseParentNamesLoopEndsTheSearch)
{
    // Two sub-grids are called A, so going from parent to child by name leads from A to B and back
    // to A without end. All three cover the same single cell, so limits cannot end the search
    // either.
    std::vector<SubGrid> loop = {{"A", "NONE", 0, 3600, 0, 3600, 3600, 1, 1},
                                 {"B", "A", 0, 3600, 0, 3600, 3600, 2, 2},
                                 {"A", "B", 0, 3600, 0, 3600, 3600, 3, 3}};
    TempDir dir;
    WriteFileBytes(dir.path().string() + "/loop.gsb", Ntv2Bytes(loop));
    CNTv2 ntv2;
    ASSERT_TRUE(ntv2.Load(dir.path().string() + "/loop.gsb"));
    // Any index will do; what counts is that the call returns and finds a grid.
    EXPECT_GE(FindNtv2SubGrid(ntv2.GetFile()->subGrids, 100, 100), 0);
}

TEST(Ntv2SubGrids, FilesThatCannotBeUsedLoadNothing)
{
    TempDir dir;
    // The first sub-grid's nodes run from byte 352 to 2288, so a cut at 2000 leaves 103 whole
    // nodes of 121. A cut at 200 ends 24 bytes into the first sub-grid header.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"NUM_OREC not 11", Ntv2Bytes(kFamily, 12)},
        {"cut inside the nodes", Ntv2Bytes(kFamily).substr(0, 2000)},
        {"cut inside a header", Ntv2Bytes(kFamily).substr(0, 200)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        const std::string path = dir.path().string() + "/bad.gsb";
        WriteFileBytes(path, c.bytes);
        CNTv2 ntv2;
        std::string error;
        EXPECT_FALSE(ntv2.Load(path, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(ntv2.IsEmpty()) << c.what;
        double lat = 5, lon = 6;
        // The position, about 45.8N 63.0W, lies within PARENT's limits, so the refusal comes from
        // the missing grids and not from the place asked for.
        EXPECT_EQ(ntv2.Forward(lat, lon, 0.8, -1.1), -1) << c.what;
        EXPECT_EQ(lat, 5);
    }
}

// ---- Loader thread ------------------------------------------------------------------------------

TEST(Ntv2Loader, FillsTheGridsAndClearsTheLoadingFlag)
{
    CNTv2 ntv2;
    // Declared before the loader and so destroyed after it, because the loader keeps references to
    // both the flag and the grids.
    std::atomic<bool> loading{false};
    {
        CNTv2Thread loader(ntv2, loading, "/usr/share/proj/ntf_r93.gsb");
        loader.Wait();
        // Tested while the loader still exists, which shows that the thread itself clears the flag
        // and not just the destructor.
        EXPECT_FALSE(loading);
        EXPECT_TRUE(loader.GetError().empty());
    }
    EXPECT_TRUE(ntv2.m_loaded);
    EXPECT_TRUE(ntv2.m_finished);
    EXPECT_FALSE(ntv2.IsEmpty());
}

TEST(Ntv2Loader, AFileThatCannotBeUsedStillFinishes)
{
    TempDir dir;
    WriteFileBytes(dir.path().string() + "/bad.gsb", Ntv2Bytes(kFamily, 10));
    // One file is present but has a wrong record count, the other does not exist. Both must end
    // with m_finished set and m_loaded clear, so code waiting for the end is released after a
    // failure too.
    for (const std::string& path : {dir.path().string() + "/bad.gsb", dir.path().string() + "/missing.gsb"}) {
        CNTv2 ntv2;
        std::atomic<bool> loading{false};
        CNTv2Thread loader(ntv2, loading, path);
        loader.Wait();
        EXPECT_FALSE(loading) << path;
        EXPECT_TRUE(ntv2.m_finished) << path;
        EXPECT_FALSE(ntv2.m_loaded) << path;
        EXPECT_TRUE(ntv2.IsEmpty()) << path;
        // GetError gives an empty string while the thread runs, so this check relies on the Wait
        // above.
        EXPECT_FALSE(loader.GetError().empty()) << path;
    }
}

TEST(Ntv2Loader, DestroyedAtOnceWhileReading)
{
    // The largest grid at hand, so that the reading is still going when the loader goes.
    for (int i = 0; i < 20; ++i) {
        // Held by pointers so that the test sets the order itself: the loader goes first, and the
        // grids its thread writes into go after it.
        auto ntv2 = std::make_unique<CNTv2>();
        std::atomic<bool> loading{false};
        auto loader = std::make_unique<CNTv2Thread>(*ntv2, loading, "/usr/share/proj/CHENYX06.gsb");
        // Run sets m_done before it clears the loading flag, so once the flag reads false
        // IsRunning must be false as well. With those two stores swapped, this line could fail now
        // and then.
        EXPECT_TRUE(loading || !loader->IsRunning());
        loader.reset();
        EXPECT_FALSE(loading);
        ntv2.reset();
    }
}

TEST(Ntv2Loader, ALargeGridIsReadOncePerProcess)
{
    CNTv2 a, b;
    std::atomic<bool> loadingA{false}, loadingB{false};
    CNTv2Thread loaderA(a, loadingA, "/usr/share/proj/BETA2007.gsb");
    // The first load has to end before the second starts, so that b finds the file a already
    // holds.
    loaderA.Wait();
    CNTv2Thread loaderB(b, loadingB, "/usr/share/proj/BETA2007.gsb");
    loaderB.Wait();
    ASSERT_FALSE(a.IsEmpty());
    // Compares the pointers, so two separate copies with equal contents would fail.
    EXPECT_EQ(a.GetFile(), b.GetFile());
}

TEST(Ntv2Settings, TheLastPositionsAreSavedWhenTheGridsGo)
{
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    double lat, lon;
    {
        // The inner block destroys the grids before the settings are opened, since it is their
        // destruction that saves the positions.
        CNTv2 ntv2;
        ASSERT_TRUE(ntv2.Load("/usr/share/proj/ntf_r93.gsb"));
        ASSERT_GE(ntv2.Forward(lat, lon, 46.5 * kDegree, 2.25 * kDegree), 0);
    }
    CConfigFile file;
    ASSERT_TRUE(file.OpenForRead(CNTv2::kSettingsName));
    // The values come back in the order written: input latitude and longitude, then the shifted
    // latitude and longitude, all in radians.
    EXPECT_DOUBLE_EQ(file.ReadDouble(0), 46.5 * kDegree);
    EXPECT_DOUBLE_EQ(file.ReadDouble(0), 2.25 * kDegree);
    EXPECT_NEAR(file.ReadDouble(0), lat, 1e-15);
    EXPECT_NEAR(file.ReadDouble(0), lon, 1e-15);
}

}  // namespace

TEST(Ntv2Loader, TheFileIsFoundInAnyLetterCase)
{
    TempDir dir;
    std::filesystem::copy_file("/usr/share/proj/ntf_r93.gsb", dir.path() / "ntf_r93.gsb");
    CNTv2 ntv2;
    std::atomic<bool> loading{false};
    {
        // The copy on disk has a lower-case name and the loader is given an upper-case one, so on
        // a case-sensitive file system this passes only if the lookup ignores letter case.
        CNTv2Thread loader(ntv2, loading, dir.path().string() + "/NTF_R93.GSB");
        loader.Wait();
        EXPECT_TRUE(loader.GetError().empty()) << loader.GetError();
    }
    EXPECT_TRUE(ntv2.m_loaded);
}
