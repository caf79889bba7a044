// One edit of the objects, whatever it changes: every database whose stored bytes changed is
// written when the edit is over, the others are left as they were, and a write that fails is
// said by the file.

#include "routes/DatabaseEdit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "outside/notifex/RecordingSink.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

namespace {

// Keeps three small databases in one temporary folder, written to disk before a test body starts.
// A test edits the lists in memory, saves through DatabaseEdit, and compares the files' bytes from
// before and after with Held. The database folders are shared by the whole process, so they are
// put back when the test ends.
class DatabaseEditTest : public ::testing::Test {
protected:
    // The current folders are copied in the initializer list, before the body points them at the
    // temporary folder; copied later, they would restore the wrong place.
    DatabaseEditTest()
        : savedWaypoints_(GetWaypointDatabaseFolder()),
          savedRoutes_(GetRouteDatabaseFolder()),
          savedBoundaries_(GetBoundaryFolder())
    {
        SetWaypointDatabaseFolder(drive.folder());
        SetRouteDatabaseFolder(drive.folder());
        SetBoundaryFolder(drive.folder());
        waypoints.name = "WDB1";
        routes.name = "RDB1";
        boundaries.name = "BDB1";
        for (const char* name : {"OWN", "BERTH"}) {
            CWaypoint w;
            w.name = name;
            w.position = {-0.02, 0.87};
            waypoints.Add(w);
        }
        CRoute route;
        route.name = "OWNROUTE";
        for (double y : {0.870, 0.871}) {
            CWaypoint w;
            w.name = "P";
            w.position = {-0.02, y};
            route.AppendPoint(w);
        }
        routes.Add(route);
        CBoundary boundary;
        boundary.name = "OWNAREA";
        // Three marks, because the test that renames a mark reaches for the second one.
        for (double x : {-0.020, -0.021, -0.022}) {
            BoundaryMarkDef mark;
            mark.name = "M";
            mark.position = {x, 0.87};
            boundary.AddMark(mark);
        }
        boundaries.Add(boundary);
        // The files must exist and match the lists from the start, so that a later difference in
        // bytes can only come from the edit under test.
        EXPECT_EQ(waypoints.Write(), 1);
        EXPECT_EQ(routes.Write(), 1);
        EXPECT_EQ(boundaries.Write(), 1);
    }
    // The body runs before the members are destroyed, so the folders point back to their old
    // places while the temporary one still exists.
    ~DatabaseEditTest() override
    {
        SetWaypointDatabaseFolder(savedWaypoints_);
        SetRouteDatabaseFolder(savedRoutes_);
        SetBoundaryFolder(savedBoundaries_);
    }

    // What each file holds now, as bytes.
    struct Files {
        std::string waypoints, routes, boundaries;
    };
    // Each call reads the files again, so two snapshots taken around a save show what it did to
    // the disk.
    Files Held() const
    {
        return {quorl::test::ReadFileBytes(waypoints.GetDatabasePath()),
                quorl::test::ReadFileBytes(routes.GetDatabasePath()),
                quorl::test::ReadFileBytes(boundaries.GetDatabasePath())};
    }

