// The commands that write a database, through a real start, the menu command and its own
// windows and file dialogs, with writes that fail for real: the process's file-size limit
// (SIGXFSZ ignored), a folder where the file goes, a regular file where its folder goes. Each
// command reports nothing done: one error box names the database and why, no box says that
// anything was imported, the lists hold what their files hold, and the next start reads the
// same.
#include "app/BoxesAtInputs.h"
#include "app/CsvImportByMenuForTests.h"
#include "app/DemoFrameTestSupport.h"
#include "app/ModalWindowForTests.h"
#include "app/ObjectCommands.h"
#include "app/OverlayRules.h"
#include "app/ProgramRunForTests.h"
#include "app/StartDriveForTests.h"
#include "foundation/DataFolders.h"
#include "outside/notifex/Notifex.h"
#include "overlays/CsvImport.h"
#include "overlays/qt/CsvImportDialogs.h"
#include "platform/qt/Text1252.h"
#include "routes/Boundary.h"
#include "routes/BoundaryFile.h"
#include "routes/BoundaryList.h"
#include "routes/Route.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"
#include "routes/Waypoint.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr double kRadians = 0.017453292519943295;

CWaypoint Point(const std::string& name, double latitude, std::size_t descriptionBytes = 0)
{
    CWaypoint point;
    point.name = name;
    point.description = std::string(descriptionBytes, 'd');
    point.position = {-1.3 * kRadians, latitude * kRadians};
    return point;
}

std::string WaypointDatabase() { return GetWaypointsFolder() + "Coast.WPT"; }
std::string RouteDatabase() { return GetRoutesFolder() + "Coast.RTE"; }
std::string BoundaryDatabase() { return GetBoundariesFolder() + "Coast.BDY"; }

// What the list would write as its database: its bytes, to be held against its file's.
template <class File, class List>
std::string BytesOf(const List& list)
{
    const quorl::test::TempDir scratch;
    const std::string path = scratch.folder() + "list";
    EXPECT_EQ(File().WriteDatabase(path, list), 1);
    return quorl::test::ReadFileBytes(path);
}

// The three databases "Coast", of three objects each, written by the program's writers and named
// in the settings as the Open command leaves them. The waypoints carry long descriptions, so
// that their file is larger than any settings file: a file-size limit just under it fails every
// write of it and of the larger files the imports make, and no settings save.
struct CoastDatabases {
    std::string waypoints, routes, boundaries;  // the files' bytes

    void Write()
    {
        CWaypointList w;
        for (const char* name : {"A", "B", "C"})
            w.Add(Point(name, 50.6 + name[0] * 1e-3, 3000));
        w.SetFileName("Coast");
        ASSERT_EQ(CWaypointFile().WriteDatabase(WaypointDatabase(), w), 1);
        CRouteList r;
        for (const char* name : {"R1", "R2", "R3"}) {
            CRoute route;
            route.name = name;
            route.AppendPoint(Point("S", 50.6));
            route.AppendPoint(Point("N", 50.8));
            r.Add(route);
        }
        r.SetFileName("Coast");
        ASSERT_EQ(CRouteFile().WriteDatabase(RouteDatabase(), r), 1);
        CBoundaryList b;
        for (const char* name : {"B1", "B2", "B3"}) {
            CBoundary boundary;
            boundary.name = name;
            for (const double latitude : {50.6, 50.7, 50.8}) {
                BoundaryMarkDef mark;
                mark.position = {-1.3 * kRadians, latitude * kRadians};
                boundary.AddMark(mark);
            }
            b.Add(boundary);
        }
        b.SetFileName("Coast");
        ASSERT_EQ(CBoundaryFile().WriteDatabase(BoundaryDatabase(), b), 1);
        waypoints = quorl::test::ReadFileBytes(WaypointDatabase());
        routes = quorl::test::ReadFileBytes(RouteDatabase());
        boundaries = quorl::test::ReadFileBytes(BoundaryDatabase());
        ASSERT_GT(waypoints.size(), 9000u);
    }

    // The program's lists hold what the files hold, and the files what they held.
    void ExpectKept() const
    {
        EXPECT_EQ(::GetWaypointList().name, "Coast");
        EXPECT_EQ(::GetRouteList().name, "Coast");
        EXPECT_EQ(::GetBoundaryList().name, "Coast");
        EXPECT_EQ(::GetWaypointList().GetCount(), 3);
        EXPECT_EQ(::GetRouteList().GetCount(), 3);
        EXPECT_EQ(::GetBoundaryList().GetCount(), 3);
        EXPECT_TRUE(quorl::test::ReadFileBytes(WaypointDatabase()) == waypoints);
        EXPECT_TRUE(quorl::test::ReadFileBytes(RouteDatabase()) == routes);
        EXPECT_TRUE(quorl::test::ReadFileBytes(BoundaryDatabase()) == boundaries);
        EXPECT_TRUE(BytesOf<CWaypointFile>(::GetWaypointList()) == waypoints);
        EXPECT_TRUE(BytesOf<CRouteFile>(::GetRouteList()) == routes);
        EXPECT_TRUE(BytesOf<CBoundaryFile>(::GetBoundaryList()) == boundaries);
    }
};

