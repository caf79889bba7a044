// A count in a database's header or record past what the file's bytes could hold (here 2^31-1
// in a file of a few hundred bytes) is damage: the readers make nothing for it, so they take no
// more memory than the file, and they keep what their layout keeps of a damaged file.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "app/FileStateForTests.h"
#include "routes/BoundaryFile.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseBytes.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

using namespace routes;
using quorl::test::ReadFileBytes;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

constexpr std::int32_t kHugeCount = INT32_MAX;
constexpr std::size_t kHeader = 32;

CWaypoint At(const std::string& name, double lon, double lat)
{
    CWaypoint w;
    w.name = name;
    w.position = {lon, lat};
    return w;
}

// Where a record's count follows its two texts and its block.
std::size_t AfterTexts(std::size_t at, const std::string& name, const std::string& description, std::size_t block)
{
    return at + 4 + name.size() + 4 + description.size() + block;
}

struct Damaged {
    const char* what;
    std::function<std::string(const std::string& folder)> write;  // a whole database; returns its path
    std::function<std::size_t()> countAt;                         // the count the damage goes to
    std::function<int(const std::string& path, int& kept)> read;
    int result;
    int kept;
};

std::string WaypointDatabase(const std::string& folder)
{
    CWaypointList list;
    list.Add(At("A", 0.01, 0.87));
    list.Add(At("B", 0.02, 0.88));
    const std::string path = folder + "Marks.WPT";
    EXPECT_EQ(CWaypointFile().WriteDatabase(path, list), kFileOk);
    return path;
}

std::string RouteDatabase(const std::string& folder)
{
    CRouteList list;
    for (const char* name : {"Solent", "Needles"}) {
        CRoute route;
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
    CBoundaryList list;
    for (const char* name : {"Harbour", "Range"}) {
        CBoundary boundary;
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

TEST(DatabaseHeaderCounts, ACountPastTheFileMakesNothingForItAndKeepsWhatTheLayoutKeeps)
{
    const auto readWaypoints = [](const std::string& path, int& kept) {
        CWaypointList list;
        const int result = CWaypointFile().ReadDatabase(path, list);
        kept = list.GetCount();
        return result;
    };
    const auto readRoutes = [](const std::string& path, int& kept) {
        CRouteList list;
        const int result = CRouteFile().ReadDatabase(path, list);
        kept = list.GetCount();
        return result;
    };
    const auto readBoundaries = [](const std::string& path, int& kept) {
        CBoundaryList list;
        const int result = CBoundaryFile().ReadDatabase(path, list);
        kept = list.GetCount();
        return result;
    };
    const Damaged cases[] = {
        // The whole records before the damage are kept.
        {"waypoint count", &WaypointDatabase, [] { return kHeader; }, readWaypoints, kFileShort, 2},
        {"route count", &RouteDatabase, [] { return kHeader; }, readRoutes, kFileShort, 2},
        // The route whose point count is damaged is not whole: it goes, with what follows it.
        {"route's point count", &RouteDatabase,
         [] { return AfterTexts(kHeader + 4, "Solent", "", rteblock::kSize); }, readRoutes, kFileShort, 0},
        // A boundary database is read all or nothing.
        {"boundary count", &BoundaryDatabase, [] { return kHeader; }, readBoundaries, kFileShort, 0},
        {"boundary's mark count", &BoundaryDatabase,
         [] { return AfterTexts(kHeader + 4, "Harbour", "", 0) + bdyblock::kMarkCount; }, readBoundaries, kFileShort,
         0},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = c.write(dir.folder());
        std::string bytes = ReadFileBytes(path);
        ASSERT_LT(c.countAt() + 4, bytes.size());
        PutInt32At(bytes.data(), c.countAt(), kHugeCount);
        ASSERT_TRUE(WriteFileBytes(path, bytes));

        const long resident = StatusKb("VmRSS");
        ASSERT_TRUE(ResetPeakResident());
        int kept = -1;
        EXPECT_EQ(c.read(path, kept), c.result);
        EXPECT_LT(StatusKb("VmHWM") - resident, 64L * 1024);
        EXPECT_EQ(kept, c.kept);
    }
}

}  // namespace
