/*
 * Drives the route database commands from start to finish against a temporary data folder, with
 * scripted answers in place of the user. A test builds routes and a list, queues the typed names,
 * picks or button answers, calls the command, and then checks the questions asked, the list in
 * memory and the files on disk. The scripted user has to exist before the command runs, and its
 * answers are used in the order they were queued. The list is emptied through ListGuard at the end
 * of a test. Several tests are tables of cases, where each case gets a fresh folder so that no
 * files carry over.
 */
#include "libs/tessaly/RouteExports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>

#include "foundation/DataFolders.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "routes/Route.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;
namespace fs = std::filesystem;

namespace {

// Written out again here and not shared with the code under test, so that a change of wording
// there makes these tests fail.
constexpr const char* kOverwrite = "Route database already exists\nare you sure you want to overwrite?";
constexpr const char* kActiveOverwrite = "This is the active route database\nare you sure you want to overwrite?";

// Writes a route with its point file and its properties file and returns the path of the point
// file. The points run north from 50 degrees in steps of 0.1, so no two coincide.
std::string WriteRoute(const std::string& title, int points)
{
    tessaly::CRoute route;
    route.SetDefaultProperties();
    route.SetFileName(title);
    for (int i = 0; i < points; ++i) {
        tessaly::RouteDef p;
        p.Name = "P" + std::to_string(i + 1);
        tessaly::SetPositionFromDegrees(p.Longitude, p.Latitude, 50.0 + 0.1 * i, -1.0);
        route.Add(p);
    }
    EXPECT_EQ(route.WriteFile(), SaveOutcome::kWritten);
    return route.m_filePath;
}

// A database "name" listing routes of the given titles, read into `list`.
void MakeDatabase(tessaly::CRouteList& list, const std::string& name, std::initializer_list<const char*> titles)
{
    // The old routes are dropped before the name changes. AddRoute also writes the database file,
    // so after this helper a file of the given name exists in the routes folder.
    list.RemoveAll();
    list.m_databaseName = name;
    for (const char* title : titles)
        list.AddRoute(WriteRoute(title, 2));
}

std::string SettingsText()
{
    const std::string path = GetMySettingsFolder() + "Route_List.INI";
    // The marker text tells a settings file that was never written from one that was written
    // empty.
    return fs::exists(path) ? ReadFileBytes(path) : std::string("(none)");
}

std::vector<std::string> Names(const tessaly::CRouteList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetSize(); ++i)
        names.push_back(list.GetAt(i)->m_name);
    return names;
}

// Empties the list when the scope ends, which also covers a failed ASSERT that returns from the
// test early.
struct ListGuard {
    tessaly::CRouteList list;
    ~ListGuard() { list.RemoveAll(); }
};

}  // namespace

