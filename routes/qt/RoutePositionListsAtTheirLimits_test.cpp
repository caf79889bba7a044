// Route position lists loaded through the Load button, at 2 GiB and just under their limit:
// the 2 GiB file is refused unread and said once by its name and kind, nothing of it is
// loaded, the lists already loaded stay and the file is left as it was; the file just under
// the limit is read.
#include <gtest/gtest.h>

#include <QComboBox>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/FileStateForTests.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ConfigFile.h"
#include "geodesy/Datum.h"
#include "outside/notifex/Notifex.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "routes/DatabaseLimits.h"
#include "routes/qt/RPLDlg.h"
#include "tests/support/TestSupport.h"

using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

// The paths the one reader opened.
std::vector<std::string> gOpened;
void RecordOpened(const std::string& path)
{
    gOpened.push_back(path);
}

TEST(RoutePositionListsAtTheirLimits, AListAtTwoGiBIsRefusedByNameAndKindAndOneJustUnderIsRead)
{
    const RefusalsInBoxes refusalsInBoxes;
    const std::uint64_t twoGiB = std::uint64_t{2} << 30;
    for (const char* name : {"Cable C.csv", "Pipe D.rlx"}) {
        for (const std::uint64_t size : {twoGiB, routes::kMostRoutePositionListBytes - 1}) {
            SCOPED_TRACE(std::string(name) + " of " + std::to_string(size) + " bytes");
            TestSettingsDrive settings;  // drive C: alone
            const quorl::test::TempDir& drive = settings.drive;
            TempDir data;
            const std::string loaded = data.folder() + "Cable A.csv";
            ASSERT_TRUE(WriteFileBytes(loaded, "1000,1000,0\n1000,3000,500\n3000,3000,0\n"));
            const std::string path = data.folder() + name;
            MakeSparseFile(path, static_cast<off_t>(size));
            const FileState before = FileState::Of(path);

            notifex::RecordingSink sink;
            CRPLList lists;
            CDatum datum;
            CRPLDlg dialog(lists, datum);
            dialog.askFiles = [&] { return std::vector<std::string>{loaded}; };
            dialog.OnLoad();
            ASSERT_EQ(dialog.ListCombo()->count(), 1);

            dialog.askFiles = [&] { return std::vector<std::string>{path}; };
            gOpened.clear();
            const ReadObserver observer = SetReadObserver(&RecordOpened);
            const long resident = StatusKb("VmRSS");
            ASSERT_TRUE(ResetPeakResident());
            dialog.OnLoad();
            const long grownKb = StatusKb("VmHWM") - resident;

            const std::string refusal = "The route position list \"" + path + "\" holds ";
            int refusals = 0;
            for (const notifex::Box& box : sink.boxes)
                refusals += box.text.rfind(refusal, 0) == 0;
            if (size > routes::kMostRoutePositionListBytes) {
                EXPECT_EQ(refusals, 1);
                // The refusal names the file: no second box calls it unreadable.
                EXPECT_EQ(sink.boxes.size(), 1u);
                EXPECT_LT(grownKb, 200L * 1024);
                EXPECT_EQ(dialog.ListCombo()->count(), 1);
                EXPECT_EQ(lists.size(), 1u);
                EXPECT_TRUE(FileState::Of(path) == before);
            } else {
                EXPECT_EQ(refusals, 0);
                EXPECT_NE(std::find(gOpened.begin(), gOpened.end(), path), gOpened.end());
            }
            SetReadObserver(observer);
        }
    }
}

// At the start, a list named in the list file but refused for its size is said once and stays
// named there: the file is still there, and once it is back under its limit the next start
// loads it again.
TEST(RoutePositionListsAtTheirLimits, AListRefusedAtTheStartStaysInTheListFile)
{
    const RefusalsInBoxes refusalsInBoxes;
    TestSettingsDrive settings;  // drive C: alone
    const quorl::test::TempDir& drive = settings.drive;
    TempDir data;
    const std::string loaded = data.folder() + "Cable A.csv";
    ASSERT_TRUE(WriteFileBytes(loaded, "1000,1000,0\n1000,3000,500\n3000,3000,0\n"));
    const std::string refused = data.folder() + "Pipe D.rlx";
    MakeSparseFile(refused, static_cast<off_t>(std::uint64_t{2} << 30));
    {
        CConfigFile file;
        ASSERT_TRUE(file.OpenForWrite(CRPLList::kListFileName, CRPLList::kListFileExtension));
        file.WriteSection("Route Position Lists", {refused, loaded});
        ASSERT_TRUE(file.Close());
    }
    notifex::RecordingSink sink;
    {
        CRPLList lists;
        EXPECT_TRUE(lists.Load());
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_EQ(lists[0]->path, loaded);
    }  // saved when the program ends
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text.rfind("The route position list \"" + refused + "\" holds ", 0), 0u);
    CConfigFile file;
    ASSERT_TRUE(file.OpenForRead(CRPLList::kListFileName, CRPLList::kListFileExtension));
    std::vector<std::string> paths;
    file.ReadSection(paths);
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> both{loaded, refused};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(paths, both);
}

}  // namespace
