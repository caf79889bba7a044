#include "geodesy/Spheroid.h"

#include "geodesy/GeodesyConstants.h"
#include "geodesy/testdata/ReferenceTable.h"

#include "foundation/XY.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using geodesy::kDegree;
using geodesy::kHalfPi;
using geodesy::kPi;
using geodesy::kTwoPi;
using geodesy::test::ReadReferenceTable;

// A reference geodesic: lat1 lon1 lat2 lon2 azi1 azi2 (degrees) s12 (m), azi2 the forward
// azimuth at the end.
struct Geodesic {
    double lat1, lon1, lat2, lon2, azi1, azi2, s12;
};

std::vector<Geodesic> ReadGeodesics(const char* file)
{
    std::vector<Geodesic> out;
    for (const auto& r : ReadReferenceTable(file))
        out.push_back({r[0] * kDegree, r[1] * kDegree, r[2] * kDegree, r[3] * kDegree, r[4] * kDegree,
                       r[5] * kDegree, r[6]});
    return out;
}

double AngleDifference(double a, double b)
{
    return std::fabs(std::remainder(a - b, kTwoPi));
}

// Position difference in metres, near enough for small differences.
double PositionDifference(double lat1, double lon1, double lat2, double lon2)
{
    const double north = (lat2 - lat1) * 6378137;
    const double east = std::remainder(lon2 - lon1, kTwoPi) * std::cos(lat1) * 6378137;
    return std::hypot(north, east);
}

// Largest errors of method 0 allowed for distances up to the band's limit: the worst case
// measured on the table, with a margin. The inverse series serves to about 2,500 km, the
// direct series to 130 km; longer lines are solved exactly.
struct Band {
    double upTo;         // metres
    double distance;     // metres
    double bearing;      // radians
    double position;     // metres, direct problem
};
constexpr Band kMethod0Bands[] = {
    // upTo      distance  bearing  direct      measured worst
    {1000, 1e-6, 2e-11, 2e-8},           // 6e-7 m, 9e-12 rad, 9e-9 m
    {10000, 1e-5, 2e-9, 2e-5},           // 6e-6 m, 9e-10 rad, 9e-6 m
    {50000, 6e-5, 5e-8, 2.5e-3},         // 3e-5 m, 2.2e-8 rad, 1.1 mm
    {130000, 2e-4, 3e-7, 0.04},          // 8e-5 m, 1.5e-7 rad, 2 cm
    {500000, 6e-4, 5e-6, 15e-9},         // 0.3 mm, 2.2e-6 rad, exact
    {1000000, 1.2e-3, 2e-5, 15e-9},      // 0.6 mm, 9e-6 rad, exact
    {2500000, 8e-3, 1.3e-4, 15e-9},      // 3.8 mm, 6e-5 rad, exact
    {5500000, 15e-9, 5e-13, 15e-9},      // exact
    {10000000, 15e-9, 5e-13, 15e-9},     // exact
};

const Band& Method0Bound(double distance)
{
    std::size_t band = 0;
    while (band + 1 < std::size(kMethod0Bands) && distance > kMethod0Bands[band].upTo + 1e-6)
        ++band;
    return kMethod0Bands[band];
}

TEST(Geodesic, PublishedExampleOfTheNormalSectionFormula)
{
    CSpheroid s;
    double distance, bearing, reverse;
    ASSERT_TRUE(s.GetGreatCircleCourse(50 * kDegree, -1 * kDegree, 51 * kDegree, 0, &distance, &bearing, &reverse));
    EXPECT_NEAR(distance, 131935.963, 1e-3);
    EXPECT_NEAR(bearing / kDegree, 32.1454, 1e-4);
    EXPECT_NEAR(reverse / kDegree, 212.9171, 1e-4);
}

