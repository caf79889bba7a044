#include "geodesy/Spheroid.h"

#include "geodesy/GeodesyConstants.h"
#include "geodesy/testdata/ReferenceTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using geodesy::kDegree;
using geodesy::kHalfPi;
using geodesy::kPi;
using geodesy::kTwoPi;
using geodesy::test::ReadReferenceTable;

TEST(RhumbLine, AgreesWithRhumbSolveAtEveryCourse)
{
    CSpheroid s;
    const auto table = ReadReferenceTable("rhumbs_wgs84.txt");
    ASSERT_GT(table.size(), 400u);
    double worstDistance = 0, worstCourse = 0, worstPosition = 0;
    for (const auto& r : table) {
        const double lat1 = r[0] * kDegree, lon1 = r[1] * kDegree, course = r[2] * kDegree, length = r[3];
        const double lat2 = r[4] * kDegree, lon2 = r[5] * kDegree;

        double distance, found;
        ASSERT_TRUE(s.GetRhumbLineCourse(lat1, lon1, lat2, lon2, &distance, &found));
        // Relative to the length: the series' error grows with it.
        const double distanceError = std::fabs(distance - length) / length;
        const double courseError = std::fabs(std::remainder(found - course, kTwoPi));
        worstDistance = std::max(worstDistance, distanceError);
        worstCourse = std::max(worstCourse, courseError * length);  // as a sideways offset
        EXPECT_GE(found, 0);
        EXPECT_LT(found, kTwoPi);

        double lat, lon;
        ASSERT_TRUE(s.GetRhumbLinePosition(lat1, lon1, length, course, &lat, &lon)) << r[0] << " " << r[2];
        const double north = (lat - lat2) * 6378137;
        const double east = std::remainder(lon - lon2, kTwoPi) * std::cos(lat2) * 6378137;
        const double positionError = std::hypot(north, east) / length;
        worstPosition = std::max(worstPosition, positionError);
        EXPECT_LE(std::fabs(lon), kPi);
        EXPECT_LT(positionError, 5e-10) << r[0] << " " << r[1] << " " << r[2] << " " << r[3];
    }
    // Measured: 3.2e-10 of the length, 0.44 mm sideways (at 5,000 km), 3.2e-10 of the length;
    // that is 0.3 mm per 1000 km, courses within a hair of east and west included.
    EXPECT_LT(worstDistance, 5e-10);
    EXPECT_LT(worstCourse, 1e-3);
    EXPECT_LT(worstPosition, 5e-10);
}

// Lines with an end on or within 0.01° of a pole. Beside the pole the divided differences
// lost up to 28 m (1 - sin lat1 sin lat2 loses its digits there); on the pole the distance was
// NaN. On the pole itself a longitude means nothing: the line runs along the meridian and its
// length is the meridian arc, RhumbSolve's figure for the line that keeps its longitude (it
// places the pole a rounding short of 90°, which makes lines that change longitude longer).
TEST(RhumbLine, OnAndBesideThePolesAgreesWithRhumbSolve)
{
    CSpheroid s;
    const auto table = ReadReferenceTable("rhumbs_poles_wgs84.txt");
    ASSERT_EQ(table.size(), 120u);
    double alongMeridian = 0;
    for (const auto& r : table) {
        SCOPED_TRACE(testing::Message() << r[0] << " " << r[1] << " to " << r[2] << " " << r[3]);
        const double lat1 = r[0] * kDegree, lat2 = r[2] * kDegree;
        double distance = -1, course = -1;
        ASSERT_TRUE(s.GetRhumbLineCourse(lat1, r[1] * kDegree, lat2, r[3] * kDegree, &distance, &course));
        ASSERT_TRUE(std::isfinite(distance));
        if (r[3] == r[1])
            alongMeridian = r[5];
        if (std::fabs(r[0]) == 90) {
            EXPECT_NEAR(distance, alongMeridian, 0.01);
            EXPECT_EQ(course, r[0] > 0 ? kPi : 0.0);
            continue;
        }
        EXPECT_NEAR(distance, r[5], 0.01);
        EXPECT_LT(std::fabs(std::remainder(course - r[4] * kDegree, kTwoPi)), 0.1 * geodesy::kArcSecond);
    }
}

