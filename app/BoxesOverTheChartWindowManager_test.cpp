// Boxes the program raises on its own over the chart, on a real X display under openbox (see
// WindowManagerRunForTests.h), the pointer and the buttons driven by xdotool: a click on such a
// box's OK, its close button or its title bar (which drags it) is the box's, whichever chart tool
// follows the pointer, a double click on its OK too, and the tool's object stays as it stood
// (screen, files and a real next start) until the skipper's own click on the chart, which then
// places or ends as it always does; and such a box, one raised without a parent window
// included, stands in front of the main window after a click on the chart.
#include "app/BoxesInWindowsForTests.h"
#include "app/ChartWindowRules.h"
#include "app/ChildFrame.h"
#include "app/CommandRules.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FrameChartViewLinks.h"
#include "app/FrameMeasuring.h"
#include "app/MainFrame.h"
#include "app/MouseForTests.h"
#include "app/ObjectCommands.h"
#include "app/OverlayRules.h"
#include "app/PlacedChartFrameTest.h"
#include "app/PlacesForTests.h"
#include "app/WindowManagerRunForTests.h"
#include "charts/ManualNotices.h"
#include "charts/qt/ChartLayers.h"
#include "chartview/BearingLines.h"
#include "chartview/ChartTools.h"
#include "chartview/ContextMenus.h"
#include "chartview/Dividers.h"
#include "chartview/QuorlView.h"
#include "foundation/FileReadLimit.h"
#include "foundation/ProgramOptions.h"
#include "geodesy/Spheroid.h"
#include "instruments/Ais.h"
#include "instruments/AisDictionary.h"
#include "instruments/Vessel.h"
#include "outside/buoys/Buoys.h"
#include "outside/notifex/Notifex.h"
#include "overlays/Wrecks.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tides/Casualty.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using boxes_in_windows_test::BoxesInWindows;
using boxes_in_windows_test::PointerTo;
using boxes_in_windows_test::ScreenPoint;
using boxes_in_windows_test::StandingBox;
using mouse_test::Click;
using mouse_test::Send;
using places_test::Listed;
using places_test::Stored;
using window_manager_test::Place;
using window_manager_test::Stacking;
using window_manager_test::WaitFor;
using window_manager_test::XDoTool;

constexpr const char* kInnerSwitch = "QUORL_TEST_BOXES_OVER_THE_CHART_UNDER_WINDOW_MANAGER";
constexpr int kAddBuoyByMouse = 33366;
constexpr int kNewDivider = 32775, kEblFromVesselCommand = 32793, kEblFixedCommand = 32794,
              kEblFromBaseStationCommand = 33158;
constexpr int kAddToRouteByMouse = 6;  // the route-point menu's "Add to Route" > "By Mouse"
constexpr int kAnchorAlarmCreate = 3;  // the vessel menu's "Anchor Alarm" > "Create"

// Every place the tools place or move, as the screen shows them: waypoints, route points,
// boundary marks, manual notices, buoys, casualties, divider ends and bearing-line positions;
// then the anchor watch's radius and the wreck search's centre and radius.
struct Shown {
    std::vector<tagXY> places;
    double anchorRadius = 0, searchRadius = 0;
    tagXY searchCentre{0, 0};
};

Shown Showing(CMainFrame& frame)
{
    Shown shown;
    auto add = [&shown](const std::vector<tagXY>& places) {
        shown.places.insert(shown.places.end(), places.begin(), places.end());
    };
    add(Listed(GetWaypointList()));
    add(Listed(GetRouteList()));
    add(Listed(GetBoundaryList()));
    add(Listed(*frame.GetManualNtmList()));
    add(Listed(*frame.GetBuoys()));
    for (const CasualtyDef& casualty : frame.GetCasualty()->casualties) add({casualty.reportedPosition});
    CDividerList& dividers = *frame.GetDividerList();
    for (int i = 1; i <= dividers.GetCount(); ++i)
        for (int end : {0, 1}) add({dividers.Item(i)->GetEnd(end)});
    for (int i = 1; i <= GetEblList().GetCount(); ++i)
        for (const EblPointDef& point : GetEblList().GetAt(i)->points) add({point.position});
    shown.anchorRadius = frame.GetVessel()->GetAnchorWatchRadius();
    const CWreckList& search = *frame.GetWreckSearchList();
    shown.searchCentre = {search.centreLongitude, search.centreLatitude};
    shown.searchRadius = search.searchRadius;
    return shown;
}

