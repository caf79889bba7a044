// Route by mouse as a skipper makes one: the chart window's "Add Route > By Mouse", single
// clicks on the chart, a double click to end; the route sheet opens on the new route and OK
// keeps it. Clicks off the chart while a route, boundary or waypoints are placed. The mouse
// reaches the real chart view as Qt delivers it.

#include "app/AppTestSupport.h"
#include "app/ChartWindowRules.h"
#include "app/ChildFrame.h"
#include "app/DemoFrameTestSupport.h"
#include "app/MouseForTests.h"
#include "app/ObjectCommands.h"
#include "app/MainFrame.h"
#include "app/PlacedChartFrameTest.h"
#include "charts/ChartNames.h"
#include "chartview/QuorlView.h"
#include "controls/ColourPropertySheet.h"
#include "foundation/DataFolders.h"
#include "foundation/ProgramOptions.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using mouse_test::Click;
using mouse_test::Send;

// What a double click delivers to a widget: the first press and release, then the double-click
// event in place of the second press, then the second release.
void DoubleClick(QWidget& view, QPoint at)
{
    Send(view, QEvent::MouseMove, at);
    Send(view, QEvent::MouseButtonPress, at);
    Send(view, QEvent::MouseButtonRelease, at);
    Send(view, QEvent::MouseButtonDblClick, at);
    Send(view, QEvent::MouseButtonRelease, at);
}

class RouteByMouseTest : public PlacedChartFrameTest {
};

}  // namespace

TEST_F(RouteByMouseTest, ADoubleClickEndsTheRouteWithItsPointOnce)
{
    struct Case {
        const char* what;
        int singleClicks;  // of the three places, these get a single click first
        int doubleClickAt;  // the place of the double click
        int points;
    };
    const Case cases[] = {
        {"three clicks, then a double click on the third point", 3, 2, 3},
        {"two clicks, then a double click at a third place", 2, 2, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CMainFrame frame(nullptr, &profile);
        frame.resize(1000, 800);
        frame.show();
        frame.OpenStartCharts();
        CRouteList& routes = *frame.GetRouteList();
        routes.RemoveAll();  // the program's one route list outlives the frame
        routes.SetFileName("RDB1");
        CChildFrame* chart = frame.GetActiveChartFrame();
        ASSERT_NE(chart, nullptr);
        CQuorlView* view = chart->GetQuorlView();
        ASSERT_NE(view, nullptr);
        QCoreApplication::processEvents();
        // Three places well inside the chart (600 x 400 pixels at 1:1, from the top left corner).
        const std::vector<QPoint> places = {QPoint(60, 50), QPoint(160, 140), QPoint(260, 70)};
        std::vector<tagXY> expected;
        for (const QPoint& p : places) {
            tagXY at;
            ASSERT_TRUE(view->PositionAt(p, at, true)) << "the places lie on the chart";
            expected.push_back(at);
        }

        ASSERT_TRUE(frame.OnWindowCommand(kCmdRouteByMouse));
        ASSERT_EQ(CQuorlView::GetToolState(), TOOL_ADD_ROUTE);
        for (int i = 0; i < k.singleClicks; ++i) Click(*view, places[static_cast<std::size_t>(i)]);
        // The route sheet opens on the finished route; OK keeps it.
        int sheets = 0;
        QTimer::singleShot(0, [&sheets] {
            if (auto* sheet = qobject_cast<CColourPropertySheet*>(QApplication::activeModalWidget())) {
                ++sheets;
                sheet->accept();
            } else if (QWidget* other = QApplication::activeModalWidget()) {
                other->close();
            }
        });
        DoubleClick(*view, places[static_cast<std::size_t>(k.doubleClickAt)]);
        EXPECT_EQ(sheets, 1);
        EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);

        ASSERT_EQ(routes.GetCount(), 1);
        const CRoute& made = *routes.GetAt(1);
        ASSERT_EQ(made.GetPointCount(), k.points);
        for (int i = 1; i <= made.GetPointCount(); ++i) {
            const tagXY& p = made.GetPointAt(i)->waypoint.position;
            EXPECT_NEAR(p.x, expected[static_cast<std::size_t>(i - 1)].x, 1e-9) << i;
            EXPECT_NEAR(p.y, expected[static_cast<std::size_t>(i - 1)].y, 1e-9) << i;
        }
        const tagXY& a = made.GetPointAt(made.GetPointCount() - 1)->waypoint.position;
        const tagXY& b = made.GetPointAt(made.GetPointCount())->waypoint.position;
        EXPECT_TRUE(a.x != b.x || a.y != b.y) << "the last leg has a length";
        // The database file holds the route as finished.
        CRouteList stored;
        stored.name = routes.name;
        ASSERT_EQ(stored.Read(), 1) << routes.GetDatabasePath();
        ASSERT_EQ(stored.GetCount(), 1);
        EXPECT_EQ(stored.GetAt(1)->GetPointCount(), k.points);
        stored.RemoveAll();
        routes.RemoveAll();
        routes.SetFileName("");
        frame.StopEverything();
    }
}

