/*
 * Tests the library's route list against real files on disk: its settings file, its database of
 * route file paths, the choice of new database names and the import of the program's own route
 * database. A TessalyTestDrive comes first in each test and supplies the routes folder, so the
 * files a test writes through the helpers are the ones the list then finds. Round trips use a
 * second list object, which shows that the data came from disk and not from memory. Tests that
 * load routes into a list empty it with RemoveAll at their end.
 */
#include "libs/tessaly/RouteList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>

#include "libs/tessaly/TessalyTestDrive.h"
#include "routes/DatabaseBytes.h"
#include "routes/Route.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

namespace {

// Radians in one degree; the program's waypoints and the library's points both hold radians, so it
// serves to build the input and to check the result.
constexpr double kDeg = std::numbers::pi / 180.0;

// Builds a named point of the library from degrees.
tessaly::RouteDef Point(const char* name, double latDeg, double lonDeg)
{
    tessaly::RouteDef p;
    p.Name = name;
    // The call takes its two outputs longitude first but its two inputs latitude first, so
    // swapping either pair would still compile and give a wrong position.
    tessaly::SetPositionFromDegrees(p.Longitude, p.Latitude, latDeg, lonDeg);
    return p;
}

// A route of this library written to the routes folder.
std::string WriteRoute(const char* title, int points)
{
    // The defaults come before the title because SetDefaultProperties clears the name; SetFileName
    // then sets the path that Open and WriteFile work with.
    tessaly::CRoute route;
    route.SetDefaultProperties();
    route.SetFileName(title);
    // Each point lies 0.1 degree north of the one before, so three points stand at 50.0, 50.1 and
    // 50.2 and no two coincide.
    for (int i = 0; i < points; ++i)
        route.Add(Point(("P" + std::to_string(i + 1)).c_str(), 50.0 + 0.1 * i, -1.0));
    EXPECT_EQ(route.WriteFile(), SaveOutcome::kWritten);
    return route.m_filePath;
}

// A route of the program, as its route database writer takes it.
::CRoute ProgramRoute(const std::string& name, std::initializer_list<std::pair<double, double>> points, int symbol)
{
    ::CRoute route;
    // Fields get values that differ from the library's defaults or from their neighbours, so a
    // field that is dropped or swapped on import shows up in the comparison.
    route.name = name;
    route.description = "About " + name;
    route.display = false;
    route.showLegLabels = true;
    route.sailingMethod = 0;
    route.crossTrackTolerance = 0.25;
    route.normalColour = 0x112233;
    route.activeColour = 0x445566;
    route.lineWidth = 3;
    route.showCorridor = true;
    route.corridorColour = 0x00FF00;
    // The two sides differ on purpose: with equal widths an exchange of port and starboard would
    // pass unnoticed.
    route.portWidth = 1500.0;
    route.starboardWidth = 2500.0;
    int n = 0;
    for (const auto& [lat, lon] : points) {
        CWaypoint waypoint;
        waypoint.name = name + "-" + std::to_string(++n);
        // The program's position holds longitude first, in radians, while the pairs handed in are
        // latitude first, in degrees.
        waypoint.position = {lon * kDeg, lat * kDeg};
        // The name above has already raised n, so the first point gets symbol + 1: a symbol of 4
        // gives three points 5, 6 and 7.
        waypoint.symbol = symbol + n;
        waypoint.labelMode = 2;
        route.AppendPoint(waypoint);
    }
    return route;
}

}  // namespace

