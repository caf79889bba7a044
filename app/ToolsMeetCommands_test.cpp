// A chart tool placing or moving an object while the skipper chooses a command that adds to,
// replaces or exports the tool's list (an import, a load, an export), through the frame's own
// menu items and file dialogs; after the command the mouse moves, clicks and Escape is
// pressed. The files hold only what was placed, every imported object where its import put
// it, and nothing of what the user had is moved or removed; the screen's lists hold what the
// files hold. A notice made with Ctrl+click while a notice boundary is drawn is left alone.
#include "app/ChartWindowRules.h"
#include "app/ChildFrame.h"
#include "app/DatabaseCommands.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FrameChartViewLinks.h"
#include "app/ModalWindowForTests.h"
#include "app/MouseForTests.h"
#include "app/ObjectCommands.h"
#include "app/OverlayRules.h"
#include "app/PlacedChartFrameTest.h"
#include "app/PlacesForTests.h"
#include "charts/ManualNotices.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "foundation/DataFolders.h"
#include "outside/amendo/ManualNtmDlg.h"
#include "outside/buoys/Buoys.h"
#include "platform/qt/Text1252.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using mouse_test::Click;
using mouse_test::Send;

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr int kAddBuoyByMouse = 33366;
constexpr int kImportBuoysCsv = 33461;

using places_test::Listed;
using places_test::Stored;

std::vector<tagXY> StoredBuoys(const std::string& title)
{
    CBuoys stored;
    EXPECT_TRUE(stored.ReadDatabase(title));
    return Listed(stored);
}

// The lines of the CSV files the exports wrote into the output folder whose names begin so.
std::size_t CsvLines(const std::string& beginning)
{
    std::size_t lines = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GetMyOutputFolder())) {
        if (entry.path().filename().string().rfind(beginning, 0) != 0) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        for (char c : text) lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

// The same places in any order, as the files keep them (to some 1e-12 radians).
testing::AssertionResult SamePlaces(const std::vector<tagXY>& actual, const std::vector<tagXY>& expected)
{
    std::vector<bool> used(expected.size(), false);
    std::string unexpected;
    for (const tagXY& a : actual) {
        bool found = false;
        for (std::size_t e = 0; e < expected.size() && !found; ++e)
            if (!used[e] && std::abs(a.x - expected[e].x) < 1e-9 && std::abs(a.y - expected[e].y) < 1e-9)
                used[e] = found = true;
        if (!found) unexpected += " (" + std::to_string(a.y / kDegree) + ", " + std::to_string(a.x / kDegree) + ")";
    }
    if (actual.size() == expected.size() && unexpected.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.size() << " places where " << expected.size()
                                       << " were expected; not expected:" << unexpected;
}

// Every window the steps after the command open is closed unconfirmed, as a skipper who did
// not mean to open it would close it.
class ClosingModals {
public:
    ClosingModals()
    {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
        });
        timer_.start(20);
    }

private:
    QTimer timer_;
};

enum Tool { kPlaceWaypoints, kPlaceRoute, kPlaceBoundary, kPlaceBuoys, kMoveWaypoint, kMoveRoutePoint, kMoveMark, kMoveBuoy };
enum Command { kGpxLoad, kBuoyCsvImport, kRouteCsvExport, kWaypointCsvExport, kBoundaryCsvExport };

class ToolsMeetCommandsTest : public PlacedChartFrameTest {
protected:
    void SetUp() override
    {
        PlacedChartFrameTest::SetUp();
        // The moves start without their questions, but for the buoy's, which is always asked.
        ProgramOptions.WaypointMoveNoPrompt = ProgramOptions.RouteMoveNoPrompt = ProgramOptions.BoundaryMoveNoPrompt =
            true;
        ASSERT_TRUE(SaveProgramOptions());  // the frame reads them as it is made
    }
};

}  // namespace

