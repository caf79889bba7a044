// A database of the program's layout imported into the library with a count past what its
// bytes could hold (2^31-1 in a file of a few hundred bytes): nothing is made for the count,
// so the import takes no more memory than the file, and the whole records before the damage
// are imported.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "app/FileStateForTests.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/Waypoint.h"
#include "routes/BoundaryFile.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseBytes.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

namespace {

// The count of records stands at this offset in each of the three databases written here, and the
// first record begins right after its four bytes, at kHeader + 4.
constexpr std::size_t kHeader = 32;

::CWaypoint At(const std::string& name, double lon, double lat)
{
    ::CWaypoint w;
    w.name = name;
    w.position = {lon, lat};
    return w;
}

// Where a record's count follows its two texts and its block.
std::size_t AfterTexts(std::size_t at, const std::string& name, std::size_t block)
{
    // Each text is a four-byte length followed by its characters, and the second text is empty
    // here, so it adds only its length. For "Solent" at 36 this gives 36 + 4 + 6 + 4 = 50, plus
    // the block.
    return at + 4 + name.size() + 4 + block;
}

std::string WaypointDatabase(const std::string& folder)
{
    ::CWaypointList list;
    list.Add(At("A", 0.01, 0.87));
    list.Add(At("B", 0.02, 0.88));
    const std::string path = folder + "Marks.WPT";
    EXPECT_EQ(CWaypointFile().WriteDatabase(path, list), kFileOk);
    return path;
}

// Holds two routes of two points each, so that a damaged point count in the first one has a whole
// record after it to run into.
std::string RouteDatabase(const std::string& folder)
{
    ::CRouteList list;
    for (const char* name : {"Solent", "Needles"}) {
        ::CRoute route;
        route.name = name;
        route.AppendPoint(At("A", 0.01, 0.87));
        route.AppendPoint(At("B", 0.02, 0.88));
        list.Add(route);
    }
    const std::string path = folder + "Passage.RTE";
    EXPECT_EQ(CRouteFile().WriteDatabase(path, list), kFileOk);
    return path;
}

std::string BoundaryDatabase(const std::string& folder)
{
    ::CBoundaryList list;
    for (const char* name : {"Harbour", "Range"}) {
        ::CBoundary boundary;
        boundary.name = name;
        for (const char* mark : {"BM1", "BM2", "BM3"}) {
            BoundaryMarkDef def;
            def.name = mark;
            def.position = {0.01, 0.87};
            boundary.AddMark(def);
        }
        list.Add(boundary);
    }
    const std::string path = folder + "Harbour.BDY";
    EXPECT_EQ(CBoundaryFile().WriteDatabase(path, list), kFileOk);
    return path;
}

// One database to write, the offset of the four-byte count to overwrite in it, and the number of
// records the import must still give.
struct Damaged {
    const char* what;
    std::function<std::string(const std::string& folder)> write;
    std::size_t countAt;
    std::function<int(const std::string& path)> import;  // how many it imported
    int imported;
};

TEST(TessalyLegacyHeaderCounts, ACountPastTheFileMakesNothingForItAndImportsTheWholeRecords)
{
    const auto importWaypoints = [](const std::string& path) {
        tessaly::CWaypointList list;
        const int imported = list.ReadLegacyFile(path);
        list.RemoveAll();
        return imported;
    };
    const auto importRoutes = [](const std::string& path) {
        tessaly::CRouteList list;
        list.m_databaseName = "Routes";
        list.ReadLegacyFile(path);
        // The size is taken before RemoveAll empties the list.
        const int imported = list.GetSize();
        list.RemoveAll();
        return imported;
    };
    const auto importBoundaries = [](const std::string& path) {
        tessaly::CBoundaryList list;
        const int imported = list.ReadLegacyFile(path);
        list.RemoveAll();
        return imported;
    };
    // A damaged count of records leaves both records whole, so 2 are expected. A damaged count
    // inside the first record makes its reading run on through the second to the end of the file,
    // so only 1 is.
    const Damaged cases[] = {
        {"waypoint count", &WaypointDatabase, kHeader, importWaypoints, 2},
        {"route count", &RouteDatabase, kHeader, importRoutes, 2},
        // The points before the end are kept with their route.
        {"route's point count", &RouteDatabase, AfterTexts(kHeader + 4, "Solent", rteblock::kSize), importRoutes, 1},
        {"boundary count", &BoundaryDatabase, kHeader, importBoundaries, 2},
        {"boundary's mark count", &BoundaryDatabase, AfterTexts(kHeader + 4, "Harbour", 0) + bdyblock::kMarkCount,
         importBoundaries, 1},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so that no case finds the files of the one before.
        TessalyTestDrive drive;
        const std::string path = c.write(drive.drive.folder());
        std::string bytes = ReadFileBytes(path);
        // PutInt32At gets a bare pointer without a size, so the four bytes must be known to lie
        // inside the file.
        ASSERT_LT(c.countAt + 4, bytes.size());
        routes::PutInt32At(bytes.data(), c.countAt, INT32_MAX);
        ASSERT_TRUE(WriteFileBytes(path, bytes));

        // The resident size is noted and the peak reset just before the import, and VmHWM is read
        // just after it. Without the reset an earlier, higher peak would be counted against the
        // import. The 64 MiB allowed is far below the 2 GiB that even one byte per counted record
        // would take.
        const long resident = StatusKb("VmRSS");
        ASSERT_TRUE(ResetPeakResident());
        EXPECT_EQ(c.import(path), c.imported);
        EXPECT_LT(StatusKb("VmHWM") - resident, 64L * 1024);
    }
}

}  // namespace
