/*
 * Runs ImportShapeFile on small shape files written into the drive's folder, then checks the open
 * waypoint, route and boundary lists, the database files on disk and the route the vessel follows.
 * The fixture owns the lists and passes them to the import, so a test can compare what was in
 * memory before and after. Refusals are provoked through the file system: a regular file where a
 * folder is expected, or a folder where a database file must go. The database folders are global
 * settings, so a test that redirects one sets it back before the next import that should succeed.
 * The last tests cover the preview table and the stored import settings.
 */
#include "overlays/ShapeImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/TestSettingsDrive.h"
#include "overlays/ShapeTestFiles.h"
#include "routes/Activation.h"
#include "routes/ActivationTestFakes.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

using shape_test::Part;
using shape_test::Record;
using shape_test::WriteShapeFile;

namespace {

// Radians per degree: shape files hold degrees, the lists hold radians. The digits matter, as
// EXPECT_DOUBLE_EQ below allows only four floating-point steps and pi/180 in full precision lies
// some 85 steps away from this value.
constexpr double kDeg = 0.017453292519943;

// Stands in for the vessel and just keeps the pointers it is given. It owns neither object, so a
// pointer left here after its route is deleted would dangle; the tests watch `route` to see that
// the import lets go of it.
class FakeVessel : public IActiveTarget {
public:
    void SetActiveWaypoint(CWaypoint* w) override { waypoint = w; }
    void SetActiveRoute(CRoute* r) override { route = r; }
    CWaypoint* GetActiveWaypoint() const override { return waypoint; }
    CWaypoint* waypoint = nullptr;
    CRoute* route = nullptr;
};

// Members are built in the order they are declared and destroyed in reverse, and the order below
// depends on that: the folders first, then the lists and the vessel, then the hook that ties them
// together. Google Test builds a new fixture for each test, so nothing in the lists carries over.
class ShapeImportTest : public ::testing::Test, protected TestSettingsDrive {
protected:
    // The base classes are built before the members, so the drive already has its folder here.
    shape_test::ScopedDatabaseFolders folders{drive.folder()};
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    FakeVessel vessel;
    // A comma expression, used to make a call while the members are being built; the bool only
    // carries it. It must stay below the vessel and the three lists, since it is handed them and
    // would otherwise get objects not yet constructed.
    bool lettingGo = (activation_test::LetGoOnDeparture(vessel, waypoints, routes, boundaries), true);
    ImportShapeSettings options;

    // Writes `count` line records of two vertices each and returns the path of the ".shp" file.
    // Record k runs from (-1 - k, 50) to (-1.5 - k, 50.5), so k = 1 starts at x = -2. The name
    // matters, as the import names the database and the routes after it.
    std::string Lines(const std::string& name, int count)
    {
        std::vector<Record> records;
        for (int k = 0; k < count; ++k)
            records.push_back(Record{SHPT_ARC, {Part{{-1.0 - k, -1.5 - k}, {50.0, 50.5}}}});
        const std::string base = drive.folder() + name;
        // EXPECT rather than ASSERT: a failing ASSERT returns without a value, which a function
        // returning a string cannot do.
        EXPECT_TRUE(WriteShapeFile(base, SHPT_ARC, records));
        return base + ".shp";
    }

    // Imports without passing the callback that asks before routes are replaced; the import then
    // goes ahead even over a list that holds routes.
    ShapeImportResult Import(const std::string& path)
    {
        return ImportShapeFile(path, options, waypoints, routes, boundaries);
    }

