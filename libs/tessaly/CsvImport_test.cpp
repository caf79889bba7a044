/*
 * Drives the CSV import table and the three imports with small files and compares the results with
 * values worked out by hand. The usual path is to write a file into the fixture's folder, load it
 * into a table, give columns their roles, then read cells and positions back or run an import into
 * a list. The header flag is set before the load it should affect, and roles are given by column
 * once the table is filled. Later tests check what the imports leave in the lists, the report and
 * the waypoint files, and the last one checks that settings survive into a second table.
 */
#include "libs/tessaly/CsvImport.h"

#include <gtest/gtest.h>

#include "libs/tessaly/ExchangeTestLists.h"
#include "libs/tessaly/TessalyTestDrive.h"

namespace tessaly {
namespace {

using namespace tessaly::test;
using quorl::test::WriteFileBytes;

// Members are initialised in the order declared, so drive must stay above folder, whose
// initialiser reads it. Write joins folder and name with nothing between them and returns the full
// path, so it can be passed straight to LoadTable.
struct CsvFixture : ::testing::Test {
    TessalyTestDrive drive;
    std::string folder = drive.drive.folder();
    std::string Write(const std::string& name, const std::string& text)
    {
        WriteFileBytes(folder + name, text);
        return folder + name;
    }
};

TEST_F(CsvFixture, TableWidensAndKeepsNames)
{
    // The second line is the longer one: the widest line sets the column count, 5 here, and the
    // three-field row reads as empty in columns 3 and 4.
    const std::string path = Write("t.csv", "a,b,c\r\n1,2,3,4,5\r\n");
    CsvImportTable table(CsvImportKind::Waypoints);
    table.LoadTable(path);
    EXPECT_EQ(table.title, "t");
    EXPECT_EQ(table.ColumnCount(), 5);
    ASSERT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.Cell(0, 3), "");
    EXPECT_EQ(table.Cell(1, 4), "5");
    EXPECT_EQ(table.titles, (std::vector<std::string>{"", "", "", "", ""}));

