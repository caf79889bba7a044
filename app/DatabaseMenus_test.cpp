// The Routes, Waypoints and Boundaries menus of a real main frame: every item is there with its
// command number, the items follow the open databases before the menus show, and the commands
// run on the frame's own lists.

#include "app/DatabaseMenus.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/DatabaseCommands.h"
#include "app/MainFrame.h"
#include "app/ObjectCommands.h"
#include "controls/TestSettingsDrive.h"
#include "outside/guidance/GuidancePanes.h"
#include "foundation/DataFolders.h"
#include "foundation/ProgramOptions.h"
#include "instruments/Vessel.h"
#include "outside/gridlane/Gridlane.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/zadov/Zadov.h"
#include "platform/qt/Text1252.h"
#include "routes/Activation.h"
#include "routes/ActivationTestFakes.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

namespace {

using activation_test::At;
using dbcommands::Item;
using dbcommands::Kind;

// Picks the named database in every list offered.
struct PickByName : gridlane::Chooser {
    // Installs itself for its lifetime and remembers the chooser it replaces, so several of them
    // have to be destroyed in the reverse order of their making.
    explicit PickByName(std::string pick) : name(std::move(pick)), previous(gridlane::InstallChooser(this)) {}
    ~PickByName() override { gridlane::InstallChooser(previous); }
    // Gives zero-based positions: with "Other" to pick from "Home" and "Other", `chosen` becomes
    // {1}. Without a match it stays empty and false is returned, as if nothing had been picked.
    bool Choose(const gridlane::ListChoice& choice, std::vector<int>& chosen) override
    {
        chosen.clear();
        for (std::size_t i = 0; i < choice.names.size(); ++i)
            if (choice.names[i] == name)
                chosen.push_back(static_cast<int>(i));
        return !chosen.empty();
    }
    std::string name;
    gridlane::Chooser* previous;
};

// Types `typed` into every name entry.
struct TypeName : zadov::Asker {
    explicit TypeName(std::string text) : typed(std::move(text)), previous(zadov::InstallAsker(this)) {}
    ~TypeName() override { zadov::InstallAsker(previous); }
    // The name proposed by the caller is overwritten, and true stands for a confirmed entry.
    bool Ask(std::string_view, std::string& name, QWidget*) override
    {
        name = typed;
        return true;
    }
    std::string typed;
    zadov::Asker* previous;
};

// Each test makes its own frame inside its body, so the frame is already gone when the destructor
// here runs. The lists are reached through global functions and outlive the test, which is why
// they are emptied and unnamed, and the folders reset, before the next one starts.
class DatabaseMenusTest : public ::testing::Test {
protected:
    DatabaseMenusTest()
    {
        ProgramOptions = ProgramOptionsDef{};
        SetRouteDatabaseFolder(GetRoutesFolder());
        SetWaypointDatabaseFolder(GetWaypointsFolder());
        SetBoundaryFolder(GetBoundariesFolder());
    }
    ~DatabaseMenusTest() override
    {
        GetRouteList().RemoveAll();
        GetRouteList().name.clear();
        GetWaypointList().RemoveAll();
        GetWaypointList().name.clear();
        GetBoundaryList().RemoveAll();
        GetBoundaryList().name.clear();
        SetRouteDatabaseFolder("");
        SetWaypointDatabaseFolder("");
        SetBoundaryFolder("");
    }
    // Emits the signal without opening the menu, which runs the same update of states and tips as
    // a real opening.
    static void Show(CMainFrame& frame, Kind kind) { emit FindDatabaseMenu(frame, kind)->aboutToShow(); }

