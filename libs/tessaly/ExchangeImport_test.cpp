/*
 * Runs GPX and KML documents through the import code and checks what arrives in the waypoint and
 * route lists, in the database files on disk and in the message boxes the user would see. A test
 * writes one of the constant texts below into the drive's folder, loads it through the free
 * functions, a load session or an overlay file list, and compares names, counts and coordinates
 * with that text. The lists belong to the fixture, so within a test they carry over from one
 * session or load to the next, and the order of steps matters. Tests about saving read the result
 * back through fresh lists, so that memory cannot stand in for the disk.
 */
#include "libs/tessaly/ExchangeImport.h"

#include <gtest/gtest.h>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "libs/tessaly/ExchangeExport.h"
#include "libs/tessaly/ExchangeTestLists.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/FileSizeLimit.h"

namespace tessaly {
namespace {

using namespace tessaly::test;
using quorl::test::RunCommand;
using quorl::test::WriteFileBytes;

// The names drive the file titles expected below: "Wpt001" is the default-name case that gets the
// title prefix, and the two waypoints called "Buoy" force a numbered title. Coordinates are in
// degrees, while the lists hold radians.
const char* kGpx = R"(<?xml version="1.0"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
  <wpt lat="50.5" lon="-1.25"><name>Wpt001</name><desc>first</desc></wpt>
  <wpt lat="50.6" lon="-1.35"><name>Buoy</name></wpt>
  <wpt lat="50.7" lon="-1.45"><name>Buoy</name></wpt>
  <rte><name>Leg</name>
    <rtept lat="50.0" lon="-1.0"><name>P1</name></rtept>
    <rtept lat="50.1" lon="-1.1"><name>P2</name></rtept>
  </rte>
</gpx>
)";

// Well-formed GPX with neither waypoint nor route, so reading succeeds and the load fails only
// afterwards, once the lists have been emptied. A broken file would fail earlier and leave them
// alone.
const char* kTracksOnly = R"(<?xml version="1.0"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
  <trk><name>T</name><trkseg><trkpt lat="50" lon="-1"/><trkpt lat="50.1" lon="-1"/></trkseg></trk>
</gpx>
)";

// Member order matters: members are built from the top down and destroyed in reverse, so the drive
// and the sink exist before the lists and outlive them. The folder string is read from the drive
// and must stay below it.
struct ImportFixture : ::testing::Test {
    TessalyTestDrive drive;
    notifex::RecordingSink sink;
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    std::string folder = drive.drive.folder();
    ~ImportFixture() override
    {
        // A destructor's body runs before the members are destroyed, so the lists are emptied
        // while the drive and the sink are still there.
        routes.RemoveAll();
        boundaries.RemoveAll();
    }
    // Returns the full path so that a call can stand directly inside the load under test. The path
    // is plain concatenation, so the folder has to end in a separator.
    std::string Write(const std::string& name, const std::string& text)
    {
        WriteFileBytes(folder + name, text);
        return folder + name;
    }
};

TEST_F(ImportFixture, OpenGpxMakesNamedDatabases)
{
    CGPX gpx;
    // The blanks around the path must be dropped before the file is opened and before the title is
    // taken, or the databases would not be called exactly "Trip".
    ASSERT_TRUE(OpenGPX("  " + Write("Trip.gpx", kGpx) + " ", &gpx, &waypoints, &routes));
    EXPECT_EQ(waypoints.m_databaseName, "Trip");
    EXPECT_EQ(routes.m_databaseName, "Trip");
    ASSERT_EQ(waypoints.GetSize(), 3);
    EXPECT_EQ(waypoints.GetAt(0)->m_name, "Wpt001");
    // Default names carry the file's title; a repeated name gets a file of its own.
    EXPECT_EQ(waypoints.GetAt(0)->m_fileTitle, "Trip_Wpt001");
    EXPECT_EQ(waypoints.GetAt(1)->m_fileTitle, "Buoy");
    EXPECT_EQ(waypoints.GetAt(2)->m_fileTitle, "Buoy_2");
    EXPECT_EQ(waypoints.GetAt(0)->m_description, "first");
    EXPECT_EQ(waypoints.GetAt(0)->m_labelMode, 1);
    // 50.5 degrees is about 0.8814 radians.
    EXPECT_NEAR(waypoints.GetAt(0)->m_latitude, Rad(50.5), 1e-12);
    ASSERT_EQ(routes.GetSize(), 1);
    const CRoute& route = *routes.GetAt(0);
    EXPECT_EQ(route.m_name, "Leg");
    ASSERT_EQ(route.GetSize(), 2);
    EXPECT_EQ(route.GetAt(1).Name, "P2");
    // From 50.0, -1.0 to 50.1, -1.1 is about 13.2 km, so the bound holds for a length in metres
    // and would fail for one in kilometres or nautical miles.
    EXPECT_GT(route.GetAt(0).LegDistance, 10000.0);
    // The route gets files of its own, so the database finds it again after a reload.
    EXPECT_EQ(route.m_fileTitle, "Trip_Leg");
}

