/*
 * Runs the waypoint database commands and the list dialog against a temporary drive, with the
 * answers to questions, name entries and choices scripted beforehand. A typical test writes
 * waypoint and database files, calls a command, then compares the boxes shown, the files in the
 * folder and the settings read back by a fresh list. The drive has to exist before a folder path
 * is asked for, and the script before the command that asks something. Binary import files are
 * built by the routes library's writer, so the import is checked against bytes that another class
 * produced.
 */
#include "libs/tessaly/WaypointExports.h"
#include "libs/tessaly/WaypointListDialog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DataFolders.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "routes/Waypoint.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;
namespace fs = std::filesystem;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Asked anew at each call, because each test, and in the table tests each case, has its own drive.
std::string Folder()
{
    return GetWaypointsFolder();
}

// A waypoint file of that title and name.
void WriteWaypoint(const std::string& title, double latDeg = 50.0, double lonDeg = -1.0)
{
    tessaly::CWaypoint waypoint;
    // Comes first because it takes the name from the title, which is still empty here; title, name
    // and position are then set over the defaults.
    waypoint.SetDefaults();
    waypoint.m_fileTitle = title;
    waypoint.m_name = title;
    waypoint.m_latitude = latDeg * kDeg;
    waypoint.m_longitude = lonDeg * kDeg;
    EXPECT_EQ(waypoint.WriteFile(), SaveOutcome::kWritten);
}

// A database file listing the titles (their waypoint files written too).
void WriteDatabase(const std::string& name, std::initializer_list<const char*> titles)
{
    // Written as plain bytes rather than through CWaypointList, so the setup does not depend on
    // the list writer under test. North and South give "North\nSouth\n".
    std::string text;
    for (const char* title : titles) {
        WriteWaypoint(title);
        text += std::string(title) + "\n";
    }
    WriteFileBytes(Folder() + name + ".WPL", text);
}

// Gives display names, not file titles: the two differ once a title had to be made unique.
std::vector<std::string> Names(const tessaly::CWaypointList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.GetSize(); ++i)
        names.push_back(list.GetAt(i)->m_name);
    return names;
}

// The database name, active waypoint and symbol size the settings hold.
struct Settings {
    // Only the name and the active index are compared; a changed symbol size does not show in a
    // comparison of two Settings.
    std::string name;
    int active;
    bool operator==(const Settings&) const = default;
};
Settings StoredSettings()
{
    // A fresh list sees only what was saved to disk, not what the list under test holds in memory.
    // Without a settings file it reports "Waypoints" and -1.
    tessaly::CWaypointList stored;
    stored.LoadSettings();
    return {stored.m_databaseName, stored.m_activeWaypoint};
}

std::vector<std::string> BoxTexts(const TessalyScripted& script)
{
    // Texts are kept in the order of the boxes, so comparing the whole vector also catches an
    // extra, missing or misplaced one.
    std::vector<std::string> texts;
    for (const auto& box : script.boxes.boxes)
        texts.push_back(box.text);
    return texts;
}

// The program's binary waypoint file with waypoints of these names.
std::string ProgramWaypointFile(std::initializer_list<const char*> names)
{
    ::CWaypointList list;
    // Each waypoint lies 0.1 degree north of the one before: 50.0, then 50.1, so no two share a
    // position.
    double lat = 50.0;
    for (const char* name : names) {
        ::CWaypoint waypoint;
        waypoint.name = name;
        // Longitude first, then latitude, both in radians.
        waypoint.position = {-1.0 * kDeg, lat * kDeg};
        lat += 0.1;
        list.Add(waypoint);
    }
    return ::CWaypointFile::DatabaseBytes(list);
}

constexpr const char* kOverwrite = "Waypoint database already exists\nare you sure you want to overwrite?";

}  // namespace

