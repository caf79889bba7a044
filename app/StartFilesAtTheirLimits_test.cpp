// Every file the start reads, one at a time at 2 GiB and just under its limit: the start
// completes without taking the file's gigabytes into memory; a file past its limit is said
// once by its name and kind after the inputs are open, with no other box about it, and is
// left as it was. The same for each as a named pipe that no program writes.
#include "app/AppTestSupport.h"
#include "app/BoxesAtInputs.h"
#include "app/ChildFrame.h"
#include "app/ScratchHomeForTests.h"
#include "app/StartDriveForTests.h"
#include "app/FileStateForTests.h"
#include "app/Profile.h"
#include "app/QuorlApp.h"
#include "charts/ChartCatalogue.h"
#include "charts/ChartCatalogueLoader.h"
#include "charts/ChartWindowConfig.h"
#include "charts/ChartZoom.h"
#include "charts/GeoTiffChart.h"
#include "charts/qt/GeoTIFFView.h"
#include "chartview/QuorlView.h"
#include "charts/ManualNotices.h"
#include "charts/NoticeFiles.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTime.h"
#include "instruments/Ais.h"
#include "instruments/AisDictionary.h"
#include "instruments/AisDictionaryShipsForTests.h"
#include "outside/buoys/Buoys.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseLimits.h"
#include "routes/FullDatabasesForTests.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"
#include "tides/TidalDiamond.h"
#include "tides/TideDataFiles.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QStandardPaths>
#include <QEventLoop>
#include <QTimer>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <vector>


