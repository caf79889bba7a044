// What a shape import leaves in the journal's place and a real start after it: the empty journal
// of an import killed during the journal's first save is nothing to recover and goes without a
// word; a journal larger than any import writes is set aside once, said by its name and size.
// Either way nothing else is set aside and the next import works.
#include "app/BoxesAtInputs.h"
#include "app/FileStateForTests.h"
#include "app/QuorlApp.h"
#include "app/StartDriveForTests.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "overlays/ShapeImport.h"
#include "overlays/ShapeImportJournal.h"
#include "overlays/ShapeTestFiles.h"
#include "routes/ActivationTestFakes.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool ImportInto(const std::string& shapes)
{
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    activation_test::Vessel vessel;
    activation_test::LetGoOnDeparture(vessel, waypoints, routes, boundaries);
    const ShapeImportResult result = ImportShapeFile(shapes, {}, waypoints, routes, boundaries);
    EXPECT_TRUE(result.error.empty()) << result.error;
    return result.imported;
}

// Armed by the import's first step (the first save of its journal begins); the next save that
// is about to take its place is killed.
std::atomic<bool> gArmed{false};
void KillWhenArmed()
{
    if (gArmed)
        ::kill(::getpid(), SIGKILL);
}

// An import in a child process killed during the first save of its journal, once the save has
// written its temporary file and before it takes the journal's place.
void ImportKilledDuringTheJournalsFirstSave(const std::string& shapes)
{
    const pid_t child = ::fork();
    if (child == 0) {
        SetShapeImportStepHook([] { gArmed = true; });
        CConfigFile::SetCommitHookForTests(&KillWhenArmed);
        ImportInto(shapes);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// The files whose names begin with the journal's, beside it.
std::vector<std::string> BesideTheJournal(const std::string& journal)
{
    std::vector<std::string> names;
    const fs::path path(journal);
    for (const auto& entry : fs::directory_iterator(path.parent_path()))
        if (entry.path().filename().string().rfind(path.filename().string(), 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

}  // namespace

TEST(ShapeImportJournalInTheWay, AnEmptyJournalGoesQuietlyAndAnOversizedOneIsSetAsideOnceAndNeitherBlocksTheNextImport)
{
    StartDrive start;
    ASSERT_TRUE(start.Prepare());
    SetWaypointDatabaseFolder(GetWaypointsFolder());
    SetRouteDatabaseFolder(GetRoutesFolder());
    SetBoundaryFolder(GetBoundariesFolder());
    quorl::test::TempDir source;
    const std::string shapes = shape_test::WriteEveryKindShapeFile(source.folder() + "Coast", 2);
    ASSERT_FALSE(shapes.empty());
    const std::string journal = ShapeImportJournal::Path();

    struct Case {
        const char* what;
        std::function<void()> leave;  // what is left in the journal's place
        const char* said;             // the start's one box about it; empty: none
    };
    const Case cases[] = {
        {"an import killed during the first save of its journal",
         [&] {
             ImportKilledDuringTheJournalsFirstSave(shapes);
             // What the kill leaves: the empty file the save's lock made, nothing staged.
             EXPECT_TRUE(fs::exists(journal));
             EXPECT_EQ(fs::file_size(journal), 0u);
         },
         ""},
        {"a journal of 2 GiB", [&] { MakeSparseFile(journal, off_t{2} << 30); },
         "is not one a shape import leaves: it holds 2 GiB, more than a shape import journal may hold (1 MiB). "
         "No file it names was renamed or deleted; it is kept as \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.leave();
        const FileState left = FileState::Of(journal);
        BoxesAtInputs sink;
        {
            CQuorlApp quorl(QString::fromStdString(start.runtime.path().string()));
            sink.frame = [&quorl] { return quorl.MainFrame(); };
            ASSERT_TRUE(quorl.InitInstance());
            ASSERT_NE(quorl.MainFrame(), nullptr);
            sink.Script({notifex::kYes});
            ASSERT_TRUE(quorl.MainFrame()->ShutDown());
        }
        const std::string journalSaid = "The shape import journal \"" + journal + "\" ";
        EXPECT_EQ(sink.Beginning(journalSaid), *c.said ? 1 : 0) << sink.All();
        EXPECT_FALSE(fs::exists(journal));
        if (*c.said) {
            EXPECT_EQ(sink.Beginning(journalSaid + c.said + journal + ".set-aside\"."), 1) << sink.All();
            EXPECT_TRUE(FileState::Of(journal + ".set-aside") == left);
            EXPECT_EQ(BesideTheJournal(journal), std::vector<std::string>{fs::path(journal).filename().string() + ".set-aside"});
            fs::remove(journal + ".set-aside");
        } else {
            EXPECT_TRUE(BesideTheJournal(journal).empty());
        }
        EXPECT_TRUE(ImportInto(shapes));
        EXPECT_TRUE(BesideTheJournal(journal).empty());
    }
}
