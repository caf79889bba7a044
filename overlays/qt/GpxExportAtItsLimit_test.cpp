// Each database at the most the program writes and reads, exported through the GPX export
// dialog: the GPX file is read back whole by the program's own GPX reader, or it is refused at
// the export, said once by its name, kind and figures, with no "Written to" and the file of an
// earlier export as it was.
#include "app/FileStateForTests.h"
#include "foundation/DataFolders.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "overlays/Gpx.h"
#include "overlays/GpxExport.h"
#include "overlays/qt/GpxDialogs.h"
#include "routes/DatabaseLimits.h"
#include "routes/FullDatabasesForTests.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "controls/TestSettingsDrive.h"

using namespace routes::fulldatabases;

namespace {

struct Lists {
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
};

// The positions a GPX file of the lists holds: every waypoint, every route point, and each
// boundary as a closed route (its first mark once more).
std::size_t PositionsOf(const Lists& lists)
{
    std::size_t n = static_cast<std::size_t>(lists.waypoints.GetCount());
    for (const auto& r : lists.routes.Items())
        n += r->Points().size();
    for (const auto& b : lists.boundaries.Items())
        n += b->marks.size() + 1;
    return n;
}

std::size_t PositionsOf(const CGPX& gpx)
{
    std::size_t n = gpx.waypoints.size();
    for (const auto& r : gpx.routes)
        n += r->points.size();
    return n;
}

// Every box's text, for a failure's message.
std::string Said(const notifex::RecordingSink& boxes)
{
    std::string all;
    for (const notifex::Box& box : boxes.boxes)
        all += box.text + "\n";
    return all;
}

// Exports the lists as "Year" through the dialog, as the user does; true when it said it wrote.
bool ExportThroughTheDialog(Lists& lists)
{
    CExportToGPX dialog(lists.waypoints, lists.routes, lists.boundaries);
    dialog.FileNameEdit()->setText(QStringLiteral("Year"));
    return dialog.Export();
}

struct FullDatabase {
    const char* name;  // of the test
    const char* what;
    std::uint64_t limit;
    std::function<std::uint64_t(Lists&)> fill;  // the database's size once filled
};

// Each case takes a full database of its own (a minute or more on a loaded machine).
class GpxExportAtItsLimit : public ::testing::TestWithParam<FullDatabase> {};

const FullDatabase kFullDatabases[] = {
    {"Waypoints", "a survey's marks filling the waypoint database", routes::kMostWaypointDatabaseBytes,
     [](Lists& l) {
         FillWaypoints(l.waypoints, routes::kMostWaypointDatabaseBytes, 0);
         return std::uint64_t{CWaypointFile::DatabaseSize(l.waypoints)};
     }},
    {"Routes", "a year's track kept as routes filling the route database", routes::kMostRouteDatabaseBytes,
     [](Lists& l) {
         FillRoutes(l.routes, routes::kMostRouteDatabaseBytes, 0);
         return std::uint64_t{CRouteFile::DatabaseSize(l.routes)};
     }},
    {"Boundaries", "a detailed coast filling the boundary database", routes::kMostBoundaryDatabaseBytes,
     [](Lists& l) {
         FillBoundaries(l.boundaries, routes::kMostBoundaryDatabaseBytes, 0);
         return std::uint64_t{CBoundaryFile::DatabaseSize(l.boundaries)};
     }},
};

void PrintTo(const FullDatabase& database, std::ostream* os) { *os << database.what; }

INSTANTIATE_TEST_SUITE_P(EachDatabase, GpxExportAtItsLimit, ::testing::ValuesIn(kFullDatabases),
                         [](const ::testing::TestParamInfo<FullDatabase>& info) { return std::string(info.param.name); });

}  // namespace

TEST_P(GpxExportAtItsLimit, ADatabaseAtItsLimitIsReadBackWholeOrRefusedByNameAtTheExport)
{
    const FullDatabase& c = GetParam();
    SCOPED_TRACE(c.what);
    TestSettingsDrive drive;
    notifex::RecordingSink boxes;
    const RefusalsInBoxes refusalsInBoxes;
    const std::string path = GpxExportPath("Year");
    {
        // An earlier export of a few waypoints under the same name.
        Lists few;
        few.waypoints.Add(SurveyMark(0));
        ASSERT_TRUE(ExportThroughTheDialog(few));
    }
    boxes.boxes.clear();
    const FileState before = FileState::Of(path);
    const std::string earlier = quorl::test::ReadFileBytes(path);

    Lists full;
    ASSERT_EQ(c.fill(full), c.limit);  // exactly what its database may hold
    const std::size_t positions = PositionsOf(full);
    if (ExportThroughTheDialog(full)) {
        ASSERT_EQ(boxes.boxes.size(), 1u) << Said(boxes);
        EXPECT_EQ(boxes.boxes[0].text, "GPX File Year\nWritten to\n" + GetMyOutputFolder());
        CGPX gpx;
        ASSERT_TRUE(gpx.Read(path)) << gpx.GetError() << " (" << std::filesystem::file_size(path) << " bytes)";
        EXPECT_EQ(PositionsOf(gpx), positions);
        std::printf("[ gpx export ] %s: %zu positions, %ju bytes, read back whole\n", c.what, positions,
                    static_cast<std::uintmax_t>(std::filesystem::file_size(path)));
    } else {
        ASSERT_EQ(boxes.boxes.size(), 1u) << Said(boxes);
        const std::string& said = boxes.boxes[0].text;
        EXPECT_EQ(said.rfind("The GPX file \"" + path + "\" would hold ", 0), 0u) << said;
        EXPECT_NE(said.find("more than a GPX file may hold (128 MiB): nothing of it is written"), std::string::npos)
            << said;
        EXPECT_NE(said.find(CGPX::kPastLimitAdvice), std::string::npos) << said;
        EXPECT_TRUE(FileState::Of(path) == before);
        EXPECT_EQ(quorl::test::ReadFileBytes(path), earlier);
        std::printf("[ gpx export ] %s: %zu positions, refused: %s\n", c.what, positions, said.c_str());
    }
}