    // The names of the files in the drive's folder, sorted.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        // Subfolders are not entered and not listed, so a folder that blocks a database's place
        // does not show up here. The iterator gives no fixed order, hence the sort before two
        // listings are compared.
        for (const auto& entry : std::filesystem::directory_iterator(drive.folder()))
            if (entry.is_regular_file())
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The old route is made the active one first, because replacing the list deletes the object the
// vessel points to.
TEST_F(ShapeImportTest, LinesReplaceTheRoutesUnderTheFileName)
{
    CRoute old;
    old.name = "Old";
    CWaypoint w;
    w.position = {0, 0};
    old.AppendPoint(w);
    old.AppendPoint(w);
    routes.Add(old);
    FakeVessel* v = &vessel;
    ActivationContext context{routes, waypoints, *v, {}};
    // Positions in the lists count from 1, here and in GetAt.
    ASSERT_TRUE(ActivateRoute(context, 1));
    ASSERT_NE(vessel.route, nullptr);

    options.lineWidth = 4;
    options.penColour = 0x00FF00;
    const ShapeImportResult r = Import(Lines("Cables", 3));
    ASSERT_TRUE(r.imported) << r.error;
    EXPECT_EQ(r.routes, 3);
    EXPECT_EQ(vessel.route, nullptr);  // the active route was let go first
    ASSERT_EQ(routes.GetCount(), 3);
    // With several records each route is the file name and its number from 1; the file with a
    // single record below gives plain "Single", without a number.
    EXPECT_EQ(routes.GetAt(1)->name, "Cables 1");
    EXPECT_EQ(routes.GetAt(3)->name, "Cables 3");
    EXPECT_EQ(routes.GetAt(2)->GetPointCount(), 2);
    EXPECT_EQ(routes.GetAt(2)->lineWidth, 4);
    EXPECT_EQ(routes.GetAt(2)->GetColour(false), 0x00FF00u);
    EXPECT_FALSE(routes.GetAt(2)->showLegLabels);
    // The second record is k = 1 in Lines, whose first vertex has x = -1 - 1 = -2 degrees.
    EXPECT_DOUBLE_EQ(routes.GetAt(2)->GetPointAt(1)->waypoint.position.x, -2.0 * kDeg);
    EXPECT_EQ(routes.name, "Cables");
    EXPECT_TRUE(std::filesystem::exists(routes.GetDatabasePath()));

    // Again: replaced, not doubled.
    ASSERT_TRUE(Import(Lines("Cables", 3)).imported);
    EXPECT_EQ(routes.GetCount(), 3);
    ASSERT_TRUE(Import(Lines("Single", 1)).imported);
    ASSERT_EQ(routes.GetCount(), 1);
    EXPECT_EQ(routes.GetAt(1)->name, "Single");
}

// Lines replace a route database that holds routes only when the user agrees; No changes
// nothing, in memory or on disk.
TEST_F(ShapeImportTest, ReplacingRoutesIsAskedFirst)
{
    routes.name = "Home";
    CRoute home;
    home.name = "H1";
    routes.Add(home);
    ASSERT_EQ(routes.Write(), 1);
    int asked = 0;
    // Makes a callback that gives a fixed answer and counts how often it is asked. The counter is
    // shared by reference and never reset, so the checks expect running totals: 1 after the No, 2
    // after the Yes, and still 2 once the list is empty.
    const auto answer = [&asked](bool yes) {
        return [&asked, yes] {
            ++asked;
            return yes;
        };
    };
    const std::string lines = Lines("Cables", 2);
    ShapeImportResult r = ImportShapeFile(lines, options, waypoints, routes, boundaries, answer(false));
    EXPECT_FALSE(r.imported);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(routes.name, "Home");
    ASSERT_EQ(routes.GetCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(drive.folder() + "Cables.RTE"));

    r = ImportShapeFile(lines, options, waypoints, routes, boundaries, answer(true));
    EXPECT_TRUE(r.imported) << r.error;
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(routes.name, "Cables");
    EXPECT_EQ(routes.GetCount(), 2);

    // An empty route database is replaced without a question.
    routes.RemoveAll();
    // The callback would say No, so a successful import shows by itself that it was not called.
    EXPECT_TRUE(ImportShapeFile(lines, options, waypoints, routes, boundaries, answer(false)).imported);
    EXPECT_EQ(asked, 2);
}

// A database that cannot be written (its folder is a regular file, which holds for root too)
// refuses the import: every open database, the vessel's route and the files stay as they were.
TEST_F(ShapeImportTest, ADatabaseThatCannotBeWrittenChangesNothing)
{
    CRoute old;
    old.name = "Old";
    CWaypoint w;
    w.position = {0, 0};
    old.AppendPoint(w);
    old.AppendPoint(w);
    routes.name = "Home";
    routes.Add(old);
    waypoints.name = "Marks";
    waypoints.Add(w);
    boundaries.name = "Areas";
    ActivationContext context{routes, waypoints, vessel, {}};
    ASSERT_TRUE(ActivateRoute(context, 1));
    const std::string cables = Lines("Cables", 2);
    const std::string base = drive.folder() + "Mixed";
    ASSERT_TRUE(WriteShapeFile(base, SHPT_MULTIPOINT, {Record{SHPT_MULTIPOINT, {Part{{1, 2}, {50, 51}}}}}));
    // With a regular file of this name, a path such as "blocked/Cables.RTE" cannot be created,
    // whatever the permissions are.
    ASSERT_TRUE(quorl::test::WriteFileBytes(drive.folder() + "blocked", "a file, not a folder"));
    // Each round blocks one database folder and imports a file whose records go to that database:
    // lines for routes, a multipoint for waypoints, a polygon for boundaries.
    for (const char* kind : {"routes", "waypoints", "boundaries"}) {
        SCOPED_TRACE(kind);
        const std::string blocked = drive.folder() + "blocked/";
        std::string path = cables;
        if (std::string(kind) == "routes") {
            SetRouteDatabaseFolder(blocked);
        } else if (std::string(kind) == "waypoints") {
            SetWaypointDatabaseFolder(blocked);
            path = base + ".shp";
        } else {
            SetBoundaryFolder(blocked);
            path = drive.folder() + "Areas2";
            // A triangle: the fourth vertex repeats the first to close the ring.
            ASSERT_TRUE(WriteShapeFile(path, SHPT_POLYGON, {Record{SHPT_POLYGON, {Part{{1, 2, 2, 1}, {50, 50, 51, 50}}}}}));
            path += ".shp";
        }
        const ShapeImportResult r = Import(path);
        EXPECT_FALSE(r.imported);
        EXPECT_NE(r.error.find("cannot be written"), std::string::npos) << r.error;
        EXPECT_EQ(routes.name, "Home");
        ASSERT_EQ(routes.GetCount(), 1);
        EXPECT_EQ(routes.GetAt(1)->name, "Old");
        // Compares addresses, not names: the list must still hold the very object the vessel
        // points to, not an equal route built again.
        EXPECT_EQ(vessel.route, routes.GetAt(1));
        EXPECT_EQ(waypoints.name, "Marks");
        EXPECT_EQ(waypoints.GetCount(), 1);
        EXPECT_EQ(boundaries.name, "Areas");
        EXPECT_EQ(boundaries.GetCount(), 0);
        // All three go back, so that the next round fails on its own kind of database and not on
        // the folder blocked in this one.
        SetRouteDatabaseFolder(drive.folder());
        SetWaypointDatabaseFolder(drive.folder());
        SetBoundaryFolder(drive.folder());
    }
}

// A shape file whose first record is a multipoint and whose second is a line, as some tools
// write them.
std::string MixedShapeFile(const std::string& folder)
{
    // One import of this file concerns two databases: two waypoints from the first record and one
    // route from the second. That lets a test make one database fail and look at what became of
    // the other.
    const std::string base = folder + "Mixed";
    EXPECT_TRUE(shape_test::WriteMixedShapeFile(
        base, {Record{SHPT_MULTIPOINT, {Part{{1, 2}, {50, 51}}}}, Record{SHPT_ARC, {Part{{-1.0, -1.5}, {50.0, 50.5}}}}}));
    return base + ".shp";
}

// A file of points and lines whose route database cannot be written is refused whole: the
// waypoint database of the file's name, which the points would have replaced, is not touched,
// and nothing is left behind in the folder.
TEST_F(ShapeImportTest, ARefusedImportWritesNoDatabase)
{
    const std::string mixed = MixedShapeFile(drive.folder());
    CWaypointList theirs;
    // Saved under the name the import will use, through a list of its own. The fixture's open
    // waypoint list stays empty, so this database exists only on disk as far as the import is
    // concerned.
    theirs.name = "Mixed";
    CWaypoint kept;
    kept.name = "Theirs";
    kept.position = {0.01, 0.9};
    theirs.Add(kept);
    ASSERT_EQ(theirs.Write(), 1);
    const std::string before = quorl::test::ReadFileBytes(theirs.GetDatabasePath());
    // Listed before "blocked" is written, which is why that name is taken out of the later listing
    // before the two are compared.
    const std::vector<std::string> present = Files();
    ASSERT_TRUE(quorl::test::WriteFileBytes(drive.folder() + "blocked", "a file, not a folder"));
    SetRouteDatabaseFolder(drive.folder() + "blocked/");
    const ShapeImportResult r = Import(mixed);
    // Restored straight after the import, as the second import below needs a folder it can write
    // to.
    SetRouteDatabaseFolder(drive.folder());
    EXPECT_FALSE(r.imported);
    EXPECT_NE(r.error.find("cannot be written"), std::string::npos) << r.error;
    EXPECT_EQ(quorl::test::ReadFileBytes(theirs.GetDatabasePath()), before);
    std::vector<std::string> after = Files();
    std::erase(after, std::string("blocked"));
    EXPECT_EQ(after, present);
    EXPECT_EQ(waypoints.GetCount(), 0);

    // With every folder writable the same file gives both databases.
    ASSERT_TRUE(Import(mixed).imported);
    // Two and not three: "Theirs" was on disk but not in the open list, so the import's database
    // replaces it instead of adding to it.
    EXPECT_EQ(waypoints.GetCount(), 2);
    EXPECT_EQ(routes.GetCount(), 1);
    EXPECT_NE(quorl::test::ReadFileBytes(theirs.GetDatabasePath()), before);
}

// Both databases are written, but the second cannot take its place (a folder stands where its
// file must go): the first, already in place, gets its old database back, or goes where there
// was none, so every database is as it was and nothing is left beside them.
TEST_F(ShapeImportTest, ADatabaseThatCannotTakeItsPlaceLeavesEveryDatabaseAsItWas)
{
    const std::string mixed = MixedShapeFile(drive.folder());
    CRouteList blockedRoutes;
    blockedRoutes.name = "Mixed";
    const std::string routePlace = blockedRoutes.GetDatabasePath();
    ASSERT_TRUE(std::filesystem::create_directories(routePlace));
    // A file cannot be renamed over a folder, and the file inside also keeps the folder from being
    // removed as an empty one. The obstacle therefore holds through both rounds.
    ASSERT_TRUE(quorl::test::WriteFileBytes(routePlace + "/inside", "kept"));
    // The order of the rounds matters. The first leaves the waypoint database in place, as it was
    // given back, so the second must remove it to start from a folder without one.
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "a waypoint database of the name" : "no waypoint database of the name");
        CWaypointList theirs;
        theirs.name = "Mixed";
        if (existing) {
            CWaypoint kept;
            kept.name = "Theirs";
            kept.position = {0.01, 0.9};
            theirs.Add(kept);
            ASSERT_EQ(theirs.Write(), 1);
        } else {
            std::filesystem::remove(theirs.GetDatabasePath());
        }
        const std::string before = quorl::test::ReadFileBytes(theirs.GetDatabasePath());
        // Staged files and replaced copies lie beside the databases, so any left over would make
        // the later listing differ from this one.
        const std::vector<std::string> present = Files();
        const ShapeImportResult r = Import(mixed);
        EXPECT_FALSE(r.imported);
        EXPECT_NE(r.error.find(routePlace), std::string::npos) << r.error;
        // Existence is checked apart from the bytes, so that a database left behind in the second
        // round is noticed even if it is empty.
        EXPECT_EQ(std::filesystem::exists(theirs.GetDatabasePath()), existing);
        EXPECT_EQ(quorl::test::ReadFileBytes(theirs.GetDatabasePath()), before);
        EXPECT_TRUE(std::filesystem::is_directory(routePlace));
        EXPECT_EQ(quorl::test::ReadFileBytes(routePlace + "/inside"), "kept");
        EXPECT_EQ(Files(), present);
        EXPECT_EQ(waypoints.GetCount(), 0);
        EXPECT_EQ(routes.GetCount(), 0);
    }
}