// A file of a million routes without points (six bytes each): the route database gets the
// first of them as any route and the real route after them, never a million; the rest are
// left out, and the reading says so with the file's name.
TEST_F(ImportFixture, OpenGpxTakesOnlyTheFirstRoutesWithoutPoints)
{
    std::string text = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\">\n";
    for (int i = 0; i < 1'000'000; ++i)
        text += "<rte/>";
    text += "\n<rte><name>Leg</name><rtept lat=\"50\" lon=\"-1\"/><rtept lat=\"50.1\" lon=\"-1\"/></rte>\n</gpx>\n";
    const std::string path = Write("Empty.gpx", text);
    CGPX gpx;
    ASSERT_TRUE(OpenGPX(path, &gpx, &waypoints, &routes));
    // 1,000,000 empty routes less the 998,976 reported as left out makes 1,024 kept, and the real
    // route brings the list to 1,025. The warning's count is spelled out below, so a change to the
    // constant has to be made there too.
    ASSERT_EQ(routes.GetSize(), static_cast<int>(CGPX::kMostEmptyRoutesAndTracks) + 1);
    EXPECT_EQ(routes.GetAt(routes.GetSize() - 1)->m_name, "Leg");
    EXPECT_EQ(routes.GetAt(routes.GetSize() - 1)->GetSize(), 2);
    EXPECT_EQ(gpx.GetWarning(), path + ": 998976 routes without points left out (first at line 3).");
}

// Here the title "Buoy" is already taken on disk by a waypoint of another database, so looking for
// duplicates in the loaded list alone is not enough. Without the disk check the first "Buoy" would
// keep its plain title, as in the test above, and saving it would replace the other database's
// file.
TEST_F(ImportFixture, OpenGpxNeverRewritesAnotherDatabasesWaypoint)
{
    const std::string before = WriteOtherDatabasesWaypoint("Buoy");
    CGPX gpx;
    ASSERT_TRUE(OpenGPX(Write("Trip.gpx", kGpx), &gpx, &waypoints, &routes));
    ASSERT_EQ(waypoints.GetSize(), 3);
    EXPECT_EQ(waypoints.GetAt(1)->m_name, "Buoy");
    EXPECT_NE(waypoints.GetAt(1)->m_fileTitle, "Buoy");
    EXPECT_NE(waypoints.GetAt(2)->m_fileTitle, "Buoy");
    // The two must also differ from each other, or the second one saved would overwrite the first.
    EXPECT_NE(waypoints.GetAt(1)->m_fileTitle, waypoints.GetAt(2)->m_fileTitle);
    for (int i = 0; i < waypoints.GetSize(); ++i)
        EXPECT_EQ(waypoints.GetAt(i)->WriteFile(), SaveOutcome::kWritten);  // as OK on the load dialog does
    EXPECT_EQ(quorl::test::ReadFileBytes(CWaypoint::GetFilePath("Buoy")), before);
}

TEST_F(ImportFixture, TracksOnlyEmptiesTheListsAndFails)
{
    // Something has to be in the list beforehand, or a size of zero after the load would prove
    // nothing.
    AddWaypoint(waypoints, "Old", 50, -1);
    CGPX gpx;
    EXPECT_FALSE(OpenGPX(Write("Tracks.gpx", kTracksOnly), &gpx, &waypoints, &routes));
    EXPECT_EQ(waypoints.GetSize(), 0);
    // These two fail before there is a document to take anything from: one has no path, the other
    // breaks off inside an attribute.
    EXPECT_FALSE(OpenGPX("", &gpx, &waypoints, &routes));
    EXPECT_FALSE(OpenGPX(Write("Bad.gpx", "<gpx><wpt lat="), &gpx, &waypoints, &routes));
}

