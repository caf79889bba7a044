/*
 * Feeds CRollingAverage short series and checks the returned mean, the rejection count and the
 * samples held, covering outliers, a full window and a restart.
 */
#include "foundation/RollingAverage.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

TEST(RollingAverage, AveragesAndRejectsJumps)
{
    CRollingAverage depth;
    EXPECT_EQ(depth.AddSample(10.0), 10.0);
    EXPECT_EQ(depth.AddSample(10.5), 10.25);
    EXPECT_EQ(depth.AddSample(11.0), 10.5);
    EXPECT_EQ(depth.AddSample(12.5), 10.5);  // more than 1.0 from the mean
    EXPECT_EQ(depth.rejected, 1);
    EXPECT_EQ(depth.GetSize(), 3);
    EXPECT_EQ(depth.AddSample(DBL_MAX), 10.5);  // not set
    EXPECT_EQ(depth.AddSample(std::nan("")), 10.5);
    // The distance from 10.5 is exactly 1.0 and only a larger one is refused, so the mean becomes
    // 43 / 4 = 10.75.
    EXPECT_EQ(depth.AddSample(11.5), 10.75);  // exactly at the limit is kept
    EXPECT_EQ(depth.rejected, 1);             // not reset by accepted readings
}

TEST(RollingAverage, TheWindowDropsItsOldestSample)
{
    CRollingAverage a;
    for (int i = 1; i <= 20; ++i)
        a.AddSample(i * 0.01);
    EXPECT_EQ(a.GetSize(), 20);
    EXPECT_DOUBLE_EQ(a.average, 0.105);
    // 0.01 leaves and 0.21 joins, which moves the mean up by 0.20 / 20 = 0.01.
    a.AddSample(0.21);
    EXPECT_EQ(a.GetSize(), 20);
    EXPECT_DOUBLE_EQ(a.GetAt(0), 0.02);
    EXPECT_DOUBLE_EQ(a.average, 0.115);
}

TEST(RollingAverage, SixRejectionsStartANewHistory)
{
    CRollingAverage a;
    a.AddSample(5.0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.AddSample(30.0), 5.0);
    EXPECT_EQ(a.GetSize(), 1);
    // The limit is 20 / 4 = 5 rejections. The sixth still returns the old mean, and only the next
    // reading starts afresh.
    EXPECT_EQ(a.AddSample(30.0), 5.0);  // the sixth empties the history
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.AddSample(31.0), 31.0);
    EXPECT_EQ(a.rejected, 0);
    EXPECT_EQ(a.AddSample(30.5), 30.75);
}

}  // namespace
