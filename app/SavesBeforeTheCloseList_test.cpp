// Through a real start and a real close: every save the close makes is made before it says what
// could not be saved, the route position lists' list file, the NTv2 grid's last positions and
// the recent files among them, so that one that fails is in that list rather than lost after it.
#include "app/BoxesAtInputs.h"
#include "app/Profile.h"
#include "app/QuorlApp.h"
#include "app/ScratchHomeForTests.h"
#include "app/StartDriveForTests.h"
#include "foundation/ConfigFile.h"
#include "geodesy/Datum.h"
#include "geodesy/Ntv2.h"
#include "routes/RoutePositionLists.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <string>


namespace {

constexpr const char* kCloseList = "These files could not be saved as the program closed";

}  // namespace

TEST(SavesBeforeTheCloseList, TheRoutePositionListsGridPositionsAndRecentFilesAreSavedOrListedBeforeTheCloseEnds)
{
    StartDrive start;
    ASSERT_TRUE(start.Prepare());
    const ScratchHome scratch;
    const std::string profile = scratch.UserProfiles()[0];

    // A folder where the route position lists' list file goes.
    const std::string listFile = CConfigFile().MakeFilePath(CRPLList::kListFileName, CRPLList::kListFileExtension);
    std::filesystem::create_directories(listFile);
    // And one where the NTv2 grid's last positions go.
    const std::string gridFile = CConfigFile().MakeFilePath(CNTv2::kSettingsName);
    std::filesystem::create_directories(gridFile);
    const std::string recent = "/charts/Needles.tif";

    BoxesAtInputs boxes;
    {
        CQuorlApp quorl(QString::fromStdString(start.runtime.path().string()));
        boxes.frame = [&quorl] { return quorl.MainFrame(); };
        ASSERT_TRUE(quorl.InitInstance());
        CMainFrame* frame = quorl.MainFrame();
        ASSERT_NE(frame, nullptr);
        quorl.RecentFiles().Add(QString::fromStdString(recent));
        // A position converted through the NTv2 grid (NAD27 to NAD83, near Ottawa).
        double lat = 0, lon = 0;
        (void)frame->GetDatum()->m_NTv2.Forward(lat, lon, 45.4 / 57.29577951, -75.7 / 57.29577951);
        boxes.boxes.clear();
        boxes.Script({notifex::kYes});
        ASSERT_TRUE(frame->ShutDown());
        // Said: the list file among what the close could not save, with the reason.
        ASSERT_EQ(boxes.Beginning(kCloseList), 1) << boxes.All();
        std::string list;
        for (const notifex::Box& box : boxes.boxes)
            if (box.text.rfind(kCloseList, 0) == 0) list = box.text;
        EXPECT_NE(list.find("\"" + listFile + "\": a folder stands where the file goes."), std::string::npos) << list;
        EXPECT_NE(list.find("\"" + gridFile + "\": a folder stands where the file goes."), std::string::npos) << list;
        EXPECT_TRUE(frame->ShutDownSavesFailed());
        // Made: the recent files are in the profile once the close has said its list.
        EXPECT_NE(quorl::test::ReadFileBytes(profile).find(recent), std::string::npos);
        boxes.boxes.clear();
    }
    // Nothing more is written, or left unsaid, as the program object ends.
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.All();

    // The next start has the recent files.
    std::filesystem::remove_all(listFile);
    std::filesystem::remove_all(gridFile);
    CQuorlApp next(QString::fromStdString(start.runtime.path().string()));
    boxes.frame = [&next] { return next.MainFrame(); };
    ASSERT_TRUE(next.InitInstance());
    EXPECT_EQ(next.RecentFiles().Files(), QStringList{QString::fromStdString(recent)});
    boxes.Script({notifex::kYes});
    ASSERT_TRUE(next.MainFrame()->ShutDown());
}
