/*
 * Exercises a merge dialog's model against real route files in a temporary folder. The fixture
 * points the route database folder there and writes RDB1 and RDB2; each test then builds a model
 * on the open RDB1, makes its selections and checks what is offered, merged and saved. Selections
 * in the model count from 0, while routes and points in a CRouteList count from 1.
 */
#include "routes/MergeRoutesDialogModel.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

using quorl::test::ReadFileBytes;
using quorl::test::TempDir;

namespace {

CRoute Made(const std::string& name, int points, double lat0)
{
    CRoute r;
    r.name = name;
    for (int p = 1; p <= points; ++p) {
        CWaypoint w;
        w.name = name + ".WP" + std::to_string(p);
        // Longitude and latitude in radians: point 1 of a route at lat0 50 lies at 1.1 degrees
        // west, 50.1 north.
        w.position = {(-1.0 - p * 0.1) * 0.017453292519943295, (lat0 + p * 0.1) * 0.017453292519943295};
        r.AppendPoint(w);
    }
    return r;
}

// A routes folder with the open database RDB1 (Base 4 points, Other 3, Empty 0) and RDB2
// (Far 3 points), both written to disk.
struct MergeDialog : ::testing::Test {
    MergeDialog()
    {
        // Must come before the first Write, which puts its file in this folder.
        SetRouteDatabaseFolder(dir.folder());
        CRouteList other;
        other.name = "RDB2";
        other.Add(Made("Far", 3, 40));
        EXPECT_EQ(other.Write(), 1);
        program.name = "RDB1";
        program.Add(Made("Base", 4, 50));
        program.Add(Made("Other", 3, 51));
        program.Add(Made("Empty", 0, 52));
        EXPECT_EQ(program.Write(), 1);
    }
    // The body runs before the members are destroyed, so the folder setting is changed while the
    // directory of dir still exists.
    ~MergeDialog() override { SetRouteDatabaseFolder(""); }
    TempDir dir;
    CRouteList program;
};

TEST_F(MergeDialog, OpensOnTheActiveRouteAndTheFirstDatabaseFound)
{
    // Route 2 counted from 1 is Other, so the model is expected to show selection 1 and 3 points.
    program.activeIndex = 2;
    MergeRoutesDialogModel model(program);
    EXPECT_EQ(model.BaseDatabase(), "RDB1");
    EXPECT_EQ(model.BaseRoutes(), (std::vector<std::string>{"Base", "Other", "Empty"}));
    EXPECT_EQ(model.BaseSelection(), 1);
    EXPECT_EQ(model.BasePointCount(), "3");
    EXPECT_EQ(model.Databases(), (std::vector<std::string>{"RDB1", "RDB2"}));
    EXPECT_EQ(model.DatabaseSelection(), 0);
    EXPECT_EQ(model.AppendSelection(), 0);
    EXPECT_EQ(model.AppendPointCount(), "4");
    EXPECT_TRUE(model.MergeVisible());  // Other onto Base of the same database
}

TEST_F(MergeDialog, MergeIsOfferedOnlyForAnotherRouteWithPoints)
{
    MergeRoutesDialogModel model(program);
    struct Case {
        int base, database, append;
        bool visible;
    } const cases[] = {
        {0, 0, 0, false},  // a route onto itself
        {1, 0, 1, false},
        {0, 0, 1, true},
        {0, 0, 2, false},  // no points to append
        {2, 0, 0, true},   // onto an empty route is fine
        {0, 1, 0, true},   // the same index in another database
    };
    for (const Case& c : cases) {
        // One model serves all cases. The append index refers to the routes of the selected
        // database, so the database is chosen first.
        model.SelectBase(c.base);
        model.SelectDatabase(c.database);
        model.SelectAppend(c.append);
        EXPECT_EQ(model.MergeVisible(), c.visible) << c.base << " " << c.database << " " << c.append;
    }
}

TEST_F(MergeDialog, MergingFromAnotherDatabaseAppendsAndSaves)
{
    MergeRoutesDialogModel model(program);
    model.SelectDatabase(1);
    EXPECT_EQ(model.AppendRoutes(), (std::vector<std::string>{"Far"}));
    EXPECT_EQ(model.AppendPointCount(), "3");
    const std::string before = ReadFileBytes(dir.folder() + "RDB2.RTE");
    EXPECT_EQ(model.Merge(), 1);
    ASSERT_EQ(program.GetAt(1)->GetPointCount(), 7);
    // This point was made as Far.WP3; after the merge it carries the base route's name and its new
    // number, 4 + 3 = 7.
    EXPECT_EQ(program.GetAt(1)->GetPointAt(7)->waypoint.name, "Base.WP7");
    EXPECT_EQ(model.BasePointCount(), "7");
    // A fresh list read from disk shows that the merge was saved, not just made in memory.
    CRouteList saved;
    saved.name = "RDB1";
    ASSERT_EQ(saved.Read(), 1);
    EXPECT_EQ(saved.GetAt(1)->GetPointCount(), 7);
    EXPECT_EQ(ReadFileBytes(dir.folder() + "RDB2.RTE"), before);  // the source is only read
}

TEST_F(MergeDialog, AFolderWithoutDatabasesOrAnUnreadableOneOffersNothing)
{
    {
        // RDB0 is listed ahead of RDB1, so the model opens on the unreadable file.
        quorl::test::WriteFileBytes(dir.folder() + "RDB0.RTE", "not a route database");
        MergeRoutesDialogModel model(program);
        ASSERT_EQ(model.Databases().front(), "RDB0");
        EXPECT_TRUE(model.AppendRoutes().empty());
        EXPECT_EQ(model.AppendPointCount(), "");
        EXPECT_FALSE(model.MergeVisible());
        EXPECT_EQ(model.Merge(), 0);
    }
    TempDir empty;
    SetRouteDatabaseFolder(empty.folder());
    MergeRoutesDialogModel model(program);
    EXPECT_TRUE(model.Databases().empty());
    EXPECT_FALSE(model.MergeVisible());
    // The refused merge above left Base with its 4 points.
    EXPECT_EQ(program.GetAt(1)->GetPointCount(), 4);
}

}  // namespace
