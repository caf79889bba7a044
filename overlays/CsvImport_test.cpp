/*
 * Runs the CSV import from text to stored objects and checks what comes out at each stage. Load or
 * LoadText fills a CsvImportGrid, AssignAutomatically or AssignKind ties columns to kinds, and
 * ImportCsvRows then turns the rows into routes, boundaries or waypoints in the one list passed
 * for the grid's target, the other two pointers being null. The order matters: the header flag has
 * to be set before loading, and the kinds have to be assigned before importing. Tests that touch
 * files or settings use the fixture, which gives them a drive folder. The last test reads the
 * saved settings line by line, so it fixes their order as well.
 */
#include "overlays/CsvImport.h"

#include <gtest/gtest.h>

#include <cmath>

#include "controls/TestSettingsDrive.h"
#include "overlays/ShapeTestFiles.h"
#include "foundation/ConfigFile.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

namespace {

// Latitude() and Longitude() return radians, so expected degrees are multiplied by this or results
// divided by it. One test compares with exact equality, so the digits must match those the
// importer uses.
constexpr double kDeg = 0.017453292519943;
using Target = CsvImportTarget;

// Base classes are constructed before members, so the drive is ready when `folders` asks for its
// path, and `folders` is destroyed first. GoogleTest builds a new fixture for each test, so no
// test sees settings or lists saved by another.
struct CsvImport : ::testing::Test, TestSettingsDrive {
    shape_test::ScopedDatabaseFolders folders{drive.folder()};
    // The name is appended directly, so drive.folder() has to end with a separator; otherwise the
    // folder's own name would run into the file name and change the title derived from it.
    std::string File(const std::string& name, const std::string& bytes)
    {
        const std::string path = drive.folder() + name;
        // EXPECT rather than ASSERT, because ASSERT macros return without a value and do not
        // compile in a function that returns a string.
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        return path;
    }
};

TEST(CsvImportKinds, TablesOfTheThreeDialogs)
{
    // A kind's number is its position in its target's table. Some tests below pass such numbers
    // literally, so inserting or moving an entry changes what they assign.
    EXPECT_EQ(CsvColumnKinds(Target::kRoutes).size(), 15u);
    EXPECT_EQ(CsvColumnKinds(Target::kBoundaries).size(), 14u);
    EXPECT_EQ(CsvColumnKinds(Target::kWaypoints).size(), 13u);
    EXPECT_STREQ(CsvColumnKinds(Target::kRoutes)[2].header, "Lat and Lon");
    EXPECT_STREQ(CsvColumnKinds(Target::kRoutes)[14].menuText, "NMEA (DDDMM.MMM)");
    EXPECT_STREQ(CsvColumnKinds(Target::kBoundaries)[0].menuText, "Boundary Name/ID");
    EXPECT_EQ(FindCsvColumnKind(Target::kWaypoints, "Lat DMS"), 1);
    // The same text can be a kind for one target and not for another; -1 stands for a kind the
    // table lacks.
    EXPECT_EQ(FindCsvColumnKind(Target::kWaypoints, "Lat and Lon"), -1);
}

TEST(CsvImportKinds, AutomaticAssignmentOfFirstLineTexts)
{
    // The last three members hold the kind header expected for each target, with an empty string
    // where no kind should be chosen. Letter case does not matter ("LGN"), and "Platform" becomes
    // Lat DMS because the match may lie inside a word. "Index" names the point within a route or
    // boundary, so it has no counterpart for waypoints.
    struct Case {
        const char* text;
        const char* routes;
        const char* boundaries;
        const char* waypoints;
    } const cases[] = {
        {"Name", "Route", "Boundary", "Waypoint"},
        {"Waypoint name", "Route", "Boundary", "Waypoint"},
        {"Index", "Waypoint", "Waypoint", ""},
        {"Latitude", "Lat DMS", "Lat DMS", "Lat DMS"},
        {"lat", "Lat DMS", "Lat DMS", "Lat DMS"},
        {"Longitude", "Lon DMS", "Lon DMS", "Lon DMS"},
        {"LGN", "Lon DMS", "Lon DMS", "Lon DMS"},
        {"Platform", "Lat DMS", "Lat DMS", "Lat DMS"},
        {"Route", "", "", ""},
        {"Wpt", "", "", ""},
        {"", "", "", ""},
    };
    // Handles -1 before the cast, which would otherwise turn it into a huge index. Returning
    // std::string also makes EXPECT_EQ compare characters and not pointers.
    const auto kindText = [](Target t, int kind) {
        return kind < 0 ? std::string() : std::string(CsvColumnKinds(t)[static_cast<std::size_t>(kind)].header);
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kindText(Target::kRoutes, AutomaticCsvColumnKind(Target::kRoutes, c.text)), c.routes) << c.text;
        EXPECT_EQ(kindText(Target::kBoundaries, AutomaticCsvColumnKind(Target::kBoundaries, c.text)), c.boundaries) << c.text;
        EXPECT_EQ(kindText(Target::kWaypoints, AutomaticCsvColumnKind(Target::kWaypoints, c.text)), c.waypoints) << c.text;
    }
}