TEST(TessalyRouteExports, NewRouteDatabaseQuestionsAndResults)
{
    // One row is one run of the command: what is on disk, what the user types and answers, and
    // what must hold afterwards. A row without a question also asserts that no box appeared.
    struct Case {
        const char* what;
        const char* existing;  // database file present beforehand
        std::optional<std::string> typed;
        std::initializer_list<int> answers;
        bool result;
        const char* question;  // asked, or null
        const char* nameAfter;
        bool existingKept;
    } cases[] = {
        {"cancelled", nullptr, std::nullopt, {}, false, nullptr, "Coast", true},
        {"new name", nullptr, "Harbour", {}, true, nullptr, "Harbour", true},
        {"other database, no", "Other", "Other", {notifex::kNo}, false, kOverwrite, "Coast", true},
        {"other database, cancel", "Other", "other", {notifex::kCancel}, false, kOverwrite, "Coast", true},
        {"other database, yes", "Other", "Other", {notifex::kYes}, true, kOverwrite, "Other", false},
        {"open database, yes", "Coast", "COAST", {notifex::kYes}, true, kActiveOverwrite, "COAST", false},
    };
    for (const Case& c : cases) {
        // Declared before the guard, so it is destroyed after it: the list is emptied while the
        // temporary folder still exists.
        TessalyTestDrive drive;
        ListGuard guard;
        tessaly::CRouteList& list = guard.list;
        MakeDatabase(list, "Coast", {"A", "B"});
        list.m_activeRoute = 1;
        // Coast.RFL is already there from MakeDatabase. Another database needs no real content,
        // since the command looks at whether the file exists and does not read it.
        if (c.existing && std::string(c.existing) != "Coast")
            ASSERT_TRUE(WriteFileBytes(drive.RoutesFolder() + c.existing + ".RFL", "x\n"));
        TessalyScripted user;
        // An empty optional plays the user cancelling the name entry.
        user.names.push_back(c.typed);
        user.boxes.Script(c.answers);

        EXPECT_EQ(tessaly::NewRouteDatabase(&list), c.result) << c.what;
        ASSERT_EQ(user.proposed.size(), 1u);
        // One database file in the folder, two with another one: RDB<count + 1>.
        const bool other = c.existing && std::string(c.existing) != "Coast";
        // The proposal counts the database files: Coast alone gives RDB2, and Coast with Other
        // gives RDB3.
        EXPECT_EQ(user.proposed[0], other ? "RDB3" : "RDB2") << c.what;
        EXPECT_EQ(user.askedTitles[0], "Route File");
        if (c.question) {
            ASSERT_EQ(user.boxes.boxes.size(), 1u) << c.what;
            EXPECT_EQ(user.boxes.boxes[0].text, c.question) << c.what;
            EXPECT_EQ(user.boxes.boxes[0].style, 0x300020u);
            EXPECT_EQ(user.boxes.boxes[0].buttons, notifex::Box::Buttons::YesNoCancel);
        } else {
            EXPECT_TRUE(user.boxes.boxes.empty()) << c.what;
        }
        EXPECT_EQ(list.m_databaseName, c.nameAfter) << c.what;
        // After Yes the old file must be gone, even when the typed name differs in case: "COAST"
        // removes Coast.RFL. The new file does not appear yet, because nothing has been added to
        // the new database.
        if (c.existing)
            EXPECT_EQ(fs::exists(drive.RoutesFolder() + c.existing + ".RFL"), c.existingKept) << c.what;
        if (c.result) {
            EXPECT_EQ(list.GetSize(), 0) << c.what;
            EXPECT_EQ(list.m_activeRoute, -1) << c.what;
            // The stored name and index must match the list, so that a later start does not reopen
            // the old database.
            EXPECT_EQ(SettingsText(), "Name = " + std::string(c.nameAfter) + "\r\nActive Route = -1\r\n");
            // The routes keep their files.
            EXPECT_TRUE(fs::exists(drive.RoutesFolder() + "A.RTA"));
        } else {
            // A refusal at either question must leave the routes and the active index exactly as
            // they were.
            EXPECT_EQ(list.GetSize(), 2) << c.what;
            EXPECT_EQ(list.m_activeRoute, 1) << c.what;
        }
    }
}

// A typed name with parent folder steps must be reduced to a plain file name. Both the name kept
// in the list and the folder of the resulting database path are checked.
TEST(TessalyRouteExports, NewRouteDatabaseNameNeverLeavesTheRoutesFolder)
{
    TessalyTestDrive drive;
    ListGuard guard;
    TessalyScripted user;
    user.names.push_back("../../Escape");
    ASSERT_TRUE(tessaly::NewRouteDatabase(&guard.list));
    EXPECT_EQ(guard.list.m_databaseName.find('/'), std::string::npos);
    EXPECT_EQ(fs::path(guard.list.GetDatabasePath()).parent_path(), fs::path(drive.RoutesFolder()).parent_path());
}

TEST(TessalyRouteExports, NewRouteFileProposesTheFirstFreeName)
{
    // The cases cover an empty folder, a gap in the numbers, and a file with an unrelated name
    // that still counts: RT1 and Other are two files, so the proposal is RT3.
    struct Case {
        std::initializer_list<const char*> present;
        const char* proposal;
    } cases[] = {{{}, "RT1"}, {{"RT1", "RT2", "RT5"}, "RT4"}, {{"RT1", "Other"}, "RT3"}};
    for (const Case& c : cases) {
        TessalyTestDrive drive;
        for (const char* title : c.present)
            WriteRoute(title, 2);
        ListGuard guard;
        guard.list.m_databaseName = "Coast";
        TessalyScripted user;
        // An empty entry accepts the proposed name, which the checks below rely on.
        user.names.push_back("");
        EXPECT_TRUE(tessaly::NewRouteFile(&guard.list));
        EXPECT_EQ(user.proposed.at(0), c.proposal);
        ASSERT_EQ(guard.list.GetSize(), 1);
        EXPECT_EQ(guard.list.GetAt(0)->m_name, c.proposal);
        EXPECT_EQ(guard.list.GetAt(0)->GetSize(), 1);
        // The database file already lists the new route although nothing here called
        // WriteDatabase: adding a route writes the list.
        EXPECT_EQ(ReadFileBytes(guard.list.GetDatabasePath()), drive.RoutesFolder() + c.proposal + ".RTA\n");
    }
}