TEST(Geodesic, ExactMethodWithinFifteenNanometresOfGeodSolve)
{
    CSpheroid s;
    s.m_geodesicMethod = CSpheroid::Exact;
    const auto table = ReadGeodesics("geodesics_wgs84.txt");
    ASSERT_EQ(table.size(), 648u);
    double worstDistance = 0, worstBearing = 0, worstPosition = 0;
    for (const auto& g : table) {
        double distance, bearing, reverse;
        ASSERT_TRUE(s.GetGreatCircleCourse(g.lat1, g.lon1, g.lat2, g.lon2, &distance, &bearing, &reverse));
        worstDistance = std::max(worstDistance, std::fabs(distance - g.s12));
        worstBearing = std::max({worstBearing, AngleDifference(bearing, g.azi1), AngleDifference(reverse, g.azi2 + kPi)});
        EXPECT_GE(bearing, 0);
        EXPECT_LT(bearing, kTwoPi);
        double lat2, lon2;
        ASSERT_TRUE(s.GetGreatCirclePosition(g.lat1, g.lon1, g.s12, g.azi1, &lat2, &lon2));
        worstPosition = std::max(worstPosition, PositionDifference(g.lat2, g.lon2, lat2, lon2));
        EXPECT_LE(std::fabs(lon2), kPi);
    }
    // Measured: 2 nm, 1.5e-13 rad (azimuths of the shortest lines near the poles), 5 nm.
    EXPECT_LT(worstDistance, 15e-9);
    EXPECT_LT(worstBearing, 5e-13);
    EXPECT_LT(worstPosition, 15e-9);
}

TEST(Geodesic, NormalSectionWithinItsMeasuredBounds)
{
    CSpheroid s;
    const auto table = ReadGeodesics("geodesics_wgs84.txt");
    Band worst[std::size(kMethod0Bands)] = {};
    for (const auto& g : table) {
        const std::size_t band = &Method0Bound(g.s12) - kMethod0Bands;
        double distance, bearing, reverse;
        ASSERT_TRUE(s.GetGreatCircleCourse(g.lat1, g.lon1, g.lat2, g.lon2, &distance, &bearing, &reverse));
        double lat2, lon2;
        ASSERT_TRUE(s.GetGreatCirclePosition(g.lat1, g.lon1, g.s12, g.azi1, &lat2, &lon2));
        Band& w = worst[band];
        w.distance = std::max(w.distance, std::fabs(distance - g.s12));
        w.bearing = std::max({w.bearing, AngleDifference(bearing, g.azi1), AngleDifference(reverse, g.azi2 + kPi)});
        w.position = std::max(w.position, PositionDifference(g.lat2, g.lon2, lat2, lon2));
        EXPECT_LE(std::fabs(lon2), kPi);
    }
    for (std::size_t i = 0; i < std::size(kMethod0Bands); ++i) {
        EXPECT_LE(worst[i].distance, kMethod0Bands[i].distance) << kMethod0Bands[i].upTo;
        EXPECT_LE(worst[i].bearing, kMethod0Bands[i].bearing) << kMethod0Bands[i].upTo;
        EXPECT_LE(worst[i].position, kMethod0Bands[i].position) << kMethod0Bands[i].upTo;
    }
}

// Lines from a pole, beside it, and between nearly antipodal points (GeodSolve): method 0
// solves them exactly. The series alone put the end 68 km off 48 km from the pole (it lost
// the bearing there) and was 55 km off, heading reversed, close to the antipode.
TEST(Geodesic, Method0SolvesLinesBeyondItsSeriesExactly)
{
    CSpheroid s;
    ASSERT_EQ(s.m_geodesicMethod, CSpheroid::NormalSection);
    const auto table = ReadGeodesics("geodesics_hard_wgs84.txt");
    ASSERT_EQ(table.size(), 100u);
    for (const auto& g : table) {
        SCOPED_TRACE(testing::Message() << g.lat1 / kDegree << " " << g.lon1 / kDegree << " to " << g.lat2 / kDegree
                                        << " " << g.lon2 / kDegree);
        double lat2, lon2;
        ASSERT_TRUE(s.GetGreatCirclePosition(g.lat1, g.lon1, g.s12, g.azi1, &lat2, &lon2));
        EXPECT_LT(PositionDifference(g.lat2, g.lon2, lat2, lon2), 15e-9);
        double distance, bearing, reverse;
        ASSERT_TRUE(s.GetGreatCircleCourse(g.lat1, g.lon1, g.lat2, g.lon2, &distance, &bearing, &reverse));
        // From a pole every bearing is measured against the start's meridian; the series
        // serves the 48 km and 1,000 km lines from the pole to 0.5 mm.
        EXPECT_NEAR(distance, g.s12, std::fabs(g.lat1) > 89 * kDegree ? 5e-4 : 15e-9);
        if (std::fabs(g.lat1) < 89 * kDegree) {
            EXPECT_LT(AngleDifference(bearing, g.azi1), 5e-13);
            EXPECT_LT(AngleDifference(reverse, g.azi2 + kPi), 5e-13);
        }
    }
}

