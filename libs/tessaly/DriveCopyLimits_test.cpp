// Copies of the library's files to a memory stick are sized first: a route's point file or a
// waypoint's file at 2 GiB is refused once by its name and kind without being read, nothing of
// it reaches the stick, no second box says the copy failed, and the file stays as it was. The
// files beside it are copied as before.
#include "libs/tessaly/RouteDialogsTestRoutes.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/RouteListDialogModel.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/Waypoint.h"
#include "libs/tessaly/WaypointListDialog.h"

#include "app/FileStateForTests.h"
#include "foundation/DataFolders.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

namespace {

// The 2 is made an off_t before the shift, because 2 << 30 is 2147483648, one more than a 32-bit
// int can hold.
constexpr off_t kTwoGiB = off_t{2} << 30;

// Memory grown, kB, while `copy` ran.
long PeakGrowthKb(const std::function<void()>& copy)
{
    const long resident = StatusKb("VmRSS");
    // The peak is reset after the resident size is read, so the difference counts what `copy` adds
    // and not an earlier, higher peak of the test process.
    EXPECT_TRUE(ResetPeakResident());
    copy();
    return StatusKb("VmHWM") - resident;
}

}  // namespace

TEST(DriveCopyLimits, ARouteFileAtTwoGiBIsRefusedByNameAndNotCopied)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    tessaly::CRouteList list;
    list.m_databaseName = "Coast";
    list.AddRoute(WriteTestRoute("Good", {"A", "B"}));
    list.AddRoute(WriteTestRoute("Huge", {"C", "D"}));
    tessaly::RouteListDialogModel model(&list);
    const std::string huge = list.GetAt(1)->m_filePath;
    // Lengthening by truncate changes the file's size without writing 2 GiB of data; the route's
    // own bytes stay at the front.
    ASSERT_EQ(::truncate(huge.c_str(), kTwoGiB), 0);
    // The state is taken after the lengthening, so the comparison at the end sees what the copy
    // alone did.
    const FileState before = FileState::Of(huge);
    const std::string stick = drive.drive.path().string() + "/stick/";
    fs::create_directories(stick);

    const long grown = PeakGrowthKb([&] { model.CopyToUsb({0, 1}, stick, "STICK"); });

    EXPECT_EQ(ReadFileBytes(stick + "Good.RTA"), ReadFileBytes(list.GetAt(0)->m_filePath));
    EXPECT_FALSE(fs::exists(stick + "Huge.RTA"));
    // One box for the route that was copied and one for the refusal; a separate failure message
    // would make it three.
    ASSERT_EQ(user.boxes.boxes.size(), 2u);
    EXPECT_EQ(user.boxes.boxes[0].text, "Good copied to STICK (" + stick + ")");
    // rfind from position 0 can match only at the start, so this checks the beginning of the text
    // and leaves the later wording free.
    EXPECT_EQ(user.boxes.boxes[1].text.rfind("The route point file \"" + huge + "\" holds 2 GiB", 0), 0u)
        << user.boxes.boxes[1].text;
    EXPECT_NE(user.boxes.boxes[1].text.find("It is not copied"), std::string::npos);
    EXPECT_TRUE(FileState::Of(huge) == before);
    // 200 * 1024 kB is 200 MiB, about a tenth of the file, so holding the whole file in memory
    // would break the limit.
    EXPECT_LT(grown, 200L * 1024);
}

TEST(DriveCopyLimits, AWaypointFileAtTwoGiBIsRefusedByNameAndMarkedNotCopied)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    for (const char* title : {"North", "South"}) {
        tessaly::CWaypoint waypoint;
        waypoint.SetDefaults();
        waypoint.m_fileTitle = waypoint.m_name = title;
        EXPECT_EQ(waypoint.WriteFile(), SaveOutcome::kWritten);
    }
    // The list file names one waypoint a line, and these titles must match the files written in
    // the loop above.
    ASSERT_TRUE(WriteFileBytes(GetWaypointsFolder() + "Harbour.WPL", "North\nSouth\n"));
    tessaly::CWaypointList list;
    list.m_databaseName = "Harbour";
    list.ReadDatabase();
    ASSERT_EQ(list.GetSize(), 2);
    const std::string huge = tessaly::CWaypoint::GetFilePath("South");
    // Lengthened only after ReadDatabase, so the list is built from ordinary files and the copy is
    // the first to meet the large one.
    ASSERT_EQ(::truncate(huge.c_str(), kTwoGiB), 0);
    const FileState before = FileState::Of(huge);
    tessaly::WaypointListDialog dialog(&list, nullptr, nullptr);
    quorl::test::TempDir stickFolder;
    const std::string stick = stickFolder.path().string() + "/";

    std::string report;
    const long grown = PeakGrowthKb([&] { report = dialog.CopyToDrive(stick, "KINGSTON"); });

    // The refused file keeps its line in the report with the ending added, and the copied one is
    // reported here too, which is why a single box is expected below.
    EXPECT_EQ(report, "Harbour copied to KINGSTON (" + stick + ")\n\ncopied North.WAY\ncopied South.WAY - not copied");
    EXPECT_TRUE(fs::exists(stick + "North.WAY"));
    EXPECT_FALSE(fs::exists(stick + "South.WAY"));
    ASSERT_EQ(user.boxes.boxes.size(), 1u);
    EXPECT_EQ(user.boxes.boxes[0].text.rfind("The settings file \"" + huge + "\" holds 2 GiB", 0), 0u)
        << user.boxes.boxes[0].text;
    EXPECT_TRUE(FileState::Of(huge) == before);
    EXPECT_LT(grown, 200L * 1024);
}
