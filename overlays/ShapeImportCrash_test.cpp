// A shape import killed at every step it takes: what the next start recovers is the waypoint,
// route and boundary databases of one import (all old or all new) and nothing else.
#include "overlays/ShapeImport.h"
#include "overlays/ShapeImportJournal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "controls/TestSettingsDrive.h"
#include "overlays/ShapeTestFiles.h"
#include "routes/ActivationTestFakes.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/KilledAtAStep.h"
#include "tests/support/TestSupport.h"

namespace {

// Every file below a folder by its path from the folder, with its bytes.
using Snapshot = std::map<std::string, std::string>;

Snapshot TakeSnapshot(const std::string& folder)
{
    Snapshot files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).string()] = quorl::test::ReadFileBytes(entry.path());
    return files;
}

void Restore(const std::string& folder, const Snapshot& files)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    for (const auto& [name, bytes] : files) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(quorl::test::WriteFileBytes(path, bytes));
    }
}

class ShapeImportCrash : public ::testing::Test, protected TestSettingsDrive {
protected:
    quorl::test::TempDir source;
    shape_test::ScopedDatabaseFolders folders{drive.folder()};
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    activation_test::Vessel vessel;
    bool lettingGo = (activation_test::LetGoOnDeparture(vessel, waypoints, routes, boundaries), true);
    ImportShapeSettings options;

    // A file of points, lines and polygons, so that one import changes all three databases.
    std::string ShapeFile(const std::string& name, int records)
    {
        const std::string path = shape_test::WriteEveryKindShapeFile(source.folder() + name, records);
        EXPECT_FALSE(path.empty());
        return path;
    }

    // Runs the import in a child process that is killed at its step `killAt` (counted from 1;
    // 0: never). The number of steps the child passed.
    int ImportInChild(const std::string& path, int killAt)
    {
        return quorl::test::RunInChildKilledAtStep(
            SetShapeImportStepHook,
            [&] { return ImportShapeFile(path, options, waypoints, routes, boundaries).imported; }, killAt);
    }

    // The database names the settings give, as the start reads them.
    std::string Names() const
    {
        CWaypointList w;
        CRouteList r;
        CBoundaryList b;
        w.ReadSettings();
        r.ReadSettings();
        b.ReadFileName();
        return w.name + "/" + r.name + "/" + b.name;
    }
};

TEST_F(ShapeImportCrash, EveryStepKilledLeavesTheDatabasesOfOneImportAndNoLeftovers)
{
    struct Case {
        const char* what;
        const char* second;  // the name of the file imported over the first
    };
    const Case cases[] = {
        {"a file of another name: new databases beside the old", "Bravo"},
        {"a file of the same name: the databases replaced", "Alpha"},
    };
    const std::string first = ShapeFile("Alpha", 1);
    const std::string secondFolder = source.folder() + "second/";
    std::filesystem::create_directories(secondFolder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restore(drive.folder(), {});
        waypoints.RemoveAll();
        routes.RemoveAll();
        boundaries.RemoveAll();
        ASSERT_TRUE(ImportShapeFile(first, options, waypoints, routes, boundaries).imported);
        ASSERT_EQ(Names(), "Alpha/Alpha/Alpha");
        const Snapshot before = TakeSnapshot(drive.folder());

        // The second file holds more of each, imported whole once to learn what it leaves.
        std::filesystem::path secondPath = ShapeFile(c.second, 2);
        const std::string second = secondFolder + secondPath.filename().string();
        for (const char* extension : {".shp", ".shx", ".dbf"})
            std::filesystem::rename(secondPath.replace_extension(extension),
                                    std::filesystem::path(second).replace_extension(extension));
        const int steps = ImportInChild(second, 0);
        ASSERT_GT(steps, 8);
        const Snapshot after = TakeSnapshot(drive.folder());
        ASSERT_NE(after, before);
        EXPECT_EQ(Names(), std::string(c.second) + "/" + c.second + "/" + c.second);

        int old = 0, fresh = 0;
        for (int killAt = 1; killAt <= steps; ++killAt) {
            SCOPED_TRACE("killed at step " + std::to_string(killAt) + " of " + std::to_string(steps));
            Restore(drive.folder(), before);
            ImportInChild(second, killAt);
            RecoverShapeImport();
            const Snapshot recovered = TakeSnapshot(drive.folder());
            if (recovered == before)
                ++old;
            else if (recovered == after)
                ++fresh;
            else {
                std::string files;
                for (const auto& [name, bytes] : recovered)
                    files += name + (before.count(name) && before.at(name) == bytes ? " (old)"
                                     : after.count(name) && after.at(name) == bytes ? " (new)"
                                                                                     : " (neither)") + "\n";
                ADD_FAILURE() << "the settings name " << Names() << "; the files are:\n" << files;
            }
        }
        EXPECT_GT(old, 0);
        EXPECT_GT(fresh, 0);
        EXPECT_EQ(old + fresh, steps);
    }
}

}  // namespace