TEST_F(ImportFixture, CloseGpxClosesOnlyListsNamedAfterTheFile)
{
    CGPX gpx;
    ASSERT_TRUE(OpenGPX(Write("Trip.gpx", kGpx), &gpx, &waypoints, &routes));
    // Stands for another route database having been opened since the load. Its route did come from
    // Trip.gpx, yet it stays, because a list is matched by its database name and not by where its
    // contents came from.
    routes.m_databaseName = "Other";
    // Differs from the file's title only in case, which must still count as a match.
    waypoints.m_databaseName = "TRIP";
    EXPECT_FALSE(CloseGPX(&gpx, &waypoints, &routes));
    EXPECT_EQ(waypoints.GetSize(), 0);
    EXPECT_EQ(waypoints.m_databaseName, "");
    EXPECT_EQ(routes.GetSize(), 1);
    // The reader is cleared whichever of the lists matched.
    EXPECT_FALSE(gpx.HasData());
}

TEST_F(ImportFixture, GpxLoadLeavesTheHostsOverlaySettingsAlone)
{
    CConfigFile config;
    const std::string settings = config.MakeFilePath("GPX DATA");
    // Compared byte for byte, so even a rewrite of the same values with other spacing or line ends
    // would be noticed.
    const std::string hosts = "File Path = C:\\Logs\\Today.gpx\r\nTrack Colour = 255\r\nShow Dots = 1\r\n";
    WriteFileBytes(settings, hosts);
    {
        CGPX gpx;
        GpxLoadSession session(&gpx, &waypoints, &routes);
        session.Start();
        ASSERT_TRUE(session.Load(Write("Trip.gpx", kGpx)));
        // Checked after Load and again after Cancel, so that a write by either step shows up at
        // that step.
        EXPECT_EQ(quorl::test::ReadFileBytes(settings), hosts);
        session.Cancel();
        EXPECT_EQ(quorl::test::ReadFileBytes(settings), hosts);
    }
    {
        CGPX gpx;
        // The same check for the free functions, called without a session around them.
        ASSERT_TRUE(OpenGPX(Write("Trip.gpx", kGpx), &gpx, &waypoints, &routes));
        CloseGPX(&gpx, &waypoints, &routes);
        EXPECT_EQ(quorl::test::ReadFileBytes(settings), hosts);
    }
    // A host without overlay settings is given none.
    std::filesystem::remove(settings);
    CGPX gpx;
    ASSERT_TRUE(OpenGPX(Write("Trip.gpx", kGpx), &gpx, &waypoints, &routes));
    // Looked for after opening and again after closing, since either could create the file.
    EXPECT_FALSE(std::filesystem::exists(settings));
    CloseGPX(&gpx, &waypoints, &routes);
    EXPECT_FALSE(std::filesystem::exists(settings));
}

TEST_F(ImportFixture, LoadSessionOkWritesTheDatabasesAndCancelRestores)
{
    CGPX gpx;
    {
        GpxLoadSession session(&gpx, &waypoints, &routes);
        session.Start();
        ASSERT_TRUE(session.Load(Write("Trip.gpx", kGpx)));
        EXPECT_TRUE(session.Ok());
    }
    // Fresh lists know nothing of the session: LoadSettings has to supply the current database's
    // name and ReadDatabase its contents, so both must have reached the disk. The fixture's own
    // lists would show "Trip" even if nothing had been saved.
    CWaypointList reread;
    ASSERT_TRUE(reread.LoadSettings());
    EXPECT_EQ(reread.m_databaseName, "Trip");
    reread.ReadDatabase();
    EXPECT_EQ(reread.GetSize(), 3);
    CRouteList rereadRoutes;
    rereadRoutes.LoadSettings();
    EXPECT_EQ(rereadRoutes.m_databaseName, "Trip");
    rereadRoutes.ReadDatabase();
    EXPECT_EQ(rereadRoutes.GetSize(), 1);
    rereadRoutes.RemoveAll();

    // A second session shows the remembered file at its start, by its title, and chooses
    // nothing (the database "Trip" the first made keeps what it holds); Cancel brings back
    // "Trip" as it was saved.
    CGPX second;
    // Built while "Trip" is the open database, which makes "Trip" the one that Cancel has to bring
    // back.
    GpxLoadSession session(&second, &waypoints, &routes);
    session.Start();
    EXPECT_EQ(waypoints.m_databaseName, "Trip");
    EXPECT_EQ(waypoints.GetSize(), 3);
    // Holds the same three waypoints as Trip.gpx, so the database name, not the size, tells which
    // of the two is loaded.
    ASSERT_TRUE(session.Load(Write("Other.gpx", kGpx)));
    EXPECT_EQ(waypoints.m_databaseName, "Other");
    session.Cancel();
    EXPECT_EQ(waypoints.m_databaseName, "Trip");
    EXPECT_EQ(waypoints.GetSize(), 3);
}

