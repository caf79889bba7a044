// A move on the chart ends in one state on the screen and in the file: a buoy, a notice's
// corner or a route point dropped by a click off the chart, and a waypoint or buoy whose move
// was abandoned by closing the chart window before the next save, go back where they stood,
// as their files hold them; a casualty's move ended so gives the casualty back with its report.
#include "app/ChildFrame.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FrameChartViewLinks.h"
#include "app/MouseForTests.h"
#include "app/ObjectCommands.h"
#include "app/PlacedChartFrameTest.h"
#include "app/PlacesForTests.h"
#include "charts/ManualNotices.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "foundation/DataFolders.h"
#include "outside/buoys/Buoys.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tides/Casualty.h"

#include <QCoreApplication>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using mouse_test::Click;
using mouse_test::Send;

constexpr int kSaveBuoys = 33359;

bool Near(const tagXY& a, const tagXY& b) { return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9; }

class MovesEndInOneStateTest : public PlacedChartFrameTest {
protected:
    void SetUp() override
    {
        PlacedChartFrameTest::SetUp();
        ProgramOptions.WaypointMoveNoPrompt = ProgramOptions.RouteMoveNoPrompt = ProgramOptions.NtmMoveNoPrompt = true;
        ASSERT_TRUE(SaveProgramOptions());  // the frame reads them as it is made
    }
};

}  // namespace

TEST_F(MovesEndInOneStateTest, AMoveNotPlacedOnTheChartGoesBackOnTheScreenAndStaysInTheFile)
{
    enum Object { kBuoy, kNoticeCorner, kRoutePoint, kWaypoint };
    enum Ending { kClickOffTheChart, kChartWindowClosed };
    const struct {
        const char* what;
        Object object;
        Ending ending;
    } cases[] = {
        {"a buoy dropped by a click off the chart", kBuoy, kClickOffTheChart},
        {"a notice's corner dropped by a click off the chart", kNoticeCorner, kClickOffTheChart},
        {"a route point dropped by a click off the chart", kRoutePoint, kClickOffTheChart},
        {"a waypoint's move abandoned by closing the chart window, then Waypoints > All Labels", kWaypoint,
         kChartWindowClosed},
        {"a buoy's move abandoned by closing the chart window, then Buoys > Save Database", kBuoy, kChartWindowClosed},
    };
    const QPoint own(120, 100), resting(260, 170);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto frame = MakeFrame();
        ConnectFrameChartViewLinks(*frame);
        CQuorlView* view = mouse_test::ShowWithStartCharts(*frame);
        ASSERT_NE(view, nullptr);
        tagXY start, rest, nowhere;
        ASSERT_TRUE(view->PositionAt(own, start, true));
        ASSERT_TRUE(view->PositionAt(resting, rest, true));
        // A point of the window beyond the chart's edge.
        QPoint offChart(view->width() - 2, view->height() - 2);
        ASSERT_FALSE(view->PositionAt(offChart, nowhere, true)) << view->width() << " x " << view->height();

        // The object, saved, and how the list and the file see it.
        CBuoys& buoys = *frame->GetBuoys();
        CManualNtmList& notices = *frame->GetManualNtmList();
        CWaypointList& waypoints = GetWaypointList();
        CRouteList& routes = GetRouteList();
        std::function<tagXY()> listed, stored;
        switch (c.object) {
        case kBuoy: {
            buoys.CloseDatabase();
            std::filesystem::remove(GetBuoysFolder() + "HARBOUR.BOY");
            ASSERT_TRUE(buoys.ReadDatabase("HARBOUR"));
            BuoyDef buoy;
            buoys.SetDefault(buoy);
            buoy.longitude = start.x;
            buoy.latitude = start.y;
            buoys.Add(buoy);
            ASSERT_TRUE(buoys.WriteDatabase());
            listed = [&buoys] { return tagXY{buoys.GetAt(0).longitude, buoys.GetAt(0).latitude}; };
            stored = [] {
                CBuoys file;
                EXPECT_TRUE(file.ReadDatabase("HARBOUR"));
                return file.GetSize() == 1 ? tagXY{file.GetAt(0).longitude, file.GetAt(0).latitude} : tagXY{0, 0};
            };
            sink.Script({notifex::kYes});  // "Do you want to move Buoy ..."
            break;
        }
        case kNoticeCorner: {
            notices.clear();
            auto notice = std::make_unique<ManualNtmDef>();
            ResetManualNtm(*notice);
            notice->m_name = "NTM:1";
            for (const QPoint& p : {own, QPoint(200, 60), QPoint(180, 200)}) {
                tagXY at;
                ASSERT_TRUE(view->PositionAt(p, at, true));
                notice->m_points.push_back(at);
            }
            notices.push_back(std::move(notice));
            notices.ComputeCentre(0);
            ASSERT_TRUE(notices.Save());
            listed = [&notices] { return notices[0]->m_points[0]; };
            stored = [&notices] {
                CManualNtmList file(notices.GetFilePath());
                file.Read();
                return file.size() == 1 ? file[0]->m_points[0] : tagXY{0, 0};
            };
            break;
        }
        case kRoutePoint:
        case kWaypoint: {
            CWaypoint w;
            w.name = "OWN";
            w.position = start;
            if (c.object == kWaypoint) {
                waypoints.name = "WDB1";
                ASSERT_EQ(waypoints.Add(w), 1);
                ASSERT_GE(waypoints.Write(), 1);
                listed = [&waypoints] { return waypoints.GetAt(1)->position; };
                stored = [] {
                    CWaypointList file;
                    file.name = "WDB1";
                    file.Read();
                    return file.GetCount() == 1 ? file.GetAt(1)->position : tagXY{0, 0};
                };
            } else {
                CRoute route;
                route.name = "OWNROUTE";
                route.AppendPoint(w);
                w.position = rest;
                w.position.y += 0.0001;
                route.AppendPoint(w);
                routes.name = "RDB1";
                ASSERT_EQ(routes.Add(route), 1);
                ASSERT_GE(routes.Write(), 1);
                listed = [&routes] { return routes.GetAt(1)->GetPointAt(1)->waypoint.position; };
                stored = [] {
                    CRouteList file;
                    file.name = "RDB1";
                    file.Read();
                    return file.GetCount() == 1 ? file.GetAt(1)->GetPointAt(1)->waypoint.position : tagXY{0, 0};
                };
            }
            break;
        }
        }

        // The move: picked, dragged to rest, then ended without a click on the chart.
        Click(*view, own);
        ASSERT_NE(CQuorlView::GetToolState(), TOOL_NONE);
        Send(*view, QEvent::MouseMove, resting);
        ASSERT_TRUE(Near(listed(), rest)) << "the object follows the mouse";
        if (c.ending == kClickOffTheChart) {
            Click(*view, offChart);
        } else {
            frame->GetActiveChartFrame()->close();
            QCoreApplication::processEvents();
            // The next save, of something else.
            if (c.object == kWaypoint)
                ASSERT_TRUE(ChooseMenuCommand(*frame, objcommands::kAllLabelsCommands[1]));
            else
                ASSERT_TRUE(ChooseMenuCommand(*frame, kSaveBuoys));
        }
        EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
        EXPECT_TRUE(Near(stored(), start)) << "the file holds it where it stood";
        EXPECT_TRUE(Near(listed(), stored())) << "the screen shows what the file holds";

        buoys.CloseDatabase();
        notices.clear();
        EXPECT_TRUE(notices.Save());
        waypoints.RemoveAll();
        routes.RemoveAll();
        frame->StopEverything();
    }
}

