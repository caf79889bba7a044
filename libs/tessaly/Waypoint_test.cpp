/*
 * Checks tessaly's waypoint and waypoint list classes mainly through the files they write and
 * read: one text file per waypoint, a list database of file titles, a CSV export, and the binary
 * database of the program's own global classes. Tests that touch files first create a
 * TessalyTestDrive and resolve their paths after it. Input comes from the tessaly classes
 * themselves, from raw bytes, or from ProgramDatabase, which runs the global ::CWaypoint family
 * through its own writer. Results are compared in memory, and several tests then reopen or reread
 * the file to prove what was stored.
 */
#include "libs/tessaly/Waypoint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>

#include "foundation/DataFolders.h"
#include "libs/tessaly/ExchangeTestLists.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "routes/DatabaseBytes.h"
#include "routes/Waypoint.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

namespace {

// Degrees to radians, the unit both waypoint families store: 50.5 * kDeg is about 0.8814.
constexpr double kDeg = std::numbers::pi / 180.0;

// A waypoint database written by the program's own writer.
std::string ProgramDatabase(std::initializer_list<::CWaypoint> waypoints)
{
    ::CWaypointList list;
    for (const ::CWaypoint& waypoint : waypoints)
        list.Add(waypoint);
    return ::CWaypointFile::DatabaseBytes(list);
}

::CWaypoint ProgramWaypoint(const std::string& name, double latDeg, double lonDeg)
{
    ::CWaypoint waypoint;
    // The text fields are all derived from the name, so an import that mixed up two records or two
    // fields would show in the comparison.
    waypoint.name = name;
    waypoint.description = "About " + name;
    waypoint.filePath = "C:\\Pictures\\" + name + ".jpg";
    // The position takes longitude first, the reverse of this function's parameter order.
    waypoint.position = {lonDeg * kDeg, latDeg * kDeg};
    // Symbol 12, label mode 3 and a hidden waypoint all differ from the tessaly defaults of 7, 0
    // and shown, so an import that left a default in place would fail.
    waypoint.symbol = 12;
    waypoint.labelMode = 3;
    waypoint.display = false;
    // The import turns the arrival circle into range rings: this flag becomes drawRings, and the
    // radius of 0.25 becomes the ring range in nautical miles.
    waypoint.showArrivalCircle = true;
    waypoint.arrivalRadius = 0.25;
    return waypoint;
}

}  // namespace

TEST(TessalyWaypoint, FileRoundTripAndGoldenText)
{
    TessalyTestDrive drive;
    tessaly::CWaypoint waypoint;
    waypoint.m_fileTitle = "Needles";
    // Defaults go in before the individual fields, so that they can't overwrite the values under
    // test; the fields not set below reach the golden text as defaults.
    waypoint.SetDefaults();
    waypoint.m_name = "The Needles";
    waypoint.m_latitude = 50.6625 * kDeg;
    waypoint.m_longitude = -1.5917 * kDeg;
    waypoint.m_flags = 5;
    waypoint.m_imageFileName = "needles.jpg";
    waypoint.m_description = "Lighthouse, keep off";
    waypoint.m_rangeRings.settings.ringCount = 3;
    ASSERT_EQ(waypoint.WriteFile(), SaveOutcome::kWritten);

    const std::string text = ReadFileBytes(tessaly::CWaypoint::GetFilePath("Needles"));
    // rfind with position 0 can only match at the start, so this is a prefix test. 50.6625 degrees
    // is 0.884227... radians, and the text stops at 0.88422 so as not to depend on the last
    // decimals.
    EXPECT_EQ(text.rfind("Display = 1\r\nName = The Needles\r\nLatitude = 0.88422", 0), 0u) << text;
    // Pins the default values together with the order of the keys and the CRLF line ends. Colour
    // 65535 is the 0x00FFFF that MissingFileGivesDefaults expects.
    EXPECT_NE(text.find("\r\nSymbol Type = 7\r\nSymbol = 9\r\nColour = 65535\r\nSize = 1\r\n"
                        "Symbol Label Mode = 0\r\nLabel Position = 0\r\nDraw Rings = 1\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("Light To Dark Gradient = 1\r\nFlags = 5\r\nImage File Name = needles.jpg\r\n"
                        "Description = Lighthouse"),
              std::string::npos) << text;

    tessaly::CWaypoint read;
    ASSERT_TRUE(read.Open("Needles"));
    EXPECT_EQ(read.m_name, "The Needles");
    // 16 decimals of radians keep fewer than 17 significant digits below one radian.
    EXPECT_NEAR(read.m_latitude, waypoint.m_latitude, 1e-15);
    EXPECT_NEAR(read.m_longitude, waypoint.m_longitude, 1e-15);
    EXPECT_TRUE(read.m_display);
    EXPECT_EQ(read.m_flags, 5u);
    EXPECT_EQ(read.m_imageFileName, "needles.jpg");
    // The comma has to survive the round trip; the golden text above stops before it, so only this
    // line checks it.
    EXPECT_EQ(read.m_description, "Lighthouse, keep off");
    EXPECT_EQ(read.m_rangeRings.settings.ringCount, 3);
    EXPECT_EQ(read.m_symbolType, 7);
}

