/*
 * Drives the snapshot recorder with a stepped clock, a temporary folder and a saver that writes a
 * few bytes as the picture. The tests call Tick or TakeSnapShot and then judge by the titles the
 * saver was given and by the files left in the folder. The clock has two parts that move apart:
 * its seconds decide when a picture is due, its local time gives the name, so a test that needs a
 * second name must step the local time too.
 */
#include "recorders/LogSnapShot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "recorders/RecorderTestSupport.h"

namespace {

using recorders_test::SteppedClock;

class SnapShotTest : public ::testing::Test {
protected:
    SnapShotTest()
    {
        snaps.SetFolder(folder.folder());
        snaps.SetClock(clock.Clock());
        snaps.SetSaver([this](const std::string& f, const std::string& title) {
            titles.push_back(title);
            return quorl::test::WriteFileBytes(f + title + ".BMP", "BM picture " + title);
        });
        snaps.enabled = true;
    }
    std::vector<std::string> Files() const { return recorders_test::FolderFiles(folder.path()); }
    // Declared before the recorder, whose constructor reads the settings.
    instruments_test::SettingsDrive drive;
    quorl::test::TempDir folder;
    SteppedClock clock;
    CLogSnapShot snaps;
    std::vector<std::string> titles;
};

TEST_F(SnapShotTest, SettingsByPosition)
{
    EXPECT_EQ(CLogSnapShot().interval, 600);
    EXPECT_FALSE(CLogSnapShot().enabled);
    drive.Write("SnapShot", "Interval = 90.7\r\n");
    const CLogSnapShot read;
    // The fraction is cut off, not rounded: 90.7 gives 90.
    EXPECT_EQ(read.interval, 90);
    EXPECT_TRUE(read.enabled);  // lines missing from an existing file: true
    EXPECT_TRUE(read.IsRunning());
}

TEST_F(SnapShotTest, PicturesFollowTheIntervalOnlyWhileRunning)
{
    EXPECT_FALSE(snaps.Tick());
    snaps.SetRunning(true);
    EXPECT_TRUE(snaps.Tick());  // at once after switching on
    clock.seconds += 600;
    // Exactly 600 s is not enough; the interval must be exceeded, so the picture comes at 601 s.
    EXPECT_FALSE(snaps.Tick());
    clock.seconds += 1;
    clock.local.second += 1;
    EXPECT_TRUE(snaps.Tick());
    snaps.SetRunning(false);
    clock.seconds += 10000;
    EXPECT_FALSE(snaps.Tick());
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "13Dec2026@055930");
}

TEST_F(SnapShotTest, EveryPictureGoesIntoTheDaysArchive)
{
    // An older picture left in the folder is swept in with the new one.
    ASSERT_TRUE(quorl::test::WriteFileBytes(folder.folder() + "12Dec2026@235900.bmp", "BM old"));
    snaps.prefix = "Bridge_";
    ASSERT_TRUE(snaps.TakeSnapShot());
    clock.local.second += 5;
    ASSERT_TRUE(snaps.TakeSnapShot());
    EXPECT_EQ(Files(), std::vector<std::string>{"13Dec2026.zip"});
    // -Z1 lists the bare names in the archive, one to a line.
    const std::string listing = quorl::test::RunCommand("unzip -Z1 '" + folder.folder() + "13Dec2026.zip'");
    EXPECT_NE(listing.find("12Dec2026@235900.bmp"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Bridge_13Dec2026@055930.BMP"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Bridge_13Dec2026@055935.BMP"), std::string::npos) << listing;
}

TEST_F(SnapShotTest, FailedPictureLeavesNothingAndWaitsForTheNextInterval)
{
    snaps.SetSaver([](const std::string&, const std::string&) { return false; });
    snaps.SetRunning(true);
    EXPECT_FALSE(snaps.Tick());
    EXPECT_TRUE(Files().empty());
    snaps.SetSaver([](const std::string& f, const std::string& t) { return quorl::test::WriteFileBytes(f + t + ".BMP", "x"); });
    // The failed try has used up this interval, so a working saver gets no call until 601 s later.
    EXPECT_FALSE(snaps.Tick());
    clock.seconds += 601;
    EXPECT_TRUE(snaps.Tick());
}

}  // namespace
