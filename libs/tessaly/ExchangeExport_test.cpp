/*
 * Checks the GPX and KML exports on two levels: the document builders are run in memory and
 * searched for exact fragments, and the export calls write files that GPSBabel, xmllint, ogrinfo
 * and unzip then read. Tests that touch settings or files create a TessalyTestDrive first, before
 * a list or a settings object reads or saves anything. Where an export or an import may speak to
 * the user, a RecordingSink is held too, and its boxes tell what was said. A test that depends on
 * an outside program skips itself when that program is not found. The GPX time is passed in as a
 * fixed number, so no result depends on the clock.
 */
#include "libs/tessaly/ExchangeExport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "libs/tessaly/ExchangeImport.h"
#include "overlays/Gpx.h"
#include "libs/tessaly/ExchangeTestLists.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "outside/notifex/RecordingSink.h"

namespace tessaly {
namespace {

using namespace tessaly::test;
using quorl::test::ReadFileBytes;
using quorl::test::RunCommand;

TEST(GpxDocument, LinesLevelsAndEscapes)
{
    SmallLists lists;
    ExportGpxSettings settings;
    settings.includeRouteNames = true;
    // An empty ExchangeChoice ticks everything: waypoints is true by default, and a place beyond
    // the two empty vectors counts as ticked. The moment 0 gives the 1970 time expected below.
    const std::string text =
        BuildGpxDocument(&lists.waypoints, &lists.routes, &lists.boundaries, ExchangeChoice{}, settings, 0);
    // Compared as one prefix, so each CR LF and the bare LF after the gpx line are held to the
    // byte. The greatest latitude is 50.8, from the second route point, not 50.5 from the
    // waypoint: the bounds cover routes as well.
    const std::string expectedStart =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n"
        "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\" creator=\"Trelvik Technology\">\r\n"
        "\n"
        "  <metadata>\r\n"
        "    <link href = \"https://www.trelvik.com\">\r\n"
        "      <text>Trelvik Technology Limited</text>\r\n"
        "    </link>\r\n"
        "    <time>1970-01-01T00:00:00Z</time>\r\n"
        "    <bounds maxlat=\"50.800000000\"";
    EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart);
    EXPECT_NE(text.find("  <wpt lat=\"50.500000000"), std::string::npos);
    // Names are escaped; the description comes before the symbol, as GPX 1.1 orders them.
    EXPECT_NE(text.find("    <name>Buoy &amp; Bell</name>\r\n    <desc>Port &lt;hand&gt;</desc>\r\n"
                        "    <sym>Flag, Blue</sym>\r\n  </wpt>\r\n\n"),
              std::string::npos);
    EXPECT_NE(text.find("      <rtept lat=\"50.75"), std::string::npos);
    EXPECT_NE(text.find("        <name>Start</name>\r\n      </rtept>\r\n"), std::string::npos);
    // The open boundary is closed with its first mark; its mark names are off.
    std::size_t rtepts = 0;
    // Each search starts one past the last hit, so the loop moves on. A closing tag is not
    // counted, because its slash stands between the bracket and the name.
    for (std::size_t p = text.find("<rtept"); p != std::string::npos; p = text.find("<rtept", p + 1))
        ++rtepts;
    // Two points of the route, then three marks of the boundary plus the first one repeated: 2 + 4
    // = 6. Boundaries are written with the same element as routes.
    EXPECT_EQ(rtepts, 2u + 4u);
    EXPECT_EQ(text.find("<name>A</name>"), std::string::npos);
    EXPECT_TRUE(text.ends_with("</gpx>\r\n\n"));
}

// A GPX file opened in the library and exported again gives each position the text it was
// read with; positions on the 180th meridian and at the poles stay within range.
TEST(GpxDocument, PositionsKeepTheirTextAndRange)
{
    // OpenGPX saves the waypoint settings and looks up the route titles in use, so a drive is
    // needed although the document itself is only built in memory.
    TessalyTestDrive drive;
    notifex::RecordingSink sink;
    const std::string path = drive.drive.folder() + "Trip.gpx";
    // Nine decimals close to the limits: 179.999999999 must not be rounded up to 180, and
    // -0.000000001 must keep its sign and its last digit after the conversions on the way in and
    // out.
    quorl::test::WriteFileBytes(path, "<gpx version=\"1.1\">\n"
                                      "<wpt lat=\"50.000000000\" lon=\"-1.250000000\"><name>A</name></wpt>\n"
                                      "<wpt lat=\"-33.912345678\" lon=\"179.999999999\"><name>B</name></wpt>\n"
                                      "<rte><name>R</name><rtept lat=\"89.999999999\" lon=\"-179.999999999\"/>"
                                      "<rtept lat=\"-0.000000001\" lon=\"12.345678901\"/></rte>\n</gpx>\n");
    CGPX gpx;
    CWaypointList waypoints;
    CRouteList routes;
    ASSERT_TRUE(OpenGPX(path, &gpx, &waypoints, &routes));
    // The library's own positions on the meridian and at the poles.
    AddWaypoint(waypoints, "East", 90, 180);
    AddWaypoint(waypoints, "West", -90, -180);
    CBoundaryList boundaries;
    const std::string text = BuildGpxDocument(&waypoints, &routes, &boundaries, ExchangeChoice{}, {}, 0);
    // The bounds come from the two waypoints added after the load. The file's own extremes, such
    // as 89.999999999, lie just inside them.
    for (const char* position :
         {"<wpt lat=\"50.000000000\" lon=\"-1.250000000\">", "<wpt lat=\"-33.912345678\" lon=\"179.999999999\">",
          "<rtept lat=\"89.999999999\" lon=\"-179.999999999\">", "<rtept lat=\"-0.000000001\" lon=\"12.345678901\">",
          "<wpt lat=\"90.000000000\" lon=\"180.000000000\">", "<wpt lat=\"-90.000000000\" lon=\"-180.000000000\">",
          "<bounds maxlat=\"90.000000000\" maxlon=\"180.000000000\" minlat=\"-90.000000000\" "
          "minlon=\"-180.000000000\"/>"})
        EXPECT_NE(text.find(position), std::string::npos) << position << "\n" << text;
    routes.RemoveAll();
}

TEST(GpxDocument, EmptyListsLeaveOutBoundsAndUntickedObjects)
{
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    // With no position there is no greatest or least value to write. The search for "inf" would
    // catch an infinite starting value that reached the text.
    const std::string empty = BuildGpxDocument(&waypoints, &routes, &boundaries, {}, {}, 0);
    EXPECT_EQ(empty.find("bounds"), std::string::npos);
    EXPECT_EQ(empty.find("inf"), std::string::npos);

    SmallLists lists;
    ExchangeChoice none;
    // Each tick has to be cleared explicitly, since leaving a vector empty would tick its whole
    // list. One false is enough for each, as SmallLists holds one route and one boundary.
    none.waypoints = false;
    none.routes = {false};
    none.boundaries = {false};
    const std::string text = BuildGpxDocument(&lists.waypoints, &lists.routes, &lists.boundaries, none, {}, 0);
    EXPECT_NE(text.find("<bounds"), std::string::npos);  // over every object, ticked or not
    EXPECT_EQ(text.find("<wpt"), std::string::npos);
    // The boundary would appear as a route element too, so this single search covers both unticked
    // lists.
    EXPECT_EQ(text.find("<rte>"), std::string::npos);
}

TEST(KmlDocument, StylesPlacemarksAndTuples)
{
    SmallLists lists;
    AddRoute(lists.routes, "Second", {{"", 5.5, -1.5}});
    ExchangeChoice choice;
    // Place 0 is unticked and place 1 ticked, which gives "Second" the row number 2. The
    // boundaries vector stays empty, so the boundary is still exported.
    choice.routes = {false, true};
    const std::string text = BuildKmlDocument(&lists.routes, &lists.boundaries, choice, "Out");
    EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                 "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\r\n  <Document>\r\n"
                                 "    <name>Out</name>\r\n    <open>1</open>\r\n"));
    // The unticked first route leaves a gap in the style numbers.
    EXPECT_NE(text.find("      <Style id = \"SecondLine2\">\r\n          <LineStyle>\r\n"
                        "            <color>ff0000ff</color>\r\n            <width>1.5</width>\r\n"),
              std::string::npos);
    EXPECT_EQ(text.find("Cowes"), std::string::npos);
    // The placemark finds its style by this id after a '#', so both places must produce the same
    // text. If they differed, the polygon would lose its colours without any error in the XML.
    EXPECT_NE(text.find("<Style id = \"Area_1Poly1\">"), std::string::npos);
    EXPECT_NE(text.find("<styleUrl>#Area_1Poly1</styleUrl>"), std::string::npos);
    // A latitude below 10 degrees keeps its tuple in one piece.
    EXPECT_NE(text.find("                -1.500000000000,5.50000000000"), std::string::npos);
    EXPECT_TRUE(text.ends_with("  </Document>\r\n</kml>\r\n"));
}