// Checks that loading without a settings file returns false but still replaces the old values with
// defaults, and that saved values come back unchanged.
TEST(TessalyRouteList, SettingsDefaultsAndRoundTrip)
{
    TessalyTestDrive drive;
    tessaly::CRouteList list;
    // Neither value is a default, so the checks below prove that the load reset them.
    list.m_databaseName = "x";
    list.m_activeRoute = 5;
    EXPECT_FALSE(list.LoadSettings());
    EXPECT_EQ(list.m_databaseName, "Routes");
    EXPECT_EQ(list.m_activeRoute, -1);
    list.m_databaseName = "Channel, West";
    list.m_activeRoute = 2;
    list.SaveSettings();
    // A comma in the name is stored as a marked word, and loading turns it back into a comma. The
    // literal is split after \xAB because the C of COMMA is itself a hexadecimal digit and would
    // otherwise join the escape.
    EXPECT_EQ(ReadFileBytes(GetMySettingsFolder() + "Route_List.INI"),
              "Name = Channel\xAB" "COMMA\xBB West\r\nActive Route = 2\r\n");
    tessaly::CRouteList back;
    EXPECT_TRUE(back.LoadSettings());
    EXPECT_EQ(back.m_databaseName, "Channel, West");
    EXPECT_EQ(back.m_activeRoute, 2);
}

// Follows the database file from AddRoute, which writes it without a separate call, to a second
// list that reads it after one route file has been deleted.
TEST(TessalyRouteList, DatabaseWritesPathsAndReadsBackDroppingMissingFiles)
{
    TessalyTestDrive drive;
    const std::string a = WriteRoute("Alpha", 2);
    const std::string b = WriteRoute("Bravo", 3);
    tessaly::CRouteList list;
    list.LoadSettings();
    list.m_databaseName = "Coast";
    EXPECT_TRUE(list.AddRoute(a));
    EXPECT_TRUE(list.AddRoute(b));
    EXPECT_FALSE(list.AddRoute(b));  // listed already
    EXPECT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetDatabasePath(), drive.RoutesFolder() + "Coast.RFL");
    // One full path per line in list order, each ended by a bare line feed.
    EXPECT_EQ(ReadFileBytes(list.GetDatabasePath()), a + "\n" + b + "\n");

    std::filesystem::remove(a);
    tessaly::CRouteList back;
    back.m_databaseName = "Coast";
    EXPECT_TRUE(back.ReadDatabase());
    ASSERT_EQ(back.GetSize(), 1);
    EXPECT_EQ(back.GetAt(0)->m_name, "Bravo");
    EXPECT_EQ(back.GetAt(0)->GetSize(), 3);
    // An index past the end gives a null pointer here, whereas the library route's own GetAt
    // throws for a point index out of range.
    EXPECT_EQ(back.GetAt(5), nullptr);
    // The line stays in the file until the database is written again.
    EXPECT_EQ(ReadFileBytes(back.GetDatabasePath()), a + "\n" + b + "\n");
    back.RemoveAll();
    list.RemoveAll();
}

// The stored folder does not exist here and the letter case differs, so the route can only be
// found by its file name, ignoring case, in the routes folder.
TEST(TessalyRouteList, DatabaseLinesFromAnotherMachineFindTheirFilesInTheRoutesFolder)
{
    TessalyTestDrive drive;
    WriteRoute("Charlie", 2);
    ASSERT_TRUE(WriteFileBytes(drive.RoutesFolder() + "Old.RFL", "C:\\Elsewhere\\Routes\\CHARLIE.rta\r\n"));
    tessaly::CRouteList list;
    list.m_databaseName = "Old";
    EXPECT_TRUE(list.ReadDatabase());
    ASSERT_EQ(list.GetSize(), 1);
    // The route takes the path of the file found, in its spelling on disk, not the path read from
    // the line.
    EXPECT_EQ(list.GetAt(0)->m_filePath, drive.RoutesFolder() + "Charlie.RTA");
    list.RemoveAll();
    tessaly::CRouteList none;
    none.m_databaseName = "Missing";
    EXPECT_FALSE(none.ReadDatabase());
}

// Adding a path with no file behind it succeeds and makes a route, named after the file title,
// with a single point at latitude zero and default properties.
TEST(TessalyRouteList, AddRouteOfANewFileGivesAOnePointRoute)
{
    TessalyTestDrive drive;
    tessaly::CRouteList list;
    list.m_databaseName = "New";
    EXPECT_TRUE(list.AddRoute(drive.RoutesFolder() + "Fresh.RTA"));
    ASSERT_EQ(list.GetSize(), 1);
    const tessaly::CRoute& route = *list.GetAt(0);
    EXPECT_EQ(route.m_name, "Fresh");
    EXPECT_EQ(route.m_fileTitle, "Fresh");
    EXPECT_EQ(route.GetSize(), 1);
    EXPECT_EQ(route.GetAt(0).Latitude, 0.0);
    EXPECT_EQ(route.m_normalColour, 0xFF0000u);
    EXPECT_EQ(route.m_lineWidth, 2);
    list.RemoveAll();
}