// How a write of `target` (the file the command writes) is made to fail, and undone.
struct Fault {
    const char* name;
    const char* reason;  // the words of the system's reason the box gives
    std::function<void(const std::string& target)> make, undo;
};

struct rlimit savedLimit {};
void (*savedHandler)(int) = nullptr;

const Fault kFaults[] = {
    {"the process's file-size limit", "File too large",
     [](const std::string& target) {
         // Just under the file the command replaces (or 8 KiB for a new one): larger than any
         // settings file, smaller than anything the commands write.
         std::error_code error;
         const std::uintmax_t size = fs::exists(target, error) ? fs::file_size(target, error) : 0;
         ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &savedLimit), 0);
         savedHandler = std::signal(SIGXFSZ, SIG_IGN);
         struct rlimit small = savedLimit;
         small.rlim_cur = std::max<std::uintmax_t>(size > 64 ? size - 64 : 0, 8192);
         ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
     },
     [](const std::string&) {
         ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &savedLimit), 0);
         std::signal(SIGXFSZ, savedHandler);
     }},
    {"a folder where the file goes", "a folder stands where the file goes",
     [](const std::string& target) {
         if (fs::exists(target))
             fs::rename(target, target + ".kept");
         fs::create_directory(target);
     },
     [](const std::string& target) {
         fs::remove_all(target);
         if (fs::exists(target + ".kept"))
             fs::rename(target + ".kept", target);
     }},
    {"a regular file where its folder goes", "a file stands where its folder \"",
     [](const std::string& target) {
         const fs::path folder = fs::path(target).parent_path();
         fs::rename(folder, folder.string() + ".kept");
         ASSERT_TRUE(quorl::test::WriteFileBytes(folder.string(), "not a folder"));
     },
     [](const std::string& target) {
         const fs::path folder = fs::path(target).parent_path();
         fs::remove(folder);
         fs::rename(folder.string() + ".kept", folder);
     }},
};

// A GPX file of waypoints chosen in the file dialog of the command; the question whether they
// replace the waypoint database answered yes.
void ImportGpx(CMainFrame& frame, BoxesAtInputs& sink, int command, const std::string& gpx)
{
    sink.Script({notifex::kYes});
    const quorl::test::FileChooser answer(platform::qt::FromFileName(gpx));
    EXPECT_TRUE(ChooseMenuCommand(frame, command));
    EXPECT_TRUE(answer.Chose());
}

void AcceptDialogOf(CMainFrame& frame, int command)
{
    EXPECT_TRUE(modal_test::WhileOpen<QDialog>([&] { return ChooseMenuCommand(frame, command); },
                                               [](QDialog& dialog) { dialog.accept(); }));
}

struct Command {
    const char* name;
    std::string target;  // the database file it writes
    std::function<void(CMainFrame&, BoxesAtInputs&)> run;
};

}  // namespace

