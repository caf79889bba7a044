// The library's imports killed at steps they take (chosen by a seeded draw), in a child process: the next load of
// the databases finds every database whole, all as before the import or all as after it, and
// no file that no database names; the route-from-waypoints selection offers only waypoints a
// database names.
#include "libs/tessaly/LibraryImport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "foundation/ImportJournal.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/CsvImport.h"
#include "libs/tessaly/ExchangeImport.h"
#include "libs/tessaly/ImportTestLoads.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/ShapeFileImport.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/Waypoint.h"
#include "libs/tessaly/WaypointSelection.h"
#include "outside/notifex/RecordingSink.h"
#include "overlays/ShapeTestFiles.h"
#include "tests/support/JournalAfterAKill.h"
#include "tests/support/KilledAtAStep.h"
#include "tests/support/TestSupport.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using namespace tessaly::test;
using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

// Every file of the library's three data folders, by name, with its bytes.
using Snapshot = std::map<std::string, std::string>;

std::vector<std::string> DataFolders() { return {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder()}; }

// The settings folder: restored with the data, not compared (it names the open databases).
std::string SettingsFolder() { return fs::path(CConfigFile().MakeFilePath("Any")).parent_path().string() + "/"; }

Snapshot TakeSnapshot(const std::vector<std::string>& folders = DataFolders()) { return FilesOfFolders(folders); }

std::vector<std::string> EveryFolder()
{
    std::vector<std::string> folders = DataFolders();
    folders.push_back(SettingsFolder());
    return folders;
}

void Restore(const Snapshot& files)
{
    for (const std::string& folder : EveryFolder())
        for (const auto& entry : fs::directory_iterator(folder))
            fs::remove_all(entry.path());
    for (const auto& [path, bytes] : files)
        ASSERT_TRUE(WriteFileBytes(path, bytes));
}

std::vector<std::string> Unnamed();

// The waypoint files a database names.
int NamedWaypointFiles()
{
    std::vector<std::string> files;
    ListFolderFiles(GetWaypointsFolder(), "WAY", files);
    int unnamed = 0;
    for (const std::string& name : Unnamed())
        unnamed += fs::path(name).extension() == ".WAY";
    return static_cast<int>(files.size()) - unnamed;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The files of the data folders that no database names: object files no list names, and
// anything an import stages or keeps aside.
std::vector<std::string> Unnamed()
{
    std::set<std::string> named;  // upper-case file names
    const auto nameAll = [&named](const std::string& folder, const char* listExtension, auto objectFiles) {
        std::vector<std::string> lists;
        ListFolderFiles(folder, listExtension, lists);
        for (const std::string& list : lists) {
            std::vector<std::string> lines;
            if (ReadListFile(folder + list + "." + listExtension, lines))
                for (const std::string& line : lines)
                    for (const std::string& file : objectFiles(line))
                        named.insert(Upper(file));
        }
        named.insert("");
    };
    nameAll(GetWaypointsFolder(), "WPL", [](const std::string& title) {
        return std::vector<std::string>{title + ".WAY"};
    });
    nameAll(GetRoutesFolder(), "RFL", [](const std::string& path) {
        const std::string title = fs::path(path).stem().string();
        return std::vector<std::string>{title + ".RTA", title + ".INI"};
    });
    nameAll(GetBoundariesFolder(), "BDL", [](const std::string& title) {
        return std::vector<std::string>{title + ".BDA", title + ".INI"};
    });
    std::vector<std::string> unnamed;
    for (const std::string& folder : DataFolders())
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            const std::string extension = Upper(entry.path().extension().string());
            const bool list = extension == ".WPL" || extension == ".RFL" || extension == ".BDL";
            if (!list && !named.count(Upper(name)))
                unnamed.push_back(name);
        }
    return unnamed;
}

// The steps an import of `steps` steps is killed at: the first and the last, and four more
// drawn without repeats by a generator of a fixed seed, so that every run kills at the same
// points while each case is killed at points of its own.
std::vector<int> KillPoints(int steps)
{
    std::vector<int> middle;
    for (int step = 2; step < steps; ++step)
        middle.push_back(step);
    std::mt19937 draw(20261217u + static_cast<unsigned>(steps));
    std::shuffle(middle.begin(), middle.end(), draw);
    middle.resize(std::min<std::size_t>(middle.size(), 4));
    middle.push_back(1);
    middle.push_back(steps);
    std::sort(middle.begin(), middle.end());
    return middle;
}