TEST(TessalyRouteExports, NewRouteFileOverExistingFile)
{
    // Covers the ways an existing file can relate to the list: listed, listed and active, or
    // merely present in the folder. The expected order shows that a replaced route moves to the
    // end.
    struct Case {
        const char* what;
        const char* typed;
        int active;
        int answer;
        bool result;
        const char* question;
        std::vector<std::string> names;
        int activeAfter;
    } cases[] = {
        {"listed, no", "B", 2, notifex::kNo, false, kOverwrite, {"A", "B", "C"}, 2},
        {"listed, yes", "B", 2, notifex::kYes, true, kOverwrite, {"A", "C", "B"}, 1},
        {"active, yes", "B", 1, notifex::kYes, true, kActiveOverwrite, {"A", "C", "B"}, -1},
        {"unlisted file, yes", "D", 0, notifex::kYes, true, kOverwrite, {"A", "B", "C", "D"}, 0},
    };
    for (const Case& c : cases) {
        TessalyTestDrive drive;
        ListGuard guard;
        MakeDatabase(guard.list, "Coast", {"A", "B", "C"});
        // D exists on disk but is not in the list, so replacing it unlists nothing and the active
        // index stays at 0.
        WriteRoute("D", 3);
        guard.list.m_activeRoute = c.active;
        TessalyScripted user;
        user.names.push_back(c.typed);
        user.boxes.Script({c.answer});

        EXPECT_EQ(tessaly::NewRouteFile(&guard.list), c.result) << c.what;
        ASSERT_EQ(user.boxes.boxes.size(), 1u) << c.what;
        EXPECT_EQ(user.boxes.boxes[0].text, c.question) << c.what;
        EXPECT_EQ(Names(guard.list), c.names) << c.what;
        // In the "listed, yes" case route 2 is active and route 1 is replaced, so the active index
        // drops to 1 and still means C. When the active route itself is replaced, it becomes -1.
        EXPECT_EQ(guard.list.m_activeRoute, c.activeAfter) << c.what;
        const tessaly::CRoute* fresh = guard.list.GetAt(guard.list.GetSize() - 1);
        if (c.result) {
            // A fresh one-point route in place of the old file's.
            EXPECT_EQ(fresh->GetSize(), 1) << c.what;
            // The old file has been deleted and the new route exists in memory only until it is
            // first saved, so no file may be found at its path.
            EXPECT_FALSE(fs::exists(fresh->m_filePath)) << c.what;
        } else {
            EXPECT_TRUE(fs::exists(drive.RoutesFolder() + c.typed + ".RTA")) << c.what;
        }
    }
}

TEST(TessalyRouteExports, OpenRoutesDatabase)
{
    TessalyTestDrive drive;
    ListGuard guard;
    tessaly::CRouteList& list = guard.list;
    // West is written first and East is left open in the list, so West is a database the user can
    // switch to.
    MakeDatabase(list, "West", {"W1"});
    EXPECT_EQ(list.WriteDatabase(), SaveOutcome::kWritten);
    MakeDatabase(list, "East", {"E1", "E2"});
    list.m_activeRoute = 1;
    EXPECT_EQ(list.WriteDatabase(), SaveOutcome::kWritten);

    TessalyScripted user;
    // Three calls, three picks: a cancelled choice, the open database in another letter case, and
    // finally a different one.
    user.picks = {std::nullopt, "EAST", "West"};
    // The extra file puts the name "EAST" among the choices; the check for an open database must
    // still see it as the same one as "East".
    ASSERT_TRUE(WriteFileBytes(drive.RoutesFolder() + "EAST.RFL", ""));  // another letter case
    EXPECT_FALSE(tessaly::OpenRoutesDatabase(&list));
    ASSERT_EQ(user.choices.size(), 1u);
    EXPECT_EQ(user.choices[0].title, "Select Route Database to Open");
    EXPECT_TRUE(user.choices[0].single);

    EXPECT_FALSE(tessaly::OpenRoutesDatabase(&list));
    ASSERT_EQ(user.boxes.boxes.size(), 1u);
    EXPECT_EQ(user.boxes.boxes[0].text, "EAST is already open");
    EXPECT_EQ(user.boxes.boxes[0].style, 0x300010u);
    // The refusal must come before the list is cleared, so East's two routes are still loaded.
    EXPECT_EQ(list.GetSize(), 2);

    EXPECT_TRUE(tessaly::OpenRoutesDatabase(&list));
    EXPECT_EQ(list.m_databaseName, "West");
    EXPECT_EQ(Names(list), std::vector<std::string>{"W1"});
    // The active index of the old database names no route of this one.
    EXPECT_EQ(list.m_activeRoute, -1);
    EXPECT_EQ(SettingsText(), "Name = West\r\nActive Route = -1\r\n");
}