// A route made by mouse is saved at once; when its database cannot be written (here its folder
// has become a plain file, which no user can write through, root included) the skipper is told,
// naming the file, and the route stays in the list to be saved elsewhere.
TEST_F(RouteByMouseTest, ARouteThatCannotBeSavedIsReportedAndKept)
{
    CMainFrame frame(nullptr, &profile);
    frame.resize(1000, 800);
    frame.show();
    frame.OpenStartCharts();
    CRouteList& routes = *frame.GetRouteList();
    routes.RemoveAll();
    routes.SetFileName("RDB1");
    CQuorlView* view = frame.GetActiveChartFrame()->GetQuorlView();
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();

    ASSERT_TRUE(frame.OnWindowCommand(kCmdRouteByMouse));
    Click(*view, QPoint(60, 50));
    Click(*view, QPoint(160, 140));
    const std::filesystem::path folder = std::filesystem::path(routes.GetDatabasePath()).parent_path();
    std::filesystem::remove_all(folder);
    { std::ofstream(folder) << "not a folder"; }
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            if (auto* sheet = qobject_cast<CColourPropertySheet*>(modal)) sheet->accept();
    });
    sink.boxes.clear();
    DoubleClick(*view, QPoint(260, 70));

    bool told = false;
    for (const notifex::Box& box : sink.boxes)
        told = told || box.text.find(routes.GetDatabasePath()) != std::string::npos;
    EXPECT_TRUE(told) << "no message names " << routes.GetDatabasePath();
    ASSERT_EQ(routes.GetCount(), 1);
    EXPECT_EQ(routes.GetAt(1)->GetPointCount(), 3);
    std::filesystem::remove(folder);
    routes.RemoveAll();
    routes.SetFileName("");
    frame.StopEverything();
}

// A command chosen (or the close) while a route is being placed ends the tool and saves the
// route as it then stands, without the point that followed the mouse; when that save fails (the
// database's folder has become a plain file since the last click) the skipper is told once,
// naming the file, and the route stays in the list with the points placed.
TEST_F(RouteByMouseTest, ARouteToolEndedByACommandSaysARouteThatCannotBeSavedOnce)
{
    CMainFrame frame(nullptr, &profile);
    frame.resize(1000, 800);
    frame.show();
    frame.OpenStartCharts();
    CRouteList& routes = *frame.GetRouteList();
    routes.RemoveAll();
    routes.SetFileName("RDB1");
    CQuorlView* view = frame.GetActiveChartFrame()->GetQuorlView();
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();

    ASSERT_TRUE(frame.OnWindowCommand(kCmdRouteByMouse));
    Click(*view, QPoint(60, 50));
    Click(*view, QPoint(160, 140));
    Send(*view, QEvent::MouseMove, QPoint(260, 70));
    ASSERT_EQ(routes.GetCount(), 1);
    ASSERT_EQ(routes.GetAt(1)->GetPointCount(), 3) << "the follower is shown";
    const std::string path = routes.GetDatabasePath();
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::filesystem::remove_all(folder);
    { std::ofstream(folder) << "not a folder"; }
    sink.boxes.clear();
    frame.CancelActiveViewTool();  // what every command and the close run first
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);

    int told = 0;
    for (const notifex::Box& box : sink.boxes)
        told += box.text.find(path) != std::string::npos ? 1 : 0;
    EXPECT_EQ(told, 1) << "messages naming " << path;
    ASSERT_EQ(routes.GetCount(), 1);
    EXPECT_EQ(routes.GetAt(1)->GetPointCount(), 2);
    std::filesystem::remove(folder);
    routes.RemoveAll();
    routes.SetFileName("");
    frame.StopEverything();
}