    // The flag is acted on during the load, so the file is loaded again: its first line becomes
    // the titles, padded with blanks to five, and only one row is left.
    table.header = true;
    table.LoadTable(path);
    EXPECT_EQ(table.titles, (std::vector<std::string>{"a", "b", "c", "", ""}));
    ASSERT_EQ(table.RowCount(), 1);
    // The kept names are the three header fields followed by the five fields of the first data
    // row, eight in all.
    EXPECT_EQ(table.keptNames, (std::vector<std::string>{"a", "b", "c", "1", "2", "3", "4", "5"}));
}

TEST_F(CsvFixture, FieldSplitting)
{
    CsvImportTable table(CsvImportKind::Boundary);
    // Commas inside quotes stay in the field, and a doubled quote inside a quoted field becomes a
    // single one.
    table.LoadTable(Write("s.csv", "x,,\"a, b\",y,\n\"say \"\"hi\"\"\",z\n"));
    ASSERT_EQ(table.ColumnCount(), 4);  // the comma at the end adds no column
    EXPECT_EQ(table.Cell(0, 1), "");
    EXPECT_EQ(table.Cell(0, 2), "a, b");
    EXPECT_EQ(table.Cell(1, 0), "say \"hi\"");

    CsvImportTable route(CsvImportKind::Route);
    // The literal is broken after each \xB0 because a hex escape takes all hex digits that follow;
    // unbroken, it would swallow the minutes. For a route, the degree byte and the apostrophe come
    // out as spaces.
    route.LoadTable(Write("r.csv", "P1,12\xB0" "30'N,001\xB0" "15'W\n"));
    EXPECT_EQ(route.Cell(0, 1), "12 30 N");
    EXPECT_EQ(route.Cell(0, 2), "001 15 W");
}

TEST_F(CsvFixture, RolesFromTheHeader)
{
    CsvImportTable table(CsvImportKind::Waypoints);
    table.header = true;
    // Only commas split here, so "Latitude;Longitude" is one field. It contains both LAT and LON,
    // and LAT wins. The match ignores case.
    table.LoadTable(Write("h.csv", "Latitude;Longitude,Lat name,LGN,Other\n1,2,3,4\n"));
    table.AssignRolesFromHeader();
    EXPECT_EQ(table.RoleColumn("Lat DMS"), 0);
    EXPECT_EQ(table.RoleColumn("Waypoint"), 1);  // NAME before LAT
    EXPECT_EQ(table.RoleColumn("Lon DMS"), 2);
    EXPECT_EQ(table.titles, (std::vector<std::string>{"Lat DMS", "Waypoint", "Lon DMS", "Other"}));

    // The roles are kept and title the same columns of the next file, without a header.
    CsvImportTable next(CsvImportKind::Waypoints);
    // SaveSettings is not called in this test: the steps above stored the roles themselves. The
    // header flag is also a setting, so it is turned off after this call, not before.
    next.ReadSettings();
    next.header = false;
    next.LoadTable(Write("n.csv", "5,6,7\n"));
    next.AssignRolesFromHeader();
    EXPECT_EQ(next.titles, (std::vector<std::string>{"Lat DMS", "Waypoint", "Lon DMS"}));
}

TEST_F(CsvFixture, RouteRoleConflictsAndClear)
{
    CsvImportTable table(CsvImportKind::Route);
    table.LoadTable(Write("c.csv", "A,B,C\n"));
    // In a route, Lat DMS and Lat Deg conflict even in different columns, so giving the second
    // takes the first away.
    table.AssignRole(0, table.RoleIndex("Lat DMS"));
    table.AssignRole(1, table.RoleIndex("Lat Deg"));
    EXPECT_EQ(table.titles[0], "A");  // back to its kept name
    EXPECT_EQ(table.RoleColumn("Lat DMS"), -1);
    EXPECT_EQ(table.RoleColumn("Lat Deg"), 1);
    table.ClearRole(1);
    EXPECT_EQ(table.titles[1], "B");
    EXPECT_EQ(table.RoleColumn("Lat Deg"), -1);

    // Waypoints have no such conflict rule: column 0 keeps its title even after column 2 takes the
    // same role. A title alone therefore does not show which column is read; RoleColumn does.
    CsvImportTable waypoints(CsvImportKind::Waypoints);
    waypoints.LoadTable(Write("w.csv", "A,B,C\n"));
    waypoints.AssignRole(0, waypoints.RoleIndex("Lat DMS"));
    waypoints.AssignRole(1, waypoints.RoleIndex("Lat Deg"));
    waypoints.AssignRole(2, waypoints.RoleIndex("Lat DMS"));
    EXPECT_EQ(waypoints.titles[0], "Lat DMS");
    EXPECT_EQ(waypoints.RoleColumn("Lat DMS"), 2);  // the later column holds the role
    waypoints.ClearRole(2);
    EXPECT_EQ(waypoints.titles[2], "");
}

TEST_F(CsvFixture, DeleteAndInsertColumns)
{
    CsvImportTable table(CsvImportKind::Waypoints);
    table.header = true;
    table.LoadTable(Write("d.csv", "a,b,c\n1,2,3\n"));
    // Title and cells go together, so the old column 1 becomes column 0. The inserted column goes
    // at the end, index 2, with empty cells.
    table.DeleteColumn(0);
    EXPECT_EQ(table.titles, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(table.Cell(0, 0), "2");
    table.InsertColumn();
    EXPECT_EQ(table.ColumnCount(), 3);
    EXPECT_EQ(table.Cell(0, 2), "");
}

// One row of a file with the position expected from it, in degrees, north and east positive. An
// empty piece between bars leaves that column without a role.
struct PositionCase {
    const char* roles;  // role names of the columns, '|' separated
    const char* row;
    double latitude;
    double longitude;
};

class RowReaders : public CsvFixture, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(RowReaders, GivePositions)
{
    const PositionCase& c = GetParam();
    CsvImportTable table(CsvImportKind::Route);
    table.LoadTable(Write("p.csv", std::string(c.row) + "\n"));
    std::string roles = c.roles;
    int column = 0;
    // The test is <= so that a bar at the end still yields a last, empty piece: start then equals
    // the size, which substr accepts. The next start is size + 1 and ends the loop.
    for (std::size_t start = 0; start <= roles.size(); ++column) {
        std::size_t end = roles.find('|', start);
        if (end == std::string::npos)
            end = roles.size();
        const std::string role = roles.substr(start, end - start);
        if (!role.empty())
            table.AssignRole(column, table.RoleIndex(role.c_str()));
        start = end + 1;
    }
    double latitude = 0, longitude = 0;
    table.ReadPosition(0, latitude, longitude);
    EXPECT_NEAR(latitude / kDegreesToRadians, c.latitude, 1e-9) << c.row;
    EXPECT_NEAR(longitude / kDegreesToRadians, c.longitude, 1e-9) << c.row;
}

// A minus on the degrees covers the minutes too, even beside N: -5 and 30 give -5.5, and "-0" with
// 30 gives -0.5. Minutes of 60 make the whole angle 0. In NMEA form the last two digits before the
// point begin the minutes, so 00115.000 is 1 degree 15 minutes, or 1.25, and the hemisphere comes
// from the next column, which has no role.
INSTANTIATE_TEST_SUITE_P(
    Table, RowReaders,
    ::testing::Values(
        PositionCase{"Lat and Lon", "50 30.5N 001 12.25W", 50 + 30.5 / 60, -(1 + 12.25 / 60)},
        PositionCase{"Lat and Lon", "N50 30.5 W001 12.25", 50 + 30.5 / 60, -(1 + 12.25 / 60)},
        PositionCase{"Lat Deg|Lat Min|N/S|Lon Deg", "-5,30,N,3", -5.5, 3},
        PositionCase{"Lat Deg|N/S|Lon Deg|Lon Min|Lon Sec|E/W", "5,S,3,15,36,W", -5, -(3 + 15 / 60.0 + 36 / 3600.0)},
        PositionCase{"Lat Deg|Lat Min|Lon Deg", "5,60,3", 0, 3},
        PositionCase{"Lat Deg|Lat Min|Lon Deg", "-0,30,3", -0.5, 3},
        PositionCase{"Lat Deg|Lat Min|Lon Deg", "90,30,3", 90.5, 3},  // refused later by the objects
        PositionCase{"Lat NMEA||Lon NMEA|", "5030.500,N,00115.000,W", 50 + 30.5 / 60, -1.25},
        PositionCase{"Lat NMEA||Lon NMEA|", "530.500,S,100,E", -(5 + 30.5 / 60), 0},
        PositionCase{"Lat DMS|Lon DMS", "50 30 00 N,1 15 00 W", 50.5, -1.25}));

TEST_F(CsvFixture, RouteImport)
{
    CsvImportTable table(CsvImportKind::Route);
    // The radius is quoted so that its comma stays in the field; it is then read as 1250.
    table.LoadTable(Write("Passage.csv", "A,50.5,-1.25,\"1,250\"\nB,50.5,-1.25,0\nC,50.6,-1.3,0\nD,0,0,0\n"));
    table.AssignRole(0, table.RoleIndex("Waypoint"));
    table.AssignRole(1, table.RoleIndex("Lat Deg"));
    table.AssignRole(2, table.RoleIndex("Lon Deg"));
    table.AssignRole(3, table.RoleIndex("Radius"));
    CRouteList routes;
    CsvImportOutcome outcome = ImportRouteFromTable(table, routes);
    ASSERT_TRUE(outcome.done) << outcome.error;
    EXPECT_EQ(outcome.report, "Passage Imported");
    ASSERT_EQ(routes.GetSize(), 1);
    const CRoute& route = *routes.GetAt(0);
    ASSERT_EQ(route.GetSize(), 2);  // the repeated position and 0, 0 are left out
    EXPECT_EQ(route.GetAt(0).Name, "A");
    EXPECT_EQ(route.GetAt(0).TurnRadius, 1250.0);
    EXPECT_EQ(route.GetAt(1).Name, "C");
    EXPECT_EQ(route.m_fileTitle, "Passage");
    // The same file again is refused while its route is listed.
    outcome = ImportRouteFromTable(table, routes);
    EXPECT_FALSE(outcome.done);
    EXPECT_EQ(outcome.error, "Passage already being used!");
    routes.RemoveAll();

    // A route table that was never loaded has no rows and is refused with an error.
    CsvImportTable empty(CsvImportKind::Route);
    EXPECT_EQ(ImportRouteFromTable(empty, routes).error, "No data in table");
}

TEST_F(CsvFixture, WaypointImportNamesOnlyTheNewOnes)
{
    CWaypointList waypoints;
    AddWaypoint(waypoints, "Wpt 9", 51, -2);
    waypoints.m_databaseName = "Harbour";
    CsvImportTable table(CsvImportKind::Waypoints);
    // Five rows give three waypoints: latitude 0 is left out even with a longitude of -1, and so
    // is 90.5, beyond the pole. With the one already listed the total is 4.
    table.LoadTable(Write("Harbour.csv", ",50.5,-1.25\nQuay,50.6,-1.3\n,0,-1\n,90.5,1\n../x,50.7,-1.4\n"));
    table.AssignRole(0, table.RoleIndex("Waypoint"));
    table.AssignRole(1, table.RoleIndex("Lat Deg"));
    table.AssignRole(2, table.RoleIndex("Lon Deg"));
    const CsvImportOutcome outcome = ImportWaypointsFromTable(table, waypoints);
    ASSERT_TRUE(outcome.done);
    EXPECT_EQ(outcome.report, "3 Waypoints Imported\n\nTotal Number of Waypoints 4");
    ASSERT_EQ(waypoints.GetSize(), 4);
    EXPECT_EQ(waypoints.GetAt(0)->m_name, "Wpt 9");  // not renumbered
    // The unnamed row is numbered by its place in the list, second after "Wpt 9". Its file title
    // gets the "Harbour_" prefix, while a name given in the file is used without one.
    EXPECT_EQ(waypoints.GetAt(1)->m_name, "Wpt 2");
    EXPECT_EQ(waypoints.GetAt(1)->m_fileTitle, "Harbour_Wpt 2");
    EXPECT_EQ(waypoints.GetAt(2)->m_fileTitle, "Quay");
    // The slash is replaced in the file title, so the name cannot lead to another folder.
    EXPECT_EQ(waypoints.GetAt(3)->m_fileTitle, ".._x");
    EXPECT_TRUE(std::filesystem::exists(CWaypoint::GetFilePath("Harbour_Wpt 2")));
}

TEST_F(CsvFixture, WaypointImportNeverRewritesAnotherDatabasesWaypoint)
{
    // A waypoint file titled "Harbour" already exists for another database; its bytes are kept for
    // comparison. The import must keep the name but choose another file title.
    const std::string before = WriteOtherDatabasesWaypoint("Harbour");
    CWaypointList waypoints;
    waypoints.m_databaseName = "Trip";
    CsvImportTable table(CsvImportKind::Waypoints);
    table.LoadTable(Write("Trip.csv", "Harbour,50.5,-1.25\n"));
    table.AssignRole(0, table.RoleIndex("Waypoint"));
    table.AssignRole(1, table.RoleIndex("Lat Deg"));
    table.AssignRole(2, table.RoleIndex("Lon Deg"));
    ASSERT_TRUE(ImportWaypointsFromTable(table, waypoints).done);
    ASSERT_EQ(waypoints.GetSize(), 1);
    EXPECT_EQ(waypoints.GetAt(0)->m_name, "Harbour");
    EXPECT_NE(waypoints.GetAt(0)->m_fileTitle, "Harbour");
    EXPECT_EQ(quorl::test::ReadFileBytes(CWaypoint::GetFilePath("Harbour")), before);
    // Reading the database back shows that it refers to the newly written file, since the latitude
    // is the imported 50.5.
    CWaypointList reread;
    reread.m_databaseName = "Trip";
    reread.ReadDatabase();
    ASSERT_EQ(reread.GetSize(), 1);
    EXPECT_NEAR(reread.GetAt(0)->m_latitude, Rad(50.5), 1e-12);
    waypoints.RemoveAll();
    reread.RemoveAll();
}

TEST_F(CsvFixture, BoundaryImport)
{
    CBoundaryList boundaries;
    CsvImportTable table(CsvImportKind::Boundary);
    table.colour = 0x00FF00;
    table.fillStyle = -1;
    table.LoadTable(Write("Zone.csv", "M1,50,-1\nM1,50,-1\n,50.1,-1.1\n"));
    table.AssignRole(0, table.RoleIndex("Mark"));
    table.AssignRole(1, table.RoleIndex("Lat Deg"));
    table.AssignRole(2, table.RoleIndex("Lon Deg"));
    const CsvImportOutcome outcome = ImportBoundaryFromTable(table, boundaries);
    EXPECT_EQ(outcome.report, "One Boundary Imported");
    EXPECT_EQ(boundaries.m_databaseName, "Zone");
    ASSERT_EQ(boundaries.GetSize(), 1);
    EXPECT_EQ(boundaries.GetAt(0)->GetSize(), 3);  // repeated positions kept
    EXPECT_EQ(boundaries.GetAt(0)->m_name, "Zone");
    EXPECT_EQ(boundaries.GetAt(0)->m_colour, 0x00FF00u);

    // Unlike a route, a boundary import without rows still counts as done and says so only in its
    // report.
    CsvImportTable none(CsvImportKind::Boundary);
    const CsvImportOutcome nothing = ImportBoundaryFromTable(none, boundaries);
    EXPECT_TRUE(nothing.done);
    EXPECT_EQ(nothing.report, "NO Boundary Imported");
    boundaries.RemoveAll();
}

TEST_F(CsvFixture, SettingsRoundTrip)
{
    CsvImportTable table(CsvImportKind::Boundary);
    table.ReadSettings();
    // ReadSettings replaces the member's initial 0xFF0000 with the default for this kind.
    EXPECT_EQ(table.colour, 0x0000FFu);
    EXPECT_TRUE(table.filled);
    // The values set here differ from the defaults, so the second table can match only if they
    // were really stored. Roles left alone come back as -1, meaning no column.
    table.roles[3] = 7;
    table.header = true;
    table.filled = false;
    table.fillStyle = 4;
    table.SaveSettings();
    CsvImportTable back(CsvImportKind::Boundary);
    back.ReadSettings();
    EXPECT_EQ(back.roles[3], 7);
    EXPECT_EQ(back.roles[2], -1);
    EXPECT_TRUE(back.header);
    EXPECT_FALSE(back.filled);
    EXPECT_EQ(back.fillStyle, 4);
}

}  // namespace
}  // namespace tessaly