TEST_F(ToolsMeetCommandsTest, TheFilesHoldWhatWasPlacedAndImportedAndNothingFollowsTheMouseIntoThem)
{
    const struct {
        const char* what;
        Tool tool;
        Command command;
    } cases[] = {
        {"waypoints placed, then a GPX file loaded into the databases", kPlaceWaypoints, kGpxLoad},
        {"waypoints placed, then the waypoints exported to CSV", kPlaceWaypoints, kWaypointCsvExport},
        {"a waypoint moved, then a GPX file loaded", kMoveWaypoint, kGpxLoad},
        {"a route placed, then the routes exported to CSV", kPlaceRoute, kRouteCsvExport},
        {"a route placed, then a GPX file loaded", kPlaceRoute, kGpxLoad},
        {"a route point moved, then the routes exported to CSV", kMoveRoutePoint, kRouteCsvExport},
        {"a boundary placed, then the boundaries exported to CSV", kPlaceBoundary, kBoundaryCsvExport},
        {"a boundary mark moved, then the boundaries exported to CSV", kMoveMark, kBoundaryCsvExport},
        {"buoys placed, then moorings imported from CSV", kPlaceBuoys, kBuoyCsvImport},
        {"a buoy moved, then moorings imported from CSV", kMoveBuoy, kBuoyCsvImport},
    };
    // Window points: where the user's objects stand, where the tool's clicks place, where the
    // mouse rests while the command runs, and where it moves and clicks afterwards.
    const QPoint ownWaypoint(200, 40), ownRoute[] = {{240, 120}, {240, 200}},
                 ownBoundary[] = {{120, 230}, {180, 230}, {150, 270}}, ownBuoy(100, 120);
    const QPoint clicks[] = {{60, 50}, {160, 140}, {60, 200}};
    const QPoint resting(260, 70), afterwards(270, 160), afterClick(20, 260);
    const QPoint gpxPoints[] = {{30, 120}, {200, 280}}, csvBuoys[] = {{280, 20}, {280, 280}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyLists();
        auto frame = MakeFrame();
        ConnectFrameChartViewLinks(*frame);
        CQuorlView* view = mouse_test::ShowWithStartCharts(*frame);
        ASSERT_NE(view, nullptr);
        auto at = [view](QPoint point) {
            tagXY position{0, 0};
            EXPECT_TRUE(view->PositionAt(point, position, true)) << point.x() << "," << point.y();
            return position;
        };
        for (const QPoint& p : {resting, afterwards, afterClick}) at(p);

        // The user's own objects, saved.
        CWaypointList& waypoints = GetWaypointList();
        CRouteList& routes = GetRouteList();
        CBoundaryList& boundaries = GetBoundaryList();
        CBuoys& buoys = *frame->GetBuoys();
        waypoints.name = "WDB1";
        routes.name = "RDB1";
        boundaries.name = "BDB1";
        const places_test::OwnObjects own{ownWaypoint, {std::begin(ownRoute), std::end(ownRoute)},
                                          {std::begin(ownBoundary), std::end(ownBoundary)}, ownBuoy};
        ASSERT_TRUE(places_test::SaveOwnObjects(own, at, buoys));
        std::vector<tagXY> expectWaypoints = Listed(waypoints), expectRoutePoints = Listed(routes),
                           expectMarks = Listed(boundaries), expectBuoys = Listed(buoys);
        for (const auto& entry : std::filesystem::directory_iterator(GetMyOutputFolder()))
            std::filesystem::remove(entry.path());

        // The tool, its clicks, and the mouse left resting.
        switch (c.tool) {
        case kPlaceWaypoints: ASSERT_TRUE(ChooseMenuCommand(*frame, objcommands::kAddWaypointByMouse)); break;
        case kPlaceRoute: ASSERT_TRUE(frame->OnWindowCommand(kCmdRouteByMouse)); break;
        case kPlaceBoundary: ASSERT_TRUE(frame->OnWindowCommand(kCmdBoundaryByMouse)); break;
        case kPlaceBuoys: ASSERT_TRUE(ChooseMenuCommand(*frame, kAddBuoyByMouse)); break;
        case kMoveWaypoint: Click(*view, ownWaypoint); break;
        case kMoveRoutePoint: Click(*view, ownRoute[0]); break;
        case kMoveMark: Click(*view, ownBoundary[0]); break;
        case kMoveBuoy:
            sink.Script({notifex::kYes});  // "Do you want to move Buoy ..."
            Click(*view, ownBuoy);
            break;
        }
        std::size_t placedRoutePoints = 0, placedMarks = 0;
        const int placing = c.tool == kPlaceBoundary ? 3 : c.tool <= kPlaceBuoys ? 2 : 0;
        for (int i = 0; i < placing; ++i) {
            const tagXY p = at(clicks[i]);
            Click(*view, clicks[i]);
            switch (c.tool) {
            case kPlaceWaypoints: expectWaypoints.push_back(p); break;
            case kPlaceRoute: expectRoutePoints.push_back(p), ++placedRoutePoints; break;
            case kPlaceBoundary: expectMarks.push_back(p), ++placedMarks; break;
            case kPlaceBuoys: expectBuoys.push_back(p); break;
            default: break;
            }
        }
        Send(*view, QEvent::MouseMove, resting);
        ASSERT_NE(CQuorlView::GetToolState(), TOOL_NONE);

        // The command, through its menu item and its file dialog.
        std::string gpxTitle;
        std::vector<tagXY> gpxWaypoints;
        switch (c.command) {
        case kGpxLoad: {
            gpxTitle = "Moorings";
            const std::string path = settings.drive.folder() + gpxTitle + ".gpx";
            std::string gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\">\n";
            int n = 0;
            for (const QPoint& p : gpxPoints) {
                const tagXY position = at(p);
                gpxWaypoints.push_back(position);
                char line[160];
                std::snprintf(line, sizeof line, "<wpt lat=\"%.12f\" lon=\"%.12f\"><name>G%d</name></wpt>\n",
                              position.y / kDegree, position.x / kDegree, ++n);
                gpx += line;
            }
            gpx += "</gpx>\n";
            ASSERT_TRUE(quorl::test::WriteFileBytes(path, gpx));
            frame->SetOverlayFileChooser([path](const menurules::GpxOpenDialog&, std::string& chosen) {
                chosen = path;
                return true;
            });
            sink.Script({notifex::kYes});  // the waypoint database replaced by the file's
            ASSERT_TRUE(ChooseMenuCommand(*frame, menurules::kGpxLoad));
            break;
        }
        case kBuoyCsvImport: {
            const std::string path = settings.drive.folder() + "Moorings.csv";
            std::string text = "Name,Latitude,Longitude,Symbol,Light\n";
            int n = 0;
            for (const QPoint& p : csvBuoys) {
                const tagXY position = at(p);
                char line[160];
                std::snprintf(line, sizeof line, "MOOR%d,%.12f,%.12f,3,\n", ++n, position.y / kDegree,
                              position.x / kDegree);
                text += line;
            }
            ASSERT_TRUE(quorl::test::WriteFileBytes(path, text));
            quorl::test::FileChooser chooser(platform::qt::FromFileName(path));
            ASSERT_TRUE(ChooseMenuCommand(*frame, kImportBuoysCsv));
            EXPECT_TRUE(chooser.Chose());
            break;
        }
        case kRouteCsvExport:
            ASSERT_TRUE(ChooseMenuCommand(*frame, dbcommands::CommandOf(dbcommands::Kind::Routes, dbcommands::Item::ExportCsv)));
            break;
        case kWaypointCsvExport:
            ASSERT_TRUE(
                ChooseMenuCommand(*frame, dbcommands::CommandOf(dbcommands::Kind::Waypoints, dbcommands::Item::ExportCsv)));
            break;
        case kBoundaryCsvExport:
            ASSERT_TRUE(
                ChooseMenuCommand(*frame, dbcommands::CommandOf(dbcommands::Kind::Boundaries, dbcommands::Item::ExportCsv)));
            break;
        }
        // What an export wrote: the user's objects and what was placed, nothing that followed.
        if (c.command == kRouteCsvExport) EXPECT_EQ(CsvLines("RDB1_"), 2 + placedRoutePoints);
        if (c.command == kWaypointCsvExport) EXPECT_EQ(CsvLines("WDB1"), expectWaypoints.size());
        if (c.command == kBoundaryCsvExport) EXPECT_EQ(CsvLines("BDB1_"), 3 + placedMarks);

        // Then the mouse moves and clicks, and Escape.
        {
            ClosingModals closing;
            Send(*view, QEvent::MouseMove, afterwards);
            Click(*view, afterClick);
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(view, &escape);
        }
        EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);

        // The files: the user's objects where they stood, what was placed, what was imported.
        EXPECT_TRUE(SamePlaces(Stored<CWaypointList>("WDB1"), expectWaypoints)) << "waypoints";
        EXPECT_TRUE(SamePlaces(Stored<CRouteList>("RDB1"), expectRoutePoints)) << "routes";
        EXPECT_TRUE(SamePlaces(Stored<CBoundaryList>("BDB1"), expectMarks)) << "boundaries";
        if (c.command == kBuoyCsvImport)
            for (const QPoint& p : csvBuoys) expectBuoys.push_back(at(p));
        const std::vector<tagXY> storedBuoys = StoredBuoys("HARBOUR");
        EXPECT_EQ(storedBuoys.size(), expectBuoys.size()) << "buoys";
        for (std::size_t i = 0; i < storedBuoys.size() && storedBuoys.size() == expectBuoys.size(); ++i) {
            // The CSV's degrees to twelve places: some 1e-14 radians.
            EXPECT_NEAR(storedBuoys[i].x, expectBuoys[i].x, 1e-9) << "buoy " << i;
            EXPECT_NEAR(storedBuoys[i].y, expectBuoys[i].y, 1e-9) << "buoy " << i;
        }
        if (c.command == kGpxLoad) {
            // The waypoint database is now the file's, holding its waypoints where it put them.
            EXPECT_EQ(waypoints.name, gpxTitle);
            const std::vector<tagXY> loaded = Stored<CWaypointList>(gpxTitle);
            EXPECT_EQ(loaded.size(), gpxWaypoints.size()) << "GPX waypoints";
            for (std::size_t i = 0; i < loaded.size() && loaded.size() == gpxWaypoints.size(); ++i) {
                EXPECT_NEAR(loaded[i].x, gpxWaypoints[i].x, 1e-9) << "GPX waypoint " << i;
                EXPECT_NEAR(loaded[i].y, gpxWaypoints[i].y, 1e-9) << "GPX waypoint " << i;
            }
        }
        // The screen shows what the files hold.
        EXPECT_TRUE(SamePlaces(Listed(waypoints), Stored<CWaypointList>(waypoints.name))) << "waypoints listed";
        EXPECT_TRUE(SamePlaces(Listed(routes), Stored<CRouteList>(routes.name))) << "routes listed";
        EXPECT_TRUE(SamePlaces(Listed(boundaries), Stored<CBoundaryList>(boundaries.name))) << "boundaries listed";
        EXPECT_TRUE(SamePlaces(Listed(buoys), storedBuoys)) << "buoys listed";

        buoys.CloseDatabase();
        frame->StopEverything();
    }
}