TEST(TessalyRouteExports, AddRouteDatabaseListsRtaThenRtzFiles)
{
    TessalyTestDrive drive;
    ListGuard guard;
    tessaly::CRouteList& list = guard.list;
    MakeDatabase(list, "Coast", {"Bravo"});
    WriteRoute("Alpha", 3);
    fs::copy_file(fs::path(QUORL_SOURCE_DIR) / "libs/tessaly/testdata/Solent.rtz", drive.RoutesFolder() + "Solent.rtz");
    // A file with a foreign extension, which must not appear among the choices.
    ASSERT_TRUE(WriteFileBytes(drive.RoutesFolder() + "Notes.txt", "not a route"));

    TessalyScripted user;
    // The first pick is already listed and is refused, the second is added, and the third is a
    // cancelled dialog.
    user.picks = {"Bravo.RTA", "Solent.rtz", std::nullopt};
    EXPECT_FALSE(tessaly::AddRouteDatabase(&list));
    ASSERT_EQ(user.choices.size(), 1u);
    EXPECT_EQ(user.choices[0].names, (std::vector<std::string>{"Alpha.RTA", "Bravo.RTA", "Solent.rtz"}));
    ASSERT_EQ(user.boxes.boxes.size(), 1u);
    EXPECT_EQ(user.boxes.boxes[0].text, "Bravo.RTA is already open");

    EXPECT_TRUE(tessaly::AddRouteDatabase(&list));
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_TRUE(list.GetAt(1)->IsRtzRoute());
    // The whole database file is compared: the old entry stays in front and the new path keeps its
    // lower-case extension.
    EXPECT_EQ(ReadFileBytes(list.GetDatabasePath()),
              drive.RoutesFolder() + "Bravo.RTA\n" + drive.RoutesFolder() + "Solent.rtz\n");

    EXPECT_FALSE(tessaly::AddRouteDatabase(&list));
    EXPECT_EQ(list.GetSize(), 2);
}

TEST(TessalyRouteExports, CloseRoutesDatabase)
{
    TessalyTestDrive drive;
    ListGuard guard;
    tessaly::CRouteList& list = guard.list;
    EXPECT_FALSE(tessaly::CloseRoutesDatabase(&list));
    // Without a name and without routes the command must not even create the settings file.
    EXPECT_EQ(SettingsText(), "(none)");  // nothing to close: nothing written

    MakeDatabase(list, "Coast", {"A"});
    list.m_activeRoute = 0;
    EXPECT_TRUE(tessaly::CloseRoutesDatabase(&list));
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(list.m_databaseName, "");
    EXPECT_EQ(SettingsText(), "Name = \r\nActive Route = -1\r\n");
    // Closing forgets the list but deletes no route files.
    EXPECT_TRUE(fs::exists(drive.RoutesFolder() + "A.RTA"));

    // A named database without routes: the result is false, yet the name must still be cleared.
    list.m_databaseName = "Empty";
    EXPECT_FALSE(tessaly::CloseRoutesDatabase(&list));
    EXPECT_EQ(list.m_databaseName, "");
}

