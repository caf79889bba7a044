// Grid object, projection formulas and catalogue: against PROJ's numbers (the committed
// tables of tools/grid-reference), round trips, and the catalogue's own rules.

#include "geodesy/Grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "geodesy/GeodesyConstants.h"
#include "geodesy/Spheroid.h"
#include "geodesy/testdata/ReferenceTable.h"

namespace {

using geodesy::kDegree;

// Largest distance from PROJ allowed for a family's formulas (metres), and why.
double ForwardTolerance(int family)
{
    switch (family) {
    case kFamilyUtm:
    case kFamilyNationalGrid:
    case kFamilyGaussKruger:
    case kFamilyLo:
    case kFamilyStatePlane83TM:
        return 0.006;  // Redfearn's series cut after the fourth-order terms, 2° to 3° off the meridian
    case kFamilyLambert:
        return 0.001;  // the one-parallel series over a grid of 1° to 2°
    default:
        return 0.001;  // exact formulas
    }
}

// Ground distance between two positions close together (metres), across the 180° meridian too.
double Apart(const CSpheroid& spheroid, double lat1, double lon1, double lat2, double lon2)
{
    return std::hypot((lat1 - lat2) * spheroid.m_a,
                      geodesy::NormaliseLongitude(lon1 - lon2) * spheroid.m_a * std::cos(lat1));
}

struct Deviation {
    double forward = 0, inverse = 0, roundTrip = 0;
};

void CompareWithProj(const char* table)
{
    std::map<int, Deviation> worst;
    const auto rows = geodesy::test::ReadReferenceTable(table);
    ASSERT_GT(rows.size(), 100u);
    CSpheroid spheroid;
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    for (const auto& row : rows) {
        const int family = static_cast<int>(row[0]);
        const unsigned number = static_cast<unsigned>(row[1]);
        spheroid.SetSpheroid(CSpheroid::kDefaultEntry);
        ASSERT_TRUE(grid.SelectGrid(number, static_cast<unsigned>(family), static_cast<int>(row[2])));
        const double lat = row[3] * kDegree, lon = row[4] * kDegree, e = row[5], n = row[6];
        SCOPED_TRACE(testing::Message() << "family " << family << " row " << number << " at " << row[3] << ", "
                                        << row[4]);
        double gotE = 0, gotN = 0;
        ASSERT_TRUE(grid.GeogToGrid(lat, lon, &gotE, &gotN));
        const double forward = std::hypot(gotE - e, gotN - n);
        EXPECT_LE(forward, ForwardTolerance(family));

        double gotLat = 0, gotLon = 0;
        if (std::fabs(e) < 0.001 && std::fabs(n) < 0.001) {
            // The grid point (0, 0) means "no position", even where it is the projection's.
            EXPECT_FALSE(grid.GridToGeog(e, n, &gotLat, &gotLon));
            continue;
        }
        ASSERT_TRUE(grid.GridToGeog(e, n, &gotLat, &gotLon));
        const double inverse = Apart(spheroid, lat, lon, gotLat, gotLon);
        EXPECT_LE(inverse, ForwardTolerance(family));

        double backLat = 0, backLon = 0;
        ASSERT_TRUE(grid.GridToGeog(gotE, gotN, &backLat, &backLon));
        const double trip = Apart(spheroid, lat, lon, backLat, backLon);
        EXPECT_LE(trip, ForwardTolerance(family));
        Deviation& w = worst[family];
        w.forward = std::max(w.forward, forward);
        w.inverse = std::max(w.inverse, inverse);
        w.roundTrip = std::max(w.roundTrip, trip);
    }
    for (const auto& [family, w] : worst)
        std::printf("family %2d: forward %.4f m, inverse %.4f m, round trip %.5f m\n", family, w.forward, w.inverse,
                    w.roundTrip);
}

TEST(GridAgainstProj, TransverseMercatorRows)
{
    CompareWithProj("grids_tmerc.txt");
}

TEST(GridAgainstProj, OtherFamilies)
{
    CompareWithProj("grids_other.txt");
}

// The polyconic's point scale is the scale along the meridian: the northward step of the
// forward formula over the meridian arc, also at and beside the equator, where the northing
// once lost centimetres to 1 - cos of a tiny angle.
TEST(Polyconic, ScaleAlongTheMeridianAtAndBesideTheEquator)
{
    CSpheroid spheroid;
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    ASSERT_TRUE(grid.SelectGrid(0, kFamilyPolyconic, 0));
    const double lon = grid.m_LonOrigin + 17 * kDegree;
    for (const double latDeg : {-35.0, -1.0, -1e-9, 0.0, 1e-9, 2.0, 40.0}) {
        SCOPED_TRACE(latDeg);
        const double lat = latDeg * kDegree, step = 1e-4 * kDegree;
        double e1, n1, e2, n2, scale = 0;
        ASSERT_TRUE(grid.GeogToGrid(lat, lon, &e1, &n1, nullptr, &scale));
        ASSERT_TRUE(grid.GeogToGrid(lat + step, lon, &e2, &n2));
        const double arc = spheroid.GetMeridianArc(lat + step) - spheroid.GetMeridianArc(lat);
        EXPECT_NEAR(scale, std::hypot(e2 - e1, n2 - n1) / arc, 1e-7);
        double backLat, backLon, backScale = 0;
        ASSERT_TRUE(grid.GridToGeog(e1, n1, &backLat, &backLon, nullptr, &backScale));
        EXPECT_NEAR(backScale, scale, 1e-9);
    }
}

// One grid of each family whose area straddles the 180° meridian, and the polar grids with a
// latitude of origin of 90° given in degrees: forward and inverse against PROJ, and a
// longitude a turn away gives the same grid point.
TEST(GridAgainstProj, AcrossThe180thMeridianAndAtThePoles)
{
    const auto rows = geodesy::test::ReadReferenceTable("grids_meridian180.txt");
    ASSERT_GE(rows.size(), 60u);
    CSpheroid spheroid;
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    std::map<int, int> checked;
    for (const auto& r : rows) {
        const int family = static_cast<int>(r[1]), variant = static_cast<int>(r[2]);
        if (r[0] == 1) {
            ASSERT_TRUE(grid.SelectGrid(static_cast<unsigned>(r[3]), static_cast<unsigned>(family), 0));
        } else {
            spheroid.SetSpheroid(static_cast<unsigned>(r[11]));
            grid.m_Family = family;
            grid.SetVariant(variant);
            grid.m_Parallel1 = grid.m_Parallel2 = 0;
            if (family == kFamilyObliqueMercator)
                grid.SetObliqueConstants(r[6], r[7], 0, 0, 0, 0);
            else if (family == kFamilyLambert && variant != 0)
                grid.SetStandardParallels(r[6], r[7]);
            grid.SetOrigin(r[4], r[5], r[8], r[9], r[10]);
        }
        const double lat = r[12] * kDegree, lon = r[13] * kDegree, e = r[14], n = r[15];
        SCOPED_TRACE(testing::Message() << "family " << family << " variant " << variant << " at " << r[12] << ", "
                                        << r[13]);
        const double tolerance = family == kFamilyStatePlane27 ? 0.03 : ForwardTolerance(family);
        for (const double turn : {0.0, 2 * geodesy::kPi, -2 * geodesy::kPi}) {
            double gotE = 0, gotN = 0;
            ASSERT_TRUE(grid.GeogToGrid(lat, lon + turn, &gotE, &gotN));
            EXPECT_LE(std::hypot(gotE - e, gotN - n), tolerance) << "turn " << turn;
        }
        double gotLat = 0, gotLon = 0;
        ASSERT_TRUE(grid.GridToGeog(e, n, &gotLat, &gotLon));
        EXPECT_LE(std::fabs(gotLon), geodesy::kPi);
        EXPECT_LE(Apart(spheroid, lat, lon, gotLat, gotLon), tolerance);
        ++checked[family * 10 + variant];
    }
    // Every family that projects by formula: TM, Mercator, the three Lambert forms, Cassini,
    // Guam, oblique and polar stereographic, polyconic, oblique Mercator, 1927 Lambert.
    EXPECT_EQ(checked.size(), 12u);
}

}  // namespace

