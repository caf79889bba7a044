// A library database whose list file is at its byte limit and made of the shortest lines a
// list holds (a one-letter title a line), opened through the list's own reading of its
// database: the list is refused once by its name and kind for its lines before a title is
// kept or a file of one is looked for, the peak memory grows by less than twice the file's
// bytes, nothing is listed, and the file is left as it was.
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/Waypoint.h"

#include "app/FileStateForTests.h"
#include "routes/DatabaseLimits.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

struct ShortLinesDatabase {
    const char* name;
    // Names the database, returns the path of its list; then reads it and says how many it
    // lists.
    std::function<std::string()> name_it;
    std::function<int()> read;
};

}  // namespace

TEST(DatabaseListOfTheShortestLines, AtItsByteLimitIsRefusedByNameForItsLinesWithinTwiceItsBytes)
{
    TessalyTestDrive drive;
    tessaly::CWaypointList waypoints;
    tessaly::CBoundaryList boundaries;
    tessaly::CRouteList routes;
    const ShortLinesDatabase databases[] = {
        {"waypoint database",
         [&] {
             waypoints.m_databaseName = "Marks";
             return waypoints.GetDatabasePath();
         },
         [&] {
             waypoints.ReadDatabase();
             return waypoints.GetSize();
         }},
        {"boundary database",
         [&] {
             boundaries.m_databaseName = "Areas";
             return boundaries.GetDatabasePath();
         },
         [&] {
             boundaries.ReadDatabase();
             return boundaries.GetSize();
         }},
        {"route database",
         [&] {
             routes.m_databaseName = "Passages";
             return routes.GetDatabasePath();
         },
         [&] {
             routes.ReadDatabase();
             return routes.GetSize();
         }},
    };
    const std::uint64_t bytes = routes::kMostDatabaseListBytes;
    std::string lines;
    while (lines.size() < (std::size_t{1} << 20))
        lines += "a\n";
    for (const ShortLinesDatabase& database : databases) {
        SCOPED_TRACE(database.name);
        TessalyScripted user;
        const std::string path = database.name_it();
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            for (std::uint64_t written = 0; written < bytes; written += lines.size())
                out << lines;
            ASSERT_TRUE(out.good()) << path;
        }
        const FileState before = FileState::Of(path);
        malloc_trim(0);
        const long resident = StatusKb("VmRSS");
        ASSERT_TRUE(ResetPeakResident());
        const int listed = database.read();
        const long grownKb = StatusKb("VmHWM") - resident;
        std::printf("[ figures  ] %s: %llu bytes, peak grew by %ld kB (%.2f x the file)\n", database.name,
                    static_cast<unsigned long long>(bytes), grownKb, grownKb * 1024.0 / static_cast<double>(bytes));
        EXPECT_EQ(listed, 0);
        EXPECT_LT(static_cast<std::uint64_t>(std::max(0L, grownKb)) * 1024, 2 * bytes);
        ASSERT_EQ(user.boxes.boxes.size(), 1u);
        const std::string refusal = "The database list \"" + path + "\" holds more lines than ";
        EXPECT_EQ(user.boxes.boxes[0].text.rfind(refusal, 0), 0u) << user.boxes.boxes[0].text;
        EXPECT_TRUE(FileState::Of(path) == before);
    }
}