namespace {

struct StartFile {
    const char* name;
    std::function<std::string()> path;  // names the file where the start looks (settings written)
    std::uint64_t limit;
    const char* kind;
};

std::string NamedBuoyDatabase()
{
    CConfigFile settings;
    if (settings.OpenForWrite(CBuoys::kSettingsName)) {
        settings.WriteInt("Symbol Size", 2);
        settings.WriteBool("Label Station", true);
        settings.WriteBool("Label Characteristics", false);
        settings.WriteBool("Label Comment", false);
        settings.WriteText("Database", "HARBOUR");
        EXPECT_TRUE(settings.Close());
    }
    return GetBuoysFolder() + "HARBOUR.BOY";
}

// The database of that name in its folder, named in the list's settings as the Open command
// names it.
template <class List>
std::string NamedDatabase(const std::string& folder, const char* name, const char* extension)
{
    List list;
    list.SetFileName(name);
    return folder + name + "." + extension;
}

// The chart window the start opened drawn for the first time, as the event loop draws it once
// the start returns; nothing when the start opened none. False when it was not drawn.
bool DrawStartChartWindow(CMainFrame& frame)
{
    CChildFrame* window = frame.GetActiveChartFrame();
    if (!window || !window->GetActiveView())
        return true;
    const CGeoTIFFView& view = *window->GetActiveView();
    const auto* quorlView = qobject_cast<const CQuorlView*>(&view);
    const auto drawn = [&] { return quorlView ? !quorlView->LastPicture().isNull() : view.PaintCount() > 0; };
    // Bounded by its turns: a window that is never drawn fails the test.
    for (int turn = 0; turn < 2400 && !drawn(); ++turn) {
        QEventLoop wait;
        QTimer::singleShot(50, &wait, &QEventLoop::quit);
        wait.exec();
    }
    return drawn();
}

// What a start takes above what the process held before it, in kB: at its peak, and still
// held once the start is done, the first drawing of its chart window included. What earlier
// starts of this process freed is handed back to the system first (and what this start freed
// before the second figure), so that the figures count only the pages this start touches and
// keeps. Also the seconds from launch to ready (drawn).
struct StartMemory {
    long peakKb = -1;
    long heldKb = -1;
    double seconds = 0;
};

StartMemory StartMemoryKb(const StartDrive& drive, const std::function<void(CMainFrame&)>& check)
{
    malloc_trim(0);
    BoxesAtInputs sink;
    StartMemory memory;
    // A start with charts none of which opens (the chart index's charts are files of no
    // pictures) offers the chart list, which waits for an answer: it is cancelled.
    QTimer cancelChartList;
    QObject::connect(&cancelChartList, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    cancelChartList.start(20);
    CQuorlApp quorl(QString::fromStdString(drive.runtime.path().string()));
    sink.frame = [&quorl] { return quorl.MainFrame(); };
    const long resident = StatusKb("VmRSS");
    EXPECT_TRUE(ResetPeakResident());
    const auto launched = std::chrono::steady_clock::now();
    EXPECT_TRUE(quorl.InitInstance());
    EXPECT_NE(quorl.MainFrame(), nullptr);
    if (quorl.MainFrame())
        EXPECT_TRUE(DrawStartChartWindow(*quorl.MainFrame()));
    memory.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count();
    memory.peakKb = StatusKb("VmHWM") - resident;
    malloc_trim(0);
    memory.heldKb = StatusKb("VmRSS") - resident;
    if (!quorl.MainFrame())
        return memory;
    check(*quorl.MainFrame());
    sink.Script({notifex::kYes});
    EXPECT_TRUE(quorl.MainFrame()->ShutDown());
    sink.frame = nullptr;
    return memory;
}

std::uint64_t FileBytes(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// The demonstration chart where the catalogue looks for charts, and a chart window on it as
// the last run left it: centred on the grid of the databases' records (FullDatabasesForTests.h)
// at the largest zoom that shows the grid whole in a small window, so that the start draws
// every record of a database. False when the chart or the window could not be put there.
bool ChartWindowOnTheRecords()
{
    namespace fs = std::filesystem;
    using namespace routes::fulldatabases;
    const fs::path chart = fs::path(GetChartsFolder()) / "SOLENT" / "SOLENT-0.GTX";
    std::error_code error;
    fs::create_directories(chart.parent_path(), error);
    fs::copy_file(std::string(QUORL_SOURCE_DIR) + "/tools/demo-chart/SOLENT-0.GTX", chart,
                  fs::copy_options::overwrite_existing, error);
    CGeoTiffChart opened;
    if (error || opened.Open(chart.string()) != 1)
        return false;
    // The grid's rows of the largest database, with a margin.
    double west = kGridWest - 0.01, north = kGridSouth + 0.09, east = kGridWest + 0.21, south = kGridSouth - 0.01;
    if (opened.GeographicToImage(west, north) != 1 || opened.GeographicToImage(east, south) != 1)
        return false;
    int level = kUnitZoomLevel;
    while (level > 0 && (ImageToZoomed(static_cast<std::int64_t>(east - west), level) > 300 ||
                         ImageToZoomed(static_cast<std::int64_t>(south - north), level) > 160))
        --level;
    ChartWindowConfig window;
    window.number = opened.m_chartNumber;
    window.zoomLevel = level;
    window.scrollX = static_cast<int>(ImageToZoomed(static_cast<std::int64_t>((west + east) / 2), level));
    window.scrollY = static_cast<int>(ImageToZoomed(static_cast<std::int64_t>((north + south) / 2), level));
    window.showCommand = 3;  // maximised
    window.right = 640;
    window.bottom = 400;
    return SaveChartWindowConfigs(ChartWindowConfigPath(), {window});
}

// ---- Start files of real content, each as large as its limit lets it be ----

// Ships of class A with every field filled (the most an AIS static report carries).
AisDictionaryDef Ship(int i) { return ais_test::FullClassAShip(i); }

// Written by the dictionary itself; returns the stations written.
std::size_t WriteFullDictionary(const std::string& path, std::uint64_t limit)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    CAisDictionary one;
    one.SetPath(path);
    one.Add(Ship(0));
    if (!one.Save())
        return 0;
    const std::size_t count = static_cast<std::size_t>((limit - 1) / FileBytes(path));
    CAisDictionary all;
    all.SetPath(path);
    for (std::size_t i = 0; i < count; ++i)
        all.Add(Ship(static_cast<int>(i)));
    return all.Save() ? count : 0;
}

// A diamond of the usual thirteen hours from -6 to +6 about high water at Milford Haven (a
// built-in standard port, so every diamond is linked): 32 bytes of header and 5 an hour.
constexpr std::size_t kDiamondRecordBytes = 32 + 13 * 5;

std::string DiamondRecord(std::size_t i)
{
    std::string r(kDiamondRecordBytes, '\0');
    const unsigned number = static_cast<unsigned>(i % 1000);
    r[0] = static_cast<char>(number >> 8);
    r[1] = static_cast<char>(number & 0xFF);
    r[2] = static_cast<char>(1 + i / 1000 % 26);  // A-Z
    r[3] = static_cast<char>(1 + i / 26000 % 26);
    r[4] = static_cast<char>(496 >> 8);
    r[5] = static_cast<char>(496 & 0xFF);
    const double lon = -0.09 + 1e-7 * static_cast<double>(i);
    const double lat = 0.9 + 1e-7 * static_cast<double>(i);
    std::memcpy(&r[8], &lon, 8);  // little-endian, as the file is
    std::memcpy(&r[16], &lat, 8);
    r[24] = 'H';
    r[25] = 13;
    for (int h = 0; h < 13; ++h) {
        char* e = &r[32 + static_cast<std::size_t>(h) * 5];
        const unsigned direction = static_cast<unsigned>(h < 6 ? 262 : 82);
        e[0] = static_cast<char>(static_cast<signed char>((h - 6) * 10));
        e[1] = static_cast<char>(direction >> 8);
        e[2] = static_cast<char>(direction & 0xFF);
        e[3] = static_cast<char>(10 + h);
        e[4] = static_cast<char>(5 + h);
    }
    return r;
}

std::size_t WriteFullDiamondFile(const std::string& path, std::uint64_t limit)
{
    const std::size_t count = static_cast<std::size_t>((limit - 1) / kDiamondRecordBytes);
    std::string bytes;
    bytes.reserve(count * kDiamondRecordBytes);
    for (std::size_t i = 0; i < count; ++i)
        bytes += DiamondRecord(i);
    return quorl::test::WriteFileBytes(path, bytes) ? count : 0;
}

// The most buoys a database holds, each with a light and a comment long enough to bring the
// file just under its limit; written by the buoy database itself.
BuoyDef Buoy(int i, std::size_t commentBytes)
{
    BuoyDef b;
    char name[32];
    std::snprintf(name, sizeof name, "HARBOUR BUOY %06d", i);
    b.name = name;
    b.symbol = i % CBuoys::kSymbolCount;
    b.latitude = 0.875 + (i % 1024) / 65536.0;
    b.longitude = -0.0625 + (i / 1024) / 65536.0;
    b.size = 2;
    b.character = {BuoyCharacter::kFlashing, 2, "R", 10.0, ""};
    b.comment = std::string(commentBytes, 'c');
    return b;
}

std::size_t WriteFullBuoyDatabase(const std::string& title, std::uint64_t limit)
{
    const int count = CBuoys::kMostBuoys;
    CBuoys buoys;
    std::size_t comment = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        buoys.CloseDatabase();
        for (int i = 0; i < count; ++i)
            buoys.Add(Buoy(i, comment));
        if (!buoys.WriteDatabaseAs(title))
            return 0;
        const std::uint64_t size = FileBytes(buoys.DatabasePath());
        if (size < limit && limit - size <= static_cast<std::uint64_t>(count))
            return static_cast<std::size_t>(count);
        // Every buoy's lines but its comment are the same length from one attempt to the next.
        const std::int64_t spare = (static_cast<std::int64_t>(limit) - 1 - static_cast<std::int64_t>(size)) / count;
        comment = static_cast<std::size_t>(std::max<std::int64_t>(0, static_cast<std::int64_t>(comment) + spare));
    }
    return 0;
}

// Charts as a chart folder of a coast holds them, each with its number, a title of some forty
// characters, its dates, its code and an outline of its eight reference points, written in
// the index's own lines. The index is written only by the catalogue's loader from the charts
// it opens, so its records are written here one by one; each names a chart file of the size
// and time it gives (the loader trusts the index for such a file and does not open it).
constexpr int kIndexedChartOutline = 8;

std::string ChartNumber(std::size_t i)
{
    char number[16];
    std::snprintf(number, sizeof number, "Q%06zu", i);
    return number;
}

std::string ChartTitle(std::size_t i)
{
    char title[64];
    std::snprintf(title, sizeof title, "APPROACHES TO HARBOUR NUMBER %06zu AND ITS PORTS", i);
    return title;
}

std::string IndexRecordLine(std::size_t i, std::int64_t modified)
{
    const std::string number = ChartNumber(i);
    std::string line = "C\t" + number + ".gtx\t0\t" + std::to_string(modified) + "\t" + number + "\t" + number +
                       "\t\t" + ChartTitle(i) + "\t\t15 Mar 2024\tn/a\tn/a\t1\t1\t25000\tQ" + number.substr(1) +
                       "\t" + std::to_string(kIndexedChartOutline);
    const double lon = -0.0174 + 1e-6 * static_cast<double>(i);
    const double lat = 0.8726 + 1e-6 * static_cast<double>(i);
    for (int p = 0; p < kIndexedChartOutline; ++p) {
        char point[128];
        const double angle = p * 0.785398;
        std::snprintf(point, sizeof point, "\t%d\t%d\t%.17g\t%.17g", 4000 + p * 37, 3000 + p * 41,
                      lon + 0.0021 * std::cos(angle), lat + 0.0013 * std::sin(angle));
        line += point;
    }
    return line + "\r\n";
}

// Writes the index and its chart files; returns the charts.
std::size_t WriteFullChartIndex(const std::string& path, std::uint64_t limit)
{
    namespace fs = std::filesystem;
    const std::string charts = GetChartsFolder();
    const fs::file_time_type time = fs::file_time_type::clock::now() - std::chrono::hours(24);
    const std::int64_t modified =
        std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    std::string bytes = "Quorl chart index 1\r\n";
    std::size_t count = 0;
    for (;; ++count) {
        const std::string line = IndexRecordLine(count, modified);
        if (bytes.size() + line.size() >= limit)
            break;
        bytes += line;
        const fs::path chart = fs::path(charts) / (ChartNumber(count) + ".gtx");
        std::ofstream(chart).close();
        std::error_code error;
        fs::last_write_time(chart, time, error);
        if (error)
            return 0;
    }
    return quorl::test::WriteFileBytes(path, bytes) ? count : 0;
}

struct FilledStartFile {
    const char* name;
    std::function<std::string()> path;
    std::uint64_t limit;
    // Writes the file of the path and limit; returns its records (0 when it could not).
    std::function<std::size_t(const std::string&, std::uint64_t)> write;
    // The records the start kept and whether the last one is among them.
    std::function<void(CMainFrame&, std::size_t)> loaded;
    // The most the start may take for the file, in the file's bytes (see the table).
    double timesFileBytes;
    // The start opens a chart window on the file's records and draws them.
    bool drawn = false;
};

// Every file the start reads, where the start looks for it (the settings that name it written).
// A start file added later belongs in this table.
std::vector<StartFile> StartFiles()
{
    return {
        // The index read before the chart folder is walked: its floor.
        {"chart catalogue index", [] { return GetMySettingsFolder() + "Chart_Catalogue.IDX"; },
         std::uint64_t{16} << 20, "chart catalogue index"},
        {"chart window store", [] { return ChartWindowConfigPath(); }, kLargestChartWindowStore, "settings file"},
        {"chart favourites", [] { return GetFoliosFolder() + "Chart Favourites.CFF"; },
         CConfigFile::kMostSettingsBytes, "settings file"},
        {"notices index", [] { return GetNtmFolder() + "NTM.IDX"; }, kMostNoticeFileBytes, "notices to mariners file"},
        {"manual notices", [] { return GetNoticesToMarinersFolder() + kManualNoticesFile; }, kMostNoticeFileBytes,
         "notices to mariners file"},
        {"AIS dictionary", [] { return CAisDictionary().GetPath(); }, CAisDictionary::kMostFileBytes, "AIS dictionary"},
        {"buoy database", &NamedBuoyDatabase, CBuoys::kMostDatabaseBytes, "buoy database"},
        {"tidal diamonds", [] { return GetTideFolder() + "TidalDiamond.TDD"; }, CTidalDiamond::kMostFileBytes,
         "tidal diamonds file"},
        {"tide tables", [] { return GetTideFilePath(GetLocalYear(), "Part3"); }, kMostTideFileBytes, "tide data file"},
        {"waypoint database", [] { return NamedDatabase<CWaypointList>(GetWaypointsFolder(), "Marks", "WPT"); }, routes::kMostWaypointDatabaseBytes, "waypoint database"},
        {"route database", [] { return NamedDatabase<CRouteList>(GetRoutesFolder(), "Passage", "RTE"); }, routes::kMostRouteDatabaseBytes,
         "route database"},
        {"boundary database", [] { return NamedDatabase<CBoundaryList>(GetBoundariesFolder(), "Harbour", "BDY"); },
         routes::kMostBoundaryDatabaseBytes, "boundary database"},
    };
}

}  // namespace

