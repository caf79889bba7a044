/*
 * Exercises the extraction of route points into the host's waypoint list, against real files on a
 * test drive. A test first sets up its drive, then the route databases and saved indexes where it
 * needs them, then the host list, and builds the extraction last. The extraction is given the
 * address of the host's list, so commands are checked twice: by the value they return and by what
 * the list then holds. The last test follows one chain of edits to both of its ends, OK and
 * Cancel.
 */
#include "libs/tessaly/WaypointExtraction.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "geodesy/Datum.h"
#include "libs/tessaly/RouteDialogsTestRoutes.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;
namespace fs = std::filesystem;

namespace {

using Buttons = tessaly::WaypointExtraction::Buttons;

// Route databases "Coast" (routes Short: A, B; Long: twelve points) and "Harbour" (Pier: P).
void WriteRouteDatabases()
{
    // Twelve points give "Long" a two-digit count, so the expected "12" cannot be confused with
    // the 2 points of "Short" or the 1 of "Pier".
    std::vector<std::string> twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.push_back("L" + std::to_string(i));
    // What WriteTestRoute returns becomes one line of the database file, so the order of the calls
    // is the order of the route indexes: Short is 0, Long is 1.
    WriteFileBytes(GetRoutesFolder() + "Coast.RFL",
                   WriteTestRoute("Short", {"A", "B"}) + "\n" + WriteTestRoute("Long", twelve) + "\n");
    WriteFileBytes(GetRoutesFolder() + "Harbour.RFL", WriteTestRoute("Pier", {"P"}) + "\n");
}

void SaveIndexes(int database, int route)
{
    // The numbers are stored unchecked, so a case can save an index that no list reaches. A
    // failing ASSERT here leaves only this helper; the calling test carries on.
    CConfigFile settings;
    ASSERT_TRUE(settings.OpenForWrite(tessaly::WaypointExtraction::kSettingsName));
    settings.WriteInt("Route File Index", database);
    settings.WriteInt("Route Index", route);
    ASSERT_TRUE(settings.Close());
}

// The host's waypoint database "Marks" with waypoints W1, W2, W3 (W2 active).
struct HostList {
    // The extraction works on this list by pointer, so a HostList has to be declared before the
    // extraction that uses it and so outlive it.
    tessaly::CWaypointList list;
    HostList()
    {
        std::string text;
        for (const char* name : {"W1", "W2", "W3"}) {
            tessaly::CWaypoint waypoint;
            waypoint.SetDefaults();
            waypoint.m_fileTitle = name;
            waypoint.m_name = name;
            waypoint.m_latitude = 0.9;
            waypoint.m_longitude = -0.02;
            // EXPECT and not ASSERT: a fatal assertion returns from the function, which a
            // constructor does not allow.
            EXPECT_EQ(waypoint.WriteFile(), SaveOutcome::kWritten);
            text += std::string(name) + "\n";
        }
        // The database lists file titles only, so the waypoint files are written before it is
        // read.
        WriteFileBytes(GetWaypointsFolder() + "Marks.WPL", text);
        list.m_databaseName = "Marks";
        list.ReadDatabase();
        // Indexes count from 0, so 1 is W2, the middle row, which has room to move both ways.
        list.m_activeWaypoint = 1;
    }
    ~HostList() { list.RemoveAll(); }
    std::vector<std::string> Names() const
    {
        // Collects display names, not file titles: an added point reads "A" here even when its
        // file title is "A(2)".
        std::vector<std::string> names;
        for (int i = 0; i < list.GetSize(); ++i)
            names.push_back(list.GetAt(i)->m_name);
        return names;
    }
};

}  // namespace

