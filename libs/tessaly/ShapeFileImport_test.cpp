/*
 * Exercises the shape file table, the import into library lists and the saved import settings
 * against real files. GeoJSON text is written to a test folder and turned into a shape file by
 * ogr2ogr, and the path that comes back is given to the table reader or the importer. Results are
 * checked in the lists passed in and, where writing matters, in fresh lists that read the database
 * back from disk by name. Expected positions, ranges and bearings come from outside geodesy tools
 * rather than from the code under test.
 */
#include "libs/tessaly/ShapeFileImport.h"

#include <gtest/gtest.h>

#include <sstream>

#include "libs/tessaly/ExchangeTestLists.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/FileSizeLimit.h"

namespace tessaly {
namespace {

using namespace tessaly::test;
using quorl::test::RunCommand;
using quorl::test::WriteFileBytes;

// A single record, so the table lists its four vertices instead of one row per record.
const char* kOneLine = R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"name":"a"},"geometry":{"type":"LineString",
 "coordinates":[[-3.1,50.1],[-3.0,50.2],[-2.8,50.25],[-2.75,50.4]]}}]})";

// The second line has one vertex and cannot become a route; the third holds a 0, 0 vertex between
// valid ones. Three records therefore give two routes, and the routes' numbers part from the
// records' numbers.
const char* kThreeLines = R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[-3.1,50.1],[-3.0,50.2]]}},
{"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[-3.1,50.1]]}},
{"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[-2.9,50.3],[0,0],[-2.8,50.4],[-2.7,50.5]]}}]})";

const char* kPoints = R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{},"geometry":{"type":"Point","coordinates":[-3.1,50.1]}},
{"type":"Feature","properties":{},"geometry":{"type":"Point","coordinates":[-3.0,50.2]}}]})";

// Tests on this fixture need ogr2ogr; a skip raised in SetUp keeps the test body from running, so
// a machine without the tool reports skips, not failures.
struct ShapeFixture : ::testing::Test {
    TessalyTestDrive drive;
    // Initialised from the drive, so it must stay declared after it: members are built in the
    // order of declaration.
    std::string folder = drive.drive.folder();
    void SetUp() override
    {
        if (RunCommand("command -v ogr2ogr").empty())
            GTEST_SKIP() << "ogr2ogr (gdal-bin) is not installed";
    }
    // A shape file made by ogr2ogr from GeoJSON, in the given coordinate system.
    std::string Make(const std::string& name, const char* json, const std::string& srs = "EPSG:4326")
    {
        // The path is joined without adding a separator, so the folder must already end in one.
        WriteFileBytes(folder + name + ".geojson", json);
        // GeoJSON coordinates are longitude and latitude on WGS84, and -t_srs makes ogr2ogr
        // project them into the system asked for. Its output is not looked at here: a failed
        // conversion shows only when the caller reads the path.
        RunCommand("ogr2ogr -f 'ESRI Shapefile' -t_srs " + srs + " '" + folder + name + ".shp' '" + folder + name +
                   ".geojson' 2>&1");
        return folder + name + ".shp";
    }
};

// Reads numbers up to the first word that is not one, so an error message or empty output gives a
// short or empty vector. Callers must check the size before indexing.
std::vector<double> Numbers(const std::string& text)
{
    std::istringstream in(text);
    std::vector<double> values;
    double v = 0;
    while (in >> v)
        values.push_back(v);
    return values;
}

TEST_F(ShapeFixture, OneLineListsItsVerticesWithRangeAndBearing)
{
    const std::string path = Make("Line", kOneLine);
    const ShapeFileTable table = MakeShapeFileTable(path);
    ASSERT_TRUE(table.readable);
    EXPECT_EQ(table.columns, (std::vector<std::string>{"X", "Y", "Z", "M", "Range", "Bearing"}));
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[0][0], "-3.100000");
    EXPECT_EQ(table.rows[0][1], "50.100000");
    EXPECT_EQ(table.rows[0][3], "");  // no measures
    // The first vertex has no previous one to measure from, so its range stays empty.
    EXPECT_EQ(table.rows[0][4], "");
    // Range and bearing from the previous vertex, as GeodSolve gives them.
    const std::string geod = RunCommand("echo '50.2 -3.0 50.25 -2.8' | GeodSolve -i -p 3");
    // GeodSolve takes latitude before longitude, the reverse of the GeoJSON order. These are the
    // second and third vertices, so the answer belongs to row 2; it prints the two azimuths and
    // then the distance in metres.
    const std::vector<double> inverse = Numbers(geod);
    // Without GeodSolve there are no three numbers, and only this comparison is left out.
    if (inverse.size() >= 3) {
        EXPECT_NEAR(std::stod(table.rows[2][4]), inverse[2], 1.0);
        // GeodSolve gives azimuths from -180 to 180 while the bearing is compared on 0 to 360: -10
        // would become 350. This leg runs north-east, so its azimuth is already positive.
        double azimuth = inverse[0] < 0 ? inverse[0] + 360 : inverse[0];
        EXPECT_NEAR(std::stod(table.rows[2][5]), azimuth, 1.0);
    }
}

