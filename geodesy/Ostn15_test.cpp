/*
 * Checks the conversion chain from the bottom up: the projection against a worked example and an
 * exact algorithm, the grid reader against PROJ's results and small grids built in memory, then
 * COSTN15 on a pair of such grids in a temporary data folder. SyntheticGrid turns a description
 * into NTv2 bytes, and BritishGrid supplies the one layout that the later tests share or spoil.
 * The PROJ comparisons depend on grids installed on the machine and are skipped without them.
 */
#include "geodesy/Ostn15.h"

#include "geodesy/GeodesyConstants.h"
#include "geodesy/testdata/ReferenceTable.h"

#include "foundation/DataFolders.h"
#include "tests/support/TestSupport.h"

#include <GeographicLib/TransverseMercatorExact.hpp>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

using geodesy::kArcSecond;
using geodesy::kDegree;
using geodesy::test::ReadReferenceTable;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

// Semi-axes in metres. The synthetic grid headers carry them too, so COSTN15 ends up with the same
// ellipsoid as the projection tests.
constexpr double kAiryA = 6377563.396, kAiryB = 6356256.909;

// Degrees, minutes and seconds to radians. The parts are simply added, so a southern or western
// angle needs the minus sign on all three.
double Dms(double d, double m, double s)
{
    return (d + m / 60 + s / 3600) * kDegree;
}

// ---- National Grid projection ------------------------------------------------------------

TEST(OsgbProjection, PublishedExample)
{
    OsgbTMConstants airy;
    InitOsgbTMConstants(airy, kAiryA, kAiryB);
    // In decimal degrees about 52.65757 north and 1.71792 east.
    const double lat = Dms(52, 39, 27.2531), lon = Dms(1, 43, 4.5177);
    double easting, northing;
    OsgbGeogToGrid(easting, northing, airy, lat, lon);
    // Ordnance Survey's worked example: 651409.903, 313177.270. A series cut after the fourth
    // order gives 313177.272; both lie within 3 mm.
    EXPECT_NEAR(easting, 651409.903, 0.5e-3);
    EXPECT_NEAR(northing, 313177.270, 0.5e-3);
    EXPECT_NEAR(northing, 313177.272, 3e-3);
    // The projection follows the axes it is given.
    EXPECT_EQ(airy.a, kAiryA);
    EXPECT_EQ(airy.b, kAiryB);

    double backLat = 1, backLon;
    OsgbGridToGeog(backLat, backLon, airy, easting, northing);
    // 2e-7 degree is about 2 cm of latitude.
    EXPECT_NEAR(backLat / kDegree, lat / kDegree, 2e-7);
    EXPECT_NEAR(backLon / kDegree, lon / kDegree, 2e-7);
    // The inverse example of the guide: 651409.903, 313177.270 to the same position.
    OsgbGridToGeog(backLat, backLon, airy, 651409.903, 313177.270);
    // The grid values fed in are rounded to the millimetre, so the tolerance is 0.0001", about 3
    // mm on the ground.
    EXPECT_NEAR(backLat, lat, 0.0001 * kArcSecond);
    EXPECT_NEAR(backLon, lon, 0.0001 * kArcSecond);

    // The false origin's offsets bring the true origin out exactly.
    OsgbGridToGeog(backLat, backLon, airy, 400000, -100000);
    // The offsets cancel to x = 0 and y = originNorthing, which is just what Forward gave for the
    // origin during initialisation.
    EXPECT_NEAR(backLat, 49 * kDegree, 1e-15);
    EXPECT_NEAR(backLon, -2 * kDegree, 1e-15);
    // 0 in either value is no position.
    OsgbGridToGeog(backLat, backLon, airy, 0, 313177.270);
    // Exact comparison is right here, because the zeros are assigned and not computed.
    EXPECT_EQ(backLat, 0.0);
    EXPECT_EQ(backLon, 0.0);
}