TEST(TessalyWaypointExtraction, SavedIndexesBeyondTheListsChooseTheFirst)
{
    // The two indexes fall back separately. Database 7 becomes 0 while route 1 is kept, giving
    // Long with 12 points; database 1 is kept while route 5 becomes 0, giving Pier with 1.
    struct Case {
        int database, route;
        const char* routeCount;
        std::vector<std::string> routeNames;
    } cases[] = {
        {0, 1, "12", {"Short", "Long"}},
        {7, 1, "12", {"Short", "Long"}},   // first database
        {1, 5, "1", {"Pier"}},             // first route
    };
    for (const Case& c : cases) {
        // Labels a failure with both indexes in one number: database 7 and route 1 show as 71.
        SCOPED_TRACE(c.database * 10 + c.route);
        TessalyTestDrive drive;
        WriteRouteDatabases();
        SaveIndexes(c.database, c.route);
        HostList host;
        tessaly::WaypointExtraction extraction(&host.list, nullptr);
        extraction.Open();
        EXPECT_EQ(extraction.Databases(), (std::vector<std::string>{"Coast", "Harbour"}));
        EXPECT_EQ(extraction.RouteNames(), c.routeNames);
        EXPECT_EQ(extraction.RouteCount(), c.routeCount);
        EXPECT_EQ(extraction.RouteRows().size(), static_cast<std::size_t>(std::stoi(c.routeCount)));
    }
    // A fresh drive without route databases: the lists are empty and the count reads "N/A" instead
    // of a number.
    TessalyTestDrive drive;
    HostList host;
    tessaly::WaypointExtraction empty(&host.list, nullptr);
    empty.Open();
    EXPECT_TRUE(empty.Databases().empty());
    EXPECT_EQ(empty.RouteCount(), "N/A");
    EXPECT_TRUE(empty.RouteRows().empty());
}

TEST(TessalyWaypointExtraction, ColumnsFollowTheDatum)
{
    TessalyTestDrive drive;
    HostList host;
    CSpheroid spheroid;
    CGrid grid;
    CDatum datum;
    // The spheroid, grid and datum are linked before a datum is selected, and all three stay alive
    // as long as the extractions that use them.
    grid.SetSpheroid(&spheroid);
    datum.SetGrid(&grid);
    datum.SelectDatum(GridToGrid, 0, 1);
    tessaly::WaypointExtraction withGrid(&host.list, &datum);
    EXPECT_EQ(withGrid.Columns().size(), 5u);
    EXPECT_EQ(withGrid.WaypointRows().at(0).size(), 5u);
    // The same datum object now has no grid. A second extraction is built after the change, so the
    // test does not depend on when the columns are worked out.
    datum.SelectDatum(-1, 0, 0);
    tessaly::WaypointExtraction geographic(&host.list, &datum);
    EXPECT_EQ(geographic.Columns(), (std::vector<std::string>{"Name", "Latitude", "Longitude"}));
    EXPECT_EQ(geographic.WaypointRows().at(0).size(), 3u);
}