// A GPX file written by GPSBabel from the library's own export comes back equal.
TEST_F(ImportFixture, GpsBabelFileImportedEqual)
{
    // The shell prints the program's path when it finds it and nothing otherwise, so empty output
    // means there is nothing to test with.
    if (RunCommand("command -v gpsbabel").empty())
        GTEST_SKIP() << "gpsbabel is not installed";
    SmallLists lists;
    ExportGpxSettings settings;
    // The route's name is compared after the round trip, so the export is asked to include it.
    settings.includeRouteNames = true;
    const ExchangeFileResult ours = ExportGpx(&lists.waypoints, &lists.routes, nullptr, {}, settings, 0);
    ASSERT_TRUE(ours.written);
    const std::string theirs = folder + "Babel.gpx";
    // The options -w and -r pass on waypoints and routes. The command's output is not looked at: a
    // failed conversion shows up as OpenGPX failing on the next lines.
    RunCommand("gpsbabel -w -r -i gpx -f '" + ours.path + "' -o gpx,gpxver=1.1 -F '" + theirs + "' 2>&1");
    CGPX gpx;
    ASSERT_TRUE(OpenGPX(theirs, &gpx, &waypoints, &routes));
    ASSERT_EQ(waypoints.GetSize(), 1);
    // The ampersand here and the angle brackets in the description must be escaped in XML, so
    // equality shows that each was escaped and unescaped the same number of times on the way.
    EXPECT_EQ(waypoints.GetAt(0)->m_name, "Buoy & Bell");
    EXPECT_EQ(waypoints.GetAt(0)->m_description, "Port <hand>");
    // 1e-10 radians is under a millimetre on the ground. The bound is wider than the 1e-12 used
    // for files read directly, as these coordinates have been through decimal text twice.
    EXPECT_NEAR(waypoints.GetAt(0)->m_latitude, lists.waypoints.GetAt(0)->m_latitude, 1e-10);
    EXPECT_NEAR(waypoints.GetAt(0)->m_longitude, lists.waypoints.GetAt(0)->m_longitude, 1e-10);
    ASSERT_EQ(routes.GetSize(), 1);
    EXPECT_EQ(routes.GetAt(0)->m_name, "Cowes Run");
    ASSERT_EQ(routes.GetAt(0)->GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(routes.GetAt(0)->GetAt(i).Name, lists.routes.GetAt(0)->GetAt(i).Name);
        EXPECT_NEAR(routes.GetAt(0)->GetAt(i).Latitude, lists.routes.GetAt(0)->GetAt(i).Latitude, 1e-10);
        EXPECT_NEAR(routes.GetAt(0)->GetAt(i).Longitude, lists.routes.GetAt(0)->GetAt(i).Longitude, 1e-10);
    }
}

// KML puts longitude before latitude. The three line strings have two, one and two points, and the
// lone Point between them must not end up in the route.
const char* kThreeLines = R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document>
<Placemark><name>One</name><LineString><coordinates>-1,50 -1.1,50.1</coordinates></LineString></Placemark>
<Placemark><name>Dot</name><Point><coordinates>-2,51</coordinates></Point></Placemark>
<Placemark><name>Two</name><LineString><coordinates>-1.2,50.2</coordinates></LineString></Placemark>
<Placemark><name>Three</name><LineString><coordinates>-1.3,50.3 -1.4,50.4</coordinates></LineString></Placemark>
</Document></kml>
)";

