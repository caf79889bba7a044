#include "foundation/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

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

// Against the definition worked out by hand: the whole part moves away from zero only for a
// fraction of at least one half in magnitude; zero is never negative.
TEST(RoundHalfAwayFromZero, AgreesWithTheWholePartAndFractionOverAWideSpread)
{
    auto byDefinition = [](double value) {
        const double fraction = std::fmod(value, 1.0);
        const double whole = value - fraction;
        if (whole >= 0.0 && fraction >= 0.5)
            return whole + 1.0;
        if (whole <= 0.0 && fraction <= -0.5)
            return whole - 1.0;
        return whole;
    };
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> pixels(-5000.0, 5000.0), exponent(-3.0, 15.0);
    for (int i = 0; i < 20000; ++i) {
        const double near = pixels(random);
        const double wide = std::copysign(std::pow(10.0, exponent(random)), near);
        const double half = std::floor(near) + 0.5;
        for (double value : {near, wide, half, std::nextafter(half, 0.0), -0.0, -0.3}) {
            const double rounded = RoundHalfAwayFromZero(value);
            EXPECT_EQ(rounded, byDefinition(value)) << value;
            EXPECT_FALSE(rounded == 0.0 && std::signbit(rounded)) << value;
        }
    }
}

TEST(RoundHalfAwayFromZero, NonFiniteValuesPassThrough)
{
    EXPECT_TRUE(std::isnan(RoundHalfAwayFromZero(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(RoundHalfAwayFromZero(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
}
