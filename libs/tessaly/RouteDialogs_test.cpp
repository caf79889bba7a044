// The route dialogs' logic without widgets: activation, merging and RTZ loading.

#include <gtest/gtest.h>

#include "foundation/DataFolders.h"
#include "libs/tessaly/RouteActivation.h"
#include "libs/tessaly/RouteDialogsTestRoutes.h"
#include "libs/tessaly/RouteMerging.h"
#include "libs/tessaly/RtzLoading.h"
#include "libs/tessaly/TessalyTestDrive.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

namespace {

// Fixture of three routes and two waypoints with a count of host notifications. The models under
// test hold pointers into it, so it has to be declared before them and outlive them.
struct Lists {
    tessaly::CRouteList routes;
    tessaly::CWaypointList waypoints;
    int notified = 0;

    // Needs the test drive to exist already, because it asks for the routes folder; each test
    // therefore declares the drive first.
    Lists()
    {
        for (int i = 0; i < 3; ++i)
            routes.Add(new tessaly::CRoute);
        routes.GetAt(0)->m_name = "Alpha";
        routes.GetAt(1)->m_name = "Bravo";
        routes.GetAt(2)->m_name = "Charlie";
        // Only route 1 gets points, which makes it the one to use as active route in the waypoint
        // tests. Their positions stay 0, 0, since these tests look at names, counts and indexes.
        for (int i = 0; i < 3; ++i) {
            tessaly::RouteDef point;
            point.Name = "P" + std::to_string(i + 1);
            routes.GetAt(1)->Add(point);
        }
        // Activating a point writes the route's properties to "<folder><title>.INI", so route 1
        // needs both parts for the file to land in the routes folder as Bravo.INI.
        routes.GetAt(1)->m_fileTitle = "Bravo";
        routes.GetAt(1)->m_folder = GetRoutesFolder();
        for (const char* name : {"Buoy", "Pier"}) {
            auto* waypoint = new tessaly::CWaypoint;
            waypoint->m_name = name;
            // Both waypoints start with the flag set, so that an activation clearing it can be
            // told from one that leaves it.
            waypoint->m_blink = true;
            waypoints.Add(waypoint);
        }
    }
    ~Lists()
    {
        routes.RemoveAll();
        waypoints.RemoveAll();
    }
    // The callback captures this object by pointer and must not be called after the object is
    // gone.
    std::function<void()> Notify()
    {
        return [this] { ++notified; };
    }
};

// Reads the stored settings back from disk, so a test can see that a change was saved and not just
// made in memory.
std::string RouteSettings()
{
    return ReadFileBytes(GetMySettingsFolder() + "Route_List.INI");
}

}  // namespace

TEST(TessalyRouteActivation, RouteRowsActivationAndDeactivation)
{
    TessalyTestDrive drive;
    Lists lists;
    // A route and a waypoint both start active, so the activation below has something to replace
    // and something to clear.
    lists.routes.m_activeRoute = 0;
    lists.waypoints.m_activeWaypoint = 1;
    tessaly::RouteActivation model(&lists.routes, &lists.waypoints, lists.Notify());
    const auto rows = model.Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"0002", "Bravo"}));
    EXPECT_EQ(model.ActiveRow(), 0);

    model.Activate(2);
    EXPECT_EQ(lists.routes.m_activeRoute, 2);
    EXPECT_EQ(lists.waypoints.m_activeWaypoint, -1);
    EXPECT_EQ(lists.notified, 1);
    EXPECT_NE(RouteSettings().find("Active Route = 2"), std::string::npos);

    // Row 7 of three routes clears the active route, and the notification count still rises to 2.
    model.Activate(7);  // outside the list
    EXPECT_EQ(lists.routes.m_activeRoute, -1);
    EXPECT_EQ(lists.notified, 2);

    // Set by hand because the step before left -1, and Deactivate returns at once when nothing is
    // active.
    lists.routes.m_activeRoute = 1;
    model.Deactivate();
    EXPECT_EQ(lists.routes.m_activeRoute, -1);
    EXPECT_EQ(model.ActiveRow(), -1);
    EXPECT_EQ(lists.notified, 2);  // deactivating tells nobody
    EXPECT_NE(RouteSettings().find("Active Route = -1"), std::string::npos);

    // A host without a waypoint list.
    tessaly::RouteActivation bare(&lists.routes, nullptr, {});
    // The callback is empty as well as the waypoint list null; Activate must skip both and still
    // set the route.
    bare.Activate(0);
    EXPECT_EQ(lists.routes.m_activeRoute, 0);
}

