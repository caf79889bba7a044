// Every kind of file the library reads, opened through the command the user gives, at 2 GiB
// and just under its kind's limit: the 2 GiB file is refused unread, said once in a box by its
// name and kind, the command loads nothing of it and the file is left as it was; the file just
// under its limit is read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/FileStateForTests.h"
#include "foundation/CsvFileLimit.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/BoundaryExports.h"
#include "libs/tessaly/ExchangeFileLimits.h"
#include "libs/tessaly/ExchangeImport.h"
#include "libs/tessaly/RouteExports.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/Waypoint.h"
#include "libs/tessaly/WaypointExports.h"
#include "libs/tessaly/qt/DolphinDlg.h"
#include "libs/tessaly/qt/ExchangeImportDlgs.h"
#include "routes/DatabaseLimits.h"

namespace tessaly {
namespace {

// The largest PLN file: its header counts 65,535 waypoints of 230 bytes.
constexpr std::uint64_t kMostPlnBytes = 236 + 65535 * 230;

struct LibraryFile {
    const char* name;
    std::function<std::string(const std::string& drive)> path;  // where the command finds the file
    std::uint64_t limit;
    const char* kind;
    const char* head;  // the file's first bytes (the rest are zero)
    // Gives the command as the user does (the answers scripted); true when it loaded something.
    std::function<bool(TessalyScripted& user, const std::string& path)> command;
};

// The file's first bytes written over its start.
bool WriteHead(const std::string& path, std::string_view head)
{
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0)
        return false;
    const bool written = ::pwrite(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size());
    return ::close(fd) == 0 && written;
}

bool BoxTitled(const TessalyScripted& user, const char* title)
{
    for (const notifex::Box& box : user.boxes.boxes)
        if (box.title == title)
            return true;
    return false;
}

// A database list in the routes or boundaries folder naming one entry.
void WriteList(const std::string& path, const std::string& entry)
{
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, entry + "\r\n"));
}

// The paths the one reader opened.
std::vector<std::string> gOpened;
void RecordOpened(const std::string& path)
{
    gOpened.push_back(path);
}

