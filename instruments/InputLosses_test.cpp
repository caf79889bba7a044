#include "instruments/InputLosses.h"

#include <gtest/gtest.h>

namespace {

InputLosses Udp(std::uint64_t kernel, std::uint64_t noRoom)
{
    InputLosses losses;
    losses.name = "UDP 2000";
    losses.kernelDropped = kernel;
    losses.noRoom = noRoom;
    return losses;
}

TEST(InputLosses, SaysWhatEachInputLost)
{
    InputLosses com;
    com.name = "COM3";
    com.lostBytes = 12;
    com.cutLines = 1;
    InputLosses quiet;
    quiet.name = "TCP 10110";
    EXPECT_EQ(FormatInputLosses(Udp(1000, 234)),
              "UDP 2000: 1234 dropped (kernel 1000, no room 234, sender 0, size 0), 0 bytes lost, 0 lines cut");
    EXPECT_EQ(SummariseInputLosses({Udp(1000, 234), quiet, com}), "UDP 2000: 1234 dropped; COM3: 12 bytes lost, 1 lines cut");
    EXPECT_EQ(SummariseInputLosses({quiet}), "");
}

// A row when an input's losses grew, at most one a minute; nothing for an input that lost
// nothing.
TEST(InputLosses, WatchGivesARowPerInputWhenItsLossesGrewAtMostOnceAMinute)
{
    CInputLossWatch watch;
    EXPECT_TRUE(watch.DueRows({Udp(0, 0)}, 0).empty());
    EXPECT_EQ(watch.DueRows({Udp(5, 0)}, 1000).size(), 1u);
    EXPECT_TRUE(watch.DueRows({Udp(5, 0)}, 90000).empty());    // no growth
    EXPECT_TRUE(watch.DueRows({Udp(9, 0)}, 30000).empty());    // grew, but within the minute
    const auto rows = watch.DueRows({Udp(9, 2)}, 61000);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].noRoom, 2u);
}

}  // namespace