// Unlike lines, points join the list that is open: 1 + 2 = 3 waypoints, then 5 when the same file
// is imported again, as equal points are not merged.
TEST_F(ShapeImportTest, PointsAndPolygonsAreAdded)
{
    CWaypoint existing;
    existing.name = "Keep";
    existing.position = {0.01, 0.9};
    waypoints.Add(existing);
    const std::string base = drive.folder() + "Marks";
    ASSERT_TRUE(WriteShapeFile(base, SHPT_MULTIPOINT, {Record{SHPT_MULTIPOINT, {Part{{1, 2}, {50, 51}}}}}));
    options.displayMode = 2;
    ShapeImportResult r = Import(base + ".shp");
    ASSERT_TRUE(r.imported) << r.error;
    EXPECT_EQ(r.waypoints, 2);
    ASSERT_EQ(waypoints.GetCount(), 3);
    EXPECT_EQ(waypoints.GetAt(1)->name, "Keep");
    EXPECT_EQ(waypoints.GetAt(3)->labelMode, 2);
    // The third waypoint is the second vertex of the multipoint, (2, 51), because the one already
    // there keeps the first place.
    EXPECT_DOUBLE_EQ(waypoints.GetAt(3)->position.y, 51 * kDeg);
    EXPECT_EQ(waypoints.name, "Marks");
    EXPECT_TRUE(std::filesystem::exists(waypoints.GetDatabasePath()));
    ASSERT_TRUE(Import(base + ".shp").imported);
    EXPECT_EQ(waypoints.GetCount(), 5);

    // A polygon of two rings: two boundaries, each ring's repeated closing vertex left out.
    const std::string areas = drive.folder() + "Farms";
    // One record with two rings. The first has five vertices and the second four, both ending on
    // their first vertex, so the boundaries get four and three marks. The numbers in the names
    // count boundaries, not records.
    ASSERT_TRUE(WriteShapeFile(areas, SHPT_POLYGON,
                               {Record{SHPT_POLYGON, {Part{{0, 1, 1, 0, 0}, {50, 50, 51, 51, 50}},
                                                      Part{{2, 3, 3, 2}, {50, 50, 51, 50}}}}}));
    options.fillColour = 0x123456;
    options.filled = false;
    r = Import(areas + ".shp");
    ASSERT_TRUE(r.imported) << r.error;
    ASSERT_EQ(boundaries.GetCount(), 2);
    EXPECT_EQ(boundaries.GetAt(1)->name, "Farms 1");
    EXPECT_EQ(boundaries.GetAt(1)->GetMarkCount(), 4);
    EXPECT_EQ(boundaries.GetAt(2)->GetMarkCount(), 3);
    EXPECT_EQ(boundaries.GetAt(2)->colour, 0x123456u);
    EXPECT_FALSE(boundaries.GetAt(2)->filled);
    EXPECT_EQ(boundaries.name, "Farms");
}

