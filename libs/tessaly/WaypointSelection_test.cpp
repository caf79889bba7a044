/*
 * Checks the building of a route from waypoint files, using real files on a test drive. The
 * waypoint files must exist before a selection is constructed, because its constructor is what
 * reads them. Edits are judged by their return values and by the caller's own route, which the
 * selection changes directly. The later tests cover what Ok writes and which waypoint files are
 * offered at all.
 */
#include "libs/tessaly/WaypointSelection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "libs/tessaly/RouteDialogsTestRoutes.h"
#include "libs/tessaly/TessalyTestDrive.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;
namespace fs = std::filesystem;

namespace {

using Buttons = tessaly::WaypointSelection::Buttons;

// The waypoints' files, and the database "Marks" naming them unless `listed` is false.
void WriteWaypoints(std::initializer_list<const char*> titles, bool listed = true)
{
    // Each waypoint lies 0.1 degrees north of the one before, so legs between them have a length
    // above zero.
    double lat = 50.0;
    tessaly::CWaypointList marks;
    marks.m_databaseName = "Marks";
    if (listed)
        marks.ReadDatabase();
    for (const char* title : titles) {
        auto* waypoint = new tessaly::CWaypoint;
        waypoint->SetDefaults();
        waypoint->m_fileTitle = title;
        // The name differs from the title, so a test can tell which of the two a row shows.
        waypoint->m_name = std::string("Name ") + title;
        tessaly::SetPositionFromDegrees(waypoint->m_longitude, waypoint->m_latitude, lat, -1.0);
        lat += 0.1;
        EXPECT_EQ(waypoint->WriteFile(), SaveOutcome::kWritten);
        marks.Add(waypoint);
    }
    // Without this write the waypoint files exist but no database names them, which is the state
    // the last test needs.
    if (listed)
        EXPECT_EQ(marks.WriteDatabase(), SaveOutcome::kWritten);
}

std::vector<std::string> PointNames(const tessaly::CRoute& route)
{
    std::vector<std::string> names;
    for (int i = 0; i < route.GetSize(); ++i)
        names.push_back(route.GetAt(i).Name);
    return names;
}

}  // namespace

TEST(TessalyWaypointSelection, AddMovesTheSelectionAndTheRouteShowsAfterAChange)
{
    TessalyTestDrive drive;
    WriteWaypoints({"A", "B", "C", "D"});
    tessaly::CRoute route;
    // The route starts with one point, which shows that the right list is held back by the missing
    // change and not by an empty route.
    tessaly::RouteDef first;
    first.Name = "Start";
    route.Add(first);
    tessaly::WaypointSelection selection(&route);
    EXPECT_EQ(selection.WaypointRows().size(), 4u);
    EXPECT_EQ(selection.RouteName(), "RDB1");
    EXPECT_FALSE(selection.RouteShown());
    EXPECT_TRUE(selection.RouteRows().empty());

    // All three rows are appended in order after "Start", and the next row is the first chosen one
    // plus one.
    EXPECT_EQ(selection.Add({0, 2, 3}), 1);
    EXPECT_EQ(PointNames(route), (std::vector<std::string>{"Start", "Name A", "Name C", "Name D"}));
    EXPECT_EQ(selection.RouteRows().size(), 4u);
    EXPECT_EQ(selection.Add({3}), -1);

    // Swaps rows 1 and 2, putting C before A.
    EXPECT_EQ(selection.Up(2), 1);
    // Rows 3 and 4 are both "Name D", so this swap shows only in the returned row, 4.
    EXPECT_EQ(selection.Down(3), 4);
    EXPECT_EQ(selection.Down(4), -1);
    EXPECT_EQ(selection.Up(0), -1);
    EXPECT_EQ(PointNames(route), (std::vector<std::string>{"Start", "Name C", "Name A", "Name D", "Name D"}));
    // Row 4 is named twice, yet only one "Name D" goes: five points become three.
    selection.Remove({4, 0, 4});
    EXPECT_EQ(PointNames(route), (std::vector<std::string>{"Name C", "Name A", "Name D"}));
}

TEST(TessalyWaypointSelection, ButtonRules)
{
    TessalyTestDrive drive;
    tessaly::CRoute route;
    tessaly::WaypointSelection selection(&route);
    EXPECT_EQ(selection.ButtonsFor({}, {}), Buttons{});
    tessaly::RouteDef point;
    route.Add(point);
    // A single point is first and last at once, so neither Up nor Down is offered.
    EXPECT_EQ(selection.ButtonsFor({}, {0}), (Buttons{.remove = true, .ok = true}));  // the only point
    route.Add(point);
    route.Add(point);
    EXPECT_EQ(selection.ButtonsFor({1}, {}), (Buttons{.add = true, .ok = true}));
    EXPECT_EQ(selection.ButtonsFor({}, {0}), (Buttons{.remove = true, .down = true, .ok = true}));
    EXPECT_EQ(selection.ButtonsFor({}, {1}), (Buttons{.remove = true, .up = true, .down = true, .ok = true}));
    EXPECT_EQ(selection.ButtonsFor({}, {2}), (Buttons{.remove = true, .up = true, .ok = true}));
    EXPECT_EQ(selection.ButtonsFor({}, {0, 2}), (Buttons{.remove = true, .ok = true}));
    // Emptying the route takes OK away again, as it depends on the number of points.
    selection.Remove({0, 1, 2});
    EXPECT_FALSE(selection.ButtonsFor({}, {}).ok);
}

TEST(TessalyWaypointSelection, OkNamesAFilelessRouteWithoutReplacingARouteFile)
{
    TessalyTestDrive drive;
    WriteWaypoints({"A", "B"});
    // Only the route's own file is written, with no database listing it. The search for a name
    // therefore starts at RDB1, finds it taken and moves on to RDB2.
    WriteTestRoute("RDB1", {"X", "Y"});  // a route file that bears the default database name
    const std::string before = ReadFileBytes(GetRoutesFolder() + "RDB1.RTA");
    tessaly::CRoute route;
    tessaly::WaypointSelection selection(&route);
    // Two points are the least that give a leg to measure below.
    selection.Add({0, 1});
    selection.Ok();
    EXPECT_EQ(ReadFileBytes(GetRoutesFolder() + "RDB1.RTA"), before);
    EXPECT_EQ(GetFileBaseName(route.m_filePath), "RDB2");
    EXPECT_TRUE(fs::exists(GetRoutesFolder() + "RDB2.RTA"));
    EXPECT_GT(route.GetAt(0).LegDistance, 0.0);  // the legs are computed
}

TEST(TessalyWaypointSelection, OnlyWaypointFilesADatabaseNamesAreOffered)
{
    TessalyTestDrive drive;
    WriteWaypoints({"A", "B"});
    // A file no database names: what an import stopped part way by an earlier version left.
    WriteWaypoints({"Left"}, false);
    tessaly::CRoute route;
    const tessaly::WaypointSelection selection(&route);
    // Fatal on a wrong count, because the lines below index both rows.
    ASSERT_EQ(selection.WaypointRows().size(), 2u);
    EXPECT_EQ(selection.WaypointRows()[0][0], "Name A");
    EXPECT_EQ(selection.WaypointRows()[1][0], "Name B");
}