TEST_F(CsvImport, LoadingFillsTheGridAndAssignsTheHeaderColumns)
{
    CsvImportGrid grid(Target::kRoutes);
    grid.headerIsFirstLine = true;
    // The quoted comma stays inside its cell, the blank line makes no row, and the two data rows
    // have five and two fields.
    ASSERT_TRUE(grid.Load(File("Passage.csv", "Name,Index,Latitude,Longitude\r\n"
                                              "\"Leg, one\",1,50 30.0N,001 15.0W,extra\r\n"
                                              "\r\n"
                                              "B,2\r\n")));
    EXPECT_EQ(grid.title, "Passage");
    // The longest row sets the width: the header line has four fields, but "extra" is a fifth, so
    // the fifth header is empty.
    EXPECT_EQ(grid.ColumnCount(), 5);
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cell(0, 0), "Leg, one");
    EXPECT_EQ(grid.Cell(0, 4), "extra");
    // Row 1 has only two fields; reading past its end gives empty text.
    EXPECT_EQ(grid.Cell(1, 3), "");
    EXPECT_EQ(grid.headers, (std::vector<std::string>{"Name", "Index", "Latitude", "Longitude", ""}));
    EXPECT_TRUE(grid.AssignAutomatically());
    EXPECT_EQ(grid.headers, (std::vector<std::string>{"Route", "Waypoint", "Lat DMS", "Lon DMS", ""}));
    EXPECT_EQ(grid.ColumnOf("Route"), 0);
    EXPECT_EQ(grid.ColumnOf("Lon DMS"), 3);

    // Without the header flag the first line is row 0 and no rule runs; remembered kinds
    // still name their columns.
    grid.headerIsFirstLine = false;
    // Load() without a path reads the same file again. The reload is what puts the changed flag
    // into effect, giving three rows instead of two.
    ASSERT_TRUE(grid.Load());
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(0, 0), "Name");
    EXPECT_FALSE(grid.AssignAutomatically());
    EXPECT_EQ(grid.headers[2], "Lat DMS");

    // A failed load leaves an empty grid, not the rows of the file before it.
    EXPECT_FALSE(grid.Load(drive.folder() + "missing.csv"));
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.ColumnCount(), 0);
    grid.LoadText("");
    EXPECT_EQ(grid.RowCount(), 0);
}

TEST_F(CsvImport, NamesInWindows1252AndUtf8BothEndAsWindows1252)
{
    CsvImportGrid grid(Target::kWaypoints);
    // Byte C5 followed by "l" is not valid UTF-8, so it is kept as the Windows-1252 letter.
    grid.LoadText("\xC5lesund,62.47,6.15\n");
    EXPECT_EQ(grid.Cell(0, 0), "\xC5lesund");
    // Here the same letter is the two UTF-8 bytes C3 85 behind a byte order mark. The mark must
    // not reach the cell, and the pair must shrink to the single byte C5.
    grid.LoadText("\xEF\xBB\xBF\xC3\x85lesund,62.47,6.15\n");
    EXPECT_EQ(grid.Cell(0, 0), "\xC5lesund");
}