// Each case starts with a list "Old" that holds one active waypoint. A refused or cancelled
// command must leave all of that alone; an accepted one leaves an empty list under the new name
// with no active index.
TEST(TessalyWaypointExports, NewWaypointDatabaseAsksBeforeReplacing)
{
    struct Case {
        const char* what;
        bool existing;  // a database "Harbour" with two waypoints is there beforehand
        std::optional<std::string> typed;
        std::initializer_list<int> answers;
        bool result;
        bool asked;
        const char* nameAfter;
        int sizeAfter;
        // Whether Harbour.WPL exists afterwards; it is false also where the file was not there to
        // begin with.
        bool fileKept;
    } cases[] = {
        {"new name", false, "Harbour", {}, true, false, "Harbour", 0, false},
        {"name entry cancelled", false, std::nullopt, {}, false, false, "Old", 1, false},
        {"existing, yes", true, "harbour", {notifex::kYes}, true, true, "harbour", 0, false},
        {"existing, no", true, "Harbour", {notifex::kNo}, false, true, "Old", 1, true},
        {"existing, cancel", true, "Harbour", {notifex::kCancel}, false, true, "Old", 1, true},
        {"path in the name", false, "../Harbour", {}, true, false, ".._Harbour", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TessalyTestDrive drive;
        if (c.existing)
            WriteDatabase("Harbour", {"North", "South"});
        // Its waypoint goes into the list, while its file stands for those of the old database
        // that must outlive the switch.
        WriteWaypoint("Kept");
        tessaly::CWaypointList list;
        list.m_databaseName = "Old";
        auto* kept = new tessaly::CWaypoint;
        kept->Open("Kept");
        // The list owns the waypoint from here on, and the accepted cases delete it when the list
        // is emptied.
        list.Add(kept);
        list.m_activeWaypoint = 0;
        TessalyScripted script;
        script.names = {c.typed};
        script.boxes.Script(c.answers);

        EXPECT_EQ(tessaly::NewWaypointDatabase(&list), c.result);
        ASSERT_EQ(script.proposed.size(), 1u);
        // WDB1 is proposed even with Harbour there, since no database of the WDB series exists
        // yet.
        EXPECT_EQ(script.proposed[0], "WDB1");
        EXPECT_EQ(script.askedTitles[0], "Waypoint Database File");
        EXPECT_EQ(BoxTexts(script), c.asked ? std::vector<std::string>{kOverwrite} : std::vector<std::string>{});
        EXPECT_EQ(list.m_databaseName, c.nameAfter);
        EXPECT_EQ(list.GetSize(), c.sizeAfter);
        // A refusal returns before the list is switched, so index 0 stays.
        EXPECT_EQ(list.m_activeWaypoint, c.result ? -1 : 0);
        // In "existing, yes" the typed name harbour removes Harbour.WPL, because the file is
        // looked up without regard to letter case.
        EXPECT_EQ(fs::exists(Folder() + "Harbour.WPL"), c.fileKept);
        // Nothing is written until the list is.
        EXPECT_FALSE(fs::exists(Folder() + std::string(c.nameAfter) + ".WPL") && c.result && !c.fileKept);
        // Emptying the list deletes objects in memory, not waypoint files.
        EXPECT_TRUE(fs::exists(Folder() + "Kept.WAY"));
    }
}

TEST(TessalyWaypointExports, OpenRefusesTheOpenDatabaseAndForgetsTheActiveWaypoint)
{
    TessalyTestDrive drive;
    WriteDatabase("Harbour", {"North", "South"});
    WriteDatabase("Passage", {"East"});
    tessaly::CWaypointList list;
    // Differs from the file Passage only in letter case, and choosing Passage is still refused as
    // already open. Nothing has been read into the list, so the name alone decides.
    list.m_databaseName = "PASSAGE";
    list.m_activeWaypoint = 1;
    // Stores PASSAGE and 1, so the last check can tell that opening Harbour wrote the settings
    // anew.
    list.SaveSettings();

    {
        TessalyScripted script;
        script.picks = {std::string("Passage")};
        EXPECT_FALSE(tessaly::OpenWaypointDatabase(&list));
        EXPECT_EQ(BoxTexts(script), std::vector<std::string>{"Passage is already open"});
        ASSERT_EQ(script.choices.size(), 1u);
        EXPECT_EQ(script.choices[0].title, "Select Waypoint Database to Open");
        EXPECT_EQ(script.choices[0].names, (std::vector<std::string>{"Harbour", "Passage"}));
        EXPECT_TRUE(script.choices[0].single);
    }
    {
        TessalyScripted script;
        // No choice is made, so the list keeps its name.
        script.picks = {std::nullopt};
        EXPECT_FALSE(tessaly::OpenWaypointDatabase(&list));
        EXPECT_EQ(list.m_databaseName, "PASSAGE");
    }
    TessalyScripted script;
    script.picks = {std::string("Harbour")};
    EXPECT_TRUE(tessaly::OpenWaypointDatabase(&list));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"North", "South"}));
    EXPECT_EQ(StoredSettings(), (Settings{"Harbour", -1}));
}

