/*
 * Checks that appending one route to another takes the right points in the right order, refuses
 * unsuitable pairs and saves the result. The tests share a fixture that builds two route lists
 * afresh for each of them and points the route database folder at a temporary directory, so the
 * save that ends a merge lands there. Route and point indexes count from 1.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/RouteMerge.h"
#include "tests/support/TestSupport.h"

using quorl::test::TempDir;

namespace {

CWaypoint At(const std::string& name, double lat, double lon)
{
    CWaypoint w;
    w.name = name;
    // Radians, with x the longitude and y the latitude; the factor is pi / 180.
    w.position = {lon * 0.017453292519943295, lat * 0.017453292519943295};
    return w;
}

CRoute Made(const std::string& name, int points, double lat0)
{
    CRoute r;
    r.name = name;
    // Made("Base", 4, 50) runs from 50.1 N, 1.1 W to 50.4 N, 1.4 W.
    for (int p = 1; p <= points; ++p)
        r.AppendPoint(At(name + ".WP" + std::to_string(p), lat0 + p * 0.1, -1.0 - p * 0.1));
    return r;
}

struct RouteMerge : ::testing::Test {
    RouteMerge()
    {
        SetRouteDatabaseFolder(dir.folder());
        program.name = "RDB1";
        program.Add(Made("Base", 4, 50));
        program.Add(Made("Other", 3, 51));
        program.Add(Made("Empty", 0, 52));
        other.name = "RDB2";
        other.Add(Made("Far", 3, 40));
    }
    // A destructor's body runs before the members are destroyed, so the folder setting is changed
    // while the directory object still exists.
    ~RouteMerge() override { SetRouteDatabaseFolder(""); }
    TempDir dir;
    CRouteList program;
    CRouteList other;
};

TEST_F(RouteMerge, MergingAppendsEveryPointOnceAndRenumbersAndSaves)
{
    ASSERT_TRUE(CanMergeRoutes(program, 1, other, 1));
    // The 1 is the result of the save, not a count of points.
    EXPECT_EQ(MergeRoutes(program, 1, other, 1), 1);
    const CRoute& base = *program.GetAt(1);
    ASSERT_EQ(base.GetPointCount(), 7);
    // The renumbering covers the appended points too: Far.WP1 ends as Base.WP5.
    for (int p = 1; p <= 7; ++p)
        EXPECT_EQ(base.GetPointAt(p)->waypoint.name, "Base.WP" + std::to_string(p)) << p;
    // The appended points keep their positions and order; none is lost or doubled.
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(base.GetPointAt(4 + p)->waypoint.position.y, other.GetAt(1)->GetPointAt(p)->waypoint.position.y);
    EXPECT_EQ(other.GetAt(1)->GetPointCount(), 3);
    EXPECT_TRUE(std::filesystem::exists(dir.folder() + "RDB1.RTE"));
}

TEST_F(RouteMerge, ARouteIsNotMergedIntoItselfNorAnEmptyOne)
{
    EXPECT_FALSE(CanMergeRoutes(program, 1, program, 1));
    EXPECT_FALSE(CanMergeRoutes(program, 1, program, 3));  // no points
    EXPECT_FALSE(CanMergeRoutes(program, 1, other, 2));    // no such route
    EXPECT_FALSE(CanMergeRoutes(program, 9, other, 1));
    EXPECT_EQ(MergeRoutes(program, 1, program, 1), 0);
    EXPECT_EQ(program.GetAt(1)->GetPointCount(), 4);
    // A refusal returns before the save. This has to be checked ahead of the merge below, which
    // does save.
    EXPECT_FALSE(std::filesystem::exists(dir.folder() + "RDB1.RTE"));

    // Another route of the open database may be appended.
    EXPECT_EQ(MergeRoutes(program, 1, program, 2), 1);
    EXPECT_EQ(program.GetAt(1)->GetPointCount(), 7);
    EXPECT_EQ(program.GetAt(2)->GetPointCount(), 3);
}

}  // namespace

// A route being drawn with the mouse: its point that follows the mouse is never merged, from
// either side, and the base route being drawn keeps following with its last point.
TEST_F(RouteMerge, TheFollowingPointIsNeitherTakenNorBuriedInTheMergedRoute)
{
    program.GetAt(2)->SetFloatingEnd(CRoute::kLastPointFloats);  // "Other": 2 placed, 1 following
    ASSERT_EQ(MergeRoutes(program, 1, program, 2), 1);
    // 4 points of Base plus the 2 placed ones of Other.
    ASSERT_EQ(program.GetAt(1)->GetPointCount(), 6);
    EXPECT_EQ(program.GetAt(1)->GetPointAt(6)->waypoint.position.y, program.GetAt(2)->GetPointAt(2)->waypoint.position.y);

    program.GetAt(1)->SetFloatingEnd(CRoute::kLastPointFloats);  // "Base" now being drawn
    // Copied by value, because the merge moves this point from index 6 to 9.
    const tagXY following = program.GetAt(1)->GetPointAt(6)->waypoint.position;
    ASSERT_EQ(MergeRoutes(program, 1, other, 1), 1);
    const CRoute& base = *program.GetAt(1);
    // The three points go in at 6, 7 and 8, each pushing the following point one further.
    ASSERT_EQ(base.GetPointCount(), 9);
    EXPECT_EQ(base.GetFloatingEnd(), CRoute::kLastPointFloats);
    EXPECT_EQ(base.GetPointAt(9)->waypoint.position.y, following.y) << "the point following the mouse stays last";
    EXPECT_EQ(base.GetPointAt(8)->waypoint.position.y, other.GetAt(1)->GetPointAt(3)->waypoint.position.y);
}