// Ctrl+click makes a manual notice whatever tool runs: while a notice boundary is drawn, the
// new notice goes behind the one being drawn, and the tool goes on with its own notice.
TEST_F(ToolsMeetCommandsTest, ANoticeMadeWhileANoticeBoundaryIsDrawnIsLeftAsItWasMade)
{
    auto frame = MakeFrame();
    ConnectFrameChartViewLinks(*frame);
    CQuorlView* view = mouse_test::ShowWithStartCharts(*frame);
    ASSERT_NE(view, nullptr);
    auto at = [view](QPoint point) {
        tagXY position{0, 0};
        EXPECT_TRUE(view->PositionAt(point, position, true)) << point.x() << "," << point.y();
        return position;
    };
    CManualNtmList& notices = *frame->GetManualNtmList();
    notices.clear();
    ASSERT_TRUE(notices.Save());

    const QPoint corners[] = {{60, 50}, {160, 140}, {60, 200}}, resting(260, 70), made(200, 250), last(240, 40);
    ASSERT_TRUE(ChooseMenuCommand(*frame, menurules::kNoticeBoundary));
    std::vector<tagXY> placed;
    for (const QPoint& p : corners) {
        placed.push_back(at(p));
        Click(*view, p);
    }
    Send(*view, QEvent::MouseMove, resting);
    // The new notice at the Ctrl+click, confirmed in its window.
    EXPECT_TRUE(modal_test::WhileOpen<CManualNtmDlg>(
        [&] {
            Send(*view, QEvent::MouseMove, made);
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(made), view->mapToGlobal(QPointF(made)), Qt::LeftButton,
                              Qt::LeftButton, Qt::ControlModifier);
            QCoreApplication::sendEvent(view, &press);
            return true;
        },
        [](CManualNtmDlg& dialog) { dialog.accept(); }));
    ASSERT_EQ(notices.size(), 2u);
    ASSERT_EQ(CQuorlView::GetToolState(), TOOL_ADD_NTM_BOUNDARY);

    // The boundary goes on: one more corner, then Escape.
    placed.push_back(at(last));
    Click(*view, last);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &escape);
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);

    CManualNtmList stored(notices.GetFilePath());
    stored.Read();
    ASSERT_EQ(stored.size(), 2u);
    std::vector<tagXY> corners0(stored[0]->m_points.begin(), stored[0]->m_points.end());
    EXPECT_TRUE(SamePlaces(corners0, placed)) << "the boundary drawn";
    EXPECT_TRUE(stored[1]->m_points.empty()) << "the notice made meanwhile";
    EXPECT_NEAR(stored[1]->m_longitude, at(made).x, 1e-9);
    EXPECT_NEAR(stored[1]->m_latitude, at(made).y, 1e-9);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0]->m_points.size(), placed.size()) << "the screen shows what the file holds";

    notices.clear();
    EXPECT_TRUE(notices.Save());
    frame->StopEverything();
}

