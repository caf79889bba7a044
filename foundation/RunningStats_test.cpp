/*
 * Feeds short series into a fresh or preset record and checks the figures it then holds, including
 * the rounding and restart cases.
 */
#include "foundation/RunningStats.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RunningStats, MeanSpreadAndRange)
{
    RunningStatsDef s;
    EXPECT_EQ(UpdateRunningStats(2.0, s), 1);
    EXPECT_EQ(s.started, 1);
    EXPECT_EQ(s.mean, 2.0);
    EXPECT_EQ(s.spread, 0.0);
    for (const double v : {4.0, 4.0, 4.0, 5.0, 5.0, 7.0, 9.0})
        UpdateRunningStats(v, s);
    EXPECT_EQ(s.count, 8);
    EXPECT_EQ(s.mean, 5.0);
    // The squares add up to 232; less 8 x 25 that leaves 32, divided by 7.
    EXPECT_DOUBLE_EQ(s.spread, std::sqrt(32.0 / 7.0));  // the sample standard deviation
    EXPECT_EQ(s.minimum, 2.0);
    EXPECT_EQ(s.maximum, 9.0);
    EXPECT_EQ(s.sum, 40.0);
    EXPECT_EQ(s.sumOfSquares, 232.0);
}

TEST(RunningStats, EqualValuesNeverGiveNaN)
{
    RunningStatsDef s;
    // Equal values leave only rounding error in the radicand, which may fall below 0.
    for (int i = 0; i < 1000; ++i)
        UpdateRunningStats(0.1 + 1e6, s);
    EXPECT_FALSE(std::isnan(s.spread));
    EXPECT_LT(s.spread, 1e-3);
}

TEST(RunningStats, ARecordWithCountZeroStartsAfresh)
{
    RunningStatsDef s;
    s.started = 1;
    s.minimum = -100.0;
    s.sum = 55.0;
    UpdateRunningStats(3.0, s);
    // The preset -100 would win if the restart kept it.
    EXPECT_EQ(s.minimum, 3.0);
    EXPECT_EQ(s.sum, 3.0);
}

}  // namespace
