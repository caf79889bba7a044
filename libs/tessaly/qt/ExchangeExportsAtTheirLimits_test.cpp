// The library's exports of the largest boundaries it reads (two boundaries of a detailed coast,
// each mark file at its limit), pressed in the export dialogs as the user does: each file is
// read back whole by its own import, or it is refused at the press, said once by its name, kind
// and figures, with no "Written to" and the file of an earlier export as it was.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/FileStateForTests.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/ExchangeExport.h"
#include "libs/tessaly/ExchangeImport.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/Waypoint.h"
#include "libs/tessaly/qt/ExchangeExportDlgs.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "overlays/Gpx.h"
#include "overlays/Kml.h"
#include "overlays/Olex.h"
#include "routes/DatabaseLimits.h"

namespace tessaly {
namespace {

constexpr double kDeg = 0.017453292519943295;

// A mark of a detailed coast, some metres from the last; every mark's line in the mark file
// takes the same bytes.
WptDef CoastMark(std::size_t i)
{
    WptDef mark;
    mark.Longitude = (-1.5 + 0.0001 * static_cast<double>(i % 2000)) * kDeg;
    mark.Latitude = (50.5 + 0.0001 * static_cast<double>(i / 2000)) * kDeg;
    return mark;
}

std::unique_ptr<CBoundary> Coast(const std::string& title, std::size_t marks)
{
    auto boundary = std::make_unique<CBoundary>();
    boundary->m_fileTitle = title;
    boundary->m_name = title;
    for (std::size_t i = 0; i < marks; ++i)
        boundary->Add(CoastMark(i));
    return boundary;
}

std::string Said(const notifex::RecordingSink& boxes)
{
    std::string all;
    for (const notifex::Box& box : boxes.boxes)
        all += box.text + "\n";
    return all;
}

struct Lists {
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
};

struct Press {
    const char* what;
    std::function<std::string()> path;
    std::function<void(Lists&)> press;  // in its dialog, the file named "Coast"
    const char* kind;
    const char* limit;
    // The positions of the boundaries its own import reads back from the file; -1 when it
    // reads nothing.
    std::function<long long(const std::string& path)> readBack;
    bool closedRings;  // each boundary written with its first mark once more
};

// The two boundaries, built once for every press: each mark file written by the library at
// its limit, so that the library reads both back whole.
class ExchangeExportsAtTheirLimits : public ::testing::TestWithParam<Press> {
protected:
    static void SetUpTestSuite()
    {
        TessalyTestDrive drive;
        // The bytes of one mark's line in a mark file, and so the most marks a boundary the
        // library reads can hold.
        const auto one = Coast("Probe", 1);
        EXPECT_EQ(one->WriteFile(), SaveOutcome::kWritten);
        const auto lineBytes = static_cast<std::size_t>(std::filesystem::file_size(CBoundary::GetMarksPath("Probe")));
        ASSERT_GT(lineBytes, 0u);
        marks = routes::kMostBoundaryMarkFileBytes / lineBytes;
        full = new Lists;
        for (const char* title : {"Coast 1", "Coast 2"}) {
            auto boundary = Coast(title, marks);
            EXPECT_EQ(boundary->WriteFile(), SaveOutcome::kWritten);
            ASSERT_EQ(std::filesystem::file_size(CBoundary::GetMarksPath(title)), marks * lineBytes);
            full->boundaries.Add(boundary.release());
        }
    }
    static void TearDownTestSuite()
    {
        delete full;
        full = nullptr;
    }
    static Lists* full;
    static std::size_t marks;
};
Lists* ExchangeExportsAtTheirLimits::full = nullptr;
std::size_t ExchangeExportsAtTheirLimits::marks = 0;

void GpxPress(Lists& lists)
{
    CExportToGPX dialog(&lists.waypoints, &lists.routes, &lists.boundaries);
    dialog.FileNameEdit()->setText(QStringLiteral("Coast"));
    dialog.clock = [] { return std::time_t(1700000000); };
    dialog.OnGpx();
}

void KmlPress(Lists& lists)
{
    CExportToGPX dialog(&lists.waypoints, &lists.routes, &lists.boundaries);
    dialog.FileNameEdit()->setText(QStringLiteral("Coast"));
    dialog.OnKml();
}

void OlexPress(Lists& lists)
{
    CExportToOLEX dialog(&lists.waypoints, &lists.routes, &lists.boundaries);
    dialog.clock = [] { return std::time_t(1700000000); };
    dialog.OnOlex();
}

const Press kPresses[] = {
    {"GPX", [] { return GetOutputSubFolder("GPX") + "Coast.GPX"; }, GpxPress, "GPX file", "128 MiB",
     [](const std::string& path) -> long long {
         CGPX gpx;
         if (!gpx.Read(path))
             return -1;
         long long n = 0;
         for (const auto& route : gpx.routes)
             n += static_cast<long long>(route->points.size());
         return n;
     },
     true},
    {"KML", [] { return GetOutputSubFolder("KML") + "Coast.KML"; }, KmlPress, "KML file", "64 MiB",
     [](const std::string& path) -> long long {
         CKML kml;
         if (!ReadKmlOrKmz(kml, path))
             return -1;
         long long n = 0;
         for (const KMLPolygonDef& polygon : kml.polygons)
             n += static_cast<long long>(polygon.points.size());
         return n;
     },
     true},
    {"OLEX", [] { return GetOutputSubFolder("OLEX") + "OlexPlot.TXT.gz"; }, OlexPress, "Olex plot file", "64 MiB",
     [](const std::string& path) -> long long {
         OlexImportResult result;
         if (!ReadOlexFile(path, result))
             return -1;
         long long n = 0;
         for (const OlexDef& object : result.objects)
             if (object.type == OlexDef::kArea)
                 n += static_cast<long long>(object.points.size());
         return n;
     },
     false},
};

void PrintTo(const Press& press, std::ostream* os) { *os << press.what; }

INSTANTIATE_TEST_SUITE_P(EachPress, ExchangeExportsAtTheirLimits, ::testing::ValuesIn(kPresses),
                         [](const ::testing::TestParamInfo<Press>& info) { return std::string(info.param.what); });

}  // namespace

TEST_P(ExchangeExportsAtTheirLimits, TheLargestBoundariesAreReadBackWholeOrRefusedByNameAtThePress)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    const RefusalsInBoxes refusalsInBoxes;
    const Press& p = GetParam();
    Lists& full = *ExchangeExportsAtTheirLimits::full;
    SCOPED_TRACE(p.what);
    const std::string path = p.path();
    {
        // An earlier export of a small boundary under the same name.
        Lists few;
        few.boundaries.Add(Coast("Spit", 3).release());
        p.press(few);
        ASSERT_TRUE(std::filesystem::exists(path)) << Said(user.boxes);
    }
    user.boxes.boxes.clear();
    const FileState before = FileState::Of(path);
    const std::string earlier = quorl::test::ReadFileBytes(path);

