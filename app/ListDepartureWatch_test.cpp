// Every command of a real main frame that empties, replaces or removes from the waypoint or
// route list, or edits a route's points (Route Properties, the chart's route-point menus and
// tools, Merge Route), run while the vessel steers to a database waypoint or follows a route,
// and again with Man Overboard raised over each: afterwards nothing the vessel or the rolling
// road holds lies outside the current lists, the waypoint Man Overboard put aside is still the
// same one or none, clearing Man Overboard steers to a listed object or to nothing, and the
// command did what it exists for. Commands run through the frame's menus, chart windows and
// dialogs, answered as a user answers them. Fixes received before and after each command keep
// the vessel steering where its route steers: the waypoint the autopilot is sent is the
// route's active point, and the rolling road shows the route's legs as they are now (none
// once the route has left the list, by the Route Database window, the chart or any other way).

#include "app/ListDepartureWatch.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/DatabaseCommands.h"
#include "app/DatabaseMenus.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FrameMonitors.h"
#include "app/MainFrame.h"
#include "app/NmeaTestSentences.h"
#include "app/ObjectCommands.h"
#include "app/OverlayRules.h"
#include "charts/CatalogueTestCharts.h"
#include "charts/ChartFileWriter.h"
#include "charts/ChartNames.h"
#include "charts/qt/ChartWindows.h"
#include "charts/qt/GeoTIFFChildFrm.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "chartview/ContextMenus.h"
#include "chartview/QuorlView.h"
#include "controls/ColourButton.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/DataFolders.h"
#include "foundation/DelimitedText.h"
#include "foundation/ProgramOptions.h"
#include "instruments/ComArray.h"
#include "instruments/InputMessages.h"
#include "instruments/InputTestSupport.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/Vessel.h"
#include "outside/guidance/GuidancePanes.h"
#include "outside/helmsby/AutoPilot.h"
#include "outside/gridlane/Gridlane.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/zadov/Zadov.h"
#include "overlays/ShapeTestFiles.h"
#include "overlays/qt/CsvImportDialogs.h"
#include "overlays/qt/DolphinDlg.h"
#include "overlays/qt/ExtractWaypointsDlg.h"
#include "overlays/qt/ImportShapeFileDialog.h"
#include "platform/qt/MessagePosting.h"
#include "routes/Activation.h"
#include "routes/ActivationTestFakes.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/qt/MergeRoutesDlg.h"
#include "routes/qt/RouteWaypointsPP.h"
#include "routes/qt/RouteWaypointsPageModel.h"
#include "routes/qt/RteListDlg.h"
#include "routes/qt/WaypointListDlg.h"
#include "tests/support/EventWait.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

namespace {

using activation_test::At;
constexpr int Y = notifex::kYes, N = notifex::kNo;
constexpr std::uint16_t kGpsPort = 3;
constexpr std::uint16_t kPilotPort = 5;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Names entered and database lists chosen, in order; an empty queue cancels.
struct Scripted : zadov::Asker, gridlane::Chooser {
    Scripted() : previousAsker(zadov::InstallAsker(this)), previousChooser(gridlane::InstallChooser(this)) {}
    ~Scripted() override
    {
        zadov::InstallAsker(previousAsker);
        gridlane::InstallChooser(previousChooser);
    }
    bool Ask(std::string_view, std::string& name, QWidget*) override
    {
        if (names.empty())
            return false;
        name = names.front();
        names.pop_front();
        return true;
    }
    bool Choose(const gridlane::ListChoice& choice, std::vector<int>& chosen) override
    {
        chosen.clear();
        if (picks.empty())
            return false;
        for (std::size_t i = 0; i < choice.names.size(); ++i)
            if (choice.names[i] == picks.front())
                chosen.push_back(static_cast<int>(i));
        picks.pop_front();
        return !chosen.empty();
    }
    std::deque<std::string> names;
    std::deque<std::string> picks;
    zadov::Asker* previousAsker;
    gridlane::Chooser* previousChooser;
};

// Runs `command`; each modal window it opens is handed once to `answer`.
void AnsweringWindows(const std::function<void(QWidget*)>& answer, const std::function<void()>& command)
{
    std::vector<QWidget*> answered;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || std::find(answered.begin(), answered.end(), window) != answered.end())
            return;
        answered.push_back(window);
        answer(window);
    });
    timer.start(5);
    command();
}

// A Dolphin Maritime passage plan of two waypoints.
std::string PlnBytes()
{
    std::string bytes(236, '\0');
    std::memcpy(bytes.data(), "Crossing", 8);
    bytes[208] = 2;
    for (int i = 0; i < 2; ++i) {
        std::string record(230, '\0');
        record[0] = static_cast<char>(i + 1);
        record[2] = static_cast<char>('A' + i);
        const float lat = 50.0f + static_cast<float>(i), lon = -1.0f;
        std::memcpy(record.data() + 32, &lat, 4);
        std::memcpy(record.data() + 36, &lon, 4);
        record[40] = 1;
        bytes += record;
    }
    return bytes;
}

const char* const kGpx = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
  <wpt lat="50.5" lon="-1.25"><name>Needles</name></wpt>
  <rte><name>Round</name>
    <rtept lat="50.5" lon="-1.25"><name>A</name></rtept>
    <rtept lat="50.7" lon="-1.1"><name>B</name></rtept>
  </rte>
</gpx>
)";

class ListDepartureWatchTest : public ::testing::Test {
public:
    ListDepartureWatchTest()
    {
        ProgramOptions = ProgramOptionsDef{};
        ClearLists();
    }
    ~ListDepartureWatchTest() override
    {
        if (pilot)
            frame->StopEverything();
        frame.reset();
        ClearLists();
        CQuorlView::SetContextMenuRunner(nullptr);
        SetChartViewFactory(nullptr);
    }
    static void ClearLists()
    {
        GetWaypointList().RemoveAll();
        GetWaypointList().name.clear();
        GetRouteList().RemoveAll();
        GetRouteList().name.clear();
    }

    // The databases "Home" (open, written) and "Other" of both kinds; the vessel switched on.
    void Prepare()
    {
        CWaypointList& waypoints = *frame->GetWaypointList();
        CRouteList& routes = *frame->GetRouteList();
        if (waypoints.GetCount() > 0 || routes.GetCount() > 0) {
            // Man Overboard and the activation of the case before end as a user ends them.
            CVessel& vessel = *frame->GetVessel();
            if (vessel.IsManOverboard())
                vessel.ToggleManOverboard(false);
            ActivationContext activation{routes, waypoints, vessel, {}};
            DeactivateWaypoint(activation);
        }
        waypoints.RemoveAll();
        waypoints.SetFileName("Home");
        waypoints.Add(At("A", 50, -1));
        waypoints.Add(At("B", 50.1, -1.1));
        ASSERT_EQ(waypoints.Write(), 1);
        routes.RemoveAll();
        routes.SetFileName("Home");
        CRoute route;
        route.name = "R1";
        // On the test chart, where the chart's menus and tools reach its points.
        route.AppendPoint(At("R1a", 49.995, -0.99));
        route.AppendPoint(At("R1b", 49.985, -0.96));
        route.AppendPoint(At("R1c", 49.975, -0.93));
        routes.Add(route);
        route.name = "R2";
        for (int p = 1; p <= 3; ++p)
            route.GetPointAt(p)->waypoint.position.y += 0.002;  // some 13 km north, off the chart
        routes.Add(route);
        ASSERT_EQ(routes.Write(), 1);
        CWaypointList otherWaypoints;
        otherWaypoints.name = "Other";
        otherWaypoints.Add(At("O1", 51, -2));
        ASSERT_EQ(otherWaypoints.Write(), 1);
        CRouteList otherRoutes;
        otherRoutes.name = "Other";
        route.name = "O";
        otherRoutes.Add(route);
        ASSERT_EQ(otherRoutes.Write(), 1);
        frame->GetVessel()->active = true;
        frame->GetVessel()->position = {-0.02, 0.88};
        script.names.clear();
        script.picks.clear();
        answers.reset();
        answers.emplace();
    }