TEST(LibraryFilesAtTheirLimits, EachKindAtTwoGiBIsRefusedByNameAndKindAndJustUnderItsLimitIsRead)
{
    const std::uint64_t twoGiB = std::uint64_t{2} << 30;
    const LibraryFile files[] = {
        {"waypoint database import", [](const std::string& drive) { return drive + "Marks.wpt"; }, routes::kMostWaypointDatabaseBytes,
         "waypoint database", "",
         [](TessalyScripted& user, const std::string& path) {
             user.files.push_back(path);
             ReadWaypointWPTFile();
             return BoxTitled(user, "Waypoints Found");
         }},
        {"boundary database import", [](const std::string& drive) { return drive + "Harbour.bdy"; }, routes::kMostBoundaryDatabaseBytes,
         "boundary database", "",
         [](TessalyScripted& user, const std::string& path) {
             user.files.push_back(path);
             ReadDatabaseBDYFile();
             return BoxTitled(user, "Boundaries Found");
         }},
        {"route database import", [](const std::string& drive) { return drive + "Passage.rte"; }, routes::kMostRouteDatabaseBytes,
         "route database", "",
         [](TessalyScripted& user, const std::string& path) {
             CRouteList list;
             user.files.push_back(path);
             return LoadRTEFile(&list) || list.GetSize() > 0;
         }},
        {"route point file", [](const std::string&) { return GetRoutesFolder() + "Leg.RTA"; }, routes::kMostRoutePointFileBytes,
         "route point file", "",
         [](TessalyScripted& user, const std::string&) {
             CRouteList list;
             user.picks.push_back("Leg.RTA");
             AddRouteDatabase(&list);
             return list.GetSize() > 0;
         }},
        {"RTZ route", [](const std::string&) { return GetRoutesFolder() + "Leg.RTZ"; }, routes::kMostRtzRouteBytes, "RTZ route file", "",
         [](TessalyScripted& user, const std::string&) {
             CRouteList list;
             user.picks.push_back("Leg.RTZ");
             AddRouteDatabase(&list);
             return list.GetSize() > 0;
         }},
        {"route database list", [](const std::string&) { return GetRoutesFolder() + "Coast.RFL"; },
         routes::kMostDatabaseListBytes, "database list", "",
         [](TessalyScripted& user, const std::string&) {
             CRouteList list;
             user.picks.push_back("Coast");
             OpenRoutesDatabase(&list);
             return list.GetSize() > 0;
         }},
        {"boundary mark file",
         [](const std::string&) {
             WriteList(GetBoundariesFolder() + "Harbour.BDL", "Pier");
             return GetBoundariesFolder() + "Pier.BDA";
         },
         routes::kMostBoundaryMarkFileBytes, "boundary mark file", "",
         [](TessalyScripted& user, const std::string&) {
             CBoundaryList list;
             user.picks.push_back("Harbour");
             OpenBoundaryDatabase(&list);
             return list.GetSize() > 0;
         }},
        {"PLN route", [](const std::string& drive) { return drive + "Island.PLN"; }, kMostPlnBytes, "PLN route file", "",
         [](TessalyScripted& user, const std::string& path) {
             CRouteList list;
             CDolphinDlg dialog(&list);
             user.files.push_back(path);
             dialog.OnLoad();
             return !dialog.Pln().waypoints.empty() || !dialog.Pln().title.empty();
         }},
        {"CSV import", [](const std::string& drive) { return drive + "Marks.csv"; }, kMostCsvFileBytes, "CSV import file", "",
         [](TessalyScripted&, const std::string& path) {
             CWaypointList waypoints;
             CImportFromCsvDlg dialog(CsvImportKind::Waypoints, &waypoints, nullptr, nullptr);
             dialog.TakeFile(path);
             return dialog.Table().RowCount() > 0;
         }},
        {"KML document", [](const std::string& drive) { return drive + "Passage.kml"; }, kMaxKmlBytes, "KML file", "",
         [](TessalyScripted&, const std::string& path) {
             CKML kml;
             CWaypointList waypoints;
             CRouteList routes;
             CBoundaryList boundaries;
             KmlLoadSession session(&kml, &waypoints, &routes, &boundaries);
             return session.Load(path) || kml.HasObjects();
         }},
        // An archive is told by its first bytes; the archive reader then looks for its directory.
        {"KMZ archive", [](const std::string& drive) { return drive + "Passage.kmz"; }, kMostKmzArchiveBytes, "KMZ archive", "PK",
         [](TessalyScripted&, const std::string& path) {
             CKML kml;
             CWaypointList waypoints;
             CRouteList routes;
             CBoundaryList boundaries;
             KmlLoadSession session(&kml, &waypoints, &routes, &boundaries);
             return session.Load(path) || kml.HasObjects();
         }},
    };
    for (const LibraryFile& file : files) {
        for (const std::uint64_t size : {twoGiB, file.limit - 1}) {
            SCOPED_TRACE(std::string(file.name) + " of " + std::to_string(size) + " bytes");
            TessalyTestDrive drive;
            TessalyScripted user;
            const std::string path = file.path(drive.drive.folder());
            MakeSparseFile(path, static_cast<off_t>(size));
            if (*file.head)
                ASSERT_TRUE(WriteHead(path, file.head));
            const FileState before = FileState::Of(path);

            gOpened.clear();
            const ReadObserver observer = SetReadObserver(&RecordOpened);
            const long resident = StatusKb("VmRSS");
            ASSERT_TRUE(ResetPeakResident());
            const bool loaded = file.command(user, path);
            const long grownKb = StatusKb("VmHWM") - resident;

            const std::string refusal = std::string("The ") + file.kind + " \"" + path + "\" holds ";
            int refusals = 0;
            for (const notifex::Box& box : user.boxes.boxes)
                refusals += box.text.rfind(refusal, 0) == 0;
            if (size > file.limit) {
                EXPECT_EQ(refusals, 1) << user.boxes.boxes.size() << " boxes";
                EXPECT_FALSE(loaded);
                EXPECT_LT(grownKb, 200L * 1024);
                EXPECT_TRUE(FileState::Of(path) == before);
            } else {
                EXPECT_EQ(refusals, 0);
                EXPECT_NE(std::find(gOpened.begin(), gOpened.end(), path), gOpened.end());
            }
            SetReadObserver(observer);
        }
    }
}

// A file refused through the command the user gives: the refusal is the one box (no second
// one calls the file empty or unreadable), the command reports nothing done, what was loaded
// before stays, and a list naming the file still names it once written again.
struct RefusedFile {
    const char* name;
    std::function<std::string()> path;  // the refused file, after what the case needs is set up
    const char* kind;
    // Gives the command as the user does; true when it reported success. Checks what it must
    // leave in place.
    std::function<bool(TessalyScripted& user, const std::string& path)> command;
};

