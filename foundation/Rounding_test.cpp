#include "foundation/Rounding.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(RoundHalfAwayFromZero, HalvesGoAwayFromZeroAndTheRestToTheNearest)
{
    struct Case {
        double value, expected;
    };
    const Case cases[] = {
        {2.5, 3.0},   {-2.5, -3.0}, {2.4999, 2.0}, {-2.4999, -2.0}, {0.5, 1.0},  {-0.5, -1.0},
        {0.4999, 0.0}, {76.5, 77.0}, {153.0, 153.0}, {-0.0, 0.0},   {1e15 + 0.5, 1e15 + 1.0},
        // The largest double below one half must not round up (a naive floor(x + 0.5) does).
        {0.49999999999999994, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfAwayFromZero(c.value), c.expected) << c.value;
}

TEST(RoundHalfAwayFromZero, NonFiniteValuesPassThrough)
{
    EXPECT_TRUE(std::isnan(RoundHalfAwayFromZero(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(RoundHalfAwayFromZero(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
}
