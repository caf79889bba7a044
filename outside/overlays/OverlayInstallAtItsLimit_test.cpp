// Installing delivered overlay files, as the start does, with one at 2 GiB (made sparse) and
// one just under an overlay data file's limit: the 2 GiB file is refused in one box naming it
// and its kind, unread, with no second box about it, and is kept where it was; the file just
// under the limit is installed.
#include "app/FileStateForTests.h"
#include "controls/TestSettingsDrive.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "outside/overlays/InstallOverlays.h"
#include "overlays/OverlayFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

}  // namespace

TEST(OverlayInstallAtItsLimit, AtTwoGiBItIsRefusedByNameUnreadAndKeptAndJustUnderItsLimitItIsInstalled)
{
    const std::uint64_t twoGiB = std::uint64_t{2} << 30;
    const RefusalsInBoxes refusalsInBoxes;
    for (const std::uint64_t size : {twoGiB, COverlayFileReader::kMostBytes - 1}) {
        SCOPED_TRACE(std::to_string(size) + " bytes");
        TestSettingsDrive settings;  // drive C: alone
        const quorl::test::TempDir& drive = settings.drive;
        const std::string source = OverlayInstallFolder();
        ASSERT_FALSE(source.empty());
        const std::string path = (std::filesystem::path(source) / "Wrecks.OVL").string();
        MakeSparseFile(path, static_cast<off_t>(size));
        const FileState before = FileState::Of(path);

        notifex::RecordingSink boxes;
        const long resident = StatusKb("VmRSS");
        ASSERT_TRUE(ResetPeakResident());
        const int installed = InstallOverlays();
        const long grownKb = StatusKb("VmHWM") - resident;

        int naming = 0;
        for (const notifex::Box& box : boxes.boxes)
            naming += box.text.rfind("The overlay data file \"" + path + "\" holds ", 0) == 0;
        if (size > COverlayFileReader::kMostBytes) {
            EXPECT_EQ(installed, 0);
            EXPECT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(naming, 1);
            EXPECT_LT(grownKb, 200L * 1024);
            EXPECT_TRUE(FileState::Of(path) == before);
        } else {
            EXPECT_EQ(installed, 1);
            EXPECT_TRUE(boxes.boxes.empty());
            EXPECT_LT(grownKb, static_cast<long>(2 * (COverlayFileReader::kMostBytes >> 10)) + 64L * 1024);
        }
    }
}