    const long long positions = 2 * static_cast<long long>(marks + (p.closedRings ? 1 : 0));
    p.press(full);
    const std::string said = Said(user.boxes);
    ASSERT_EQ(user.boxes.boxes.size(), 1u) << said;
    if (said.find("Written to") != std::string::npos) {
        const long long read = p.readBack(path);
        EXPECT_EQ(read, positions) << std::filesystem::file_size(path) << " bytes";
        std::printf("[ library export ] %s: %lld positions, %ju bytes, read back %lld\n", p.what, positions,
                    static_cast<std::uintmax_t>(std::filesystem::file_size(path)), read);
    } else {
        EXPECT_EQ(said.rfind("The " + std::string(p.kind) + " \"" + path + "\" would hold ", 0), 0u) << said;
        EXPECT_NE(said.find("more than a" + std::string(p.kind[0] == 'O' ? "n " : " ") + p.kind + " may hold (" +
                            p.limit + "): nothing of it is written"),
                  std::string::npos)
            << said;
        EXPECT_TRUE(FileState::Of(path) == before);
        EXPECT_EQ(quorl::test::ReadFileBytes(path), earlier);
        std::printf("[ library export ] %s: %lld positions, refused: %s", p.what, positions, said.c_str());
    }
}

}  // namespace tessaly