// The active route is an index into the list, and the file comparison goes through it.
TEST(TessalyRouteList, ActiveRouteFileComparesPathsIgnoringCase)
{
    TessalyTestDrive drive;
    const std::string a = WriteRoute("Delta", 2);
    tessaly::CRouteList list;
    list.m_databaseName = "Act";
    list.AddRoute(a);
    EXPECT_FALSE(list.IsActiveRouteFile(a));
    list.m_activeRoute = 0;
    EXPECT_TRUE(list.IsActiveRouteFile(drive.RoutesFolder() + "DELTA.rta"));
    // With one route, index 1 is past the end; the answer is false rather than a read outside the
    // list.
    list.m_activeRoute = 1;
    EXPECT_FALSE(list.IsActiveRouteFile(a));
    list.RemoveAll();
}

// Database names are numbered past the highest one present: with RDB1 and RDB3 on disk the next is
// RDB4, and the gap at 2 is not filled.
TEST(TessalyRouteList, NewDatabaseNames)
{
    TessalyTestDrive drive;
    tessaly::CRouteList list;
    EXPECT_EQ(list.MakeNewDatabaseName(), "RDB1");
    WriteFileBytes(drive.RoutesFolder() + "RDB1.RFL", "");
    WriteFileBytes(drive.RoutesFolder() + "RDB3.RFL", "");
    EXPECT_EQ(list.MakeNewDatabaseName(), "RDB4");
    // A name in lower case counts as taken too, which moves the next number on to 5.
    WriteFileBytes(drive.RoutesFolder() + "rdb4.rfl", "");
    EXPECT_EQ(list.MakeNewDatabaseName(), "RDB5");
}