// Runs ActivateIndex through both modes with rows inside and outside the list, each time from the
// same starting state: route 1, its point 0 and waypoint 1 active.
TEST(TessalyRouteActivation, WaypointActivationTable)
{
    using Mode = tessaly::WaypointActivation::Mode;
    // expectedRoutePoint is compared in route point mode only; for database cases the check below
    // expects the starting point 0 to be untouched. expectedBlink concerns waypoint 0, not the
    // waypoint that starts active.
    struct Case {
        const char* what;
        Mode mode;
        int activeRoute;
        int row;
        int expectedRoute, expectedRoutePoint, expectedWaypoint;
        bool expectedBlink;
    };
    // Rows 5 and -1 both end without an active waypoint, but differ in the route: 5 drops it to
    // -1, while -1 keeps route 1. In point mode the route survives even row 9 of three points.
    const Case cases[] = {
        {"database waypoint clears the active route", Mode::kDatabaseWaypoints, 1, 0, -1, -1, 0, false},
        {"database row outside the list", Mode::kDatabaseWaypoints, 1, 5, -1, -1, -1, true},
        {"database row -1 keeps the route", Mode::kDatabaseWaypoints, 1, -1, 1, -1, -1, true},
        {"point of the active route keeps the route", Mode::kActiveRoutePoints, 1, 2, 1, 2, -1, true},
        {"point outside the route", Mode::kActiveRoutePoints, 1, 9, 1, -1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new drive and new lists for each case keep the settings saved by one case out of the
        // next.
        TessalyTestDrive drive;
        Lists lists;
        lists.routes.m_activeRoute = c.activeRoute;
        lists.routes.GetAt(1)->m_activeWaypoint = 0;
        lists.routes.GetAt(1)->m_flagBytes[1] = 1;
        lists.waypoints.m_activeWaypoint = 1;
        tessaly::WaypointActivation model(c.mode, &lists.routes, &lists.waypoints, lists.Notify());
        // Three rows are the points of route 1, two are the database waypoints, so the count shows
        // which source the mode picked.
        EXPECT_EQ(model.Rows().size(), c.mode == Mode::kActiveRoutePoints ? 3u : 2u);
        EXPECT_EQ(model.ActiveRow(), c.mode == Mode::kActiveRoutePoints ? 0 : 1);
        model.ActivateIndex(c.row);
        EXPECT_EQ(lists.routes.m_activeRoute, c.expectedRoute);
        EXPECT_EQ(lists.routes.GetAt(1)->m_activeWaypoint, c.mode == Mode::kActiveRoutePoints ? c.expectedRoutePoint : 0);
        EXPECT_EQ(lists.waypoints.m_activeWaypoint, c.expectedWaypoint);
        EXPECT_EQ(lists.waypoints.GetAt(0)->m_blink, c.expectedBlink);
        // The host is told exactly once in every case, including those where the row was outside
        // the list.
        EXPECT_EQ(lists.notified, 1);
    }
}

// Checks that the model copes with each thing it may lack: an active route, the waypoint list, the
// callback and finally both lists.
TEST(TessalyRouteActivation, ActiveRoutePointsWithoutAnActiveRoute)
{
    TessalyTestDrive drive;
    Lists lists;
    lists.routes.m_activeRoute = -1;
    tessaly::WaypointActivation model(tessaly::WaypointActivation::kActiveRoutePoints, &lists.routes, nullptr, {});
    EXPECT_TRUE(model.Rows().empty());
    EXPECT_EQ(model.ActiveRow(), -1);
    model.ActivateIndex(0);  // nothing to activate, nothing to crash on
    model.Deactivate();
    tessaly::WaypointActivation none(tessaly::WaypointActivation::kDatabaseWaypoints, nullptr, nullptr, {});
    EXPECT_TRUE(none.Rows().empty());
    none.ActivateIndex(0);
}

// Merges a three-point route into a four-point one and reads the result back from disk. It covers
// the selection rules, the renaming of default names and the promise that the appended route's
// file stays as it was.
TEST(TessalyRouteMerging, AppendsRenamesAndWritesTheBaseRoute)
{
    TessalyTestDrive drive;
    // Titles sort as Base, Extra, Zulu whatever order the folder gives them in.
    WriteTestRoute("Zulu", {"Z1", "Z2"});
    const std::string basePath = WriteTestRoute("Base", {"Start", "Wpt 2", "Mark", "Wpt 4"});
    const std::string extraPath = WriteTestRoute("Extra", {"Wpt 1", "Wpt 2", "Wpt 3"});
    const std::string extraBefore = ReadFileBytes(extraPath);

    tessaly::RouteMerging model;
    EXPECT_EQ(model.Titles(), (std::vector<std::string>{"Base", "Extra", "Zulu"}));
    // Both boxes start at row 0, so base and appended route are the same file and merging is
    // refused until one selection moves.
    EXPECT_EQ(model.BaseSelection(), 0);
    EXPECT_EQ(model.AppendSelection(), 0);
    EXPECT_EQ(model.BaseCount(), "4");
    EXPECT_FALSE(model.MergeVisible());  // a route cannot be appended to itself
    EXPECT_FALSE(model.Merge());

    // The route loaded is always the one the box shows.
    model.SelectAppend(1);
    EXPECT_EQ(model.ToAppend().m_fileTitle, "Extra");
    EXPECT_EQ(model.AppendCount(), "3");
    EXPECT_EQ(model.Base().m_fileTitle, "Base");
    ASSERT_TRUE(model.MergeVisible());
    ASSERT_TRUE(model.Merge());

    tessaly::CRoute merged;
    ASSERT_TRUE(merged.Open(basePath));
    ASSERT_EQ(merged.GetSize(), 7);
    // Default names are renumbered by their place in the merged route: Extra's "Wpt 1" is the
    // fifth point and becomes "Wpt 5". "Start" and "Mark" do not begin with "Wpt" and are kept.
    const char* names[] = {"Start", "Wpt 2", "Mark", "Wpt 4", "Wpt 5", "Wpt 6", "Wpt 7"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(merged.GetAt(i).Name, names[i]);
    // Index 3 was Base's last point, at longitude -0.7 degrees. Its next point is now Extra's
    // first, at -1.0, so the leg across the join must have a length.
    EXPECT_GT(merged.GetAt(3).LegDistance, 0.0);
    EXPECT_EQ(ReadFileBytes(extraPath), extraBefore);
}

// Covers a folder without routes, then a route file that is listed by its title but yields no
// points.
TEST(TessalyRouteMerging, EmptyFolderAndUnreadableRoutes)
{
    TessalyTestDrive drive;
    {
        tessaly::RouteMerging model;
        EXPECT_TRUE(model.Titles().empty());
        EXPECT_EQ(model.BaseCount(), "0");
        EXPECT_FALSE(model.MergeVisible());
    }
    ASSERT_TRUE(WriteFileBytes(GetRoutesFolder() + "Broken.RTA", "not a route\r\n"));
    WriteTestRoute("Good", {"A", "B"});
    tessaly::RouteMerging model;
    ASSERT_EQ(model.Titles().size(), 2u);
    // Broken sorts before Good and is therefore the base at row 0; it counts 0 points although its
    // title is listed.
    EXPECT_EQ(model.BaseCount(), "0");
    model.SelectAppend(1);
    ASSERT_TRUE(model.Merge());  // into the unreadable route: it gets the points and whole files
    tessaly::CRoute merged;
    ASSERT_TRUE(merged.Open(GetRoutesFolder() + "Broken.RTA"));
    EXPECT_EQ(merged.GetSize(), 2);
    EXPECT_EQ(merged.m_name, "Broken");
    // Base and appended route are now both Good, which hides merging again.
    model.SelectBase(1);
    EXPECT_FALSE(model.MergeVisible());
    model.SelectAppend(0);
    EXPECT_TRUE(model.MergeVisible());  // the repaired route now has points
}

namespace {

// Writes an RTZ file with three waypoints and returns its path. The folder must end with a
// separator, and the name goes into the XML unescaped, so it must not contain markup characters.
std::string WriteRtz(const std::string& folder, const std::string& name)
{
    const std::string path = folder + name + ".rtz";
    EXPECT_TRUE(WriteFileBytes(path, "<route><routeInfo routeName=\"" + name +
                                         "\"/><waypoints>"
                                         "<waypoint name=\"A\"><position lat=\"50.5\" lon=\"-1.25\"/></waypoint>"
                                         "<waypoint name=\"B\"><position lat=\"50.6\" lon=\"-1.25\"/></waypoint>"
                                         "<waypoint name=\"C\"><position lat=\"50.7\" lon=\"-1.2\"/></waypoint>"
                                         "</waypoints></route>"));
    return path;
}

// An open database "Coast" of two routes, route 1 active.
void OpenCoast(tessaly::CRouteList& list)
{
    // The name has to be set before WriteDatabase, as the tests look for the result under
    // Coast.RFL.
    list.m_databaseName = "Coast";
    list.AddRoute(WriteTestRoute("One", {"A", "B"}));
    list.AddRoute(WriteTestRoute("Two", {"C", "D"}));
    list.m_activeRoute = 1;
    EXPECT_EQ(list.WriteDatabase(), SaveOutcome::kWritten);
}

}  // namespace

// Three blocks act as three sessions on one drive: cancel, accept, then reopen. Each has its own
// list, so whatever carries over has come from the files.
TEST(TessalyRtzLoading, OkListsTheFileAloneAndCancelRestores)
{
    TessalyTestDrive drive;
    const std::string rtz = WriteRtz(drive.drive.path().string() + "/", "Passage");
    const std::string database = GetRoutesFolder() + "Coast.RFL";
    {
        tessaly::CRouteList list;
        OpenCoast(list);
        const std::string before = ReadFileBytes(database);
        tessaly::RtzLoading model(&list);  // no "RTZFile" settings yet
        // Creating the model already empties the list, before a file is loaded, so Cancel has to
        // bring back routes, active index and database name.
        EXPECT_EQ(list.GetSize(), 0);
        model.Load(rtz);
        EXPECT_EQ(model.BaseName(), "Passage");
        ASSERT_EQ(model.Rows().size(), 1u);
        EXPECT_EQ(model.Rows()[0], (std::vector<std::string>{"Passage", "3"}));
        model.Cancel();
        EXPECT_EQ(ReadFileBytes(database), before);
        EXPECT_EQ(list.GetSize(), 2);
        EXPECT_EQ(list.m_activeRoute, 1);
        EXPECT_EQ(list.m_databaseName, "Coast");
        // This list is a plain local without the fixture's destructor, so its routes are removed
        // by hand before it goes out of scope.
        list.RemoveAll();
    }
    {
        tessaly::CRouteList list;
        // The list is not given a name here: it picks up Coast from what the first block stored,
        // which is why the check below reads that database file.
        list.LoadSettings();
        list.ReadDatabase();
        tessaly::RtzLoading model(&list);
        model.Load(rtz);
        EXPECT_TRUE(model.Ok());
        // Accepting replaces the two routes in the open database by a single line, the path of the
        // RTZ file.
        EXPECT_EQ(ReadFileBytes(database), rtz + "\n");
        // The old active index 1 would point past the end of a list that now holds one route.
        EXPECT_EQ(list.m_activeRoute, -1);
        EXPECT_EQ(ReadFileBytes(rtz).substr(0, 7), "<route>");  // never written
        list.RemoveAll();
    }
    {
        // The next opening shows the remembered file at once.
        tessaly::CRouteList list;
        tessaly::RtzLoading model(&list);
        EXPECT_EQ(model.Path(), rtz);
        EXPECT_EQ(list.GetSize(), 1);
        list.RemoveAll();
    }
}

TEST(TessalyRtzLoading, AFileWithoutARouteClosesTheDatabaseWithoutWritingOne)
{
    TessalyTestDrive drive;
    const std::string empty = drive.drive.path().string() + "/Empty.rtz";
    // The file has a route name but no waypoints, so it can be read and still gives no route to
    // list.
    ASSERT_TRUE(WriteFileBytes(empty, "<route><routeInfo routeName=\"E\"/></route>"));
    tessaly::CRouteList list;
    // A database with two routes is open beforehand, so the test can tell closing it from never
    // having had one.
    OpenCoast(list);
    tessaly::RtzLoading model(&list);
    model.Load(empty);
    EXPECT_TRUE(model.Rows().empty());
    EXPECT_TRUE(model.Ok());
    EXPECT_EQ(list.m_databaseName, "");
    EXPECT_EQ(ReadFileBytes(GetRoutesFolder() + ".RFL"), "");
    // Closing the database must not empty its file: Coast.RFL keeps its content.
    EXPECT_FALSE(ReadFileBytes(GetRoutesFolder() + "Coast.RFL").empty());
    list.RemoveAll();
}

// A route file of 17 MB whose waypoints carry values of nothing but "&", as a damaged or
// hostile file may: each "&" is read as itself, once, and the route is loaded whole with its
// names' references decoded. (How long it takes is measured in tessaly_exchange_bench.)
TEST(TessalyRtzLoading, ValuesOfAmpersandsAreReadAsThemselves)
{
    TessalyTestDrive drive;
    const std::string path = drive.drive.path().string() + "/Ampersands.rtz";
    // 1,048,376 characters, which leaves 200 of the 1,048,576 for the rest of the tag.
    const std::string note((std::size_t{1} << 20) - 200, '&');  // within the longest tag
    std::string text = "<route><routeInfo routeName=\"Rocks&amp;Shoals\"/><waypoints>\n";
    // Seventeen notes come to 17,822,392 characters; sixteen would give 16,774,016 and fall just
    // short of the size asked for below. The counter is appended as digits, so latitudes 50.1 and
    // 50.10 coincide, which does no harm because only names and the count are checked.
    for (int i = 0; i < 17; ++i)
        text += "<waypoint name=\"Mark " + std::to_string(i) + " &amp; &#65;&&\" note=\"" + note +
                "\"><position lat=\"50." + std::to_string(i) + "\" lon=\"-1.2\"/></waypoint>\n";
    text += "</waypoints></route>\n";
    // Guards the test itself: if the note or the count shrinks, it fails here instead of passing
    // on a smaller file.
    ASSERT_GT(text.size(), std::size_t{16} << 20);
    ASSERT_TRUE(WriteFileBytes(path, text));
    tessaly::CRouteList list;
    tessaly::RtzLoading model(&list);
    model.Load(path);
    ASSERT_EQ(model.Rows().size(), 1u);
    EXPECT_EQ(model.Rows()[0], (std::vector<std::string>{"Rocks&Shoals", "17"}));
    ASSERT_EQ(list.GetSize(), 1);
    // The last point shows that decoding still works after all the long notes: "&amp;" becomes
    // "&", "&#65;" becomes "A", and the two bare ampersands stay as they are.
    EXPECT_EQ(list.GetAt(0)->GetAt(16).Name, "Mark 16 & A&&");
    list.RemoveAll();
}
