// Every import of the library into a second database while another database keeps objects of
// the names the import brings: the other database, its lists and every file they name, stays
// byte for byte as it was, whether the import is written or fails.
#include "libs/tessaly/LibraryImport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "foundation/DataFolders.h"
#include "libs/tessaly/CsvImport.h"
#include "libs/tessaly/ImportTestLoads.h"
#include "outside/notifex/RecordingSink.h"
#include "overlays/ShapeTestFiles.h"
#include "tests/support/TestSupport.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using namespace tessaly::test;

struct ImportsIntoASecondDatabase : ImportTest {
    std::string Shape(const std::string& folder, double shift)
    {
        fs::create_directories(source.folder() + folder);
        const std::string base = source.folder() + folder + "/Trip";
        EXPECT_TRUE(shape_test::WriteMixedShapeFile(
            base, {shape_test::Record{SHPT_ARC, {shape_test::Part{{-1.0, -1.5, -2.0}, {51.0 + shift, 51.5, 51.0}}}},
                   shape_test::Record{SHPT_POINT, {shape_test::Part{{-1.2}, {51.2 + shift}}}},
                   shape_test::Record{SHPT_POLYGON,
                                      {shape_test::Part{{-1.0, -1.5, -2.0, -1.0}, {52.0 + shift, 52.5, 52.0, 52.0}}}}}));
        return base + ".shp";
    }
};

struct Case {
    const char* what;
    std::function<bool()> first;   // leaves the database "Alpha"
    std::function<bool()> second;  // into another database
};

TEST_F(ImportsIntoASecondDatabase, EveryOtherDatabaseStaysByteForByteAsItWas)
{
    // The exchange loads name their databases after the file: what the first made is kept
    // under "Alpha", and the second load of a file of the same title makes its own.
    const auto keptAsAlpha = [](bool done) {
        RenameDatabases("Trip", "Alpha");
        return done;
    };
    const Case cases[] = {
        {"route CSV", [&] { return ImportCsv(CsvImportKind::Route, Source("1/Trip.csv", Csv(5, 0)), "Alpha"); },
         [&] { return ImportCsv(CsvImportKind::Route, Source("2/Trip.csv", Csv(7, 0.2)), "Bravo"); }},
        {"boundary CSV",
         [&] { return ImportCsv(CsvImportKind::Boundary, Source("1/Trip.csv", Csv(4, 0)), "Alpha"); },
         [&] { return ImportCsv(CsvImportKind::Boundary, Source("2/Trip.csv", Csv(6, 0.2)), "Bravo"); }},
        {"the same boundary CSV twice",
         [&] { return ImportCsv(CsvImportKind::Boundary, Source("1/Trip.csv", Csv(4, 0)), "Alpha"); },
         [&] { return ImportCsv(CsvImportKind::Boundary, Source("1/Trip.csv", Csv(4, 0)), "Bravo"); }},
        {"waypoint CSV",
         [&] { return ImportCsv(CsvImportKind::Waypoints, Source("1/Trip.csv", Csv(3, 0)), "Alpha"); },
         [&] { return ImportCsv(CsvImportKind::Waypoints, Source("2/Trip.csv", Csv(4, 0.2)), "Bravo"); }},
        {"GPX", [&] { return keptAsAlpha(LoadGpx(Source("1/Trip.gpx", Gpx(2, 1, 0)))); },
         [&] { return LoadGpx(Source("2/Trip.gpx", Gpx(3, 2, 0.2))); }},
        {"KML", [&] { return keptAsAlpha(LoadKml(Source("1/Trip.kml", Kml(3, 0)))); },
         [&] { return LoadKml(Source("2/Trip.kml", Kml(5, 0.2))); }},
        {"shape", [&] { return keptAsAlpha(ImportShape(Shape("1", 0))); },
         [&] { return ImportShape(Shape("2", 0.2)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& folder : {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder()}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        ASSERT_TRUE(c.first());
        const std::map<std::string, std::string> alpha = DatabaseFiles("Alpha");
        ASSERT_GE(alpha.size(), 2u);
        EXPECT_TRUE(c.second());
        EXPECT_EQ(DatabaseFiles("Alpha"), alpha);
        // The first import's objects as Alpha's next read shows them.
        Lists lists;
        OpenDatabase(lists.routes, "Alpha");
        OpenDatabase(lists.boundaries, "Alpha");
        OpenDatabase(lists.waypoints, "Alpha");
        for (int i = 0; i < lists.routes.GetSize(); ++i)
            EXPECT_NEAR(lists.routes.GetAt(i)->GetAt(0).Latitude * kRadiansToDegrees, 50.5, 1) << i;
        for (int i = 0; i < lists.boundaries.GetSize(); ++i)
            EXPECT_LT(lists.boundaries.GetAt(i)->GetAt(0).Latitude * kRadiansToDegrees, 52.1) << i;
    }
}

TEST_F(ImportsIntoASecondDatabase, AFailedImportChangesNoFileOfAnyDatabase)
{
    ASSERT_TRUE(ImportCsv(CsvImportKind::Route, Source("1/Trip.csv", Csv(5, 0)), "Alpha"));
    ASSERT_TRUE(ImportCsv(CsvImportKind::Boundary, Source("1/Trip.csv", Csv(5, 0)), "Alpha"));
    const std::map<std::string, std::string> alpha = DatabaseFiles("Alpha");
    // Bravo's lists cannot be written: a folder stands where each goes.
    fs::create_directories(GetRoutesFolder() + "Bravo.RFL");
    fs::create_directories(GetBoundariesFolder() + "Bravo.BDL");
    const auto everyFile = [] {
        std::map<std::string, std::string> files;
        for (const std::string& folder : {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder()})
            for (const auto& entry : fs::directory_iterator(folder))
                files[entry.path().string()] = entry.is_directory() ? "<folder>" : quorl::test::ReadFileBytes(entry.path());
        return files;
    };
    const auto before = everyFile();
    for (const CsvImportKind kind : {CsvImportKind::Route, CsvImportKind::Boundary}) {
        notifex::RecordingSink sink;
        const CsvImportOutcome outcome = ImportCsvOutcome(kind, Source("2/Trip.csv", Csv(7, 0.2)), "Bravo");
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(everyFile(), before);
        EXPECT_EQ(DatabaseFiles("Alpha"), alpha);
        // Said once, by the dialog's one error: the file and the system's reason.
        const std::string list = kind == CsvImportKind::Route ? GetRoutesFolder() + "Bravo.RFL"
                                                              : GetBoundariesFolder() + "Bravo.BDL";
        const std::string what = kind == CsvImportKind::Route ? "route" : "boundary";
        EXPECT_EQ(outcome.error, "The " + what + " database \"" + list +
                                     "\" could not be written: a folder stands where the file goes.\n\nNothing was imported.");
        EXPECT_TRUE(sink.boxes.empty());
    }
}

}  // namespace
}  // namespace tessaly
