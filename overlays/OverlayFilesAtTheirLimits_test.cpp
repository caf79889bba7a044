// Every kind of file the overlays read, through the read their commands make, at 2 GiB (made
// sparse) and just under its limit: the 2 GiB file is refused once by its name and kind
// without being read, the overlay keeps what it held and the file is left as it was; the file
// just under its limit is read, within about twice its size.
#include "app/FileStateForTests.h"
#include "charts/ShapeFileParts.h"
#include "controls/TestSettingsDrive.h"
#include "overlays/CsvLatLon.h"
#include "overlays/Gpx.h"
#include "overlays/OverlayFile.h"
#include "overlays/ProjectionFile.h"
#include "overlays/Shape.h"
#include "overlays/WindFarms.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

struct OverlayFile {
    const char* name;
    const char* file;  // in the test's folder
    std::uint64_t limit;
    const char* kind;
    // Companion files the read needs to reach this one.
    std::function<void(const std::string& folder)> prepare;
    // The command's read; true when it took the file. Checks itself that a refused file took
    // nothing away from what the overlay held.
    std::function<bool(const std::string& path, bool refused)> read;
};

constexpr const char* kGpx =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><wpt lat=\"50.5\" lon=\"-1.5\"><name>Bell</name></wpt></gpx>\n";

bool ReadGpx(const std::string& path, bool refused)
{
    CGPX gpx;
    const std::string held = std::filesystem::path(path).parent_path().string() + "/held.gpx";
    EXPECT_TRUE(WriteFileBytes(held, kGpx));
    EXPECT_TRUE(gpx.Read(held));
    const bool took = gpx.Read(path);
    if (refused) {
        EXPECT_TRUE(gpx.GetError().empty()) << gpx.GetError();  // the refusal has said it
        EXPECT_EQ(gpx.waypoints.size(), 1u);
    }
    return took;
}

bool ReadCsv(const std::string& path, bool refused)
{
    const std::string held = std::filesystem::path(path).parent_path().string() + "/held.csv";
    EXPECT_TRUE(WriteFileBytes(held, "50.5,-1.5,1\n50.6,-1.4,2\n"));
    CCsvLatLon overlay;
    for (const std::string& file : {held, path}) {
        overlay.path = file;
        overlay.title = std::filesystem::path(file).stem().string();
        overlay.latColumn = 1;
        overlay.lonColumn = 2;
        overlay.labelColumn = 3;
        EXPECT_TRUE(overlay.WriteColumnSettings());
    }
    EXPECT_TRUE(overlay.Load(held));
    EXPECT_EQ(overlay.size(), 2u);
    const bool took = overlay.Load(path);
    if (refused)
        EXPECT_EQ(overlay.size(), 2u);
    return took;
}

}  // namespace

TEST(OverlayFilesAtTheirLimits, EachKindAtTwoGiBIsRefusedByNameUnreadAndJustUnderItsLimitIsRead)
{
    const std::uint64_t twoGiB = std::uint64_t{2} << 30;
    const OverlayFile files[] = {
        {"GPX file", "track.gpx", CGPX::kMostFileBytes, "GPX file", nullptr, &ReadGpx},
        {"CSV positions", "marks.csv", CCsvLatLon::kMostFileBytes, "CSV position file", nullptr, &ReadCsv},
        {"overlay data file", "Windfarms.OVL", COverlayFileReader::kMostBytes, "overlay data file", nullptr,
         [](const std::string& path, bool refused) {
             CWindFarmBoundaryList list{CWindFarmBoundaryList::NoLoad{}};
             const bool took = list.LoadFrom(path);
             if (refused)
                 EXPECT_EQ(list.Error(), "");  // no second word about the file
             return took;
         }},
        {"shape file", "layer.shp", shapefiles::kMostShapeBytes, "shape file", nullptr,
         [](const std::string& path, bool) {
             CShape shape;
             shape.path = path;
             return shape.ReadHeader();
         }},
        {"shape index", "layer.shx", shapefiles::kMostShapeBytes, "shape file",
         [](const std::string& folder) { ASSERT_TRUE(WriteFileBytes(folder + "layer.shp", std::string(100, '\0'))); },
         [](const std::string& path, bool) {
             CShape shape;
             shape.path = path.substr(0, path.size() - 4) + ".shp";
             return shape.ReadHeader();
         }},
        {"shape attribute table", "layer.dbf", shapefiles::kMostTableBytes, "shape attribute table", nullptr,
         [](const std::string& path, bool) {
             CDbase table;
             table.SetPath(path);
             return table.ReadFieldNames();
         }},
        {"shape projection", "layer.prj", kMostProjectionFileBytes, "shape projection file", nullptr,
         [](const std::string& path, bool refused) {
             CShape shape;
             const bool took = shape.ReadProjection(path.substr(0, path.size() - 4) + ".shp");
             if (refused)
                 EXPECT_EQ(shape.geographic, 1);  // the shapes stay on latitude and longitude
             return took;
         }},
    };
    for (const OverlayFile& file : files) {
        for (const std::uint64_t size : {twoGiB, file.limit - 1}) {
            SCOPED_TRACE(std::string(file.name) + " of " + std::to_string(size) + " bytes");
            TestSettingsDrive settings;  // drive C: alone
            const quorl::test::TempDir& drive = settings.drive;
            const std::string path = drive.folder() + file.file;
            if (file.prepare)
                file.prepare(drive.folder());
            MakeSparseFile(path, static_cast<off_t>(size));
            const FileState before = FileState::Of(path);

            const bool refused = size > file.limit;
            const WatchedRead watched = WatchRead([&] { return file.read(path, refused); });
            if (refused) {
                ExpectRefusedUnread(watched, path, file.kind, before);
            } else {
                EXPECT_TRUE(watched.said.empty()) << watched.said.front();
                EXPECT_LT(watched.grownKb, static_cast<long>(2 * (file.limit >> 10)) + 64L * 1024);
            }
        }
    }
}