    // The GPS switched on, the vessel's chart windows left where the user put them, and the
    // autopilot on a serial line of its own, switched on as its settings switch it on.
    void SwitchNavigationOn()
    {
        frame->SwitchGpsModeOn();
        frame->GetVessel()->recentreVesselOnScreen = false;
        pilot = serial.Add("/dev/fake-pilot");
        pilot->anyRate = true;
        input_test::WritePortFile(kPilotPort, "/dev/fake-pilot", 4800, true);
        CComArray& ports = *frame->GetComArray();
        ASSERT_EQ(ports.OpenPorts(frame->Port(), &serial, true), 1);
        ports.StartReaders();
        // The port's reader opens the line.
        ASSERT_TRUE(ProcessEventsUntil([&ports] { return ports.FindOpenPort(kPilotPort) != nullptr; }));
        frame->GetAutoPilot()->settings.active = true;
        frame->GetAutoPilot()->settings.portNo = kPilotPort;
    }

    // One reception of the GPS's port.
    void Receive(std::string body)
    {
        AppendNmeaChecksum(body);
        auto buffer = std::make_shared<CReceiveBuffer>();
        buffer->Write(body + "\r\n");
        platform::qt::SendRegisteredMessage(&*frame, UM_RECEIVE_DATA, kGpsPort, 0,
                                            std::any(ReceiveBufferPtr(buffer)));
    }

    // A fix at `at` (radians), taken by the vessel as the frame's new-position processing takes
    // it; then what the next reception sends the autopilot: one round of sentences.
    std::string Fix(const tagXY& at)
    {
        const std::string rmc = "$GPRMC,120000.00,A," + NmeaPosition(at) + ",5.0,120.0,151226,,,A";
        {
            std::lock_guard guard(pilot->lock);
            pilot->fromPort.clear();
        }
        clock.Advance(1);
        Receive(rmc);
        frame->GetSentenceDispatch()->ProcessNewPosition();
        // Two receptions more: the first sends the round looked at, the second's GGA ends it.
        for (int round = 0; round < 2; ++round) {
            clock.Advance(1);
            Receive(rmc);
        }
        std::string written;
        {
            std::unique_lock guard(pilot->lock);
            const auto rounds = [this] {
                int ggas = 0;
                for (std::size_t at = pilot->fromPort.find("$GPGGA"); at != std::string::npos;
                     at = pilot->fromPort.find("$GPGGA", at + 1))
                    ++ggas;
                return ggas;
            };
            EXPECT_TRUE(pilot->changed.wait_for(guard, std::chrono::seconds(10), [&] { return rounds() >= 3; }))
                << pilot->fromPort;
            written = pilot->fromPort;
        }
        const std::size_t first = written.find("$GPGGA");
        const std::size_t second = first == std::string::npos ? first : written.find("$GPGGA", first + 1);
        const std::size_t third = second == std::string::npos ? second : written.find("$GPGGA", second + 1);
        if (third == std::string::npos)
            return {};
        return written.substr(second, third - second);
    }

    // The vessel steers to the route's active point while it follows a route (to the mark while
    // Man Overboard is raised); nothing else can be checked without a fix.
    void ExpectTargetFromTheRoute()
    {
        const CVessel& vessel = *frame->GetVessel();
        const CWaypoint* target = vessel.GetActiveWaypoint();
        if (vessel.IsManOverboard()) {
            EXPECT_EQ(target, &vessel.GetMobWaypoint());
        } else if (const CRoute* route = vessel.GetActiveRoute()) {
            const CWaypoint* steered = route->PlacedWaypoint(route->activePoint);
            EXPECT_NE(steered, nullptr) << "a route followed with no placed point to steer to";
            EXPECT_EQ(target, steered) << (target ? target->name : std::string("none"))
                                       << " steered to, the route steers to "
                                       << (steered ? steered->name : std::string("none"));
        }
    }

    // A fix at `at`: the vessel steers where its route steers, the autopilot is sent the
    // waypoint steered to (and none while nothing is steered to), and the rolling road shows the
    // legs the active route has now as placed (none to a point following the mouse).
    void FixSteersAsTheRouteDoes(const tagXY& at, const char* when)
    {
        SCOPED_TRACE(when);
        const std::string round = Fix(at);
        ExpectTargetFromTheRoute();
        // One round of what the autopilot was sent, from one GGA to the next.
        auto sentences = NmeaSentencesByAddress(round);
        EXPECT_EQ(sentences.count("GPGGA"), 1u) << round;
        if (const CWaypoint* target = frame->GetVessel()->GetActiveWaypoint()) {
            const std::vector<std::string>& rmb = sentences["GPRMB"];
            ASSERT_GT(rmb.size(), 5u) << round;
            EXPECT_EQ(rmb[5], target->name) << round;
            EXPECT_EQ(sentences["GPAPB"].size() > 10 ? sentences["GPAPB"][10] : std::string(), target->name) << round;
        } else {
            EXPECT_EQ(sentences.count("GPRMB"), 0u) << round;
        }
        // The rolling road shows the legs the active route has now, and none without one; the
        // man-overboard mark alone while it stands.
        const CRouteList& routes = *frame->GetRouteList();
        std::vector<std::string> legs;
        for (const auto& leg : frame->GetMonitors()->RollingRoad()->Legs())
            legs.push_back(leg.name);
        std::vector<std::string> points;
        if (frame->GetVessel()->IsManOverboard())
            points.push_back(frame->GetVessel()->GetMobWaypoint().name);
        else if (const CRoute* shown = routes.GetAt(routes.activeIndex))
            for (int p = shown->FirstPlacedPoint(); p <= shown->LastPlacedPoint(); ++p)
                points.push_back(shown->PlacedWaypoint(p)->name);
        EXPECT_EQ(legs, points) << "the rolling road shows legs no listed route has as active";
    }

    // The chart window of the chart's rows, opened by the first of them.
    CQuorlView* ChartView()
    {
        if (chartView)
            return chartView;
        EXPECT_TRUE(chartWritten);
        CQuorlView::UseForChartWindows();
        CQuorlView::SetContextMenuRunner([this](const CContextMenu& menu, QWidget*) {
            const int chosen = menuAnswer;
            menuAnswer = 0;
            return menu.Has(chosen) ? chosen : 0;  // an item not offered cannot be chosen
        });
        frame->resize(1000, 800);
        frame->show();
        frame->OpenStartCharts();
        CGeoTIFFChildFrm* window = OpenChartWindow(frame->MdiArea(), frame->GetChartCatalogue(), "1111");
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        frame->MdiArea()->setActiveSubWindow(window);
        window->showMaximized();
        QCoreApplication::processEvents();
        chartDocument = window->GetDocument();
        chartView = qobject_cast<CQuorlView*>(window->GetActiveView());
        EXPECT_NE(chartView, nullptr);
        return chartView;
    }
    // The window point of a position on the test chart.
    QPoint WindowPointOf(const tagXY& position)
    {
        const double at[2] = {position.x, position.y};
        POINT point{-1, -1};
        EXPECT_EQ(chartDocument->GeoToScreen(at, &point, 0), 1);
        EXPECT_TRUE(chartView->rect().contains(QPoint(point.x, point.y))) << point.x << ", " << point.y;
        return {point.x, point.y};
    }