TEST(TessalyWaypoint, MissingFileGivesDefaults)
{
    TessalyTestDrive drive;
    tessaly::CWaypoint waypoint;
    // Stale values go in first, to show that a failed Open resets the object instead of leaving
    // the previous waypoint in it. The name then comes from the title that was asked for.
    waypoint.m_name = "old";
    waypoint.m_latitude = 1.0;
    waypoint.m_symbolType = 20;
    EXPECT_FALSE(waypoint.Open("Nowhere"));
    EXPECT_EQ(waypoint.m_name, "Nowhere");
    EXPECT_EQ(waypoint.m_latitude, 0.0);
    EXPECT_TRUE(waypoint.m_display);
    EXPECT_EQ(waypoint.m_symbolType, 7);
    EXPECT_EQ(waypoint.m_symbol, 9);
    EXPECT_EQ(waypoint.m_colour, 0x00FFFFu);
}

TEST(TessalyWaypointList, SettingsDefaultsAndSymbolSizeLimit)
{
    TessalyTestDrive drive;
    tessaly::CWaypointList list;
    // With nothing saved yet the load reports false, and the list still has usable values: -1 for
    // no active waypoint and symbol size 2.
    EXPECT_FALSE(list.LoadSettings());
    EXPECT_EQ(list.m_databaseName, "Waypoints");
    EXPECT_EQ(list.m_activeWaypoint, -1);
    EXPECT_EQ(list.m_symbolSize, 2);

    list.m_databaseName = "Solent";
    list.m_activeWaypoint = 3;
    // Size 7 is beyond the limit: the list that reads the settings back ends with 2, while the
    // name and the active index saved beside it come back unchanged.
    list.m_symbolSize = 7;
    list.SaveSettings();
    tessaly::CWaypointList read;
    EXPECT_TRUE(read.LoadSettings());
    EXPECT_EQ(read.m_databaseName, "Solent");
    EXPECT_EQ(read.m_activeWaypoint, 3);
    EXPECT_EQ(read.m_symbolSize, 2);
}