TEST_F(ShapeFixture, ProjectedFileListsDegreesAsCs2csGives)
{
    if (RunCommand("command -v cs2cs").empty())
        GTEST_SKIP() << "cs2cs (proj-bin) is not installed";
    // EPSG:32630 is UTM zone 30 on WGS84, with 3 degrees west as its central meridian, so the line
    // lies on both sides of it.
    const std::string path = Make("Utm", kOneLine, "EPSG:32630");
    CShape shape;
    ASSERT_TRUE(ReadShapeFileInDegrees(path, shape));
    ASSERT_EQ(shape.records.size(), 1u);
    const SHPObject& o = *shape.records[0]->object;
    ASSERT_EQ(o.nVertices, 4);
    // The file's own eastings and northings, inverted by cs2cs on the same ellipsoid.
    SHPHandle handle = OpenShapeFile(path);
    ASSERT_TRUE(handle);
    // Read without the conversion to degrees, so these vertices are still in metres. They are used
    // after the handle is closed.
    std::unique_ptr<ShapeObjectDef> raw = ReadShapeObject(handle, 0);
    SHPClose(handle);
    for (int v = 0; v < 4; ++v) {
        std::ostringstream cmd;
        // The stream's default of six significant digits would round a northing near 5,550,000
        // metres to the nearest ten metres, far coarser than the tolerance below.
        cmd.precision(12);
        cmd << "echo '" << raw->object->padfX[v] << " " << raw->object->padfY[v]
            << "' | cs2cs -f %.10f +proj=utm +zone=30 +ellps=WGS84 +to +proj=longlat +ellps=WGS84";
        const std::vector<double> lonLat = Numbers(RunCommand(cmd.str()));
        ASSERT_GE(lonLat.size(), 2u);
        // 1e-7 degrees of latitude is about one centimetre.
        EXPECT_NEAR(o.padfX[v], lonLat[0], 1e-7);
        EXPECT_NEAR(o.padfY[v], lonLat[1], 1e-7);
    }
    const ShapeFileTable table = MakeShapeFileTable(path);
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[3][0], "-2.750000");
    EXPECT_EQ(table.rows[3][1], "50.400000");
}

TEST_F(ShapeFixture, PolylinesBecomeRoutes)
{
    ImportShapeOptions options;
    options.path = Make("Cables", kThreeLines);
    options.penColour = 0x00FF00;
    options.lineWidth = 4;
    const ShapeFileTable table = MakeShapeFileTable(options.path);
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0][0], "Lines");
    // The table shows the one-vertex record too, although the import makes no route of it.
    EXPECT_EQ(table.rows[1][1], "1");
    EXPECT_EQ(table.rows[2][2], "-2.900");

    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    // A route already in the list, there to show that the import replaces the list's content
    // instead of adding to it.
    AddRoute(routes, "Old", {{"a", 1, 1}});
    const std::string report = ImportShapeObjects(options, waypoints, routes, boundaries);
    EXPECT_EQ(report, "Routes 2\n");
    EXPECT_EQ(routes.m_databaseName, "Cables");
    ASSERT_EQ(routes.GetSize(), 2);
    EXPECT_EQ(routes.GetAt(0)->m_name, "Route1");
    EXPECT_EQ(routes.GetAt(1)->m_name, "Route2");
    // Numbers count the routes made, not the records read: the third record becomes Route2.
    EXPECT_EQ(routes.GetAt(1)->m_fileTitle, "Cables_Route2");
    EXPECT_EQ(routes.GetAt(1)->GetSize(), 3);  // the vertex at 0, 0 is dropped
    EXPECT_EQ(routes.GetAt(1)->GetAt(0).Name, "Wpt1");
    EXPECT_EQ(routes.GetAt(1)->m_normalColour, 0x00FF00u);
    EXPECT_EQ(routes.GetAt(1)->m_lineWidth, 4);
    CRouteList reread;
    reread.m_databaseName = "Cables";
    reread.ReadDatabase();
    EXPECT_EQ(reread.GetSize(), 2);
    reread.RemoveAll();
    routes.RemoveAll();
}