TEST_F(ShapeImportTest, ProjectedFilesArriveAsPositions)
{
    // tools/projection_references/cs2cs_points.txt: (435307.092119, 89111.866293) on the
    // British National Grid is 1.5 W 50.7 N.
    const std::string base = drive.folder() + "Grid";
    // The coordinates are metres on the grid; nothing in the ".shp" says so, only the ".prj"
    // written beside it.
    ASSERT_TRUE(WriteShapeFile(base, SHPT_POINT, {Record{SHPT_POINT, {Part{{435307.092119}, {89111.866293}}}}}));
    quorl::test::WriteFileBytes(base + ".prj", quorl::test::ReadFileBytes(std::string(QUORL_SOURCE_DIR) +
                                                                         "/overlays/testdata/prj/EPSG27700.prj"));
    ASSERT_TRUE(Import(base + ".shp").imported);
    // 1e-8 radians is about 6 cm on the ground.
    EXPECT_NEAR(waypoints.GetAt(1)->position.x, -1.5 * kDeg, 1e-8);
    EXPECT_NEAR(waypoints.GetAt(1)->position.y, 50.7 * kDeg, 1e-8);

    // A projection the program cannot convert: refused, nothing changed.
    quorl::test::WriteFileBytes(base + ".prj", quorl::test::ReadFileBytes(std::string(QUORL_SOURCE_DIR) +
                                                                         "/overlays/testdata/prj/EPSG3035.prj"));
    const ShapeImportResult r = Import(base + ".shp");
    EXPECT_FALSE(r.imported);
    EXPECT_NE(r.error.find("Lambert_Azimuthal_Equal_Area"), std::string::npos) << r.error;
    EXPECT_EQ(waypoints.GetCount(), 1);

    // Grid numbers in a file without a ".prj" are no positions: refused.
    std::filesystem::remove(base + ".prj");
    // An easting of 435307 is far outside the range of a longitude, so the numbers cannot be taken
    // as degrees.
    EXPECT_FALSE(Import(base + ".shp").imported);
    EXPECT_FALSE(Import(drive.folder() + "missing.shp").imported);
    EXPECT_EQ(waypoints.GetCount(), 1);
}

