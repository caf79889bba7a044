/*
 * Saves search settings through one list and checks that LoadingWrecks has read them into another
 * by the time the start callback runs. The callback records the flag and the radius it sees. A
 * callback that reports failure and an empty one must both give false.
 */
#include "outside/overlays/WreckLoading.h"

#include <gtest/gtest.h>

#include "controls/TestSettingsDrive.h"
#include "overlays/Wrecks.h"

namespace {

struct WreckLoadingTest : ::testing::Test, TestSettingsDrive {};

TEST_F(WreckLoadingTest, SearchSettingsAreReadBeforeTheLoaderStarts)
{
    CWreckList stored;
    stored.searchMethod = CWreckList::kRadius;
    stored.searchRadius = 4.5;
    stored.SaveSettings();

    CWreckList wrecks, search;
    std::vector<bool> flags;
    double radiusSeen = 0;
    const bool started = LoadingWrecks(wrecks, search, [&](bool flag) {
        flags.push_back(flag);
        // Taken inside the callback, since a look at the radius after the call would not show
        // which step came first.
        radiusSeen = search.searchRadius;
        return true;
    });
    EXPECT_TRUE(started);
    EXPECT_EQ(flags, std::vector<bool>{true});
    EXPECT_DOUBLE_EQ(radiusSeen, 4.5);
    EXPECT_EQ(search.searchMethod, CWreckList::kRadius);
    EXPECT_TRUE(wrecks.empty());

    // A loader that cannot start, or none, is reported.
    EXPECT_FALSE(LoadingWrecks(wrecks, search, [](bool) { return false; }));
    // Empty braces make an empty std::function, which LoadingWrecks tests before calling.
    EXPECT_FALSE(LoadingWrecks(wrecks, search, {}));
}

}  // namespace