    TestSettingsDrive settings;
    bool chartWritten = [] {
        std::string error;
        const std::string path = GetChartGtxPath("1111");
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        return chartfile::WriteChartFile(path, charttest::PlacedChart("1111", 50000, 600, 400, 0, 0), &error);
    }();
    shape_test::ScopedDatabaseFolders folders{settings.drive.folder()};
    QSettings profile{QString::fromStdString((settings.drive.path() / "profile.ini").string()), QSettings::IniFormat};
    std::optional<notifex::RecordingSink> answers{std::in_place};
    Scripted script;
    quorl::test::TempDir elsewhere;  // files the user imports from
    bool loopback = UseLoopbackUdpPort();
    instruments_test::SteppedClock clock;  // the devices' clock: the autopilot's interval
    input_test::FakeSerialSystem serial;
    std::shared_ptr<input_test::FakeLine> pilot;
    std::optional<CMainFrame> frame{std::in_place, nullptr, &profile};
    CQuorlView* chartView = nullptr;
    CGeoTIFFDoc* chartDocument = nullptr;
    int menuAnswer = 0;
};

// What a row ran under: a route followed (point 2 of R1) or a database waypoint steered to
// (B), and Man Overboard raised over it or not.
struct Situation {
    bool route = false;
    bool manOverboard = false;
};

struct CommandCase {
    std::string what;
    std::function<void(ListDepartureWatchTest&, CMainFrame&)> run;
    // Whether the command did what it exists for, checked once the row has ended (Man
    // Overboard cleared). Without one, the row's command must have changed the waypoint or the
    // route list (their names, objects or points), or, with `keepsLists`, changed nothing.
    std::function<void(ListDepartureWatchTest&, CMainFrame&, const Situation&)> check = {};
    bool keepsLists = false;
};

// The open databases' names and the names of their objects and route points, in order.
std::string ListsText(CMainFrame& frame)
{
    std::string text = frame.GetWaypointList()->name + ":";
    for (int i = 1; i <= frame.GetWaypointList()->GetCount(); ++i)
        text += " " + frame.GetWaypointList()->GetAt(i)->name;
    text += "; " + frame.GetRouteList()->name + ":";
    for (int r = 1; r <= frame.GetRouteList()->GetCount(); ++r) {
        const CRoute& route = *frame.GetRouteList()->GetAt(r);
        text += " " + route.name + "(";
        for (int p = 1; p <= route.GetPointCount(); ++p)
            text += (p > 1 ? " " : "") + route.GetPointAt(p)->waypoint.name;
        text += ")";
    }
    return text;
}

// Chooses a menu command as the user does: its menus open (and update their items), and the
// item must be enabled.
void Trigger(CMainFrame& frame, int command)
{
    ASSERT_TRUE(ChooseMenuCommand(frame, command)) << command << " is not offered";
}

// The frame's GPX file chooser answers with `path`.
void ChoosingFile(CMainFrame& frame, const std::string& path)
{
    frame.SetOverlayFileChooser([path](const menurules::GpxOpenDialog&, std::string& chosen) {
        chosen = path;
        return true;
    });
}

// The file chooser of the database imports answers with `path`.
void ImportingFile(const std::string& path, CMainFrame& frame, int command)
{
    AnsweringWindows(
        [path](QWidget* window) {
            if (auto* dialog = qobject_cast<QFileDialog*>(window)) {
                quorl::test::ChooseFileIn(*dialog, QString::fromStdString(path));
            }
        },
        [&] { Trigger(frame, command); });
}

// Hands the next modal window to `answer` once it shows; `answer` says whether it was the
// window it waits for (otherwise it is asked again with the next).
void AnswerNextModal(std::function<bool(QWidget*)> answer)
{
    QTimer::singleShot(5, [answer] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !answer(window))
            AnswerNextModal(answer);
    });
}

// The route sheet, when it shows, ended with OK or Cancel.
void AnswerRouteSheet(bool ok)
{
    AnswerNextModal([ok](QWidget* sheet) {
        if (!sheet->findChild<CRouteWaypointsPP*>())
            return false;
        if (ok)
            static_cast<QDialog*>(sheet)->accept();
        else
            static_cast<QDialog*>(sheet)->reject();
        return true;
    });
}

