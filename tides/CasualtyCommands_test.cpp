// The casualty commands with scripted dialogs: the first casualty from the button, the list
// when casualties exist, and a casualty at a position kept or removed by the dialog's answer.

#include "tides/CasualtyCommands.h"

#include <gtest/gtest.h>

#include "tides/Casualty.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

class CasualtyCommandsTest : public ::testing::Test {
protected:
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    CCasualty list;
};

TEST_F(CasualtyCommandsTest, ButtonAddsTheFirstCasualtyOrShowsTheList)
{
    int listShown = 0;
    std::size_t edited = 99;
    // Cancelled: the new casualty goes again.
    EXPECT_FALSE(RunCasualtyButton(list, 10.0, [&] { ++listShown; }, [&](std::size_t i) {
        edited = i;
        return false;
    }));
    EXPECT_EQ(edited, 0u);
    EXPECT_TRUE(list.casualties.empty());

    EXPECT_TRUE(RunCasualtyButton(list, 10.0, [&] { ++listShown; }, [&](std::size_t i) {
        EXPECT_EQ(list.casualties[i].name, "Casualty 1");
        return true;
    }));
    ASSERT_EQ(list.casualties.size(), 1u);
    EXPECT_EQ(listShown, 0);

    EXPECT_TRUE(RunCasualtyButton(list, 10.0, [&] { ++listShown; }, [](std::size_t) { return true; }));
    EXPECT_EQ(listShown, 1);
    EXPECT_EQ(list.casualties.size(), 1u);
}

TEST_F(CasualtyCommandsTest, CasualtyAtAPositionNumberedAfterThoseThere)
{
    const tagXY at{-1.2 * kDeg, 50.7 * kDeg};
    list.casualties.resize(2);
    EXPECT_TRUE(AddCasualtyAt(list, at, 50.0, [&](std::size_t i) {
        EXPECT_EQ(i, 2u);
        EXPECT_EQ(list.casualties[i].name, "Casualty 3");
        EXPECT_EQ(list.casualties[i].reportedPosition, at);
        EXPECT_EQ(list.casualties[i].predictedPosition, at);
        return true;
    }));
    EXPECT_EQ(list.casualties.size(), 3u);

    AddCasualtyAt(list, at, 60.0, [](std::size_t) { return false; });
    EXPECT_EQ(list.casualties.size(), 3u);  // cancelled: as it was
}

}  // namespace
