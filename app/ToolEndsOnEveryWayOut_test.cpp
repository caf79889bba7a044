// Every way a chart tool can end, for each tool that places or moves an object or holds a
// value of its own: the click that places it, Escape, another chart window brought forward (its
// tab, Ctrl+Tab, a click into a tiled window), a notice made with Ctrl+click, and the program
// closed. The screen, the files and a real next start agree, and hold only what was placed: a
// moved object stands where the click dropped it, or where it stood before the move, never
// where the mouse rested; the anchor watch and the wreck search keep what was chosen before
// until a click or a release sets them.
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
#include "charts/qt/ChartLayers.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "app/CommandRules.h"
#include "app/ConsolePane.h"
#include "app/FrameLayout.h"
#include "app/FrameMeasuring.h"
#include "app/OverlayRules.h"
#include "chartview/ContextMenus.h"
#include "foundation/DataFolders.h"
#include "geodesy/Spheroid.h"
#include "instruments/Vessel.h"
#include "outside/amendo/ManualNtmDlg.h"
#include "overlays/Wrecks.h"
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
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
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
    kMoveNotice, kMoveNoticeCorner, kPlaceBuoys, kMoveBuoy, kMoveCasualty, kAppendRoutePoints, kPrependRoutePoints,
    kPlaceNoticeBoundary,
};
constexpr int kAddToRouteByMouse = 6;  // the route-point menu's "Add to Route" > "By Mouse"
enum WayOut { kEscape, kOtherTab, kCtrlTab, kClickIntoTiledWindow, kCtrlClick, kProgramClosed, kPlacingClick };

const char* const kToolNames[] = {"waypoints placed", "a waypoint moved", "a route placed", "a route point moved",
                                  "a boundary placed", "a boundary mark moved", "a notice moved",
                                  "a notice's corner moved", "buoys placed", "a buoy moved", "a casualty moved",
                                  "route points appended", "route points prepended", "a notice's boundary placed"};
const char* const kWayNames[] = {"Escape", "another window's tab clicked", "Ctrl+Tab", "a click into the other tiled window",
                                 "a notice made with Ctrl+click", "the program closed", "the placing click"};