// A casualty's move ended without the click that drops it (a click off the chart, the chart
// window closed, a command of the frame) gives the casualty back as it was: its reported
// position and time, its drift time and its drift track, so its drift goes on from there.
TEST_F(MovesEndInOneStateTest, ACasualtyMoveEndedUnplacedGivesBackItsReportAndDrift)
{
    ProgramOptions.CasualtyMoveNoPrompt = true;
    ASSERT_TRUE(SaveProgramOptions());  // the frame reads them as it is made
    enum Ending { kClickOffTheChart, kChartWindowClosed, kCommand };
    const struct {
        const char* what;
        Ending ending;
    } cases[] = {
        {"a click off the chart", kClickOffTheChart},
        {"the chart window closed", kChartWindowClosed},
        {"Waypoints > All Labels chosen", kCommand},
    };
    const QPoint own(120, 100), resting(260, 170);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto frame = MakeFrame();
        ConnectFrameChartViewLinks(*frame);
        CQuorlView* view = mouse_test::ShowWithStartCharts(*frame);
        ASSERT_NE(view, nullptr);
        tagXY start;
        ASSERT_TRUE(view->PositionAt(own, start, true));
        CCasualty& casualties = *frame->GetCasualty();
        places_test::SetOwnCasualty(casualties, start);

        Click(*view, own);
        ASSERT_EQ(CQuorlView::GetToolState(), TOOL_MOVE_CASUALTY);
        Send(*view, QEvent::MouseMove, resting);
        ASSERT_FALSE(Near(casualties.casualties[0].reportedPosition, start)) << "the casualty follows the mouse";
        switch (c.ending) {
        case kClickOffTheChart: Click(*view, {view->width() - 2, view->height() - 2}); break;
        case kChartWindowClosed: frame->GetActiveChartFrame()->close(); break;
        case kCommand: {
            // A command of the waypoint database, which needs one.
            CWaypoint w;
            w.name = "OTHER";
            ASSERT_TRUE(view->PositionAt({40, 40}, w.position, true));
            GetWaypointList().name = "WDB1";
            ASSERT_EQ(GetWaypointList().Add(w), 1);
            ASSERT_TRUE(ChooseMenuCommand(*frame, objcommands::kAllLabelsCommands[1]));
            break;
        }
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
        const CasualtyDef& now = casualties.casualties[0];
        EXPECT_TRUE(Near(now.reportedPosition, start));
        EXPECT_TRUE(Near(now.predictedPosition, start));
        EXPECT_EQ(now.reportedTime, 1000.0);
        EXPECT_EQ(now.driftTime, 1000.0);
        EXPECT_EQ(now.driftTrack.size(), 1u);
        GetWaypointList().RemoveAll();
        frame->StopEverything();
    }
}