TEST(OsgbProjection, AgreesWithLeesExactProjectionOverTheWholeGrid)
{
    OsgbTMConstants airy;
    // The constants are built once and reused for every point, as the conversions do not alter
    // them.
    InitOsgbTMConstants(airy, kAiryA, kAiryB);
    // An independent algorithm: Lee's exact transverse Mercator in elliptic functions.
    const GeographicLib::TransverseMercatorExact exact(kAiryA, (kAiryA - kAiryB) / kAiryA, 0.9996012717);
    double x0, y0;
    // This northing also counts from the equator, so y0 plays the part that originNorthing plays
    // in the code under test.
    exact.Forward(-2, 49, -2, x0, y0);
    double worst = 0, worstBack = 0;
    // From the Scillies to Shetland, and the grid's far corners.
    for (double latDeg = 49.5; latDeg <= 61.01; latDeg += 0.5) {
        // The limits of both loops sit just past their last values, so 61°N and 2.5°E are visited.
        for (double lonDeg = -9; lonDeg <= 2.51; lonDeg += 0.5) {
            const double lat = latDeg * kDegree, lon = lonDeg * kDegree;
            double easting, northing, x, y;
            OsgbGeogToGrid(easting, northing, airy, lat, lon);
            // The degree lattice is wider than the grid's rectangle, and the accuracy is claimed
            // only inside it.
            if (easting < 0 || easting > 700000 || northing < 0 || northing > 1250000)
                continue;  // beyond the National Grid
            exact.Forward(-2, latDeg, lonDeg, x, y);
            // The false origin is applied by hand to the exact result, so a wrong offset in the
            // projection would show as well as a wrong series.
            worst = std::max({worst, std::fabs(easting - (x + 400000)), std::fabs(northing - (y - y0 - 100000))});
            double backLat, backLon;
            OsgbGridToGeog(backLat, backLon, airy, easting, northing);
            // 6.4e6 is roughly the Earth's radius in metres and turns radians into ground
            // distance. For longitude it overstates the distance away from the equator, which
            // makes the check stricter.
            worstBack = std::max({worstBack, std::fabs(backLat - lat) * 6.4e6, std::fabs(backLon - lon) * 6.4e6});
        }
    }
    // Measured 7 nm forward; the inverse returns within 2 nm.
    EXPECT_LT(worst, 1e-7);
    EXPECT_LT(worstBack, 1e-7);
}

// ---- NTv2 grids ----------------------------------------------------------------------------

// Compares the reader and interpolation with PROJ's hgridshift on the grids Debian ships.
void CompareWithProj(const char* grid, const char* table)
{
    // The path is fixed, so the comparison runs only where the grids are installed in this folder.
    const std::string path = std::string("/usr/share/proj/") + grid;
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << path << " is not installed (proj-data)";
    std::string error;
    const auto g = Ntv2ShiftGrid::Load(path, &error);
    ASSERT_TRUE(g) << error;
    const auto rows = ReadReferenceTable(table);
    // Without the count an empty or shortened table would leave worst at 0 and pass.
    ASSERT_EQ(rows.size(), 60u);
    double worst = 0;
    for (const auto& r : rows) {
        // Each row holds longitude and latitude in degrees before the shift, then the same pair
        // after it. InterpolateShift works in place, so these two start as the input and end as
        // the result.
        double lat = r[1] * kDegree, lon = r[0] * kDegree;
        ASSERT_TRUE(g->InterpolateShift(lat, lon)) << r[0] << " " << r[1];
        worst = std::max({worst, std::fabs(lat / kDegree - r[3]), std::fabs(lon / kDegree - r[2])});
    }
    // Measured 8.5e-11 degree (10 micrometres; the table has 1e-12 degree).
    EXPECT_LT(worst, 2e-10) << grid;
}

TEST(Ntv2ShiftGrid, AgreesWithProjOnBeta2007)
{
    CompareWithProj("BETA2007.gsb", "ntv2_BETA2007.txt");
    // A skip or fatal failure inside CompareWithProj returns from that helper only. This test
    // carries on regardless, so it has to cope with an absent file itself.
    const auto g = Ntv2ShiftGrid::Load("/usr/share/proj/BETA2007.gsb");
    if (!g)
        return;
    EXPECT_EQ(g->majorF, 6377397.155);
    // Limits are in arc-seconds: 169200 / 3600 is 47°N, and -56400 / 3600 is 15°40' east.
    EXPECT_EQ(g->southLat, 169200.0);
    EXPECT_EQ(g->eastLon, -56400.0);  // east of Greenwich: negative, positive west
    EXPECT_EQ(g->columns * g->rows, 5208);
    EXPECT_EQ(g->nodes.size(), 5208u);
}

TEST(Ntv2ShiftGrid, AgreesWithProjOnNtfR93AcrossGreenwich)
{
    CompareWithProj("ntf_r93.gsb", "ntv2_ntf_r93.txt");
}