TEST_F(CsvImport, RouteAssignmentResetsRelatedKinds)
{
    CsvImportGrid grid(Target::kRoutes);
    grid.headerIsFirstLine = true;
    grid.LoadText("Name,Latitude,Deg,Min\n");
    grid.AssignAutomatically();
    ASSERT_EQ(grid.headers[1], "Lat DMS");
    // Menu commands for kinds are the kind number plus one. Giving column 2 Lat Deg releases Lat
    // DMS, since the two are rival ways to state a latitude; column 1 falls back to its first-line
    // text while Route stays where it was.
    EXPECT_TRUE(grid.HeaderCommand(2, FindCsvColumnKind(Target::kRoutes, "Lat Deg") + 1));
    EXPECT_EQ(grid.headers[1], "Latitude");
    EXPECT_EQ(grid.headers[2], "Lat Deg");
    EXPECT_EQ(grid.ColumnOf("Lat DMS"), -1);
    EXPECT_EQ(grid.ColumnOf("Lat Deg"), 2);
    EXPECT_EQ(grid.ColumnOf("Route"), 0);

    // A combined column replaces the separate latitude kinds too, so column 2 loses Lat Deg and
    // shows "Deg" again.
    grid.AssignKind(FindCsvColumnKind(Target::kRoutes, "Lat and Lon"), 3);
    EXPECT_EQ(grid.headers[2], "Deg");
    EXPECT_EQ(grid.ColumnOf("Lat and Lon"), 3);

    EXPECT_TRUE(grid.HeaderCommand(3, CsvImportGrid::kClear));
    EXPECT_EQ(grid.headers[3], "Min");
    EXPECT_EQ(grid.ColumnOf("Lat and Lon"), -1);

    // Other dialogs give an empty header back and move a kind from column to column.
    CsvImportGrid waypoints(Target::kWaypoints);
    waypoints.headerIsFirstLine = true;
    waypoints.LoadText("Name,Lat,Lon\nA,1,2\n");
    waypoints.AssignAutomatically();
    // Kind 0 is Waypoint. Moving it to column 1 displaces the Lat DMS assigned there, and column 0
    // returns to its first-line text.
    waypoints.AssignKind(0, 1);
    EXPECT_EQ(waypoints.headers[0], "Name");
    EXPECT_EQ(waypoints.ColumnOf("Waypoint"), 1);
    // Clearing leaves the header empty here, whereas the same action on a route grid brought back
    // "Min".
    waypoints.ClearColumn(2);
    EXPECT_EQ(waypoints.headers[2], "");
    EXPECT_EQ(waypoints.ColumnOf("Lon DMS"), -1);
}

TEST_F(CsvImport, ColumnsDeletedAndInsertedKeepTheirKinds)
{
    CsvImportGrid grid(Target::kWaypoints);
    grid.headerIsFirstLine = true;
    grid.LoadText("Id,Name,Lat,Lon\n1,A,50,1\n2,B,51,2\n");
    grid.AssignAutomatically();
    // Removing column 0 shifts everything behind it left: Waypoint goes from 1 to 0 and Lon DMS
    // from 3 to 2. Headers, cells, first-line texts and the kind map must shift together, or a
    // kind would read its neighbour's cells.
    grid.HeaderCommand(0, CsvImportGrid::kDeleteColumn);
    EXPECT_EQ(grid.headers, (std::vector<std::string>{"Waypoint", "Lat DMS", "Lon DMS"}));
    EXPECT_EQ(grid.rows.Row(1), (std::vector<std::string_view>{"B", "51", "2"}));
    EXPECT_EQ(grid.ColumnOf("Waypoint"), 0);
    EXPECT_EQ(grid.ColumnOf("Lon DMS"), 2);
    EXPECT_EQ(grid.firstLineTexts, (std::vector<std::string>{"Name", "Lat", "Lon"}));
    EXPECT_EQ(grid.CellText(1, grid.ColumnOf("Waypoint")), "B");

    // The new column goes in front of column 1, so Lat DMS moves from 1 to 2 and has to keep
    // reading the 50 it read before.
    grid.HeaderCommand(1, CsvImportGrid::kInsertColumn);
    EXPECT_EQ(grid.headers, (std::vector<std::string>{"Waypoint", "", "Lat DMS", "Lon DMS"}));
    EXPECT_EQ(grid.ColumnOf("Lat DMS"), 2);
    EXPECT_EQ(grid.Latitude(0).value_or(-1), 50 * kDeg);

    // The list is unsorted and names row 1 twice. The numbers refer to the rows as they were
    // before the call, so both rows go and the repeat does no harm.
    grid.DeleteRows({1, 0, 1});
    EXPECT_EQ(grid.RowCount(), 0);
}