TEST(RhumbLine, EdgeCases)
{
    CSpheroid s;
    double distance = 1, course = 1;
    // Identical positions.
    EXPECT_TRUE(s.GetRhumbLineCourse(0.5, 0.1, 0.5, 0.1, &distance, &course));
    EXPECT_EQ(distance, 0.0);
    EXPECT_EQ(course, 0.0);

    // Along a parallel: parallel sailing, east and west, also across 180°.
    const double lat = 50 * kDegree;
    const double parallelRadius = std::cos(lat) * s.GetPrimeVerticalRadius(std::sin(lat));
    EXPECT_TRUE(s.GetRhumbLineCourse(lat, 0.1, lat, 0.3, &distance, &course));
    EXPECT_NEAR(distance, 0.2 * parallelRadius, 1e-8);
    EXPECT_EQ(course, kHalfPi);
    EXPECT_TRUE(s.GetRhumbLineCourse(lat, 179 * kDegree, lat, -179 * kDegree, &distance, &course));
    EXPECT_NEAR(distance, 2 * kDegree * parallelRadius, 1e-8);
    EXPECT_EQ(course, kHalfPi);
    EXPECT_TRUE(s.GetRhumbLineCourse(lat, -179 * kDegree, lat, 179 * kDegree, &distance, &course));
    EXPECT_EQ(course, 3 * kHalfPi);

    // Due north: course 0 and the meridian arc between the latitudes.
    EXPECT_TRUE(s.GetRhumbLineCourse(0.2, 0.1, 0.7, 0.1, &distance, &course));
    EXPECT_EQ(course, 0.0);
    EXPECT_NEAR(distance, s.GetMeridianArc(0.7) - s.GetMeridianArc(0.2), 1e-8);
    EXPECT_TRUE(s.GetRhumbLineCourse(0.7, 0.1, 0.2, 0.1, &distance, &course));
    EXPECT_NEAR(course, kPi, 1e-15);

    // Due east keeps the latitude exactly; the longitude comes back within [-pi, pi].
    double lat2, lon2;
    ASSERT_TRUE(s.GetRhumbLinePosition(lat, 179.5 * kDegree, 100000, kHalfPi, &lat2, &lon2));
    EXPECT_EQ(lat2, lat);
    EXPECT_NEAR(lon2, -kPi + (100000 / parallelRadius - 0.5 * kDegree), 1e-12);
    ASSERT_TRUE(s.GetRhumbLinePosition(lat, 0.1, 100000, -kHalfPi, &lat2, &lon2));  // = 3 pi / 2
    EXPECT_EQ(lat2, lat);
    EXPECT_NEAR(lon2, 0.1 - 100000 / parallelRadius, 1e-12);

    // A loxodrome cannot run past a pole: reported, the outputs untouched.
    lat2 = lon2 = 7;
    EXPECT_FALSE(s.GetRhumbLinePosition(80 * kDegree, 0, 2000000, 0.1, &lat2, &lon2));
    EXPECT_EQ(lat2, 7.0);
    EXPECT_EQ(lon2, 7.0);

    // A sphere gives the spherical loxodrome: due north is a = 6371000 m per radian.
    CSpheroid sphere;
    ASSERT_TRUE(sphere.SetSpheroid(31));
    EXPECT_TRUE(sphere.GetRhumbLineCourse(0.1, 0.2, 0.6, 0.2, &distance, &course));
    EXPECT_NEAR(distance, 0.5 * 6371000, 1e-8);
}

// Along-track and cross-track distances.
class CrossTrackTest : public ::testing::Test {
protected:
    CSpheroid s;
    CSpheroid exact;
    void SetUp() override { exact.m_geodesicMethod = CSpheroid::Exact; }

