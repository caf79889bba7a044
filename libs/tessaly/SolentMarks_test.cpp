/*
 * Drives the marks dialog's logic without widgets: GPX files are written into a temporary drive,
 * loaded into a waypoint list that plays the host's, then kept or cancelled. Results are read from
 * the list in memory and from the files on disk, and a second list that loads the settings afresh
 * tells the two apart. Tests that touch files create the drive first, so the folders asked for
 * afterwards lie inside it. Renewal is tested by loading one file repeatedly, since it depends on
 * the names and files the earlier load and OK left.
 */
#include "libs/tessaly/SolentMarks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/TextHelpers.h"
#include "libs/tessaly/TakenNameAnswers.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "overlays/Gpx.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;
namespace fs = std::filesystem;

namespace {

// Builds a GPX text with one waypoint per pair of name and symbol, in the order given. Names go in
// unescaped, so they must hold no XML markup characters.
std::string Gpx(std::initializer_list<std::pair<const char*, const char*>> marks)
{
    std::string text = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\">\n";
    // Marks lie 0.01 degree apart going north: three of them get 50.700000, 50.710000 and
    // 50.720000. Two marks of one name can therefore still be told apart by position.
    double lat = 50.70;
    for (const auto& [name, symbol] : marks) {
        text += "<wpt lat=\"" + std::to_string(lat) + "\" lon=\"-1.300000\"><name>" + name +
                "</name><desc>About " + name + "</desc>";
        // An empty symbol writes no sym element, which gives the reader a mark without a colour
        // code; such a mark is expected to end with symbol type 7.
        if (*symbol)
            text += std::string("<sym>") + symbol + "</sym>";
        text += "</wpt>\n";
        lat += 0.01;
    }
    return text + "</gpx>\n";
}

// File titles rather than names, in list order: the same strings, in the same order, that OK
// writes as the lines of the .WPL file.
std::vector<std::string> Titles(const tessaly::CWaypointList& list)
{
    std::vector<std::string> titles;
    for (int i = 0; i < list.GetSize(); ++i)
        titles.push_back(list.GetAt(i)->m_fileTitle);
    return titles;
}

// Empties the list when the scope ends, also when a failed ASSERT leaves the test early. Declared
// after the drive, it goes before the drive does.
struct ListGuard {
    tessaly::CWaypointList list;
    ~ListGuard() { list.RemoveAll(); }
};

}  // namespace

TEST(TessalySolentMarks, ColourCodesGiveSymbolTypes)
{
    // The code must match as a whole: "Red" and "B" begin like known codes but fall to 7, the type
    // YBY also has.
    const std::pair<const char*, int> cases[] = {{"R", 0},  {"g", 1},   {"Y", 2},   {"rw", 3}, {"YB", 4}, {"BY", 5},
                                                 {"byb", 6}, {"YBY", 7}, {"", 7}, {"Red", 7}, {"B", 7}};
    for (const auto& [code, type] : cases)
        EXPECT_EQ(tessaly::SolentSymbolType(code), type) << code;
}

TEST(TessalySolentMarks, FileTitlesFromNamesAreCleanAndUnique)
{
    std::vector<std::string> taken;
    EXPECT_EQ(tessaly::SolentMarkFileTitle("Wpt12", taken), "SolentMark_Wpt12_Wpt12");
    EXPECT_EQ(tessaly::SolentMarkFileTitle("North Mark", taken), "North Mark");
    // Differs from the taken "North Mark" in letter case alone and still gets a number, so titles
    // are compared without case.
    EXPECT_EQ(tessaly::SolentMarkFileTitle("north mark", taken), "north mark(2)");
    // The exact replacement title is left open; what matters is that no slash survives and that
    // the title is not the parent folder.
    const std::string escaped = tessaly::SolentMarkFileTitle("../../etc/passwd", taken);
    EXPECT_EQ(escaped.find('/'), std::string::npos);
    EXPECT_NE(escaped, "..");
}