TEST_F(CsvImport, MenusOfTheHeaderAndTheRows)
{
    CsvImportGrid grid(Target::kRoutes);
    grid.LoadText("a,b\n");
    grid.AssignKind(0, 1);
    const auto header = grid.HeaderMenu(1);
    // The menu holds more than the 15 kinds, so a position in it is not a kind number: kind 0 was
    // given to column 1, and it is entry 1 that is checked.
    ASSERT_EQ(header.size(), 15u + 4 + 2 + 3);
    EXPECT_EQ(header[0].text, "Zadov Names");
    EXPECT_TRUE(header[1].checked);
    EXPECT_EQ(header[3].text, "Combined Column");
    EXPECT_EQ(header.back().command, CsvImportGrid::kInsertColumn);
    EXPECT_EQ(CsvImportGrid(Target::kWaypoints).HeaderMenu(0).size(), 13u + 3 + 2);

    // The argument acts as the number of selected rows: two give the plural delete text, one the
    // singular, and none a menu shorter by two entries.
    auto rowMenu = grid.RowMenu(2);
    ASSERT_EQ(rowMenu.size(), 7u);
    EXPECT_EQ(rowMenu[4].text, "Delete Selected Rows");
    EXPECT_EQ(rowMenu[6].text, "Save to CSV");
    EXPECT_EQ(grid.RowMenu(1)[4].text, "Delete Row");
    EXPECT_EQ(grid.RowMenu(0).size(), 5u);
    grid.headerIsFirstLine = true;
    EXPECT_TRUE(grid.RowMenu(0)[2].checked);
    CsvImportGrid waypoints(Target::kWaypoints);
    waypoints.LoadText("a\n");
    EXPECT_EQ(waypoints.RowMenu(1).size(), 5u);
}

TEST_F(CsvImport, PositionsInEveryStyle)
{
    // NAN in `lat` marks a row that must give no position. Traced: "50 30 36S" is 50 + 30/60 +
    // 36/3600 = 50.51, negated by S. NMEA "5030.000" is 50 degrees and 30 minutes, with its
    // hemisphere in the next column, hence the empty header names; without that column the value
    // stays positive. With -50 degrees and 30 minutes the minutes are added away from zero, giving
    // -50.5 even beside an N.
    struct Case {
        const char* what;
        const char* header;
        const char* row;
        double lat, lon;  // degrees; NAN: no position
    } const cases[] = {
        {"decimal degrees", "Name,Lat,Lon", "A,50.5,-1.25", 50.5, -1.25},
        {"degrees and minutes with letters", "Name,Lat,Lon", "A,50 30.000N,001 15.000W", 50.5, -1.25},
        {"degrees minutes seconds", "Name,Lat,Lon", "A,50 30 36S,1 0 0E", -50.51, 1.0},
        {"degree signs", "Name,Lat,Lon", "A,50\xB0 30.0'N,1\xB0 30.0'W", 50.5, -1.5},
        {"separate parts", "Name,Lat Deg,Lat Min,N/S,Lon Deg,Lon Min,E/W", "A,50,30,S,1,15,w", -50.5, -1.25},
        {"negative degrees keep their sign", "Name,Lat Deg,Lat Min,N/S,Lon Deg,Lon Min,E/W", "A,-50,30,N,1,0,E", -50.5, 1.0},
        {"60 minutes is no position", "Name,Lat Deg,Lat Min,N/S,Lon Deg,Lon Min,E/W", "A,50,60,N,1,0,E", NAN, NAN},
        {"seconds", "Name,Lat Deg,Lat Min,Lat Sec,Lon Deg,Lon Min,Lon Sec", "A,50,0,36,1,0,0", 50.01, 1.0},
        {"NMEA", "Name,Lat NMEA,,Lon NMEA,", "A,5030.000,N,00115.000,W", 50.5, -1.25},
        {"NMEA in the last column has no hemisphere", "Name,Lat NMEA,,Lon NMEA", "A,5030.000,S,00115.000", -50.5, 1.25},
        {"the equator and the meridian are positions", "Name,Lat,Lon", "A,0 00.000N,0", 0.0, 0.0},
        {"an empty latitude is none", "Name,Lat,Lon", "A,,1", NAN, NAN},
        {"text is none", "Name,Lat,Lon", "A,north,1", NAN, NAN},
        {"degrees beyond the limit", "Name,Lat Deg,Lon Deg", "A,91,1", NAN, NAN},
        {"a number with a thousands comma", "Name,Lat Deg,Lon Deg", "A,\"1,0\",2", 10.0, 2.0},
    };
    for (const Case& c : cases) {
        CsvImportGrid grid(Target::kWaypoints);
        // Only the data row is loaded; the header text serves below to choose the kinds and never
        // enters the grid.
        grid.LoadText(std::string(c.row) + "\n");
        int column = 0;
        std::string header = c.header;
        std::size_t start = 0;
        // The exit test sits after the assignment, so the name behind the last comma is handled as
        // well.
        for (;;) {
            const std::size_t comma = header.find(',', start);
            // At the last name `comma` is npos; the length is then far too large, and substr cuts
            // it to the end of the text.
            const std::string name = header.substr(start, comma - start);
            std::string kind = name == "Name" ? "Waypoint" : name == "Lat" ? "Lat DMS" : name == "Lon" ? "Lon DMS" : name;
            // A name that is no kind, such as the empty one after Lat NMEA, is left unassigned,
            // but its column is still counted.
            if (FindCsvColumnKind(Target::kWaypoints, kind) >= 0)
                grid.AssignKind(FindCsvColumnKind(Target::kWaypoints, kind), column);
            if (comma == std::string::npos)
                break;
            start = comma + 1;
            ++column;
        }
        const auto lat = grid.Latitude(0);
        const auto lon = grid.Longitude(0);
        // NAN is unequal even to itself, so == could not detect it.
        if (std::isnan(c.lat)) {
            // One of the two may still have a value: "A,,1" has a longitude of 1 but no latitude.
            // Only the pair makes a position.
            EXPECT_FALSE(lat && lon) << c.what;
            continue;
        }
        ASSERT_TRUE(lat.has_value()) << c.what;
        ASSERT_TRUE(lon.has_value()) << c.what;
        EXPECT_NEAR(*lat / kDeg, c.lat, 1e-9) << c.what;
        EXPECT_NEAR(*lon / kDeg, c.lon, 1e-9) << c.what;
    }
    CsvImportGrid grid(Target::kWaypoints);
    grid.LoadText("\"1,234\",x\n");
    // The quotes keep "1,234" in one cell, and its comma is dropped as a thousands separator.
    EXPECT_EQ(grid.CellNumber(0, 0).value_or(0), 1234.0);
    EXPECT_FALSE(grid.CellNumber(0, 1));
    // ColumnOf returns -1 for a kind without a column, so such a column must yield no number.
    EXPECT_FALSE(grid.CellNumber(0, -1));
}

