/*
 * Imports a GPX overlay's waypoints and routes into the two database lists, and closes the overlay
 * again, working on database files in a private test folder. A test writes a GPX text to the
 * drive, reads it into an overlay and runs the import with a scripted answer to its questions. It
 * then checks the result's flags, the lists and, where files matter, a second list read back from
 * disk. The fixture ties both lists to a vessel, so an activated waypoint shows whether an import
 * kept or replaced the object it points to.
 */
#include "overlays/GpxImport.h"

#include <gtest/gtest.h>

#include "controls/TestSettingsDrive.h"
#include "overlays/Gpx.h"
#include "overlays/ShapeTestFiles.h"
#include "routes/ActivationTestFakes.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

using activation_test::At;
using quorl::test::WriteFileBytes;

namespace {

// Holds both waypoints and a route, so one import touches both databases.
const char* const kGpx = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
  <wpt lat="50.5" lon="-1.25"><name>Needles</name><desc>Fairway</desc></wpt>
  <wpt lat="50.6" lon="-1.3"><name>Nab</name></wpt>
  <rte><name>Round</name>
    <rtept lat="50.5" lon="-1.25"><name>A</name></rtept>
    <rtept lat="50.7" lon="-1.1"><name>B</name></rtept>
  </rte>
</gpx>
)";

// Without a route, so an import of it must neither ask about the route database nor change it.
const char* const kWaypointsOnly = R"(<?xml version="1.0"?>
<gpx version="1.1" creator="test"><wpt lat="1" lon="2"><name>One</name></wpt></gpx>
)";

// Members are built in the order they are declared, after the base that supplies the drive: the
// folders need the drive, and the departure hook needs the vessel and both lists.
struct GpxImport : ::testing::Test, TestSettingsDrive {
    std::string Read(CGPX& gpx, const std::string& name, const char* text)
    {
        const std::string path = drive.folder() + name;
        EXPECT_TRUE(WriteFileBytes(path, text));
        EXPECT_TRUE(gpx.Read(path)) << gpx.GetError();
        return path;
    }

    shape_test::ScopedDatabaseFolders folders{drive.folder()};
    CWaypointList waypoints;
    CRouteList routes;
    activation_test::Vessel vessel;
    // The comma expression drops the call's result and stores true, which lets the hook be set as
    // a member initialiser, before a test body runs.
    bool lettingGo = (activation_test::LetGoOnDeparture(vessel, waypoints, routes), true);
    std::vector<std::string> questions;
    bool answer = true;
    // Reads the answer at the moment of the question, so a test can change it between two imports,
    // and keeps each question to be counted.
    ReplaceQuestion ask = [this](const std::string& q) {
        questions.push_back(q);
        return answer;
    };
};

TEST_F(GpxImport, EmptyDatabasesAreReplacedWithoutAQuestion)
{
    CGPX gpx;
    Read(gpx, "Solent Trip.gpx", kGpx);
    const GpxImportResult r = ImportGpxIntoDatabases(gpx, "Solent Trip", waypoints, routes, ask);
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(r.waypointsReplaced);
    EXPECT_TRUE(r.routesReplaced);
    EXPECT_TRUE(r.redraw);
    EXPECT_TRUE(r.written);
    ASSERT_EQ(waypoints.GetCount(), 2);
    EXPECT_EQ(waypoints.name, "Solent Trip");
    EXPECT_EQ(waypoints.GetAt(1)->description, "Fairway");
    ASSERT_EQ(routes.GetCount(), 1);
    EXPECT_EQ(routes.GetAt(1)->GetPointCount(), 2);
    // A second list reads the database by its name, which shows that the import saved the file and
    // did not only fill the list in memory.
    CWaypointList reread;
    reread.name = "Solent Trip";
    ASSERT_GE(reread.Read(), 0);
    EXPECT_EQ(reread.GetCount(), 2);

    // Closing empties the databases this file made.
    EXPECT_TRUE(CloseGpxOverlay(gpx, "Solent Trip", waypoints, routes));
    EXPECT_EQ(waypoints.GetCount(), 0);
    EXPECT_TRUE(waypoints.name.empty());
    EXPECT_EQ(routes.GetCount(), 0);
    // The first closing left nothing to close, so a repeated one reports false and the views need
    // no redrawing.
    EXPECT_FALSE(CloseGpxOverlay(gpx, "Solent Trip", waypoints, routes));
}

