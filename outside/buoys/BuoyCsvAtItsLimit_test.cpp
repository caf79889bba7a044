// The buoy CSV import, through its command with the file chosen in its dialog, at 2 GiB (made
// sparse) and just under its limit: the 2 GiB file is refused in one box naming it and its
// kind, unread, with no report of buoys imported; the database keeps its buoys and the file is
// left as it was. The file just under the limit is read and its import reported.
#include "app/FileStateForTests.h"
#include "controls/TestSettingsDrive.h"
#include "outside/buoys/BuoyDialogs.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "platform/qt/Text1252.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

TEST(BuoyCsvAtItsLimit, AtTwoGiBItIsRefusedByNameUnreadAndJustUnderItsLimitItIsRead)
{
    const std::uint64_t twoGiB = std::uint64_t{2} << 30;
    const RefusalsInBoxes refusalsInBoxes;
    for (const std::uint64_t size : {twoGiB, kMostBuoyCsvBytes - 1}) {
        SCOPED_TRACE(std::to_string(size) + " bytes");
        TestSettingsDrive settings;  // drive C: alone
        const quorl::test::TempDir& drive = settings.drive;
        CBuoys buoys;
        ASSERT_TRUE(buoys.ReadDatabase("SOLENT"));
        int skipped = 0;
        ASSERT_EQ(ImportBuoysFromCsvText(buoys, "Bramble,50.79,-1.285\n", &skipped), 1);
        const std::string path = drive.folder() + "buoys.csv";
        MakeSparseFile(path, static_cast<off_t>(size));
        const FileState before = FileState::Of(path);

        notifex::RecordingSink boxes;
        const long resident = StatusKb("VmRSS");
        ASSERT_TRUE(ResetPeakResident());
        {
            quorl::test::FileChooser chooser(platform::qt::FromFileName(path));
            ImportBuoysFromCsv(buoys);
        }
        const long grownKb = StatusKb("VmHWM") - resident;

        int naming = 0, reports = 0;
        for (const notifex::Box& box : boxes.boxes) {
            naming += box.text.rfind("The buoy CSV file \"" + path + "\" holds ", 0) == 0;
            reports += box.text.find("buoys imported") != std::string::npos;
        }
        if (size > kMostBuoyCsvBytes) {
            EXPECT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(naming, 1);
            EXPECT_EQ(reports, 0);
            EXPECT_EQ(buoys.GetSize(), 1);
            EXPECT_LT(grownKb, 200L * 1024);
            EXPECT_TRUE(FileState::Of(path) == before);
        } else {
            EXPECT_EQ(naming, 0);
            EXPECT_EQ(reports, 1);
        }
    }
}