TEST(LibraryFilesAtTheirLimits, ARefusedFileIsSaidOnceAndNothingIsLost)
{
    const RefusedFile files[] = {
        {"waypoint database import", [] { return GetWaypointsFolder() + "Marks.wpt"; }, "waypoint database",
         [](TessalyScripted& user, const std::string& path) {
             user.files.push_back(path);
             ReadWaypointWPTFile();
             return BoxTitled(user, "Waypoints Found");
         }},
        {"boundary database import", [] { return GetBoundariesFolder() + "Harbour.bdy"; }, "boundary database",
         [](TessalyScripted& user, const std::string& path) {
             user.files.push_back(path);
             ReadDatabaseBDYFile();
             return BoxTitled(user, "Boundaries Found");
         }},
        // The database open before, with its route, stays open; the settings still name it.
        {"route database list", [] { return GetRoutesFolder() + "Coast.RFL"; }, "database list",
         [](TessalyScripted& user, const std::string&) {
             CRouteList list;
             list.m_databaseName = "West";
             EXPECT_TRUE(list.AddRoute(GetRoutesFolder() + "W1.RTA"));
             user.picks.push_back("Coast");
             const bool opened = OpenRoutesDatabase(&list);
             EXPECT_EQ(list.m_databaseName, "West");
             EXPECT_EQ(list.GetSize(), 1);
             CRouteList next;
             next.LoadSettings();
             EXPECT_EQ(next.m_databaseName, "West");
             list.RemoveAll();
             return opened;
         }},
        {"boundary database list",
         [] {
             WriteList(GetBoundariesFolder() + "Harbour.BDL", "Quay");
             EXPECT_TRUE(quorl::test::WriteFileBytes(GetBoundariesFolder() + "Quay.BDA", "A,50.5,-1.5\r\n"));
             return GetBoundariesFolder() + "Coast.BDL";
         },
         "database list",
         [](TessalyScripted& user, const std::string&) {
             CBoundaryList list;
             user.picks.push_back("Harbour");
             EXPECT_TRUE(OpenBoundaryDatabase(&list));
             user.picks.push_back("Coast");
             const bool opened = OpenBoundaryDatabase(&list);
             EXPECT_EQ(list.m_databaseName, "Harbour");
             EXPECT_EQ(list.GetSize(), 1);
             list.RemoveAll();
             return opened;
         }},
        // The boundary whose mark file is refused stays in the database once it is written.
        {"boundary mark file",
         [] {
             WriteList(GetBoundariesFolder() + "Harbour.BDL", "Pier\r\nQuay");
             EXPECT_TRUE(quorl::test::WriteFileBytes(GetBoundariesFolder() + "Quay.BDA", "A,50.5,-1.5\r\n"));
             return GetBoundariesFolder() + "Pier.BDA";
         },
         "boundary mark file",
         [](TessalyScripted& user, const std::string&) {
             CBoundaryList list;
             user.picks.push_back("Harbour");
             const bool opened = OpenBoundaryDatabase(&list);
             EXPECT_EQ(list.GetSize(), 1);
             EXPECT_EQ(list.WriteDatabase(), SaveOutcome::kWritten);
             list.RemoveAll();
             EXPECT_EQ(quorl::test::ReadFileBytes(GetBoundariesFolder() + "Harbour.BDL"), "Quay\nPier\n");
             return !opened;  // the database opens, without the refused boundary
         }},
        // So do a waypoint and a route whose files are refused.
        {"waypoint file",
         [] {
             WriteList(GetWaypointsFolder() + "Harbour.WPL", "Buoy");
             return CWaypoint::GetFilePath("Buoy");
         },
         "settings file",
         [](TessalyScripted& user, const std::string&) {
             CWaypointList list;
             user.picks.push_back("Harbour");
             const bool opened = OpenWaypointDatabase(&list);
             EXPECT_EQ(list.GetSize(), 0);
             EXPECT_EQ(list.WriteDatabase(), SaveOutcome::kWritten);
             list.RemoveAll();
             EXPECT_EQ(quorl::test::ReadFileBytes(GetWaypointsFolder() + "Harbour.WPL"), "Buoy\n");
             return !opened;
         }},
        {"route point file",
         [] {
             WriteList(GetRoutesFolder() + "Coast.RFL", GetRoutesFolder() + "Leg.RTA");
             return GetRoutesFolder() + "Leg.RTA";
         },
         "route point file",
         [](TessalyScripted& user, const std::string& path) {
             CRouteList list;
             user.picks.push_back("Coast");
             const bool opened = OpenRoutesDatabase(&list);
             EXPECT_EQ(list.GetSize(), 0);
             EXPECT_EQ(list.WriteDatabase(), SaveOutcome::kWritten);
             list.RemoveAll();
             EXPECT_EQ(quorl::test::ReadFileBytes(GetRoutesFolder() + "Coast.RFL"), path + "\n");
             return !opened;
         }},
    };
    for (const RefusedFile& file : files) {
        SCOPED_TRACE(file.name);
        TessalyTestDrive drive;
        TessalyScripted user;
        const std::string path = file.path();
        MakeSparseFile(path, static_cast<off_t>(std::uint64_t{2} << 30));
        const FileState before = FileState::Of(path);

        EXPECT_FALSE(file.command(user, path));

        EXPECT_EQ(user.boxes.boxes.size(), 1u);
        if (!user.boxes.boxes.empty())
            EXPECT_EQ(user.boxes.boxes[0].text.rfind(std::string("The ") + file.kind + " \"" + path + "\" holds ", 0), 0u)
                << user.boxes.boxes[0].text;
        EXPECT_TRUE(FileState::Of(path) == before);
    }
}

}  // namespace
}  // namespace tessaly
