// The desktop's list of the user's folders is read no further than its first 64 KiB: a list
// grown to 2 GiB (a disk fault, another file in its place) still gives the folders its first
// lines name, and the usual folder for one they do not name, without the program taking its
// gigabytes into memory; a pipe in its place is not read.
#include "platform/UserFolders.h"

#include "app/FileStateForTests.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>

TEST(UserFoldersBounded, AListOfTwoGiBGivesTheFoldersOfItsFirstLinesWithinItsMemory)
{
    quorl::test::TempDir config;
    quorl::test::ScopedEnv xdg("XDG_CONFIG_HOME", config.path().c_str());
    quorl::test::ScopedEnv home("HOME", "/home/skipper");
    const std::string list = config.folder() + "user-dirs.dirs";
    ASSERT_TRUE(quorl::test::WriteFileBytes(
        list, "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n"));
    ASSERT_EQ(::truncate(list.c_str(), off_t{2} << 30), 0);
    const long resident = StatusKb("VmRSS");
    ASSERT_TRUE(ResetPeakResident());
    EXPECT_EQ(platform::UserDocumentsFolder(), "/home/skipper/Papers");
    // Not named in what is read: the folder of that name in the home folder.
    EXPECT_EQ(platform::UserPicturesFolder(), "/home/skipper/Pictures");
    EXPECT_LT(StatusKb("VmHWM") - resident, 200L * 1024);
}

// The list as a named pipe that no program writes: it is not read (its reader would wait for
// ever), and the usual folders in the home folder are taken.
TEST(UserFoldersBounded, AListThatIsANamedPipeGivesTheUsualFoldersWithoutWaiting)
{
    quorl::test::TempDir config;
    quorl::test::ScopedEnv xdg("XDG_CONFIG_HOME", config.path().c_str());
    quorl::test::ScopedEnv home("HOME", "/home/skipper");
    ASSERT_EQ(::mkfifo((config.folder() + "user-dirs.dirs").c_str(), 0600), 0);
    EXPECT_EQ(platform::UserDocumentsFolder(), "/home/skipper/Documents");
    EXPECT_EQ(platform::UserPicturesFolder(), "/home/skipper/Pictures");
}
