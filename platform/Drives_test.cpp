/*
 * Checks the drive mapping against temporary folders, and with it the file helpers for finding
 * names in any case, cleaning names and saving whole files. The drive tests share a fixture that
 * points C and D at real folders and leaves E without one, so no result depends on the user's own
 * settings.
 */
#include "platform/Drives.h"
#include "platform/Files.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

struct DriveFixture : ::testing::Test {
    // The folders are declared before the variables that take their paths, and since members are
    // destroyed in reverse, they also outlast them.
    TempDir c, d;
    ScopedEnv envC{"QUORL_DRIVE_C", c.path().c_str()};
    ScopedEnv envD{"QUORL_DRIVE_D", d.path().c_str()};
    ScopedEnv envE{"QUORL_DRIVE_E", nullptr};
};

TEST_F(DriveFixture, StoredPathsMapOntoDriveRootsOrFail)
{
    struct Case {
        const char* stored;
        std::optional<std::string> expected;
    };
    // The rows cover a lower case letter, both kinds of slash, a trailing separator that must
    // stay, a drive without a folder, and two paths with no letter.
    const Case cases[] = {
        {"D:\\Charts\\0001.GTX", d.folder() + "Charts/0001.GTX"},
        {"d:\\Charts\\0001.GTX", d.folder() + "Charts/0001.GTX"},
        {"C:\\MyData\\Routes\\", c.folder() + "MyData/Routes/"},
        {"C:/MyData/x.INI", c.folder() + "MyData/x.INI"},
        {"E:\\MyData\\x", std::nullopt},   // drive without a folder
        {"/usr/share/x.gsb", std::string("/usr/share/x.gsb")},
        {"MyData\\Tides\\a.dat", std::string("MyData/Tides/a.dat")},
    };
    for (const auto& k : cases)
        EXPECT_EQ(platform::TranslateStoredPath(k.stored), k.expected) << k.stored;
}

TEST_F(DriveFixture, DriveDExistsOnlyWhileItsFolderDoes)
{
    EXPECT_TRUE(platform::DriveExists('D'));
    EXPECT_FALSE(platform::DriveExists('E'));
    // This replaces the fixture's value with a folder that was never made; the same letter then
    // fails because the variable is read at each call.
    ScopedEnv gone("QUORL_DRIVE_D", (d.folder() + "missing").c_str());
    EXPECT_FALSE(platform::DriveExists('D'));
}

TEST(Files, FindIgnoringCaseFindsStoredNamesOfOtherCase)
{
    TempDir t;
    std::filesystem::create_directories(t.path() / "Charts" / "Folio");
    ASSERT_TRUE(quorl::test::WriteFileBytes(t.path() / "Charts" / "Folio" / "0001.gtx", "x"));
    // Folders and file name are all matched without regard to case, and the result has the
    // spelling found on disk.
    EXPECT_EQ(platform::FindIgnoringCase(t.folder() + "CHARTS/folio/0001.GTX"),
              t.folder() + "Charts/Folio/0001.gtx");
    EXPECT_EQ(platform::FindIgnoringCase(t.folder() + "charts/missing.gtx"), std::nullopt);
}

TEST(Files, SafeFileNameComponentKeepsNamesInsideTheirFolder)
{
    EXPECT_EQ(platform::SafeFileNameComponent("Route 1"), "Route 1");
    // Only the separators are replaced; the dots can stay, since without a slash they are part of
    // one plain name. A name that is just ".." is replaced whole.
    EXPECT_EQ(platform::SafeFileNameComponent("../../etc/passwd"), ".._.._etc_passwd");
    EXPECT_EQ(platform::SafeFileNameComponent(".."), "_");
    EXPECT_EQ(platform::SafeFileNameComponent(""), "_");
    EXPECT_EQ(platform::SafeFileNameComponent("a\\b\nc"), "a_b_c");
    EXPECT_EQ(platform::SafeFileNameComponent("\xB0" "N"), "\xB0" "N");  // 8-bit text stays
}

TEST(Files, AtomicSaveReplacesWholeOrLeavesTheOldFile)
{
    TempDir t;
    const std::string file = t.folder() + "x.INI";
    ASSERT_TRUE(platform::SaveFileAtomically(file, std::string_view("old")));
    // The writer puts out bytes and then reports failure, so the old content must survive a save
    // that had already begun.
    EXPECT_FALSE(platform::SaveFileAtomically(file, [](std::FILE* f) {
        std::fputs("half", f);
        return false;  // the writer gives up part-way
    }));
    EXPECT_EQ(quorl::test::ReadFileBytes(file), "old");
    ASSERT_TRUE(platform::SaveFileAtomically(file, std::string_view("new")));
    EXPECT_EQ(quorl::test::ReadFileBytes(file), "new");
    // No temporary files are left behind.
    int count = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(t.path()))
        ++count;
    EXPECT_EQ(count, 1);
    // A missing folder makes the save fail.
    EXPECT_FALSE(platform::SaveFileAtomically(t.folder() + "no/such/folder/x", std::string_view("x")));
}

}  // namespace