void SendMouse(QWidget& view, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(at), view.mapToGlobal(QPointF(at)), changed, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

void LeftClick(QWidget& view, QPoint at)
{
    SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

CRoute& FirstRoute(CMainFrame& frame) { return *frame.GetRouteList()->GetAt(1); }

std::vector<std::string> PointNames(const CRoute& route)
{
    std::vector<std::string> names;
    for (int p = 1; p <= route.GetPointCount(); ++p)
        names.push_back(route.GetPointAt(p)->waypoint.name);
    return names;
}

// The name of the waypoint the vessel steers to; empty for none.
std::string TargetName(CMainFrame& frame)
{
    const CWaypoint* target = frame.GetVessel()->GetActiveWaypoint();
    return target ? target->name : std::string();
}

// After a row that kept the activation: the vessel steers to the point the followed route has
// at its active place (a live point of the list, the route flagged active again once Man
// Overboard is cleared), or to the database waypoint B.
void SteersAsBefore(CMainFrame& frame, const Situation& s)
{
    const CVessel& vessel = *frame.GetVessel();
    if (s.route) {
        CRoute& route = FirstRoute(frame);
        EXPECT_EQ(vessel.GetActiveRoute(), &route);
        EXPECT_TRUE(route.active);
        ASSERT_NE(route.GetActivePointWaypoint(), nullptr);
        EXPECT_EQ(vessel.GetActiveWaypoint(), route.GetActivePointWaypoint());
    } else {
        EXPECT_EQ(vessel.GetActiveWaypoint(), frame.GetWaypointList()->GetAt(2));
    }
}

// Routes > Merge Route: R2 of the open database appended to R1, the base route offered.
void MergeR2IntoR1(CMainFrame& f)
{
    AnsweringWindows(
        [](QWidget* window) {
            auto* dialog = qobject_cast<CMergeRoutesDlg*>(window);
            if (!dialog)
                return;
            MergeRoutesDialogModel& model = dialog->Model();
            EXPECT_EQ(model.BaseSelection(), 0);
            const std::vector<std::string>& databases = model.Databases();
            const auto home = std::find(databases.begin(), databases.end(), "Home");
            ASSERT_NE(home, databases.end());
            model.SelectDatabase(static_cast<int>(home - databases.begin()));
            model.SelectAppend(1);
            ASSERT_EQ(model.AppendRoutes()[1], "R2");
            ASSERT_TRUE(model.MergeVisible());
            EXPECT_EQ(model.Merge(), 1);
            dialog->accept();
        },
        [&] { Trigger(f, objcommands::kMergeRoute); });
}

// The position a fraction `along` of the way from `from` to `to` (radians, by latitude and
// longitude: short legs).
tagXY Between(const tagXY& from, const tagXY& to, double along)
{
    return {from.x + (to.x - from.x) * along, from.y + (to.y - from.y) * along};
}

// Some 15 km south-south-west of `onLeg`, a point of a leg of R1 (whose legs run east-south-east
// in one line): square to the leg, and off the test chart.
tagXY SquareOff(const tagXY& onLeg) { return {onLeg.x - 0.0954 * kDegree, onLeg.y - 0.1204 * kDegree}; }

std::vector<CommandCase> Commands()
{
    using T = ListDepartureWatchTest;
    std::vector<CommandCase> cases;
    // Database commands of both kinds: Open, Close, Delete and New.
    struct Numbers {
        const char* kind;
        int open, close, remove, make;
    };
    for (const Numbers& n : {Numbers{"waypoints", 32890, 32891, 32894, 32889}, Numbers{"routes", 32816, 32817, 32820, 32815}}) {
        const std::string k = n.kind;
        const int open = n.open, close = n.close, remove = n.remove, make = n.make;
        cases.push_back({"Open " + k, [open](T& t, CMainFrame& f) {
                             t.script.picks = {"Other"};
                             Trigger(f, open);
                         }});
        cases.push_back({"Close " + k, [close](T&, CMainFrame& f) { Trigger(f, close); }});
        cases.push_back({"Delete " + k, [remove](T& t, CMainFrame& f) {
                             t.script.picks = {"Home"};
                             t.answers->Script({Y});
                             Trigger(f, remove);
                         }});
        cases.push_back({"New " + k, [make](T& t, CMainFrame& f) {
                             t.script.names = {"Fresh"};
                             Trigger(f, make);
                         }});
    }
    // The tool bar's check for an open database, on a list that lost its name (a database that
    // could not be read whole at start): Yes opens one.
    cases.push_back({"no waypoint database open, Yes", [](T& t, CMainFrame& f) {
                         f.GetWaypointList()->name.clear();
                         t.answers->Script({Y});
                         t.script.picks = {"Other"};
                         auto db = dbcommands::MakeDatabase(*f.GetWaypointList());
                         dbcommands::EnsureDatabaseOpen(*db, MakeDatabaseHooks(f, dbcommands::Kind::Waypoints));
                     }});
    cases.push_back({"no route database open, Yes", [](T& t, CMainFrame& f) {
                         f.GetRouteList()->name.clear();
                         t.answers->Script({Y});
                         t.script.picks = {"Other"};
                         auto db = dbcommands::MakeDatabase(*f.GetRouteList());
                         dbcommands::EnsureDatabaseOpen(*db, MakeDatabaseHooks(f, dbcommands::Kind::Routes));
                     }});
    // Import over the open database's own name.
    cases.push_back({"Import waypoints", [](T& t, CMainFrame& f) {
                         CWaypointList text;
                         text.Add(At("T1", 52, -3));
                         const std::string path = t.elsewhere.folder() + "Home.wpt";
                         ASSERT_EQ(text.Write(path.c_str()), 1);
                         t.answers->Script({Y});
                         ImportingFile(path, f, 32897);
                     }});
    cases.push_back({"Import routes", [](T& t, CMainFrame& f) {
                         CRouteList text;
                         CRoute route;
                         route.name = "T";
                         route.AppendPoint(At("T1", 52, -3));
                         route.AppendPoint(At("T2", 52.1, -3));
                         text.Add(route);
                         const std::string path = t.elsewhere.folder() + "Home.rte";
                         ASSERT_EQ(text.Write(path.c_str()), 1);
                         t.answers->Script({Y});
                         ImportingFile(path, f, 32884);
                     }});
    cases.push_back({"Load PLN File", [](T& t, CMainFrame& f) {
                         const std::string path = t.settings.drive.folder() + "Crossing.pln";
                         ASSERT_TRUE(quorl::test::WriteFileBytes(path, PlnBytes()));
                         AnsweringWindows(
                             [path](QWidget* window) {
                                 if (auto* dialog = qobject_cast<CDolphinDlg*>(window)) {
                                     dialog->LoadFile(path);
                                     dialog->accept();
                                 }
                             },
                             [&] { Trigger(f, objcommands::kLoadPlnFile); });
                     }});
    cases.push_back({"shape import of lines and points", [](T& t, CMainFrame& f) {
                         using shape_test::Part;
                         using shape_test::Record;
                         const std::string base = t.settings.drive.folder() + "Cables";
                         ASSERT_TRUE(shape_test::WriteShapeFile(base, SHPT_ARC,
                                                                {Record{SHPT_ARC, {Part{{-1.0, -1.5}, {50.0, 50.5}}}}}));
                         // The open routes replaced; and, from the second situation on, the
                         // databases named after the file that the first import wrote.
                         t.answers->Script({Y, Y, Y});
                         AnsweringWindows(
                             [base](QWidget* window) {
                                 if (auto* dialog = dynamic_cast<CImportShapeFileDlg*>(window)) {
                                     dialog->ChooseFile(base + ".shp");
                                     EXPECT_TRUE(dialog->Import().imported);
                                     dialog->accept();
                                 }
                             },
                             [&] { f.OnOverlayCommand(menurules::kShapeImport); });
                     }});
    cases.push_back({"GPX import", [](T& t, CMainFrame& f) {
                         const std::string path = t.settings.drive.folder() + "Trip.gpx";
                         ASSERT_TRUE(quorl::test::WriteFileBytes(path, kGpx));
                         ChoosingFile(f, path);
                         t.answers->Script({Y, Y});
                         f.OnOverlayCommand(menurules::kGpxLoad);
                     }});
    cases.push_back({"GPX close", [](T& t, CMainFrame& f) {
                         const std::string path = t.settings.drive.folder() + "Home.gpx";
                         ASSERT_TRUE(quorl::test::WriteFileBytes(path, kGpx));
                         ChoosingFile(f, path);
                         // Loaded over the databases of its own name, which closing then empties.
                         t.answers->Script({N, N});
                         f.OnOverlayCommand(menurules::kGpxLoad);
                         f.OnOverlayCommand(menurules::kGpxClose);
                     }});
    // A CSV file of one waypoint, or of one route of two points, imported into the open database.
    for (const char* kind : {"waypoints", "routes"}) {
        const bool waypoints = std::string(kind) == "waypoints";
        cases.push_back({waypoints ? "Import waypoints From CSV" : "Import routes From CSV",
                         [waypoints](T& t, CMainFrame& f) {
                             const std::string path = t.elsewhere.folder() + "Coast.csv";
                             ASSERT_TRUE(quorl::test::WriteFileBytes(
                                 path, waypoints ? "Name,Lat,Lon\r\nN1,50 30.0N,001 15.0W\r\n"
                                                 : "Name,Index,Lat,Lon\r\nC1,1,50 30.0N,001 15.0W\r\n"
                                                   "C1,2,50 31.0N,001 16.0W\r\n"));
                             // From the second situation on, the route database the first
                             // import named after the file is replaced.
                             t.answers->Script({Y});
                             AnsweringWindows(
                                 [path](QWidget* window) {
                                     auto* dialog = dynamic_cast<CImportFromCSVFileDlg*>(window);
                                     if (!dialog)
                                         return;
                                     dialog->LoadFile(path);
                                     if (!dialog->Grid().headerIsFirstLine)
                                         dialog->RowMenuCommand(CsvImportGrid::kHeaderToggle);
                                     EXPECT_EQ(dialog->Import().imported, 1);
                                     dialog->reject();
                                 },
                                 [&] { Trigger(f, waypoints ? 33051 : 33052); });
                         },
                         [waypoints](T&, CMainFrame& f, const Situation& s) {
                             if (waypoints) {
                                 const CWaypointList& list = *f.GetWaypointList();
                                 std::vector<std::string> names;
                                 for (int i = 1; i <= list.GetCount(); ++i)
                                     names.push_back(list.GetAt(i)->name);
                                 EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "N1"}));
                             } else {
                                 const CRouteList& list = *f.GetRouteList();
                                 EXPECT_EQ(list.GetCount(), 3);
                                 if (const CRoute* imported = list.GetAt(3)) {
                                     EXPECT_EQ(imported->name, "C1");
                                     EXPECT_EQ(imported->GetPointCount(), 2);
                                 }
                             }
                             SteersAsBefore(f, s);
                         }});
    }
    // Extract Waypoints: a route point added, then OK or Cancel; or the steered waypoint removed.
    const auto extract = [](int action) {
        return [action](T&, CMainFrame& f) {
            AnsweringWindows(
                [action](QWidget* window) {
                    auto* dialog = qobject_cast<CExtractWaypointsDlg*>(window);
                    if (!dialog)
                        return;
                    ExtractWaypointsModel& model = dialog->Model();
                    if (action == 2) {
                        model.Remove(1);
                        dialog->accept();
                        return;
                    }
                    const std::vector<std::vector<std::string>> rows = model.RouteRows();
                    ASSERT_FALSE(rows.empty());
                    model.Add({rows.front().front()});
                    model.MoveUp(static_cast<int>(model.WaypointRows().size()) - 1);
                    if (action == 0)
                        dialog->accept();
                    else
                        dialog->reject();
                },
                [&] { Trigger(f, objcommands::kExtractWaypoints); });
        };
    };
    // Route Properties of R1 from the Route Database window: `edit` on the sheet's waypoints
    // page, then OK.
    const auto routeProperties = [](std::function<void(RouteWaypointsPageModel&)> edit) {
        return [edit](T& t, CMainFrame& f) {
            t.answers->Script({Y});
            AnsweringWindows(
                [edit](QWidget* window) {
                    auto* dialog = qobject_cast<CRteListDlg*>(window);
                    if (!dialog)
                        return;
                    QAbstractItemView* view = nullptr;
                    for (QAbstractItemView* v : dialog->findChildren<QAbstractItemView*>())
                        if (!qobject_cast<QHeaderView*>(v))
                            view = v;
                    ASSERT_NE(view, nullptr);
                    QModelIndexList rows;
                    for (int column = 0; column < view->model()->columnCount() && rows.empty(); ++column)
                        rows = view->model()->match(view->model()->index(0, column), Qt::DisplayRole, "R1", 1,
                                                    Qt::MatchExactly);
                    if (rows.empty()) {
                        ADD_FAILURE() << "no row shows R1";
                        dialog->close();
                        return;
                    }
                    view->selectionModel()->select(rows[0],
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                    AnswerNextModal([edit](QWidget* sheet) {
                        auto* page = sheet->findChild<CRouteWaypointsPP*>();
                        if (!page)
                            return false;
                        edit(*page->Model());
                        static_cast<QDialog*>(sheet)->accept();
                        return true;
                    });
                    dialog->PropertiesButton()->click();
                    dialog->close();
                },
                [&] { Trigger(f, 32814); });
        };
    };
    cases.push_back({"Route Properties, OK", routeProperties([](RouteWaypointsPageModel&) {}),
                     [](T&, CMainFrame& f, const Situation& s) {
                         EXPECT_EQ(PointNames(FirstRoute(f)), (std::vector<std::string>{"R1a", "R1b", "R1c"}));
                         SteersAsBefore(f, s);
                         if (s.route)
                             EXPECT_EQ(TargetName(f), "R1b");
                     }});
    cases.push_back({"Route Properties, points reversed, OK",
                     routeProperties([](RouteWaypointsPageModel& page) { EXPECT_TRUE(page.Reverse()); }),
                     [](T&, CMainFrame& f, const Situation& s) {
                         EXPECT_EQ(PointNames(FirstRoute(f)), (std::vector<std::string>{"R1c", "R1b", "R1a"}));
                         SteersAsBefore(f, s);
                         if (s.route)
                             EXPECT_EQ(TargetName(f), "R1b");
                     }});
    // The point steered to removed on the sheet: the sheet ends the activation, unless Man
    // Overboard had set it aside; then the route goes on with the next point.
    cases.push_back({"Route Properties, point 2 removed, OK",
                     routeProperties([](RouteWaypointsPageModel& page) {
                         page.Select({1});
                         EXPECT_TRUE(page.Remove());
                     }),
                     [](T&, CMainFrame& f, const Situation& s) {
                         EXPECT_EQ(PointNames(FirstRoute(f)), (std::vector<std::string>{"R1a", "R1c"}));
                         if (s.route && !s.manOverboard) {
                             EXPECT_EQ(f.GetVessel()->GetActiveWaypoint(), nullptr);
                             EXPECT_FALSE(FirstRoute(f).active);
                             return;
                         }
                         SteersAsBefore(f, s);
                         if (s.route)
                             EXPECT_EQ(TargetName(f), "R1c");
                     }});
    // The chart's route-point menu and tools on R1's second point.
    cases.push_back({"chart: route point 2 Remove",
                     [](T& t, CMainFrame&) {
                         CQuorlView* view = t.ChartView();
                         ASSERT_NE(view, nullptr);
                         t.answers->Script({Y});
                         t.menuAnswer = 3;
                         const QPoint at = t.WindowPointOf(FirstRoute(*t.frame).GetPointAt(2)->waypoint.position);
                         SendMouse(*view, QEvent::MouseButtonPress, at, Qt::RightButton);
                         EXPECT_EQ(t.menuAnswer, 0);
                     },
                     [](T&, CMainFrame& f, const Situation& s) {
                         // A point steered to is refused; one Man Overboard set aside goes.
                         if (s.route && !s.manOverboard) {
                             EXPECT_EQ(PointNames(FirstRoute(f)), (std::vector<std::string>{"R1a", "R1b", "R1c"}));
                         } else {
                             EXPECT_EQ(PointNames(FirstRoute(f)), (std::vector<std::string>{"R1a", "R1c"}));
                         }
                         SteersAsBefore(f, s);
                     }});
    cases.push_back({"chart: leg 1 Insert",
                     [](T& t, CMainFrame&) {
                         CQuorlView* view = t.ChartView();
                         ASSERT_NE(view, nullptr);
                         const CRoute& route = FirstRoute(*t.frame);
                         const QPoint a = t.WindowPointOf(route.GetPointAt(1)->waypoint.position);
                         const QPoint b = t.WindowPointOf(route.GetPointAt(2)->waypoint.position);
                         t.menuAnswer = 7;
                         SendMouse(*view, QEvent::MouseButtonPress, (a + b) / 2, Qt::RightButton);
                         EXPECT_EQ(t.menuAnswer, 0);
                     },
                     [](T&, CMainFrame& f, const Situation& s) {
                         const CRoute& route = FirstRoute(f);
                         ASSERT_EQ(route.GetPointCount(), 4);
                         EXPECT_EQ(route.GetPointAt(1)->waypoint.name, "R1a");
                         EXPECT_EQ(route.GetPointAt(3)->waypoint.name, "R1b");
                         SteersAsBefore(f, s);
                         if (s.route)
                             EXPECT_EQ(TargetName(f), "R1b");
                     }});
    cases.push_back({"chart: leg 1 Remove",
                     [](T& t, CMainFrame&) {
                         CQuorlView* view = t.ChartView();
                         ASSERT_NE(view, nullptr);
                         const CRoute& route = FirstRoute(*t.frame);
                         const QPoint a = t.WindowPointOf(route.GetPointAt(1)->waypoint.position);
                         const QPoint b = t.WindowPointOf(route.GetPointAt(2)->waypoint.position);
                         t.answers->Script({Y});
                         t.menuAnswer = 4;
                         SendMouse(*view, QEvent::MouseButtonPress, (a + b) / 2, Qt::RightButton);
                         EXPECT_EQ(t.menuAnswer, 0);
                     },
                     [](T&, CMainFrame& f, const Situation& s) {
                         ASSERT_EQ(f.GetRouteList()->GetCount(), 1);
                         EXPECT_EQ(FirstRoute(f).name, "R2");
                         if (s.route)
                             EXPECT_EQ(f.GetVessel()->GetActiveWaypoint(), nullptr);
                         else
                             SteersAsBefore(f, s);
                     }});
    cases.push_back({"chart: route point 2 Move",
                     [](T& t, CMainFrame&) {
                         CQuorlView* view = t.ChartView();
                         ASSERT_NE(view, nullptr);
                         const CRoute& route = FirstRoute(*t.frame);
                         const QPoint from = t.WindowPointOf(route.GetPointAt(2)->waypoint.position);
                         const QPoint to = from + QPoint(40, 0);
                         t.answers->Script({Y});
                         LeftClick(*view, from);
                         SendMouse(*view, QEvent::MouseMove, to, Qt::NoButton);
                         LeftClick(*view, to);
                     },
                     [](T&, CMainFrame& f, const Situation& s) {
                         const CRoute& route = FirstRoute(f);
                         ASSERT_EQ(PointNames(route), (std::vector<std::string>{"R1a", "R1b", "R1c"}));
                         // A point steered to is refused; one Man Overboard set aside moves.
                         const double east = route.GetPointAt(2)->waypoint.position.x - At("", 0, -0.96).position.x;
                         if (s.route && !s.manOverboard)
                             EXPECT_NEAR(east, 0.0, 1e-12);
                         else
                             EXPECT_GT(east, 1e-5);
                         SteersAsBefore(f, s);
                     }});
    // The chart's "Add to Route" on R1's first point adds before it by mouse: each click
    // places a point and puts the next in front; Escape ends the tool on the route sheet,
    // whose OK keeps the points added and whose Cancel takes them out again.
    const auto addBeforeByMouse = [](bool ok) {
        return [ok](T& t, CMainFrame&) {
            CQuorlView* view = t.ChartView();
            ASSERT_NE(view, nullptr);
            const CRoute& route = FirstRoute(*t.frame);
            const QPoint first = t.WindowPointOf(route.GetPointAt(1)->waypoint.position);
            t.menuAnswer = 6;
            SendMouse(*view, QEvent::MouseButtonPress, first, Qt::RightButton);
            ASSERT_EQ(t.menuAnswer, 0);
            ASSERT_EQ(CQuorlView::GetToolState(), TOOL_PREPEND_ROUTE_POINTS);
            const QPoint placed = first + QPoint(20, 30);
            ASSERT_TRUE(view->rect().contains(placed));
            SendMouse(*view, QEvent::MouseMove, placed, Qt::NoButton);
            LeftClick(*view, placed);
            ASSERT_EQ(route.GetPointCount(), 5);
            // While the tool runs, the route still steers to the point it steered to.
            if (const CWaypoint* steered = route.GetActivePointWaypoint())
                EXPECT_EQ(steered->name, "R1b");
            AnswerRouteSheet(ok);
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(view, &escape);
            EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
        };
    };
    const auto steersToR1b = [](T&, CMainFrame& f, const Situation& s) {
        SteersAsBefore(f, s);
        if (s.route) {
            EXPECT_EQ(TargetName(f), "R1b");
            ASSERT_NE(FirstRoute(f).GetActivePointWaypoint(), nullptr);
            EXPECT_EQ(FirstRoute(f).GetActivePointWaypoint()->name, "R1b");
        }
    };
    cases.push_back({"chart: Add to Route by mouse before point 1, OK", addBeforeByMouse(true),
                     [steersToR1b](T& t, CMainFrame& f, const Situation& s) {
                         const CRoute& route = FirstRoute(f);
                         ASSERT_EQ(route.GetPointCount(), 4);
                         EXPECT_EQ(route.GetPointAt(2)->waypoint.name, "R1a");
                         EXPECT_EQ(route.GetPointAt(3)->waypoint.name, "R1b");
                         steersToR1b(t, f, s);
                     }});
    cases.push_back({"chart: Add to Route by mouse before point 1, Cancel", addBeforeByMouse(false),
                     [steersToR1b](T& t, CMainFrame& f, const Situation& s) {
                         EXPECT_EQ(PointNames(FirstRoute(f)), (std::vector<std::string>{"R1a", "R1b", "R1c"}));
                         steersToR1b(t, f, s);
                     }});
    cases.push_back({"Merge Route R2 into R1", [](T&, CMainFrame& f) { MergeR2IntoR1(f); },
                     [](T&, CMainFrame& f, const Situation& s) {
                         EXPECT_EQ(FirstRoute(f).GetPointCount(), 6);
                         SteersAsBefore(f, s);
                         if (s.route)
                             EXPECT_EQ(TargetName(f), "R1b");
                     }});
    cases.push_back({"Extract Waypoints, OK", extract(0)});
    cases.push_back({"Extract Waypoints, Cancel", extract(1), {}, true});
    cases.push_back({"Extract Waypoints, Remove", extract(2)});
    // The list windows: the first row removed.
    cases.push_back({"Waypoint Database window, Remove", [](T& t, CMainFrame& f) {
                         t.answers->Script({Y, Y});
                         AnsweringWindows(
                             [](QWidget* window) {
                                 if (auto* dialog = dynamic_cast<CWptListDlg*>(window)) {
                                     int select = -1;
                                     for (int row = 0; row < 2; ++row)
                                         dialog->Model().Remove({0}, select);
                                     dialog->close();
                                 }
                             },
                             [&] { Trigger(f, 32888); });
                     }});
    cases.push_back({"Route Database window, Remove", [](T& t, CMainFrame& f) {
                         t.answers->Script({Y, Y, Y, Y});
                         AnsweringWindows(
                             [](QWidget* window) {
                                 if (auto* dialog = qobject_cast<CRteListDlg*>(window)) {
                                     QAbstractItemView* view = nullptr;
                                     for (QAbstractItemView* v : dialog->findChildren<QAbstractItemView*>())
                                         if (!qobject_cast<QHeaderView*>(v))
                                             view = v;
                                     ASSERT_NE(view, nullptr);
                                     for (int row = 0; row < 2; ++row) {
                                         view->selectionModel()->select(view->model()->index(0, 0),
                                                                        QItemSelectionModel::ClearAndSelect |
                                                                            QItemSelectionModel::Rows);
                                         dialog->RemoveButton()->click();
                                     }
                                     dialog->close();
                                 }
                             },
                             [&] { Trigger(f, 32814); });
                     }});
    return cases;
}

