#include "foundation/ClosestApproach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Vectors worked by hand: own vessel at the origin, the other vessel as given.
TEST(ClosestApproach, HandWorkedEncounters)
{
    struct Case {
        const char* what;
        MovingPointDef own, other;
        bool moving;
        double time, distance;
    };
    const Case cases[] = {
        // Head-on: 10 apart on the y axis, closing at 5 + 5: they meet after 1.
        {"head-on", {0, 0, 5, 0}, {0, 10, 5, kPi}, true, 1.0, 0.0},
        // Head-on with a 2 offset: still closest after 1, at the offset.
        {"head-on offset", {0, 0, 5, 0}, {2, 10, 5, kPi}, true, 1.0, 2.0},
        // Crossing at right angles: own north at 1 from (0, 0), other west at 1 from (10, 10):
        // relative position (-10, -10), relative velocity (1, 1): t = 10, distance 0.
        {"crossing", {0, 0, 1, 0}, {10, 10, 1, 3 * kPi / 2}, true, 10.0, 0.0},
        // Crossing ahead: the other passes 5 ahead of where own will be. P - Q = (-10, -15),
        // R = (1, 1): t = 12.5, closest (2.5, -2.5), distance 3.5355.
        {"crossing ahead", {0, 0, 1, 0}, {10, 15, 1, 3 * kPi / 2}, true, 12.5, std::sqrt(12.5)},
        // Overtaking from astern at 2 knots more: gap 8 closes in 4.
        {"overtaking", {0, 0, 6, kPi / 2}, {-8, 0, 8, kPi / 2}, true, 4.0, 0.0},
        // Opening: the approach lies in the past.
        {"opening", {0, 0, 5, 0}, {0, -10, 5, kPi}, true, -1.0, 0.0},
        // Same course and speed: no relative motion, the present distance.
        {"parallel", {0, 0, 7, 1.0}, {3, 4, 7, 1.0}, false, 0.0, 5.0},
        // Both stationary.
        {"stationary", {0, 0, 0, 0}, {6, 8, 0, 2.0}, false, 0.0, 10.0},
        // Own stationary, target passing 3 abeam.
        {"stationary own", {0, 0, 0, 0}, {3, -4, 2, 0}, true, 2.0, 3.0},
    };
    for (const Case& c : cases) {
        double time = -99, distance = -99;
        EXPECT_EQ(GetClosestApproach(c.own, c.other, time, distance), c.moving) << c.what;
        EXPECT_NEAR(time, c.time, 1e-9) << c.what;
        EXPECT_NEAR(distance, c.distance, 1e-9) << c.what;
    }
}

}  // namespace