TEST(KmlDocument, StyleIds)
{
    EXPECT_EQ(MakeKmlStyleId("Cowes Run", "Line", 3), "Cowes_RunLine3");
    // The blank and both quotes become '_', giving "1st__x_". That starts with a digit, so another
    // '_' goes in front, and then the kind and row follow.
    EXPECT_EQ(MakeKmlStyleId("1st \"x\"", "Poly", 1), "_1st__x_Poly1");
    // An empty name needs no '_' in front, because the id then starts with the letter of its kind.
    EXPECT_EQ(MakeKmlStyleId("", "Line", 2), "Line2");
}

TEST(ExportSettings, DefaultsAndRoundTrip)
{
    TessalyTestDrive drive;
    ExportGpxSettings settings;
    // The new drive holds no settings file yet, so Read leaves the defaults in place. A file
    // lacking the symbol lines would give 0 instead.
    settings.Read();
    EXPECT_EQ(settings.fileName, "ExportGPX");
    EXPECT_EQ(settings.routeSymbol, 1);
    EXPECT_EQ(settings.boundarySymbol, 2);
    // The comma must come back as part of the name, not end it. Symbol 16 is the last index of the
    // 17 names.
    settings.fileName = "Trip, one";
    settings.waypointSymbol = 16;
    settings.includeBoundaryNames = true;
    ASSERT_TRUE(settings.Write());
    // A second object, so the values can only come from the file. One flag is set and the other
    // left clear, which would show the two lines being swapped.
    ExportGpxSettings back;
    back.Read();
    EXPECT_EQ(back.fileName, "Trip, one");
    EXPECT_EQ(back.waypointSymbol, 16);
    EXPECT_TRUE(back.includeBoundaryNames);
    EXPECT_FALSE(back.includeRouteNames);
}