    // Has to stay ahead of `profile`, whose path is taken from it. Members are also built before
    // the constructor's body runs, so the drive is in place when the folders are read there.
    TestSettingsDrive settings;
    QSettings profile{QString::fromStdString((settings.drive.path() / "profile.ini").string()), QSettings::IniFormat};
    notifex::RecordingSink sink;
};

// Takes one frame through the states of the route list in turn: no database, a database with one
// route, an active route, and closed again.
TEST_F(DatabaseMenusTest, EveryItemIsThereAndFollowsTheDatabases)
{
    CMainFrame frame(nullptr, &profile);
    for (Kind kind : {Kind::Routes, Kind::Waypoints, Kind::Boundaries}) {
        ASSERT_NE(FindDatabaseMenu(frame, kind), nullptr);
        for (Item item : dbcommands::kItems)
            EXPECT_NE(frame.FindMenuCommand(dbcommands::CommandOf(kind, item)), nullptr)
                << dbcommands::CommandOf(kind, item);
    }
    CRouteList& routes = *frame.GetRouteList();
    // Clears whatever the frame's start left in the list, so the first state is known to be "no
    // database".
    routes.RemoveAll();
    routes.name.clear();
    Show(frame, Kind::Routes);
    // The pointer is kept over the later updates, which change the text and state of the same
    // action.
    QAction* view = frame.FindMenuCommand(32814);
    EXPECT_FALSE(view->isEnabled());
    EXPECT_EQ(view->text(), QStringLiteral("No Valid Routes Database"));
    EXPECT_FALSE(frame.FindMenuCommand(objcommands::kAddRouteByKeyboard)->isEnabled());
    // The disabled item says why.
    EXPECT_TRUE(frame.FindMenuCommand(objcommands::kAddRouteByKeyboard)
                    ->toolTip()
                    .contains(QStringLiteral("route database must be opened or made first")))
        << frame.FindMenuCommand(objcommands::kAddRouteByKeyboard)->toolTip().toStdString();
    EXPECT_FALSE(frame.FindMenuCommand(objcommands::kActivateRoute)->isEnabled());

    routes.name = "Solent";
    CRoute route;
    route.name = "R1";
    route.AppendPoint(At("P1", 50.7, -1.3));
    route.AppendPoint(At("P2", 50.8, -1.2));
    routes.Add(route);
    Show(frame, Kind::Routes);
    EXPECT_TRUE(view->isEnabled());
    EXPECT_EQ(view->text(), QStringLiteral("View Solent Database"));
    EXPECT_TRUE(frame.FindMenuCommand(objcommands::kAddRouteByKeyboard)->isEnabled());
    // An action without a tip of its own gives back its text as the tip, so any tip passes that
    // lacks the reason.
    EXPECT_TRUE(frame.FindMenuCommand(objcommands::kAddRouteByKeyboard)->toolTip().isEmpty() ||
                !frame.FindMenuCommand(objcommands::kAddRouteByKeyboard)->toolTip().contains(QStringLiteral("must be")));
    // A route in the list is not enough for this item; it needs an active one, as the check after
    // the activation shows.
    EXPECT_FALSE(frame.FindMenuCommand(objcommands::kActivateRouteWaypoint)->isEnabled());

    // One route is activated at once.
    frame.FindMenuCommand(objcommands::kActivateRoute)->trigger();
    // Positions in the list count from 1, so the first route is GetAt(1) and activeIndex is 1, not
    // 0.
    EXPECT_EQ(routes.activeIndex, 1);
    EXPECT_EQ(frame.GetVessel()->GetActiveRoute(), routes.GetAt(1));
    ASSERT_NE(frame.GetMonitors(), nullptr);
    EXPECT_EQ(frame.GetMonitors()->RollingRoad()->Legs().size(), 2u);  // on the road at once
    Show(frame, Kind::Routes);
    EXPECT_TRUE(frame.FindMenuCommand(objcommands::kActivateRouteWaypoint)->isEnabled());

    // Close ends the activation and empties the list; nothing is asked.
    frame.FindMenuCommand(32817)->trigger();
    EXPECT_EQ(frame.GetVessel()->GetActiveRoute(), nullptr);
    EXPECT_EQ(routes.GetCount(), 0);
    EXPECT_TRUE(routes.name.empty());
    EXPECT_TRUE(sink.boxes.empty());
}

// An entry is checked only while all waypoints share its label mode; one waypoint with another
// mode is enough to clear it.
TEST_F(DatabaseMenusTest, AllLabelsEntriesAreCheckedForTheCommonMode)
{
    CMainFrame frame(nullptr, &profile);
    CWaypointList& waypoints = *frame.GetWaypointList();
    waypoints.RemoveAll();
    waypoints.name = "WDB1";
    waypoints.Add(At("A", 50, -1));
    waypoints.Add(At("B", 51, -1));
    // Triggering a disabled action does nothing in Qt, so without this update the command on the
    // next line would not run.
    Show(frame, Kind::Waypoints);  // the entries are disabled while the list is empty
    frame.FindMenuCommand(33392)->trigger();  // Name + Geographical Position
    Show(frame, Kind::Waypoints);
    EXPECT_TRUE(frame.FindMenuCommand(33392)->isChecked());
    EXPECT_FALSE(frame.FindMenuCommand(33386)->isChecked());
    // Changes A alone, so A has mode 1 while B keeps the 3 the command gave it, and no common mode
    // is left.
    waypoints.GetAt(1)->labelMode = 1;
    Show(frame, Kind::Waypoints);
    EXPECT_FALSE(frame.FindMenuCommand(33392)->isChecked());
    // A second list reads the file back, which shows that the command wrote the database and did
    // not just change it in memory. Waypoint 2 is checked because the test never set its mode by
    // hand.
    CWaypointList read;
    read.name = "WDB1";
    ASSERT_EQ(read.Read(), 1);
    EXPECT_EQ(read.GetAt(2)->labelMode, 3);
}

// Every command that empties or replaces the waypoint list lets the vessel go of its active
// waypoint first: the vessel never keeps a waypoint the list has freed (the sanitizer build
// sees any read through one).
TEST_F(DatabaseMenusTest, ReplacingTheWaypointListEndsTheActivationFirst)
{
    CMainFrame frame(nullptr, &profile);
    {
        // Gives Open a second database to pick. The list goes at the end of the block, and only
        // its file stays.
        CWaypointList other;
        other.name = "Other";
        other.Add(At("O1", 51, -2));
        ASSERT_EQ(other.Write(), 1);
    }
    const int commands[] = {32890 /* Open */, 32891 /* Close */, 32894 /* Delete */};
    for (int command : commands) {
        SCOPED_TRACE(command);
        CWaypointList& waypoints = *frame.GetWaypointList();
        // The command of the round before has emptied or replaced the list, so "Home" is built and
        // written again for each one.
        waypoints.RemoveAll();
        waypoints.SetFileName("Home");
        waypoints.Add(At("A", 50, -1));
        waypoints.Add(At("B", 50.1, -1.1));
        ASSERT_EQ(waypoints.Write(), 1);
        ActivationContext activation{*frame.GetRouteList(), waypoints, *frame.GetVessel(), {}};
        // Position 2 is waypoint B, counted from 1. The check after it makes sure there is an
        // activation to end; otherwise the null check below would prove nothing.
        ASSERT_TRUE(ActivateDatabaseWaypoint(activation, 2));
        ASSERT_EQ(frame.GetVessel()->GetActiveWaypoint(), waypoints.GetAt(2));
        // Open has to pick the other database, whereas Delete picks the open one, so that the list
        // in use is the one removed.
        PickByName pick(command == 32890 ? "Other" : "Home");
        // Only Delete is given an answer here, a yes to its question.
        if (command == 32894)
            sink.Script({notifex::kYes});
        ASSERT_TRUE(RunDatabaseCommand(frame, command));
        EXPECT_EQ(frame.GetVessel()->GetActiveWaypoint(), nullptr);
        // -1 stands for no active waypoint, since positions start at 1.
        EXPECT_EQ(waypoints.activeIndex, -1);
        // Open leaves the list named after the new database; Close and Delete leave it without a
        // name.
        EXPECT_EQ(waypoints.name, command == 32890 ? "Other" : "");
    }
}

// A database "Trip" on disk and the name "trip" given to New, Save As or Import Database (the
// file "trip.WPT"), the question answered yes: the question names "Trip", and one database of
// that name is left, written under its own spelling, holding what the command gave it.
TEST_F(DatabaseMenusTest, ANameOfAnotherLetterCaseReplacesThatDatabaseUnderItsOwnSpelling)
{
    const quorl::test::TempDir elsewhere;
    const std::string imported = elsewhere.path().string() + "/trip.WPT";
    {
        CWaypointList file;
        for (const char* name : {"I1", "I2", "I3"})
            file.Add(At(name, 52, -3));
        // Written to the given path outside the database folder, so the file exists only for
        // Import to find.
        ASSERT_EQ(file.Write(imported.c_str()), 1);
    }
    struct Case {
        const char* what;
        Item item;
        std::vector<std::string> held;  // what "Trip" holds afterwards
    } const cases[] = {
        {"New", Item::New, {}},
        {"Save As", Item::SaveAs, {"H"}},
        {"Import", Item::Import, {"I1", "I2", "I3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The round before left its files in the folder, and the list of files compared below has
        // to come from this round alone.
        for (const auto& entry : std::filesystem::directory_iterator(GetWaypointsFolder()))
            std::filesystem::remove(entry.path());
        {
            CWaypointList trip;
            trip.name = "Trip";
            // T1 and T2 appear in none of the expected results, so anything left of the old "Trip"
            // would show.
            trip.Add(At("T1", 50, -1));
            trip.Add(At("T2", 50.1, -1));
            ASSERT_EQ(trip.Write(), 1);
        }
        CMainFrame frame(nullptr, &profile);
        CWaypointList& waypoints = *frame.GetWaypointList();
        waypoints.RemoveAll();
        waypoints.SetFileName("Home");
        // The open database holds H alone, which is what Save As is expected to put into "Trip".
        waypoints.Add(At("H", 50, -1));
        ASSERT_EQ(waypoints.Write(), 1);
        // Emptied so that boxes[0] below is the question of this round.
        sink.boxes.clear();
        sink.Script({notifex::kYes});
        // Both answers are in place in every round, the typed name for New and Save As and the
        // file for Import, so the loop needs no case of its own for each command.
        const TypeName type("trip");
        const quorl::test::FileChooser answer(platform::qt::FromFileName(imported));
        RunDatabaseCommand(frame, dbcommands::CommandOf(Kind::Waypoints, c.item));
        // Without this an unasked question would read past the end of an empty list; now the check
        // below fails with a readable text.
        const std::string asked = sink.boxes.empty() ? std::string("(nothing asked)") : sink.boxes[0].text;
        EXPECT_NE(asked.find("\"Trip\" already exists"), std::string::npos) << asked;

        std::vector<std::string> lists;
        for (const auto& entry : std::filesystem::directory_iterator(GetWaypointsFolder()))
            lists.push_back(entry.path().filename().string());
        // After New the old "Trip" file is gone and no new one is written yet, so only "Home.WPT"
        // remains; Save As and Import write "Trip.WPT" beside it.
        const std::vector<std::string> expected =
            c.item == Item::New ? std::vector<std::string>{"Home.WPT"} : std::vector<std::string>{"Home.WPT", "Trip.WPT"};
        // A directory iterator gives its entries in no fixed order, so they are sorted before the
        // comparison.
        std::sort(lists.begin(), lists.end());
        EXPECT_EQ(lists, expected);
        EXPECT_EQ(waypoints.name, "Trip");
        std::vector<std::string> shown;
        for (int i = 1; i <= waypoints.GetCount(); ++i)
            shown.push_back(waypoints.GetAt(i)->name);
        EXPECT_EQ(shown, c.held);
        // New has left no file to read. For the others the count on disk must match the list in
        // memory, for instance three after Import.
        if (c.item != Item::New) {
            CWaypointList again;
            again.name = "Trip";
            ASSERT_EQ(again.Read(), 1);
            EXPECT_EQ(again.GetCount(), static_cast<int>(c.held.size()));
        }
    }
}

}  // namespace
