// What a save killed in the last run (a power cut while a settings file or a database was
// written) left beside its file, and the program's next start: the start removes the
// temporary files of the program's own saves in its own folders, and nothing else.
#include "app/BoxesAtInputs.h"
#include "app/QuorlApp.h"
#include "app/StartDriveForTests.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "platform/Files.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The temporary files in the folder whose names begin with the prefix.
std::vector<std::string> Beginning(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(entry.path().string());
    return found;
}

}  // namespace

TEST(KilledSaveLeftovers, TheStartRemovesWhatKilledSavesLeftInTheProgramsFoldersAndNothingElse)
{
    StartDrive start;
    ASSERT_TRUE(start.Prepare());
    const std::string settings = GetMySettingsFolder();

    // The user opens a waypoint database and the program is killed while the settings that
    // name it are written.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        CConfigFile::SetCommitHookForTests([] { ::kill(::getpid(), SIGKILL); });
        CWaypointList waypoints;
        waypoints.SetFileName("Harbour");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const std::vector<std::string> killed = Beginning(settings, "Waypoint_File.INI.tmp");
    ASSERT_EQ(killed.size(), 1u);

    // What killed saves of databases and of an import's staged databases leave, with the names
    // of earlier versions' saves (12 digits) too.
    const std::vector<std::string> leftovers = {
        killed[0],
        GetWaypointsFolder() + "Coast.WPT.tmp0123456789ab",
        GetRoutesFolder() + "Coast.RTE.importing.tmp0123456789abcdef",
        GetBoundariesFolder() + "Coast.BDY.tmpfedcba9876543210",
        settings + "Import_Shape.INI.tmp00112233aabbccdd",
    };
    // Names that only look alike, a leftover outside the program's folders, and the temporary
    // file of a save under way: all stay.
    const std::string outside = start.drive.folder() + "Letters/";
    fs::create_directories(outside);
    const std::vector<std::string> kept = {
        settings + "Notes.tmp",
        settings + "Chart.INI.tmp12345",
        settings + "Chart.INI.tmp0123456789ABCDEF",
        settings + ".tmp0123456789abcdef",
        GetWaypointsFolder() + "Coast.WPT.tmp0123456789abcdef0",
        outside + "Letter.txt.tmp0123456789abcdef",
    };
    for (const std::string& path : leftovers)
        if (path != killed[0])
            ASSERT_TRUE(quorl::test::WriteFileBytes(path, "half a file"));
    for (const std::string& path : kept)
        ASSERT_TRUE(quorl::test::WriteFileBytes(path, "the user's"));
    std::string live;
    const int held = platform::CreateLockedTemporary(settings + "Live.INI", live);
    ASSERT_GE(held, 0);

    BoxesAtInputs sink;
    {
        CQuorlApp quorl(QString::fromStdString(start.runtime.path().string()));
        sink.frame = [&quorl] { return quorl.MainFrame(); };
        ASSERT_TRUE(quorl.InitInstance());
        for (const std::string& path : leftovers)
            EXPECT_FALSE(fs::exists(path)) << path;
        for (const std::string& path : kept)
            EXPECT_EQ(quorl::test::ReadFileBytes(path), "the user's") << path;
        EXPECT_TRUE(fs::exists(live));
        sink.Script({notifex::kYes});
        ASSERT_TRUE(quorl.MainFrame()->ShutDown());
    }
    ::close(held);
    fs::remove(live);
}