TEST_F(ListDepartureWatchTest, NoCommandLeavesTheVesselHoldingAFreedObject)
{
    QAction* mob = frame->FindCommand(32847);
    ASSERT_NE(mob, nullptr);
    SwitchNavigationOn();
    if (HasFatalFailure())
        return;
    // Off R1's first leg, square to it: located on that leg, so that the route steers on to its
    // second point, and off the test chart, whose points and legs the chart's rows click.
    const tagXY offLegOne = [] {
        const tagXY a = At("", 49.995, -0.99).position, b = At("", 49.985, -0.96).position;
        return SquareOff(Between(a, b, 0.5));
    }();
    for (const CommandCase& command : Commands()) {
        for (const bool route : {false, true}) {
            for (const bool manOverboard : {false, true}) {
                SCOPED_TRACE(command.what + (route ? ", a route followed" : ", a waypoint steered to") +
                             (manOverboard ? ", Man Overboard raised" : ""));
                Prepare();
                if (HasFatalFailure())
                    return;
                CWaypointList& waypoints = *frame->GetWaypointList();
                CRouteList& routes = *frame->GetRouteList();
                CVessel& vessel = *frame->GetVessel();
                ActivationContext activation{routes, waypoints, vessel, {}};
                if (route) {
                    ASSERT_TRUE(ActivateRoute(activation, 1));
                    ASSERT_TRUE(ActivateRoutePoint(activation, 2));
                } else {
                    ASSERT_TRUE(ActivateDatabaseWaypoint(activation, 2));
                }
                FixSteersAsTheRouteDoes(offLegOne, "a fix before the command");
                if (route)
                    ASSERT_EQ(TargetName(*frame), "R1b");
                std::uint64_t putAside = 0;
                if (manOverboard) {
                    mob->trigger();
                    ASSERT_TRUE(vessel.IsManOverboard());
                    ASSERT_NE(vessel.GetSavedWaypoint(), nullptr);
                    putAside = vessel.GetSavedWaypoint()->GetSerial();
                }
                const std::string before = ListsText(*frame);
                command.run(*this, *frame);
                if (!command.check) {
                    if (command.keepsLists)
                        EXPECT_EQ(ListsText(*frame), before);
                    else
                        EXPECT_NE(ListsText(*frame), before) << "the command changed nothing";
                }
                ExpectTargetFromTheRoute();
                std::string what;
                const bool listed = HeldObjectsAreListed(*frame, &what);
                EXPECT_TRUE(listed) << what;
                // Nothing but clearing Man Overboard changes the waypoint it put aside: one still
                // held is the same waypoint, not another made where a freed one lay (which an
                // address cannot tell).
                if (const CWaypoint* saved = vessel.GetSavedWaypoint(); saved && listed)
                    EXPECT_EQ(saved->GetSerial(), putAside) << "the waypoint put aside went";
                if (manOverboard) {
                    // Man Overboard stays raised through the command, steering to its mark.
                    EXPECT_TRUE(vessel.IsManOverboard());
                    EXPECT_EQ(vessel.GetActiveWaypoint(), &vessel.GetMobWaypoint());
                    FixSteersAsTheRouteDoes(offLegOne, "a fix after the command, Man Overboard raised");
                    answers->Script({Y});
                    mob->trigger();
                    ASSERT_FALSE(vessel.IsManOverboard());
                    EXPECT_TRUE(HeldObjectsAreListed(*frame, &what)) << what;
                    ExpectTargetFromTheRoute();
                }
                // What the vessel steers to after all is a live waypoint flagged active, or nothing.
                if (const CWaypoint* target = vessel.GetActiveWaypoint())
                    EXPECT_TRUE(target->active);
                if (command.check)
                    command.check(*this, *frame, Situation{route, manOverboard});
                FixSteersAsTheRouteDoes(offLegOne, "a fix after the command");
            }
        }
    }
}