TEST(FailedDatabaseWrites, EachCommandSaysTheFileAndWhyReportsNothingDoneAndKeepsWhatTheFileHolds)
{
    StartDrive start;
    ASSERT_TRUE(start.Prepare());
    const quorl::test::TempDir home;
    const quorl::test::ScopedEnv homeEnv{"HOME", home.path().c_str()};
    CoastDatabases coast;
    coast.Write();
    ASSERT_FALSE(HasFailure());

    // 2,000 rows or marks of each kind: every file they make is far larger than the limit.
    const std::string folder = start.drive.folder();
    std::string marks, passage, area, gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"tests\">\n";
    for (int i = 0; i < 2000; ++i) {
        char row[96];
        std::snprintf(row, sizeof row, "P%04d,%.4f,%.4f\n", i, 50.0 + i * 1e-4, -1.0 - i * 1e-4);
        marks += row;
        passage += "Passage," + std::string(row);
        area += "Area," + std::string(row);
        std::snprintf(row, sizeof row, "<wpt lat=\"%.4f\" lon=\"%.4f\"><name>M%04d</name><sym>BYB</sym></wpt>\n",
                      50.0 + i * 1e-4, -1.0 - i * 1e-4, i);
        gpx += row;
    }
    gpx += "</gpx>\n";
    ASSERT_TRUE(quorl::test::WriteFileBytes(folder + "Marks.csv", marks));
    ASSERT_TRUE(quorl::test::WriteFileBytes(folder + "Passage.csv", passage));
    ASSERT_TRUE(quorl::test::WriteFileBytes(folder + "Area.csv", area));
    ASSERT_TRUE(quorl::test::WriteFileBytes(folder + "Solent.gpx", gpx));
    ASSERT_TRUE(quorl::test::WriteFileBytes(folder + "Cruise.gpx", gpx));

    const std::vector<Command> commands = {
        {"Waypoints: Import From CSV", WaypointDatabase(),
         [&](CMainFrame& frame, BoxesAtInputs&) {
             ImportCsv(frame, 33051, QStringLiteral("Import Waypoints"), folder + "Marks.csv",
                       {"Waypoint", "Lat DMS", "Lon DMS"});
         }},
        {"Routes: Import From CSV", GetRoutesFolder() + "Passage.RTE",
         [&](CMainFrame& frame, BoxesAtInputs&) {
             ImportCsv(frame, 33052, QStringLiteral("Import\nRoutes"), folder + "Passage.csv",
                       {"Route", "Waypoint", "Lat DMS", "Lon DMS"});
         }},
        {"Boundaries: Import From CSV", GetBoundariesFolder() + "Area.BDY",
         [&](CMainFrame& frame, BoxesAtInputs&) {
             ImportCsv(frame, 33068, QStringLiteral("Import Boundaries"), folder + "Area.csv",
                       {"Boundary", "Waypoint", "Lat DMS", "Lon DMS"});
         }},
        {"Overlays: Import Solent Marks", GetWaypointsFolder() + "Solent.WPT",
         [&](CMainFrame& frame, BoxesAtInputs& sink) {
             ImportGpx(frame, sink, menurules::kSolentMarksImport, folder + "Solent.gpx");
         }},
        {"Overlays: GPX Load and Display", GetWaypointsFolder() + "Cruise.WPT",
         [&](CMainFrame& frame, BoxesAtInputs& sink) {
             ImportGpx(frame, sink, menurules::kGpxLoad, folder + "Cruise.gpx");
         }},
        {"Waypoints: Add Waypoint By Keyboard", WaypointDatabase(),
         [&](CMainFrame& frame, BoxesAtInputs&) { AcceptDialogOf(frame, objcommands::kAddWaypointByKeyboard); }},
        {"Waypoints: Save Database", WaypointDatabase(),
         [&](CMainFrame& frame, BoxesAtInputs&) { EXPECT_TRUE(ChooseMenuCommand(frame, 32892)); }},
        {"Waypoints: All Labels", WaypointDatabase(),
         [&](CMainFrame& frame, BoxesAtInputs&) {
             EXPECT_TRUE(ChooseMenuCommand(frame, objcommands::kAllLabelsCommands[3]));
         }},
    };

    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        BoxesAtInputs sink;
        RunProgram(start, sink, [&](CMainFrame& frame) {
            coast.ExpectKept();
            for (const Command& command : commands) {
                SCOPED_TRACE(command.name);
                sink.boxes.clear();
                fault.make(command.target);
                command.run(frame, sink);
                fault.undo(command.target);
                std::vector<notifex::Box> said;
                for (const notifex::Box& box : sink.boxes)
                    if (box.buttons == notifex::Box::Buttons::Ok)
                        said.push_back(box);
                EXPECT_EQ(said.size(), 1u) << sink.All();
                for (const notifex::Box& box : said) {
                    EXPECT_EQ(box.style & 0xFFu, 0x10u) << box.text;
                    EXPECT_EQ(box.text.rfind("The ", 0), 0u) << box.text;
                    EXPECT_NE(box.text.find("\"" + command.target + "\" could not be written: "), std::string::npos)
                        << box.text;
                    EXPECT_NE(box.text.find(fault.reason), std::string::npos) << box.text;
                    for (const char* done : {"mported", "Success", "Total Number"})
                        EXPECT_EQ(box.text.find(done), std::string::npos) << box.text;
                }
                coast.ExpectKept();
                // A database the command would have made is not there.
                if (fs::path(command.target).stem() != "Coast")
                    EXPECT_FALSE(fs::exists(command.target)) << command.target;
            }
            sink.boxes.clear();
        });
        // The next start reads what the run showed.
        BoxesAtInputs next;
        RunProgram(start, next, [&](CMainFrame&) { coast.ExpectKept(); });
    }
}