// GPSBabel reads the export to the same waypoints and routes.
TEST(GpxExport, ReadByGpsBabel)
{
    // The shell's "command -v" prints something only when it finds the program, so an empty answer
    // means it is missing.
    if (RunCommand("command -v gpsbabel").empty())
        GTEST_SKIP() << "gpsbabel is not installed";
    TessalyTestDrive drive;
    notifex::RecordingSink sink;
    SmallLists lists;
    ExportGpxSettings settings;
    settings.fileName = "Babel";
    settings.includeRouteNames = true;
    const ExchangeFileResult result =
        ExportGpx(&lists.waypoints, &lists.routes, &lists.boundaries, {}, settings, 1700000000);
    ASSERT_TRUE(result.written);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].title, "GPX File");
    EXPECT_EQ(sink.boxes[0].text, "GPX File Babel\nWritten to\n" + result.folder);
    // With --noout, xmllint prints errors only, and 2>&1 brings them into the answer: empty means
    // well-formed.
    EXPECT_EQ(RunCommand("xmllint --noout '" + result.path + "' 2>&1"), "");

    // Runs GPSBabel on the exported file for one kind of object and returns its CSV rows without
    // the header. Cells are split at every comma, quoted or not, so a name holding a comma would
    // shift the cells after it. The checks read cells 1 to 3: latitude, longitude and name.
    auto table = [&](const char* kind) {
        const std::string csv =
            RunCommand("gpsbabel " + std::string(kind) + " -i gpx -f '" + result.path + "' -o unicsv -F - 2>&1");
        std::istringstream lines(csv);
        std::string line;
        std::vector<std::vector<std::string>> rows;
        std::getline(lines, line);  // the header
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::vector<std::string> cells;
            std::stringstream cellStream(line);
            std::string cell;
            while (std::getline(cellStream, cell, ','))
                cells.push_back(cell);
            rows.push_back(cells);
        }
        return rows;
    };
    const auto waypoints = table("-w");
    ASSERT_EQ(waypoints.size(), 1u);
    EXPECT_NEAR(std::stod(waypoints[0][1]), 50.5, 1e-6);
    EXPECT_NEAR(std::stod(waypoints[0][2]), -1.25, 1e-6);
    EXPECT_EQ(waypoints[0][3], "\"Buoy & Bell\"");
    // 2 route points, then the boundary's 3 marks and its first again.
    const auto points = table("-r");
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[0][3], "\"Start\"");
    // Rows 0 and 1 are the route, rows 2 to 4 the marks, and row 5 repeats row 2 to close the
    // boundary.
    EXPECT_NEAR(std::stod(points[1][1]), 50.8, 1e-6);
    EXPECT_NEAR(std::stod(points[1][2]), -1.1, 1e-6);
    EXPECT_NEAR(std::stod(points[4][2]), -0.9, 1e-6);
    EXPECT_NEAR(std::stod(points[5][1]), 50.0, 1e-6);
}