TEST_F(CsvImport, RoutesAreSplitByNameAndTheReportCountsThem)
{
    CRouteList routes;
    CsvImportGrid grid(Target::kRoutes);
    // Settings are read before the options are changed, because reading replaces them; the changed
    // values are the ones the import saves.
    grid.ReadSettings();
    grid.headerIsFirstLine = true;
    grid.options.lineWidth = 4;
    grid.options.colour = 0x00FF00;
    ASSERT_TRUE(grid.Load(File("Survey.csv", "Name,Index,Latitude,Longitude\n"
                                             "A,1,50 30.0 N,001 00.0 W\n"
                                             "A,2,50 31.0 N,001 00.0 W\n"
                                             "B,1,50 32.0 N,001 00.0 W\n"
                                             "B,bad,nowhere,001 00.0 W\n"
                                             "A,3,50 33.0 N,001 00.0 W\n")));
    grid.AssignAutomatically();
    // A new route starts wherever the name differs from the row before. A, A, B, A therefore gives
    // three routes, and the last A does not join the first. The "nowhere" row has no latitude and
    // is skipped.
    const CsvImportReport report = ImportCsvRows(grid, &routes, nullptr, nullptr);
    EXPECT_EQ(report.imported, 3);
    EXPECT_EQ(report.rowsSkipped, 1);
    EXPECT_EQ(report.text, "3 Routes Imported\n\nTotal Number of Routes 3");
    ASSERT_EQ(routes.GetCount(), 3);
    EXPECT_EQ(routes.GetAt(1)->name, "A");
    EXPECT_EQ(routes.GetAt(1)->GetPointCount(), 2);
    // GetAt and GetPointAt count from 1. The point's name is the text of its Index column.
    EXPECT_EQ(routes.GetAt(1)->GetPointAt(2)->waypoint.name, "2");
    EXPECT_EQ(routes.GetAt(1)->lineWidth, 4);
    EXPECT_EQ(routes.GetAt(1)->normalColour, 0x00FF00u);
    EXPECT_FALSE(routes.GetAt(1)->showLegLabels);
    EXPECT_EQ(routes.GetAt(2)->name, "B");
    EXPECT_EQ(routes.GetAt(3)->GetPointCount(), 1);
    EXPECT_EQ(routes.name, "Survey");

    // A second list with the same name reads the routes back, which shows that the import stored
    // them and did not only fill memory.
    CRouteList reread;
    reread.name = "Survey";
    EXPECT_GE(reread.Read(), 0);
    EXPECT_EQ(reread.GetCount(), 3);

    // The settings were saved with the import.
    CsvImportGrid again(Target::kRoutes);
    again.ReadSettings();
    EXPECT_TRUE(again.headerIsFirstLine);
    EXPECT_EQ(again.options.lineWidth, 4);
    // columnMap is indexed by kind and holds the column, here the fourth.
    EXPECT_EQ(again.columnMap[FindCsvColumnKind(Target::kRoutes, "Lon DMS")], 3);
}