TEST(TessalyWaypointExports, CloseOnlyAListThatHoldsWaypoints)
{
    TessalyTestDrive drive;
    WriteDatabase("Harbour", {"North"});
    tessaly::CWaypointList list;
    list.m_databaseName = "Harbour";
    list.SaveSettings();
    // The list has a name but nothing was read into it, so closing is refused and the name stays.
    EXPECT_FALSE(tessaly::CloseWaypointDataBase(&list));
    EXPECT_EQ(list.m_databaseName, "Harbour");
    EXPECT_FALSE(tessaly::CloseWaypointDataBase(nullptr));

    list.ReadDatabase();
    // Given a valid index so that the -1 found in the settings below can only come from the
    // closing.
    list.m_activeWaypoint = 0;
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_TRUE(tessaly::CloseWaypointDataBase(&list));
    EXPECT_EQ(list.GetSize(), 0);
    // With an empty name ReadDatabase stops as soon as it has emptied the list, so no file is
    // looked for.
    EXPECT_EQ(list.m_databaseName, "");
    EXPECT_EQ(StoredSettings(), (Settings{"", -1}));
    EXPECT_TRUE(fs::exists(Folder() + "Harbour.WPL"));
}

TEST(TessalyWaypointExports, SaveAsTakesTheNextFreeNameWithoutAsking)
{
    TessalyTestDrive drive;
    WriteDatabase("WDB1", {"North"});
    // Lower case, yet it uses up number 2, which makes WDB3 the next free name.
    WriteDatabase("wdb2", {"South"});
    tessaly::CWaypointList list;
    list.m_databaseName = "WDB1";
    list.ReadDatabase();
    TessalyScripted script;
    EXPECT_TRUE(tessaly::SaveWaypointDatabaseAs(&list));
    // The proposed name belongs to no database, so SaveWaypointListAs has nothing to ask about.
    EXPECT_TRUE(script.boxes.boxes.empty());
    EXPECT_EQ(list.m_databaseName, "WDB3");
    // Only North is written: the list was read from WDB1, and South is named by wdb2 alone.
    EXPECT_EQ(ReadFileBytes(Folder() + "WDB3.WPL"), "North\n");
    EXPECT_EQ(StoredSettings().name, "WDB3");
}