// The chart's "Add to Route" by mouse after the last point of R1 (made to end on the test chart)
// while the vessel runs R1's last leg: one point placed, the mouse moved on, and a fix on the
// way to the point placed moves the route on to it; a fix on the way to the point following the
// mouse moves it on to the point placed too, never to the point no click has placed. Escape then
// takes the point following the mouse out, and the route sheet's Cancel the point placed (its OK
// keeps it):
// whichever point the route steers to after that, the vessel steers to it and the autopilot is
// sent it, at once and on the next fixes.
TEST_F(ListDepartureWatchTest, TheVesselSteersWhereItsRouteSteersWhenTheAddToRouteToolEnds)
{
    SwitchNavigationOn();
    if (HasFatalFailure())
        return;
    struct Case {
        const char* what;
        bool toFollowing;  // the fix beyond the point placed, on the way to the point following the mouse
        bool ok;
        int points;         // after the tool
        int steeredPoint;   // the route's active point after the tool
    };
    for (const Case& c : {Case{"on to the point placed, Cancel", false, false, 3, 3},
                          Case{"on the way to the point following the mouse, Cancel", true, false, 3, 3},
                          Case{"on the way to the point following the mouse, OK", true, true, 4, 4}}) {
        SCOPED_TRACE(c.what);
        Prepare();
        if (HasFatalFailure())
            return;
        // R1a, a point half way to R1b, R1b: every point on the chart.
        CRoute& route = FirstRoute(*frame);
        CWaypoint half = route.GetPointAt(1)->waypoint;
        half.name = "R1m";
        half.position = Between(route.GetPointAt(1)->waypoint.position, route.GetPointAt(2)->waypoint.position, 0.5);
        ASSERT_EQ(route.DeletePoint(3, true), 1);
        ASSERT_EQ(route.InsertPoint(half, 2), 1);
        ActivationContext activation{*frame->GetRouteList(), *frame->GetWaypointList(), *frame->GetVessel(), {}};
        ASSERT_TRUE(ActivateRoute(activation, 1));
        FixSteersAsTheRouteDoes(SquareOff(Between(half.position, route.GetPointAt(3)->waypoint.position, 0.5)),
                                "on the last leg");
        ASSERT_EQ(route.activePoint, 3);

        CQuorlView* view = ChartView();
        ASSERT_NE(view, nullptr);
        const QPoint last = WindowPointOf(route.GetPointAt(3)->waypoint.position);
        menuAnswer = 6;
        SendMouse(*view, QEvent::MouseButtonPress, last, Qt::RightButton);
        ASSERT_EQ(menuAnswer, 0);
        ASSERT_EQ(CQuorlView::GetToolState(), TOOL_APPEND_ROUTE_POINTS);
        const QPoint placed = last + QPoint(40, 20);
        const QPoint further = placed + QPoint(40, 20);
        ASSERT_TRUE(view->rect().contains(further));
        SendMouse(*view, QEvent::MouseMove, placed, Qt::NoButton);
        LeftClick(*view, placed);
        SendMouse(*view, QEvent::MouseMove, further, Qt::NoButton);
        ASSERT_EQ(route.GetPointCount(), 5);
        const int from = c.toFollowing ? 4 : 3;
        const tagXY onTheNewLeg =
            Between(route.GetPointAt(from)->waypoint.position, route.GetPointAt(from + 1)->waypoint.position, 0.5);
        FixSteersAsTheRouteDoes(onTheNewLeg, "on the way to the point added");
        ASSERT_EQ(route.activePoint, 4) << "the point placed, not the one following the mouse";

        AnswerRouteSheet(c.ok);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &escape);
        ASSERT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
        CRoute& after = FirstRoute(*frame);
        ASSERT_EQ(after.GetPointCount(), c.points);
        EXPECT_EQ(after.activePoint, c.steeredPoint);
        ASSERT_EQ(frame->GetVessel()->GetActiveRoute(), &after);
        ExpectTargetFromTheRoute();
        const CWaypoint* steered = after.GetActivePointWaypoint();
        ASSERT_NE(steered, nullptr);
        EXPECT_TRUE(steered->active);
        for (const char* when : {"the first fix after the tool", "the next fix"}) {
            FixSteersAsTheRouteDoes(onTheNewLeg, when);
            EXPECT_EQ(frame->GetVessel()->GetActiveWaypoint(), after.GetActivePointWaypoint());
            EXPECT_EQ(after.activePoint, c.steeredPoint);
        }
    }
}