TEST(TessalyWaypointExtraction, ButtonRules)
{
    TessalyTestDrive drive;
    HostList host;
    tessaly::WaypointExtraction extraction(&host.list, nullptr);
    // With three waypoints, row 0 is the first, 1 has neighbours on both sides and 2 is the last.
    // That decides Up and Down, and two selected rows lose both.
    struct Case {
        std::vector<int> route, waypoints;
        Buttons buttons;
    } cases[] = {
        {{0}, {}, {.add = true, .ok = true}},
        {{}, {0}, {.remove = true, .down = true, .ok = true}},
        {{}, {1}, {.up = true, .remove = true, .down = true, .ok = true}},
        {{}, {2}, {.up = true, .remove = true, .ok = true}},
        {{}, {0, 2}, {.remove = true, .ok = true}},
        {{}, {}, {.ok = true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(extraction.ButtonsFor(c.route, c.waypoints), c.buttons);
    // OK follows the list's content and not the selection: once the list is empty, even OK is off.
    host.list.RemoveAll();
    EXPECT_EQ(extraction.ButtonsFor({}, {}), Buttons{});
}

TEST(TessalyWaypointExtraction, AddRemoveUpDownThenOkOrCancel)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        TessalyTestDrive drive;
        WriteRouteDatabases();
        HostList host;
        // A waypoint file "A" of another database: never overwritten by a new waypoint.
        tessaly::CWaypoint other;
        // Occupies the file title "A" outside the host's list, so the point A added below has to
        // become "A(2)" while B needs no suffix.
        other.SetDefaults();
        other.m_fileTitle = "A";
        other.m_name = "Other A";
        EXPECT_EQ(other.WriteFile(), SaveOutcome::kWritten);
        const std::string otherBefore = ReadFileBytes(tessaly::CWaypoint::GetFilePath("A"));

        tessaly::WaypointExtraction extraction(&host.list, nullptr);
        extraction.Open();  // Coast, Short: A, B
        EXPECT_EQ(extraction.Add({0, 1}), 1);
        EXPECT_EQ(host.Names(), (std::vector<std::string>{"W1", "W2", "W3", "A", "B"}));
        EXPECT_EQ(host.list.GetAt(3)->m_fileTitle, "A(2)");
        EXPECT_EQ(extraction.WaypointCount(), "5");

        // Row 4 is B and row 3 is A, so the swap gives W1, W2, W3, B, A and B's new row is 3.
        EXPECT_EQ(extraction.Up({4}), 3);    // B above A
        EXPECT_EQ(extraction.Up({0}), -1);   // the first stays
        EXPECT_EQ(extraction.Down({4}), -1); // the last stays
        // The active index has to go with its waypoint: W2 moves from row 1 to 2, and so does the
        // index.
        EXPECT_EQ(extraction.Down({1}), 2);  // W2 (active) below W3
        EXPECT_EQ(host.list.m_activeWaypoint, 2);
        EXPECT_EQ(host.Names(), (std::vector<std::string>{"W1", "W3", "W2", "B", "A"}));
        {
            TessalyScripted user;
            EXPECT_EQ(extraction.Remove({0, 1}), -1);
            // Must be an ASSERT, because the next line reads element 0.
            ASSERT_EQ(user.boxes.boxes.size(), 1u);
            EXPECT_EQ(user.boxes.boxes[0].text, "Select one Waypoint only");
        }
        // W1 lay above the active waypoint, so W2 slides from row 2 to 1 and the index drops with
        // it. The file of W1 stays on disk, which lets Cancel bring it back.
        EXPECT_EQ(extraction.Remove({0}), 0);
        EXPECT_EQ(host.list.m_activeWaypoint, 1);
        EXPECT_EQ(host.Names(), (std::vector<std::string>{"W3", "W2", "B", "A"}));
        EXPECT_TRUE(fs::exists(tessaly::CWaypoint::GetFilePath("W1")));

        if (ok) {
            EXPECT_EQ(extraction.Up({1}), 0);  // the active W2 to the top
            // Chooses Harbour so that the extraction opened after OK can show that the database
            // index was stored.
            extraction.SelectDatabase(1);
            EXPECT_TRUE(extraction.Ok());
            // The database holds file titles, hence "A(2)" where the list shows the name "A".
            EXPECT_EQ(ReadFileBytes(GetWaypointsFolder() + "Marks.WPL"), "W2\nW3\nB\nA(2)\n");
            EXPECT_TRUE(fs::exists(tessaly::CWaypoint::GetFilePath("A(2)")));
            EXPECT_EQ(ReadFileBytes(tessaly::CWaypoint::GetFilePath("A")), otherBefore);
            tessaly::WaypointExtraction again(&host.list, nullptr);
            again.Open();
            EXPECT_EQ(again.DatabaseIndex(), 1);
            // The active waypoint moved with the new order: the settings pair the two again.
            tessaly::CWaypointList stored;
            // A separate list loads the settings, so the check covers what was stored and not what
            // the host holds in memory.
            stored.LoadSettings();
            EXPECT_EQ(stored.m_databaseName, "Marks");
            EXPECT_EQ(stored.m_activeWaypoint, 0);
        } else {
            // Cancel undoes the whole chain: W1 returns, the old order is restored and the file
            // made for the added point is gone.
            extraction.Cancel();
            EXPECT_EQ(host.Names(), (std::vector<std::string>{"W1", "W2", "W3"}));
            // W2 is the active waypoint again, as in the file's order.
            EXPECT_EQ(host.list.m_activeWaypoint, 1);
            EXPECT_FALSE(fs::exists(tessaly::CWaypoint::GetFilePath("A(2)")));
        }
    }
}