namespace {

TEST(Grid, NewGridHoldsUtmZone31North)
{
    CGrid grid;
    EXPECT_EQ(grid.m_GridLabel, "UTM Grid Zone 31 (3\xB0 E)");
    EXPECT_EQ(grid.m_ZoneLabel, "North of Equator");
    EXPECT_DOUBLE_EQ(grid.m_LonOrigin, 3 * 0.017453292519943);
    EXPECT_EQ(grid.m_FalseEasting, 500000);
    EXPECT_EQ(grid.m_ScaleFactor, 0.9996);
    EXPECT_EQ(grid.m_UtmZone, 31);
    EXPECT_EQ(grid.m_IsCatalogueGrid, 0);
    // Without an ellipsoid nothing converts.
    double lat = 1, lon = 1;
    EXPECT_FALSE(grid.GridToGeog(600000, 5000000, &lat, &lon));
    EXPECT_EQ(lat, 0);
    EXPECT_EQ(lon, 0);
}

TEST(Grid, UtmZoneNames)
{
    EXPECT_EQ(CGrid::GetUtmZoneName(30), "UTM Grid Zone 30 (3\xB0 W)");
    EXPECT_EQ(CGrid::GetUtmZoneName(31), "UTM Grid Zone 31 (3\xB0 E)");
    EXPECT_EQ(CGrid::GetUtmZoneName(5), "UTM Grid Zone  5 (153\xB0 W)");
}

TEST(Grid, NoPositionBothWays)
{
    CSpheroid spheroid;
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    double e = 1, n = 1, convergence = 1, scale = 0;
    EXPECT_FALSE(grid.GeogToGrid(0, 0, &e, &n, &convergence, &scale));
    EXPECT_EQ(e, 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(convergence, 0);
    EXPECT_EQ(scale, 0.9996);
    double lat = 1, lon = 1;
    EXPECT_FALSE(grid.GridToGeog(0.0005, -0.0005, &lat, &lon));
    EXPECT_EQ(lat, 0);
    EXPECT_EQ(lon, 0);
    // On the zone's central meridian at the equator the projection gives its false origin.
    ASSERT_TRUE(grid.GeogToGrid(0, 3 * kDegree, &e, &n));
    EXPECT_NEAR(e, 500000, 1e-6);
    EXPECT_NEAR(n, 0, 1e-6);
}

TEST(Grid, UtmAndAmersfoortWorkedExamples)
{
    CSpheroid spheroid;
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    double e = 0, n = 0;
    ASSERT_TRUE(grid.GeogToGrid(45 * kDegree, 6 * kDegree, &e, &n));
    EXPECT_NEAR(e, 736446.03, 0.01);
    EXPECT_NEAR(n, 4987329.50, 0.01);
    ASSERT_TRUE(grid.SelectGrid(2, kFamilyStereographic, 0));
    EXPECT_EQ(grid.m_GridLabel, "Amersfoot");
    ASSERT_TRUE(grid.GeogToGrid(grid.m_LatOrigin, grid.m_LonOrigin, &e, &n));
    EXPECT_NEAR(e, 155000, 1e-6);
    EXPECT_NEAR(n, 463000, 1e-6);
    ASSERT_TRUE(grid.GeogToGrid(53 * kDegree, 6 * kDegree, &e, &n));
    EXPECT_NEAR(e, 196105.28, 0.01);
    EXPECT_NEAR(n, 557057.74, 0.01);
}

TEST(Grid, LoGridNegatesBothAxes)
{
    CSpheroid spheroid;
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    ASSERT_TRUE(grid.SelectGrid(0, kFamilyLo, 0));
    EXPECT_EQ(grid.m_GridLabel, "Lo 17\xB0 E");
    EXPECT_EQ(grid.m_ZoneLabel, "South Africa");
    double e = 0, n = 0;
    ASSERT_TRUE(grid.GeogToGrid(-30 * kDegree, 16 * kDegree, &e, &n));
    EXPECT_GT(e, 0);  // west of the meridian
    EXPECT_GT(n, 0);  // south of the equator
}

TEST(Grid, DerivedScaleFactors)
{
    CSpheroid spheroid;
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    // A Mercator true at 33°: its scale on the equator replaces the stored 1.
    ASSERT_TRUE(grid.SelectGrid(1, kFamilyMercator, 0));
    const double sinLat = std::sin(33 * 0.017453292519943);
    EXPECT_NEAR(grid.m_ScaleFactor, std::cos(33 * 0.017453292519943) / spheroid.GetW(sinLat), 1e-15);
    // A Lambert cone with two parallels reports the scale on its central parallel (< 1).
    ASSERT_TRUE(grid.SelectGrid(7, kFamilyLambert, 0));
    EXPECT_EQ(grid.m_Variant, 1);
}

}  // namespace

namespace {

TEST(GridCatalogue, RowsAndRefusals)
{
    CGrid grid;
    EXPECT_TRUE(grid.SelectGrid(31, kFamilyUtm, 5));
    EXPECT_EQ(grid.m_Variant, 0);
    EXPECT_TRUE(grid.SelectGrid(61, kFamilyUtm, 0));
    EXPECT_NEAR(grid.m_LonOrigin, 183 * 0.017453292519943, 1e-12);
    EXPECT_FALSE(grid.SelectGrid(62, kFamilyUtm, 0));
    ASSERT_TRUE(grid.SelectGrid(4, kFamilyGaussKruger, 0));
    EXPECT_EQ(grid.m_GridLabel, "GK Zone 01");
    EXPECT_EQ(grid.m_ZoneLabel, "(3\xB0 E)");
    EXPECT_EQ(grid.m_FalseEasting, 1500000);
    ASSERT_TRUE(grid.SelectGrid(34, kFamilyGaussKruger, 0));
    EXPECT_EQ(grid.m_ZoneLabel, "(177\xB0 W)");
    ASSERT_TRUE(grid.SelectGrid(0, kFamilyGaussKruger, 0));
    EXPECT_EQ(grid.m_GridLabel, "DHDN Zone 02");
    EXPECT_EQ(grid.m_ZoneLabel, "West Germany (6\xB0 E)");
    ASSERT_TRUE(grid.SelectGrid(3, kFamilyMercator, 0));
    EXPECT_EQ(grid.m_ZoneLabel, "New Zealnd");
    ASSERT_TRUE(grid.SelectGrid(1, kFamilyCassini, 0));
    EXPECT_EQ(grid.m_GridLabel, " Grid");
    const unsigned refused[][2] = {{41, 1}, {5, 5}, {2, 7}, {1, 8}, {3, 9}, {1, 10}, {4, 11}, {5, 13}, {2, 14}, {0, 15}};
    for (const auto& r : refused) {
        EXPECT_FALSE(grid.SelectGrid(r[0], r[1], 7)) << r[0] << " " << r[1];
        // The three leading fields are stored even when the row is refused.
        EXPECT_EQ(grid.m_Number, static_cast<int>(r[0]));
        EXPECT_EQ(grid.m_Family, static_cast<int>(r[1]));
        EXPECT_EQ(grid.m_Variant, 7);
    }
}

TEST(GridCatalogue, UtmKeepsTheAttachedEllipsoid)
{
    CSpheroid spheroid;
    spheroid.SetSpheroid(20);
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    ASSERT_TRUE(grid.SelectGrid(32, kFamilyUtm, 0));
    EXPECT_EQ(spheroid.m_tableIndex, 20u);
    ASSERT_TRUE(grid.SelectGrid(0, kFamilyNationalGrid, 0));
    EXPECT_EQ(spheroid.m_tableIndex, 0u);  // a national grid brings its own
}

TEST(NgoAxes, RegionsAxesAndRoundTrip)
{
    CSpheroid spheroid;
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    ASSERT_TRUE(grid.SelectGrid(1, kFamilyNgo, 0));  // zone 32, no axis asked for: the zone's own
    EXPECT_EQ(grid.AxisIndex(), 2);
    EXPECT_EQ(grid.UtmZone13(), 32);
    // Oslo lies on axis III.
    double e = 0, n = 0;
    ASSERT_TRUE(grid.GeogToGrid(59.91 * kDegree, 10.75 * kDegree, &e, &n));
    EXPECT_EQ(grid.AxisIndex(), 3);
    EXPECT_EQ(grid.m_ZoneLabel, "NGO (Axis III)");
    double lat = 0, lon = 0;
    ASSERT_TRUE(grid.GridToGeog(e, n, &lat, &lon));
    EXPECT_NEAR(lat, 59.91 * kDegree, 0.02 / 6.4e6);
    EXPECT_NEAR(lon, 10.75 * kDegree, 0.04 / 6.4e6);
    // Zones further east keep their axis; an axis without coefficients is refused.
    ASSERT_TRUE(grid.SelectGrid(2, kFamilyNgo, 9));
    EXPECT_EQ(grid.AxisIndex(), 4);
    ASSERT_TRUE(grid.GeogToGrid(68.4 * kDegree, 16 * kDegree, &e, &n));
    EXPECT_EQ(grid.AxisIndex(), 4);
    EXPECT_EQ(grid.m_ZoneLabel, "NGO (Axis IV)");
}

TEST(System34, OriginGivesConstantTermAndRoundTrips)
{
    CSpheroid spheroid;
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    ASSERT_TRUE(grid.SelectGrid(0, kFamilySystem34, 0));
    EXPECT_EQ(grid.m_GridLabel, "Jylland");
    EXPECT_EQ(grid.UtmZone13(), 32);
    // The UTM origin of the region maps to the polynomial's constant term.
    double lat = 0, lon = 0;
    CGrid utm;
    utm.SetSpheroid(&spheroid);
    ASSERT_TRUE(utm.SelectGrid(32, kFamilyUtm, 0));
    spheroid.SetSpheroid(20);
    utm.ComputeConstants();
    ASSERT_TRUE(utm.GridToGeog(530000, 6231000, &lat, &lon));
    double e = 0, n = 0;
    ASSERT_TRUE(grid.GeogToGrid(lat, lon, &e, &n));
    EXPECT_NEAR(n, 199371.14647, 1e-4);
    EXPECT_NEAR(e, -265381.72775, 1e-4);
    // The inverse polynomial is a separate fit: back within its own half metre.
    double backLat = 0, backLon = 0;
    ASSERT_TRUE(grid.GridToGeog(e, n, &backLat, &backLon));
    EXPECT_NEAR(backLat, lat, 0.5 / 6.4e6);
    EXPECT_NEAR(backLon, lon, 0.5 / 3.7e6);
}

TEST(GridSearch, FindsByLabelsAndNeverTouchesTheEllipsoid)
{
    CSpheroid spheroid;
    spheroid.SetSpheroid(1);  // Airy (modified)
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    EXPECT_TRUE(grid.FindGrid("irish", "NATIONAL GRID", kFamilyNationalGrid, 0));
    EXPECT_EQ(grid.m_Number, 2);
    EXPECT_EQ(spheroid.m_tableIndex, 1u);
    // Labels that match a row on another ellipsoid: refused at once, neutral parameters.
    EXPECT_FALSE(grid.FindGrid("Irish", "GPS Grid", kFamilyNationalGrid, 0));
    EXPECT_EQ(spheroid.m_tableIndex, 1u);
    EXPECT_EQ(grid.m_ScaleFactor, 1);
    EXPECT_EQ(grid.m_FalseEasting, 0);
    EXPECT_TRUE(grid.FindGrid(CGrid::GetUtmZoneName(30).c_str(), "South of Equator", kFamilyUtm, 1));
    EXPECT_EQ(grid.m_UtmZone, 30);
    EXPECT_EQ(grid.m_FalseNorthing, 10000000);
    // NGO zones are found by their grid label alone (the zone label follows the axis), and
    // only on their own ellipsoid.
    EXPECT_FALSE(grid.FindGrid("UTM Grid Zone 33 (15\xB0 E)", "NGO (Axis II)", kFamilyNgo, 0));
    spheroid.SetSpheroid(20);
    EXPECT_TRUE(grid.FindGrid("UTM Grid Zone 33 (15\xB0 E)", "NGO (Axis II)", kFamilyNgo, 0));
    EXPECT_EQ(grid.UtmZone13(), 33);
    EXPECT_EQ(grid.AxisIndex(), 4);
}

TEST(GridSearch, ReselectFollowsTheEllipsoid)
{
    CSpheroid spheroid;
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    ASSERT_TRUE(grid.SelectGrid(3, kFamilyNationalGrid, 0));  // Irish GPS grid, GRS80
    spheroid.SetSpheroid(1);
    grid.Reselect();
    EXPECT_EQ(grid.m_Number, 2);  // the Irish grid on Airy (modified)
    spheroid.SetSpheroid(44);      // no national grid uses it
    grid.Reselect();
    EXPECT_EQ(grid.m_Family, kFamilyUtm);
    EXPECT_EQ(grid.m_UtmZone, 31);
}

}  // namespace

namespace {

// The polar stereographic form is reached only through user grids and callers that set the
// fields; numbers from PROJ's stere with lat_ts.
TEST(PolarStereographic, AgainstProjAndRoundTrips)
{
    CSpheroid spheroid;
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    grid.m_Family = kFamilyStereographic;
    grid.m_Variant = 2;
    grid.m_LatOrigin = 0;
    grid.m_Parallel1 = 70 * kDegree;
    grid.m_Parallel2 = 0;
    grid.m_LonOrigin = -45 * kDegree;
    grid.m_FalseEasting = grid.m_FalseNorthing = 2000000;
    grid.m_ScaleFactor = 1;
    grid.ComputeConstants();
    double e = 0, n = 0, lat = 0, lon = 0;
    ASSERT_TRUE(grid.GeogToGrid(75 * kDegree, -40 * kDegree, &e, &n));
    EXPECT_NEAR(e, 2142401.981162, 0.001);
    EXPECT_NEAR(n, 372337.907299, 0.001);
    ASSERT_TRUE(grid.GridToGeog(e, n, &lat, &lon));
    EXPECT_NEAR(lat, 75 * kDegree, 1e-10);
    EXPECT_NEAR(lon, -40 * kDegree, 1e-10);

    grid.m_Parallel1 = -71 * kDegree;
    grid.m_LonOrigin = 0;
    grid.m_FalseEasting = grid.m_FalseNorthing = 0;
    grid.ComputeConstants();
    ASSERT_TRUE(grid.GeogToGrid(-72 * kDegree, 150 * kDegree, &e, &n));
    EXPECT_NEAR(e, 985669.757923, 0.001);
    EXPECT_NEAR(n, -1707230.100206, 0.001);

    // Origin on the standard parallel (given as the second): the inverse measures from the
    // pole on the same side as the forward, north and south.
    for (const double parallel : {71.0, -71.0}) {
        grid.m_Parallel1 = 0;
        grid.m_Parallel2 = parallel * kDegree;
        grid.m_FalseEasting = grid.m_FalseNorthing = 100000;
        grid.ComputeConstants();
        const double pointLat = (parallel > 0 ? 74 : -74) * kDegree;
        ASSERT_TRUE(grid.GeogToGrid(pointLat, 20 * kDegree, &e, &n));
        ASSERT_TRUE(grid.GridToGeog(e, n, &lat, &lon));
        EXPECT_NEAR(lat, pointLat, 1e-10) << parallel;
        EXPECT_NEAR(lon, 20 * kDegree, 1e-10) << parallel;
    }
}

}  // namespace