TEST(TessalyWaypointList, DatabaseDropsMissingFilesAndWritesTitles)
{
    TessalyTestDrive drive;
    // Only A and C get a waypoint file; B is named in the database below but has none.
    for (const char* title : {"A", "C"}) {
        tessaly::CWaypoint waypoint;
        waypoint.m_fileTitle = title;
        waypoint.SetDefaults();
        waypoint.m_latitude = 0.5;
        ASSERT_EQ(waypoint.WriteFile(), SaveOutcome::kWritten);
    }
    tessaly::CWaypointList list;
    list.m_databaseName = "Set";
    // A line naming a path outside the folder reads no file there.
    ASSERT_TRUE(WriteFileBytes(drive.drive.path().string() + "/Out.WAY", "Display = 1\r\n"));
    // Mixes CRLF and LF line ends, and both must be read. Of the four lines, B has no file and
    // ../../Out points outside the folder, so A and C remain and C moves up to index 1.
    ASSERT_TRUE(WriteFileBytes(list.GetDatabasePath(), "A\r\nB\n../../Out\nC\n"));
    ASSERT_TRUE(list.ReadDatabase());
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(1)->m_fileTitle, "C");

    // SaveAs writes the titles with plain LF and also stores the new name in the settings, which
    // is why a fresh list loads "Copy" below.
    EXPECT_EQ(list.SaveAs("Copy"), SaveOutcome::kWritten);
    EXPECT_EQ(ReadFileBytes(GetWaypointsFolder() + "Copy.WPL"), "A\nC\n");
    tessaly::CWaypointList settings;
    settings.LoadSettings();
    EXPECT_EQ(settings.m_databaseName, "Copy");
}

TEST(TessalyWaypointList, RemovalKeepsTheActiveWaypoint)
{
    // With three waypoints: removing 0 before active 2 shifts it to 1, removing the active one
    // gives -1, removing 2 behind active 1 changes nothing, and no active waypoint stays -1.
    struct Case {
        int active, removed, expected;
    } cases[] = {{2, 0, 1}, {2, 2, -1}, {1, 2, 1}, {-1, 0, -1}};
    for (const Case& c : cases) {
        tessaly::CWaypointList list;
        for (int i = 0; i < 3; ++i)
            list.Add(new tessaly::CWaypoint);
        list.m_activeWaypoint = c.active;
        EXPECT_TRUE(list.RemoveAt(c.removed));
        EXPECT_EQ(list.m_activeWaypoint, c.expected) << c.active << " " << c.removed;
        // Two waypoints are left by now, so index 5 is out of range and must be refused.
        EXPECT_FALSE(list.RemoveAt(5));
    }
}

TEST(TessalyWaypointList, SymbolCellImagesShowKnownSymbolsOnly)
{
    tessaly::CWaypointList list;
    // 0 and 31 are the ends of the known symbol range; 32 and -1 lie just outside it.
    for (const int symbol : {0, 31, 32, -1, 7}) {
        auto* waypoint = new tessaly::CWaypoint;
        waypoint->m_symbolType = symbol;
        list.Add(waypoint);
    }
    // The result has one row per waypoint and as many cells as the column count, here 3. Only the
    // first cell can carry a symbol, and -1 means no image.
    const std::vector<std::vector<int>> images = tessaly::SymbolCellImages(&list, 3);
    const std::vector<std::vector<int>> expected = {
        {0, -1, -1}, {31, -1, -1}, {-1, -1, -1}, {-1, -1, -1}, {7, -1, -1}};
    EXPECT_EQ(images, expected);
    // A null list gives no rows at all.
    EXPECT_TRUE(tessaly::SymbolCellImages(nullptr, 3).empty());
    list.RemoveAll();
}

TEST(TessalyWaypointList, NewDatabaseNameFillsTheFirstGap)
{
    TessalyTestDrive drive;
    EXPECT_EQ(tessaly::CWaypointList::MakeNewDatabaseName(), "WDB1");
    ASSERT_TRUE(WriteFileBytes(GetWaypointsFolder() + "WDB1.WPL", ""));
    // The files are empty because only their names count. The lower-case name must be recognised
    // too: with 1 and 3 taken the gap is 2, and once that is filled the next name is WDB4, not
    // WDB3.
    ASSERT_TRUE(WriteFileBytes(GetWaypointsFolder() + "wdb3.wpl", ""));
    EXPECT_EQ(tessaly::CWaypointList::MakeNewDatabaseName(), "WDB2");
    ASSERT_TRUE(WriteFileBytes(GetWaypointsFolder() + "Wdb2.WPL", ""));
    EXPECT_EQ(tessaly::CWaypointList::MakeNewDatabaseName(), "WDB4");
}