// What the files hold, and what a next start reads: the databases named, the manual notices'
// file and the buoy database.
std::vector<tagXY> StoredAll(const std::string& noticesFile)
{
    std::vector<tagXY> held = Stored<CWaypointList>("WDB1");
    for (const std::vector<tagXY>& more : {Stored<CRouteList>("RDB1"), Stored<CBoundaryList>("BDB1")})
        held.insert(held.end(), more.begin(), more.end());
    CManualNtmList notices(noticesFile);
    notices.Read();
    const std::vector<tagXY> noticed = Listed(notices);
    held.insert(held.end(), noticed.begin(), noticed.end());
    CBuoys buoys;
    EXPECT_TRUE(buoys.ReadDatabase("HARBOUR"));
    const std::vector<tagXY> buoyed = Listed(buoys);
    held.insert(held.end(), buoyed.begin(), buoyed.end());
    return held;
}

// Whether a place stands within a metre or so of `at`.
bool Holds(const std::vector<tagXY>& places, const tagXY& at)
{
    for (const tagXY& p : places)
        if (std::abs(p.x - at.x) < 1e-7 && std::abs(p.y - at.y) < 1e-7) return true;
    return false;
}

testing::AssertionResult Same(const std::vector<tagXY>& actual, const std::vector<tagXY>& expected)
{
    bool same = actual.size() == expected.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i)
        same = actual[i].x == expected[i].x && actual[i].y == expected[i].y;
    if (same) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.size() << " places where " << expected.size()
                                       << " stood, or some moved";
}

class BoxesOverTheChartTest : public PlacedChartFrameTest {
protected:
    void SetUp() override
    {
        PlacedChartFrameTest::SetUp();
        if (!std::getenv(kInnerSwitch) || QGuiApplication::platformName() != QStringLiteral("xcb")) return;
        // The moves start without their questions, but for the buoy's, which is always asked.
        ProgramOptions.WaypointMoveNoPrompt = ProgramOptions.RouteMoveNoPrompt = ProgramOptions.BoundaryMoveNoPrompt =
            ProgramOptions.NtmMoveNoPrompt = ProgramOptions.CasualtyMoveNoPrompt = true;
        ASSERT_TRUE(SaveProgramOptions());
    }

    // The frame on screen, framed by the window manager and in front with the keys.
    void Framed(CMainFrame& frame)
    {
        ASSERT_TRUE(WaitFor([&] {
            frame.activateWindow();
            return Place(Stacking(), frame.winId()) >= 0 && frame.frameGeometry().top() < frame.geometry().top() &&
                   frame.isActiveWindow();
        })) << "the window manager never framed and activated the main window";
    }
};

// A row: the tool started, and what the skipper's own click on the chart then leaves.
struct ToolRow {
    const char* name;
    int state;
    int afterClick;     // the tool state the click leaves
    bool keptByClick;   // the files, so a next start, hold what the click placed
};

// The ways the skipper puts a box away, each through the X server: the close button of the
// window manager's title bar clicked; its OK double clicked; the title bar pressed and dragged
// aside (the box moves with it), then its OK clicked; its OK clicked. (No two follow each other
// at one place: two quick clicks there would be a double click begun on a box that is gone.)
struct PutAway {
    const char* name;
    bool closeButton;
    QPoint drag;   // of the title bar, none when null
    int okClicks;  // 0, 1 or 2 (a double click)
};
const PutAway kWaysToPutABoxAway[] = {
    {"its close button clicked", true, {}, 0},
    {"its OK double clicked", false, {}, 2},
    {"its title bar dragged aside, then its OK clicked", false, {-160, 40}, 1},
    {"its OK clicked", false, {}, 1},
};

// Counts the double clicks that come to any of the program's windows, whoever takes them then.
class DoubleClicksSeen : public QObject {
public:
    explicit DoubleClicksSeen(int& count) : count_(count) { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick && watched->isWindowType()) ++count_;
        return false;
    }

private:
    int& count_;
};

}  // namespace