TEST(TessalyWaypointExports, DeleteRemovesOnlyTheChosenDatabaseFile)
{
    struct Case {
        const char* what;
        std::optional<std::string> pick;
        std::initializer_list<int> answers;
        bool result;
        bool deleted;
    } cases[] = {
        {"yes", "Harbour", {notifex::kYes}, true, true},
        {"no", "Harbour", {notifex::kNo}, false, false},
        {"nothing chosen", std::nullopt, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TessalyTestDrive drive;
        WriteDatabase("Harbour", {"North"});
        TessalyScripted script;
        script.picks = {c.pick};
        script.boxes.Script(c.answers);
        EXPECT_EQ(tessaly::DeleteWaypointDatabase(), c.result);
        EXPECT_EQ(script.choices.at(0).title, "Select Waypoint Database to Delete");
        EXPECT_EQ(fs::exists(Folder() + "Harbour.WPL"), !c.deleted);
        EXPECT_TRUE(fs::exists(Folder() + "North.WAY"));
        // Without a choice the function returns before it asks, so the question is expected only
        // for the cases with a pick.
        if (c.pick) {
            EXPECT_EQ(BoxTexts(script), std::vector<std::string>{"Are you sure you want to DELETE Harbour?"});
        }
    }
}

TEST(TessalyWaypointExports, ExportToCsvSaysWhereOrThatThereWasNothing)
{
    TessalyTestDrive drive;
    // Named but empty: a name alone gives nothing to export.
    tessaly::CWaypointList list;
    list.m_databaseName = "Harbour";
    {
        TessalyScripted script;
        EXPECT_FALSE(tessaly::ExportToCSV(&list));
        EXPECT_EQ(BoxTexts(script), std::vector<std::string>{"No Data to Export"});
    }
    WriteDatabase("Harbour", {"North"});
    // Fills the list with North, so the same call now has a line to write.
    list.ReadDatabase();
    TessalyScripted script;
    EXPECT_TRUE(tessaly::ExportToCSV(&list));
    ASSERT_EQ(script.boxes.boxes.size(), 1u);
    EXPECT_EQ(script.boxes.boxes[0].title, "Export to CSV");
    // The box gives the file name with its extension and the folder separately, not one joined
    // path.
    EXPECT_EQ(script.boxes.boxes[0].text, "CSV Data\n\nWritten to Harbour.CSV\n\nin Folder " + GetMyOutputFolder());
    EXPECT_TRUE(fs::exists(GetMyOutputFolder() + "Harbour.CSV"));
}

TEST(TessalyWaypointExports, LegacyImportAsksBeforeWritingAnything)
{
    struct Case {
        const char* what;
        bool existing;  // a database "Harbour" is there beforehand
        std::initializer_list<int> answers;
        std::vector<std::string> boxes;
        bool imported;
    } cases[] = {
        {"new database", false, {}, {"2 Waypoints found in Harbour.wpt"}, true},
        {"overwrite, yes", true, {notifex::kYes},
         {"Harbour already Exists do you wish to overwrite", "2 Waypoints found in Harbour.wpt"}, true},
        {"overwrite, no", true, {notifex::kNo}, {"Harbour already Exists do you wish to overwrite"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TessalyTestDrive drive;
        // Names a waypoint that has no file. After a yes the line must be gone, after a no the
        // bytes must be unchanged.
        if (c.existing)
            WriteFileBytes(Folder() + "Harbour.WPL", "Elsewhere\n");
        // Only supplies the stored settings: the import takes no list, so its effect shows on
        // disk. Index 3 belongs to Passage and has to become -1 once Harbour is the stored
        // database.
        tessaly::CWaypointList host;
        host.m_databaseName = "Passage";
        host.m_activeWaypoint = 3;
        host.SaveSettings();
        const std::string path = drive.drive.path().string() + "/Harbour.wpt";
        // Neither name begins with Wpt, so titles equal names and the import creates North.WAY and
        // South.WAY.
        WriteFileBytes(path, ProgramWaypointFile({"North", "South"}));
        TessalyScripted script;
        script.files = {path};
        script.boxes.Script(c.answers);

        tessaly::ReadWaypointWPTFile();
        EXPECT_EQ(BoxTexts(script), c.boxes);
        ASSERT_EQ(script.fileRequests.size(), 1u);
        EXPECT_EQ(script.fileRequests[0].filter, "Keelora Waypoint File (*.wpt)|*.wpt||");
        EXPECT_EQ(script.fileRequests[0].defaultExtension, "*.WPT");
        // After a no even the waypoint file must be missing, since the question comes before the
        // picked file is read.
        EXPECT_EQ(fs::exists(Folder() + "North.WAY"), c.imported);
        EXPECT_EQ(ReadFileBytes(Folder() + "Harbour.WPL"), c.imported ? "North\nSouth\n" : "Elsewhere\n");
        EXPECT_EQ(StoredSettings(), c.imported ? (Settings{"Harbour", -1}) : (Settings{"Passage", 3}));
    }
}

// A database written under a name that differs from one on disk only in letter case, the
// overwrite answered yes (the legacy import of "harbour.wpt", Save As "HARBOUR"): the one list
// of that name holds what was written, and no second list stands beside it for the Open list.
TEST(TessalyWaypointExports, AWriteUnderANameOfAnotherLetterCaseWritesOverThatDatabase)
{
    struct Case {
        const char* what;
        // Receives the temporary drive's path, where the import case puts its source file; the
        // Save As case does not need it.
        std::function<void(const std::string& sources)> write;
    };
    const Case cases[] = {
        {"legacy import of harbour.wpt",
         [](const std::string& sources) {
             const std::string path = sources + "/harbour.wpt";
             WriteFileBytes(path, ProgramWaypointFile({"North", "South"}));
             TessalyScripted script;
             script.files = {path};
             script.boxes.Script({notifex::kYes});
             tessaly::ReadWaypointWPTFile();
         }},
        {"Save As HARBOUR",
         [](const std::string&) {
             // A second database that only supplies the list to be saved; the count of list files
             // below leaves it out.
             WriteDatabase("Passage", {"North", "South"});
             tessaly::CWaypointList list;
             list.m_databaseName = "Passage";
             list.ReadDatabase();
             TessalyScripted script;
             script.boxes.Script({notifex::kYes});
             EXPECT_TRUE(tessaly::SaveWaypointListAs("HARBOUR", list));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TessalyTestDrive drive;
        // Names a different waypoint, so the final bytes show whether the old line was replaced.
        WriteDatabase("Harbour", {"Elsewhere"});
        c.write(drive.drive.path().string());
        std::vector<std::string> lists;
        // Reads the real directory entries, since a lookup that ignores letter case would hide a
        // second file such as HARBOUR.WPL. The one file left keeps the spelling it had on disk.
        for (const auto& entry : fs::directory_iterator(Folder()))
            if (entry.path().extension() == ".WPL" && entry.path().stem() != "Passage")
                lists.push_back(entry.path().filename().string());
        EXPECT_EQ(lists, std::vector<std::string>{"Harbour.WPL"});
        EXPECT_EQ(ReadFileBytes(Folder() + "Harbour.WPL"), "North\nSouth\n");
    }
}

TEST(TessalyWaypointExports, LegacyImportTheDatabaseRefusesFindsNothing)
{
    // A pipe where the database goes is refused by the list's writer, by its name, as a list
    // past its limit is; a folder there makes the save fail, said by the file's name. A name
    // beyond ASCII ("Tromsø") is said as it reads, never as its UTF-8 bytes.
    struct Case {
        const char* what;
        // ASSERT_EQ leaves only the function it stands in, so a failed mkfifo is reported but does
        // not stop the case.
        void (*block)(const std::string& path);
        const char* said;
    } cases[] = {
        {"refused", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, ".WPL"},
        {"failed", [](const std::string& path) { fs::create_directories(path); },
         "could not be saved (a folder stands where the file goes)"},
    };
    struct Name {
        // The same letter is two UTF-8 bytes in the file name and the single byte F8 in the text
        // of the box.
        std::string file, shown;
    } const names[] = {{"Harbour", "Harbour"}, {"Troms\xC3\xB8", "Troms\xF8"}};
    for (const Case& c : cases)
        for (const Name& name : names) {
            SCOPED_TRACE(std::string(c.what) + " " + name.file);
            TessalyTestDrive drive;
            tessaly::CWaypointList host;
            host.m_databaseName = "Passage";
            host.m_activeWaypoint = 3;
            // The stored state that has to survive the failed import, checked at the end of the
            // round.
            host.SaveSettings();
            c.block(Folder() + name.file + ".WPL");
            const std::string path = drive.drive.path().string() + "/" + name.file + ".wpt";
            WriteFileBytes(path, ProgramWaypointFile({"North", "South"}));
            TessalyScripted script;
            script.files = {path};
            script.boxes.Script({notifex::kYes});  // overwrite, when the blocked name is asked about

            tessaly::ReadWaypointWPTFile();
            std::vector<std::string> said;
            // The overwrite question may or may not come for a blocked name, so it is left out and
            // only what is said about the failure remains.
            for (const std::string& text : BoxTexts(script))
                if (text.find("do you wish to overwrite") == std::string::npos)
                    said.push_back(text);
            // Exactly one message: no "found" box may follow the failure. It has to be an ASSERT,
            // because said[0] is read next.
            ASSERT_EQ(said.size(), 1u);
            EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];
            EXPECT_NE(said[0].find(name.shown + ".WPL"), std::string::npos) << said[0];
            // Nothing blocks the two waypoint files themselves, yet neither may be there: the
            // import is written as a whole or not at all.
            EXPECT_FALSE(fs::exists(Folder() + "North.WAY"));
            EXPECT_FALSE(fs::exists(Folder() + "South.WAY"));
            EXPECT_EQ(StoredSettings(), (Settings{"Passage", 3}));
            fs::remove_all(Folder() + name.file + ".WPL");
        }
}

TEST(TessalyWaypointExports, LegacyImportWithoutWaypointsOrFile)
{
    TessalyTestDrive drive;
    // The message below repeats the extension as the picked file spells it, here in upper case.
    const std::string path = drive.drive.path().string() + "/Empty.WPT";
    // Comes from the same writer as the other imports but holds no waypoints, so the import counts
    // 0 and no database may appear.
    WriteFileBytes(path, ProgramWaypointFile({}));
    {
        TessalyScripted script;
        script.files = {path};
        tessaly::ReadWaypointWPTFile();
        EXPECT_EQ(BoxTexts(script), std::vector<std::string>{"No Waypoints found in Empty.WPT"});
        EXPECT_FALSE(fs::exists(Folder() + "Empty.WPL"));
    }
    TessalyScripted script;
    // A cancelled file choice ends the import before any message.
    script.files = {std::nullopt};
    tessaly::ReadWaypointWPTFile();
    EXPECT_TRUE(script.boxes.boxes.empty());
}

TEST(TessalyWaypointListDialog, ContextMenuStateImagesPrintTextsAndCopyToADrive)
{
    TessalyTestDrive drive;
    WriteDatabase("Harbour", {"North", "South"});
    tessaly::CWaypointList list;
    list.m_databaseName = "Harbour";
    list.ReadDatabase();
    // South is active and displayed and North, after the next line, is neither, so the two rows
    // differ in both state columns.
    list.m_activeWaypoint = 1;
    list.GetAt(0)->m_display = false;
    // No edit callback is given: nothing below creates or edits a waypoint.
    tessaly::WaypointListDialog dialog(&list, nullptr, nullptr);
    using Dlg = tessaly::WaypointListDialog;

    const auto texts = [&](const std::vector<int>& selected) {
        std::vector<std::string> shown;
        // A checked item gets a star, so "Display*" means that the selected waypoint is displayed.
        for (const tessaly::ListMenuItem& item : dialog.ContextMenu(selected))
            shown.push_back(item.text + (item.checked ? "*" : ""));
        return shown;
    };
    EXPECT_EQ(texts({1}), (std::vector<std::string>{"Properties", "Display*", "Deactivate", "New Waypoint", "Add",
                                                    "Import", "Remove South", "Export to CSV", "Print"}));
    // The third entry depends on the row: South is active and offers Deactivate, North offers
    // Activate.
    EXPECT_EQ(texts({0}).at(2), "Activate");
    // With two rows selected, the entries that act on a single waypoint drop out and the removal
    // no longer names one.
    EXPECT_EQ(texts({0, 1}), (std::vector<std::string>{"New Waypoint", "Add", "Import", "Remove Selected",
                                                       "Export to CSV", "Print"}));
    EXPECT_EQ(texts({}), (std::vector<std::string>{"New Waypoint", "Add", "Import", "Export to CSV", "Print"}));
    // Position 3 is "Remove Selected" in the menu just compared.
    EXPECT_EQ(dialog.ContextMenu({0, 1}).at(3).command, Dlg::kRemove);

    const auto images = dialog.RowImages();
    ASSERT_EQ(images.size(), 2u);
    // Six cells: the symbol first, three without an image, then the two state images.
    EXPECT_EQ(images[0], (std::vector<int>{list.GetAt(0)->m_symbolType, -1, -1, -1, Dlg::kNoImage, Dlg::kNoImage}));
    EXPECT_EQ(images[1].at(4), Dlg::kYesImage);
    EXPECT_EQ(images[1].at(5), Dlg::kYesImage);

    EXPECT_EQ(dialog.PrintTitle(), GetProgramNameForSettings() + " Waypoint Database Harbour");
    EXPECT_EQ(dialog.PrintHeader(), "File Name: Harbour");

    // Copy to a drive: the database and each waypoint file; a missing file is marked, not
    // reported as copied.
    quorl::test::TempDir stickFolder;
    const std::string stick = stickFolder.path().string() + "/";
    // Deletes only the file. South stays in the list and therefore in the copied database, while
    // its own copy is marked as not made.
    fs::remove(tessaly::CWaypoint::GetFilePath("South"));
    EXPECT_EQ(dialog.CopyToDrive(stick, "KINGSTON"),
              "Harbour copied to KINGSTON (" + stick + ")\n\ncopied North.WAY\ncopied South.WAY - not copied");
    EXPECT_EQ(ReadFileBytes(stick + "Harbour.WPL"), "North\nSouth\n");
    EXPECT_TRUE(fs::exists(stick + "North.WAY"));
    EXPECT_FALSE(fs::exists(stick + "South.WAY"));
    // With the list emptied there is nothing to copy, and the report is an empty text.
    list.RemoveAll();
    EXPECT_EQ(dialog.CopyToDrive(stick, "KINGSTON"), "");
}

TEST(TessalyWaypointListDialog, ActivateDisplayNewAndRemove)
{
    TessalyTestDrive drive;
    WriteDatabase("Harbour", {"North", "South", "East", "West"});
    tessaly::CWaypointList list;
    list.m_databaseName = "Harbour";
    list.ReadDatabase();
    std::string typed;
    // Stands in for the edit sheet: it records the proposed name, picks symbol size 3 and answers
    // OK.
    tessaly::WaypointListDialog dialog(&list, nullptr, [&](tessaly::CWaypoint& waypoint, bool, int& size) {
        typed = waypoint.m_name;
        size = 3;
        return true;
    });
    EXPECT_EQ(dialog.Caption(), "Waypoint Database - Harbour");
    EXPECT_EQ(dialog.Columns().size(), 6u);
    EXPECT_EQ(dialog.Rows().at(0).at(0), "00001");
    EXPECT_EQ(dialog.ActivateText(), "Activate");

    dialog.Activate({1});
    EXPECT_EQ(list.m_activeWaypoint, 1);
    EXPECT_EQ(StoredSettings(), (Settings{"Harbour", 1}));
    // Activate works on the rows it is given, while the button text follows the current row, which
    // Click sets.
    dialog.Click(1);
    EXPECT_EQ(dialog.ActivateText(), "Deactivate");
    // Activating the waypoint that is already active clears it, so -1 is stored.
    dialog.Activate({1});
    EXPECT_EQ(StoredSettings(), (Settings{"Harbour", -1}));

    // Row 1 is left out of the selection and must stay displayed.
    dialog.Display({0, 2, 3});
    EXPECT_EQ(dialog.Rows().at(0).back(), "No");
    EXPECT_EQ(dialog.Rows().at(1).back(), "Yes");

    WriteWaypoint("Wpt 5");  // a file of the proposed name exists already
    // With four waypoints in the list the proposed name is "Wpt 5". The name may repeat, but the
    // file title becomes "Wpt 5(2)", which leaves the existing file alone.
    EXPECT_TRUE(dialog.New());
    EXPECT_EQ(typed, "Wpt 5");
    EXPECT_EQ(list.GetAt(4)->m_fileTitle, "Wpt 5(2)");
    EXPECT_EQ(list.m_symbolSize, 3);
    EXPECT_EQ(ReadFileBytes(Folder() + "Harbour.WPL"), "North\nSouth\nEast\nWest\nWpt 5(2)\n");

    // West is active at 3, and North and East both lie before it, so removing them takes the index
    // from 3 to 1. Index 2 must still mean East once North has gone, or West would be removed
    // instead.
    list.m_activeWaypoint = 3;
    dialog.Remove({0, 2});
    EXPECT_EQ(Names(list), (std::vector<std::string>{"South", "West", "Wpt 5"}));
    EXPECT_EQ(list.m_activeWaypoint, 1);  // still West
    EXPECT_EQ(StoredSettings(), (Settings{"Harbour", 1}));  // and so at the next start
    EXPECT_EQ(dialog.CurrentRow(), -1);
    EXPECT_TRUE(fs::exists(Folder() + "North.WAY"));

    // An import cancelled keeps the current row; one that ended with OK leaves none.
    dialog.Click(1);
    EXPECT_FALSE(dialog.Import([](tessaly::CWaypointList*) { return false; }));
    EXPECT_EQ(dialog.CurrentRow(), 1);
    // Catches the list handed to the callback, to show that the import goes into the dialog's own
    // list and not into a copy.
    tessaly::CWaypointList* imported = nullptr;
    EXPECT_TRUE(dialog.Import([&](tessaly::CWaypointList* into) {
        imported = into;
        return true;
    }));
    EXPECT_EQ(imported, &list);
    EXPECT_EQ(dialog.CurrentRow(), -1);
    list.RemoveAll();
}