TEST_F(ShapeImportTest, PreviewOfOneRecordAndOfMany)
{
    const std::string one = drive.folder() + "One";
    // A file with one record is shown vertex by vertex: (0, 0), (0, 1) and (1, 1). Columns 4 and 5
    // give the distance and the course to the next vertex, so row 0 points due north, row 1 almost
    // due east, and the last row has no distance.
    ASSERT_TRUE(WriteShapeFile(one, SHPT_MULTIPOINT, {Record{SHPT_MULTIPOINT, {Part{{0, 0, 1}, {0, 1, 1}}}}}));
    ShapePreview p = MakeShapePreview(one + ".shp");
    ASSERT_TRUE(p.opened);
    ASSERT_EQ(p.columns.size(), 6u);
    ASSERT_EQ(p.rows.size(), 3u);
    EXPECT_EQ(p.rows[0][0], "0.000000");
    EXPECT_EQ(p.rows[0][4], "110574.389");  // GeodSolve -i 0 0 1 0
    EXPECT_EQ(p.rows[0][5], "0.000");
    EXPECT_EQ(p.rows[1][5], "89.991");      // GeodSolve -i 1 0 1 1: 89.99127
    EXPECT_EQ(p.rows[2][4], "");

    const std::string many = drive.folder() + "Many";
    // With several records each row stands for a record instead: its type, its number of vertices
    // (3 for the second) and then its coordinates, starting from x = 5.
    ASSERT_TRUE(WriteShapeFile(many, SHPT_ARC, {Record{SHPT_ARC, {Part{{1, 2}, {3, 4}}}}, Record{SHPT_ARC, {Part{{5, 6, 7}, {8, 9, 10}}}}}));
    p = MakeShapePreview(many + ".shp");
    ASSERT_EQ(p.columns[0], "Type");
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[1][0], "Lines");
    EXPECT_EQ(p.rows[1][1], "3");
    EXPECT_EQ(p.rows[1][2], "5.000");
    EXPECT_FALSE(MakeShapePreview(drive.folder() + "none.shp").opened);
    EXPECT_FALSE(MakeShapePreview("").opened);
}

TEST_F(ShapeImportTest, SettingsDefaultsAndRoundTrip)
{
    // Nothing has been written yet, so Read has to supply the defaults.
    ImportShapeSettings s;
    s.Read();
    EXPECT_EQ(s.lineWidth, 1);
    EXPECT_EQ(s.penColour, 0xFF0000u);
    EXPECT_EQ(s.waypointSymbol, -1);
    EXPECT_TRUE(s.filled);
    EXPECT_EQ(s.fillColour, 255u);
    s.path = drive.folder() + "x.shp";
    // Values that differ from the defaults checked above (4 against 1, false against true), so
    // that a setting lost on the way would show.
    s.lineWidth = 4;
    s.filled = false;
    s.routeSymbol = 7;
    ASSERT_TRUE(s.Write());
    // A second object, so that the values can only come from what was stored.
    ImportShapeSettings again;
    again.Read();
    EXPECT_EQ(again.path, s.path);
    EXPECT_EQ(again.lineWidth, 4);
    EXPECT_FALSE(again.filled);
    EXPECT_EQ(again.routeSymbol, 7);
}

}  // namespace