// For every tool that holds an object, boxes raised on their own over the chart, put away each
// one way (its close button, its title bar dragged, its OK clicked or double clicked): the box
// goes, the tool runs on, the screen and the files hold what they held before, nothing stands
// under where the box was pressed, and a next start finds nothing there; the skipper's next click on the
// chart then places or ends as the tool always does. (A pan and a wreck search's radius hold the
// mouse only while the left button is down, and end with its release.)
TEST_F(BoxesOverTheChartTest, InnerAClickOnTheOkOfABoxRaisedOnItsOwnIsTheBoxsWhateverToolRuns)
{
    if (!std::getenv(kInnerSwitch) || QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "run by BoxesOverTheChart.UnderAWindowManager";
    const ToolRow rows[] = {
        {"Dividers > New", TOOL_NEW_DIVIDER, TOOL_NEW_DIVIDER, false},
        {"a divider's end moved", TOOL_MOVE_DIVIDER_END, TOOL_NONE, false},
        {"EBL > New - From Vessel", TOOL_EBL_FROM_VESSEL, TOOL_EBL_FROM_VESSEL, false},
        {"EBL > New - From Base Station", TOOL_EBL_FROM_BASE_STATION, TOOL_EBL_FROM_BASE_STATION, false},
        {"EBL > New - Fixed", TOOL_EBL_FIXED, TOOL_EBL_FIXED, false},
        {"Add Boundary by Mouse", TOOL_ADD_BOUNDARY, TOOL_ADD_BOUNDARY, false},
        {"a boundary mark moved", TOOL_MOVE_BOUNDARY_MARK, TOOL_NONE, true},
        {"Add Waypoint by Mouse", TOOL_ADD_WAYPOINT, TOOL_ADD_WAYPOINT, true},
        {"Add Route by Mouse", TOOL_ADD_ROUTE, TOOL_ADD_ROUTE, false},
        {"a waypoint moved", TOOL_MOVE_WAYPOINT, TOOL_NONE, true},
        {"route points prepended", TOOL_PREPEND_ROUTE_POINTS, TOOL_PREPEND_ROUTE_POINTS, false},
        {"route points appended", TOOL_APPEND_ROUTE_POINTS, TOOL_APPEND_ROUTE_POINTS, false},
        {"a route point dragged", TOOL_MOVE_ROUTE_POINT, TOOL_NONE, true},
        {"Anchor Alarm > Create", TOOL_ANCHOR_RADIUS, TOOL_NONE, false},
        {"Wrecks > Search Area by mouse", TOOL_WRECK_SEARCH_START, TOOL_NONE, false},
        {"a notice moved", TOOL_MOVE_MANUAL_NTM, TOOL_NONE, true},
        {"a notice's boundary placed", TOOL_ADD_NTM_BOUNDARY, TOOL_ADD_NTM_BOUNDARY, false},
        {"a notice's corner moved", TOOL_MOVE_NTM_BOUNDARY_POINT, TOOL_NONE, true},
        {"a casualty moved", TOOL_MOVE_CASUALTY, TOOL_NONE, false},
        {"Add Buoy by Mouse", TOOL_ADD_BUOY, TOOL_ADD_BUOY, true},
        {"a buoy moved", TOOL_MOVE_BUOY, TOOL_NONE, true},
    };
    // Points of the chart window: the user's objects, where the pointer rests while the tool
    // runs, the box's OK, and the skipper's own click afterwards.
    const places_test::OwnObjects own{
        {200, 40}, {{240, 120}, {240, 200}}, {{120, 230}, {180, 230}, {150, 270}}, {100, 120}};
    const QPoint ownNotice[] = {{300, 60}, {380, 60}, {340, 140}}, markedNotice(420, 220), ownCasualty(60, 250);
    const QPoint vesselAt(150, 150), dividerEnds[] = {{520, 40}, {560, 120}};
    const QPoint resting(260, 90), okAt(470, 330), skippersClick(60, 330);

    BoxesInWindows boxes(sink);
    int raised = 0;
    for (const ToolRow& row : rows) {
        // A box left standing by a failed row would stand over the next one's chart.
        if (HasFailure()) break;
        SCOPED_TRACE(row.name);
        EmptyLists();
        GetEblList().RemoveAll();
        auto frame = MakeFrame();
        ConnectFrameChartViewLinks(*frame);
        ConnectFrameMeasuringLayers(*frame);
        CQuorlView* shownView = mouse_test::ShowWithStartCharts(*frame);
        ASSERT_NE(shownView, nullptr);
        CQuorlView& view = *shownView;
        Framed(*frame);
        if (HasFatalFailure()) return;
        int doubleClicks = 0;
        const DoubleClicksSeen seen(doubleClicks);  // made after the frame, so it sees them first
        auto at = [&view](QPoint point) {
            tagXY position{0, 0};
            EXPECT_TRUE(view.PositionAt(point, position, true)) << point.x() << "," << point.y();
            return position;
        };
        auto screen = [&view](QPoint point) { return view.mapToGlobal(point); };

        // The user's own objects, saved, named as the next start finds them.
        GetWaypointList().SetFileName("WDB1");
        GetRouteList().SetFileName("RDB1");
        GetBoundaryList().SetFileName("BDB1");
        ASSERT_TRUE(places_test::SaveOwnObjects(own, at, *frame->GetBuoys()));
        CManualNtmList& notices = *frame->GetManualNtmList();
        const std::vector<QPoint> corners(std::begin(ownNotice), std::end(ownNotice));
        ASSERT_TRUE(places_test::SaveOwnNotices(notices, corners, markedNotice, at));
        const std::string noticesFile = notices.GetFilePath();
        places_test::SetOwnCasualty(*frame->GetCasualty(), at(ownCasualty));
        CDividerList& dividers = *frame->GetDividerList();
        dividers.RemoveAll();
        CVessel& vessel = *frame->GetVessel();
        vessel.active = vessel.visible = true;
        vessel.recentreVesselOnScreen = false;
        vessel.position = at(vesselAt);

        // The tool started as the skipper starts it.
        switch (row.state) {
        case TOOL_NEW_DIVIDER: ASSERT_TRUE(ChooseMenuCommand(*frame, kNewDivider)); break;
        case TOOL_MOVE_DIVIDER_END: {
            CDivider divider;
            for (int end : {0, 1}) {
                const tagXY p = at(dividerEnds[end]);
                divider.SetEnd(&p, end);
            }
            ASSERT_EQ(dividers.Add(divider), 1);
            Click(view, dividerEnds[1]);
            break;
        }
        case TOOL_EBL_FROM_VESSEL: ASSERT_TRUE(ChooseMenuCommand(*frame, kEblFromVesselCommand)); break;
        case TOOL_EBL_FROM_BASE_STATION:
            // Offered in the "AIS Monitor" mode only, as the options set it; for this row.
            ProgramOptions.ProgramMode = kAisMonitorMode;
            ASSERT_TRUE(ChooseMenuCommand(*frame, kEblFromBaseStationCommand));
            ProgramOptions.ProgramMode = kVesselMode;
            break;
        case TOOL_EBL_FIXED: ASSERT_TRUE(ChooseMenuCommand(*frame, kEblFixedCommand)); break;
        case TOOL_ADD_BOUNDARY: ASSERT_TRUE(frame->OnWindowCommand(kCmdBoundaryByMouse)); break;
        case TOOL_MOVE_BOUNDARY_MARK: Click(view, own.boundary[0]); break;
        case TOOL_ADD_WAYPOINT: ASSERT_TRUE(ChooseMenuCommand(*frame, objcommands::kAddWaypointByMouse)); break;
        case TOOL_ADD_ROUTE: ASSERT_TRUE(frame->OnWindowCommand(kCmdRouteByMouse)); break;
        case TOOL_MOVE_WAYPOINT: Click(view, own.waypoint); break;
        case TOOL_PREPEND_ROUTE_POINTS:
        case TOOL_APPEND_ROUTE_POINTS: {
            // The menu of the route's last point appends, of its first prepends.
            const QPoint end = row.state == TOOL_APPEND_ROUTE_POINTS ? own.route.back() : own.route.front();
            CQuorlView::SetContextMenuRunner([](const CContextMenu& menu, QWidget*) {
                return menu.Has(kAddToRouteByMouse) ? kAddToRouteByMouse : 0;
            });
            Send(view, QEvent::MouseMove, end);
            QMouseEvent right(QEvent::MouseButtonPress, QPointF(end), view.mapToGlobal(QPointF(end)), Qt::RightButton,
                              Qt::RightButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&view, &right);
            break;
        }
        case TOOL_MOVE_ROUTE_POINT: Click(view, own.route[0]); break;
        case TOOL_ANCHOR_RADIUS: {
            CQuorlView::SetContextMenuRunner([](const CContextMenu& menu, QWidget*) {
                return menu.Has(kAnchorAlarmCreate) ? kAnchorAlarmCreate : 0;
            });
            Send(view, QEvent::MouseMove, vesselAt);
            QMouseEvent right(QEvent::MouseButtonPress, QPointF(vesselAt), view.mapToGlobal(QPointF(vesselAt)),
                              Qt::RightButton, Qt::RightButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&view, &right);
            break;
        }
        case TOOL_WRECK_SEARCH_START:
            ASSERT_TRUE(ChooseMenuCommand(*frame, menurules::kWreckSearchAreaByMouse));
            break;
        case TOOL_MOVE_MANUAL_NTM: Click(view, markedNotice); break;
        case TOOL_ADD_NTM_BOUNDARY: ASSERT_TRUE(ChooseMenuCommand(*frame, menurules::kNoticeBoundary)); break;
        case TOOL_MOVE_NTM_BOUNDARY_POINT: Click(view, ownNotice[0]); break;
        case TOOL_MOVE_CASUALTY: Click(view, ownCasualty); break;
        case TOOL_ADD_BUOY: ASSERT_TRUE(ChooseMenuCommand(*frame, kAddBuoyByMouse)); break;
        case TOOL_MOVE_BUOY:
            sink.Script({notifex::kYes});  // "Do you want to move Buoy ..."
            Click(view, own.buoy);
            break;
        default: FAIL() << "no way to start tool " << row.state;
        }
        ASSERT_EQ(CQuorlView::GetToolState(), row.state);
        ASSERT_TRUE(ToolHoldsAnObject(row.state));

        // The pointer rests on the chart: the tool's object follows it.
        PointerTo(screen(resting), false);
        ASSERT_TRUE(WaitFor([&] { return view.LastMousePoint() == resting; })) << "the tool never followed the pointer";
        const Shown before = Showing(*frame);
        const std::vector<tagXY> filesBefore = StoredAll(noticesFile);

        // Boxes raised on their own, as the frame's handlers raise them, over the chart, each put
        // away one way: the tool holds what it held, on the screen and in the files.
        std::vector<tagXY> offChart;  // the places of the chart under the presses and releases on a box
        for (const PutAway& way : kWaysToPutABoxAway) {
            SCOPED_TRACE(way.name);
            const QString text = QStringLiteral("The raw log could not be written (%1).").arg(++raised);
            {
                notifex::BoxDeferral turn;
                WarningMessage(text.toStdString());
            }
            QPointer<QMessageBox> box;
            ASSERT_TRUE(WaitFor([&] { return (box = StandingBox(text)) != nullptr; })) << "the box never came";
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            ASSERT_NE(ok, nullptr);
            box->move(box->pos() + screen(okAt) - ok->mapToGlobal(ok->rect().center()));
            ASSERT_TRUE(WaitFor([&] {
                return box && ok->mapToGlobal(ok->rect().center()) == screen(okAt) &&
                       box->frameGeometry().top() < box->geometry().top();
            })) << "the box did not come over the chart in the window manager's frame";
            ASSERT_FALSE(box->frameGeometry().contains(screen(resting)));
            ASSERT_FALSE(box->frameGeometry().contains(screen(skippersClick)));
            const QRect outer = box->frameGeometry(), inner = box->geometry();
            const int title = inner.top() - outer.top();
            const QPoint closeButton(outer.right() - (outer.right() - inner.right()) - 10, outer.top() + title / 2);
            const QPoint titleBar(outer.left() + outer.width() / 3, outer.top() + title / 2);
            for (const QPoint& global : {closeButton, titleBar, titleBar + way.drag})
                ASSERT_TRUE(QRect(screen(QPoint(0, 0)), view.size()).contains(global)) << "not over the chart";
            const auto under = [&](const QPoint& global) { offChart.push_back(at(view.mapFromGlobal(global))); };

            if (way.closeButton) {
                under(closeButton);
                PointerTo(closeButton, true);
            }
            if (!way.drag.isNull()) {
                // Pressed on the title bar, dragged aside step by step, let go: the window manager moves it.
                under(titleBar);
                under(titleBar + way.drag);
                const QPoint from = box->frameGeometry().topLeft();
                XDoTool(QStringLiteral("mousemove --sync ") + ScreenPoint(titleBar) + QStringLiteral(" mousedown 1"));
                for (int step = 1; step <= 4; ++step)
                    XDoTool(QStringLiteral("mousemove --sync ") + ScreenPoint(titleBar + way.drag * step / 4));
                XDoTool(QStringLiteral("mouseup 1"));
                EXPECT_TRUE(WaitFor([&] { return box && box->frameGeometry().topLeft() == from + way.drag; }))
                    << "the box did not move with its title bar";
                EXPECT_TRUE(box && box->isVisible()) << "the drag put the box away";
            }
            if (way.okClicks > 0 && box) {
                const QPoint okNow = ok->mapToGlobal(ok->rect().center());
                under(okNow);
                PointerTo(okNow, true);
                if (way.okClicks == 2) {
                    // The second click of a double click, at once on what stands there once the box
                    // has gone (the interval is the skipper's, however long the box takes to go).
                    EXPECT_TRUE(WaitFor([&] { return !box || !box->isVisible(); })) << "the first click left the box";
                    QStyleHints* hints = QGuiApplication::styleHints();
                    const int interval = hints->mouseDoubleClickInterval();
                    hints->setMouseDoubleClickInterval(60000);
                    const auto restore = qScopeGuard([&] { hints->setMouseDoubleClickInterval(interval); });
                    doubleClicks = 0;
                    PointerTo(okNow, true);
                    EXPECT_EQ(doubleClicks, 1) << "the second click came to no window as a double click";
                }
            }
            EXPECT_TRUE(WaitFor([&] { return !box || !box->isVisible(); })) << "the box stayed up";
            // The hand back where it rested: what follows the pointer is where it followed before.
            PointerTo(screen(resting), false);
            EXPECT_EQ(CQuorlView::GetToolState(), row.state);
            const Shown after = Showing(*frame);
            EXPECT_TRUE(Same(after.places, before.places)) << "the screen";
            for (const tagXY& place : offChart) EXPECT_FALSE(Holds(after.places, place)) << "something stands under the box";
            EXPECT_EQ(after.anchorRadius, before.anchorRadius) << "the anchor watch's radius";
            EXPECT_TRUE(Same({after.searchCentre}, {before.searchCentre})) << "the wreck search's centre";
            EXPECT_EQ(after.searchRadius, before.searchRadius) << "the wreck search's radius";
            EXPECT_TRUE(Same(StoredAll(noticesFile), filesBefore)) << "the files";
            if (HasFailure()) break;
        }

        // The skipper's own click on the chart: the tool places or ends as it always does.
        const tagXY clicked = at(skippersClick);
        PointerTo(screen(skippersClick), true);
        EXPECT_EQ(CQuorlView::GetToolState(), row.afterClick);
        const Shown placed = Showing(*frame);
        if (row.state == TOOL_ANCHOR_RADIUS) {
            double metres = 0.0;
            ASSERT_TRUE(GlobalSpheroid().GetCourse(vessel.position.x, vessel.position.y, clicked.x, clicked.y, &metres,
                                                   nullptr, nullptr, 0));
            EXPECT_NEAR(placed.anchorRadius, metres, 1e-6) << "the watch set by the click";
        } else if (row.state == TOOL_WRECK_SEARCH_START) {
            EXPECT_TRUE(Holds({placed.searchCentre}, clicked)) << "the search's centre set by the click";
        } else {
            EXPECT_TRUE(Holds(placed.places, clicked)) << "nothing placed where the skipper clicked";
        }
        for (const tagXY& place : offChart)
            EXPECT_FALSE(Holds(placed.places, place)) << "something stands under where a box was";

        // A real next start: nothing under where the OK was; what the click placed, where it is kept.
        auto again = ClosedAndStartedAgain(std::move(frame));
        std::vector<tagXY> started = Listed(GetWaypointList());
        for (const std::vector<tagXY>& more : {Listed(GetRouteList()), Listed(GetBoundaryList()),
                                               Listed(*again->GetManualNtmList()), StoredAll(noticesFile)})
            started.insert(started.end(), more.begin(), more.end());
        for (const tagXY& place : offChart)
            EXPECT_FALSE(Holds(started, place)) << "the next start finds something under where a box was";
        if (row.keptByClick) EXPECT_TRUE(Holds(started, clicked)) << "the next start lacks what the click placed";
        again->GetBuoys()->CloseDatabase();
        again->StopEverything();
    }
    CQuorlView::SetContextMenuRunner(nullptr);
    ChartLayers().Clear();  // its measuring layers drew the frame's dividers
}

// The AIS dictionary's once-a-second save fails (a folder stands where its file goes): its box,
// raised on its own without a parent window, comes up over the maximized main window (behind the
// close's question asked before it, in front once that is answered), and a
// click on the chart, another program taken into use, the exit question (which stands in front
// of the box, as it came after it), the waypoint list window opened
// from the menu and a click on a row of it
// leave it in front until its OK is clicked, which answers it while the list still waits for its
// own answer.
TEST_F(BoxesOverTheChartTest, InnerABoxRaisedOnItsOwnStaysInFrontOfTheMainWindowAfterAClickOnTheChart)
{
    if (!std::getenv(kInnerSwitch) || QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "run by BoxesOverTheChart.UnderAWindowManager";
    BoxesInWindows boxes(sink);
    // Files refused or not saved are said as the program says them, from its start on.
    const ReadRefusalSink refusals = SetReadRefusalSink(nullptr);
    CMainFrame::SaySettingsRefusals();
    auto frame = MakeFrame();
    ConnectFrameChartViewLinks(*frame);
    frame->showMaximized();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    if (!frame->GetActiveChartFrame()) frame->OpenStartCharts();
    ASSERT_NE(frame->GetActiveChartFrame(), nullptr);
    CQuorlView& view = *frame->GetActiveChartFrame()->GetQuorlView();
    Framed(*frame);
    if (HasFatalFailure()) return;

    // The close's question, asked in a window and answered No with the real pointer, after
    // `meanwhile` has run while it waits: it stands in front of the box, whichever came first,
    // so that nobody answers it unseen with the key meant for the box. No keeps the program.
    QPointer<QMessageBox> box;
    const auto CloseAnsweringNo = [&](const std::function<void()>& meanwhile) {
        boxes.questionsInWindows = true;
        bool questionSeen = false;
        QTimer::singleShot(0, [&] {
            QMessageBox* question = nullptr;
            ASSERT_TRUE(WaitFor([&] {
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (auto* asked = qobject_cast<QMessageBox*>(window);
                        asked && asked != box && asked->isVisible() &&
                        asked->text() == QStringLiteral("Do you want to exit the program?") &&
                        Place(Stacking(), asked->windowHandle()->winId()) >= 0)
                        question = asked;
                return question != nullptr;
            })) << "the question never came";
            questionSeen = true;
            meanwhile();
            EXPECT_TRUE(WaitFor([&] {
                const std::vector<WId> now = Stacking();
                return box && Place(now, question->windowHandle()->winId()) > Place(now, box->windowHandle()->winId());
            })) << "the box covers the question";
            QAbstractButton* no = question->button(QMessageBox::No);
            PointerTo(no->mapToGlobal(no->rect().center()), true);
            if (question->isVisible()) question->done(QMessageBox::No);  // a failed click must not close the program
        });
        frame->close();
        boxes.questionsInWindows = false;
        ASSERT_TRUE(questionSeen);
        ASSERT_TRUE(frame->isVisible()) << "No closed the program";
    };

    // A station heard for the first time while the skipper is asked whether to close: the
    // dictionary has something to save, and cannot; its box comes while the question waits.
    CAisDictionary& dictionary = frame->GetAis()->dictionary;
    std::filesystem::create_directories(dictionary.GetPath());
    CAisTarget station;
    station.MMSI = 235999001;
    station.name = "ATLANTIC NAVIGATOR I";
    CloseAnsweringNo([&] {
        dictionary.Update(&station);
        ASSERT_TRUE(WaitFor([&] { return (box = StandingBox(QStringLiteral("The AIS dictionary \""))) != nullptr; }))
            << "the box never came";
    });
    ASSERT_TRUE(box) << "the box never came";
    Framed(*frame);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(box->isModal());
    ASSERT_TRUE(WaitFor([&] { return Place(Stacking(), box->windowHandle()->winId()) > Place(Stacking(), frame->winId()); }))
        << "the box came behind the main window";

    // A click on the chart, beside the box: the main window takes it, the box stays in front.
    int released = 0;
    struct Releases : QObject {
        int* count;
        explicit Releases(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonRelease) ++*count;
            return false;
        }
    } watch(&released);
    view.installEventFilter(&watch);
    QPoint beside = view.mapToGlobal(QPoint(20, 20));
    ASSERT_FALSE(box->frameGeometry().contains(beside));
    PointerTo(beside, true);
    ASSERT_TRUE(WaitFor([&] { return released > 0; })) << "the chart never had the click";
    view.removeEventFilter(&watch);
    const std::vector<WId> stacking = Stacking();
    EXPECT_GT(Place(stacking, box->windowHandle()->winId()), Place(stacking, frame->winId())) << "the box went behind the main window";
    EXPECT_TRUE(box && box->isVisible());

    // Another program taken into use: the box still stands in front, unanswered as it is.
    QProcess other;
    other.start(QStringLiteral("xmessage"), {QStringLiteral("-geometry"), QStringLiteral("+0+0"),
                                             QStringLiteral("another program")});
    ASSERT_TRUE(other.waitForStarted(-1));
    const auto stopOther = qScopeGuard([&other] {
        other.kill();
        other.waitForFinished(-1);
    });
    WId otherWindow = 0;
    ASSERT_TRUE(WaitFor([&] {
        const QString found = window_manager_test::RunTool(
            QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("Xmessage")});
        otherWindow = found.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0).toULongLong();
        return otherWindow != 0 && Place(Stacking(), otherWindow) >= 0;
    })) << "the other program's window never came";
    XDoTool(QStringLiteral("windowactivate --sync ") + QString::number(otherWindow));
    ASSERT_TRUE(WaitFor([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }))
        << "the other program never came into use";
    EXPECT_TRUE(WaitFor([&] {
        const std::vector<WId> now = Stacking();
        return Place(now, otherWindow) > Place(now, frame->winId());
    })) << "the other program's window never came in front of the main window";
    EXPECT_GT(Place(Stacking(), box->windowHandle()->winId()), Place(Stacking(), otherWindow))
        << "the other program's window covers the box";
    Framed(*frame);
    if (HasFatalFailure()) return;

    // The skipper closes the program while the box stands: the question, asked after the box,
    // stands in front of it, so that nobody answers it unseen; No, clicked, keeps the program.
    CloseAnsweringNo([] {});
    ASSERT_TRUE(box && box->isVisible());
    Framed(*frame);
    if (HasFatalFailure()) return;

    // The skipper opens the waypoint database's list window from the menu while the box stands,
    // and clicks a row of it: the box stays in front of the list, opened over it and clicked
    // alike, and takes the click on its OK.
    GetWaypointList().SetFileName("WDB1");
    GetRouteList().SetFileName("RDB1");
    GetBoundaryList().SetFileName("BDB1");
    const places_test::OwnObjects own{{200, 40}, {{240, 120}, {240, 200}}, {{120, 230}, {180, 230}, {150, 270}}, {100, 120}};
    ASSERT_TRUE(places_test::SaveOwnObjects(
        own,
        [&view](QPoint point) {
            tagXY position{0, 0};
            EXPECT_TRUE(view.PositionAt(point, position, true));
            return position;
        },
        *frame->GetBuoys()));
    const auto inFront = [&box](WId other) {
        const std::vector<WId> now = Stacking();
        return box && Place(now, box->windowHandle()->winId()) > Place(now, other);
    };
    // The list waits for its answer in a loop of its own: the skipper's part runs in that loop,
    // and closes the list whatever it found.
    constexpr int kViewWaypointDatabase = 32888;
    bool listSeen = false;
    QTimer::singleShot(0, [&] {
        QWidget* list = nullptr;
        const auto closeList = qScopeGuard([&list] {
            if (list) list->close();
        });
        ASSERT_TRUE(WaitFor([&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible() && window->windowTitle() == QStringLiteral("Waypoint Database") &&
                    Place(Stacking(), window->winId()) >= 0)
                    list = window;
            return list != nullptr && list->isActiveWindow();
        })) << "the list window never came";
        listSeen = true;
        EXPECT_TRUE(WaitFor([&] { return inFront(list->winId()); })) << "the list window covers the box";
        auto* table = list->findChild<QAbstractItemView*>();
        ASSERT_NE(table, nullptr);
        ASSERT_GT(table->model()->rowCount(), 0);
        const QPoint row = table->viewport()->mapToGlobal(table->visualRect(table->model()->index(0, 0)).center());
        ASSERT_FALSE(box->frameGeometry().contains(row));
        PointerTo(row, true);
        ASSERT_TRUE(WaitFor([&] { return table->selectionModel()->hasSelection(); })) << "the list never had the click";
        EXPECT_TRUE(WaitFor([&] { return inFront(list->winId()); })) << "the box went behind the list window";
        ASSERT_TRUE(box && box->isVisible());

        // Its OK, clicked while the list waits for its answer, answers it.
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        PointerTo(ok->mapToGlobal(ok->rect().center()), true);
        EXPECT_TRUE(WaitFor([&] { return !box || !box->isVisible(); })) << "the OK did not answer the box";
        EXPECT_TRUE(list->isVisible());
    });
    ASSERT_TRUE(ChooseMenuCommand(*frame, kViewWaypointDatabase));
    ASSERT_TRUE(listSeen);
    sink.Script({notifex::kYes});
    frame->close();
    frame->StopEverything();
    SetReadRefusalSink(refusals);
}

TEST(BoxesOverTheChart, UnderAWindowManager)
{
    if (std::getenv(kInnerSwitch)) GTEST_SKIP() << "the inner run";
    window_manager_test::RunUnderWindowManager(kInnerSwitch, "BoxesOverTheChartTest.Inner*", 2);
}