// A click off the chart while a boundary, waypoint or route is being placed: the object that
// followed the mouse on the chart stays where it was last shown and is placed there, and the
// tool goes on (or ends, for a single waypoint) as a click on the chart would make it. A second
// off-chart click at once places nothing: the new object has not moved from the one placed.
TEST_F(RouteByMouseTest, AClickOffTheChartPlacesWhereTheObjectFollowedAndGoesOn)
{
    // The waypoint and boundary databases in this drive's folders, as the start-up sets them.
    const std::string savedWaypointFolder = GetWaypointDatabaseFolder(), savedBoundaryFolder = GetBoundaryFolder();
    SetWaypointDatabaseFolder(GetWaypointsFolder());
    SetBoundaryFolder(GetBoundariesFolder());
    enum Kind { kBoundary, kWaypoints, kOneWaypoint, kRoute };
    const struct {
        const char* what;
        Kind kind;
    } cases[] = {
        {"boundary", kBoundary}, {"waypoints", kWaypoints}, {"one waypoint", kOneWaypoint}, {"route", kRoute}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMainFrame frame(nullptr, &profile);
        ProgramOptions.AllowMultipleWaypoints = c.kind == kWaypoints;  // after the frame read the options
        frame.resize(1000, 800);
        frame.show();
        frame.OpenStartCharts();
        CRouteList& routes = *frame.GetRouteList();
        CWaypointList& waypoints = *frame.GetWaypointList();
        CBoundaryList& boundaries = *frame.GetBoundaryList();
        routes.RemoveAll();
        waypoints.RemoveAll();
        boundaries.RemoveAll();
        routes.SetFileName("RDB1");
        waypoints.SetFileName("WDB1");
        boundaries.SetFileName("BDB1");
        CQuorlView* view = frame.GetActiveChartFrame()->GetQuorlView();
        ASSERT_NE(view, nullptr);
        QCoreApplication::processEvents();
        const QPoint a(60, 50), b(160, 140);
        const QPoint off(view->width() - 3, view->height() - 3);
        tagXY atA, atB, nowhere;
        ASSERT_TRUE(view->PositionAt(a, atA, true));
        ASSERT_TRUE(view->PositionAt(b, atB, true));
        ASSERT_FALSE(view->PositionAt(off, nowhere, true)) << "the window reaches beyond the chart";

        // The objects placed so far, the one following the mouse last.
        const auto placed = [&]() -> std::vector<tagXY> {
            std::vector<tagXY> at;
            if (c.kind == kBoundary) {
                if (const CBoundary* boundary = boundaries.GetAt(boundaries.GetCount()))
                    for (int i = 1; i <= boundary->GetMarkCount(); ++i) at.push_back(boundary->GetMark(i)->position);
            } else if (c.kind == kRoute) {
                if (const CRoute* route = routes.GetAt(routes.GetCount()))
                    for (int i = 1; i <= route->GetPointCount(); ++i)
                        at.push_back(route->GetPointAt(i)->waypoint.position);
            } else {
                for (int i = 1; i <= waypoints.GetCount(); ++i) at.push_back(waypoints.GetAt(i)->position);
            }
            return at;
        };
        switch (c.kind) {
        case kBoundary: ASSERT_TRUE(frame.OnWindowCommand(kCmdBoundaryByMouse)); break;
        case kRoute: ASSERT_TRUE(frame.OnWindowCommand(kCmdRouteByMouse)); break;
        default: ASSERT_TRUE(ChooseMenuCommand(frame, objcommands::kAddWaypointByMouse)); break;
        }
        ASSERT_NE(CQuorlView::GetToolState(), TOOL_NONE);

        // An off-chart click before the object was ever on the chart places nothing.
        Click(*view, off);
        EXPECT_EQ(placed().size(), 1u);

        if (c.kind != kOneWaypoint) Click(*view, a);
        Send(*view, QEvent::MouseMove, b);    // the object follows to b
        Send(*view, QEvent::MouseMove, off);  // and stays there off the chart
        Click(*view, off);
        std::vector<tagXY> now = placed();
        const std::size_t expected = c.kind == kOneWaypoint ? 1 : 3;
        ASSERT_EQ(now.size(), expected);
        const tagXY& atPlaced = now[expected == 1 ? 0 : 1];
        EXPECT_NEAR(atPlaced.x, atB.x, 1e-9);
        EXPECT_NEAR(atPlaced.y, atB.y, 1e-9);
        if (c.kind == kOneWaypoint) {
            EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
        } else {
            EXPECT_NE(CQuorlView::GetToolState(), TOOL_NONE);
            Click(*view, off);  // at once again: nothing more
            EXPECT_EQ(placed().size(), expected);
        }
        view->CancelTool();
        frame.StopEverything();
        routes.RemoveAll();
        waypoints.RemoveAll();
        boundaries.RemoveAll();
        routes.SetFileName("");
        waypoints.SetFileName("");
        boundaries.SetFileName("");
    }
    SetWaypointDatabaseFolder(savedWaypointFolder);
    SetBoundaryFolder(savedBoundaryFolder);
}