// An import whose files cannot be written (the process may write no more than a byte, as on a
// full disk) is said in one box naming the database it was to write and the system's reason,
// each file once; nothing is written and nothing said done.
TEST_F(ShapeFixture, AnImportThatCannotBeWrittenIsSaidOnceByItsDatabaseAndReason)
{
    ImportShapeOptions options;
    // The shape file must be made before the limit below is set, since making it writes files too.
    options.path = Make("Cables", kThreeLines);
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    notifex::RecordingSink sink;
    bool notWritten = false;
    {
        // The inner scope lifts the limit as soon as the import returns, before the checks run.
        const quorl::test::FileSizeLimit limit(1);
        (void)ImportShapeObjects(options, waypoints, routes, boundaries, &notWritten);
    }
    EXPECT_TRUE(notWritten);
    std::string all;
    for (const notifex::Box& box : sink.boxes) all += box.text + "\n--\n";
    // The collected text goes into the failure message, so an extra box can be read from the
    // test's output.
    ASSERT_EQ(sink.boxes.size(), 1u) << all;
    EXPECT_NE(all.find("\"" + GetRoutesFolder() + "Cables.RFL\": the system said \"File too large\"."),
              std::string::npos)
        << all;
    EXPECT_EQ(all.find("Library_Import"), std::string::npos) << all;
    CRouteList reread;
    reread.m_databaseName = "Cables";
    reread.ReadDatabase();
    EXPECT_EQ(reread.GetSize(), 0);
    routes.RemoveAll();
}

TEST_F(ShapeFixture, PointsLeaveTheRouteDatabaseAlone)
{
    ImportShapeOptions options;
    options.path = Make("Marks", kPoints);
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    AddRoute(routes, "Old", {{"a", 50, -1}, {"b", 50.1, -1}});
    routes.m_databaseName = "Main";
    options.displayMode = 2;
    // The report counts what the lists hold, not what was imported: "Routes 1" is the old route,
    // still there.
    EXPECT_EQ(ImportShapeObjects(options, waypoints, routes, boundaries), "Waypoints 2\nRoutes 1\n");
    EXPECT_EQ(routes.m_databaseName, "Main");
    EXPECT_EQ(routes.GetSize(), 1);
    // "Main" was never saved in this test, so a file of that name could only come from the import
    // writing a list it had no objects for.
    EXPECT_FALSE(std::filesystem::exists(routes.GetDatabasePath()));
    EXPECT_EQ(waypoints.m_databaseName, "Marks");
    ASSERT_EQ(waypoints.GetSize(), 2);
    EXPECT_EQ(waypoints.GetAt(1)->m_name, "Wpt2");
    EXPECT_EQ(waypoints.GetAt(1)->m_fileTitle, "Marks_Wpt2");
    EXPECT_EQ(waypoints.GetAt(1)->m_labelMode, 2);
    // The file holds degrees and the list radians.
    EXPECT_NEAR(waypoints.GetAt(1)->m_latitude, Rad(50.2), 1e-9);
    // A second import of the file moves its waypoints instead of adding more.
    ImportShapeObjects(options, waypoints, routes, boundaries);
    EXPECT_EQ(waypoints.GetSize(), 2);
    CWaypointList reread;
    reread.m_databaseName = "Marks";
    reread.ReadDatabase();
    EXPECT_EQ(reread.GetSize(), 2);
    routes.RemoveAll();
}

TEST_F(ShapeFixture, PointsSwitchTheWaypointDatabaseWithNoActiveWaypoint)
{
    ImportShapeOptions options;
    options.path = Make("Marks", kPoints);
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    waypoints.m_databaseName = "Main";
    for (const char* name : {"Home", "Buoy"}) {
        auto* waypoint = new CWaypoint;
        waypoint->SetDefaults();
        waypoint->m_name = name;
        waypoint->m_fileTitle = name;
        waypoint->m_latitude = Rad(50.5);
        waypoint->m_longitude = Rad(-1.0);
        waypoints.Add(waypoint);
    }
    // Index 1 is also valid in the new two-waypoint list, so an index left over would quietly make
    // "Wpt2" the active waypoint.
    waypoints.m_activeWaypoint = 1;  // "Buoy" of "Main"
    ImportShapeObjects(options, waypoints, routes, boundaries);
    EXPECT_EQ(waypoints.m_databaseName, "Marks");
    ASSERT_EQ(waypoints.GetSize(), 2);
    EXPECT_EQ(waypoints.m_activeWaypoint, -1);
    // A fresh list sees only what was saved, so this shows that the import itself stores the
    // switch of database.
    CWaypointList settings;
    settings.LoadSettings();
    EXPECT_EQ(settings.m_databaseName, "Marks");
    EXPECT_EQ(settings.m_activeWaypoint, -1);
}