// What the lists, the files or a next start hold: every position of each kind of object.
struct Held {
    std::vector<tagXY> waypoints, routePoints, marks, notices, buoys;
};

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

    // The frame's chart windows as the way out needs them: one window, or a second one on the
    // chart, tabbed or tiled; the tool runs in the active one.
    struct Windows {
        QMdiArea* area = nullptr;
        CChildFrame* tool = nullptr;
        CQuorlView* view = nullptr;
    };
    void Arrange(CMainFrame& frame, WayOut way, Windows& windows)
    {
        ConnectFrameChartViewLinks(frame);
        ASSERT_NE(mouse_test::ShowWithStartCharts(frame), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        // One chart window, whatever the last run left open.
        QMdiArea* area = frame.MdiArea();
        while (area->subWindowList().size() > 1) {
            area->subWindowList().back()->close();
            QCoreApplication::processEvents();
        }
        // A second window on the chart for the ways that bring one forward, arranged so.
        const bool tabs = way == kOtherTab;
        if ((area->viewMode() == QMdiArea::TabbedView) != tabs) ASSERT_TRUE(ChooseMenuCommand(frame, kCmdTabStyle));
        if (way == kOtherTab || way == kCtrlTab || way == kClickIntoTiledWindow)
            ASSERT_TRUE(ChooseMenuCommand(frame, kCmdNewWindow));
        if (way == kCtrlTab || way == kClickIntoTiledWindow) ASSERT_TRUE(ChooseMenuCommand(frame, kCmdTileVertical));
        QCoreApplication::processEvents();
        windows.area = area;
        windows.tool = frame.GetActiveChartFrame();
        ASSERT_NE(windows.tool, nullptr);
        windows.view = windows.tool->GetQuorlView();
        ASSERT_NE(windows.view, nullptr);
    }

    // The way out taken while the tool runs, but the placing click, which is the tool's own.
    // Escape on a route drawn to its end answers its dialog with OK; the click into the other
    // tiled window falls where `underClick` is drawn there, or near its corner without one;
    // Ctrl+click makes a notice at `ctrlClick`.
    void TakeWayOut(CMainFrame& frame, const Windows& windows, WayOut way, bool escapeOpensRouteDialog,
                    QPoint ctrlClick, const std::optional<tagXY>& underClick)
    {
        CQuorlView* view = windows.view;
        switch (way) {
        case kEscape:
            if (escapeOpensRouteDialog) {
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
            QTabBar* tabs = windows.area->findChild<QTabBar*>();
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
            for (QMdiSubWindow* window : windows.area->subWindowList())
                if (window != windows.tool) other = qobject_cast<CChildFrame*>(window);
            ASSERT_NE(other, nullptr);
            CQuorlView* otherView = other->GetQuorlView();
            ASSERT_NE(otherView, nullptr);
            QPoint click(30, 30);
            if (underClick) {
                const double p[2] = {underClick->x, underClick->y};
                POINT drawn{};
                ASSERT_EQ(otherView->GetDocument()->m_chart.GeoToScreen(p, &drawn, 1), 1);
                click = {drawn.x, drawn.y};
                ASSERT_TRUE(otherView->rect().contains(click)) << click.x() << "," << click.y();
            }
            // Through the window system, as the skipper's click comes, so the window takes the focus.
            QTest::mouseClick(otherView, Qt::LeftButton, Qt::NoModifier, click);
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
            break;
        case kProgramClosed:
            sink.Script({notifex::kYes});
            EXPECT_TRUE(frame.close());
            break;
        case kPlacingClick: break;
        }
        QCoreApplication::processEvents();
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

    CQuorlView::SetContextMenuRunner(
        [](const CContextMenu& menu, QWidget*) { return menu.Has(kAddToRouteByMouse) ? kAddToRouteByMouse : 0; });
    for (int tool = kPlaceWaypoints; tool <= kPlaceNoticeBoundary; ++tool) {
        SCOPED_TRACE(std::string(kToolNames[tool]) + ", then " + kWayNames[way]);
        EmptyLists();
        auto frame = MakeFrame();
        Windows windows;
        Arrange(*frame, way, windows);
        if (HasFatalFailure()) return;
        CChildFrame* toolWindow = windows.tool;
        CQuorlView* view = windows.view;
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
            const std::vector<QPoint> corners(std::begin(ownNotice), std::end(ownNotice));
            ASSERT_TRUE(places_test::SaveOwnNotices(notices, corners, markedNotice, at));
            places_test::SetOwnCasualty(casualties, at(ownCasualty));
            expected = {Listed(waypoints), Listed(routes), Listed(boundaries), Listed(notices), Listed(buoys)};
        }
        const Report reported = ReportOf(casualties.casualties[0]);
        const tagXY ownWaypoint = expected.waypoints[0];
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
        case kAppendRoutePoints:
        case kPrependRoutePoints: {
            // The menu of the route's last point appends, of its first prepends.
            const QPoint end = tool == kAppendRoutePoints ? own.route.back() : own.route.front();
            Send(*view, QEvent::MouseMove, end);
            QMouseEvent right(QEvent::MouseButtonPress, QPointF(end), view->mapToGlobal(QPointF(end)), Qt::RightButton,
                              Qt::RightButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view, &right);
            ASSERT_EQ(CQuorlView::GetToolState(),
                      tool == kAppendRoutePoints ? TOOL_APPEND_ROUTE_POINTS : TOOL_PREPEND_ROUTE_POINTS);
            break;
        }
        case kPlaceNoticeBoundary: ASSERT_TRUE(ChooseMenuCommand(*frame, menurules::kNoticeBoundary)); break;
        }
        // Where a placed point goes: a new route after the user's, points added at either end
        // of the user's route.
        const bool routeTool = tool == kPlaceRoute || tool == kAppendRoutePoints || tool == kPrependRoutePoints;
        auto placeRoutePoint = [&](const tagXY& p) {
            if (tool == kPrependRoutePoints)
                expected.routePoints.insert(expected.routePoints.begin(), p);
            else
                expected.routePoints.push_back(p);
        };
        // A notice boundary's points placed: a notice after the user's, its reference position
        // the mean of its points.
        const std::size_t noticesBefore = expected.notices.size();
        std::vector<tagXY> boundaryPoints;
        auto placeNoticePoint = [&](const tagXY& p) {
            boundaryPoints.push_back(p);
            tagXY mean{0, 0};
            for (const tagXY& q : boundaryPoints) mean = {mean.x + q.x, mean.y + q.y};
            const double n = static_cast<double>(boundaryPoints.size());
            expected.notices.resize(noticesBefore);
            expected.notices.push_back({mean.x / n, mean.y / n});
            expected.notices.insert(expected.notices.end(), boundaryPoints.begin(), boundaryPoints.end());
        };
        const int placing = tool == kPlaceBoundary || tool == kPlaceNoticeBoundary ? 3
                            : tool == kPlaceWaypoints || routeTool         ? 2
                            : tool == kPlaceBuoys                          ? 1
                                                                           : 0;
        // What a placing tool's click places, or, for a move, the object dropped there.
        auto clickPlaces = [&](QPoint point) {
            const tagXY p = at(point);
            Click(*view, point);
            switch (tool) {
            case kPlaceWaypoints: expected.waypoints.push_back(p); break;
            case kPlaceRoute:
            case kAppendRoutePoints:
            case kPrependRoutePoints: placeRoutePoint(p); break;
            case kPlaceBoundary: expected.marks.push_back(p); break;
            case kPlaceBuoys: expected.buoys.push_back(p); break;
            case kPlaceNoticeBoundary: placeNoticePoint(p); break;
            case kMoveWaypoint: expected.waypoints[0] = p; break;
            case kMoveRoutePoint: expected.routePoints[0] = p; break;
            case kMoveMark: expected.marks[0] = p; break;
            case kMoveBuoy: expected.buoys[0] = p; break;
            case kMoveNotice: expected.notices[4] = p; break;  // after the first notice's centre and corners
            case kMoveNoticeCorner:
                // The notice's reference position is the mean of its corners.
                expected.notices[1] = p;
                expected.notices[0] = {(p.x + expected.notices[2].x + expected.notices[3].x) / 3,
                                       (p.y + expected.notices[2].y + expected.notices[3].y) / 3};
                break;
            default: break;
            }
        };
        for (int i = 0; i < placing; ++i) clickPlaces(clicks[i]);
        Send(*view, QEvent::MouseMove, resting);
        const int running = CQuorlView::GetToolState();
        ASSERT_TRUE(ToolHoldsAnObject(running));

        // The way out. The click that places ends a move where it drops the object; a tool that
        // places one object after another places one more, and ends as the program closes.
        bool closed = way == kProgramClosed;
        if (way == kPlacingClick) {
            clickPlaces(resting);
            if (CQuorlView::GetToolState() != TOOL_NONE) {
                sink.Script({notifex::kYes});
                EXPECT_TRUE(frame->close());
                closed = true;
            }
            QCoreApplication::processEvents();
        } else {
            // The click into the other window falls on the user's waypoint there.
            TakeWayOut(*frame, windows, way, routeTool, ctrlClick,
                       std::optional<tagXY>(ownWaypoint));
            if (HasFatalFailure()) return;
            if (way == kCtrlClick) expected.notices.push_back(at(ctrlClick));
        }

        if (way == kCtrlClick) {
            // The notice is made and saved; the tool goes on with what it holds, and the
            // files hold it as it stood (a route being drawn is stored when its drawing ends).
            EXPECT_EQ(CQuorlView::GetToolState(), running);
            Held whileRunning = expected;
            if (routeTool) whileRunning.routePoints = ownRoutePoints;
            ExpectHolds(StoredAll(notices.GetFilePath()), whileRunning, "the files while the tool runs");
        } else {
            EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
            if (!closed && way != kEscape && way != kPlacingClick)
                EXPECT_NE(frame->GetActiveChartFrame(), toolWindow) << "the other window is in front";
            // The screen shows what the files hold.
            const Held shown{Listed(waypoints), Listed(routes), Listed(boundaries), Listed(notices), Listed(buoys)};
            ExpectHolds(shown, expected, "the screen");
            const Report now = ReportOf(casualties.casualties[0]);
            if (way == kPlacingClick && tool == kMoveCasualty) {
                // Dropped where it followed the mouse, its report made there.
                EXPECT_TRUE(Same({now.reported}, {at(resting)})) << "the casualty";
            } else {
                EXPECT_TRUE(Same({now.reported, now.predicted}, {reported.reported, reported.predicted}))
                    << "the casualty";
                EXPECT_EQ(now.reportedTime, reported.reportedTime) << "the casualty's report";
                EXPECT_EQ(now.driftTime, reported.driftTime) << "the casualty's drift";
                EXPECT_EQ(now.track, reported.track) << "the casualty's drift track";
            }
            ExpectHolds(StoredAll(notices.GetFilePath()), expected, "the files");
        }

        // A real next start reads what the files hold.
        if (!closed) {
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
    CQuorlView::SetContextMenuRunner(nullptr);
}

// Anchor Alarm > Create and Wrecks > Search Area by mouse follow the mouse with a value of
// their own: the watch's radius, the search's centre and radius. The vessel's watch (its radius,
// the position it is anchored at, so its circle on the chart and the console's "Outside Area"
// row) and the search (in memory and in its "WreckList" settings) keep what was chosen before
// while the tool runs and however it ends, until the click or the release sets them.
TEST_P(ToolEndsOnEveryWayOutTest, TheWatchAndTheSearchKeepTheirValuesUntilPlaced)
{
    const WayOut way = GetParam();
    const QPoint vesselAt(150, 150), anchoredAt(150, 230), searchCentre(350, 150), resting(400, 200),
        ctrlClick(300, 250);
    enum HeldTool { kAnchorRadius, kWreckSearch };
    const char* const heldNames[] = {"Anchor Alarm > Create", "Wrecks > Search Area by mouse"};
    CQuorlView::SetContextMenuRunner([](const CContextMenu& menu, QWidget*) { return menu.Has(3) ? 3 : 0; });

    for (const HeldTool tool : {kAnchorRadius, kWreckSearch}) {
        SCOPED_TRACE(std::string(heldNames[tool]) + ", then " + kWayNames[way]);
        EmptyLists();
        auto frame = MakeFrame();
        // The chart views' vessel, as the program connects it, before any window is drawn.
        ConnectFrameMeasuringLayers(*frame);
        Windows windows;
        Arrange(*frame, way, windows);
        if (HasFatalFailure()) break;
        CQuorlView* view = windows.view;
        auto at = [view](QPoint point) {
            tagXY position{0, 0};
            EXPECT_TRUE(view->PositionAt(point, position, true)) << point.x() << "," << point.y();
            return position;
        };

        // A 500 m watch set where the vessel lay; the vessel has since dragged beyond it.
        CVessel& vessel = *frame->GetVessel();
        vessel.active = vessel.visible = true;
        vessel.recentreVesselOnScreen = false;
        vessel.position = at(anchoredAt);
        vessel.SetAnchorWatchRadius(500.0);
        vessel.position = at(vesselAt);
        const double radius = vessel.GetAnchorWatchRadius();
        const tagXY anchor = vessel.GetAnchorPosition();
        auto* console = qobject_cast<CConsolePane*>(frame->GetPane(framelayout::kConsolePane));
        ASSERT_NE(console, nullptr);
        auto outsideArea = [console] {
            console->UpdateAlarms();
            const auto& row = console->Values().Grid().Row(kConsoleAlarms, 4);
            return row.visible && row.text == "Outside Area";
        };
        ASSERT_TRUE(outsideArea());
        // A search chosen before, as its settings hold it.
        CWreckList& search = *frame->GetWreckSearchList();
        search.centreLongitude = at({60, 60}).x;
        search.centreLatitude = at({60, 60}).y;
        search.searchRadius = 2.5;
        search.SaveSettings();
        auto expectSearchAt = [&search](const tagXY& centre, double radius, const char* where) {
            SCOPED_TRACE(where);
            CWreckList saved;
            saved.ReadSettings();
            for (const CWreckList* list : {static_cast<const CWreckList*>(&search), static_cast<const CWreckList*>(&saved)}) {
                EXPECT_NEAR(list->centreLongitude, centre.x, 1e-8) << (list == &search ? "in memory" : "saved");
                EXPECT_NEAR(list->centreLatitude, centre.y, 1e-8) << (list == &search ? "in memory" : "saved");
                EXPECT_NEAR(list->searchRadius, radius, 0.005) << (list == &search ? "in memory" : "saved");
            }
        };
        const tagXY searchBefore{search.centreLongitude, search.centreLatitude};
        auto expectAsBefore = [&](const char* where) {
            SCOPED_TRACE(where);
            EXPECT_EQ(vessel.GetAnchorWatchRadius(), radius) << "the watch's radius";
            EXPECT_TRUE(Same({vessel.GetAnchorPosition()}, {anchor})) << "where the watch is anchored";
            EXPECT_TRUE(outsideArea()) << "the console's \"Outside Area\"";
            expectSearchAt(searchBefore, 2.5, "the search");
        };

        // The tool, and the mouse, with the button held in the search's drag, left resting.
        if (tool == kAnchorRadius) {
            Send(*view, QEvent::MouseMove, vesselAt);
            QMouseEvent right(QEvent::MouseButtonPress, QPointF(vesselAt), view->mapToGlobal(QPointF(vesselAt)),
                              Qt::RightButton, Qt::RightButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view, &right);
            ASSERT_EQ(CQuorlView::GetToolState(), TOOL_ANCHOR_RADIUS);
            Send(*view, QEvent::MouseMove, resting);
        } else {
            ASSERT_TRUE(ChooseMenuCommand(*frame, menurules::kWreckSearchAreaByMouse));
            ASSERT_EQ(CQuorlView::GetToolState(), TOOL_WRECK_SEARCH_START);
            Send(*view, QEvent::MouseMove, searchCentre);
            Send(*view, QEvent::MouseButtonPress, searchCentre);
            ASSERT_EQ(CQuorlView::GetToolState(), TOOL_WRECK_SEARCH_RADIUS);
            QMouseEvent drag(QEvent::MouseMove, QPointF(resting), view->mapToGlobal(QPointF(resting)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view, &drag);
        }
        const int running = CQuorlView::GetToolState();
        expectAsBefore("while the tool runs");
        if (tool == kAnchorRadius) {
            // The radius being chosen is the tool's own red ring about the vessel, out to the mouse.
            const std::optional<CQuorlView::ToolCircleDef> circle = view->ToolCircle();
            ASSERT_TRUE(circle.has_value());
            EXPECT_LE((circle->centre - vesselAt).manhattanLength(), 2);
            EXPECT_NEAR(circle->radius, std::hypot(double((resting - vesselAt).x()), double((resting - vesselAt).y())), 2);
            QImage picture(view->size(), QImage::Format_RGB32);
            picture.fill(Qt::white);
            {
                QPainter painter(&picture);
                view->DrawLayers(painter);
            }
            const QColor rim(picture.pixel(circle->centre + QPoint(circle->radius, 0)));
            EXPECT_EQ(rim.red(), 255);
            EXPECT_LT(rim.green(), 64);
        }

        bool closed = way == kProgramClosed;
        if (way == kPlacingClick) {
            if (tool == kAnchorRadius) {
                Click(*view, resting);
            } else {
                Send(*view, QEvent::MouseButtonRelease, resting);
            }
            EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
            // The click sets the watch at the vessel, out to the click; the release runs the
            // search about its centre.
            double metres = 0.0, miles = 0.0;
            const tagXY vesselPosition = vessel.position, clicked = at(resting), centre = at(searchCentre);
            ASSERT_TRUE(GlobalSpheroid().GetCourse(vesselPosition.x, vesselPosition.y, clicked.x, clicked.y, &metres,
                                                   nullptr, nullptr, 0));
            ASSERT_TRUE(GlobalSpheroid().GetCourse(centre.x, centre.y, clicked.x, clicked.y, &miles, nullptr, nullptr, 0));
            if (tool == kAnchorRadius) {
                EXPECT_NEAR(vessel.GetAnchorWatchRadius(), metres, 1e-6);
                EXPECT_TRUE(Same({vessel.GetAnchorPosition()}, {vesselPosition}));
                EXPECT_FALSE(outsideArea());
                expectSearchAt(searchBefore, 2.5, "the search");
            } else {
                EXPECT_EQ(vessel.GetAnchorWatchRadius(), radius);
                expectSearchAt(centre, miles / 1852.0, "the search run");
            }
        } else {
            TakeWayOut(*frame, windows, way, false, ctrlClick, std::nullopt);
            if (HasFatalFailure()) break;
            // Ctrl+click leaves these tools running; Escape ends them unplaced, so that the
            // skipper's next click on the chart sets no watch and runs no search.
            if (way == kCtrlClick)
                EXPECT_EQ(CQuorlView::GetToolState(), running);
            else
                EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
            expectAsBefore("after the way out");
            if (!closed && CQuorlView::GetToolState() == TOOL_NONE) EXPECT_FALSE(view->ToolCircle().has_value());
            if (way == kEscape) {
                Click(*view, resting);
                if (tool == kWreckSearch) Send(*view, QEvent::MouseButtonRelease, resting);
                expectAsBefore("after a click that follows Escape");
            }
        }
        if (!closed) {
            sink.Script({notifex::kYes});
            EXPECT_TRUE(frame->close());
        }
        if (way != kPlacingClick) expectAsBefore("after the program closed");
        frame->StopEverything();
    }
    CQuorlView::SetContextMenuRunner(nullptr);
    ChartLayers().Clear();  // its measuring layers drew the frame's dividers
}

std::string WayOutName(const testing::TestParamInfo<WayOut>& info)
{
    const char* const names[] = {"Escape",    "OtherTab",      "CtrlTab",     "ClickIntoTiledWindow",
                                 "CtrlClick", "ProgramClosed", "PlacingClick"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, ToolEndsOnEveryWayOutTest,
                         testing::Values(kEscape, kOtherTab, kCtrlTab, kClickIntoTiledWindow, kCtrlClick, kProgramClosed,
                                         kPlacingClick),
                         WayOutName);
