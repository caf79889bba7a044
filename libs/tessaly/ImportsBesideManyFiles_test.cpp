// An import of a few waypoints into a library that keeps thousands of waypoint files: each step
// of the import reads the folder once for all the files it writes, not once for every file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "foundation/DataFolders.h"
#include "libs/tessaly/ImportTestLoads.h"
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

}  // namespace
}  // namespace tessaly