TEST_F(CsvImport, OneRouteWithoutANameColumnIsNamedAfterTheFileAndSaved)
{
    CRouteList routes;
    CsvImportGrid grid(Target::kRoutes);
    // The header flag is not set, so the first line is data and becomes the first point.
    grid.Load(File("Harbour.csv", "50.1,-1.1\n50.2,-1.2\n"));
    grid.AssignKind(FindCsvColumnKind(Target::kRoutes, "Lat DMS"), 0);
    grid.AssignKind(FindCsvColumnKind(Target::kRoutes, "Lon DMS"), 1);
    const CsvImportReport report = ImportCsvRows(grid, &routes, nullptr, nullptr);
    EXPECT_EQ(report.text, "One Route Imported");
    ASSERT_EQ(routes.GetCount(), 1);
    EXPECT_EQ(routes.GetAt(1)->name, "Harbour");
    EXPECT_TRUE(report.written);
    EXPECT_FALSE(ReadFileBytes(routes.GetDatabasePath()).empty());

    // The combined column names the route after its first-line text.
    CsvImportGrid combined(Target::kRoutes);
    // "Track 7" is no position, so it gives no point but supplies the route's name, leaving two
    // points.
    combined.LoadText("Track 7\n50 30.0 N 001 30.0 W\n50 31.0 N 001 31.0 W\n");
    combined.AssignKind(FindCsvColumnKind(Target::kRoutes, "Lat and Lon"), 0);
    CRouteList second;
    ImportCsvRows(combined, &second, nullptr, nullptr);
    ASSERT_EQ(second.GetCount(), 1);
    EXPECT_EQ(second.GetAt(1)->name, "Track 7");
    ASSERT_EQ(second.GetAt(1)->GetPointCount(), 2);
    // x is the longitude and y the latitude, both in radians; 001 30.0 W is -1.5 degrees.
    EXPECT_NEAR(second.GetAt(1)->GetPointAt(1)->waypoint.position.x, -1.5 * kDeg, 1e-12);
    EXPECT_NEAR(second.GetAt(1)->GetPointAt(1)->waypoint.position.y, 50.5 * kDeg, 1e-12);
}

TEST_F(CsvImport, BoundariesAndWaypoints)
{
    CBoundaryList boundaries;
    CsvImportGrid grid(Target::kBoundaries);
    grid.ReadSettings();
    // Nothing has been saved on this drive yet, so these are the boundary defaults.
    EXPECT_EQ(grid.options.colour, 255u);
    EXPECT_TRUE(grid.options.filled);
    grid.headerIsFirstLine = true;
    // Three rows named X and one named Y make two boundaries; a single mark is enough for one.
    grid.Load(File("Areas.csv", "Boundary name,Index,Lat,Lon\nX,1,50,1\nX,2,51,1\nX,3,51,2\nY,1,10,10\n"));
    grid.AssignAutomatically();
    CsvImportReport report = ImportCsvRows(grid, nullptr, &boundaries, nullptr);
    EXPECT_EQ(report.text, "2 Boundaries Imported\n\nTotal Number of Boundaries 2");
    ASSERT_EQ(boundaries.GetCount(), 2);
    EXPECT_EQ(boundaries.GetAt(1)->GetMarkCount(), 3);
    EXPECT_EQ(boundaries.GetAt(1)->colour, 255u);
    EXPECT_EQ(boundaries.GetAt(1)->GetMark(2)->name, "2");

    CWaypointList waypoints;
    waypoints.name = "Marks";
    // Three waypoints are already in the list, so the total in the report differs from the number
    // imported.
    for (int i = 0; i < 3; ++i) {
        CWaypoint w;
        w.name = "M" + std::to_string(i);
        w.position = {0.01, 0.9};
        waypoints.Add(w);
    }
    CsvImportGrid points(Target::kWaypoints);
    // The middle row has no position and is skipped. WP9 at 0, 0 is a real position, and its
    // default-style name is changed to WP5 because it becomes the fifth in the list.
    points.LoadText("\xC5lesund,62.47,6.15\nnowhere,,\nWP9,0,0\n");
    points.AssignKind(0, 0);
    points.AssignKind(1, 1);
    points.AssignKind(7, 2);
    report = ImportCsvRows(points, nullptr, nullptr, &waypoints);
    EXPECT_EQ(report.text, "2 Waypoints Imported\n\nTotal Number of Waypoints 5");
    EXPECT_EQ(report.rowsSkipped, 1);
    EXPECT_EQ(waypoints.GetAt(4)->name, "\xC5lesund");
    EXPECT_EQ(waypoints.GetAt(5)->name, "WP5");  // default names renumbered
    EXPECT_DOUBLE_EQ(waypoints.GetAt(5)->position.y, 0.0);

    CWaypointList none;
    CsvImportGrid empty(Target::kWaypoints);
    EXPECT_EQ(ImportCsvRows(empty, nullptr, nullptr, &none).text, "NO Waypoint Imported");
}

