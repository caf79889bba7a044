// Commands that change the waypoint and the route database together, past one database's
// limit, through a real start, the menu command and its own windows: the refusal is the one
// box (besides the questions the user answered), nothing is reported done, and both databases
// stay as they were, in their lists and in their files byte for byte.
#include "app/BoxesAtInputs.h"
#include "app/DemoFrameTestSupport.h"
#include "app/ModalWindowForTests.h"
#include "app/ObjectCommands.h"
#include "app/OverlayRules.h"
#include "app/QuorlApp.h"
#include "app/StartDriveForTests.h"
#include "controls/ListCtrl.h"
#include "foundation/DataFolders.h"
#include "overlays/qt/ExtractWaypointsDlg.h"
#include "platform/qt/Text1252.h"
#include "routes/DatabaseLimits.h"
#include "routes/FullDatabasesForTests.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using namespace routes::fulldatabases;

CWaypoint Point(const char* name, double latitude)
{
    CWaypoint point;
    point.name = name;
    point.position = {-1.6 * 0.017453292519943295, latitude * 0.017453292519943295};
    return point;
}

// The route database "Passage": one route of three points, named in the settings as the Open
// command names it; its path.
std::string WritePassage()
{
    CRouteList list;
    CRoute route;
    route.name = "Needles";
    for (const char* name : {"A", "B", "C"})
        route.AppendPoint(Point(name, 50.6 + name[0] * 1e-3));
    list.Add(route);
    list.SetFileName("Passage");
    const std::string path = GetRoutesFolder() + "Passage.RTE";
    EXPECT_EQ(CRouteFile().WriteDatabase(path, list), 1);
    return path;
}

// The waypoint database `name`, written by the program's writer and named in the settings.
std::string WriteWaypoints(const char* name, CWaypointList& list)
{
    list.SetFileName(name);
    const std::string path = GetWaypointsFolder() + name + ".WPT";
    EXPECT_EQ(CWaypointFile().WriteDatabase(path, list), 1);
    return path;
}

// Chooses `path` in the next file dialog shown while it lives.
struct Databases {
    std::string waypointPath, routePath, waypointBytes, routeBytes;
    int waypoints = 0;

    void Keep()
    {
        waypointBytes = quorl::test::ReadFileBytes(waypointPath);
        routeBytes = quorl::test::ReadFileBytes(routePath);
    }
    // The lists and the files as they were.
    void ExpectKept(const char* waypointName) const
    {
        EXPECT_EQ(::GetWaypointList().GetCount(), waypoints);
        EXPECT_EQ(::GetWaypointList().name, waypointName);
        ASSERT_EQ(::GetRouteList().GetCount(), 1);
        EXPECT_EQ(::GetRouteList().name, "Passage");
        EXPECT_EQ(::GetRouteList().GetAt(1)->name, "Needles");
        EXPECT_TRUE(quorl::test::ReadFileBytes(waypointPath) == waypointBytes);
        EXPECT_TRUE(quorl::test::ReadFileBytes(routePath) == routeBytes);
    }
};

// A real start on the drive, `work` done in the frame, and the close.
void RunProgram(const StartDrive& start, BoxesAtInputs& sink, const std::function<void(CMainFrame&)>& work)
{
    CQuorlApp quorl(QString::fromStdString(start.runtime.path().string()));
    sink.frame = [&quorl] { return quorl.MainFrame(); };
    ASSERT_TRUE(quorl.InitInstance());
    sink.boxes.clear();
    work(*quorl.MainFrame());
    sink.boxes.clear();
    sink.Script({notifex::kYes});
    EXPECT_TRUE(quorl.MainFrame()->ShutDown());
    sink.frame = nullptr;
}

}  // namespace

