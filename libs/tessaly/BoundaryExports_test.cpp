/*
 * Runs the boundary database functions, the marks CSV text and the classes behind the marks page,
 * general page and list dialog with no user present. A test sets up a TessalyTestDrive, writes
 * boundary and database files into its folder, and queues the answers to name entries, lists, file
 * choices and boxes in a TessalyScripted. It then calls one operation and checks its result, the
 * texts shown, the list in memory and the files on disk. Memory and disk are checked apart because
 * some operations change the list without writing it. The script has to exist before the call that
 * asks.
 */
#include "libs/tessaly/BoundaryExports.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <numbers>
#include <optional>

#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "libs/tessaly/BoundaryMarksCsv.h"
#include "libs/tessaly/BoundaryGeneralPage.h"
#include "libs/tessaly/BoundaryListDialog.h"
#include "libs/tessaly/BoundaryMarksPage.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "foundation/DisplayMode.h"
#include "libs/tessaly/Route.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "platform/Files.h"
#include "routes/Boundary.h"
#include "routes/BoundaryFile.h"
#include "routes/BoundaryList.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;
namespace fs = std::filesystem;

namespace {

// Degrees times this give radians, the unit in which the marks hold latitude and longitude: 180 *
// kDeg is pi.
constexpr double kDeg = std::numbers::pi / 180.0;

std::string Folder()
{
    return GetBoundariesFolder();
}

// Takes latitude before longitude, while SetPositionFromDegrees wants the longitude field first
// and then the latitude field, followed by the degrees as latitude, longitude. Swapping either
// pair still compiles, as they are all doubles.
tessaly::WptDef Mark(const char* name, double latDeg, double lonDeg)
{
    tessaly::WptDef mark;
    mark.Name = name;
    tessaly::SetPositionFromDegrees(mark.Longitude, mark.Latitude, latDeg, lonDeg);
    return mark;
}

// The files of a boundary of that title, named `name` (the title when empty).
void WriteBoundary(const std::string& title, const std::string& name = {})
{
    tessaly::CBoundary boundary;
    boundary.Reset();
    boundary.m_fileTitle = title;
    boundary.m_name = name.empty() ? title : name;
    // Three marks at different positions, so the boundary encloses an area. Tests further down
    // rely on the number: the list dialog shows "3" in its Marks column for such a boundary.
    boundary.Add(Mark("A", 50.0, -1.0));
    boundary.Add(Mark("B", 50.1, -1.0));
    boundary.Add(Mark("C", 50.1, -1.1));
    EXPECT_EQ(boundary.WriteFile(), SaveOutcome::kWritten);
}

// A database file is plain text with one file title per line. The files of each boundary are
// written as well, so that ReadDatabase finds what the lines name. A title used in two databases
// is simply written twice with the same marks.
void WriteDatabase(const std::string& name, std::initializer_list<const char*> titles)
{
    std::string text;
    for (const char* title : titles) {
        WriteBoundary(title);
        text += std::string(title) + "\n";
    }
    WriteFileBytes(Folder() + name + ".BDL", text);
}

// Empties the list on the way out of a scope, also when a failed ASSERT returns from the test
// early, so tests can add boundaries made with new and need no clean-up of their own.
struct ListGuard {
    tessaly::CBoundaryList list;
    ListGuard() = default;
    // The list holding the database `name` as its files have it.
    explicit ListGuard(const std::string& name)
    {
        list.m_databaseName = name;
        list.ReadDatabase();
    }
    ~ListGuard() { list.RemoveAll(); }
};

// Gives the file titles in list order, not the display names. The two differ once a boundary was
// renamed in memory or its name had to be cleaned for the file system.
std::vector<std::string> Titles(const tessaly::CBoundaryList& list)
{
    std::vector<std::string> titles;
    for (int i = 0; i < list.GetSize(); ++i)
        titles.push_back(list.GetAt(i)->m_fileTitle);
    return titles;
}

std::vector<std::string> BoxTexts(const TessalyScripted& script)
{
    std::vector<std::string> texts;
    for (const auto& box : script.boxes.boxes)
        texts.push_back(box.text);
    return texts;
}

// Loads the settings into a fresh list, so the answer is the database name that was saved and not
// the one the list under test holds in memory.
std::string StoredName()
{
    ListGuard stored;
    stored.list.LoadSettings();
    return stored.list.m_databaseName;
}

}  // namespace