TEST_F(ImportFixture, KmlLineStringsMakeOneRoute)
{
    CKML kml;
    ASSERT_TRUE(ReadKmlOrKmz(kml, Write("Lines.kml", kThreeLines)));  // a plain KML file too
    std::unique_ptr<CRoute> route = MakeRouteFromKml(kml);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->m_name, "three");  // the program's KML reader keeps names in lower case
    // 2 + 1 + 2 points from the line strings; "Dot" adds none.
    ASSERT_EQ(route->GetSize(), 5);
    // Index 2 is the only point of "Two", so a line string too short to draw still counts as a
    // stop on the route.
    EXPECT_NEAR(route->GetAt(2).Longitude, Rad(-1.2), 1e-12);
    // Five points make four legs, and the loop stops before the last point, from which no leg
    // leads on.
    double sum = 0;
    for (int i = 0; i + 1 < route->GetSize(); ++i)
        sum += route->GetAt(i).LegDistance;
    EXPECT_NEAR(route->m_totalLength, sum, 1e-6);
    EXPECT_GT(route->m_lineWidth, 0);  // drawn like any other route
    EXPECT_EQ(route->m_fileTitle, "Lines_three");

    CKML points;
    // The read itself succeeds: a document without line strings is no read error, it only yields
    // no route.
    ASSERT_TRUE(ReadKmlOrKmz(points, Write("Dot.kml", R"(<kml><Placemark><Point><coordinates>-2,51</coordinates></Point></Placemark></kml>)")));
    EXPECT_FALSE(MakeRouteFromKml(points));
}

TEST_F(ImportFixture, PlainKmlLargerThanAnyDocumentIsRefusedUnread)
{
    // Read whole into memory it would cost its size many times over; no route file comes near.
    const std::string placemark = R"(<kml><Placemark><Point><coordinates>-2,51</coordinates></Point></Placemark></kml>)";
    std::string text = placemark;
    // The text is a valid document padded with blanks to one byte past the limit, so its size is
    // the only ground for refusing it.
    text.resize(kMaxKmlBytes + 1, ' ');
    CKML past;
    EXPECT_FALSE(ReadKmlOrKmz(past, Write("Past.kml", text)));
    // A refusal must leave no objects behind in the reader.
    EXPECT_FALSE(past.HasObjects());
}

TEST_F(ImportFixture, KmlSessionKeepsTheOpenRouteDatabase)
{
    // Puts a database "Main" with one route on disk before the session starts. Both the database
    // and the route's own file are written, so that the database can be read back in full at the
    // end.
    AddRoute(routes, "Kept", {{"a", 50, -1}, {"b", 50.1, -1}});
    routes.GetAt(0)->SetFileName("Kept");
    routes.m_databaseName = "Main";
    EXPECT_EQ(routes.WriteDatabase(), SaveOutcome::kWritten);
    EXPECT_EQ(routes.GetAt(0)->WriteFile(), SaveOutcome::kWritten);
    CKML kml;
    KmlLoadSession session(&kml, &waypoints, &routes, &boundaries);
    // This empties the route list that was showing "Main". If the session then saved under the old
    // name, "Main" would be left empty on disk, which the re-read after OK would reveal.
    session.Start();
    ASSERT_TRUE(session.Load(Write("Lines.kml", kThreeLines)));
    EXPECT_EQ(routes.m_databaseName, "Lines");
    EXPECT_TRUE(session.Ok());
    CRouteList main;
    main.m_databaseName = "Main";
    main.ReadDatabase();
    EXPECT_EQ(main.GetSize(), 1);
    main.RemoveAll();
    CRouteList lines;
    lines.m_databaseName = "Lines";
    lines.ReadDatabase();
    ASSERT_EQ(lines.GetSize(), 1);
    EXPECT_EQ(lines.GetAt(0)->GetSize(), 5);
    lines.RemoveAll();
}