// A small grid written by the test: latitude shifts and longitude shifts chosen per node.
struct SyntheticGrid {
    // BritishGrid fills the members by position, so their order matters.
    double south, north, east, west, latInc, lonInc;  // arc-seconds, longitudes positive west
    int rows, columns;                                // of the nodes written
    std::function<float(int row, int column)> latShift, lonShift;
    // Because -1 means "no override", a test for a negative count has to use another value, such
    // as -5.
    int nodeCountOverride = -1;  // -1: rows times columns
    int numORec = 11;
    // Taken off the end of the finished file. It must not exceed the file's size, or the unsigned
    // subtraction in Bytes wraps round.
    std::size_t cutBytes = 0;

    // Lays out a header of 16-byte records, an 8-byte key followed by an 8-byte value, and then
    // the nodes. The first eleven records describe the file and the next eleven, from offset 176,
    // its single sub-grid.
    std::string Bytes() const
    {
        // The zero fill also supplies the unused last four bytes of each integer record. The last
        // record ends at offset 352, so the header has to be at least that long.
        std::string b(Ntv2ShiftGrid::kHeaderSize, '\0');
        // Exactly eight bytes are copied, without a terminator, so shorter names have to be padded
        // with spaces.
        auto key = [&](std::size_t offset, const char* k) { std::memcpy(&b[offset], k, 8); };
        // Values are written byte by byte, lowest first, so the file is little-endian on any host:
        // 11 becomes 0B 00 00 00.
        auto i32 = [&](std::size_t offset, std::int32_t v) {
            for (int i = 0; i < 4; ++i)
                b[offset + 8 + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
        };
        auto f64 = [&](std::size_t offset, double v) {
            const auto bits = std::bit_cast<std::uint64_t>(v);
            for (int i = 0; i < 8; ++i)
                b[offset + 8 + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
        };
        auto text = [&](std::size_t offset, const char* v) { std::memcpy(&b[offset + 8], v, 8); };
        key(0, "NUM_OREC"), i32(0, numORec);
        key(16, "NUM_SREC"), i32(16, 11);
        key(32, "NUM_FILE"), i32(32, 1);
        key(48, "GS_TYPE "), text(48, "SECONDS ");
        key(64, "VERSION "), text(64, "TEST    ");
        key(80, "SYSTEM_F"), text(80, "ETRS89  ");
        key(96, "SYSTEM_T"), text(96, "OSGB36  ");
        // COSTN15 takes its ellipsoid from these two values of the inverse grid, which is why the
        // fixture's tests can expect the Airy axes.
        key(112, "MAJOR_F "), f64(112, kAiryA);
        key(128, "MINOR_F "), f64(128, kAiryB);
        key(144, "MAJOR_T "), f64(144, 6378137.0);
        key(160, "MINOR_T "), f64(160, 6356752.314);
        key(176, "SUB_NAME"), text(176, "TEST    ");
        key(192, "PARENT  "), text(192, "NONE    ");
        key(208, "CREATED "), text(208, "        ");
        key(224, "UPDATED "), text(224, "        ");
        key(240, "S_LAT   "), f64(240, south);
        key(256, "N_LAT   "), f64(256, north);
        key(272, "E_LONG  "), f64(272, east);
        key(288, "W_LONG  "), f64(288, west);
        key(304, "LAT_INC "), f64(304, latInc);
        key(320, "LONG_INC"), f64(320, lonInc);
        key(336, "GS_COUNT"), i32(336, nodeCountOverride != -1 ? nodeCountOverride : rows * columns);
        // Rows run from south to north and, within a row, columns from east to west. The reader
        // depends on this order, as the nodes carry no coordinates.
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                // Latitude shift, longitude shift and their two accuracies make 16 bytes a node,
                // so BritishGrid's 12 nodes take 192 bytes.
                for (float v : {latShift(r, c), lonShift(r, c), 0.01f, 0.01f}) {
                    const auto bits = std::bit_cast<std::uint32_t>(v);
                    for (int i = 0; i < 4; ++i)
                        b += static_cast<char>((bits >> (8 * i)) & 0xFF);
                }
            }
        }
        b.resize(b.size() - cutBytes);
        return b;
    }
};