    // Declared first and therefore destroyed last, after the lists whose files lie in it.
    quorl::test::TempDir drive;
    // Collects the message boxes raised during a test in sink.boxes, so that a test can count them
    // and read their text.
    notifex::RecordingSink sink;
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;

private:
    std::string savedWaypoints_, savedRoutes_, savedBoundaries_;
};

// One edit and the files it must alter. The change works on the fixture's own lists, so its effect
// is still there for the rows after it.
struct EditRow {
    const char* name;
    std::function<void(CWaypointList&, CRouteList&, CBoundaryList&)> change;
    bool waypointsWritten, routesWritten, boundariesWritten;
};

TEST_F(DatabaseEditTest, EveryDatabaseTheEditChangedIsWrittenAndNoOther)
{
    // The order of the rows matters, because each starts from what the one before left and saved.
    // The first row takes the waypoints from two to one, so index 1 in the fourth row is the
    // survivor. Indexes count from 1.
    const EditRow rows[] = {
        {"a waypoint removed", [](CWaypointList& w, CRouteList&, CBoundaryList&) { w.RemoveAt(1); }, true, false, false},
        {"a route hidden", [](CWaypointList&, CRouteList& r, CBoundaryList&) { r.GetAt(1)->display = false; }, false,
         true, false},
        {"a mark renamed", [](CWaypointList&, CRouteList&, CBoundaryList& b) { b.GetAt(1)->GetMark(2)->name = "M2"; },
         false, false, true},
        {"a waypoint and a route renamed",
         [](CWaypointList& w, CRouteList& r, CBoundaryList&) {
             w.GetAt(1)->name = "QUAY";  // the one the first row left
             r.GetAt(1)->name = "HOME";
         },
         true, true, false},
        {"nothing stored changed", [](CWaypointList& w, CRouteList&, CBoundaryList&) { w.activeIndex = 1; }, false, false,
         false},
    };
    for (const EditRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Taken anew for each row, after the previous row's save, so the comparison covers this
        // row's edit alone.
        const Files before = Held();
        DatabaseEdit edit(&waypoints, &routes, &boundaries);
        // Must come before the change: an edit made without Begin is not written, as the next test
        // shows.
        edit.Begin();
        row.change(waypoints, routes, boundaries);
        // True is also expected when nothing needed writing, as in the last row.
        EXPECT_TRUE(edit.SaveChanged());
        const Files after = Held();
        // Comparing with the flag checks both directions: the bytes must differ where a write is
        // expected and be identical where none is.
        EXPECT_EQ(after.waypoints != before.waypoints, row.waypointsWritten);
        EXPECT_EQ(after.routes != before.routes, row.routesWritten);
        EXPECT_EQ(after.boundaries != before.boundaries, row.boundariesWritten);
        // The file holds what the list holds.
        CWaypointList readWaypoints;
        // The name selects the file, so a fresh list given the same name reads back what was just
        // saved.
        readWaypoints.name = waypoints.name;
        ASSERT_EQ(readWaypoints.Read(), 1);
        // Asserted rather than expected, because the loop below indexes both lists up to this
        // count.
        ASSERT_EQ(readWaypoints.GetCount(), waypoints.GetCount());
        for (int i = 1; i <= waypoints.GetCount(); ++i)
            EXPECT_EQ(readWaypoints.GetAt(i)->name, waypoints.GetAt(i)->name);
        CRouteList readRoutes;
        readRoutes.name = routes.name;
        ASSERT_EQ(readRoutes.Read(), 1);
        EXPECT_EQ(readRoutes.GetAt(1)->name, routes.GetAt(1)->name);
        EXPECT_EQ(readRoutes.GetAt(1)->display, routes.GetAt(1)->display);
        CBoundaryList readBoundaries;
        readBoundaries.name = boundaries.name;
        ASSERT_EQ(readBoundaries.Read(), 1);
        EXPECT_EQ(readBoundaries.GetAt(1)->GetMark(2)->name, boundaries.GetAt(1)->GetMark(2)->name);
    }
    // Checked once after all the rows: no successful save may raise a box.
    EXPECT_TRUE(sink.boxes.empty());
}

// Without Begin, SaveChanged still returns true, but the removal stays in memory and the waypoint
// file keeps its bytes.
TEST_F(DatabaseEditTest, NothingIsWrittenBeforeTheEditBegins)
{
    const Files before = Held();
    DatabaseEdit edit(&waypoints, &routes, &boundaries);
    waypoints.RemoveAt(1);
    EXPECT_TRUE(edit.SaveChanged());
    EXPECT_EQ(Held().waypoints, before.waypoints);
}

TEST_F(DatabaseEditTest, AWriteThatFailsIsSaidByItsFileAndTheOthersAreWritten)
{
    // A folder stands where the waypoint file goes.
    const std::string path = waypoints.GetDatabasePath();
    // The file has to go first, since a directory cannot be created under a name that a file
    // holds.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    const Files before = Held();
    DatabaseEdit edit(&waypoints, &routes, &boundaries);
    edit.Begin();
    // Two lists change, so that one save fails while another can succeed in the same call.
    waypoints.RemoveAt(1);
    routes.GetAt(1)->display = false;
    EXPECT_FALSE(edit.SaveChanged());
    // Exactly one box, for the waypoints; the assertion also guards the access to boxes[0] below.
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_NE(sink.boxes[0].text.find(path), std::string::npos) << sink.boxes[0].text;
    EXPECT_NE(Held().routes, before.routes) << "the route file was written all the same";
    // Two waypoints less the removed one: the failed save does not bring it back.
    EXPECT_EQ(waypoints.GetCount(), 1) << "the change stays on the chart";
}

}  // namespace
