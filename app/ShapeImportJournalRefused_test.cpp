// A shape import journal that no import of this program wrote (a damaged disk, a file copied
// over it) and the program's start: the journal is set aside and said once, no file it names
// is renamed or deleted, and the databases the settings name are read as they were.
#include "app/BoxesAtInputs.h"
#include "app/QuorlApp.h"
#include "app/StartDriveForTests.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "outside/setupkit/DataPathDlg.h"
#include "overlays/ShapeImport.h"
#include "overlays/ShapeImportJournal.h"
#include "overlays/ShapeTestFiles.h"
#include "routes/ActivationTestFakes.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/JournalAfterAKill.h"
#include "tests/support/KilledAtAStep.h"
#include "tests/support/TestSupport.h"

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Every file below the folders by path, with its bytes.
std::map<std::string, std::string> FilesBelow(const std::vector<std::string>& folders)
{
    std::map<std::string, std::string> files;
    for (const std::string& folder : folders)
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[entry.path().string()] = quorl::test::ReadFileBytes(entry.path());
    return files;
}

// A journal as the import writes it, with whatever it names.
struct JournalText {
    const char* state;
    std::string waypoints, routes, boundaries;
    std::vector<std::array<std::string, 3>> files;  // place, staged, replaced
};

bool WriteJournal(const JournalText& journal)
{
    CConfigFile file;
    if (!file.OpenForWrite("Shape Import", "JNL"))
        return false;
    file.WriteText("State", journal.state);
    file.WriteText("Waypoint File", journal.waypoints);
    file.WriteText("Route File", journal.routes);
    file.WriteText("Boundary File", journal.boundaries);
    file.WriteInt("Files", static_cast<int>(journal.files.size()));
    for (const auto& [place, staged, replaced] : journal.files) {
        file.WriteText("Place", place);
        file.WriteText("Staged", staged);
        file.WriteText("Replaced", replaced);
    }
    return file.Close();
}

// The databases a start reads: the waypoint database's name and each list's count.
struct Databases {
    const char* name;
    int waypoints, routes, boundaries;
};

// The program started on the drive, its databases read as `read` says, and closed.
void StartAndClose(const StartDrive& start, BoxesAtInputs& sink, const Databases& read)
{
    CQuorlApp quorl(QString::fromStdString(start.runtime.path().string()));
    sink.frame = [&quorl] { return quorl.MainFrame(); };
    ASSERT_TRUE(quorl.InitInstance());
    CMainFrame* frame = quorl.MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetStartUpReport().waypointRead, 1);
    EXPECT_EQ(frame->GetStartUpReport().routeRead, 1);
    EXPECT_EQ(frame->GetStartUpReport().boundaryRead, 1);
    EXPECT_EQ(GetWaypointList().name, read.name);
    EXPECT_EQ(GetWaypointList().GetCount(), read.waypoints);
    EXPECT_EQ(GetRouteList().GetCount(), read.routes);
    EXPECT_EQ(GetBoundaryList().GetCount(), read.boundaries);
    sink.Script({notifex::kYes});
    ASSERT_TRUE(frame->ShutDown());
}

}  // namespace