// GPSBabel's unicsv of tools/exchange_references/points.csv in its three grids: hemisphere
// letters in front, minutes and seconds that read 60, names with non-ASCII letters.
TEST_F(CsvImport, GpsBabelUnicsvInEveryGridImportsThePositionsOfItsSource)
{
    struct Source {
        std::string name;
        double lat, lon;
    };
    std::vector<Source> sources;
    {
        CsvImportGrid points(Target::kWaypoints);
        ASSERT_TRUE(points.Load(std::string(QUORL_SOURCE_DIR) + "/tools/exchange_references/points.csv"));
        // The header flag is not set, so row 0 is the heading line and is passed over; std::stod
        // would throw on its text.
        for (int r = 1; r < points.RowCount(); ++r)
            sources.push_back({points.Cell(r, 0), std::stod(points.Cell(r, 1)), std::stod(points.Cell(r, 2))});
    }
    ASSERT_EQ(sources.size(), 10u);
    // Half a unit of the last place each grid writes.
    const std::pair<const char*, double> grids[] = {
        {"ddd", 0.000005}, {"dmm", 0.0005 / 60}, {"dms", 0.05 / 3600}};
    for (const auto& [grid, tolerance] : grids) {
        CWaypointList waypoints;
        waypoints.name = std::string("Unicsv ") + grid;
        CsvImportGrid csv(Target::kWaypoints);
        csv.headerIsFirstLine = true;
        ASSERT_TRUE(csv.Load(std::string(QUORL_SOURCE_DIR) + "/tools/exchange_references/unicsv_" + grid + ".csv"))
            << grid;
        csv.AssignAutomatically();
        const CsvImportReport report = ImportCsvRows(csv, nullptr, nullptr, &waypoints);
        EXPECT_EQ(report.text, "10 Waypoints Imported\n\nTotal Number of Waypoints 10") << grid;
        ASSERT_EQ(waypoints.GetCount(), 10) << grid;
        for (int i = 0; i < 10; ++i) {
            const Source& source = sources[static_cast<std::size_t>(i)];
            // The list counts from 1 and `sources` from 0; the comparison relies on the import
            // keeping the order of the file.
            const CWaypoint* w = waypoints.GetAt(i + 1);
            EXPECT_EQ(w->name, source.name) << grid;
            // The source's 179.99999999 is written as 180 in every grid.
            const double lon = std::fabs(source.lon) > 179.9999 ? std::copysign(180.0, source.lon) : source.lon;
            // The extra 1e-9 leaves room for rounding in the conversion to radians and back.
            EXPECT_NEAR(w->position.y / kDeg, source.lat, tolerance + 1e-9) << grid << " " << source.name;
            EXPECT_NEAR(w->position.x / kDeg, lon, tolerance + 1e-9) << grid << " " << source.name;
        }
    }
    EXPECT_EQ(sources[7].name, "\xC5rhus Bugt");  // read as Windows-1252, like the file's names
}