TEST(Geodesic, GreatCirclesOnASphereByEitherMethod)
{
    CSpheroid s;
    ASSERT_TRUE(s.SetSpheroid(31));  // "Authalic" sphere, 6371000 m
    for (int method : {0, 1}) {
        s.m_geodesicMethod = method;
        for (const auto& g : ReadGeodesics("geodesics_sphere.txt")) {
            double distance, bearing, reverse;
            ASSERT_TRUE(s.GetGreatCircleCourse(g.lat1, g.lon1, g.lat2, g.lon2, &distance, &bearing, &reverse));
            EXPECT_NEAR(distance, g.s12, 15e-9);
            EXPECT_LT(AngleDifference(bearing, g.azi1), 1e-13);
            double lat2, lon2;
            ASSERT_TRUE(s.GetGreatCirclePosition(g.lat1, g.lon1, g.s12, g.azi1, &lat2, &lon2));
            EXPECT_LT(PositionDifference(g.lat2, g.lon2, lat2, lon2), 15e-9);
        }
    }
}

TEST(Geodesic, EdgeCases)
{
    for (int method : {0, 1}) {
        CSpheroid s;
        s.m_geodesicMethod = method;
        double distance = 1, bearing = 1, reverse = 1;
        // Identical positions: nothing to go.
        ASSERT_TRUE(s.GetGreatCircleCourse(0.5, 0.2, 0.5, 0.2, &distance, &bearing, &reverse));
        EXPECT_EQ(distance, 0.0);
        EXPECT_EQ(bearing, 0.0);
        EXPECT_EQ(reverse, 0.0);
        CXYArray points{{1, 1}};
        EXPECT_EQ(s.GetGreatCirclePoints(0.2, 0.5, 0.2, 0.5, points), 0);
        EXPECT_TRUE(points.empty());

        // Westward along the equator.
        ASSERT_TRUE(s.GetGreatCircleCourse(0, 0.3, 0, 0.1, &distance, &bearing, &reverse));
        EXPECT_NEAR(distance, 0.2 * 6378137, 1e-6);
        EXPECT_NEAR(bearing, 3 * kHalfPi, 1e-15);
        EXPECT_NEAR(reverse, kHalfPi, 1e-15);

        // Outputs may be left out.
        EXPECT_TRUE(s.GetGreatCircleCourse(0.1, 0.1, 0.2, 0.2, nullptr, nullptr, nullptr));

        // An unknown sailing method leaves the outputs untouched.
        distance = bearing = reverse = 7;
        EXPECT_FALSE(s.GetCourse(0.1, 0.1, 0.2, 0.2, &distance, &bearing, &reverse, 2));
        EXPECT_EQ(distance, 7.0);
        EXPECT_EQ(bearing, 7.0);
        EXPECT_EQ(reverse, 7.0);
        // GetCourse takes longitude first.
        double d2, b2;
        ASSERT_TRUE(s.GetCourse(0.2, 0.1, 0.25, 0.3, &distance, &bearing, nullptr, GreatCircle));
        ASSERT_TRUE(s.GetGreatCircleCourse(0.1, 0.2, 0.3, 0.25, &d2, &b2, nullptr));
        EXPECT_EQ(distance, d2);
        EXPECT_EQ(bearing, b2);
        ASSERT_TRUE(s.GetCourse(0.2, 0.1, 0.25, 0.3, &distance, &bearing, &reverse, RhumbLine));
        ASSERT_TRUE(s.GetRhumbLineCourse(0.1, 0.2, 0.3, 0.25, &d2, &b2));
        EXPECT_EQ(distance, d2);
        EXPECT_EQ(bearing, b2);
        EXPECT_NEAR(reverse, b2 + kPi, 1e-15);
    }
    // An unknown geodesic method is refused.
    CSpheroid s;
    s.m_geodesicMethod = 2;
    double distance = 7;
    EXPECT_FALSE(s.GetGreatCircleCourse(0.1, 0.1, 0.2, 0.2, &distance, nullptr, nullptr));

    EXPECT_STREQ(GetSailingMethodName(0), "Great Circle");
    EXPECT_STREQ(GetSailingMethodName(1), "Rhumb Line");
    EXPECT_STREQ(GetSailingMethodName(2), "Unknown");
    EXPECT_STREQ(GetSailingMethodName(-1), "Unknown");
}

