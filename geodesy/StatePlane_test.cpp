// State Plane zones of the catalogue against PROJ's definitions of the same zones (nad83 and
// nad27 data files; tools/grid-reference), labels, and the 1927 table series.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "geodesy/GeodesyConstants.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"
#include "geodesy/testdata/ReferenceTable.h"

namespace {

using geodesy::kDegree;

// 1927 zones computed with the Coast and Geodetic Survey's table series.
const std::set<unsigned> kSeriesRows = {0, 11, 15, 23, 38, 54, 83};

TEST(StatePlaneAgainstProj, EveryZone)
{
    const auto rows = geodesy::test::ReadReferenceTable("grids_state_plane.txt");
    ASSERT_GT(rows.size(), 3000u);
    CSpheroid spheroid;
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    double worstExact = 0, worstSeries = 0, worstTrip = 0;
    for (const auto& row : rows) {
        const int family = static_cast<int>(row[0]);
        const unsigned number = static_cast<unsigned>(row[1]);
        ASSERT_TRUE(grid.SelectGrid(number, static_cast<unsigned>(family), 0));
        const double lat = row[3] * kDegree, lon = row[4] * kDegree;
        SCOPED_TRACE(testing::Message() << "family " << family << " row " << number << " " << grid.m_GridLabel
                                        << " at " << row[3] << ", " << row[4]);
        const bool series = family == kFamilyStatePlane27 && kSeriesRows.count(number) != 0;
        // The table series are the survey's approximation: up to 3 cm off the exact projection
        // 1° from a transverse Mercator zone's meridian, 1 cm on the cones. Redfearn's series
        // are within 1 mm at State Plane widths.
        const double tolerance = series ? 0.03 : 0.001;
        double e = 0, n = 0;
        ASSERT_TRUE(grid.GeogToGrid(lat, lon, &e, &n));
        const double forward = std::hypot(e - row[5], n - row[6]);
        EXPECT_LE(forward, tolerance);
        double gotLat = 0, gotLon = 0;
        ASSERT_TRUE(grid.GridToGeog(row[5], row[6], &gotLat, &gotLon));
        const double inverse = std::hypot((gotLat - lat) * spheroid.m_a, (gotLon - lon) * spheroid.m_a * std::cos(lat));
        EXPECT_LE(inverse, tolerance);
        double backLat = 0, backLon = 0;
        ASSERT_TRUE(grid.GridToGeog(e, n, &backLat, &backLon));
        const double trip = std::hypot((backLat - lat) * spheroid.m_a, (backLon - lon) * spheroid.m_a * std::cos(lat));
        EXPECT_LE(trip, tolerance);
        (series ? worstSeries : worstExact) = std::max(series ? worstSeries : worstExact, std::max(forward, inverse));
        worstTrip = std::max(worstTrip, trip);
    }
    std::printf("exact zones within %.4f m of PROJ, table series within %.4f m, round trips within %.5f m\n",
                worstExact, worstSeries, worstTrip);
}

TEST(StatePlane, LabelsAndRows)
{
    CGrid grid;
    ASSERT_TRUE(grid.SelectGrid(0, kFamilyStatePlane27, 0));
    EXPECT_EQ(grid.m_GridLabel, "Alabama (East)");
    EXPECT_EQ(grid.m_ZoneLabel, "Code  101");
    EXPECT_EQ(grid.m_Variant, 2);
    ASSERT_TRUE(grid.SelectGrid(129, kFamilyStatePlane27, 0));
    EXPECT_EQ(grid.m_GridLabel, "Wyoming (West)");
    EXPECT_EQ(grid.m_ZoneLabel, "Code 4904");
    EXPECT_FALSE(grid.SelectGrid(130, kFamilyStatePlane27, 0));
    ASSERT_TRUE(grid.SelectGrid(31, kFamilyStatePlane27, 0));
    EXPECT_EQ(grid.m_GridLabel, "Florida (North) ");
    ASSERT_TRUE(grid.SelectGrid(8, kFamilyLambert, 0));
    EXPECT_EQ(grid.m_GridLabel, "Alaska Zone 10");
    EXPECT_EQ(grid.m_ZoneLabel, "NAD 83");
    EXPECT_EQ(grid.m_Variant, 2);
    // The label list numbers the rows: Michigan North is 34, North Carolina 43.
    ASSERT_TRUE(grid.SelectGrid(34, kFamilyLambert, 0));
    EXPECT_EQ(grid.m_GridLabel, "Michigan North");
    EXPECT_NEAR(grid.m_FalseEasting, 8000000, 1e-6);
    ASSERT_TRUE(grid.SelectGrid(43, kFamilyLambert, 0));
    EXPECT_EQ(grid.m_GridLabel, "North Carolina");
    EXPECT_NEAR(grid.m_FalseEasting, 609601.2199, 1e-3);
    EXPECT_FALSE(grid.SelectGrid(76, kFamilyLambert, 0));
    ASSERT_TRUE(grid.SelectGrid(1, kFamilyStatePlane83TM, 0));
    EXPECT_EQ(grid.m_GridLabel, "Alabama Wast");
    EXPECT_FALSE(grid.SelectGrid(54, kFamilyStatePlane83TM, 0));
}

TEST(StatePlane, OriginsOfTheTellingRows)
{
    CSpheroid spheroid;
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    ASSERT_TRUE(grid.SelectGrid(0, kFamilyStatePlane83TM, 0));
    double e = 0, n = 0;
    ASSERT_TRUE(grid.GeogToGrid(30.5 * kDegree, -85.8333333 * kDegree, &e, &n));
    EXPECT_NEAR(e, 200000, 0.01);
    EXPECT_NEAR(n, 0, 0.001);
    // A 1927 Lambert point on the central meridian: easting C, convergence 0.
    ASSERT_TRUE(grid.SelectGrid(15, kFamilyStatePlane27, 0));
    double convergence = 1;
    ASSERT_TRUE(grid.GeogToGrid(35.5 * kDegree, -92 * kDegree, &e, &n, &convergence));
    EXPECT_NEAR(e, 2000000 * 0.30480060960121924, 1e-6);
    EXPECT_NEAR(convergence, 0, 1e-15);
}

}  // namespace