// Writes a database with the program's own writer, imports it, compares field by field, then reads
// the library's new files back into another list.
TEST(TessalyRouteList, ProgramRouteDatabaseImportsEqual)
{
    TessalyTestDrive drive;
    ::CRouteList program;
    program.Add(ProgramRoute("North", {{50.0, -1.0}, {50.2, -1.1}, {50.4, -0.9}}, 4));
    // A route without points between two good ones checks that the import keeps later routes
    // paired with their own corridors.
    program.Add(ProgramRoute("Nothing", {}, 0));
    program.Add(ProgramRoute("South, Bay", {{-33.8, 151.2}, {-34.0, 151.3}}, 10));
    // Repeats the first route's name to force two route files that would otherwise share one
    // title.
    program.Add(ProgramRoute("North", {{51.0, 1.0}, {51.1, 1.1}}, 2));
    const std::string path = drive.RoutesFolder() + "Fleet.rte";
    CRouteFile writer;
    ASSERT_EQ(writer.WriteDatabase(path, program), 1);

    tessaly::CRouteList list;
    // A leftover active index would point into the new list, so the import has to reset it to -1.
    list.m_activeRoute = 3;
    ASSERT_TRUE(list.ReadLegacyFile(path));
    EXPECT_EQ(list.m_databaseName, "Fleet");
    EXPECT_EQ(list.m_activeRoute, -1);
    ASSERT_EQ(list.GetSize(), 3);  // the route without points is left out

    const tessaly::CRoute& north = *list.GetAt(0);
    EXPECT_EQ(north.m_name, "North");
    // The file title joins the database name and the route name, which keeps routes of different
    // databases apart in the one folder.
    EXPECT_EQ(north.m_fileTitle, "Fleet-North");
    EXPECT_EQ(north.m_description, "About North");
    EXPECT_FALSE(north.m_displayStatus);
    EXPECT_TRUE(north.m_displayLegDistanceAndBearing);  // the program's leg-label switch
    EXPECT_TRUE(north.m_autoAdvanceWaypoint);
    EXPECT_EQ(north.m_computeMode, 0);
    EXPECT_EQ(north.m_deviationTolerance, 0.25);
    EXPECT_EQ(north.m_normalColour, 0x112233u);
    EXPECT_EQ(north.m_activeColour, 0x445566u);
    EXPECT_EQ(north.m_lineWidth, 3);
    EXPECT_EQ(north.m_labelMode, 2);
    EXPECT_EQ(north.m_startEndSymbolType, 5);  // first point's symbol
    EXPECT_EQ(north.m_symbolType, 7);          // last point's symbol
    ASSERT_EQ(north.GetSize(), 3);
    EXPECT_EQ(north.GetAt(1).Name, "North-2");
    EXPECT_NEAR(north.GetAt(1).Latitude, 50.2 * kDeg, 1e-15);
    EXPECT_NEAR(north.GetAt(1).Longitude, -1.1 * kDeg, 1e-15);
    // ProgramRoute sets no leg distances or corridor edges, so values other than zero here and
    // below show that the import calculated them.
    EXPECT_GT(north.GetAt(0).LegDistance, 0.0);
    EXPECT_TRUE(north.m_displayCorridor);
    EXPECT_EQ(north.m_corridorColour, 0x00FF00u);
    EXPECT_EQ(north.m_portCorridorWidth, 1500.0);
    EXPECT_EQ(north.m_starboardCorridorWidth, 2500.0);
    EXPECT_EQ(north.m_corridorFill, 0);
    EXPECT_NE(north.GetAt(0).PortCorridorLatitude, 0.0);

    // The third record's corridor, although the second record was left out.
    EXPECT_EQ(list.GetAt(1)->m_name, "South, Bay");
    EXPECT_EQ(list.GetAt(1)->m_fileTitle, "Fleet-South, Bay");
    // Two routes of one name get files of their own.
    EXPECT_EQ(list.GetAt(2)->m_fileTitle, "Fleet-North(2)");

    // The new database and every route's files are on disk and read back the same.
    tessaly::CRouteList back;
    back.m_databaseName = "Fleet";
    ASSERT_TRUE(back.ReadDatabase());
    ASSERT_EQ(back.GetSize(), 3);
    // Widths are compared as well because they sit in the route's properties, not in its points.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.GetAt(i)->m_name, list.GetAt(i)->m_name);
        EXPECT_EQ(back.GetAt(i)->GetSize(), list.GetAt(i)->GetSize());
        EXPECT_EQ(back.GetAt(i)->m_portCorridorWidth, list.GetAt(i)->m_portCorridorWidth);
    }
    // This position has passed through the library's route file, so the tolerance is 1e-12
    // radians, some micrometres on the ground, instead of the 1e-15 used straight after the
    // import.
    EXPECT_NEAR(back.GetAt(0)->GetAt(2).Latitude, 50.4 * kDeg, 1e-12);
    back.RemoveAll();
    list.RemoveAll();
}

// When the corridor count differs from the route count, no corridor is taken from the file, not
// even the one whose record is intact.
TEST(TessalyRouteList, LegacyImportWithoutMatchingCorridorsGivesTheDefaultCorridor)
{
    TessalyTestDrive drive;
    ::CRouteList program;
    program.Add(ProgramRoute("One", {{50.0, -1.0}, {50.2, -1.1}}, 1));
    std::string bytes = CRouteFile::DatabaseBytes(program);
    // Change the corridor count (after the last route record) from 1 to 2.
    const std::size_t corridorCountAt = bytes.size() - 24 - 4;
    // The file ends with a four-byte count and one 24-byte corridor record, so the count starts 28
    // bytes before the end; its low byte comes first, and writing 2 there turns 1 into 2.
    bytes[corridorCountAt] = 2;
    const std::string path = drive.RoutesFolder() + "Odd.RTE";
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    tessaly::CRouteList list;
    ASSERT_TRUE(list.ReadLegacyFile(path));
    ASSERT_EQ(list.GetSize(), 1);
    // The file says shown, 1500 and 2500; the defaults are hidden and 1000 on both sides.
    EXPECT_FALSE(list.GetAt(0)->m_displayCorridor);
    EXPECT_EQ(list.GetAt(0)->m_corridorColour, 0x0000FFu);
    EXPECT_EQ(list.GetAt(0)->m_portCorridorWidth, 1000.0);
    EXPECT_EQ(list.GetAt(0)->m_starboardCorridorWidth, 1000.0);
    list.RemoveAll();
}