// 49°N to 51°N by 1°, 2°E to 4°W by 2°: 3 rows of 4 nodes.
SyntheticGrid BritishGrid(float latBase, float lonBase)
{
    // Longitudes count positive to the west, so 2°E is -7200 and 4°W is 14400. The span of 21600
    // divided by 7200 gives three cells, hence four columns.
    SyntheticGrid g{49 * 3600.0, 51 * 3600.0, -2 * 3600.0, 4 * 3600.0, 3600.0, 7200.0, 3, 4, {}, {}};
    // The base is captured by value because the function outlives this call. Different slopes for
    // row and column expose a reader that swaps the two.
    g.latShift = [latBase](int r, int c) { return latBase + 0.5f * r + 0.25f * c; };
    // The r * c term bends the surface, so interpolation that pairs the wrong corners cannot give
    // the right answer by luck.
    g.lonShift = [lonBase](int r, int c) { return lonBase + 0.125f * r * c - 0.75f * c; };
    return g;
}

TEST(Ntv2ShiftGrid, BilinearInsideTheCellsAndNothingOutside)
{
    TempDir dir;
    const std::string path = dir.folder() + "grid.gsb";
    ASSERT_TRUE(WriteFileBytes(path, BritishGrid(1.0f, -2.0f).Bytes()));
    const auto g = Ntv2ShiftGrid::Load(path);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->columns, 4);
    EXPECT_EQ(g->rows, 3);

    // 49.75°N, 3°W: row 0, column 2.5 from the east (2°E, 0°, 2°W, 4°W at 7200").
    double lat = 49.75 * kDegree, lon = -3 * kDegree;
    ASSERT_TRUE(g->InterpolateShift(lat, lon));
    // Eastward and northward limits are the starting points: 3°W lies (10800 + 7200) / 7200 = 2.5
    // columns from the eastern edge, and 49.75° is 0.75 of a row above the southern one.
    const double fx = 0.5, fy = 0.75;
    auto bilinear = [&](const std::function<float(int, int)>& f, int r, int c) {
        // For the latitude shift the lower edge gives 1.5 + 0.25 * 0.5 = 1.625 and the upper
        // 2.125, so the result is 1.625 + 0.5 * 0.75 = 2 arc-seconds.
        const double lower = f(r, c) + (f(r, c + 1) - f(r, c)) * fx;
        const double upper = f(r + 1, c) + (f(r + 1, c + 1) - f(r + 1, c)) * fx;
        return lower + (upper - lower) * fy;
    };
    const SyntheticGrid s = BritishGrid(1.0f, -2.0f);
    EXPECT_NEAR(lat, 49.75 * kDegree + bilinear(s.latShift, 0, 2) * kArcSecond, 1e-15);
    // Subtracted, because the grid's longitude shifts are positive to the west and the program's
    // longitudes positive to the east. The shift here is -3.640625", so the point moves east.
    EXPECT_NEAR(lon, -3 * kDegree - bilinear(s.lonShift, 0, 2) * kArcSecond, 1e-15);

    struct Case {
        double latDeg, lonDeg;
        bool inside;
    };
    const Case cases[] = {
        {49, 2, true},       // the southern and eastern limits are inside
        {49, 0, true},       //
        {50.5, 2, true},     //
        {51, 0, false},      // the northern limit: its cell has no upper corners
        {50.99999, 0, true},
        {50, -4, false},     // the western limit: no western corners (the next row's would be wrong)
        {50, -3.99999, true},
        {48.99, 0, false},   // south of the grid
        {50, 2.01, false},   // east of it
        {0, 0, false},       // no position
    };
    for (const Case& k : cases) {
        // Fresh copies for each case, since a successful call overwrites them.
        double la = k.latDeg * kDegree, lo = k.lonDeg * kDegree;
        EXPECT_EQ(g->InterpolateShift(la, lo), k.inside) << k.latDeg << " " << k.lonDeg;
        if (!k.inside) {
            // The same product is formed again, so even a change in the last bit would fail.
            EXPECT_EQ(la, k.latDeg * kDegree);  // untouched
            EXPECT_EQ(lo, k.lonDeg * kDegree);
        }
    }
}