TEST(TessalySolentMarks, LoadOkAndCancel)
{
    TessalyTestDrive drive;
    // A database of the marks file's name already there, the user's own, and the host's
    // current one.
    WriteFileBytes(GetWaypointsFolder() + "Marks2024.WPL", "Existing\n");
    tessaly::CWaypoint existing;
    existing.SetDefaults();
    existing.m_fileTitle = "Existing";
    existing.m_name = "Existing";
    // The .WPL file lists titles; the waypoint itself is a .WAY file of that title, so both are
    // needed for a database that can be read.
    EXPECT_EQ(existing.WriteFile(), SaveOutcome::kWritten);
    ListGuard host;
    host.list.m_databaseName = "Harbour";
    host.list.m_activeWaypoint = 2;
    // Puts "Harbour" and active waypoint 2 on disk, the values looked for again after the load to
    // show that nothing was saved before OK.
    host.list.SaveSettings();
    // The program's GPX overlay settings must come through untouched.
    {
        CConfigFile gpx;
        ASSERT_TRUE(gpx.OpenForWrite("GPX DATA"));
        gpx.WriteText("File Path", "C:\\Overlay.gpx");
        ASSERT_TRUE(gpx.Close());
    }
    CConfigFile config;
    const std::string gpxSettings = config.MakeFilePath("GPX DATA");
    const std::string gpxBefore = ReadFileBytes(gpxSettings);

    const std::string path = drive.drive.path().string() + "/Marks2024.gpx";
    WriteFileBytes(path, Gpx({{"North Mark", "byb"}, {"Wpt12", ""}, {"East", "R"}}));

    tessaly::SolentMarks marks(&host.list);
    marks.Start();
    EXPECT_EQ(host.list.GetSize(), 0);  // no marks kept yet
    {
        TessalyScripted user;
        // Blanks are trimmed before the test for an empty path, so three spaces count as no name.
        // The box is counted before the missing file is tried.
        EXPECT_FALSE(marks.Load("   "));
        ASSERT_EQ(user.boxes.boxes.size(), 1u);
        EXPECT_EQ(user.boxes.boxes[0].text, "Requires name of Solent Marks File");
        EXPECT_FALSE(marks.Load(drive.drive.path().string() + "/missing.gpx"));
    }
    // Asked about the user's "Marks2024", the user keeps both.
    const tessaly::test::TakenNameAnswers keepBoth;
    ASSERT_TRUE(marks.Load(" " + path + " "));
    EXPECT_EQ(keepBoth.asked.size(), 1u);
    EXPECT_EQ(ReadFileBytes(gpxSettings), gpxBefore);
    // The user's "Marks2024" keeps what it holds, as the user answered: the marks make a
    // database of their own.
    EXPECT_EQ(host.list.m_databaseName, "Marks2024(2)");
    EXPECT_EQ(Titles(host.list), (std::vector<std::string>{"North Mark", "SolentMark_Wpt12_Wpt12", "East"}));
    const tessaly::CWaypoint& north = *host.list.GetAt(0);
    // The file says "byb" in small letters, which gives type 6.
    EXPECT_EQ(north.m_symbolType, 6);
    EXPECT_EQ(north.m_description, "About North Mark");
    EXPECT_EQ(north.m_labelMode, 1);
    EXPECT_EQ(north.m_colour, 0x00FFFFu);
    EXPECT_EQ(host.list.GetAt(1)->m_symbolType, 7);
    EXPECT_EQ(host.list.GetAt(2)->m_symbolType, 0);
    ASSERT_EQ(marks.Rows().size(), 3u);
    EXPECT_EQ(marks.Rows()[0][0], "North Mark");
    EXPECT_EQ(marks.Rows()[0][3], "About North Mark");
    // The name column carries the symbol type and the other three columns carry -1, meaning no
    // picture.
    EXPECT_EQ(marks.RowImages().at(0), (std::vector<int>{6, -1, -1, -1}));
    // Index 2 belonged to "Harbour"; in the marks' database it would point at "East", so it is
    // dropped.
    EXPECT_EQ(host.list.m_activeWaypoint, -1);
    {
        // Nothing of the host's is written before OK.
        tessaly::CWaypointList stored;
        stored.LoadSettings();
        EXPECT_EQ(stored.m_databaseName, "Harbour");
        EXPECT_EQ(stored.m_activeWaypoint, 2);
    }

    // Loading the same file again renews the marks instead of listing them twice.
    ASSERT_TRUE(marks.Load(path));
    EXPECT_EQ(host.list.GetSize(), 3);
    // No marks database has been kept yet, so the name is still found taken and the question comes
    // a second time. After OK the next dialog finds its own database and asks nothing.
    EXPECT_EQ(keepBoth.asked.size(), 2u);

    EXPECT_TRUE(marks.Ok());
    EXPECT_EQ(ReadFileBytes(GetWaypointsFolder() + "Marks2024(2).WPL"), "North Mark\nSolentMark_Wpt12_Wpt12\nEast\n");
    EXPECT_EQ(ReadFileBytes(GetWaypointsFolder() + "Marks2024.WPL"), "Existing\n");
    EXPECT_TRUE(fs::exists(GetWaypointsFolder() + "SolentMark_Wpt12_Wpt12.WAY"));
    tessaly::CWaypointList stored;
    stored.LoadSettings();
    EXPECT_EQ(stored.m_databaseName, "Marks2024(2)");

    // A new start opens the marks kept; Cancel goes back to the database of the settings.
    ListGuard again;
    again.list.LoadSettings();
    tessaly::SolentMarks second(&again.list);
    second.Start();
    EXPECT_EQ(again.list.GetSize(), 3);
    // The marks kept take the file again, renewed, not listed twice.
    ASSERT_TRUE(second.Load(path));
    EXPECT_EQ(keepBoth.asked.size(), 2u);  // the marks' own database is not asked about
    EXPECT_EQ(again.list.m_databaseName, "Marks2024(2)");
    EXPECT_EQ(again.list.GetSize(), 3);
    // Changed in memory alone, so the name seen after Cancel must come from what the constructor
    // noted.
    again.list.m_databaseName = "Changed";
    second.Cancel();
    EXPECT_EQ(again.list.m_databaseName, "Marks2024(2)");
    EXPECT_EQ(again.list.GetSize(), 3);
}