// Runs one damaged file after another through the import and checks how many routes survive; a
// route whose start can be read is kept with the points that are whole.
TEST(TessalyRouteList, DamagedLegacyFilesImportNothingAndKeepTheDatabaseFiles)
{
    TessalyTestDrive drive;
    ::CRouteList program;
    program.Add(ProgramRoute("One", {{50.0, -1.0}, {50.2, -1.1}, {50.3, -1.2}}, 1));
    const std::string good = CRouteFile::DatabaseBytes(program);
    // The route count follows the 32-byte header, low byte first, so FF FF FF 7F reads as
    // 2147483647, the largest signed 32-bit number.
    std::string hugeCount = good;
    hugeCount[32] = '\xFF';
    hugeCount[33] = '\xFF';
    hugeCount[34] = '\xFF';
    hugeCount[35] = '\x7F';
    std::string format3 = good;
    // The first byte is the digit of the format.
    format3[0] = '3';
    std::string negativeName = good;
    // The first route's name length was 3; changing its lowest and highest bytes gives 0xFF0000F0,
    // which is -16776976 as a signed number.
    negativeName[36] = '\xF0';
    negativeName[39] = '\xFF';
    // The last case cuts 140 bytes: the 24-byte corridor, its 4-byte count, the third point's 72
    // bytes and 40 bytes of the second point, so only the first point stays whole.
    struct Case {
        const char* what;
        std::string bytes;
        int routes;
    } cases[] = {
        {"empty", "", 0},
        {"header only", good.substr(0, 32), 0},
        {"zero routes", good.substr(0, 32) + std::string(4, '\0'), 0},
        {"format 3", format3, 0},
        {"negative name length", negativeName, 0},
        {"count far beyond the file", hugeCount, 1},
        {"cut inside the second point", good.substr(0, good.size() - 24 - 4 - 72 - 40), 1},
    };
    int number = 0;
    for (const Case& c : cases) {
        // Each file of a name of its own: a database of the name an earlier case made would be
        // asked about.
        const std::string path = drive.RoutesFolder() + "Damaged" + std::to_string(++number) + ".RTE";
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        tessaly::CRouteList list;
        list.m_databaseName = "Routes";
        // The import reports success exactly when it kept at least one route.
        EXPECT_EQ(list.ReadLegacyFile(path), c.routes > 0) << c.what;
        EXPECT_EQ(list.GetSize(), c.routes) << c.what;
        if (c.routes > 0)
            EXPECT_GE(list.GetAt(0)->GetSize(), 1) << c.what;
        list.RemoveAll();
    }
}

// A route name made of path steps must stay as the shown name, while the file it gives rise to
// still lands in the routes folder.
TEST(TessalyRouteList, LegacyRouteNamesNeverLeaveTheRoutesFolder)
{
    TessalyTestDrive drive;
    ::CRouteList program;
    program.Add(ProgramRoute("../../escape", {{50.0, -1.0}, {50.2, -1.1}}, 1));
    const std::string path = drive.RoutesFolder() + "Bad.RTE";
    CRouteFile writer;
    ASSERT_EQ(writer.WriteDatabase(path, program), 1);
    tessaly::CRouteList list;
    ASSERT_TRUE(list.ReadLegacyFile(path));
    const tessaly::CRoute& route = *list.GetAt(0);
    EXPECT_EQ(route.m_folder, drive.RoutesFolder());
    EXPECT_EQ(route.m_name, "../../escape");
    EXPECT_TRUE(std::filesystem::exists(route.m_filePath));
    // parent_path drops the closing slash, so it is added again before the comparison with the
    // folder.
    EXPECT_EQ(std::filesystem::path(route.m_filePath).parent_path().string() + "/", drive.RoutesFolder());
    list.RemoveAll();
}