TEST(TessalyWaypointList, ImportsTheProgramsWaypointDatabase)
{
    TessalyTestDrive drive;
    ::CWaypoint far = ProgramWaypoint("Far", 10.0, 20.0);
    far.symbol = 40;  // beyond the symbol set: stored as the program stores it
    // The file's base name matters: it becomes the prefix of the title given to WP12.
    const std::string path = drive.drive.path().string() + "/Solent Marks.WPT";
    ASSERT_TRUE(WriteFileBytes(path, ProgramDatabase({ProgramWaypoint("WP12", 50.5, -1.25),
                                                      ProgramWaypoint("Harbour", 50.75, -1.5),
                                                      ProgramWaypoint("../../etc/passwd", 51.0, -1.0),
                                                      ProgramWaypoint("Harbour", 50.8, -1.6), far})));
    tessaly::CWaypointList list;
    // All five records count as imported, including the repeated name and the one that looks like
    // a path.
    EXPECT_EQ(list.ReadLegacyFile(path), 5);
    ASSERT_EQ(list.GetSize(), 5);

    const tessaly::CWaypoint& wp = *list.GetAt(0);
    // A WP name with a number is rewritten, WP12 to Wpt-12, and its title gets the database name
    // in front. Harbour keeps its plain name as title, and the description keeps the old text.
    EXPECT_EQ(wp.m_name, "Wpt-12");
    EXPECT_EQ(wp.m_fileTitle, "Solent Marks_Wpt-12");
    EXPECT_DOUBLE_EQ(wp.m_latitude, 50.5 * kDeg);
    EXPECT_DOUBLE_EQ(wp.m_longitude, -1.25 * kDeg);
    EXPECT_EQ(wp.m_description, "About WP12");
    EXPECT_EQ(wp.m_imageFileName, "C:\\Pictures\\WP12.jpg");
    EXPECT_FALSE(wp.m_display);
    EXPECT_EQ(wp.m_symbolType, 12);
    EXPECT_EQ(wp.m_labelMode, 3);
    EXPECT_TRUE(wp.m_rangeRings.settings.drawRings);
    EXPECT_DOUBLE_EQ(wp.m_rangeRings.settings.rangeNauticalMiles, 0.25);

    EXPECT_EQ(list.GetAt(1)->m_fileTitle, "Harbour");
    // A name from the file never leaves the waypoints folder, and two of one name keep two files.
    EXPECT_EQ(list.GetAt(2)->m_fileTitle.find('/'), std::string::npos);
    EXPECT_EQ(list.GetAt(3)->m_fileTitle, "Harbour(2)");
    // Symbol 40 arrives as 6, which is not the default 7, so the value was converted and not just
    // dropped.
    EXPECT_EQ(list.GetAt(4)->m_symbolType, 6);

    // The import also writes a waypoint file for each record; opening them by title proves that
    // the five titles lead to five separate files.
    for (int i = 0; i < list.GetSize(); ++i) {
        tessaly::CWaypoint reread;
        ASSERT_TRUE(reread.Open(list.GetAt(i)->m_fileTitle)) << i;
        EXPECT_EQ(reread.m_name, list.GetAt(i)->m_name);
        EXPECT_NEAR(reread.m_latitude, list.GetAt(i)->m_latitude, 1e-15);
    }
}

