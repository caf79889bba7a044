#include "foundation/ClipSegment.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(ClipSegmentToRect, Cases)
{
    struct Case {
        POINT a, b;
        int result;
        POINT ca, cb;  // the ends afterwards
    };
    // Rectangle left 0, top 0, right 100, bottom 50.
    const Case cases[] = {
        // Crossing from left to right: the part inside.
        {{-50, 25}, {150, 25}, 0, {0, 25}, {100, 25}},
        {{150, 25}, {-50, 25}, 0, {100, 25}, {0, 25}},
        // Inside already.
        {{10, 10}, {20, 40}, 0, {10, 10}, {20, 40}},
        // Vertical, left of the rectangle.
        {{-5, 0}, {-5, 50}, 1, {-5, 0}, {-5, 50}},
        // Horizontal, below it.
        {{0, 60}, {100, 60}, 1, {0, 60}, {100, 60}},
        // A point.
        {{7, 7}, {7, 7}, 2, {7, 7}, {7, 7}},
        // A diagonal through two edges.
        {{-10, -10}, {110, 110}, 0, {0, 0}, {50, 50}},
        // One end inside.
        {{50, 25}, {250, 25}, 0, {50, 25}, {100, 25}},
        // Touching a corner only: both ends clip to the corner.
        {{-10, 10}, {10, -10}, 1, {-10, 10}, {10, -10}},
    };
    for (const auto& k : cases) {
        POINT a = k.a, b = k.b;
        EXPECT_EQ(ClipSegmentToRect(a, b, 0, 0, 100, 50), k.result) << k.a.x << "," << k.a.y;
        EXPECT_EQ(a, k.ca) << k.a.x << "," << k.a.y;
        EXPECT_EQ(b, k.cb) << k.a.x << "," << k.a.y;
    }
    POINT a{-50, 25}, b{150, 25};
    EXPECT_EQ(ClipSegmentToRect(a, b, 0, 50, 100, 0), 0);  // bottom above top is exchanged
    EXPECT_EQ(a, (POINT{0, 25}));
}

TEST(ClipSegmentToRect, FarOffScreenEndsClipCorrectly)
{
    // Differences far beyond 32768: 32-bit products would overflow and draw a stray line.
    struct Case {
        POINT a, b;
        POINT ca, cb;
    };
    const Case cases[] = {
        {{-2000000000, 500}, {2000000000, 500}, {0, 500}, {1920, 500}},
        {{-1000000, -1000000}, {1000000, 1000000}, {0, 0}, {1080, 1080}},
        {{960, -2000000000}, {960, 2000000000}, {960, 0}, {960, 1080}},
        {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {0, 0}, {1080, 1080}},
        {{-300000, 540}, {960, 540}, {0, 540}, {960, 540}},
    };
    for (const auto& k : cases) {
        POINT a = k.a, b = k.b;
        EXPECT_EQ(ClipSegmentToRect(a, b, 0, 0, 1920, 1080), 0) << k.a.x << "," << k.a.y;
        EXPECT_EQ(a, k.ca) << k.a.x << "," << k.a.y;
        EXPECT_EQ(b, k.cb) << k.a.x << "," << k.a.y;
    }
}

}  // namespace
