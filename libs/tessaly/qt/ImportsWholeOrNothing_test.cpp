// An import that fills more than one database writes them all or none: a database its writer
// refuses is said once, by its name, and every list and file stays as it was, the command
// reporting nothing done.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "controls/ListCtrl.h"
#include "foundation/DataFolders.h"
#include "libs/tessaly/ExchangeTestLists.h"
#include "libs/tessaly/RouteDialogsTestRoutes.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/WaypointExports.h"
#include "libs/tessaly/qt/ExchangeLoadDlgs.h"
#include "libs/tessaly/qt/ExtractWaypointsDlg.h"
#include "libs/tessaly/qt/LibraryEditControls.h"
#include "tests/support/TestSupport.h"

namespace tessaly {
namespace {

using namespace tessaly::test;
using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

template <class Dialog>
void WhenShown(std::function<void(Dialog&)> act)
{
    QTimer::singleShot(0, [act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = dynamic_cast<Dialog*>(widget); dialog && dialog->isVisible()) {
                act(*dialog);
                return;
            }
        }
        ADD_FAILURE() << "no dialog shown";
    });
}

// A pipe where a database's list file goes: its writer refuses it (no file stands there) by
// its name and kind, as it refuses a list past its limit, and writes nothing.
void BlockWith(const std::string& path)
{
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

TEST(TessalyImportsWholeOrNothing, GpxWhoseRoutesAreRefusedImportsNoWaypoints)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    SmallLists lists;
    lists.waypoints.m_databaseName = "Main";
    ASSERT_EQ(lists.waypoints.GetAt(0)->WriteFile(), SaveOutcome::kWritten);
    ASSERT_EQ(lists.waypoints.WriteDatabase(), SaveOutcome::kWritten);
    lists.waypoints.SaveSettings();
    const std::string mainBefore = ReadFileBytes(lists.waypoints.GetDatabasePath());
    CRouteList trip;
    trip.m_databaseName = "Trip";
    BlockWith(trip.GetDatabasePath());

    const std::string gpx = drive.drive.folder() + "Trip.gpx";
    WriteFileBytes(gpx, R"(<gpx version="1.1"><wpt lat="50.5" lon="-1.25"><name>Wpt001</name></wpt>)"
                        R"(<rte><name>Leg</name><rtept lat="50" lon="-1"><name>P1</name></rtept>)"
                        R"(<rtept lat="50.1" lon="-1.1"><name>P2</name></rtept></rte></gpx>)");
    user.files = {gpx};
    WhenShown<CLoadGpxDlg>([](CLoadGpxDlg& dialog) {
        dialog.OnLoad();
        dialog.OnOK();
    });
    CGPX loaded;
    EXPECT_FALSE(LoadGpxData(&loaded, &lists.waypoints, &lists.routes));

    // One box: the refusal, by the route database's name.
    ASSERT_EQ(user.boxes.boxes.size(), 1u);
    EXPECT_NE(user.boxes.boxes[0].text.find(trip.GetDatabasePath()), std::string::npos) << user.boxes.boxes[0].text;
    // Neither the waypoint database nor a waypoint file of the import was written.
    CWaypointList tripWaypoints;
    tripWaypoints.m_databaseName = "Trip";
    EXPECT_FALSE(Exists(tripWaypoints.GetDatabasePath()));
    EXPECT_FALSE(Exists(CWaypoint::GetFilePath("Trip_Wpt001")));
    // The list is back on the database it had, which holds what it held.
    EXPECT_EQ(lists.waypoints.m_databaseName, "Main");
    ASSERT_EQ(lists.waypoints.GetSize(), 1);
    EXPECT_EQ(lists.waypoints.GetAt(0)->m_name, "Buoy & Bell");
    EXPECT_EQ(ReadFileBytes(lists.waypoints.GetDatabasePath()), mainBefore);
    std::filesystem::remove(trip.GetDatabasePath());
}

TEST(TessalyImportsWholeOrNothing, ExtractedWaypointsRefusedAreNotKept)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    WriteFileBytes(GetRoutesFolder() + "Coast.RFL", WriteTestRoute("Short", {"A", "B", "C"}) + "\n");
    CWaypointList list;
    list.m_databaseName = "Marks";
    BlockWith(list.GetDatabasePath());

    WhenShown<CExtractWaypointsDlg>([](CExtractWaypointsDlg& dialog) {
        dialog.RouteList()->SelectItem(0, true);
        dialog.RouteList()->SelectItem(2, true);
        dialog.OnRouteListClick();
        dialog.OnAdd();
        dialog.OnOK();
    });
    EXPECT_FALSE(ExtractWaypointsFromRoute(&list, nullptr));

    ASSERT_EQ(user.boxes.boxes.size(), 1u);
    EXPECT_NE(user.boxes.boxes[0].text.find(list.GetDatabasePath()), std::string::npos) << user.boxes.boxes[0].text;
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_FALSE(Exists(CWaypoint::GetFilePath("A")));
    EXPECT_FALSE(Exists(CWaypoint::GetFilePath("C")));
    std::filesystem::remove(list.GetDatabasePath());
}

}  // namespace
}  // namespace tessaly