TEST(ShapeImportJournalRefused, AJournalNamingAnythingButWhatAnImportStagesIsSetAsideAndNothingIsTouched)
{
    StartDrive start;
    ASSERT_TRUE(start.Prepare());
    SetWaypointDatabaseFolder(GetWaypointsFolder());
    SetRouteDatabaseFolder(GetRoutesFolder());
    SetBoundaryFolder(GetBoundariesFolder());
    // The user's databases "Coast", made by an import, and files of theirs outside the data
    // folders.
    quorl::test::TempDir source;
    const std::string shapes = shape_test::WriteEveryKindShapeFile(source.folder() + "Coast", 2);
    ASSERT_FALSE(shapes.empty());
    {
        CWaypointList waypoints;
        CRouteList routes;
        CBoundaryList boundaries;
        activation_test::Vessel vessel;
        activation_test::LetGoOnDeparture(vessel, waypoints, routes, boundaries);
        ASSERT_TRUE(ImportShapeFile(shapes, {}, waypoints, routes, boundaries).imported);
    }
    const std::string coastWaypoints = GetWaypointsFolder() + "Coast.WPT";
    const std::string coastRoutes = GetRoutesFolder() + "Coast.RTE";
    const std::string coastBoundaries = GetBoundariesFolder() + "Coast.BDY";
    const std::string outside = start.drive.folder() + "Letters/";
    fs::create_directories(outside);
    const std::string letter = outside + "Letter.txt", photo = outside + "Photo.jpg";
    ASSERT_TRUE(quorl::test::WriteFileBytes(letter, "Dear harbour master"));
    ASSERT_TRUE(quorl::test::WriteFileBytes(photo, "a photograph"));
    const std::vector<std::string> watched = {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder(), outside};
    const auto before = FilesBelow(watched);
    ASSERT_EQ(before.size(), 5u);
    const std::string journalPath = CConfigFile().MakeFilePath("Shape Import", "JNL");

    struct Case {
        const char* what;
        JournalText journal;
        bool refused = true;  // false: a journal as an import leaves it, finished without a word
    };
    const Case cases[] = {
        {"prepared, naming two files outside the data folders as staged and replaced",
         {"Prepared", "", "", "", {{coastWaypoints, letter, photo}}}},
        {"prepared, naming an outside place and its staged and replaced files",
         {"Prepared", "", "", "", {{letter, letter + ".importing", letter + ".replaced"}}}},
        {"forward, renaming one outside file over another", {"Forward", "", "", "", {{photo, letter, ""}}}},
        {"a loop between the waypoint and route databases",
         {"Prepared", "", "", "", {{coastWaypoints, coastRoutes, coastRoutes}, {coastRoutes, coastWaypoints, coastWaypoints}}}},
        {"forward, a database staged as itself",
         {"Forward", "", "", "Coast", {{coastBoundaries, coastBoundaries, coastBoundaries}}}},
        {"back, a database put back to nothing: a database is never deleted for a journal",
         {"Back", "Coast", "", "", {{coastWaypoints, coastWaypoints + ".importing", ""}}},
         false},
        {"forward, a database of one folder named as another's",
         {"Forward", "", "", "", {{GetWaypointsFolder() + "Coast.RTE", GetWaypointsFolder() + "Coast.RTE.importing", ""}}}},
        {"forward, a database named through a folder above",
         {"Forward", "", "", "", {{GetWaypointsFolder() + "../Routes/Coast.WPT", coastRoutes, ""}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteJournal(c.journal));
        const std::string journalBytes = quorl::test::ReadFileBytes(journalPath);

        BoxesAtInputs sink;
        StartAndClose(start, sink, {"Coast", 4, 2, 2});
        EXPECT_EQ(FilesBelow(watched), before);
        // Said once, once the inputs were open, and kept under another name.
        int open = 0;
        EXPECT_EQ(sink.Beginning("The shape import journal \"" + journalPath +
                                     "\" is not one a shape import leaves: ",
                                 &open),
                  c.refused ? 1 : 0)
            << sink.All();
        EXPECT_EQ(open, c.refused ? 1 : 0);
        EXPECT_FALSE(fs::exists(journalPath));
        if (c.refused)
            EXPECT_EQ(quorl::test::ReadFileBytes(journalPath + ".set-aside"), journalBytes);
        else
            EXPECT_FALSE(fs::exists(journalPath + ".set-aside"));
        fs::remove(journalPath + ".set-aside");
        GetWaypointList().RemoveAll();
        GetRouteList().RemoveAll();
        GetBoundaryList().RemoveAll();
    }
}

// A shape import killed while it staged its databases leaves its journal and the staged files;
// a journal the next start does not trust (damaged since, or naming databases of a data folder
// that is no longer the one in use) is set aside at that start, said once, and the start goes
// on: only the files it staged in the data folders in use go, nothing else it names, and the
// databases the settings name are read.
TEST(ShapeImportJournalRefused, AJournalSetAsideWhileItsStagedFilesAreThereIsSaidOnceAndTheStartGoesOn)
{
    StartDrive start;
    ASSERT_TRUE(start.Prepare());
    quorl::test::TempDir source;
    const std::string alpha = shape_test::WriteEveryKindShapeFile(source.folder() + "Alpha", 1);
    const std::string bravo = shape_test::WriteEveryKindShapeFile(source.folder() + "Bravo", 2);
    ASSERT_FALSE(alpha.empty() || bravo.empty());
    const std::string journalPath = CConfigFile().MakeFilePath("Shape Import", "JNL");
    const std::string dataFolder = start.drive.folder() + "MyData";
    const std::string otherDataFolder = start.drive.folder() + "Stick/MyData";

    struct Case {
        const char* what;
        // What happens between the kill and the start.
        std::function<void()> meanwhile;
        bool stagedGo;  // the staged files lie in the data folders the start uses
    };
    const Case cases[] = {
        {"the journal damaged since", [&] { ASSERT_TRUE(quorl::test::DamageJournalState(journalPath)); }, true},
        {"the data folder another since (a disk mounted elsewhere, the folder chooser)",
         [&] {
             quorl::test::CopyDataFolderWithoutStagedFiles(dataFolder, otherDataFolder);
             ASSERT_TRUE(WriteFolderRedirect(kMyDataFolder, otherDataFolder));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFolderRedirect(kMyDataFolder, dataFolder));
        fs::remove_all(otherDataFolder);
        SetWaypointDatabaseFolder(GetWaypointsFolder());
        SetRouteDatabaseFolder(GetRoutesFolder());
        SetBoundaryFolder(GetBoundariesFolder());
        for (const std::string& folder : {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder()})
            for (const auto& entry : fs::directory_iterator(folder))
                fs::remove(entry.path());
        {
            CWaypointList waypoints;
            CRouteList routes;
            CBoundaryList boundaries;
            activation_test::Vessel vessel;
            activation_test::LetGoOnDeparture(vessel, waypoints, routes, boundaries);
            ASSERT_TRUE(ImportShapeFile(alpha, {}, waypoints, routes, boundaries).imported);
            const std::string staged = GetWaypointsFolder() + "Bravo.WPT.importing";
            ASSERT_TRUE(quorl::test::RunInChildKilledWhen(
                SetShapeImportStepHook, [&] { ImportShapeFile(bravo, {}, waypoints, routes, boundaries); },
                [&] { return fs::exists(staged); }));
            ASSERT_TRUE(fs::exists(staged));
            ASSERT_TRUE(fs::exists(journalPath));
        }
        c.meanwhile();
        // The databases' folders of both data folders (the start writes elsewhere in them).
        std::vector<std::string> watched;
        for (const std::string& folder : {dataFolder, otherDataFolder})
            for (const char* kind : {"/Waypoints", "/Routes", "/Boundaries"}) {
                watched.push_back(folder + kind);
                fs::create_directories(watched.back());
            }
        auto expected = FilesBelow(watched);
        if (c.stagedGo)
            std::erase_if(expected, [](const auto& file) { return file.first.ends_with(".importing"); });
        const std::string journalBytes = quorl::test::ReadFileBytes(journalPath);

        BoxesAtInputs sink;
        StartAndClose(start, sink, {"Alpha", 2, 1, 1});
        EXPECT_EQ(FilesBelow(watched), expected);
        int open = 0;
        EXPECT_EQ(sink.Beginning("The shape import journal \"" + journalPath + "\" is not one a shape import leaves: ",
                                 &open),
                  1)
            << sink.All();
        EXPECT_EQ(open, 1);
        // It says what became of the staged files.
        const std::string saidOfStaged = c.stagedGo ? "The files it staged (\"<file>.importing\") were deleted; no other"
                                                    : "No file it names was renamed or deleted";
        for (const notifex::Box& box : sink.boxes)
            if (box.text.rfind("The shape import journal", 0) == 0)
                EXPECT_NE(box.text.find(saidOfStaged), std::string::npos) << box.text;
        EXPECT_FALSE(fs::exists(journalPath));
        EXPECT_EQ(quorl::test::ReadFileBytes(journalPath + ".set-aside"), journalBytes);
        fs::remove(journalPath + ".set-aside");
        GetWaypointList().RemoveAll();
        GetRouteList().RemoveAll();
        GetBoundaryList().RemoveAll();
    }
}