// R1 sailed to its end, then R2 merged onto it (Routes > Merge Route): the next fixes, beyond
// R1's old last point and along the new leg, steer to the first point appended, not back to the
// old last point.
TEST_F(ListDepartureWatchTest, ARouteExtendedAfterArrivalSteersToThePointAdded)
{
    SwitchNavigationOn();
    if (HasFatalFailure())
        return;
    Prepare();
    if (HasFatalFailure())
        return;
    ActivationContext activation{*frame->GetRouteList(), *frame->GetWaypointList(), *frame->GetVessel(), {}};
    ASSERT_TRUE(ActivateRoute(activation, 1));
    CRoute& route = FirstRoute(*frame);
    const tagXY b = route.GetPointAt(2)->waypoint.position;
    const tagXY c = route.GetPointAt(3)->waypoint.position;
    FixSteersAsTheRouteDoes(Between(b, c, 0.5), "on the last leg");
    ASSERT_EQ(route.activePoint, 3);
    const tagXY arrived = Between(b, c, 1.2);  // past the last point
    FixSteersAsTheRouteDoes(arrived, "arrived");
    ASSERT_EQ(route.activePoint, 3);
    EXPECT_EQ(route.locateState, kLocateBeyond);

    MergeR2IntoR1(*frame);
    ASSERT_EQ(route.GetPointCount(), 6);
    const CWaypoint& added = route.GetPointAt(4)->waypoint;
    const CVessel& vessel = *frame->GetVessel();
    FixSteersAsTheRouteDoes(arrived, "the first fix after the merge");
    EXPECT_EQ(route.activePoint, 4);
    EXPECT_EQ(vessel.GetActiveWaypoint(), &added);
    double before = vessel.distanceToGo;
    for (const double along : {0.2, 0.4}) {
        FixSteersAsTheRouteDoes(Between(c, added.position, along), "along the new leg");
        EXPECT_EQ(route.activePoint, 4);
        EXPECT_EQ(vessel.GetActiveWaypoint(), &added);
        EXPECT_LT(vessel.distanceToGo, before) << "steering away from the point ahead";
        before = vessel.distanceToGo;
    }
}