TEST(Geodesic, GreatCirclePointsByIndex)
{
    for (int method : {0, 1}) {
        CSpheroid s;
        s.m_geodesicMethod = method;
        struct Case {
            double km;
            int points;
        };
        // ceil(d / 111.12 km) points between the ends, also where d is a whole multiple.
        for (const Case k : {Case{100, 3}, Case{250, 5}, Case{111.12, 3}, Case{222.24, 4}, Case{3000, 29}}) {
            const double lat1 = 50 * kDegree, lon1 = -1 * kDegree, bearing = 70 * kDegree;
            double lat2, lon2;
            CSpheroid exact;
            exact.m_geodesicMethod = CSpheroid::Exact;
            ASSERT_TRUE(exact.GetGreatCirclePosition(lat1, lon1, k.km * 1000, bearing, &lat2, &lon2));
            CXYArray points;
            const int count = s.GetGreatCirclePoints(lon1, lat1, lon2, lat2, points);
            // A whole multiple of 60 NM may come out a hair either side of it.
            if (k.km == 111.12 || k.km == 222.24)
                EXPECT_TRUE(count == k.points || count == k.points + 1) << k.km;
            else
                EXPECT_EQ(count, k.points) << k.km;
            ASSERT_EQ(points.size(), static_cast<std::size_t>(count));
            EXPECT_EQ(points.front(), (tagXY{lon1, lat1}));
            EXPECT_EQ(points.back(), (tagXY{lon2, lat2}));
            // Evenly spaced along the geodesic: each where the exact geodesic puts it, to the
            // accuracy of the method's direct problem.
            double length, azimuth;
            exact.GetGreatCircleCourse(lat1, lon1, lat2, lon2, &length, &azimuth, nullptr);
            for (int i = 1; i + 1 < count; ++i) {
                const double along = i * length / (count - 1);
                double lat, lon;
                exact.GetGreatCirclePosition(lat1, lon1, along, azimuth, &lat, &lon);
                // Method 0 steers by its normal-section bearing, whose error adds sideways.
                const double allowed =
                    method == 1 ? 1e-6 : Method0Bound(along).position + Method0Bound(length).bearing * along;
                EXPECT_LT(PositionDifference(lat, lon, points[i].y, points[i].x), allowed) << k.km << " " << i;
            }
        }
    }
    // Across the 180° meridian the longitudes stay within [-pi, pi].
    CSpheroid s;
    s.m_geodesicMethod = CSpheroid::Exact;
    CXYArray points;
    s.GetGreatCirclePoints(179 * kDegree, 10 * kDegree, -178 * kDegree, 11 * kDegree, points);
    for (const tagXY& p : points)
        EXPECT_LE(std::fabs(p.x), kPi);
}

}  // namespace