TEST(StartFilesAtTheirLimits, EachStartFileAtTwoGiBAndJustUnderItsLimitLeavesTheStartWithinItsMemory)
{
    const std::uint64_t twoGiB = std::uint64_t{2} << 30;
    const std::vector<StartFile> files = StartFiles();
    for (const StartFile& file : files) {
        for (const std::uint64_t size : {twoGiB, file.limit - 1}) {
            SCOPED_TRACE(std::string(file.name) + " of " + std::to_string(size) + " bytes");
            StartDrive drive;
            ASSERT_TRUE(drive.Prepare());
            const std::string path = file.path();
            MakeSparseFile(path, static_cast<off_t>(size));
            const FileState before = FileState::Of(path);

            BoxesAtInputs sink;
            long grownKb = 0;
            {
                CQuorlApp quorl(QString::fromStdString(drive.runtime.path().string()));
                sink.frame = [&quorl] { return quorl.MainFrame(); };
                const long resident = StatusKb("VmRSS");
                ASSERT_TRUE(ResetPeakResident());
                ASSERT_TRUE(quorl.InitInstance());
                grownKb = StatusKb("VmHWM") - resident;
                ASSERT_NE(quorl.MainFrame(), nullptr);
                sink.Script({notifex::kYes});
                EXPECT_TRUE(quorl.MainFrame()->ShutDown());
                sink.frame = nullptr;
            }
            EXPECT_LT(grownKb, 200L * 1024);
            int refusalsWithInputsOpen = 0;
            const int refusals =
                sink.Beginning(std::string("The ") + file.kind + " \"" + path + "\" holds ", &refusalsWithInputsOpen);
            int about = 0;
            for (const notifex::Box& box : sink.boxes)
                about += box.text.find(path) != std::string::npos;
            if (size > file.limit) {
                EXPECT_EQ(refusals, 1) << sink.All();
                EXPECT_EQ(refusalsWithInputsOpen, 1);
                EXPECT_EQ(about, 1);
                EXPECT_TRUE(FileState::Of(path) == before);
            } else {
                EXPECT_EQ(refusals, 0);
            }
        }
    }
}