TEST(TessalyRouteExports, RemoveRouteAsksHighestFirstAndKeepsTheActiveRoute)
{
    // `asked` gives the order of the questions and `left` the routes that remain. With 1 and 3
    // chosen, R3 must be asked about first, because removing R1 first would move R3 to index 2.
    struct Case {
        const char* what;
        tessaly::CUIntArray indexes;
        std::initializer_list<int> answers;
        int active;
        std::vector<std::string> asked;  // route names in the order asked
        std::vector<std::string> left;
        std::vector<std::string> filesGone;
        int activeAfter;
    } cases[] = {
        {"yes to both", {1, 3}, {notifex::kYes, notifex::kYes}, 2, {"R3", "R1"}, {"R0", "R2", "R4"}, {"R3", "R1"}, 1},
        {"no keeps files", {1, 3}, {notifex::kNo, notifex::kNo}, 4, {"R3", "R1"}, {"R0", "R2", "R4"}, {}, 2},
        {"cancel skips", {1, 3}, {notifex::kCancel, notifex::kYes}, 3, {"ACTIVE R3", "R1"}, {"R0", "R2", "R3", "R4"}, {"R1"}, 2},
        {"active removed", {2}, {notifex::kNo}, 2, {"ACTIVE R2"}, {"R0", "R1", "R3", "R4"}, {}, -1},
        {"any order, repeats and strays", {3, 1, 3, 9}, {notifex::kNo, notifex::kNo}, 0, {"R3", "R1"}, {"R0", "R2", "R4"}, {}, 0},
    };
    for (const Case& c : cases) {
        TessalyTestDrive drive;
        ListGuard guard;
        MakeDatabase(guard.list, "Coast", {"R0", "R1", "R2", "R3", "R4"});
        guard.list.m_activeRoute = c.active;
        TessalyScripted user;
        user.boxes.Script(c.answers);
        // RemoveRoute takes a pointer to a modifiable array, so the constant case data is copied
        // first.
        tessaly::CUIntArray indexes = c.indexes;
        tessaly::RemoveRoute(&guard.list, &indexes);

        std::vector<std::string> asked;
        for (const notifex::Box& box : user.boxes.boxes) {
            EXPECT_EQ(box.style, 0x300020u);
            const std::string prefix = box.text.substr(0, box.text.find('\n'));
            // Cuts the question down to the route name. "Delete ACTIVE Route " is 20 characters
            // long and "Delete Route " is 13; the active form keeps a short mark so the table can
            // tell them apart.
            asked.push_back(prefix.rfind("Delete ACTIVE Route ", 0) == 0 ? "ACTIVE " + prefix.substr(20)
                                                                         : prefix.substr(13));
        }
        EXPECT_EQ(asked, c.asked) << c.what;
        EXPECT_EQ(Names(guard.list), c.left) << c.what;
        // In "cancel skips" route 3 is active and kept, and removing R1 in front of it moves it to
        // index 2. In "yes to both" removing R3 leaves the active index at 2, and removing R1 then
        // makes it 1.
        EXPECT_EQ(guard.list.m_activeRoute, c.activeAfter) << c.what;
        for (const char* title : {"R0", "R1", "R2", "R3", "R4"}) {
            const bool gone = std::find(c.filesGone.begin(), c.filesGone.end(), title) != c.filesGone.end();
            // The point file and the properties file must share one fate: both gone after Yes,
            // both kept after No or Cancel.
            EXPECT_EQ(fs::exists(drive.RoutesFolder() + title + ".RTA"), !gone) << c.what << " " << title;
            EXPECT_EQ(fs::exists(drive.RoutesFolder() + title + ".INI"), !gone) << c.what << " " << title;
        }
    }
    TessalyScripted user;
    // A Yes is queued on purpose: if a question were asked by mistake, it would be answered and
    // recorded as a box.
    user.boxes.Script({notifex::kYes});
    ListGuard guard;
    tessaly::CUIntArray one{0};
    tessaly::RemoveRoute(&guard.list, &one);  // an empty list asks nothing
    tessaly::RemoveRoute(&guard.list, nullptr);
    EXPECT_TRUE(user.boxes.boxes.empty());
}

TEST(TessalyRouteExports, RemoveRouteQuestionText)
{
    TessalyTestDrive drive;
    ListGuard guard;
    MakeDatabase(guard.list, "Coast", {"Only"});
    // No answer is queued, so the box comes back as if it had been cancelled and the route stays.
    TessalyScripted user;
    tessaly::CUIntArray indexes{0};
    tessaly::RemoveRoute(&guard.list, &indexes);
    ASSERT_EQ(user.boxes.boxes.size(), 1u);
    EXPECT_EQ(user.boxes.boxes[0].text,
              "Delete Route Only\n\n\nYes - Permanently\n\nNo  - Remove from list\n\nCancel - Skip Delete\n\n");
    EXPECT_EQ(guard.list.GetSize(), 1);  // unanswered: cancelled
}