// Extract Waypoints cancelled after adding and moving waypoints puts the list back with the same
// waypoint objects: the vessel keeps steering to the waypoint it steered to.
TEST_F(ListDepartureWatchTest, ExtractWaypointsCancelledKeepsTheWaypointSteeredTo)
{
    Prepare();
    CWaypointList& waypoints = *frame->GetWaypointList();
    ActivationContext activation{*frame->GetRouteList(), waypoints, *frame->GetVessel(), {}};
    ASSERT_TRUE(ActivateDatabaseWaypoint(activation, 2));
    const CWaypoint* steered = waypoints.GetAt(2);
    AnsweringWindows(
        [](QWidget* window) {
            if (auto* dialog = qobject_cast<CExtractWaypointsDlg*>(window)) {
                ExtractWaypointsModel& model = dialog->Model();
                model.Add({model.RouteRows().front().front()});
                model.MoveUp(2);
                model.MoveUp(1);
                dialog->reject();
            }
        },
        [&] { Trigger(*frame, objcommands::kExtractWaypoints); });
    ASSERT_EQ(waypoints.GetCount(), 2);
    EXPECT_EQ(waypoints.GetAt(2), steered);
    EXPECT_EQ(waypoints.GetAt(2)->name, "B");
    EXPECT_EQ(waypoints.activeIndex, 2);
    EXPECT_EQ(frame->GetVessel()->GetActiveWaypoint(), steered);
}

// Extract Waypoints: A removed and a route point added where A lay (as the allocator may hand
// A's memory straight back; here the new waypoint is made in A's place and moved to the end, as
// Add puts it, so that every build puts the waypoints' identity to the test), then Cancel: the
// list is the one the dialog opened with, names, positions and order, and B, steered to, is
// still the same waypoint.
TEST_F(ListDepartureWatchTest, ExtractWaypointsRemoveAddCancelGivesBackTheListOpenedWith)
{
    Prepare();
    CWaypointList& waypoints = *frame->GetWaypointList();
    ActivationContext activation{*frame->GetRouteList(), waypoints, *frame->GetVessel(), {}};
    ASSERT_TRUE(ActivateDatabaseWaypoint(activation, 2));
    const CWaypoint* steered = waypoints.GetAt(2);
    const auto listed = [&waypoints] {
        std::vector<std::string> rows;
        for (int i = 1; i <= waypoints.GetCount(); ++i) {
            const CWaypoint& w = *waypoints.GetAt(i);
            rows.push_back(w.name + " " + std::to_string(w.position.y) + " " + std::to_string(w.position.x));
        }
        return rows;
    };
    const std::vector<std::string> openedWith = listed();
    ASSERT_EQ(openedWith.size(), 2u);
    AnsweringWindows(
        [&waypoints](QWidget* window) {
            if (auto* dialog = qobject_cast<CExtractWaypointsDlg*>(window)) {
                ExtractWaypointsModel& model = dialog->Model();
                const CRoute* route = model.routes.GetAt(model.routeIndex + 1);
                ASSERT_NE(route, nullptr);
                CWaypoint made = route->GetPointAt(1)->waypoint;  // what Add makes of it
                made.active = false;
                CWaypoint* place = waypoints.GetAt(1);
                ASSERT_EQ(place->name, "A");
                std::destroy_at(place);
                std::construct_at(place, made);
                ASSERT_EQ(model.MoveDown(0), 1);
                ASSERT_EQ(waypoints.GetAt(2), place);
                dialog->reject();
            }
        },
        [&] { Trigger(*frame, objcommands::kExtractWaypoints); });
    EXPECT_EQ(listed(), openedWith);
    EXPECT_EQ(waypoints.GetAt(2), steered);
    EXPECT_EQ(frame->GetVessel()->GetActiveWaypoint(), steered);
}

}  // namespace