// Each start file that its reader keeps in memory, filled with real records just under its
// limit: the start keeps all of it, and takes no more than twice the file's bytes above a start
// without the file, at its peak and once it is done. The databases' records lie on a chart the
// start opens a window on, and the start is done once that window is drawn: the drawing of a
// database at its limit is the start's as much as its reading, and is held to the same bound
// (the start without the file then draws the same chart window). The first start of a process takes some
// 16 MB more than later ones (fonts, plugins, caches made once), so the start without the
// file is a later one; later starts without any of these files differ by under a megabyte, and
// the allowance beyond the file's bytes is twice that.
TEST(StartFilesAtTheirLimits, EachStartFileFullOfRecordsJustUnderItsLimitTakesAtMostTwiceItsBytes)
{
    constexpr long kStartToStartKb = 2 * 1024;
    const FilledStartFile files[] = {
        {"AIS dictionary", [] { return CAisDictionary().GetPath(); }, CAisDictionary::kMostFileBytes,
         &WriteFullDictionary,
         [](CMainFrame& frame, std::size_t count) {
             const CAisDictionary& dictionary = frame.GetAis()->dictionary;
             ASSERT_EQ(dictionary.size(), count);
             EXPECT_EQ(dictionary.back(), Ship(static_cast<int>(count - 1)));
             CAisTarget last;
             last.MMSI = Ship(static_cast<int>(count - 1)).MMSI;
             ASSERT_TRUE(dictionary.Lookup(&last));
             EXPECT_EQ(last.name, Ship(static_cast<int>(count - 1)).name);
         },
         // A station's record takes 104 bytes however short its line, and a name past 15
         // characters as many again: about 140 for the 67 bytes of a ship of class A. A file
         // of shorter lines (craft of class B without call sign) takes nearly three times its
         // bytes.
         2},
        {"tidal diamonds", [] { return GetTideFolder() + "TidalDiamond.TDD"; }, CTidalDiamond::kMostFileBytes,
         &WriteFullDiamondFile,
         [](CMainFrame& frame, std::size_t count) {
             const CTidalDiamond& diamonds = *frame.GetTidalDiamond();
             ASSERT_EQ(diamonds.diamonds.size(), count);
             const TidalDiamondDef& last = *diamonds.diamonds.back();
             EXPECT_EQ(last.entryCount, 13);
             EXPECT_EQ(last.entries[12].direction, 82);
             EXPECT_NE(last.standardPort, nullptr);
         },
         // Each diamond keeps some 250 bytes of its own (label, port, position, the stream and
         // arrow computed for it, its link to the port) and its hours as the stream
         // computations use them, 32 bytes where the file has 5: about 680 bytes for the 97 of
         // a diamond of 13 hours. Nearer twice its bytes would take a diamond made otherwise.
         7},
        {"buoy database", [] { return NamedBuoyDatabase(); }, CBuoys::kMostDatabaseBytes,
         [](const std::string& path, std::uint64_t limit) {
             return WriteFullBuoyDatabase(std::filesystem::path(path).stem().string(), limit);
         },
         [](CMainFrame& frame, std::size_t count) {
             const CBuoys& buoys = *frame.GetBuoys();
             ASSERT_EQ(static_cast<std::size_t>(buoys.GetSize()), count);
             EXPECT_EQ(buoys.GetAt(buoys.GetSize() - 1).name, Buoy(buoys.GetSize() - 1, 0).name);
         },
         // A buoy keeps 168 bytes, its name and its comment: some 360 bytes for the 335 of its
         // eleven lines, 1.07 times the file's bytes. The file is read a line at a time and
         // never held beside them (held whole it took the start to 2.07 times, a start-to-start
         // difference of a megabyte either side of the bound).
         1.5},
        // The databases, each written by the program's writer full of real records: a survey's
        // marks, a long track kept as routes of a day's fixes, boundaries of a detailed coast.
        {"waypoint database", [] { return NamedDatabase<CWaypointList>(GetWaypointsFolder(), "Marks", "WPT"); },
         routes::kMostWaypointDatabaseBytes,
         [](const std::string& path, std::uint64_t limit) -> std::size_t {
             CWaypointList list;
             const std::size_t count = routes::fulldatabases::FillWaypoints(list, limit, 40);
             return CWaypointFile().WriteDatabase(path, list) == 1 ? count : 0;
         },
         [](CMainFrame& frame, std::size_t count) {
             const CWaypointList& list = *frame.GetWaypointList();
             ASSERT_EQ(static_cast<std::size_t>(list.GetCount()), count);
             EXPECT_EQ(list.GetAt(list.GetCount())->name, routes::fulldatabases::SurveyMark(count - 1).name);
         },
         2, true},
        {"route database", [] { return NamedDatabase<CRouteList>(GetRoutesFolder(), "Passage", "RTE"); },
         routes::kMostRouteDatabaseBytes,
         [](const std::string& path, std::uint64_t limit) -> std::size_t {
             CRouteList list;
             const std::size_t points = routes::fulldatabases::FillRoutes(list, limit, 40);
             return CRouteFile().WriteDatabase(path, list) == 1 ? points : 0;
         },
         [](CMainFrame& frame, std::size_t points) {
             const CRouteList& list = *frame.GetRouteList();
             std::size_t read = 0;
             for (int i = 1; i <= list.GetCount(); ++i)
                 read += static_cast<std::size_t>(list.GetAt(i)->GetPointCount());
             ASSERT_EQ(read, points);
         },
         // A route point keeps its waypoint and its leg values in a record of its own of 152
         // bytes (the texts few points have and the passage plan's values are made only for
         // the points that have them): with the allocation's own bytes and the route's pointer
         // to it about 168 bytes for the 95 of a fix in the file, 1.8 times its bytes. The
         // file itself is read a piece at a time and never held.
         2, true},
        {"boundary database", [] { return NamedDatabase<CBoundaryList>(GetBoundariesFolder(), "Harbour", "BDY"); },
         routes::kMostBoundaryDatabaseBytes,
         [](const std::string& path, std::uint64_t limit) -> std::size_t {
             CBoundaryList list;
             const std::size_t marks = routes::fulldatabases::FillBoundaries(list, limit, 40);
             return CBoundaryFile().WriteDatabase(path, list) == 1 ? marks : 0;
         },
         [](CMainFrame& frame, std::size_t marks) {
             const CBoundaryList& list = *frame.GetBoundaryList();
             std::size_t read = 0;
             for (int i = 1; i <= list.GetCount(); ++i)
                 read += static_cast<std::size_t>(list.GetAt(i)->GetMarkCount());
             ASSERT_EQ(read, marks);
         },
         2, true},
        {"chart index", [] { return DefaultCatalogueIndexPath(); }, std::uint64_t{16} << 20, &WriteFullChartIndex,
         [](CMainFrame& frame, std::size_t count) {
             const CChartCatalogue& catalogue = *frame.GetChartCatalogue();
             ASSERT_EQ(static_cast<std::size_t>(catalogue.GetSize()), count);
             std::vector<CCatalogueEntry*> found;
             ASSERT_TRUE(catalogue.FindChartsByName({ChartNumber(count - 1)}, found));
             EXPECT_EQ(found[0]->m_title, ChartTitle(count - 1));
             EXPECT_EQ(found[0]->m_outline.size(), static_cast<std::size_t>(kIndexedChartOutline));
         },
         // The catalogue keeps each chart as an entry of ten texts, its path and its outline's
         // points: some 780 bytes for the 550 of its line, 1.4 times the index's bytes. Each
         // entry is made once, where its line is read, and the chart list offered when no
         // chart window opens makes its rows' lines only as they are shown.
         2},
    };
    StartMemory without, withoutDrawn;
    for (int i = 0; i < 3; ++i) {
        StartDrive drive;
        ASSERT_TRUE(drive.Prepare());
        without = StartMemoryKb(drive, [](CMainFrame&) {});
    }
    for (int i = 0; i < 3; ++i) {
        StartDrive drive;
        ASSERT_TRUE(drive.Prepare());
        ASSERT_TRUE(ChartWindowOnTheRecords());
        withoutDrawn = StartMemoryKb(drive, [](CMainFrame& frame) { EXPECT_NE(frame.GetActiveChartFrame(), nullptr); });
    }
    // What the starts without the files take, which every row's figures are counted above:
    // a start's own peak beyond what it keeps (some 1.5 MB) is taken off each row's peak too.
    std::printf("[ figures  ] a start without the files: peak %+ld kB, held %+ld kB; with its chart window drawn: "
                "peak %+ld kB, held %+ld kB\n",
                without.peakKb, without.heldKb, withoutDrawn.peakKb, withoutDrawn.heldKb);
    for (const FilledStartFile& file : files) {
        SCOPED_TRACE(file.name);
        StartDrive drive;
        ASSERT_TRUE(drive.Prepare());
        if (file.drawn)
            ASSERT_TRUE(ChartWindowOnTheRecords());
        const std::string path = file.path();
        const std::size_t records = file.write(path, file.limit);
        ASSERT_GT(records, 0u);
        const std::uint64_t bytes = FileBytes(path);
        ASSERT_LT(bytes, file.limit);
        ASSERT_GT(bytes, file.limit - file.limit / 100);
        const StartMemory with = StartMemoryKb(drive, [&](CMainFrame& frame) {
            file.loaded(frame, records);
            if (file.drawn)
                EXPECT_NE(frame.GetActiveChartFrame(), nullptr);
        });
        const StartMemory& base = file.drawn ? withoutDrawn : without;
        const long fileKb = static_cast<long>(bytes / 1024);
        std::printf("[ figures  ] %s of %ld kB: peak %+ld kB, held %+ld kB (%.2f and %.2f times), ready in %.1f s\n",
                    file.name, fileKb, with.peakKb - base.peakKb, with.heldKb - base.heldKb,
                    static_cast<double>(with.peakKb - base.peakKb) / static_cast<double>(fileKb),
                    static_cast<double>(with.heldKb - base.heldKb) / static_cast<double>(fileKb), with.seconds);
        std::fflush(stdout);
        const auto bound = static_cast<long>(file.timesFileBytes * static_cast<double>(fileKb)) + kStartToStartKb;
        EXPECT_LE(with.peakKb - base.peakKb, bound);
        EXPECT_LE(with.heldKb - base.heldKb, bound);
    }
}