// Runs the import in a child process killed at its step `killAt` (from 1; 0: never). The
// number of steps the child passed.
int ImportInChild(const std::function<bool()>& import, int killAt)
{
    return quorl::test::RunInChildKilledAtStep(SetImportStepHook, import, killAt);
}

struct ImportsAcrossACrash : ImportTest {
    void SetUp() override
    {
        ImportTest::SetUp();
        for (const std::string& folder : EveryFolder())
            fs::create_directories(folder);
    }
    std::string Shape(const std::string& name, int records)
    {
        fs::create_directories(source.folder() + name);
        const std::string path = shape_test::WriteEveryKindShapeFile(source.folder() + name + "/Alpha", records);
        EXPECT_FALSE(path.empty());
        return path;
    }
};

TEST_F(ImportsAcrossACrash, KilledAtAnyStepLeavesEveryDatabaseAllOldOrAllNewAndNothingUnnamed)
{
    struct Case {
        const char* what;
        std::function<bool()> first, second;
    };
    const Case cases[] = {
        // Loaded again, the file's databases replace those of its name, as the user answers:
        // their objects go with them.
        {"a GPX load over the databases of its name",
         [&] { return LoadGpx(Source("1/Trip.gpx", Gpx(2, 1, 0))); },
         [&] {
             const TakenNameAnswers replace(notifex::kYes);
             return LoadGpx(Source("2/Trip.gpx", Gpx(3, 2, 0.2)));
         }},
        {"a GPX load beside the databases of another",
         [&] { return LoadGpx(Source("1/Trip.gpx", Gpx(2, 1, 0))); },
         [&] { return LoadGpx(Source("2/Other.gpx", Gpx(2, 2, 0.3))); }},
        {"a KML load over the route database of its name",
         [&] { return LoadKml(Source("1/Coast.kml", Kml(3, 0))); },
         [&] {
             const TakenNameAnswers replace(notifex::kYes);
             return LoadKml(Source("2/Coast.kml", Kml(5, 0.1)));
         }},
        {"a shape import over the databases of its name",
         [&] { return ImportShape(Shape("1", 1)); },
         [&] {
             const TakenNameAnswers replace(notifex::kYes);
             return ImportShape(Shape("2", 2));
         }},
        {"a route CSV import into the open database",
         [&] { return ImportCsv(CsvImportKind::Route, Source("1/Out.csv", Csv(3, 0)), "Trip"); },
         [&] { return ImportCsv(CsvImportKind::Route, Source("2/Back.csv", Csv(6, 0.2)), "Trip"); }},
        {"a waypoint CSV import into the open database",
         [&] { return ImportCsv(CsvImportKind::Waypoints, Source("1/Out.csv", Csv(2, 0)), "Trip"); },
         [&] { return ImportCsv(CsvImportKind::Waypoints, Source("2/Back.csv", Csv(9, 0.2)), "Trip"); }},
        {"a boundary CSV import into the open database",
         [&] { return ImportCsv(CsvImportKind::Boundary, Source("1/Out.csv", Csv(3, 0)), "Trip"); },
         [&] { return ImportCsv(CsvImportKind::Boundary, Source("2/Back.csv", Csv(6, 0.2)), "Trip"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restore({});
        ASSERT_TRUE(c.first());
        const Snapshot before = TakeSnapshot();
        const Snapshot settingsBefore = TakeSnapshot(EveryFolder());
        ASSERT_EQ(Unnamed(), std::vector<std::string>());
        const int steps = ImportInChild(c.second, 0);
        ASSERT_GT(steps, 2);
        const Snapshot after = TakeSnapshot();
        ASSERT_NE(after, before);
        EXPECT_EQ(Unnamed(), std::vector<std::string>());

        int old = 0, fresh = 0;
        const std::vector<int> kills = KillPoints(steps);
        for (const int killAt : kills) {
            SCOPED_TRACE("killed at step " + std::to_string(killAt) + " of " + std::to_string(steps));
            Restore(settingsBefore);
            ImportInChild(c.second, killAt);
            // The next load of the databases, and the route-from-waypoints selection.
            const Lists lists;
            CRoute route;
            const WaypointSelection selection(&route);
            const Snapshot recovered = TakeSnapshot();
            EXPECT_EQ(Unnamed(), std::vector<std::string>());
            EXPECT_EQ(static_cast<int>(selection.WaypointRows().size()), NamedWaypointFiles());
            if (recovered == before)
                ++old;
            else if (recovered == after)
                ++fresh;
            else {
                std::string files;
                for (const auto& [name, bytes] : recovered)
                    files += name + (before.count(name) && before.at(name) == bytes  ? " (old)"
                                     : after.count(name) && after.at(name) == bytes ? " (new)"
                                                                                    : " (neither)") +
                             "\n";
                ADD_FAILURE() << "the files are:\n" << files;
            }
        }
        EXPECT_GT(old, 0);
        EXPECT_GT(fresh, 0);
        EXPECT_EQ(old + fresh, static_cast<int>(kills.size()));
    }
}

// A journal cut short (a damaged disk) after an import killed while it wrote its staged files:
// the next read of a database sets the journal aside and says so once, the files the import
// staged go, and every database is as before.
TEST_F(ImportsAcrossACrash, AHalfWrittenJournalIsSetAsideAndTheFilesItStagedGo)
{
    Restore({});
    ASSERT_TRUE(LoadGpx(Source("1/Trip.gpx", Gpx(2, 1, 0))));
    const Snapshot before = TakeSnapshot();
    const std::string second = Source("2/Trip.gpx", Gpx(5, 2, 0.2));
    // Killed before its fourth file is written: three are staged.
    ImportInChild(
        [&] {
            const TakenNameAnswers keepBoth;
            return LoadGpx(second);
        },
        6);
    int staged = 0;
    for (const auto& [name, bytes] : TakeSnapshot())
        staged += name.ends_with(".importing");
    ASSERT_EQ(staged, 3);
    const std::string journal = LibraryImportJournalPath();
    const std::string bytes = ReadFileBytes(journal);
    ASSERT_GT(bytes.size(), 100u);
    ASSERT_TRUE(WriteFileBytes(journal, bytes.substr(0, bytes.size() / 2)));

    notifex::RecordingSink sink;
    const Lists lists;
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text.rfind("The library import journal \"" + journal + "\" is not one a library import leaves: ", 0),
              0u)
        << sink.boxes[0].text;
    EXPECT_TRUE(TakeSnapshot() == before);
    EXPECT_EQ(Unnamed(), std::vector<std::string>());
    EXPECT_FALSE(fs::exists(journal));
}


// A GPX load killed while it staged its files leaves the journal and the staged files; a journal
// the next load of the databases does not trust (damaged since, or naming files of a data folder
// that is no longer the one in use) is set aside there, said once, and the load goes on: only
// the files it staged in the data folders in use go, nothing else it names, and the databases
// are read as they were before the import.
TEST_F(ImportsAcrossACrash, AJournalSetAsideWhileItsStagedFilesAreThereIsSaidOnceAndTheLoadGoesOn)
{
    const std::string dataFolder = drive.drive.folder() + "MyData";
    const std::string otherDataFolder = drive.drive.folder() + "Stick/MyData";
    const std::string redirect = GetMyDrivesFolder() + "MyData.INI";
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        bool stagedGo;  // the staged files lie in the data folders the load uses
    };
    const Case cases[] = {
        {"the journal damaged since", [] { ASSERT_TRUE(quorl::test::DamageJournalState(LibraryImportJournalPath())); },
         true},
        {"the data folder another since",
         [&] {
             quorl::test::CopyDataFolderWithoutStagedFiles(dataFolder, otherDataFolder);
             ASSERT_TRUE(WriteFileBytes(redirect, otherDataFolder + "\r\n"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(redirect);
        fs::remove_all(drive.drive.folder() + "Stick");
        Restore({});
        ASSERT_TRUE(LoadGpx(Source("1/Trip.gpx", Gpx(2, 1, 0))));
        const std::string second = Source("2/Trip.gpx", Gpx(3, 2, 0.2));
        ASSERT_TRUE(quorl::test::RunInChildKilledWhen(SetImportStepHook, [&] {
            const TakenNameAnswers keepBoth;
            LoadGpx(second);
        }, [] {
            for (const std::string& folder : DataFolders())
                for (const auto& entry : fs::directory_iterator(folder))
                    if (entry.path().extension() == ".importing")
                        return true;
            return false;
        }));
        ASSERT_TRUE(fs::exists(LibraryImportJournalPath()));
        c.meanwhile();
        const std::vector<std::string> watched = {dataFolder, drive.drive.folder() + "Stick"};
        fs::create_directories(watched[1]);
        Snapshot expected;
        for (const std::string& folder : watched)
            for (const auto& entry : fs::recursive_directory_iterator(folder))
                if (entry.is_regular_file() && !(c.stagedGo && entry.path().extension() == ".importing"))
                    expected[entry.path().string()] = ReadFileBytes(entry.path());
        const std::string journalBytes = ReadFileBytes(LibraryImportJournalPath());

        notifex::RecordingSink sink;
        {
            // The host's start: the databases the settings name. The killed load had named its
            // own database beside "Trip" already; "Trip" holds what it held.
            const Lists lists;
            CWaypointList trip;
            trip.m_databaseName = "Trip";
            trip.ReadDatabase();
            EXPECT_EQ(trip.GetSize(), 2);
        }
        Snapshot after;
        for (const std::string& folder : watched)
            for (const auto& entry : fs::recursive_directory_iterator(folder))
                if (entry.is_regular_file())
                    after[entry.path().string()] = ReadFileBytes(entry.path());
        EXPECT_EQ(after, expected);
        int said = 0;
        for (const notifex::Box& box : sink.boxes)
            said += box.text.rfind("The library import journal \"" + LibraryImportJournalPath() +
                                       "\" is not one a library import leaves: ",
                                   0) == 0;
        EXPECT_EQ(said, 1);
        EXPECT_EQ(sink.boxes.size(), 1u);
        EXPECT_FALSE(fs::exists(LibraryImportJournalPath()));
        EXPECT_EQ(ReadFileBytes(LibraryImportJournalPath() + ".set-aside"), journalBytes);
        fs::remove(LibraryImportJournalPath() + ".set-aside");
    }
    fs::remove(redirect);
}

// A disk that fills at one step of the import (the process's file-size limit dropped to nothing
// there, SIGXFSZ ignored): the import reports nothing done, every database is as before and no
// file is left that no database names.
TEST_F(ImportsAcrossACrash, TheCsvImportsOnADiskThatFillsAtAnyStepLeaveEveryDatabaseAsItWas)
{
    struct Case {
        const char* what;
        CsvImportKind kind;
    };
    for (const Case& c : {Case{"routes", CsvImportKind::Route}, Case{"waypoints", CsvImportKind::Waypoints},
                          Case{"boundaries", CsvImportKind::Boundary}}) {
        SCOPED_TRACE(c.what);
        Restore({});
        ASSERT_TRUE(ImportCsv(c.kind, Source("1/Out.csv", Csv(3, 0)), "Trip"));
        const Snapshot before = TakeSnapshot();
        const Snapshot settingsBefore = TakeSnapshot(EveryFolder());
        const std::string second = Source("2/Back.csv", Csv(9, 0.2));
        const int steps = ImportInChild([&] { return ImportCsv(c.kind, second, "Trip"); }, 0);
        ASSERT_GT(steps, 2);
        const Snapshot after = TakeSnapshot();
        int old = 0, fresh = 0;
        for (int fullAt = 1; fullAt <= steps; ++fullAt) {
            SCOPED_TRACE("the disk full from step " + std::to_string(fullAt) + " of " + std::to_string(steps));
            Restore(settingsBefore);
            struct rlimit saved {};
            ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
            const auto handler = std::signal(SIGXFSZ, SIG_IGN);
            int step = 0;
            SetImportStepHook([&] {
                if (++step == fullAt) {
                    struct rlimit none = saved;
                    none.rlim_cur = 0;
                    setrlimit(RLIMIT_FSIZE, &none);
                }
            });
            bool done = false;
            {
                notifex::RecordingSink sink;
                done = ImportCsv(c.kind, second, "Trip");
            }
            SetImportStepHook({});
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
            std::signal(SIGXFSZ, handler);
            const Lists lists;
            EXPECT_EQ(Unnamed(), std::vector<std::string>());
            // A fill after the last file took its place leaves the import done.
            EXPECT_TRUE(TakeSnapshot() == (done ? after : before)) << (done ? "done" : "not done");
            (done ? fresh : old) += 1;
        }
        EXPECT_GT(old, 0);
        std::printf("%s: the disk full at each of %d steps: %d all old, %d all new\n", c.what, steps, old, fresh);
    }
}

}  // namespace
}  // namespace tessaly
