// Every file the start reads, one at a time at 2 GiB and just under its limit: the start
// completes without taking the file's gigabytes into memory; a file past its limit is said
// once by its name and kind after the inputs are open, with no other box about it, and is
// left as it was. A start file added later belongs in this table.
#include "app/AppTestSupport.h"
#include "app/BoxesAtInputs.h"
#include "app/StartDriveForTests.h"
#include "app/FileStateForTests.h"
#include "app/QuorlApp.h"
#include "charts/ChartWindowConfig.h"
#include "charts/ManualNotices.h"
#include "charts/NoticeFiles.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTime.h"
#include "instruments/AisDictionary.h"
#include "outside/buoys/Buoys.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseLimits.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"
#include "tides/TidalDiamond.h"
#include "tides/TideDataFiles.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>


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
        settings.Close();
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

}  // namespace

TEST(StartFilesAtTheirLimits, EachStartFileAtTwoGiBAndJustUnderItsLimitLeavesTheStartWithinItsMemory)
{
    const std::uint64_t twoGiB = std::uint64_t{2} << 30;
    const StartFile files[] = {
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