// The rule is the frame's, not each command's: a command added to a menu or to the frame's
// keys after the frame was made finds the tool ended and what was placed kept, while a zoom
// leaves it running.
TEST_F(ToolsMeetCommandsTest, ACommandAddedLaterFindsTheToolEndedAndAZoomLeavesItRunning)
{
    auto frame = MakeFrame();
    CQuorlView* view = mouse_test::ShowWithStartCharts(*frame);
    ASSERT_NE(view, nullptr);
    GetWaypointList().name = "WDB1";

    QMenu* waypointsMenu = frame->menuBar()->findChild<QMenu*>(QStringLiteral("WaypointsMenu"));
    ASSERT_NE(waypointsMenu, nullptr);
    QAction* inMenu = waypointsMenu->addAction(QStringLiteral("Added later"));
    auto* key = new QAction(QStringLiteral("Added later, a key"), frame.get());
    key->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12));
    frame->addAction(key);
    QAction* zoomIn = nullptr;
    for (QAction* action : frame->menuBar()->findChild<QMenu*>(QStringLiteral("ViewMenu"))->actions())
        if (action->text() == QStringLiteral("Zoom &In")) zoomIn = action;
    ASSERT_NE(zoomIn, nullptr);

    for (QAction* command : {inMenu, key}) {
        SCOPED_TRACE(command->text().toStdString());
        int toolSeen = -1, waypointsSeen = -1;
        const QMetaObject::Connection seen = QObject::connect(command, &QAction::triggered, [&] {
            toolSeen = CQuorlView::GetToolState();
            waypointsSeen = GetWaypointList().GetCount();
        });
        const int before = GetWaypointList().GetCount();
        ASSERT_TRUE(ChooseMenuCommand(*frame, objcommands::kAddWaypointByMouse));
        Click(*view, {60, 50});
        Send(*view, QEvent::MouseMove, {160, 140});
        ASSERT_EQ(GetWaypointList().GetCount(), before + 2) << "one placed, one following";

        zoomIn->trigger();
        EXPECT_EQ(CQuorlView::GetToolState(), TOOL_ADD_WAYPOINT) << "a zoom leaves the tool running";

        command->trigger();
        EXPECT_EQ(toolSeen, TOOL_NONE);
        EXPECT_EQ(waypointsSeen, before + 1) << "the placed waypoint kept, the following one gone";
        QObject::disconnect(seen);
    }
    frame->StopEverything();
}