TEST_F(CsvImport, HemisphereLettersThatDisagreeRefuseTheRowAndSaySo)
{
    CWaypointList waypoints;
    CsvImportGrid grid(Target::kWaypoints);
    // A has letters in front only and D has the same letter on both sides, so both are imported. B
    // has N against S, and C has E against W.
    grid.LoadText("A,N50 30.0,W1 15.0\nB,N50 30.0 S,W1 15.0\nC,S50 30.0,E1 15.0 W\nD,S50 30.0 S,W1 15.0 W\n");
    grid.AssignKind(0, 0);
    grid.AssignKind(FindCsvColumnKind(Target::kWaypoints, "Lat DMS"), 1);
    grid.AssignKind(FindCsvColumnKind(Target::kWaypoints, "Lon DMS"), 2);
    const CsvImportReport report = ImportCsvRows(grid, nullptr, nullptr, &waypoints);
    EXPECT_EQ(report.rowsRefused, 2);
    // Refused rows are counted among the skipped ones too, so the two counters must not be added
    // together.
    EXPECT_EQ(report.rowsSkipped, 2);
    EXPECT_EQ(report.text, "2 Waypoints Imported\n\nTotal Number of Waypoints 2\n\n2 Rows Refused: their "
                           "hemisphere letters before and after the value disagree");
    ASSERT_EQ(waypoints.GetCount(), 2);
    EXPECT_NEAR(waypoints.GetAt(1)->position.y / kDeg, 50.5, 1e-9);
    EXPECT_NEAR(waypoints.GetAt(1)->position.x / kDeg, -1.25, 1e-9);
    EXPECT_NEAR(waypoints.GetAt(2)->position.y / kDeg, -50.5, 1e-9);
    EXPECT_NEAR(waypoints.GetAt(2)->position.x / kDeg, -1.25, 1e-9);

    // The routes' combined column with the letters in front.
    CRouteList routes;
    CsvImportGrid combined(Target::kRoutes);
    // The third line has N before and S after its latitude and is refused. The second gives -(33 +
    // 7.4/60), about -33.123, and 151 + 12/60 = 151.2 degrees.
    combined.LoadText("N50 30.0 W001 30.0\nS33 07.4 E151 12.0\nN50 30.0 S W001 30.0\n");
    combined.AssignKind(FindCsvColumnKind(Target::kRoutes, "Lat and Lon"), 0);
    const CsvImportReport routeReport = ImportCsvRows(combined, &routes, nullptr, nullptr);
    EXPECT_EQ(routeReport.rowsRefused, 1);
    ASSERT_EQ(routes.GetCount(), 1);
    ASSERT_EQ(routes.GetAt(1)->GetPointCount(), 2);
    EXPECT_NEAR(routes.GetAt(1)->GetPointAt(1)->waypoint.position.y / kDeg, 50.5, 1e-9);
    EXPECT_NEAR(routes.GetAt(1)->GetPointAt(1)->waypoint.position.x / kDeg, -1.5, 1e-9);
    EXPECT_NEAR(routes.GetAt(1)->GetPointAt(2)->waypoint.position.y / kDeg, -(33 + 7.4 / 60), 1e-9);
    EXPECT_NEAR(routes.GetAt(1)->GetPointAt(2)->waypoint.position.x / kDeg, 151.2, 1e-9);
}

TEST(CsvImportReportText, Forms)
{
    // The arguments are the target, the number imported and the total in the list. The total is
    // left out at 0 and 1 and shown for larger lists, even when it equals the imported count, as
    // with the three routes above.
    EXPECT_EQ(CsvImportReportText(Target::kRoutes, 0, 0), "NO Route Imported");
    EXPECT_EQ(CsvImportReportText(Target::kBoundaries, 1, 1), "One Boundary Imported");
    EXPECT_EQ(CsvImportReportText(Target::kBoundaries, 1, 4), "One Boundary Imported\n\nTotal Number of Boundaries 4");
    // A negative count reads as none imported.
    EXPECT_EQ(CsvImportReportText(Target::kWaypoints, -2, 2), "NO Waypoint Imported\n\nTotal Number of Waypoints 2");
}

TEST_F(CsvImport, SettingsDefaultsAndOrder)
{
    CsvImportGrid routes(Target::kRoutes);
    routes.ReadSettings();
    EXPECT_EQ(routes.options.colour, 0xFF0000u);
    EXPECT_EQ(routes.options.symbol, 9);
    EXPECT_EQ(routes.options.lineWidth, 1);
    // Kind 0 is put in column 2, which should come back as the first line, "Route = 2".
    routes.columnMap[0] = 2;
    routes.headerIsFirstLine = true;
    ASSERT_TRUE(routes.WriteSettings());
    CConfigFile config;
    ASSERT_TRUE(config.OpenForRead("Route CSV"));
    std::string line;
    ASSERT_TRUE(config.ReadString(line));
    EXPECT_EQ(line, "Route = 2");
    // Passes over the other 14 of the 15 route kinds, one line each; adding a kind to the table
    // means changing this count.
    for (int i = 0; i < 14; ++i)
        config.ReadString(line);
    config.ReadString(line);
    EXPECT_EQ(line, "First Row Is Header = 1");
    config.ReadString(line);
    EXPECT_EQ(line, "Line Width = 1");
    config.ReadString(line);
    // Colours are written in decimal: 16711680 is 0xFF0000, the default checked above.
    EXPECT_EQ(line, "Pen Colour = 16711680");
}

}  // namespace