TEST_F(GpxImport, ADatabaseWithObjectsIsReplacedOnlyWhenTheUserAgrees)
{
    waypoints.name = "Mine";
    waypoints.Add(At("Home", 50, -1));
    ASSERT_TRUE(waypoints.SetAt(*waypoints.GetAt(1), 1));
    ActivationContext context{routes, waypoints, vessel, {}};
    ASSERT_TRUE(ActivateDatabaseWaypoint(context, 1));
    CRoute kept;
    kept.name = "Kept";
    routes.Add(kept);
    routes.name = "MyRoutes";

    CGPX gpx;
    Read(gpx, "trip.gpx", kWaypointsOnly);
    answer = false;
    GpxImportResult r = ImportGpxIntoDatabases(gpx, "trip", waypoints, routes, ask);
    ASSERT_EQ(questions.size(), 1u);  // routes untouched: the file has none
    EXPECT_FALSE(r.waypointsReplaced);
    EXPECT_EQ(waypoints.GetCount(), 1);
    // The same object is still in the list: a refused question must not rebuild the list, or this
    // pointer would dangle.
    EXPECT_EQ(vessel.waypoint, waypoints.GetAt(1));

    answer = true;
    r = ImportGpxIntoDatabases(gpx, "trip", waypoints, routes, ask);
    EXPECT_TRUE(r.waypointsReplaced);
    EXPECT_EQ(vessel.waypoint, nullptr);  // the activation ended first
    ASSERT_EQ(waypoints.GetCount(), 1);
    EXPECT_EQ(waypoints.GetAt(1)->name, "One");
    EXPECT_EQ(routes.GetCount(), 1);

    // Closing leaves the route database, which this file did not make.
    EXPECT_TRUE(CloseGpxOverlay(gpx, "trip", waypoints, routes));
    EXPECT_EQ(waypoints.GetCount(), 0);
    EXPECT_EQ(routes.GetCount(), 1);
    EXPECT_EQ(routes.name, "MyRoutes");
}

TEST_F(GpxImport, NamesFromFilesAreCleanedAndOtherDatabasesNotOverwritten)
{
    EXPECT_EQ(GpxDatabaseName("../x").find('/'), std::string::npos);
    // Saves a database under the name the import will take, while the fixture's own list stays
    // empty.
    CWaypointList other;
    other.name = "trip";
    other.Add(At("Theirs", 1, 1));
    ASSERT_GE(other.Write(), 0);

    CGPX gpx;
    Read(gpx, "trip.gpx", kWaypointsOnly);
    answer = false;
    ImportGpxIntoDatabases(gpx, "trip", waypoints, routes, ask);
    EXPECT_EQ(questions.size(), 1u);  // "trip.WPT" exists: asked although the list is empty
    CWaypointList reread;
    reread.name = "trip";
    ASSERT_GE(reread.Read(), 0);
    // After the refusal the file still holds its own waypoint, not the "One" of the GPX file.
    EXPECT_EQ(reread.GetAt(1)->name, "Theirs");
}

TEST(SolentMarks, SymbolsByText)
{
    const std::pair<const char*, int> cases[] = {{"R", 13}, {"g", 14}, {"Y", 15}, {"rw", 16}, {"YB", 17},
                                                 {"By", 18}, {"byb", 19}, {"YBY", 20}, {"", -1}, {"B", -1}};
    for (const auto& [text, symbol] : cases)
        EXPECT_EQ(SolentMarkSymbol(text), symbol) << text;
}

// A database that cannot be written is not shown either: the list stays as its file holds it,
// the activation with it, and the result says the import was not saved. The import is whole or
// nothing: the routes are not replaced either.
TEST_F(GpxImport, ADatabaseThatCannotBeWrittenLeavesItsListAsItWas)
{
    waypoints.SetFileName("Mine");
    waypoints.Add(At("Home", 50, -1));
    ASSERT_EQ(waypoints.Write(), 1);
    ActivationContext context{routes, waypoints, vessel, {}};
    ASSERT_TRUE(ActivateDatabaseWaypoint(context, 1));
    CGPX gpx;
    Read(gpx, "trip.gpx", kGpx);
    // The database folder is a regular file, which no one can write into, root included.
    ASSERT_TRUE(WriteFileBytes(drive.folder() + "blocked", "a file, not a folder"));
    // Only the waypoint folder is moved. The route folder is left alone, so the unchanged routes
    // below come from the rule of whole or nothing, not from a second failure to write.
    SetWaypointDatabaseFolder(drive.folder() + "blocked/");
    answer = true;
    const GpxImportResult r = ImportGpxIntoDatabases(gpx, "trip", waypoints, routes, ask);
    EXPECT_FALSE(r.written);
    EXPECT_FALSE(r.waypointsReplaced);
    EXPECT_EQ(waypoints.name, "Mine");
    ASSERT_EQ(waypoints.GetCount(), 1);
    EXPECT_EQ(waypoints.GetAt(1)->name, "Home");
    EXPECT_EQ(vessel.waypoint, waypoints.GetAt(1));
    EXPECT_FALSE(r.routesReplaced);
    EXPECT_EQ(routes.name, "");
    EXPECT_EQ(routes.GetCount(), 0);
}

}  // namespace