// Names and descriptions are kept in Windows-1252; the files declare UTF-8 and carry them so.
TEST(GpxExport, AccentedNamesReachGpsBabelAndComeBack)
{
    if (RunCommand("command -v gpsbabel").empty() || RunCommand("command -v xmllint").empty())
        GTEST_SKIP() << "gpsbabel or xmllint is not installed";
    TessalyTestDrive drive;
    notifex::RecordingSink sink;
    CWaypointList waypoints;
    // The byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so it shows
    // that the right table is used: it becomes three bytes in UTF-8, the accented letters two. In
    // these literals a hex escape swallows any hex digit after it, so a letter from a to f must
    // not follow one directly.
    AddWaypoint(waypoints, "\xC9toile", 50.5, -1.25, "Caf\xE9 \x80 2");
    CRouteList routes;
    AddRoute(routes, "R\xE9gate", {{"D\xE9part", 50.75, -1.3}, {"Fin", 50.8, -1.1}});
    CBoundaryList boundaries;
    ExportGpxSettings settings;
    settings.fileName = "Accents";
    settings.includeRouteNames = true;
    const ExchangeFileResult gpx = ExportGpx(&waypoints, &routes, &boundaries, {}, settings, 1700000000);
    ASSERT_TRUE(gpx.written);
    EXPECT_EQ(RunCommand("xmllint --noout '" + gpx.path + "' 2>&1"), "");
    const std::string marks = RunCommand("gpsbabel -w -i gpx -f '" + gpx.path + "' -o unicsv -F - 2>&1");
    EXPECT_NE(marks.find("\xC3\x89toile"), std::string::npos) << marks;
    EXPECT_NE(marks.find("Caf\xC3\xA9 \xE2\x82\xAC 2"), std::string::npos) << marks;
    const std::string points = RunCommand("gpsbabel -r -i gpx -f '" + gpx.path + "' -o unicsv -F - 2>&1");
    EXPECT_NE(points.find("D\xC3\xA9part"), std::string::npos) << points;

    // Loaded back, the texts are Windows-1252 again.
    CGPX reader;
    CWaypointList loaded;
    CRouteList loadedRoutes;
    ASSERT_TRUE(OpenGPX(gpx.path, &reader, &loaded, &loadedRoutes));
    ASSERT_EQ(loaded.GetSize(), 1);
    EXPECT_EQ(loaded.GetAt(0)->m_name, "\xC9toile");
    EXPECT_EQ(loaded.GetAt(0)->m_description, "Caf\xE9 \x80 2");
    ASSERT_EQ(loadedRoutes.GetSize(), 1);
    EXPECT_EQ(loadedRoutes.GetAt(0)->GetAt(0).Name, "D\xE9part");

    const ExchangeFileResult kml = ExportKml(&routes, &boundaries, {}, settings);
    ASSERT_TRUE(kml.written);
    EXPECT_EQ(RunCommand("xmllint --noout '" + kml.path + "' 2>&1"), "");
    // Searched in the raw bytes of the file, so the UTF-8 form itself is checked and not a
    // reader's view of it.
    EXPECT_NE(ReadFileBytes(kml.path).find("R\xC3\xA9gate"), std::string::npos);
    loadedRoutes.RemoveAll();
    routes.RemoveAll();
}

