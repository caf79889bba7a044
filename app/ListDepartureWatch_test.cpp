// Every command of a real main frame that empties, replaces or removes from the waypoint or
// route list, run while the vessel steers to a database waypoint or follows a route, and again
// with Man Overboard raised over each: afterwards nothing the vessel holds lies outside the
// current lists, and clearing Man Overboard steers to a listed object or to nothing. Commands
// run through the frame's menu actions and dialogs, answered as a user answers them.

#include "app/ListDepartureWatch.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/DatabaseCommands.h"
#include "app/DatabaseMenus.h"
#include "app/MainFrame.h"
#include "app/ObjectCommands.h"
#include "app/OverlayRules.h"
#include "controls/ColourButton.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/DataFolders.h"
#include "foundation/ProgramOptions.h"
#include "instruments/Vessel.h"
#include "outside/gridlane/Gridlane.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/zadov/Zadov.h"
#include "overlays/ShapeTestFiles.h"
#include "overlays/qt/DolphinDlg.h"
#include "overlays/qt/ExtractWaypointsDlg.h"
#include "overlays/qt/ImportShapeFileDialog.h"
#include "routes/Activation.h"
#include "routes/ActivationTestFakes.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/qt/RteListDlg.h"
#include "routes/qt/WaypointListDlg.h"
#include "tests/support/TestSupport.h"

namespace {

using activation_test::At;
constexpr int Y = notifex::kYes, N = notifex::kNo;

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
        frame.reset();
        ClearLists();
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
        route.AppendPoint(At("R1a", 50.2, -1.2));
        route.AppendPoint(At("R1b", 50.3, -1.3));
        route.AppendPoint(At("R1c", 50.4, -1.4));
        routes.Add(route);
        route.name = "R2";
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

    TestSettingsDrive settings;
    shape_test::ScopedDatabaseFolders folders{settings.drive.folder()};
    QSettings profile{QString::fromStdString((settings.drive.path() / "profile.ini").string()), QSettings::IniFormat};
    std::optional<notifex::RecordingSink> answers{std::in_place};
    Scripted script;
    quorl::test::TempDir elsewhere;  // files the user imports from
    bool loopback = UseLoopbackUdpPort();
    std::optional<CMainFrame> frame{std::in_place, nullptr, &profile};
};

struct CommandCase {
    std::string what;
    std::function<void(ListDepartureWatchTest&, CMainFrame&)> run;
};

void Trigger(CMainFrame& frame, int command)
{
    QAction* action = frame.FindMenuCommand(command);
    ASSERT_NE(action, nullptr) << command;
    action->trigger();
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
                dialog->selectFile(QString::fromStdString(path));
                QMetaObject::invokeMethod(dialog, "accept");
            }
        },
        [&] { Trigger(frame, command); });
}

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
                         t.answers->Script({Y});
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
    for (const char* kind : {"waypoints", "routes"}) {
        const bool waypoints = std::string(kind) == "waypoints";
        cases.push_back({waypoints ? "Import waypoints From CSV" : "Import routes From CSV", [waypoints](T&, CMainFrame& f) {
                             AnsweringWindows([](QWidget* window) { static_cast<QDialog*>(window)->reject(); },
                                              [&] { Trigger(f, waypoints ? 33051 : 33052); });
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
    cases.push_back({"Extract Waypoints, OK", extract(0)});
    cases.push_back({"Extract Waypoints, Cancel", extract(1)});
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
                if (manOverboard) {
                    mob->trigger();
                    ASSERT_TRUE(vessel.IsManOverboard());
                }
                command.run(*this, *frame);
                std::string what;
                EXPECT_TRUE(HeldObjectsAreListed(*frame, &what)) << what;
                if (manOverboard) {
                    // Man Overboard stays raised through the command, steering to its mark.
                    EXPECT_TRUE(vessel.IsManOverboard());
                    EXPECT_EQ(vessel.GetActiveWaypoint(), &vessel.GetMobWaypoint());
                    answers->Script({Y});
                    mob->trigger();
                    ASSERT_FALSE(vessel.IsManOverboard());
                    EXPECT_TRUE(HeldObjectsAreListed(*frame, &what)) << what;
                }
                // What the vessel steers to after all is a live waypoint flagged active, or nothing.
                if (const CWaypoint* target = vessel.GetActiveWaypoint())
                    EXPECT_TRUE(target->active);
            }
        }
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

}  // namespace