// The waypoint database written to just under its limit; three route points added from the
// route database, then OK: the refusal is said once and nothing else, the window stays open for
// waypoints to be removed, and Cancel leaves both databases as they were.
TEST(TwoDatabaseChangesPastALimit, ExtractWaypointsIntoAFullDatabaseSaysItsRefusalOnceAndChangesNothing)
{
    StartDrive start;
    ASSERT_TRUE(start.Prepare());
    const quorl::test::TempDir home;
    const quorl::test::ScopedEnv homeEnv{"HOME", home.path().c_str()};
    Databases before;
    before.routePath = WritePassage();
    {
        CWaypointList full;
        FillWaypoints(full, routes::kMostWaypointDatabaseBytes, 16, 4000);
        before.waypoints = full.GetCount();
        before.waypointPath = WriteWaypoints("Survey", full);
    }
    before.Keep();

    BoxesAtInputs sink;
    RunProgram(start, sink, [&](CMainFrame& frame) {
        ASSERT_EQ(::GetWaypointList().GetCount(), before.waypoints);
        std::size_t boxesAfterOk = 0;
        bool stayedOpen = false;
        int added = 0;
        EXPECT_TRUE(modal_test::WhileOpen<CExtractWaypointsDlg>(
            [&] { return ChooseMenuCommand(frame, objcommands::kExtractWaypoints); },
            [&](CExtractWaypointsDlg& dialog) {
                const auto& databases = dialog.Model().databases;
                const auto passage = std::find(databases.begin(), databases.end(), "Passage");
                ASSERT_NE(passage, databases.end());
                dialog.SelectDatabase(static_cast<int>(passage - databases.begin()));
                dialog.SelectRoute(0);
                for (int row = 0; row < dialog.RouteList()->GetItemCount(); ++row)
                    dialog.RouteList()->SelectItem(row, true);
                dialog.UpdateButtons();
                dialog.Add();
                added = ::GetWaypointList().GetCount() - before.waypoints;
                dialog.OkButton()->click();
                boxesAfterOk = sink.boxes.size();
                stayedOpen = dialog.isVisible();
                dialog.reject();
            }));
        EXPECT_EQ(added, 3);
        EXPECT_EQ(boxesAfterOk, 1u) << sink.All();
        EXPECT_EQ(sink.boxes.size(), 1u) << sink.All();
        EXPECT_EQ(sink.Beginning("The waypoint database \"" + before.waypointPath + "\" would hold "), 1) << sink.All();
        EXPECT_TRUE(stayedOpen);
        before.ExpectKept("Survey");
    });
    before.ExpectKept("Survey");
}

// A GPX file of a survey's marks, more than a waypoint database holds, and a route: the user
// agrees to both databases being replaced, and the waypoints' refusal replaces neither.
TEST(TwoDatabaseChangesPastALimit, AGpxImportOfWaypointsAndRoutesPastALimitReplacesNeitherDatabase)
{
    StartDrive start;
    ASSERT_TRUE(start.Prepare());
    const quorl::test::TempDir home;
    const quorl::test::ScopedEnv homeEnv{"HOME", home.path().c_str()};
    Databases before;
    before.routePath = WritePassage();
    {
        CWaypointList marks;
        marks.Add(Point("Nab", 50.66));
        marks.Add(Point("Bembridge", 50.69));
        before.waypoints = marks.GetCount();
        before.waypointPath = WriteWaypoints("Marks", marks);
    }
    before.Keep();
    const std::string gpx = start.drive.folder() + "Soundings.gpx";
    {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<gpx version=\"1.1\" creator=\"survey\">\r\n";
        for (std::size_t i = 0; i < 400000; ++i) {
            const CWaypoint mark = SurveyMark(i);
            text += "<wpt lat=\"" + std::to_string(mark.position.y * 57.29577951308232) + "\" lon=\"" +
                    std::to_string(mark.position.x * 57.29577951308232) + "\">\r\n<name>" + mark.name +
                    "</name>\r\n</wpt>\r\n";
        }
        text += "<rte>\r\n<name>Approach</name>\r\n";
        for (const char* name : {"X", "Y"})
            text += "<rtept lat=\"50.7\" lon=\"-1.1\">\r\n<name>" + std::string(name) + "</name>\r\n</rtept>\r\n";
        text += "</rte>\r\n</gpx>\r\n";
        ASSERT_TRUE(quorl::test::WriteFileBytes(gpx, text));
    }

    BoxesAtInputs sink;
    RunProgram(start, sink, [&](CMainFrame& frame) {
        sink.Script({notifex::kYes, notifex::kYes});
        {
            quorl::test::FileChooser chooser(platform::qt::FromFileName(gpx));
            ASSERT_TRUE(ChooseMenuCommand(frame, menurules::kGpxLoad));
        }
        const int questions = sink.Beginning("The waypoint database \"Marks\" (") +
                              sink.Beginning("The route database \"Passage\" (");
        EXPECT_EQ(questions, 2) << sink.All();
        CWaypointList probe;
        probe.name = "Soundings";
        EXPECT_EQ(sink.Beginning("The waypoint database \"" + probe.GetDatabasePath() + "\" would hold "), 1)
            << sink.All();
        EXPECT_EQ(sink.boxes.size(), 3u) << sink.All();
        before.ExpectKept("Marks");
        EXPECT_FALSE(std::filesystem::exists(probe.GetDatabasePath()));
        EXPECT_FALSE(std::filesystem::exists(GetRoutesFolder() + "Soundings.RTE"));
    });
    before.ExpectKept("Marks");
}