// A GPX or KML load whose files cannot be written (the process may write no more than a byte,
// as on a full disk): each of the user's two actions, Load and OK, says what it could not save
// in at most one box, each file once with the system's reason; OK's box names the database the
// load was to write, and nothing is said done.
TEST_F(ImportFixture, ALoadThatCannotBeWrittenIsSaidOnceByItsDatabaseAndReason)
{
    // Taken straight after Load, so that boxes shown by Load can be told from the one shown by OK.
    std::size_t loadBoxes = 0;
    const struct {
        const char* name;
        std::function<bool()> load;
        std::string database;
    } cases[] = {
        {"GPX load",
         [&] {
             CGPX gpx;
             GpxLoadSession session(&gpx, &waypoints, &routes);
             session.Start();
             const std::string file = Write("Trip.gpx", kGpx);
             // Set only after the input file is written and the session started, so the limit
             // falls on the load's own files. It lives until the lambda returns and so covers OK
             // as well.
             const quorl::test::FileSizeLimit limit(1);
             const bool loaded = session.Load(file);
             loadBoxes = sink.boxes.size();
             return loaded && session.Ok();
         },
         GetWaypointsFolder() + "Trip.WPL"},
        {"KML load",
         [&] {
             CKML kml;
             KmlLoadSession session(&kml, &waypoints, &routes, &boundaries);
             session.Start();
             const std::string file = Write("Lines.kml", kThreeLines);
             const quorl::test::FileSizeLimit limit(1);
             const bool loaded = session.Load(file);
             loadBoxes = sink.boxes.size();
             return loaded && session.Ok();
         },
         GetRoutesFolder() + "Lines.RFL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sink is shared by both cases, so the first one's boxes must not count towards the
        // second.
        sink.boxes.clear();
        EXPECT_FALSE(c.load());
        std::string all;
        for (const notifex::Box& box : sink.boxes) all += box.text + "\n--\n";
        EXPECT_LE(loadBoxes, 1u) << all;
        // Load may show no box or one, but OK must add exactly one: if Load showed one, the total
        // is two.
        ASSERT_EQ(sink.boxes.size(), loadBoxes + 1) << all;
        for (const notifex::Box& box : sink.boxes) {
            // Each file once, and every one with its reason.
            std::size_t files = 0, reasons = 0;
            // A listed file shows as a quote at the start of a line. Counting those and the
            // system's reason separately catches a file named without its reason.
            for (std::size_t at = box.text.find("\n\""); at != std::string::npos; at = box.text.find("\n\"", at + 1))
                ++files;
            for (std::size_t at = box.text.find("File too large"); at != std::string::npos;
                 at = box.text.find("File too large", at + 1))
                ++reasons;
            EXPECT_EQ(files, reasons) << box.text;
        }
        // The last box is OK's, as the counts above have established.
        const std::string& ok = sink.boxes.back().text;
        EXPECT_NE(ok.find("\"" + c.database + "\": the system said \"File too large\"."), std::string::npos) << all;
        EXPECT_EQ(all.find("Library_Import"), std::string::npos) << all;
    }
}

TEST_F(ImportFixture, KmzExportReadBack)
{
    SmallLists lists;
    ExportGpxSettings settings;
    settings.fileName = "Round";
    ASSERT_TRUE(ExportKml(&lists.routes, &lists.boundaries, {}, settings).written);
    CKML kml;
    ASSERT_TRUE(ReadKmlOrKmz(kml, GetOutputSubFolder("KML") + "Round.TXT.KMZ"));
    ASSERT_EQ(kml.lines.size(), 1u);
    ASSERT_EQ(kml.lines[0].points.size(), 2u);
    // In the reader x is longitude and y latitude, both in radians.
    EXPECT_NEAR(kml.lines[0].points[1].x, Rad(-1.1), 1e-12);
    EXPECT_NEAR(kml.lines[0].points[1].y, Rad(50.8), 1e-12);
    ASSERT_EQ(kml.polygons.size(), 1u);
    EXPECT_EQ(kml.polygons[0].points.size(), 4u);
}

TEST_F(ImportFixture, GpxFileListKeepsPathsInStep)
{
    CGPXFileList list;
    const std::string a = Write("A.gpx", kGpx);
    const std::string b = Write("B.gpx", kGpx);
    EXPECT_TRUE(list.AddFile(a));
    EXPECT_FALSE(list.AddFile(folder + "a.GPX"));  // the same path in another case
    // A file that cannot be read must add neither a reader nor a path, which the two sizes of 2
    // below confirm.
    EXPECT_FALSE(list.AddFile(Write("C.gpx", "not gpx")));
    EXPECT_TRUE(list.AddFile(b));
    ASSERT_EQ(list.GetSize(), 2);
    ASSERT_EQ(list.m_fileList.size(), 2u);
    EXPECT_TRUE(list.RemoveAt(0));
    ASSERT_EQ(list.GetSize(), 1);
    // After the first entry goes, B moves to index 0 in the paths and in the readers alike. If
    // only one of them shifted, an index would pair a reader with another file's path.
    EXPECT_EQ(list.m_fileList[0], b);
    EXPECT_EQ(list.GetAt(0)->path, b);

    CKMLFileList kmls;
    kmls.files.name = "KML Files";
    EXPECT_TRUE(AddKmlFile(kmls, Write("L.kml", kThreeLines)));
    EXPECT_FALSE(AddKmlFile(kmls, folder + "l.KML"));
    EXPECT_TRUE(RemoveKmlFile(kmls, 0));
    // The KML list also keeps its objects and its paths apart, so both are checked after the
    // removal.
    EXPECT_TRUE(kmls.empty());
    EXPECT_TRUE(kmls.files.empty());
}

}  // namespace
}  // namespace tessaly