    // The position `cross` metres to the right of the point `along` metres down the geodesic.
    void Offset(double latS, double lonS, double bearing, double along, double cross, double& lat, double& lon)
    {
        double latF, lonF, azimuth, back;
        exact.GetGreatCirclePosition(latS, lonS, along, bearing, &latF, &lonF);
        exact.GetGreatCircleCourse(latF, lonF, latS, lonS, nullptr, &back, nullptr);
        azimuth = back + kPi;  // the leg's direction at the foot
        exact.GetGreatCirclePosition(latF, lonF, std::fabs(cross), azimuth + (cross >= 0 ? kHalfPi : -kHalfPi),
                                     &lat, &lon);
    }
};

TEST_F(CrossTrackTest, GreatCircleLegsMeasureToTheGeodesicItself)
{
    // Legs of 20 NM to 1,000 km in several directions and latitudes; positions on the leg, and
    // off it on either side.
    struct Leg {
        double lat, lon, bearing, length;
    };
    const Leg legs[] = {{50, -1, 90, 37040}, {50, -1, 45, 200000}, {-35, 150, 250, 1000000},
                        {10, 179.5, 80, 300000}, {70, 20, 10, 100000}};
    for (const Leg& leg : legs) {
        const double latS = leg.lat * kDegree, lonS = leg.lon * kDegree;
        double latE, lonE;
        exact.GetGreatCirclePosition(latS, lonS, leg.length, leg.bearing * kDegree, &latE, &lonE);
        for (double fraction : {0.1, 0.5, 0.9}) {
            for (double cross : {0.0, 150.0, -1852.0, 5000.0}) {
                double lat, lon;
                Offset(latS, lonS, leg.bearing * kDegree, fraction * leg.length, cross, lat, lon);
                for (int method : {0, 1}) {
                    s.m_geodesicMethod = method;
                    double along, xtrack, toGo;
                    EXPECT_EQ(s.GetCrossTrack(lon, lat, lonS, latS, lonE, latE, 1, &along, &xtrack, &toGo, GreatCircle),
                              0);
                    EXPECT_NEAR(xtrack, cross, 1e-6) << leg.lat << " " << leg.bearing << " " << fraction;
                    EXPECT_NEAR(along, fraction * leg.length, 1e-6);
                    EXPECT_NEAR(toGo, (1 - fraction) * leg.length, 1e-6);
                    // Reversed: measured from the leg's end.
                    EXPECT_EQ(s.GetCrossTrack(lon, lat, lonS, latS, lonE, latE, -1, &along, &xtrack, &toGo, GreatCircle),
                              0);
                    EXPECT_NEAR(xtrack, -cross, 1e-6);
                    EXPECT_NEAR(along, (1 - fraction) * leg.length, 1e-6);
                    EXPECT_NEAR(toGo, fraction * leg.length, 1e-6);
                }
            }
        }
    }
}

TEST_F(CrossTrackTest, RhumbLineLegsByMercatorSailing)
{
    // Positions on rhumb-line legs, and 1852 m to either side of them.
    const double courses[] = {0, 30, 90, 135, 200, 300};
    double worstOn = 0, worstOff = 0, worstOffAlong = 0;
    for (double lat0 : {-40.0, 0.0, 52.0, 65.0}) {
        for (double c : courses) {
            const double latS = lat0 * kDegree, lonS = 3 * kDegree, course = c * kDegree;
            double latE, lonE;
            ASSERT_TRUE(s.GetRhumbLinePosition(latS, lonS, 50000, course, &latE, &lonE));
            for (double along : {5000.0, 25000.0, 45000.0}) {
                double lat, lon;
                s.GetRhumbLinePosition(latS, lonS, along, course, &lat, &lon);
                double a, x, toGo;
                EXPECT_EQ(s.GetCrossTrack(lon, lat, lonS, latS, lonE, latE, 1, &a, &x, &toGo, RhumbLine), 0);
                worstOn = std::max({worstOn, std::fabs(x), std::fabs(a - along)});
                EXPECT_NEAR(toGo, 50000 - a, 1e-6);
                for (double side : {1852.0, -1852.0}) {
                    double latX, lonX;
                    exact.GetGreatCirclePosition(lat, lon, std::fabs(side), course + (side > 0 ? kHalfPi : -kHalfPi),
                                                 &latX, &lonX);
                    s.GetCrossTrack(lonX, latX, lonS, latS, lonE, latE, 1, &a, &x, &toGo, RhumbLine);
                    worstOff = std::max(worstOff, std::fabs(x - side));
                    worstOffAlong = std::max(worstOffAlong, std::fabs(a - along));
                }
            }
        }
    }
    // A position on the leg reads as on it (measured 6e-6 m); one a mile off it as a mile off
    // (measured 0.12 mm). The test steps off along a geodesic, which bends from the rhumb
    // perpendicular by up to 0.6 m over that mile at 65°, hence the looser along-track bound.
    EXPECT_LT(worstOn, 1e-5);
    EXPECT_LT(worstOff, 1e-3);
    EXPECT_LT(worstOffAlong, 1.0);
}

