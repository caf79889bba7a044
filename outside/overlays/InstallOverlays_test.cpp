/*
 * Checks the installing of overlay files on temporary folders and a test settings drive. The first
 * test calls InstallOverlayFiles directly and looks at which files move and under what names. The
 * second goes through InstallOverlays, with a recording sink in place of windows, to check the
 * count and the error box.
 */
#include "outside/overlays/InstallOverlays.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "controls/TestSettingsDrive.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

namespace {

// The sink is a member, so it is installed after the settings drive base is built and taken out
// before that base goes.
struct InstallOverlaysTest : ::testing::Test, TestSettingsDrive {
    notifex::RecordingSink sink;
    std::string Overlays() const { return drive.folder() + "MyData/Overlays/"; }
};

TEST_F(InstallOverlaysTest, OverlayFilesMoveInUnderCleanNames)
{
    quorl::test::TempDir source, elsewhere;
    ASSERT_TRUE(WriteFileBytes(source.folder() + "Wrecks_MAR_2026.OVL", "new wrecks"));
    ASSERT_TRUE(WriteFileBytes(source.folder() + "turbines jan 2026.ovl", "turbines"));
    // The colon and the backslash each become an underscore in the target name, giving
    // "a_b_..OVL".
    ASSERT_TRUE(WriteFileBytes(source.folder() + "a:b\\..OVL", "odd name"));
    ASSERT_TRUE(WriteFileBytes(source.folder() + "readme.txt", "not an overlay"));
    fs::create_directory(source.path() / "folder.OVL");
    ASSERT_TRUE(WriteFileBytes(elsewhere.folder() + "secret.OVL", "not delivered here"));
    // The link has the right extension and points at a real file, so only the symlink check keeps
    // it out.
    fs::create_symlink(elsewhere.path() / "secret.OVL", source.path() / "link.OVL");
    fs::create_directories(Overlays());
    ASSERT_TRUE(WriteFileBytes(Overlays() + "Wrecks_MAR_2026.OVL", "old wrecks"));

    const OverlayInstallResult result = InstallOverlayFiles(source.folder(), Overlays());
    EXPECT_TRUE(result.failed.empty());
    // The two plainly named files and the odd one; the text file, the folder and the link are
    // passed over.
    ASSERT_EQ(result.installed.size(), 3u);
    EXPECT_EQ(ReadFileBytes(Overlays() + "Wrecks_MAR_2026.OVL"), "new wrecks");
    EXPECT_EQ(ReadFileBytes(Overlays() + "turbines jan 2026.ovl"), "turbines");
    EXPECT_EQ(ReadFileBytes(Overlays() + "a_b_..OVL"), "odd name");
    EXPECT_FALSE(fs::exists(Overlays() + "link.OVL"));
    EXPECT_FALSE(fs::exists(Overlays() + "readme.txt"));
    // The trailing slash of Overlays() makes its parent_path the folder itself, so both sides name
    // the same folder.
    for (const std::string& path : result.installed)
        EXPECT_EQ(fs::path(path).parent_path(), fs::path(Overlays()).parent_path()) << path;
    // Installed files leave the source folder; anything else stays.
    EXPECT_FALSE(fs::exists(source.path() / "Wrecks_MAR_2026.OVL"));
    EXPECT_TRUE(fs::exists(source.path() / "readme.txt"));
    EXPECT_TRUE(fs::exists(elsewhere.path() / "secret.OVL"));

    // A source folder that does not exist gives an empty result, not an exception.
    EXPECT_TRUE(InstallOverlayFiles(source.folder() + "missing/", Overlays()).installed.empty());
}

TEST_F(InstallOverlaysTest, AFailedCopyIsReportedAndKeepsItsSource)
{
    const std::string install = OverlayInstallFolder();
    ASSERT_FALSE(install.empty());
    fs::create_directories(install);
    ASSERT_TRUE(WriteFileBytes(install + "/Offshore Structures_MAR_2026.OVL", "structures"));
    ASSERT_TRUE(WriteFileBytes(install + "/Windfarms_MAR_2026.OVL", "farms"));
    // A folder already holding the target's name makes that copy fail.
    fs::create_directories(Overlays() + "Windfarms_MAR_2026.OVL");

    // One of two: the structures file is copied, and the failure of the wind farms file does not
    // lower or cancel that count.
    EXPECT_EQ(InstallOverlays(), 1);
    EXPECT_EQ(ReadFileBytes(Overlays() + "Offshore Structures_MAR_2026.OVL"), "structures");
    EXPECT_TRUE(fs::exists(install + "/Windfarms_MAR_2026.OVL"));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_NE(sink.boxes[0].text.find("Windfarms_MAR_2026.OVL"), std::string::npos);

    // Nothing waiting: nothing installed, nothing said.
    sink.boxes.clear();
    // Without the Install folder the directory check ends the call early, with no failed path to
    // report.
    fs::remove_all(install);
    EXPECT_EQ(InstallOverlays(), 0);
    EXPECT_TRUE(sink.boxes.empty());
}

}  // namespace
