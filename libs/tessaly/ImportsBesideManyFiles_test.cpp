// An import of a few waypoints into a library that keeps thousands of waypoint files: each step
// of the import reads the folder once for all the files it writes, not once for every file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "foundation/DataFolders.h"
#include "libs/tessaly/ImportTestLoads.h"
#include "libs/tessaly/SolentMarks.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "platform/Files.h"
#include "tests/support/TestSupport.h"

namespace tessaly {
namespace {

using namespace tessaly::test;

struct ImportsBesideManyFiles : ImportTest {};

TEST_F(ImportsBesideManyFiles, TheFolderIsReadAFewTimesWhateverItHolds)
{
    constexpr int kWaypoints = 40;
    constexpr int kBeside = 2000;
    // The library's other waypoints, one file each, as earlier imports left them.
    for (int i = 0; i < kBeside; ++i)
        ASSERT_TRUE(quorl::test::WriteFileBytes(GetWaypointsFolder() + "Mark" + std::to_string(i) + ".WPT", "[Waypoint]\r\n"));
    // Written by earlier imports, a while ago.
    ASSERT_TRUE(quorl::test::WaitUntilFolderIsStill(GetWaypointsFolder()));
    const std::uint64_t before = platform::FolderEntriesRead();
    ASSERT_TRUE(LoadGpx(Source("Trip.gpx", Gpx(kWaypoints, 1, 0))));
    const std::uint64_t read = platform::FolderEntriesRead() - before;
    {
        const Lists lists;
        EXPECT_EQ(lists.waypoints.GetSize(), kWaypoints);
    }
    // A few readings of each folder the import writes in, however many waypoints it writes.
    EXPECT_LE(read, std::uint64_t{8 * (kBeside + 2 * kWaypoints + 10)}) << read << " folder entries read";
}

// The files of another waypoint database "Other": `count` waypoint files and its list.
void OtherDatabase(int count)
{
    std::string list;
    for (int i = 0; i < count; ++i) {
        const std::string title = "Mark" + std::to_string(i);
        ASSERT_TRUE(quorl::test::WriteFileBytes(GetWaypointsFolder() + title + ".WAY", "Name = " + title + "\r\n"));
        list += title + "\n";
    }
    ASSERT_TRUE(quorl::test::WriteFileBytes(GetWaypointsFolder() + "Other.WPL", list));
}

// The folder entries the library's imports of 300 waypoints read beside `beside` waypoint files
// of another database, on a fresh drive: a GPX load, the same file loaded again at once (its
// own saves just made), the Solent marks and a CSV import with no database open.
std::uint64_t EntriesReadByImports(int beside)
{
    TessalyTestDrive drive;
    quorl::test::TempDir sources;
    for (const std::string& folder : {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder()})
        std::filesystem::create_directories(folder);
    OtherDatabase(beside);
    const std::string gpx = sources.folder() + "Trip.gpx";
    const std::string csv = sources.folder() + "Marks.csv";
    EXPECT_TRUE(quorl::test::WriteFileBytes(gpx, Gpx(300, 0, 0)));
    EXPECT_TRUE(quorl::test::WriteFileBytes(csv, Csv(300, 0.5)));
    const std::uint64_t before = platform::FolderEntriesRead();
    const TakenNameAnswers keepBoth;  // the file loaded again beside the database it made
    EXPECT_TRUE(LoadGpx(gpx));
    EXPECT_TRUE(LoadGpx(gpx));
    {
        Lists lists;
        SolentMarks marks(&lists.waypoints);
        marks.Start();
        EXPECT_TRUE(marks.Load(gpx));
        EXPECT_TRUE(marks.Ok());
    }
    EXPECT_TRUE(ImportCsv(CsvImportKind::Waypoints, csv, ""));
    const std::uint64_t read = platform::FolderEntriesRead() - before;
    const Lists lists;
    EXPECT_EQ(lists.waypoints.GetSize(), 300);
    return read;
}

// Each import reads the folder once for each step the user takes (the lists read at a start,
// a dialog's start, Load, OK; an import), whatever it holds and however many waypoints it
// writes, its own saves included: beside 3,000 files of another database the four imports'
// 14 steps read no more than 14 readings of those files more than beside none.
TEST(ImportsBesideAnotherDatabase, EachStepOfAnImportReadsTheFolderOnceNotOnceAWaypoint)
{
    constexpr int kSteps = 4 + 4 + 4 + 2;
    const std::uint64_t alone = EntriesReadByImports(0);
    const std::uint64_t beside = EntriesReadByImports(3000);
    EXPECT_LE(beside, alone + std::uint64_t{kSteps * 3000}) << alone << " entries read alone, " << beside << " beside";
}

}  // namespace
}  // namespace tessaly