TEST_F(CrossTrackTest, EndsAndNoPosition)
{
    const double latS = 50 * kDegree, lonS = -1 * kDegree;
    double latE, lonE, lat, lon;
    exact.GetGreatCirclePosition(latS, lonS, 20000, 0.5, &latE, &lonE);
    for (int sailing : {GreatCircle, RhumbLine}) {
        double along, cross, toGo;
        // Beyond the leg's end: 1 and a negative distance to go.
        exact.GetGreatCirclePosition(latS, lonS, 25000, 0.5, &lat, &lon);
        EXPECT_EQ(s.GetCrossTrack(lon, lat, lonS, latS, lonE, latE, 1, &along, &cross, &toGo, sailing), 1);
        EXPECT_NEAR(toGo, -5000, 1);
        // Before its start: -1 and nothing to go.
        exact.GetGreatCirclePosition(latS, lonS, -3000, 0.5, &lat, &lon);
        EXPECT_EQ(s.GetCrossTrack(lon, lat, lonS, latS, lonE, latE, 1, &along, &cross, &toGo, sailing), -1);
        EXPECT_NEAR(along, -3000, 1);
        EXPECT_EQ(toGo, 0.0);
        // Reversed, the same position lies beyond the end.
        EXPECT_EQ(s.GetCrossTrack(lon, lat, lonS, latS, lonE, latE, 2, &along, &cross, &toGo, sailing), 1);
        // The position (0, 0) is none.
        along = cross = toGo = 5;
        EXPECT_EQ(s.GetCrossTrack(0, 0, lonS, latS, lonE, latE, 1, &along, &cross, &toGo, sailing), 0);
        EXPECT_EQ(along, 0.0);
        EXPECT_EQ(cross, 0.0);
        EXPECT_EQ(toGo, 0.0);
        // Outputs may be left out.
        exact.GetGreatCirclePosition(latS, lonS, 10000, 0.5, &lat, &lon);
        EXPECT_EQ(s.GetCrossTrack(lon, lat, lonS, latS, lonE, latE, 1, nullptr, nullptr, nullptr, sailing), 0);
    }
}

TEST_F(CrossTrackTest, AcrossThe180thMeridianAsAnywhereElse)
{
    // The same leg and position, once across 180° and once shifted west of it.
    for (int sailing : {GreatCircle, RhumbLine}) {
        double results[2][3];
        for (int shifted = 0; shifted < 2; ++shifted) {
            const double shift = shifted ? -20 * kDegree : 0;
            auto wrap = [](double lon) { return std::remainder(lon, kTwoPi); };
            const double lonS = wrap(179.8 * kDegree + shift), lonE = wrap(-179.7 * kDegree + shift);
            const double lonP = wrap(-179.9 * kDegree + shift);
            EXPECT_EQ(s.GetCrossTrack(lonP, 10.01 * kDegree, lonS, 10 * kDegree, lonE, 10.02 * kDegree, 1,
                                      &results[shifted][0], &results[shifted][1], &results[shifted][2], sailing),
                      0);
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(results[0][i], results[1][i], 1e-6) << sailing << " " << i;
        EXPECT_LT(std::fabs(results[0][1]), 1000);  // not 40,000 km
    }
}

}  // namespace