TEST(TessalyRouteExports, ExportToCSV)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    tessaly::CRoute route;
    // The slash cannot stay in a file name; the export replaces it with an underscore.
    route.m_name = "Solent/East";
    // A route without points and a null route are treated alike: an error box and false.
    EXPECT_FALSE(tessaly::ExportToCSV(&route));
    EXPECT_FALSE(tessaly::ExportToCSV(nullptr));
    ASSERT_EQ(user.boxes.boxes.size(), 2u);
    EXPECT_EQ(user.boxes.boxes[0].text, "No Data to Export");
    EXPECT_EQ(user.boxes.boxes[0].style, 0x300010u);

    // The second position tests the sign and the precision: with fewer than nine decimals,
    // 179.999999999 would round up to 180.
    for (auto [lat, lon] : {std::pair{50.5, -1.25}, std::pair{-33.9, 179.999999999}}) {
        tessaly::RouteDef p;
        tessaly::SetPositionFromDegrees(p.Longitude, p.Latitude, lat, lon);
        route.Add(p);
    }
    EXPECT_TRUE(tessaly::ExportToCSV(&route));
    const std::string path = GetMyOutputFolder() + "Solent_East.CSV";
    EXPECT_EQ(route.GetCsvPath(), path);
    // Each line holds latitude and then longitude in degrees and ends with a carriage return and
    // line feed, the last line included.
    EXPECT_EQ(ReadFileBytes(path),
              "50.500000000, -1.250000000\r\n-33.900000000, 179.999999999\r\n");
    ASSERT_EQ(user.boxes.boxes.size(), 3u);
    EXPECT_EQ(user.boxes.boxes[2].title, "Export to CSV");
    EXPECT_EQ(user.boxes.boxes[2].text, "CSV Data\n\nWritten to Solent_East.CSV\n\nin Folder " + GetMyOutputFolder());
}

TEST(TessalyRouteExports, LoadRTEFile)
{
    TessalyTestDrive drive;
    ListGuard guard;
    guard.list.m_databaseName = "Coast";
    // A leftover index from the old database, which the import has to reset.
    guard.list.m_activeRoute = 2;

    ::CRouteList program;
    ::CRoute route;
    // The global CRoute and CRouteList are the program's own types, distinct from the tessaly
    // classes of the same names. They are used here to produce a genuine file for the import.
    route.name = "Passage";
    for (auto [lat, lon] : {std::pair{50.0, -1.0}, std::pair{50.2, -1.2}}) {
        ::CWaypoint waypoint;
        waypoint.name = "P";
        // The program's position takes longitude first and is in radians, so the pairs of latitude
        // and longitude in degrees are swapped and converted.
        waypoint.position = {lon * std::numbers::pi / 180.0, lat * std::numbers::pi / 180.0};
        route.AppendPoint(waypoint);
    }
    program.Add(route);
    const std::string path = drive.drive.path().string() + "/Fleet.rte";
    CRouteFile writer;
    ASSERT_EQ(writer.WriteDatabase(path, program), 1);

    TessalyScripted user;
    user.files = {std::nullopt, path};
    EXPECT_FALSE(tessaly::LoadRTEFile(&guard.list));
    ASSERT_EQ(user.fileRequests.size(), 1u);
    EXPECT_EQ(user.fileRequests[0].filter, "Keelora Route File (*.rte)|*.rte||");
    EXPECT_EQ(user.fileRequests[0].defaultExtension, "*.RTE");
    EXPECT_EQ(user.fileRequests[0].initialName, "Coast");
    // Cancelling the file dialog leaves the open database as it was.
    EXPECT_EQ(guard.list.m_databaseName, "Coast");

    EXPECT_TRUE(tessaly::LoadRTEFile(&guard.list));
    // The imported database takes its name from the file, Fleet.rte, while the route inside keeps
    // its own name, "Passage".
    EXPECT_EQ(guard.list.m_databaseName, "Fleet");
    EXPECT_EQ(Names(guard.list), std::vector<std::string>{"Passage"});
    EXPECT_EQ(SettingsText(), "Name = Fleet\r\nActive Route = -1\r\n");
}