// Each start file as a named pipe that no program writes, and the profile and the tool bar
// layout, which every start reads: the start does not wait on it (a pipe's reader waits for a
// writer for ever); it is refused once by its name and kind, after the inputs are open, with
// no other box about it, and is left a pipe; the start is ready.
TEST(StartFilesAtTheirLimits, EachStartFileAsANamedPipeIsRefusedByNameAndTheStartIsReady)
{
    std::vector<StartFile> files = StartFiles();
    files.push_back({"profile",
                     [] { return ProfileFiles(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))[0]; },
                     kMostProfileBytes, "profile"});
    files.push_back({"tool bar layout", [] { return CConfigFile().MakeFilePath("ToolBars"); },
                     CConfigFile::kMostSettingsBytes, "settings file"});
    for (const StartFile& file : files) {
        SCOPED_TRACE(file.name);
        StartDrive drive;
        ASSERT_TRUE(drive.Prepare());
        const ScratchHome scratch;
        const std::string path = file.path();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;

        BoxesAtInputs sink;
        {
            CQuorlApp quorl(QString::fromStdString(drive.runtime.path().string()));
            sink.frame = [&quorl] { return quorl.MainFrame(); };
            ASSERT_TRUE(quorl.InitInstance());
            ASSERT_NE(quorl.MainFrame(), nullptr);
            EXPECT_TRUE(quorl.MainFrame()->isVisible());
            sink.Script({notifex::kYes});
            EXPECT_TRUE(quorl.MainFrame()->ShutDown());
            sink.frame = nullptr;
        }
        int withInputsOpen = 0;
        EXPECT_EQ(sink.Beginning(std::string("The ") + file.kind + " \"" + path + "\" is a named pipe, not a file: it is no " +
                                     file.kind + ".",
                                 &withInputsOpen),
                  1)
            << sink.All();
        EXPECT_EQ(withInputsOpen, 1);
        int about = 0;
        for (const notifex::Box& box : sink.boxes)
            about += box.text.find(path) != std::string::npos;
        EXPECT_EQ(about, 1) << sink.All();
        struct stat still {};
        ASSERT_EQ(::stat(path.c_str(), &still), 0);
        EXPECT_TRUE(S_ISFIFO(still.st_mode));
    }
}
