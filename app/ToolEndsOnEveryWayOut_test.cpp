// Every way a chart tool can end that is not a menu command, for each tool that places or
// moves an object: Escape, another chart window brought forward (its tab, Ctrl+Tab, a click
// into a tiled window), a notice made with Ctrl+click, and the program closed. The screen, the files
// and a real next start agree, and hold only what was placed: a moved object stands where it
// stood before the move, never where the mouse rested.
#include "app/ChartWindowRules.h"
#include "app/ChildFrame.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FrameChartViewLinks.h"
#include "app/ModalWindowForTests.h"
#include "app/MouseForTests.h"
#include "app/ObjectCommands.h"
#include "app/PlacedChartFrameTest.h"
#include "app/PlacesForTests.h"
#include "charts/ManualNotices.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "foundation/DataFolders.h"
#include "outside/amendo/ManualNtmDlg.h"
#include "outside/buoys/Buoys.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tides/Casualty.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using mouse_test::Click;
using mouse_test::Send;
using places_test::Listed;
using places_test::Stored;

constexpr int kAddBuoyByMouse = 33366;

enum Tool {
    kPlaceWaypoints, kMoveWaypoint, kPlaceRoute, kMoveRoutePoint, kPlaceBoundary, kMoveMark,
    kMoveNotice, kMoveNoticeCorner, kPlaceBuoys, kMoveBuoy, kMoveCasualty,
};
enum WayOut { kEscape, kOtherTab, kCtrlTab, kClickIntoTiledWindow, kCtrlClick, kProgramClosed };

const char* const kToolNames[] = {"waypoints placed", "a waypoint moved", "a route placed", "a route point moved",
                                  "a boundary placed", "a boundary mark moved", "a notice moved",
                                  "a notice's corner moved", "buoys placed", "a buoy moved", "a casualty moved"};
const char* const kWayNames[] = {"Escape", "another window's tab clicked", "Ctrl+Tab", "a click into the other tiled window",
                                 "a notice made with Ctrl+click", "the program closed"};

// What the lists, the files or a next start hold: every position of each kind of object.
struct Held {
    std::vector<tagXY> waypoints, routePoints, marks, notices, buoys;
};

// A notice's reference position, then its corners.
std::vector<tagXY> Listed(const CManualNtmList& list)
{
    std::vector<tagXY> at;
    for (const auto& notice : list) {
        at.push_back({notice->m_longitude, notice->m_latitude});
        at.insert(at.end(), notice->m_points.begin(), notice->m_points.end());
    }
    return at;
}

// What the files hold: the databases named, the manual notices file and the buoy database.
Held StoredAll(const std::string& noticesFile)
{
    Held held{Stored<CWaypointList>("WDB1"), Stored<CRouteList>("RDB1"), Stored<CBoundaryList>("BDB1"), {}, {}};
    CManualNtmList notices(noticesFile);
    notices.Read();
    held.notices = Listed(notices);
    CBuoys buoys;
    EXPECT_TRUE(buoys.ReadDatabase("HARBOUR"));
    held.buoys = Listed(buoys);
    return held;
}

// The same places, in the same order, to the files' precision.
testing::AssertionResult Same(const std::vector<tagXY>& actual, const std::vector<tagXY>& expected)
{
    bool same = actual.size() == expected.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i)
        same = std::abs(actual[i].x - expected[i].x) < 1e-9 && std::abs(actual[i].y - expected[i].y) < 1e-9;
    if (same) return testing::AssertionSuccess();
    auto text = [](const std::vector<tagXY>& places) {
        std::string t;
        for (const tagXY& p : places) t += " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
        return t;
    };
    return testing::AssertionFailure() << actual.size() << " places:" << text(actual) << "\nwhere " << expected.size()
                                       << " were expected:" << text(expected);
}

void ExpectHolds(const Held& actual, const Held& expected, const char* where)
{
    SCOPED_TRACE(where);
    EXPECT_TRUE(Same(actual.waypoints, expected.waypoints)) << "waypoints";
    EXPECT_TRUE(Same(actual.routePoints, expected.routePoints)) << "routes";
    EXPECT_TRUE(Same(actual.marks, expected.marks)) << "boundaries";
    EXPECT_TRUE(Same(actual.notices, expected.notices)) << "manual notices";
    EXPECT_TRUE(Same(actual.buoys, expected.buoys)) << "buoys";
}