TEST(TessalySolentMarks, OkWithoutMarksGivesTheHostItsDatabaseBack)
{
    TessalyTestDrive drive;
    tessaly::CWaypoint buoy;
    buoy.SetDefaults();
    buoy.m_fileTitle = "Buoy";
    EXPECT_EQ(buoy.WriteFile(), SaveOutcome::kWritten);
    WriteFileBytes(GetWaypointsFolder() + "Harbour.WPL", "Buoy\n");
    ListGuard host;
    host.list.m_databaseName = "Harbour";
    host.list.ReadDatabase();
    host.list.SaveSettings();

    tessaly::SolentMarks marks(&host.list);
    marks.Start();
    EXPECT_EQ(host.list.GetSize(), 0);
    // Success although nothing is saved: without marks OK acts as Cancel and reads "Harbour" back.
    EXPECT_TRUE(marks.Ok());
    EXPECT_EQ(host.list.m_databaseName, "Harbour");
    EXPECT_EQ(Titles(host.list), std::vector<std::string>{"Buoy"});
    EXPECT_EQ(ReadFileBytes(GetWaypointsFolder() + "Harbour.WPL"), "Buoy\n");
    CConfigFile settings;
    // The open fails because the settings file was not created.
    EXPECT_FALSE(settings.OpenForRead(tessaly::SolentMarks::kSettingsName));
}

TEST(TessalySolentMarks, CancelAfterLoadsGivesBackTheDatabaseAndActiveWaypoint)
{
    TessalyTestDrive drive;
    for (const char* title : {"Buoy", "Pier", "Kept"}) {
        tessaly::CWaypoint waypoint;
        waypoint.SetDefaults();
        waypoint.m_fileTitle = title;
        EXPECT_EQ(waypoint.WriteFile(), SaveOutcome::kWritten);
    }
    WriteFileBytes(GetWaypointsFolder() + "Harbour.WPL", "Buoy\nPier\n");
    WriteFileBytes(GetWaypointsFolder() + "Marks2023.WPL", "Kept\n");
    {
        // Marks kept by an earlier OK; the host has gone back to its own database since.
        CConfigFile settings;
        // Written by hand in the form OK leaves it, so Start finds a marks database other than the
        // list's own.
        ASSERT_TRUE(settings.OpenForWrite(tessaly::SolentMarks::kSettingsName));
        settings.WriteText("File Name", "Marks2023");
        ASSERT_TRUE(settings.Close());
    }
    ListGuard host;
    host.list.m_databaseName = "Harbour";
    host.list.ReadDatabase();
    host.list.m_activeWaypoint = 1;
    host.list.SaveSettings();
    const std::string settingsBefore = ReadFileBytes(CConfigFile().MakeFilePath("Waypoint List"));

    const std::string first = drive.drive.path().string() + "/Marks2024.gpx";
    const std::string second = drive.drive.path().string() + "/Marks2025.gpx";
    WriteFileBytes(first, Gpx({{"North", "R"}}));
    WriteFileBytes(second, Gpx({{"South", "G"}, {"East", "Y"}}));

    tessaly::SolentMarks marks(&host.list);
    marks.Start();
    EXPECT_EQ(host.list.m_databaseName, "Marks2023");
    EXPECT_EQ(host.list.m_activeWaypoint, -1);  // index 1 named a waypoint of Harbour
    // No database on disk has the name of either file, so neither load asks a question and both
    // use the plain file title.
    ASSERT_TRUE(marks.Load(first));
    ASSERT_TRUE(marks.Load(second));
    EXPECT_EQ(host.list.m_databaseName, "Marks2025");
    // Goes back past Start and both loads to what the constructor noted, and reads the two
    // waypoints of "Harbour" from disk again.
    marks.Cancel();
    EXPECT_EQ(host.list.m_databaseName, "Harbour");
    EXPECT_EQ(Titles(host.list), (std::vector<std::string>{"Buoy", "Pier"}));
    EXPECT_EQ(host.list.m_activeWaypoint, 1);
    EXPECT_EQ(ReadFileBytes(CConfigFile().MakeFilePath("Waypoint List")), settingsBefore);
    EXPECT_FALSE(fs::exists(GetWaypointsFolder() + "Marks2025.WPL"));
}

