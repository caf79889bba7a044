// A chart window keeps what its last drawing of the routes worked out (which lines, symbols and
// labels show under the labels drawn after them) until something it was worked out from
// changes. A route edited through the chart window's own commands after a drawing is drawn
// anew: the window then shows what a window opened on the edited route shows.

#include "app/ChildFrame.h"
#include "app/DemoFrameTestSupport.h"
#include "app/MainFrame.h"
#include "app/MouseForTests.h"
#include "app/PlacedChartFrameTest.h"
#include "charts/qt/ChartLayers.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "foundation/DataFolders.h"
#include "foundation/ProgramOptions.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/qt/RouteDrawing.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QRect>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using mouse_test::Click;

class RouteDrawnAnewAfterItsEdit : public PlacedChartFrameTest {
protected:
    void SetUp() override
    {
        PlacedChartFrameTest::SetUp();
        ProgramOptions.RouteMoveNoPrompt = true;
        ASSERT_TRUE(SaveProgramOptions());
    }
    void TearDown() override
    {
        ChartLayers().Disconnect(ChartLayer::Routes);
        ChartLayers().Disconnect(ChartLayer::Waypoints);
        GetRouteList().SetFileName("");
        PlacedChartFrameTest::TearDown();
    }

    // A frame with its chart window open on the placed chart.
    std::unique_ptr<CMainFrame> OpenFrame()
    {
        auto frame = std::make_unique<CMainFrame>(nullptr, &profile);
        // The chart windows draw the program's routes, as the start connects them.
        ConnectRouteLayers(ChartLayers(), GetRouteList(), GetWaypointList(), *frame->GetBuoys());
        frame->resize(1000, 800);
        frame->show();
        frame->OpenStartCharts();
        QCoreApplication::processEvents();
        return frame;
    }

    static CQuorlView* ViewOf(CMainFrame& frame)
    {
        CChildFrame* chart = frame.GetActiveChartFrame();
        return chart ? chart->GetQuorlView() : nullptr;
    }
};

TEST_F(RouteDrawnAnewAfterItsEdit, ARoutePointMovedByMouseAfterADrawingIsDrawnWhereItWentWithWhatItUncovered)
{
    auto frame = OpenFrame();
    CQuorlView* view = ViewOf(*frame);
    ASSERT_NE(view, nullptr);
    CRouteList& routes = *frame->GetRouteList();
    routes.RemoveAll();  // the program's one route list outlives the frame
    routes.SetFileName("RDB1");

    // Two points on one pixel, the second's label the wider: it covers the first's wholly, and
    // the first's label is left out of the drawing.
    const QPoint both(200, 220), last(420, 300), moved(320, 120);
    tagXY at, end;
    ASSERT_TRUE(view->PositionAt(both, at, true));
    ASSERT_TRUE(view->PositionAt(last, end, true));
    CRoute route;
    route.name = "Covered";
    route.showLegLabels = false;
    for (const auto& [name, position] : {std::pair{"One", at}, std::pair{"Two and its longer name", at},
                                         std::pair{"Three", end}}) {
        CWaypoint w;
        w.name = name;
        w.position = position;
        w.labelMode = 1;
        route.AppendPoint(w);
    }
    routes.Add(route);
    const QImage before = view->grab().toImage();

    // Picked where both stand (the chooser of the objects there answered with its first) and
    // put down elsewhere: one of the two moves, and both labels show.
    QTimer::singleShot(0, [] {
        if (auto* chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            chooser->accept();
    });
    Click(*view, both);
    ASSERT_EQ(CQuorlView::GetToolState(), TOOL_MOVE_ROUTE_POINT);
    Click(*view, moved);
    ASSERT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
    const CRoute& edited = *routes.GetAt(1);
    ASSERT_NE(edited.GetPointAt(1)->waypoint.position, edited.GetPointAt(2)->waypoint.position);
    const QImage after = view->grab().toImage();
    EXPECT_NE(after, before);

    // A window opened on the edited route works out its drawing afresh.
    auto fresh = OpenFrame();
    CQuorlView* freshView = ViewOf(*fresh);
    ASSERT_NE(freshView, nullptr);
    const QImage expected = freshView->grab().toImage();
    ASSERT_EQ(expected.size(), after.size());
    // The chart's pixels around the route and its labels, clear of the on-screen clock in the
    // top left corner, which ticks between the two windows.
    const QRect around(160, 80, 440, 320);
    int differing = 0;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            differing += after.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    fresh->StopEverything();
    frame->StopEverything();
}

}  // namespace