// GDAL reads the KML export to the same geometry; the KMZ beside it holds the same document.
TEST(KmlExport, ReadByOgrInfoAndKmzCopy)
{
    if (RunCommand("command -v ogrinfo").empty())
        GTEST_SKIP() << "ogrinfo (gdal-bin) is not installed";
    TessalyTestDrive drive;
    notifex::RecordingSink sink;
    SmallLists lists;
    ExportGpxSettings settings;
    settings.fileName = "Gdal";
    const ExchangeFileResult result = ExportKml(&lists.routes, &lists.boundaries, {}, settings);
    ASSERT_TRUE(result.written);
    const std::string info = RunCommand("ogrinfo -ro -al '" + result.path + "' 2>&1");
    // One line string for the route and one polygon for the boundary.
    EXPECT_NE(info.find("Feature Count: 2"), std::string::npos) << info;
    // The same geometry (the degrees differ from the exact ones by the file's factors only).
    EXPECT_NE(info.find("LINESTRING Z (-1.3 50.75000000001"), std::string::npos) << info;
    EXPECT_NE(info.find(",-1.1 50.80000000001"), std::string::npos) << info;
    EXPECT_NE(info.find("POLYGON Z ((-1 50.00000000001"), std::string::npos) << info;
    EXPECT_NE(info.find(",-0.9 50.10000000001"), std::string::npos) << info;
    const std::string kmz = result.folder + "Gdal.TXT.KMZ";
    // The archive's entry is named after the document, not after the archive. Its unpacked bytes
    // are compared whole with the KML file.
    EXPECT_EQ(RunCommand("unzip -p '" + kmz + "' Gdal.KML"), ReadFileBytes(result.path));
}

TEST(GpxExport, FolderThatCannotBeWrittenIsReported)
{
    TessalyTestDrive drive;
    notifex::RecordingSink sink;
    SmallLists lists;
    // Called for its effect as well: it creates the GPX folder, and create_directory below makes
    // only the last level of a path.
    const std::string folder = GetOutputSubFolder("GPX");
    ExportGpxSettings settings;
    std::filesystem::create_directory(folder + "ExportGPX.GPX");  // a folder in the file's place
    const ExchangeFileResult result = ExportGpx(&lists.waypoints, &lists.routes, &lists.boundaries, {}, settings, 0);
    EXPECT_FALSE(result.written);
    // One box only: the failure is reported and no "Written to" message follows it.
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, "Failed to open GPX File");
    EXPECT_EQ(sink.boxes[0].style, notifex::kErrorStyle);
}

}  // namespace
}  // namespace tessaly