TEST_F(ShapeFixture, PolygonsBecomeBoundaries)
{
    ImportShapeOptions options;
    // The ring has four positions with the last repeating the first, which leaves three marks, the
    // fewest that make a boundary.
    options.path = Make("Zones", R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{},"geometry":{"type":"Polygon","coordinates":[[[-3,50],[-3,50.1],[-2.9,50.1],[-3,50]]]}}]})");
    options.fillColour = 0x00FF00;
    options.fillStyle = -1;
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    EXPECT_EQ(ImportShapeObjects(options, waypoints, routes, boundaries), "Boundaries 1\n");
    EXPECT_EQ(boundaries.m_databaseName, "Zones");
    ASSERT_EQ(boundaries.GetSize(), 1);
    const CBoundary& zone = *boundaries.GetAt(0);
    EXPECT_EQ(zone.m_name, "Boundary1");
    EXPECT_EQ(zone.GetSize(), 3);  // the ring's closing vertex is not a mark
    EXPECT_EQ(zone.m_colour, 0x00FF00u);
    EXPECT_EQ(zone.m_fillStyle, -1);
    // Importing the same file again must leave one boundary, not two.
    ImportShapeObjects(options, waypoints, routes, boundaries);
    EXPECT_EQ(boundaries.GetSize(), 1);
    boundaries.RemoveAll();
}

TEST_F(ShapeFixture, UnreadableFilesGiveNoTable)
{
    EXPECT_FALSE(MakeShapeFileTable("").readable);
    EXPECT_FALSE(MakeShapeFileTable(folder + "missing.shp").readable);
    // A shape file's header is 100 bytes, so both junk files are long enough to hold one, but
    // filled with 'x'.
    WriteFileBytes(folder + "junk.shp", std::string(100, 'x'));
    WriteFileBytes(folder + "junk.shx", std::string(100, 'x'));
    EXPECT_FALSE(MakeShapeFileTable(folder + "junk.shp").readable);
}

TEST_F(ShapeFixture, CutFilesAndStrangeProjectionsAreRefusedCleanly)
{
    const std::string path = Make("Cut", kThreeLines);
    std::string bytes = quorl::test::ReadFileBytes(path);
    ASSERT_GT(bytes.size(), 150u);
    // The first record takes 88 bytes after the 100-byte header: 8 of record header and 80 of
    // content. Cutting at 150 leaves 50 of them, while the index file still describes three
    // records.
    WriteFileBytes(path, bytes.substr(0, 150));  // the header and part of the first record
    const ShapeFileTable cut = MakeShapeFileTable(path);
    // Only an upper limit is checked, as either refusing the file or keeping some records will do.
    EXPECT_LE(cut.rows.size(), 3u);
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    ImportShapeOptions options;
    options.path = path;
    ImportShapeObjects(options, waypoints, routes, boundaries);  // whatever could be read, no crash
    // Emptied so that the size checked at the end speaks for the second import alone.
    routes.RemoveAll();

    // A projection the reader cannot convert: the coordinates are not positions.
    const std::string polar = Make("Polar", kOneLine, "EPSG:3031");
    EXPECT_FALSE(MakeShapeFileTable(polar).readable);
    options.path = polar;
    EXPECT_EQ(ImportShapeObjects(options, waypoints, routes, boundaries), "");
    EXPECT_EQ(routes.GetSize(), 0);
}

// Not on the fixture, since no shape file is made: this runs without ogr2ogr as well.
TEST(ImportShapeSettings, DefaultsAndRoundTrip)
{
    TessalyTestDrive drive;
    ImportShapeOptions options;
    // Nothing has been saved yet, so reading must leave the defaults in place.
    options.Read();
    EXPECT_EQ(options.penColour, 0xFF0000u);
    EXPECT_EQ(options.iconMode, -1);
    EXPECT_TRUE(options.filled);
    EXPECT_EQ(options.fillColour, 0x0000FFu);
    options.path = "/x/y.shp";
    options.lineWidth = 2;
    // The opposite of the default, so reading it back proves the value was stored and not merely
    // left untouched.
    options.filled = false;
    ASSERT_TRUE(options.Write());
    ImportShapeOptions back;
    back.Read();
    EXPECT_EQ(back.path, "/x/y.shp");
    EXPECT_EQ(back.lineWidth, 2);
    EXPECT_FALSE(back.filled);
    // The settings are read by position and this one follows the changed values, so a field
    // written and read in different places would be likely to show here.
    EXPECT_EQ(back.fillColour, 0x0000FFu);
}

}  // namespace
}  // namespace tessaly