// The casualty's report as the chart shows it and its drift goes on from.
struct Report {
    tagXY reported, predicted;
    double reportedTime, driftTime;
    std::size_t track;
};

Report ReportOf(const CasualtyDef& c)
{
    return {c.reportedPosition, c.predictedPosition, c.reportedTime, c.driftTime, c.driftTrack.size()};
}

class ToolEndsOnEveryWayOutTest : public PlacedChartFrameTest, public testing::WithParamInterface<WayOut> {
protected:
    void SetUp() override
    {
        PlacedChartFrameTest::SetUp();
        // The moves start without their questions, but for the buoy's, which is always asked.
        ProgramOptions.WaypointMoveNoPrompt = ProgramOptions.RouteMoveNoPrompt = ProgramOptions.BoundaryMoveNoPrompt =
            ProgramOptions.NtmMoveNoPrompt = ProgramOptions.CasualtyMoveNoPrompt = true;
        ASSERT_TRUE(SaveProgramOptions());  // the frame reads them as it is made
    }
};

}  // namespace

TEST_P(ToolEndsOnEveryWayOutTest, WhatAToolHoldsIsPlacedOrPutBackHoweverItEnds)
{
    const WayOut way = GetParam();
    // Points of the tool's window: the user's objects, the tool's clicks, where the mouse rests.
    const places_test::OwnObjects own{
        {200, 40}, {{240, 120}, {240, 200}}, {{120, 230}, {180, 230}, {150, 270}}, {100, 120}};
    const QPoint ownNotice[] = {{300, 60}, {380, 60}, {340, 140}}, markedNotice(420, 220), ownCasualty(60, 250);
    const QPoint clicks[] = {{60, 50}, {160, 140}, {60, 200}};
    const QPoint resting(260, 90), ctrlClick(300, 250);

    for (int tool = kPlaceWaypoints; tool <= kMoveCasualty; ++tool) {
        SCOPED_TRACE(std::string(kToolNames[tool]) + ", then " + kWayNames[way]);
        EmptyLists();
        auto frame = MakeFrame();
        ConnectFrameChartViewLinks(*frame);
        ASSERT_NE(mouse_test::ShowWithStartCharts(*frame), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        // One chart window, whatever the last run left open.
        QMdiArea* area = frame->MdiArea();
        while (area->subWindowList().size() > 1) {
            area->subWindowList().back()->close();
            QCoreApplication::processEvents();
        }
        // A second window on the chart for the ways that bring one forward, arranged so.
        const bool tabs = way == kOtherTab;
        if ((area->viewMode() == QMdiArea::TabbedView) != tabs) ASSERT_TRUE(ChooseMenuCommand(*frame, kCmdTabStyle));
        if (way == kOtherTab || way == kCtrlTab || way == kClickIntoTiledWindow)
            ASSERT_TRUE(ChooseMenuCommand(*frame, kCmdNewWindow));
        if (way == kCtrlTab || way == kClickIntoTiledWindow) ASSERT_TRUE(ChooseMenuCommand(*frame, kCmdTileVertical));
        QCoreApplication::processEvents();
        CChildFrame* toolWindow = frame->GetActiveChartFrame();
        ASSERT_NE(toolWindow, nullptr);
        CQuorlView* view = toolWindow->GetQuorlView();
        ASSERT_NE(view, nullptr);
        auto at = [view](QPoint point) {
            tagXY position{0, 0};
            EXPECT_TRUE(view->PositionAt(point, position, true)) << point.x() << "," << point.y();
            return position;
        };
        at(resting);
        at(ctrlClick);

        // The user's own objects, saved.
        CWaypointList& waypoints = GetWaypointList();
        CRouteList& routes = GetRouteList();
        CBoundaryList& boundaries = GetBoundaryList();
        CBuoys& buoys = *frame->GetBuoys();
        CManualNtmList& notices = *frame->GetManualNtmList();
        CCasualty& casualties = *frame->GetCasualty();
        // Named as the next start finds them.
        waypoints.SetFileName("WDB1");
        routes.SetFileName("RDB1");
        boundaries.SetFileName("BDB1");
        Held expected;
        {
            ASSERT_TRUE(places_test::SaveOwnObjects(own, at, buoys));
            notices.clear();
            auto notice = std::make_unique<ManualNtmDef>();
            ResetManualNtm(*notice);
            notice->m_name = "NTM:1";
            for (const QPoint& p : ownNotice) notice->m_points.push_back(at(p));
            notices.push_back(std::move(notice));
            notices.ComputeCentre(0);
            // A notice marked by its position alone, which a click on it picks whole.
            notice = std::make_unique<ManualNtmDef>();
            ResetManualNtm(*notice);
            notice->m_name = "NTM:2";
            notice->m_longitude = at(markedNotice).x;
            notice->m_latitude = at(markedNotice).y;
            notices.push_back(std::move(notice));
            ASSERT_TRUE(notices.Save());
            casualties.casualties.clear();
            CasualtyDef casualty;
            casualty.Reset(1000.0);
            casualty.name = "Casualty 1";
            casualty.reportedPosition = casualty.predictedPosition = at(ownCasualty);
            casualty.driftTrack.push_back(at(ownCasualty));
            casualties.casualties.push_back(casualty);
            expected = {Listed(waypoints), Listed(routes), Listed(boundaries), Listed(notices), Listed(buoys)};
        }
        const Report reported = ReportOf(casualties.casualties[0]);
        const std::vector<tagXY> ownRoutePoints = expected.routePoints;

        // The tool, its clicks, and the mouse left resting.
        switch (tool) {
        case kPlaceWaypoints: ASSERT_TRUE(ChooseMenuCommand(*frame, objcommands::kAddWaypointByMouse)); break;
        case kPlaceRoute: ASSERT_TRUE(frame->OnWindowCommand(kCmdRouteByMouse)); break;
        case kPlaceBoundary: ASSERT_TRUE(frame->OnWindowCommand(kCmdBoundaryByMouse)); break;
        case kPlaceBuoys: ASSERT_TRUE(ChooseMenuCommand(*frame, kAddBuoyByMouse)); break;
        case kMoveWaypoint: Click(*view, own.waypoint); break;
        case kMoveRoutePoint: Click(*view, own.route[0]); break;
        case kMoveMark: Click(*view, own.boundary[0]); break;
        case kMoveNotice: Click(*view, markedNotice); break;
        case kMoveNoticeCorner: Click(*view, ownNotice[0]); break;
        case kMoveBuoy:
            sink.Script({notifex::kYes});  // "Do you want to move Buoy ..."
            Click(*view, own.buoy);
            break;
        case kMoveCasualty: Click(*view, ownCasualty); break;
        }
        const int placing = tool == kPlaceBoundary                           ? 3
                            : tool == kPlaceWaypoints || tool == kPlaceRoute ? 2
                            : tool == kPlaceBuoys                            ? 1
                                                                             : 0;
        for (int i = 0; i < placing; ++i) {
            const tagXY p = at(clicks[i]);
            Click(*view, clicks[i]);
            switch (tool) {
            case kPlaceWaypoints: expected.waypoints.push_back(p); break;
            case kPlaceRoute: expected.routePoints.push_back(p); break;
            case kPlaceBoundary: expected.marks.push_back(p); break;
            case kPlaceBuoys: expected.buoys.push_back(p); break;
            default: break;
            }
        }
        Send(*view, QEvent::MouseMove, resting);
        const int running = CQuorlView::GetToolState();
        ASSERT_TRUE(ToolHoldsAnObject(running));

        // The way out.
        switch (way) {
        case kEscape:
            if (tool == kPlaceRoute) {
                // A route drawn to its end goes to its dialog, whose OK stores it.
                EXPECT_TRUE(modal_test::WhileOpen<QDialog>(
                    [&] {
                        QTest::keyClick(view, Qt::Key_Escape);
                        return true;
                    },
                    [](QDialog& dialog) { dialog.accept(); }));
            } else {
                QTest::keyClick(view, Qt::Key_Escape);
            }
            break;
        case kOtherTab: {
            QTabBar* tabs = area->findChild<QTabBar*>();
            ASSERT_NE(tabs, nullptr);
            ASSERT_EQ(tabs->count(), 2);
            const QPoint other = tabs->tabRect(1 - tabs->currentIndex()).center();
            Send(*tabs, QEvent::MouseButtonPress, other);
            Send(*tabs, QEvent::MouseButtonRelease, other);
            break;
        }
        case kCtrlTab:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
            break;
        case kClickIntoTiledWindow: {
            CChildFrame* other = nullptr;
            for (QMdiSubWindow* window : area->subWindowList())
                if (window != toolWindow) other = qobject_cast<CChildFrame*>(window);
            ASSERT_NE(other, nullptr);
            ASSERT_NE(other->GetQuorlView(), nullptr);
            // Through the window system, as the skipper's click comes, so the window takes the focus.
            QTest::mouseClick(other->GetQuorlView(), Qt::LeftButton, Qt::NoModifier, {30, 30});
            break;
        }
        case kCtrlClick:
            EXPECT_TRUE(modal_test::WhileOpen<CManualNtmDlg>(
                [&] {
                    Send(*view, QEvent::MouseMove, ctrlClick);
                    QMouseEvent press(QEvent::MouseButtonPress, QPointF(ctrlClick),
                                      view->mapToGlobal(QPointF(ctrlClick)), Qt::LeftButton, Qt::LeftButton,
                                      Qt::ControlModifier);
                    QCoreApplication::sendEvent(view, &press);
                    return true;
                },
                [](CManualNtmDlg& dialog) { dialog.accept(); }));
            expected.notices.push_back(at(ctrlClick));
            break;
        case kProgramClosed:
            sink.Script({notifex::kYes});
            EXPECT_TRUE(frame->close());
            break;
        }
        QCoreApplication::processEvents();

        if (way == kCtrlClick) {
            // The notice is made and saved; the tool goes on with what it holds, and the
            // files hold it as it stood (a route being drawn is stored when its drawing ends).
            EXPECT_EQ(CQuorlView::GetToolState(), running);
            Held whileRunning = expected;
            if (tool == kPlaceRoute) whileRunning.routePoints = ownRoutePoints;
            ExpectHolds(StoredAll(notices.GetFilePath()), whileRunning, "the files while the tool runs");
        } else {
            EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
            if (way != kProgramClosed && way != kEscape)
                EXPECT_NE(frame->GetActiveChartFrame(), toolWindow) << "the other window is in front";
            // The screen shows what the files hold.
            const Held shown{Listed(waypoints), Listed(routes), Listed(boundaries), Listed(notices), Listed(buoys)};
            ExpectHolds(shown, expected, "the screen");
            const Report now = ReportOf(casualties.casualties[0]);
            EXPECT_TRUE(Same({now.reported, now.predicted}, {reported.reported, reported.predicted})) << "the casualty";
            EXPECT_EQ(now.reportedTime, reported.reportedTime) << "the casualty's report";
            EXPECT_EQ(now.driftTime, reported.driftTime) << "the casualty's drift";
            EXPECT_EQ(now.track, reported.track) << "the casualty's drift track";
            ExpectHolds(StoredAll(notices.GetFilePath()), expected, "the files");
        }

        // A real next start reads what the files hold.
        if (way != kProgramClosed) {
            sink.Script({notifex::kYes});
            EXPECT_TRUE(frame->close());
        }
        frame->StopEverything();
        const std::string noticesFile = notices.GetFilePath();
        frame.reset();
        EmptyLists();
        waypoints.name.clear();
        boundaries.name.clear();
        auto again = MakeFrame();
        ASSERT_EQ(again->StartUp(StartConfiguration::Standard), 1);
        Held started{Listed(waypoints), Listed(routes), Listed(boundaries),
                     Listed(*again->GetManualNtmList()), {}};
        started.buoys = StoredAll(noticesFile).buoys;
        ExpectHolds(started, expected, "the next start");
        again->GetBuoys()->CloseDatabase();
        again->StopEverything();
    }
}

std::string WayOutName(const testing::TestParamInfo<WayOut>& info)
{
    const char* const names[] = {"Escape", "OtherTab", "CtrlTab", "ClickIntoTiledWindow", "CtrlClick", "ProgramClosed"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, ToolEndsOnEveryWayOutTest,
                         testing::Values(kEscape, kOtherTab, kCtrlTab, kClickIntoTiledWindow, kCtrlClick, kProgramClosed),
                         WayOutName);