TEST(TessalyWaypointList, LegacyImportNeverRewritesAnotherDatabasesWaypoint)
{
    TessalyTestDrive drive;
    // Puts a waypoint file titled Harbour in place first and keeps its bytes for the comparison at
    // the end.
    const std::string before = tessaly::test::WriteOtherDatabasesWaypoint("Harbour");
    const std::string path = drive.drive.path().string() + "/Old.WPT";
    ASSERT_TRUE(WriteFileBytes(path, ProgramDatabase({ProgramWaypoint("Harbour", 50.75, -1.5)})));
    tessaly::CWaypointList list;
    EXPECT_EQ(list.ReadLegacyFile(path), 1);
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0)->m_name, "Harbour");
    // Only the title gives way, from Harbour to Harbour(2); the visible name stays as it was in
    // the database.
    EXPECT_EQ(list.GetAt(0)->m_fileTitle, "Harbour(2)");
    EXPECT_EQ(ReadFileBytes(tessaly::CWaypoint::GetFilePath("Harbour")), before);
    list.RemoveAll();
}

TEST(TessalyWaypointList, DamagedLegacyFilesImportWhatIsWhole)
{
    TessalyTestDrive drive;
    // Two complete records, from which the cases below are cut or patched.
    const std::string whole = ProgramDatabase({ProgramWaypoint("One", 50.0, -1.0), ProgramWaypoint("Two", 50.1, -1.1)});
    struct Case {
        const char* what;
        std::string bytes;
        int imported;
    } cases[] = {
        {"empty", "", 0},
        {"header only", whole.substr(0, 32), 0},
        {"cut in the second block", whole.substr(0, whole.size() - 10), 1},
        {"count beyond the records", [&] {
             std::string b = whole;
             // The record count sits at offset 32, right after the header. It claims a million
             // records, but reading must stop at the end of the data, after the two that exist.
             routes::PutInt32At(b.data(), 32, 1000000);
             return b;
         }(),
         2},
        {"negative count", [&] {
             std::string b = whole;
             // A negative count must be taken as no records, not as a huge unsigned number.
             routes::PutInt32At(b.data(), 32, -3);
             return b;
         }(),
         0},
        {"huge name length", [&] {
             std::string b = whole;
             // Offset 36 holds the name length of the first record. With the largest signed 32-bit
             // value there, the first record can't be read, so nothing after it is reached either.
             routes::PutInt32At(b.data(), 36, 0x7FFFFFFF);
             return b;
         }(),
         0},
    };
    for (const Case& c : cases) {
        const std::string path = drive.drive.path().string() + "/Damaged.WPT";
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        tessaly::CWaypointList list;
        EXPECT_EQ(list.ReadLegacyFile(path), c.imported) << c.what;
    }
}

TEST(TessalyWaypointList, CsvExport)
{
    TessalyTestDrive drive;
    tessaly::CWaypointList list;
    list.m_databaseName = "Marks";
    // An empty list is refused before the file is created, so no empty CSV is left behind.
    EXPECT_FALSE(list.ExportToCSV());
    EXPECT_FALSE(std::filesystem::exists(list.GetCsvPath()));
    for (auto [name, lat, lon] : {std::tuple{"North, outer", 50.5, -1.25}, std::tuple{"South", -33.9, 151.2}}) {
        auto* waypoint = new tessaly::CWaypoint;
        waypoint->m_name = name;
        waypoint->m_latitude = lat * kDeg;
        waypoint->m_longitude = lon * kDeg;
        list.Add(waypoint);
    }
    ASSERT_TRUE(list.ExportToCSV());
    EXPECT_EQ(list.GetCsvPath(), GetMyOutputFolder() + "Marks.CSV");
    // The comma in the name is replaced by a marker, so the line still splits into three columns.
    // The literal is broken after \xAB because the C of COMMA is a hex digit and would be read as
    // part of the escape. The radians come out as degrees with six decimals.
    EXPECT_EQ(ReadFileBytes(list.GetCsvPath()),
              "North\xAB" "COMMA>\xBB outer, 50.500000, -1.250000\r\nSouth, -33.900000, 151.200000\r\n");
}