TEST(TessalySolentMarks, TwoMarksOfOneNameInAFileStayTwo)
{
    TessalyTestDrive drive;
    ListGuard host;
    const std::string path = drive.drive.path().string() + "/Posts.gpx";
    // The two posts share a name but lie at 50.70 and 50.71 degrees, with types 0 and 1.
    WriteFileBytes(path, Gpx({{"Post", "R"}, {"Post", "G"}, {"Beacon", ""}}));
    tessaly::SolentMarks marks(&host.list);
    marks.Start();
    ASSERT_TRUE(marks.Load(path));
    ASSERT_EQ(host.list.GetSize(), 3);
    EXPECT_EQ(host.list.GetAt(0)->m_symbolType, 0);
    EXPECT_EQ(host.list.GetAt(1)->m_symbolType, 1);
    EXPECT_NE(host.list.GetAt(0)->m_latitude, host.list.GetAt(1)->m_latitude);
    // Compared without case, because titles that differ by case alone could still name one file.
    EXPECT_FALSE(EqualsNoCase(host.list.GetAt(0)->m_fileTitle, host.list.GetAt(1)->m_fileTitle));
    EXPECT_TRUE(marks.Ok());

    // Loaded again later: both are renewed in their own files, none added.
    ListGuard again;
    again.list.LoadSettings();
    tessaly::SolentMarks second(&again.list);
    second.Start();
    ASSERT_TRUE(second.Load(path));
    // Equal titles in equal order show that the second load matched its two posts to "Post" and
    // "Post(2)" instead of numbering on to "Post(3)".
    EXPECT_EQ(Titles(again.list), Titles(host.list));
    EXPECT_TRUE(second.Ok());
    EXPECT_EQ(ReadFileBytes(GetWaypointsFolder() + "Posts.WPL"), "Post\nPost(2)\nBeacon\n");
}

TEST(TessalySolentMarks, MarksNeverRewriteAnotherDatabasesWaypointFile)
{
    TessalyTestDrive drive;
    // "East" of the user's own "Harbour" database.
    tessaly::CWaypoint east;
    east.SetDefaults();
    east.m_fileTitle = "East";
    east.m_name = "East";
    east.m_description = "Harbour entrance";
    // 0.8 radians is about 45.8 degrees, far from the mark's 50.7, so a rewrite of this file would
    // show in its bytes.
    east.m_latitude = 0.8;
    east.m_longitude = -0.02;
    EXPECT_EQ(east.WriteFile(), SaveOutcome::kWritten);
    WriteFileBytes(GetWaypointsFolder() + "Harbour.WPL", "East\n");
    const std::string before = ReadFileBytes(GetWaypointsFolder() + "East.WAY");

    ListGuard host;
    const std::string path = drive.drive.path().string() + "/Marks.gpx";
    WriteFileBytes(path, Gpx({{"East", "R"}}));
    tessaly::SolentMarks marks(&host.list);
    marks.Start();
    ASSERT_TRUE(marks.Load(path));
    ASSERT_EQ(host.list.GetSize(), 1);
    EXPECT_EQ(host.list.GetAt(0)->m_name, "East");
    // The number goes into the file title while the name stays "East", so the user sees the mark
    // under its own name.
    EXPECT_EQ(host.list.GetAt(0)->m_fileTitle, "East(2)");
    EXPECT_TRUE(marks.Ok());
    EXPECT_EQ(ReadFileBytes(GetWaypointsFolder() + "East.WAY"), before);
    EXPECT_EQ(ReadFileBytes(GetWaypointsFolder() + "Marks.WPL"), "East(2)\n");
}