// The commands that only change how the charts and the frame are shown leave a route being
// drawn running, its placed points and the point that follows the mouse as they were, whether
// chosen from a menu or from a tool bar: zooms, panes, the arrangement of the chart windows and
// the display switches. A new chart window brings another window forward, and ends the tool as
// any window put behind another does, keeping what was placed.
TEST_F(ToolsMeetCommandsTest, ShowingCommandsLeaveARouteBeingDrawnRunning)
{
    auto frame = MakeFrame();
    ConnectFrameChartViewLinks(*frame);
    CQuorlView* view = mouse_test::ShowWithStartCharts(*frame);
    ASSERT_NE(view, nullptr);
    CRouteList& routes = GetRouteList();
    routes.SetFileName("RDB1");
    auto toolBarButton = [&frame](int command) -> QAction* {
        for (QToolBar* bar : frame->findChildren<QToolBar*>())
            for (QAction* action : bar->actions())
                if (action->data().toInt() == command) return action;
        return nullptr;
    };
    enum From { kMenu, kToolBar };
    const struct {
        const char* what;
        From from;
        int command;
    } commands[] = {
        {"Chart > Zoom In", kMenu, kCmdZoomIn},
        {"the Zoom In button", kToolBar, 32900},
        {"the Zoom Out button", kToolBar, 32901},
        {"View > Navigation Console", kMenu, menurules::kNavigationConsole},
        {"Window > Chart Pane One", kMenu, kCmdChartPaneOne},
        {"Window > Tile Vertical", kMenu, kCmdTileVertical},
        {"Window > Tile Horizontal", kMenu, kCmdTileHorizontal},
        {"Window > Tab Style", kMenu, kCmdTabStyle},
        {"Window > Tab Style again", kMenu, kCmdTabStyle},
        {"Display > Show Grid Lines", kMenu, menurules::kShowGridLines},
        {"Display > Show Scale Bar", kMenu, menurules::kShowScaleBar},
        {"Tides > Tidal Diamonds", kMenu, menurules::kTidalDiamonds},
        {"Vessel > Recentre Vessel on Screen", kMenu, menurules::kRecentreVessel},
        {"the night palette button", kToolBar, menurules::kNightButton},
        {"the day palette button", kToolBar, menurules::kDayButton},
    };
    // Separate windows, which tile.
    if (frame->MdiArea()->viewMode() == QMdiArea::TabbedView) ASSERT_TRUE(ChooseMenuCommand(*frame, kCmdTabStyle));
    // Each command meets a route being drawn: two points placed, the third following the mouse.
    const QPoint placed[] = {{60, 50}, {160, 140}};
    auto drawRoute = [&]() -> std::vector<tagXY> {
        frame->CancelActiveViewTool();
        EXPECT_TRUE(frame->OnWindowCommand(kCmdRouteByMouse));
        for (const QPoint& p : placed) Click(*view, p);
        Send(*view, QEvent::MouseMove, {260, 70});
        const CRoute* route = routes.GetAt(routes.GetEditRoute());
        EXPECT_TRUE(route && route->GetPointCount() == 3) << "two placed, one following";
        return Listed(routes);
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        const std::vector<tagXY> drawn = drawRoute();
        if (c.from == kMenu) {
            EXPECT_TRUE(ChooseMenuCommand(*frame, c.command));
        } else {
            QAction* button = toolBarButton(c.command);
            ASSERT_NE(button, nullptr);
            button->trigger();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(CQuorlView::GetToolState(), TOOL_ADD_ROUTE) << "the tool still runs";
        EXPECT_TRUE(SamePlaces(Listed(routes), drawn)) << "the route as it was drawn";
    }

    // A new chart window: the tool ends, the two placed points stored with the routes before.
    std::vector<tagXY> drawn = drawRoute();
    ASSERT_TRUE(ChooseMenuCommand(*frame, kCmdNewWindow));
    QCoreApplication::processEvents();
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
    drawn.pop_back();
    EXPECT_TRUE(SamePlaces(Stored<CRouteList>("RDB1"), drawn));
    EXPECT_TRUE(SamePlaces(Listed(routes), drawn));
    frame->StopEverything();
}