TEST(Ntv2ShiftGrid, RefusesFilesThatDoNotHoldWhatTheyClaim)
{
    TempDir dir;
    struct Case {
        const char* what;
        // Each case alters one thing in a grid that is otherwise valid, so a refusal can only come
        // from that change.
        std::function<void(SyntheticGrid&)> spoil;
    };
    // Cutting 8 bytes leaves half of the last node. The two count cases contradict the 12 nodes
    // that the limits and spacings imply.
    const Case cases[] = {
        {"nodes cut short", [](SyntheticGrid& g) { g.cutBytes = 8; }},
        {"count larger than the limits", [](SyntheticGrid& g) { g.nodeCountOverride = 1 << 30; }},
        {"count negative", [](SyntheticGrid& g) { g.nodeCountOverride = -5; }},
        {"header record count", [](SyntheticGrid& g) { g.numORec = 12; }},
        {"limits reversed", [](SyntheticGrid& g) { std::swap(g.north, g.south); }},
        {"zero spacing", [](SyntheticGrid& g) { g.latInc = 0; }},
        {"NaN limit", [](SyntheticGrid& g) { g.west = NAN; }},
    };
    for (const Case& k : cases) {
        SyntheticGrid g = BritishGrid(1, 1);
        k.spoil(g);
        const std::string path = dir.folder() + "bad.gsb";
        const std::string bytes = g.Bytes();
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        // Declared afresh in each round, so a message left by an earlier case cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(Ntv2ShiftGrid::Load(path, &error)) << k.what;
        EXPECT_FALSE(error.empty()) << k.what;
    }
    std::string error;
    EXPECT_FALSE(Ntv2ShiftGrid::Load(dir.folder() + "missing.gsb", &error));
    // 100 bytes end inside the header, before any grid limits could be read.
    ASSERT_TRUE(WriteFileBytes(dir.folder() + "short.gsb", std::string(100, 'x')));
    EXPECT_FALSE(Ntv2ShiftGrid::Load(dir.folder() + "short.gsb", &error));
}

TEST(Ntv2ShiftGrid, OneCopyPerProcessWhileTheFileIsUnchanged)
{
    TempDir dir;
    const std::string path = dir.folder() + "grid.gsb";
    ASSERT_TRUE(WriteFileBytes(path, BritishGrid(1, 1).Bytes()));
    // Held to the end of the test, so its address cannot be reused by a later grid and comparing
    // pointers stays meaningful.
    auto first = Ntv2ShiftGrid::LoadShared(path);
    ASSERT_TRUE(first);
    // Each thread writes its own slot, so the slots need no lock.
    std::shared_ptr<const Ntv2ShiftGrid> fromThreads[4];
    {
        // The closing brace of this block destroys the vector, which joins the threads. The slots
        // are complete before they are read.
        std::vector<std::jthread> threads;
        for (auto& slot : fromThreads)
            threads.emplace_back([&slot, &path] { slot = Ntv2ShiftGrid::LoadShared(path); });
    }
    for (const auto& g : fromThreads)
        EXPECT_EQ(g.get(), first.get());

    // A grid replaced on disk is read afresh.
    ASSERT_TRUE(WriteFileBytes(path, BritishGrid(2, 1).Bytes()));
    // The new file has the same size and may be written within the clock's resolution of the old
    // one. Moving its time on by 5 seconds makes the change certain to be visible.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    auto second = Ntv2ShiftGrid::LoadShared(path);
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    // The first node is row 0, column 0, where the shift equals the base: 2 in the new file, 1 in
    // the old.
    EXPECT_EQ(second->nodes[0].latShift, 2.0f);
}

// ---- COSTN15 -------------------------------------------------------------------------------

class Ostn15Test : public ::testing::Test {
protected:
    // Has to be declared before the environment entries, which take its path. Destruction runs in
    // reverse, so they go before the directory does.
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    std::string folder;

    void SetUp() override
    {
        // File names are appended directly to this folder, so it has to end with a separator.
        ASSERT_TRUE(FindDataFolder(folder, kMyDataFolder, "OSTN"));
        ASSERT_TRUE(WriteFileBytes(folder + COSTN15::kForwardFile, BritishGrid(-1.5f, 4.0f).Bytes()));
        ASSERT_TRUE(WriteFileBytes(folder + COSTN15::kInverseFile, BritishGrid(1.5f, -4.0f).Bytes()));
    }
};

TEST_F(Ostn15Test, LoadsThePairFromMyDataAndSharesIt)
{
    COSTN15 datum, chart;
    ASSERT_TRUE(datum.IsLoaded()) << datum.GetLoadError();
    ASSERT_TRUE(chart.IsLoaded());
    EXPECT_EQ(datum.NationalGrid().a, kAiryA);
    EXPECT_EQ(datum.NationalGrid().b, kAiryB);

    // Either file missing: not loaded, and every conversion fails.
    std::filesystem::remove(folder + COSTN15::kInverseFile);
    // The forward file is still there and loads, but ReadGridFiles keeps it only together with its
    // partner.
    COSTN15 half;
    EXPECT_FALSE(half.IsLoaded());
    EXPECT_FALSE(half.GetLoadError().empty());
    // Starting from 1 shows that the failing call really writes the zeros.
    double easting = 1, northing = 1;
    EXPECT_FALSE(half.Etrs89ToGrid(50 * kDegree, -1 * kDegree, easting, northing));
    EXPECT_EQ(easting, 0.0);
    EXPECT_EQ(northing, 0.0);
}

