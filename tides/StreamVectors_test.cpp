/*
 * Checks both stream functions against tables of worked cases, then against each other. The round
 * trip feeds the course found by one into the other and expects the wanted track and the same
 * ground speed back, which catches a sign or unit slip that a single table might share with the
 * code. The course function takes degrees and the track function radians, so the tests convert
 * between the two calls.
 */
#include "tides/StreamVectors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;

// Compares directions across north: 359.999 against 0 gives -0.001 rather than almost a whole
// turn, so a small tolerance can be applied to the result.
double AngleDifference(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
}  // namespace

TEST(CourseToSteer, Cases)
{
    struct Case {
        double track, speed, set, rate;
        bool ok;
        double course, sog;
    };
    // The first row is a right-angled triangle: the course is asin(-1/5) in degrees and the ground
    // speed is the root of 25 - 1.
    const Case cases[] = {
        {0, 5, 90, 1, true, -11.536959032815489, 4.898979485566356},  // not normalised
        {0, 5, 90, 6, false, 0, 0},                                    // cannot stem
        {10, 5, 190, 2, true, 10, 3},                                  // stream dead ahead
        {10, 2, 190, 5, true, 190, 3},                                 // ... and faster
        {190, 5, 10, 2, true, 190, 3},
        {45, 5, 45, 2, true, 45, 7},                                   // stream astern
        {370, 5, 10, 2, false, 370, 0},                                // a whole turn apart
        {30, 0, 200, 1.5, true, 200, 1.5},                             // no way on
        {30, 6, 200, 0, true, 30, 6},                                  // no stream
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that both outputs are written even when the function returns
        // false with zeros.
        double course = -1, sog = -1;
        EXPECT_EQ(ComputeCourseToSteer(c.track, c.speed, c.set, c.rate, &course, &sog), c.ok) << c.track;
        EXPECT_NEAR(course, c.course, 1e-9) << c.track << " " << c.set;
        EXPECT_NEAR(sog, c.sog, 1e-9) << c.track << " " << c.set;
    }
    double course = 0;
    // Leaving out one output or both must not change the verdict.
    EXPECT_TRUE(ComputeCourseToSteer(0, 5, 90, 1, &course, nullptr));
    EXPECT_TRUE(ComputeCourseToSteer(0, 5, 90, 1));
}

TEST(TrackThroughStream, SpecialCases)
{
    const double pi = std::numbers::pi;
    struct Case {
        double heading, speed, set, rate, track, sog;
    };
    // The last two rows are 3-4-5 triangles with the stream on either beam, so they check which
    // side the track falls as well as its size.
    const Case cases[] = {
        {1.0, 0, 2.0, 1.5, 2.0, 1.5},        // no way on
        {1.0, 5, 1.0, 2, 1.0, 7},            // stream astern
        {0.5, 2, 0.5 + pi, 5, 0.5 + pi, 3},  // stream ahead and faster
        {0.5, 5, 0.5 + pi, 2, 0.5, 3},
        {0, 3, pi / 2, 4, std::atan2(4, 3), 5},
        {0, 3, 3 * pi / 2, 4, 2 * pi - std::atan2(4, 3), 5},
    };
    for (const Case& c : cases) {
        double track = 0, sog = 0;
        ComputeTrackThroughStream(c.heading, c.speed, c.set, c.rate, track, sog);
        EXPECT_NEAR(track, c.track, 1e-12) << c.heading << " " << c.set;
        EXPECT_NEAR(sog, c.sog, 1e-12) << c.heading << " " << c.set;
    }
    // The ground vector exactly opposite the heading, not caught as "stream dead ahead".
    double track = 0, sog = 0;
    // The 1e-13 is enough to miss the exact comparison with pi, so the general formula has to give
    // 3 - 1 = 2 astern by itself.
    ComputeTrackThroughStream(0.25, 1, 0.25 + pi + 1e-13, 3, track, sog);
    EXPECT_NEAR(track, 0.25 + pi, 1e-9);
    EXPECT_NEAR(sog, 2, 1e-9);
}

// Steering the course found must make good the wanted track at the speed found.
TEST(StreamVectors, CourseToSteerRoundTrip)
{
    for (double track : {0.0, 45.0, 179.0, 181.0, 270.0, 359.0}) {
        // Steps of 15 degrees meet the tracks 0, 45 and 270 exactly along and exactly against,
        // while 179, 181 and 359 pass close by without reaching equality.
        for (double set = 0; set < 360; set += 15) {
            // Each rate stays below the speed of 5, so the sine ratio is at most 0.98 and a course
            // exists for every set.
            for (double rate : {0.3, 1.0, 2.5, 4.9}) {
                const double speed = 5;
                double course = 0, sog = 0;
                if (!ComputeCourseToSteer(track, speed, set, rate, &course, &sog)) {
                    ADD_FAILURE() << track << " " << set << " " << rate;
                    continue;
                }
                double madeGood = 0, ground = 0;
                // The course can be negative, so it is brought into 0 to 360 before it is turned
                // into radians.
                ComputeTrackThroughStream(std::fmod(course + 360, 360) * kDeg, speed, set * kDeg, rate,
                                          madeGood, ground);
                // The course carries the fixed degree constant (12 digits) through an arcsine.
                EXPECT_NEAR(AngleDifference(madeGood / kDeg, track), 0, 1e-8) << track << " " << set << " " << rate;
                EXPECT_NEAR(ground, sog, 1e-9) << track << " " << set << " " << rate;
            }
        }
    }
}