TEST(TessalyBoundaryExports, NewDatabaseProposesTheFirstFreeNameAndAsksBeforeReplacing)
{
    struct Case {
        const char* what;
        // What the scripted name entry returns: nullopt stands for a cancelled entry, a text for
        // the name typed.
        std::optional<std::string> typed;
        std::initializer_list<int> answers;
        bool result;
        bool asked;
        // The list starts as "Old" with one boundary. A refusal at any question has to leave both
        // as they were, so the three failing rows expect "Old" and 1.
        const char* nameAfter;
        int sizeAfter;
    } cases[] = {
        {"proposal kept", "", {}, true, false, "BOUNDARY2", 0},
        {"cancelled", std::nullopt, {}, false, false, "Old", 1},
        {"existing, yes", "boundary3", {notifex::kYes}, true, true, "boundary3", 0},
        {"existing, no", "BOUNDARY3", {notifex::kNo}, false, true, "Old", 1},
        {"existing, cancel", "BOUNDARY3", {notifex::kCancel}, false, true, "Old", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TessalyTestDrive drive;
        // BOUNDARY1 and BOUNDARY3 exist, so the first free number is 2. A proposal that only
        // counted the files would be BOUNDARY3 and would collide.
        WriteDatabase("BOUNDARY1", {"Zone"});
        WriteDatabase("BOUNDARY3", {"Zone"});
        ListGuard guard;
        guard.list.m_databaseName = "Old";
        auto* zone = new tessaly::CBoundary;
        zone->Open("Zone");
        guard.list.Add(zone);
        TessalyScripted script;
        script.names = {c.typed};
        script.boxes.Script(c.answers);
        EXPECT_EQ(tessaly::NewBoundaryDatabase(&guard.list), c.result);
        EXPECT_EQ(script.proposed.at(0), "BOUNDARY2");
        EXPECT_EQ(script.askedTitles.at(0), "Boundary Database File");
        EXPECT_EQ(script.boxes.boxes.size(), c.asked ? 1u : 0u);
        EXPECT_EQ(guard.list.m_databaseName, c.nameAfter);
        EXPECT_EQ(guard.list.GetSize(), c.sizeAfter);
        // The old file goes only after a question answered Yes. In the "proposal kept" row the
        // call succeeds without a question, and BOUNDARY3.BDL has to survive. The typed
        // "boundary3" removes BOUNDARY3.BDL because the lookup ignores letter case.
        EXPECT_EQ(fs::exists(Folder() + "BOUNDARY3.BDL"), !(c.asked && c.result));
        // Replacing a database removes its list of titles and not the boundaries it names, which
        // another database may name too, as BOUNDARY1 does with Zone here.
        EXPECT_TRUE(fs::exists(Folder() + "Zone.BDA"));
    }
}

TEST(TessalyBoundaryExports, OpenCloseAndAvailability)
{
    TessalyTestDrive drive;
    EXPECT_FALSE(tessaly::BoundaryListFilesAvailable());
    WriteDatabase("Range", {"North", "South"});
    EXPECT_TRUE(tessaly::BoundaryListFilesAvailable());
    ListGuard guard;
    // Gives the list a database name without reading the file, so it holds no boundaries. That is
    // the state in which CloseBoundaryDatabase returns false and leaves the name alone.
    guard.list.m_databaseName = "range";
    guard.list.SaveSettings();
    EXPECT_FALSE(tessaly::CloseBoundaryDatabase(&guard.list));
    EXPECT_EQ(guard.list.m_databaseName, "range");
    {
        TessalyScripted script;
        script.picks = {std::string("Range")};
        // The list calls its database "range" and the pick is "Range": the check for an already
        // open database ignores letter case, so this counts as the same one.
        EXPECT_FALSE(tessaly::OpenBoundaryDatabase(&guard.list));
        EXPECT_EQ(BoxTexts(script), std::vector<std::string>{"Range is already open"});
        EXPECT_EQ(script.choices.at(0).title, "Select Boundary Database to Open");
    }
    // Another name in the list lets the same pick through. Opening then reads both boundaries and
    // saves "Range" as the current database, which StoredName confirms from the settings.
    guard.list.m_databaseName = "Other";
    TessalyScripted script;
    script.picks = {std::string("Range")};
    EXPECT_TRUE(tessaly::OpenBoundaryDatabase(&guard.list));
    EXPECT_EQ(Titles(guard.list), (std::vector<std::string>{"North", "South"}));
    EXPECT_EQ(StoredName(), "Range");

    EXPECT_TRUE(tessaly::CloseBoundaryDatabase(&guard.list));
    EXPECT_EQ(guard.list.GetSize(), 0);
    EXPECT_EQ(StoredName(), "");
    // Closing only makes the list forget the database; the file stays and can be opened again.
    EXPECT_TRUE(fs::exists(Folder() + "Range.BDL"));
}

TEST(TessalyBoundaryExports, SaveDatabaseAsAsksOnlyForAnExistingName)
{
    struct Case {
        const char* name;
        std::initializer_list<int> answers;
        bool result;
        bool asked;
        std::vector<std::string> databases;  // afterwards
    } cases[] = {
        {"Fresh", {}, true, false, {"Fresh", "Range"}},
        {"range", {notifex::kYes}, true, true, {"range"}},  // overwritten, not listed twice
        {"Range", {notifex::kNo}, false, true, {"Range"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TessalyTestDrive drive;
        WriteDatabase("Range", {"Old"});
        WriteBoundary("North");
        ListGuard guard;
        auto* north = new tessaly::CBoundary;
        north->Open("North");
        guard.list.Add(north);
        TessalyScripted script;
        script.boxes.Script(c.answers);
        EXPECT_EQ(tessaly::SaveBoundaryDatabaseAs(c.name, &guard.list), c.result);
        // The question repeats the name as given to the call, not as the file is spelled: "range
        // already Exists", although the file is Range.BDL.
        EXPECT_EQ(BoxTexts(script), c.asked ? std::vector<std::string>{std::string(c.name) +
                                                                        " already Exists do you wish to overwrite"}
                                            : std::vector<std::string>{});
        if (c.result) {
            EXPECT_EQ(StoredName(), c.name);
            // Dereferenced without a check, so the file must exist in some spelling when the call
            // reported success. The content is the list's one title, North, in place of Old.
            EXPECT_EQ(ReadFileBytes(*platform::FindIgnoringCase(Folder() + c.name + ".BDL")), "North\n");
        } else {
            EXPECT_EQ(ReadFileBytes(Folder() + "Range.BDL"), "Old\n");
        }
        EXPECT_EQ(tessaly::ListFolderTitles(Folder(), "BDL"), c.databases);
    }
}

TEST(TessalyBoundaryExports, SaveBoundaryAsAsksAgainAfterNo)
{
    TessalyTestDrive drive;
    WriteDatabase("Range", {"Old"});
    WriteBoundary("North");
    ListGuard guard;
    guard.list.m_databaseName = "Mine";
    auto* north = new tessaly::CBoundary;
    north->Open("North");
    guard.list.Add(north);
    const std::string question = "Database with the name Range already exists\nare you sure you want to overwrite?";
    {
        TessalyScripted script;
        // The same taken name is entered twice. No goes round the loop and opens the name entry
        // again; Cancel at the second question ends the call before anything is removed.
        script.names = {std::string("Range"), std::string("Range")};
        script.boxes.Script({notifex::kNo, notifex::kCancel});
        EXPECT_FALSE(tessaly::SaveBoundaryAs(&guard.list));
        // The proposal is "Mine" both times because the loop starts again from the list's own
        // name, which is not changed until a name is accepted. The rejected "Range" is not offered
        // back.
        EXPECT_EQ(script.proposed, (std::vector<std::string>{"Mine", "Mine"}));
        EXPECT_EQ(BoxTexts(script), (std::vector<std::string>{question, question}));
        EXPECT_EQ(ReadFileBytes(Folder() + "Range.BDL"), "Old\n");
        EXPECT_EQ(guard.list.m_databaseName, "Mine");
    }
    TessalyScripted script;
    script.names = {std::string("Range"), std::string("Second")};
    // One answer is enough: Range asks and gets No, then Second is free and is saved without a
    // question.
    script.boxes.Script({notifex::kNo});
    EXPECT_TRUE(tessaly::SaveBoundaryAs(&guard.list));
    EXPECT_EQ(guard.list.m_databaseName, "Second");
    EXPECT_EQ(ReadFileBytes(Folder() + "Second.BDL"), "North\n");
    EXPECT_EQ(StoredName(), "Second");
}

TEST(TessalyBoundaryExports, AddByMouseAppendsTheCurrentBoundaryWithItsFirstMark)
{
    TessalyTestDrive drive;
    // The files of BOUNDARY1 and BOUNDARY2 exist, so the first free default name is BOUNDARY3.
    // Zone takes a place in the list but no number.
    WriteDatabase("Range", {"BOUNDARY1", "BOUNDARY2", "Zone"});
    ListGuard guard("Range");
    ASSERT_EQ(guard.list.GetSize(), 3);
    tessaly::AddBoundaryByMouse(&guard.list);
    ASSERT_EQ(guard.list.GetSize(), 4);
    const tessaly::CBoundary* added = guard.list.GetAt(3);
    EXPECT_EQ(added->m_fileTitle, "BOUNDARY3");
    EXPECT_EQ(added->m_name, "BOUNDARY3");
    ASSERT_EQ(added->GetSize(), 1);
    EXPECT_EQ(added->GetAt(0).Name, "BM1");
    EXPECT_EQ(added->GetAt(0).Latitude, 0.0);
    EXPECT_EQ(added->GetAt(0).Longitude, 0.0);
    EXPECT_EQ(guard.list.m_currentBoundary, 3);
    EXPECT_EQ(added->m_currentMark, 0);
    // Its mark has no position yet: no file every reader would find empty is written.
    EXPECT_FALSE(fs::exists(Folder() + "BOUNDARY3.BDA"));
    // The database already names BOUNDARY3 although that boundary has no BDA file yet. The file
    // follows once its marks have positions, as the end of this test shows.
    EXPECT_EQ(ReadFileBytes(Folder() + "Range.BDL"), "BOUNDARY1\nBOUNDARY2\nZone\nBOUNDARY3\n");
    // A second one before the first is placed takes the next name.
    tessaly::AddBoundaryByMouse(&guard.list);
    ASSERT_EQ(guard.list.GetSize(), 5);
    // With no BOUNDARY3.BDA in the folder, a search of the files alone would give BOUNDARY3 again.
    // The number 4 comes from adding the titles in the list to the names that count as taken.
    EXPECT_EQ(guard.list.GetAt(4)->m_fileTitle, "BOUNDARY4");
    guard.list.RemoveAt(4);

    // The host places the mark and adds a second: both are kept on the next load.
    tessaly::CBoundary* placed = guard.list.GetAt(3);
    // ElementAt gives access to the mark in place, so this moves the boundary's own mark away from
    // 0, 0 before the files are written.
    tessaly::SetPositionFromDegrees(placed->ElementAt(0).Longitude, placed->ElementAt(0).Latitude, 50.5, -1.25);
    placed->Add(Mark("BM2", 50.6, -1.25));
    EXPECT_EQ(placed->WriteFile(), SaveOutcome::kWritten);
    tessaly::CBoundary read;
    ASSERT_TRUE(read.Open("BOUNDARY3"));
    EXPECT_EQ(read.GetSize(), 2);
}

TEST(TessalyBoundaryExports, AppendOffersOnlyFilesOutsideTheList)
{
    TessalyTestDrive drive;
    WriteDatabase("Range", {"North"});
    WriteBoundary("Zones-East(1)", "East");  // imported: its title is not its name
    WriteBoundary("South");
    WriteBoundary("West");
    ListGuard guard("Range");
    // Changes the display name in memory only. AppendBoundary compares file titles, so North still
    // counts as listed; a comparison by name would offer it a second time.
    guard.list.GetAt(0)->m_name = "Renamed";
    auto* east = new tessaly::CBoundary;
    east->Open("Zones-East(1)");
    guard.list.Add(east);
    {
        TessalyScripted script;
        // The bar separates two picks. They are named in the opposite order to the offer, yet the
        // boundaries end up appended as offered, South and then West.
        script.picks = {std::string("West|South")};
        EXPECT_TRUE(tessaly::AppendBoundary(&guard.list));
        ASSERT_EQ(script.choices.size(), 1u);
        EXPECT_EQ(script.choices[0].names, (std::vector<std::string>{"South", "West"}));
        EXPECT_FALSE(script.choices[0].single);
        EXPECT_EQ(Titles(guard.list), (std::vector<std::string>{"North", "Zones-East(1)", "South", "West"}));
        EXPECT_EQ(ReadFileBytes(Folder() + "Range.BDL"), "North\nZones-East(1)\nSouth\nWest\n");
    }
    TessalyScripted script;
    // All four boundary files are in the list by now, so nothing is left to offer: the call shows
    // its error and returns before a selection list is opened.
    EXPECT_FALSE(tessaly::AppendBoundary(&guard.list));
    EXPECT_EQ(BoxTexts(script), std::vector<std::string>{"No New Boundary Files to Append"});
    EXPECT_TRUE(script.choices.empty());
}

TEST(TessalyBoundaryExports, DeleteAsksOnceAndEmptiesTheListWhenItsDatabaseGoes)
{
    struct Case {
        const char* what;
        std::string picks;
        std::initializer_list<int> answers;
        std::string question;
        bool result;
        // Whether the list's own database, Range, is among those deleted. Only then is the list
        // emptied; deleting Other leaves North in it.
        bool ownDeleted;
    } cases[] = {
        {"one", "Other", {notifex::kYes}, "Are you sure you want to delete Other", true, false},
        {"two with its own", "Other|Range", {notifex::kYes},
         "Are you sure you want to delete the following Databases ?\n - Other\n - Range\n", true, true},
        {"declined", "Range", {notifex::kNo}, "Are you sure you want to delete Range", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TessalyTestDrive drive;
        WriteDatabase("Range", {"North"});
        WriteDatabase("Other", {"South"});
        ListGuard guard;
        guard.list.m_databaseName = "Range";
        guard.list.ReadDatabase();
        TessalyScripted script;
        script.picks = {c.picks};
        script.boxes.Script(c.answers);
        EXPECT_EQ(tessaly::DeleteBoundaryList(&guard.list), c.result);
        EXPECT_EQ(script.choices.at(0).title, "Select Boundary files to delete");
        // One box covers the whole selection. A single database is named in the sentence, several
        // are listed one per line with a leading dash.
        EXPECT_EQ(BoxTexts(script), std::vector<std::string>{c.question});
        EXPECT_EQ(fs::exists(Folder() + "Other.BDL"), !c.result);
        EXPECT_EQ(guard.list.GetSize(), c.ownDeleted ? 0 : 1);
        EXPECT_EQ(ReadFileBytes(Folder() + "Range.BDL"), c.ownDeleted ? "" : "North\n");
        // Deleting a database leaves the files of its boundaries, here the BDA of North and the
        // INI of South, so they can be appended to another list later.
        EXPECT_TRUE(fs::exists(Folder() + "North.BDA"));
        EXPECT_TRUE(fs::exists(Folder() + "South.INI"));
    }
}

TEST(TessalyBoundaryExports, LegacyImportAsksBeforeWritingAnything)
{
    // Builds the binary file with the global ::CBoundaryList and ::CBoundary from routes/, which
    // are different types from those of the same names in tessaly. Dropping the leading colons or
    // adding a using-directive for tessaly would mix them up.
    auto programFile = [] {
        ::CBoundaryList list;
        for (const char* name : {"North", "South"}) {
            ::CBoundary boundary;
            boundary.name = name;
            for (int i = 0; i < 3; ++i) {
                BoundaryMarkDef mark;
                mark.name = std::string(name) + std::to_string(i + 1);
                // The position is longitude first, then latitude, in radians. The three marks of a
                // boundary run from 50.0 N 1.0 W to 50.2 N 1.2 W.
                mark.position = {(-1.0 - 0.1 * i) * kDeg, (50.0 + 0.1 * i) * kDeg};
                boundary.AddMark(mark);
            }
            list.Add(boundary);
        }
        return ::CBoundaryFile::DatabaseBytes(list);
    };
    struct Case {
        const char* what;
        bool existing;
        std::initializer_list<int> answers;
        std::vector<std::string> boxes;
        bool imported;
    } cases[] = {
        {"new", false, {}, {"2 Boundaries found in Zones.bdy"}, true},
        {"overwrite, yes", true, {notifex::kYes},
         {"Zones already Exists do you wish to overwrite", "2 Boundaries found in Zones.bdy"}, true},
        {"overwrite, no", true, {notifex::kNo}, {"Zones already Exists do you wish to overwrite"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TessalyTestDrive drive;
        // A content the import would never produce from North and South, so reading it back tells
        // whether the database was replaced.
        if (c.existing)
            WriteFileBytes(Folder() + "Zones.BDL", "Elsewhere\n");
        const std::string path = drive.drive.path().string() + "/Zones.bdy";
        WriteFileBytes(path, programFile());
        TessalyScripted script;
        script.files = {path};
        script.boxes.Script(c.answers);
        tessaly::ReadDatabaseBDYFile();
        EXPECT_EQ(BoxTexts(script), c.boxes);
        EXPECT_EQ(script.fileRequests.at(0).filter, "Keelora Boundary File (*.bdy)|*.bdy||");
        std::vector<std::string> marks;
        ListFolderFiles(Folder(), "BDA", marks);
        // Each imported boundary gets one BDA file, two in all. Zero after a declined overwrite
        // shows that the question comes before the import writes anything, which is the order
        // ReadDatabaseBDYFile has to keep.
        EXPECT_EQ(marks.size(), c.imported ? 2u : 0u);
        EXPECT_EQ(ReadFileBytes(Folder() + "Zones.BDL") == "Elsewhere\n", !c.imported);
        if (c.imported) {
            // The import works on a list of its own, yet it saves the settings: the new database
            // becomes the stored one although no host list was passed in.
            EXPECT_EQ(StoredName(), "Zones");
        }
    }
    // A database its writer refuses (a pipe where it goes): the refusal is said once by the
    // database's name, no boundary's files are written, and nothing is reported found.
    TessalyTestDrive drive;
    // ASSERT, because without the pipe in place the rest would be an ordinary import and the
    // checks below would mean nothing.
    ASSERT_EQ(::mkfifo((Folder() + "Zones.BDL").c_str(), 0600), 0);
    const std::string path = drive.drive.path().string() + "/Zones.bdy";
    WriteFileBytes(path, programFile());
    TessalyScripted script;
    script.files = {path};
    script.boxes.Script({notifex::kYes});  // overwrite, when the blocked name is asked about
    tessaly::ReadDatabaseBDYFile();
    std::vector<std::string> said;
    // The overwrite question may or may not appear for a pipe, so it is filtered out and what
    // remains must be exactly the one refusal. A "Boundaries found" box would make it two.
    for (const std::string& text : BoxTexts(script))
        if (text.find("do you wish to overwrite") == std::string::npos)
            said.push_back(text);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(Folder() + "Zones.BDL"), std::string::npos) << said[0];
    std::vector<std::string> marks;
    ListFolderFiles(Folder(), "BDA", marks);
    EXPECT_TRUE(marks.empty());
    fs::remove(Folder() + "Zones.BDL");
}

TEST(TessalyBoundaryMarksCsv, ExactTextClosingTheRing)
{
    struct Case {
        const char* what;
        std::vector<tessaly::WptDef> marks;
        std::string text;
    } cases[] = {
        {"ring closed by the first mark again",
         {Mark("A", 50.5, -2.25), Mark("B", 50.75, -2.25), Mark("C", 50.75, -2.5)},
         "A, 50.500000000000, -2.250000000000\r\n"
         "B, 50.750000000000, -2.250000000000\r\n"
         "C, 50.750000000000, -2.500000000000\r\n"
         "A, 50.500000000000, -2.250000000000\r\n"},
        {"single mark", {Mark("Only", 1.5, 2.5)}, "Only, 1.500000000000, 2.500000000000\r\n"},
        {"already closed, under another name",
         {Mark("A", 50.5, -2.25), Mark("B", 50.75, -2.25), Mark("Back", 50.5, -2.25)},
         "A, 50.500000000000, -2.250000000000\r\n"
         "B, 50.750000000000, -2.250000000000\r\n"
         "Back, 50.500000000000, -2.250000000000\r\n"},
        {"names that hold commas or quotes",
         {Mark("Buoy, west", 10.0, 20.0), Mark("\"Q\"", 11.0, 21.0)},
         "\"Buoy, west\", 10.000000000000, 20.000000000000\r\n"
         "\"\"\"Q\"\"\", 11.000000000000, 21.000000000000\r\n"
         "\"Buoy, west\", 10.000000000000, 20.000000000000\r\n"},
        {"no marks", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tessaly::CBoundary boundary;
        for (const auto& mark : c.marks)
            boundary.Add(mark);
        EXPECT_EQ(tessaly::BoundaryMarksCsvText(boundary), c.text);
    }
}

TEST(TessalyBoundaryMarksCsv, ExportWritesTheFileUnderACleanNameAndSaysWhere)
{
    TessalyTestDrive drive;
    tessaly::CBoundary boundary;
    // The name would lead out of the output folder if used as it is. Cleaning turns the slash into
    // an underscore, and ".._Range" is an ordinary file name inside the folder.
    boundary.m_name = "../Range";
    boundary.Add(Mark("A", 50.5, -2.25));
    TessalyScripted script;
    EXPECT_TRUE(tessaly::ExportBoundaryMarksToCsv(boundary));
    const std::string folder = GetMyOutputFolder();
    EXPECT_EQ(ReadFileBytes(folder + ".._Range.CSV"), "A, 50.500000000000, -2.250000000000\r\n");
    ASSERT_EQ(script.boxes.boxes.size(), 1u);
    EXPECT_EQ(script.boxes.boxes[0].title, "Create CSV File");
    // The message spells the extension in small letters while the file on disk has ".CSV"; both
    // spellings are compared exactly.
    EXPECT_EQ(script.boxes.boxes[0].text, "Boundary File .._Range.csv\nWritten to " + folder + "\r\n");
}

namespace {

// A boundary "Range" with marks of these names, its files written.
struct MarkedBoundary {
    tessaly::CBoundary boundary;
    explicit MarkedBoundary(std::initializer_list<const char*> names)
    {
        boundary.Reset();
        boundary.m_fileTitle = "Range";
        boundary.m_name = "Range";
        // Marks go north in steps of 0.1 degrees: three names lie at 50.0, 50.1 and 50.2 N, all on
        // 1 W. The midpoint test below counts on these values.
        double lat = 50.0;
        for (const char* name : names) {
            boundary.Add(Mark(name, lat, -1.0));
            lat += 0.1;
        }
        EXPECT_EQ(boundary.WriteFile(), SaveOutcome::kWritten);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < boundary.GetSize(); ++i)
            names.push_back(boundary.GetAt(i).Name);
        return names;
    }
    std::vector<std::string> NamesOnFile() const
    {
        // Reads the files into a second boundary, so the names are those last written and not the
        // ones in memory. Comparing this with Names() shows which page operations save at once.
        tessaly::CBoundary read;
        read.Open("Range");
        std::vector<std::string> names;
        for (int i = 0; i < read.GetSize(); ++i)
            names.push_back(read.GetAt(i).Name);
        return names;
    }
};

// The mark dialog, answered: OK with a new name (empty: the proposal kept) at 51 N 2 W, or cancel.
tessaly::BoundaryMarksPage::EditMark Answer(std::optional<std::string> name, std::vector<std::string>* proposals)
{
    // The returned function keeps the pointer to the vector, which therefore has to outlive the
    // page it is given to.
    return [name, proposals](tessaly::WptDef& mark) {
        // Recorded before the cancel check, so a proposal counts even when the dialog is then
        // cancelled.
        proposals->push_back(mark.Name);
        if (!name)
            return false;
        if (!name->empty())
            mark.Name = *name;
        tessaly::SetPositionFromDegrees(mark.Longitude, mark.Latitude, 51.0, -2.0);
        return true;
    };
}

}  // namespace

TEST(TessalyBoundaryMarksPage, InsertRenumbersDefaultNamesAndWritesTheFiles)
{
    // Inserting at row 1 of BM1, BM2, BM3 proposes BM2, and the marks behind move up a number: the
    // old BM2 becomes BM3 and the old BM3 becomes BM4. That also happens when the new mark gets
    // its own name, giving BM1, Buoy, BM3, BM4. After a cancel the old names stand.
    struct Case {
        const char* what;
        std::optional<std::string> typed;
        std::vector<std::string> names;
    } cases[] = {
        {"proposal kept", "", {"BM1", "BM2", "BM3", "BM4"}},
        {"own name", "Buoy", {"BM1", "Buoy", "BM3", "BM4"}},
        {"cancelled", std::nullopt, {"BM1", "BM2", "BM3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TessalyTestDrive drive;
        MarkedBoundary marked({"BM1", "BM2", "BM3"});
        std::vector<std::string> proposals;
        tessaly::BoundaryMarksPage page(&marked.boundary, Answer(c.typed, &proposals));
        EXPECT_EQ(page.CurrentRow(), 0);
        EXPECT_EQ(page.Insert({1}), c.typed.has_value());
        EXPECT_EQ(proposals, std::vector<std::string>{"BM2"});
        EXPECT_EQ(marked.Names(), c.names);
        // Insert saves straight away, so the files match the memory here with no further write;
        // Add, in the next test, does not.
        EXPECT_EQ(marked.NamesOnFile(), c.names);
        EXPECT_EQ(page.CurrentRow(), c.typed ? 1 : 0);
        EXPECT_FALSE(page.Insert({0, 1}));  // exactly one row
    }
}

TEST(TessalyBoundaryMarksPage, AddPropertiesAndRemove)
{
    TessalyTestDrive drive;
    MarkedBoundary marked({"North", "East", "South"});
    std::vector<std::string> proposals;
    tessaly::BoundaryMarksPage page(&marked.boundary, Answer("", &proposals));
    EXPECT_TRUE(page.Add());
    // The number comes from the count of marks, three plus one, although none of the others has a
    // default name.
    EXPECT_EQ(proposals.back(), "BM4");
    EXPECT_EQ(page.CurrentRow(), 3);
    EXPECT_EQ(marked.NamesOnFile().size(), 3u);  // Add writes nothing; the sheet's OK does

    // A second page on the same boundary, with another scripted answer. The first page's Rows()
    // shows the new name afterwards, so rows come from the boundary itself and not from a copy
    // made when the page was created.
    tessaly::BoundaryMarksPage rename(&marked.boundary, Answer("Pier", &proposals));
    EXPECT_TRUE(rename.Properties({1}));
    EXPECT_EQ(proposals.back(), "East");
    EXPECT_EQ(marked.boundary.GetAt(1).Name, "Pier");
    EXPECT_NEAR(marked.boundary.GetAt(1).Latitude * 180.0 / std::numbers::pi, 51.0, 1e-9);
    ASSERT_EQ(page.Rows().size(), 4u);
    EXPECT_EQ(page.Rows()[1][0], "Pier");

    {
        TessalyScripted user;
        user.boxes.Script({notifex::kNo});
        EXPECT_FALSE(page.Remove({0}));
        EXPECT_EQ(BoxTexts(user), std::vector<std::string>{"Do you want to delete Mark North"});
        EXPECT_EQ(marked.boundary.GetSize(), 4);
    }
    TessalyScripted user;
    user.boxes.Script({notifex::kYes});
    // The rows come unsorted and both refer to the list before the removal. North (0) and BM4 (3)
    // must go; taking out row 0 first and then using 3 unchanged would point past the end of the
    // three left.
    EXPECT_TRUE(page.Remove({3, 0}));
    EXPECT_EQ(BoxTexts(user), std::vector<std::string>{"Do you want to delete all selected marks"});
    EXPECT_EQ(marked.Names(), (std::vector<std::string>{"Pier", "South"}));
    // Remove writes the files, and with them the earlier rename to Pier, which shows up on file
    // here as well.
    EXPECT_EQ(marked.NamesOnFile(), (std::vector<std::string>{"Pier", "South"}));
    EXPECT_EQ(page.CurrentRow(), -1);
}

TEST(TessalyBoundaryMarksPage, NewMarksStartBetweenTheirNeighboursOnTheRing)
{
    TessalyTestDrive drive;
    MarkedBoundary marked({"BM1", "BM2", "BM3"});  // 50.0, 50.1 and 50.2 N on 1 W
    std::vector<tessaly::WptDef> offered;
    tessaly::BoundaryMarksPage page(&marked.boundary, [&offered](tessaly::WptDef& mark) {
        offered.push_back(mark);
        return true;  // OK without a change
    });
    constexpr double kDeg = std::numbers::pi / 180.0;
    // Row 1 lies between BM1 at 50.0 and BM2 at 50.1, so the dialog opens with the midpoint, 50.05
    // N.
    ASSERT_TRUE(page.Insert({1}));
    EXPECT_NEAR(offered.back().Latitude / kDeg, 50.05, 1e-9);
    EXPECT_NEAR(offered.back().Longitude / kDeg, -1.0, 1e-9);
    // The ring closes from the last mark to the first: the mean of 50.2 and 50.0 is 50.1 N. Add
    // does not save, hence the explicit write before the five marks are read back.
    ASSERT_TRUE(page.Add());  // after the last: between it and the first
    EXPECT_NEAR(offered.back().Latitude / kDeg, 50.1, 1e-9);
    EXPECT_EQ(marked.boundary.WriteFile(), SaveOutcome::kWritten);
    EXPECT_EQ(marked.NamesOnFile().size(), 5u);

    // A mark the user leaves at 0, 0 is not kept.
    tessaly::BoundaryMarksPage cleared(&marked.boundary, [](tessaly::WptDef& mark) {
        mark.Longitude = mark.Latitude = 0.0;
        return true;
    });
    EXPECT_FALSE(cleared.Add());
    EXPECT_EQ(marked.boundary.GetSize(), 5);
}

TEST(TessalyBoundaryMarksPage, ContextMenuItems)
{
    using Items = std::vector<std::string>;
    // The items follow the number of selected rows: Properties and Insert need exactly one, Remove
    // at least one, and Add, export and print are there in each case. The spaces behind "Add" are
    // part of the text and are compared too.
    EXPECT_EQ(tessaly::BoundaryMarksPage::MenuItems(0), (Items{"Add       ", "Export to CSV", "Print"}));
    EXPECT_EQ(tessaly::BoundaryMarksPage::MenuItems(1),
              (Items{"Properties", "Add       ", "Insert", "Remove", "Export to CSV", "Print"}));
    EXPECT_EQ(tessaly::BoundaryMarksPage::MenuItems(3), (Items{"Add       ", "Remove", "Export to CSV", "Print"}));
    using Page = tessaly::BoundaryMarksPage;
    std::vector<int> commands;
    for (const tessaly::ListMenuItem& item : Page::ContextMenu(1))
        commands.push_back(item.command);
    EXPECT_EQ(commands, (std::vector<int>{Page::kProperties, Page::kAdd, Page::kInsert, Page::kRemove, Page::kExportCsv,
                                          Page::kPrint}));
}

TEST(TessalyBoundaryGeneralPage, OpensFromTheBoundaryAndStoresOnLeaving)
{
    TessalyTestDrive drive;
    WriteBoundary("Taken");
    for (const bool alarmOptions : {false, true}) {
        SCOPED_TRACE(alarmOptions);
        tessaly::CBoundary boundary;
        boundary.Reset();
        boundary.m_name = "Range";
        boundary.m_colour = 0x123456;  // not a palette colour
        boundary.m_alarmState[2] = true;
        tessaly::BoundaryGeneralPage page(&boundary, alarmOptions);
        tessaly::BoundaryGeneralPage::Fields fields = page.Open();
        EXPECT_EQ(fields.pattern, 0);  // no fill
        EXPECT_EQ(fields.colour, 0);
        EXPECT_EQ(boundary.m_colour, 0x123456u);  // kept until another entry is picked
        EXPECT_EQ(page.CheckName(""), "You must specify a Boundary Name");
        EXPECT_EQ(page.CheckName("taken"), "Boundary with this Name already Exists");
        // The boundary's own name is no clash, whatever its letter case, whereas "taken" matches
        // the file of another boundary.
        EXPECT_EQ(page.CheckName("RANGE"), "");
        EXPECT_EQ(page.CheckName("Fresh"), "");

        page.KillActive(fields);  // nothing picked: the colour outside the palette stays
        EXPECT_EQ(boundary.m_colour, 0x123456u);
        EXPECT_EQ(boundary.m_pen.colour, 0x123456u);

        fields.pattern = 3;
        fields.filled = false;
        fields.colour = 1;
        fields.colourPicked = true;
        // The alarm and log fields differ from the boundary's values in both rounds, but are
        // stored only when the page was made with alarmOptions. Without them the entry alarm, the
        // log flag and the raised alarm state stay as they were, as the checks below spell out.
        fields.alarmOnEntry = false;
        fields.logAIS = true;
        fields.name = "Range " + std::to_string(alarmOptions);
        page.KillActive(fields);
        EXPECT_EQ(boundary.m_fillStyle, 1);  // kept from the pattern though not filled
        EXPECT_FALSE(boundary.m_fill);
        EXPECT_EQ(boundary.m_colour, GetStandardColour(1));
        EXPECT_EQ(boundary.m_pen.colour, GetStandardColour(1));
        EXPECT_EQ(boundary.m_name, fields.name);
        EXPECT_EQ(boundary.m_alarmOnEntry, !alarmOptions);
        EXPECT_EQ(boundary.m_logAIS, alarmOptions);
        EXPECT_EQ(boundary.m_alarmState[2], !alarmOptions);

        // Values a damaged file gave that no picker offers show no entry (-1) and stay as read.
        boundary.m_fillStyle = 9;
        boundary.m_displayMode = 12;
        boundary.m_symbolType = 40;
        fields.pattern = -1;
        fields.displayMode = -1;
        fields.symbolType = -1;
        page.KillActive(fields);
        EXPECT_EQ(boundary.m_fillStyle, 9);
        EXPECT_EQ(boundary.m_displayMode, 12);
        EXPECT_EQ(boundary.m_symbolType, 40);
    }
}

TEST(TessalyBoundaryGeneralPage, TheNameClashesWithAnotherBoundarysFilesAsCleaned)
{
    TessalyTestDrive drive;
    WriteBoundary("Zone_1");
    // File title and name differ on purpose, so that a match with the boundary's own files and one
    // with its own name can be tested separately.
    WriteBoundary("Outer_ring", "Outer");
    struct Case {
        const char* typed;
        const char* warning;
    };
    // A typed name is compared as the file title it would become: "Zone/1" cleans to Zone_1, and "
    // zone_1 " loses its spaces and matches without regard to letter case.
    const Case cases[] = {
        {"Zone/1", "Boundary with this Name already Exists"},  // its files would be Zone_1's
        {" zone_1 ", "Boundary with this Name already Exists"},
        {"outer_RING", ""},  // the boundary's own files
        {"OUTER", ""},       // its own name
        {"Fresh", ""},
        {"", "You must specify a Boundary Name"},
    };
    tessaly::CBoundary outer;
    outer.Open("Outer_ring");
    ASSERT_EQ(outer.m_name, "Outer");
    const tessaly::BoundaryGeneralPage page(&outer, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(page.CheckName(c.typed), c.warning);
    }
}

TEST(TessalyBoundaryListDialog, FileTitlesNeverTakeAnotherBoundarysFiles)
{
    TessalyTestDrive drive;
    WriteBoundary("North");
    WriteBoundary("Zone_1");
    struct Case {
        const char* name;
        // The title the boundary has before the call. With one, a name that leads to the same
        // files keeps it as spelled: "NORTH" stays with North. Without one, "north" meets North's
        // files as a stranger and becomes north(2).
        const char* ownTitle;
        const char* title;
        // The name stays as typed even where the title is cleaned or numbered: "Zone/1" is kept as
        // the name while the files are called Zone_1(2). Only a missing name is filled in, with
        // the default title.
        const char* nameAfter;
    };
    const Case cases[] = {
        {"Zone/1", "", "Zone_1(2)", "Zone/1"},
        {"north", "", "north(2)", "north"},
        {"Fresh", "North", "Fresh", "Fresh"},
        {"NORTH", "North", "North", "NORTH"},  // its own files, whatever the letter case
        {"Zone 1", "North", "Zone 1", "Zone 1"},
        {"", "", "BOUNDARY1", "BOUNDARY1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tessaly::CBoundary boundary;
        boundary.Reset();
        boundary.m_name = c.name;
        boundary.m_fileTitle = c.ownTitle;
        tessaly::TitleBoundaryFromName(boundary);
        EXPECT_EQ(boundary.m_fileTitle, c.title);
        EXPECT_EQ(boundary.m_name, c.nameAfter);
    }

    // Renamed in the list to another boundary's name: that boundary's files stay as they were.
    WriteDatabase("Range", {"North", "South"});
    const std::string north = ReadFileBytes(Folder() + "North.BDA");
    ListGuard guard("Range");
    tessaly::BoundaryListDialog dialog(&guard.list, false, [](tessaly::CBoundary& boundary, bool) {
        boundary.m_name = "North";
        // Dropping a mark makes this boundary differ from North, so a write to the wrong file
        // would change the bytes saved above and be noticed.
        boundary.RemoveAt(0);
        return true;
    });
    dialog.Properties({1});
    EXPECT_EQ(guard.list.GetAt(1)->m_fileTitle, "North(2)");
    EXPECT_EQ(ReadFileBytes(Folder() + "North.BDA"), north);
    EXPECT_EQ(ReadFileBytes(Folder() + "Range.BDL"), "North\nNorth(2)\n");
}

TEST(TessalyBoundaryListDialog, DisplayAndLogCellsCarryTheNoYesImages)
{
    TessalyTestDrive drive;
    WriteDatabase("Range", {"North", "South"});
    ListGuard guard("Range");
    guard.list.GetAt(0)->m_logAIS = true;
    guard.list.GetAt(1)->m_displayStatus = false;
    using Images = std::vector<std::vector<int>>;
    const tessaly::BoundaryListDialog plain(&guard.list, false, nullptr);
    // One row per boundary, one number per column: -1 for a cell without an image, 0 for No and 1
    // for Yes. Display is the third column; with the alarm options Log AIS is the fifth.
    EXPECT_EQ(plain.RowImages(), (Images{{-1, -1, 1}, {-1, -1, 0}}));
    const tessaly::BoundaryListDialog options(&guard.list, true, nullptr);
    EXPECT_EQ(options.RowImages(), (Images{{-1, -1, 1, -1, 1}, {-1, -1, 0, -1, 0}}));
}

TEST(TessalyBoundaryListDialog, ContextMenuAndPrintTexts)
{
    TessalyTestDrive drive;
    WriteDatabase("Range", {"North", "South"});
    ListGuard guard("Range");
    guard.list.GetAt(0)->m_alarmOnEntry = true;
    guard.list.GetAt(0)->m_logAIS = true;
    guard.list.GetAt(1)->m_alarmOnEntry = false;
    const auto texts = [](const tessaly::BoundaryListDialog& dialog, const std::vector<int>& selected) {
        std::vector<std::string> shown;
        for (const tessaly::ListMenuItem& item : dialog.ContextMenu(selected))
            shown.push_back(item.text + (item.checked ? "*" : ""));
        return shown;
    };
    const tessaly::BoundaryListDialog options(&guard.list, true, nullptr);
    EXPECT_EQ(texts(options, {0}), (std::vector<std::string>{"Properties", "Display*", "Alarm On Entry", "Log AIS*",
                                                             "Add New Boundary", "Remove", "Import", "Print"}));
    EXPECT_EQ(texts(options, {1}).at(2), "Alarm on Exit");
    // With two rows selected the commands for a single boundary go, and Print with them. Nothing
    // selected leaves Add New Boundary and Import.
    EXPECT_EQ(texts(options, {0, 1}), (std::vector<std::string>{"Add New Boundary", "Remove", "Import"}));
    EXPECT_EQ(texts(options, {}), (std::vector<std::string>{"Add New Boundary", "Import"}));
    const tessaly::BoundaryListDialog plain(&guard.list, false, nullptr);
    EXPECT_EQ(texts(plain, {1}), (std::vector<std::string>{"Properties", "Display*", "Add New Boundary", "Remove",
                                                           "Import", "Print"}));
    EXPECT_EQ(plain.ContextMenu({1}).back().command, tessaly::BoundaryListDialog::kPrint);

    EXPECT_EQ(plain.PrintTitle(), "Range");
    EXPECT_EQ(plain.PrintHeader("14:05", "15/12/2026"), (std::vector<std::string>{"Range", "14:05    15/12/2026"}));
}

TEST(TessalyBoundaryListDialog, CommandsOnTheSelectedBoundaries)
{
    TessalyTestDrive drive;
    WriteDatabase("Range", {"North", "South"});
    ListGuard guard("Range");
    std::vector<std::string> edited;
    std::string typed = "Renamed";
    // The edit function captures typed by reference, so changing that variable later in the test
    // changes what the next edit enters. It notes the name before overwriting it, which shows what
    // the dialog offered.
    tessaly::BoundaryListDialog dialog(&guard.list, false, [&](tessaly::CBoundary& boundary, bool) {
        edited.push_back(boundary.m_name);
        boundary.m_name = typed;
        return true;
    });
    EXPECT_EQ(dialog.Caption(), "Boundary Database - Range");
    EXPECT_EQ(dialog.Columns(), (std::vector<std::string>{"  Name  ", "  Marks  ", " Display "}));
    EXPECT_EQ(dialog.Rows().at(0), (std::vector<std::string>{"North", "3", "Yes"}));
    EXPECT_EQ(dialog.CurrentRow(), 0);

    // Display switched on clears the alarm state; switched off it does not.
    tessaly::CBoundary& north = *guard.list.GetAt(0);
    north.m_alarmState[0] = true;
    dialog.Display({0});
    EXPECT_FALSE(north.m_displayStatus);
    EXPECT_TRUE(north.m_alarmState[0]);
    dialog.Display({0});
    EXPECT_TRUE(north.m_displayStatus);
    EXPECT_FALSE(north.m_alarmState[0]);
    // Display works on one selected row; with two it does nothing, so North stays switched on.
    dialog.Display({0, 1});  // (one) only
    EXPECT_TRUE(north.m_displayStatus);

    // Properties renames: the files and the database follow the new name.
    dialog.Properties({1});
    EXPECT_EQ(edited, std::vector<std::string>{"South"});
    EXPECT_EQ(guard.list.GetAt(1)->m_fileTitle, "Renamed");
    EXPECT_EQ(ReadFileBytes(Folder() + "Range.BDL"), "North\nRenamed\n");

    // Add with the name emptied takes the default name.
    typed.clear();
    dialog.Add();
    ASSERT_EQ(guard.list.GetSize(), 3);
    // The new boundary reaches the editor already named BOUNDARY1. After the editor empties the
    // name, the same default is filled in again, since no file has taken it.
    EXPECT_EQ(edited.back(), "BOUNDARY1");
    EXPECT_EQ(guard.list.GetAt(2)->m_name, "BOUNDARY1");

    {
        TessalyScripted user;
        user.boxes.Script({notifex::kNo});
        dialog.Remove({0});
        EXPECT_EQ(BoxTexts(user), std::vector<std::string>{"Are you sure you want to remove North"});
        // Even a declined removal leaves the dialog without a current row, although the list still
        // has its three boundaries.
        EXPECT_EQ(dialog.CurrentRow(), -1);
        EXPECT_EQ(guard.list.GetSize(), 3);
    }
    EXPECT_FALSE(dialog.ButtonsFor({}).print);
    dialog.Click(0);
    EXPECT_FALSE(dialog.ButtonsFor({0}).print);  // does not come back
    EXPECT_TRUE(dialog.ButtonsFor({0}).displayGreen);
    TessalyScripted user;
    user.boxes.Script({notifex::kYes});
    // Rows 0 and 2 are North and BOUNDARY1, both counted before the removal, so Renamed is left
    // alone in the database. North.BDA stays: removal takes a boundary out of the list and not off
    // the disk.
    dialog.Remove({0, 2});
    EXPECT_EQ(BoxTexts(user), std::vector<std::string>{"Are you sure you want to remove selected boundaries"});
    EXPECT_EQ(ReadFileBytes(Folder() + "Range.BDL"), "Renamed\n");
    EXPECT_TRUE(fs::exists(Folder() + "North.BDA"));

    tessaly::BoundaryListDialog withAlarms(&guard.list, true, {});
    EXPECT_EQ(withAlarms.Columns().size(), 5u);
    EXPECT_EQ(withAlarms.Rows().at(0).at(3), "On Entry");
    // Flips the alarm of the first row from entry to exit. Logging was off and is switched on by
    // the next call, so both cells must have changed when the rows are read again.
    withAlarms.VesselAlarm({0});
    withAlarms.LogAIS({0});
    EXPECT_EQ(withAlarms.Rows().at(0).at(3), "On Exit");
    EXPECT_EQ(withAlarms.Rows().at(0).at(4), "Yes");
}