TEST_F(Ostn15Test, ShiftsThenProjectsAndBack)
{
    COSTN15 ostn;
    ASSERT_TRUE(ostn.IsLoaded());
    // This point is 1.3 rows up and 1.6 columns west of the south-eastern corner. The forward
    // latitude shift is -1.5 + 0.65 + 0.4 = -0.45", and the longitude shift 4 + 0.26 - 1.2 = 3.06"
    // to the west.
    const double lat = 50.3 * kDegree, lon = -1.2 * kDegree;
    double easting, northing;
    ASSERT_TRUE(ostn.Etrs89ToGrid(lat, lon, easting, northing));

    // The same by hand: the forward grid's shift, then the projection.
    const auto forward = Ntv2ShiftGrid::LoadShared(folder + COSTN15::kForwardFile);
    double osgbLat = lat, osgbLon = lon;
    ASSERT_TRUE(forward->InterpolateShift(osgbLat, osgbLon));
    double e2, n2;
    OsgbGeogToGrid(e2, n2, ostn.NationalGrid(), osgbLat, osgbLon);
    // Exact equality holds because both sides make the same calls on the same inputs.
    EXPECT_EQ(easting, e2);
    EXPECT_EQ(northing, n2);

    // Back through the inverse grid (whose shifts here are the forward ones reversed, to the
    // spacing of the bilinear interpolation).
    double backLat, backLon;
    ASSERT_TRUE(ostn.GridToEtrs89(easting, northing, backLat, backLon));
    const auto inverse = Ntv2ShiftGrid::LoadShared(folder + COSTN15::kInverseFile);
    // The expected result starts from the shifted position, not from lat and lon. Only the bases
    // of the two grids are opposite while their slopes are equal, so the round trip does not
    // return to the start.
    double expectLat = osgbLat, expectLon = osgbLon;
    ASSERT_TRUE(inverse->InterpolateShift(expectLat, expectLon));
    // 1e-12 radian is about 6 micrometres, which leaves room for projecting and unprojecting.
    EXPECT_NEAR(backLat, expectLat, 1e-12);
    EXPECT_NEAR(backLon, expectLon, 1e-12);
}

TEST_F(Ostn15Test, OutsideTheGridIsAFailureNotAPositionAtZero)
{
    COSTN15 ostn;
    ASSERT_TRUE(ostn.IsLoaded());
    struct Case {
        double latDeg, lonDeg;
        bool inside;
    };
    const Case cases[] = {
        {49, 2, true},     // southern and eastern limits
        {51, -1, false},   // the northern row
        {50, -4, false},   // the western column
        {48, -1, false},   // south of the grid
        {0, 0, false},     // no position
    };
    for (const Case& k : cases) {
        // Non-zero at the start of every case, so zeros afterwards must come from the call.
        double easting = 1, northing = 1;
        EXPECT_EQ(ostn.Etrs89ToGrid(k.latDeg * kDegree, k.lonDeg * kDegree, easting, northing), k.inside)
            << k.latDeg << " " << k.lonDeg;
        if (!k.inside) {
            EXPECT_EQ(easting, 0.0);
            EXPECT_EQ(northing, 0.0);
        }
    }
    double lat = 1, lon = 1;
    // The temporary shared pointer is gone after this statement. The raw one stays valid because
    // ostn holds the same grid.
    const Ntv2ShiftGrid* before = Ntv2ShiftGrid::LoadShared(folder + COSTN15::kInverseFile).get();
    const float firstNode = before->nodes[0].latShift;
    // This northing lies far north of the test grid's 51°N limit, so the inverse projection
    // succeeds and the shift then fails.
    EXPECT_FALSE(ostn.GridToEtrs89(900000, 1500000, lat, lon));
    EXPECT_EQ(lat, 0.0);
    EXPECT_EQ(lon, 0.0);
    // Zero easting and northing come out of the projection as latitude 0, longitude 0. That is
    // south of the grid, so the inverse shift refuses it.
    EXPECT_FALSE(ostn.GridToEtrs89(0, 0, lat, lon));
    EXPECT_EQ(before->nodes[0].latShift, firstNode);  // the grids are never touched
}

}  // namespace
