// GPX files written in UTF-16 (either byte order, with its byte-order mark and a declaration
// naming it) or in UTF-8 behind a byte-order mark, as some programs on Windows save them,
// loaded as the user loads them: the Overlays menu's Load and Display on a program started as
// the user starts it, the file chosen in its file dialog. Three real GPX files are written
// again in each encoding; each loads with the waypoints, routes and tracks GPSBabel reads from
// the same bytes (tools/gpx_references/encodings_by_gpsbabel.txt), and nothing is refused.
#include "app/AppTestSupport.h"
#include "app/DemoFrameTestSupport.h"
#include "app/MainFrame.h"
#include "app/OverlayRules.h"
#include "app/ProgramRunForTests.h"
#include "overlays/Gpx.h"
#include "outside/notifex/RecordingSink.h"
#include "platform/qt/Text1252.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Utf16Text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file's UTF-8 bytes in `encoding` ("utf-16le", "utf-16be", "utf-8-bom"), as iconv writes
// them in make_encoding_references.sh: the byte-order mark first, the declaration naming
// UTF-16 in a UTF-16 file.
std::string Encoded(const std::string& utf8, const std::string& encoding)
{
    if (encoding == "utf-8-bom")
        return "\xEF\xBB\xBF" + utf8;
    return quorl::test::Utf16Xml(utf8, encoding == "utf-16le", true);
}

struct Reading {
    std::string file, encoding;
    std::size_t waypoints = 0, routes = 0, routePoints = 0, tracks = 0, trackPoints = 0;
};

std::vector<Reading> GpsbabelReadings()
{
    std::vector<Reading> readings;
    std::ifstream in(std::string(QUORL_SOURCE_DIR) + "/tools/gpx_references/encodings_by_gpsbabel.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        Reading r;
        std::istringstream(line) >> r.file >> r.encoding >> r.waypoints >> r.routes >> r.routePoints >> r.tracks >>
            r.trackPoints;
        readings.push_back(r);
    }
    return readings;
}

std::string Source(const std::string& file)
{
    const std::string root = std::string(QUORL_SOURCE_DIR);
    return file == "gpsbabel_track.gpx" ? root + "/foundation/testdata/" + file : root + "/tools/gpx_references/" + file;
}

}  // namespace

TEST(GpxEncodings, UtfSixteenAndMarkedUtfEightLoadAsGpsbabelReadsThem)
{
    const std::vector<Reading> readings = GpsbabelReadings();
    ASSERT_EQ(readings.size(), 9u);
    DemoDrive drive;
    notifex::RecordingSink sink;
    RunDemoProgram(drive, sink, [&](CMainFrame& frame) {
        for (const Reading& reading : readings) {
            SCOPED_TRACE(reading.file + " in " + reading.encoding);
            const std::string path = drive.path().string() + "/" + reading.encoding + "-" + reading.file;
            std::ofstream(path, std::ios::binary | std::ios::trunc) << Encoded(ReadBytes(Source(reading.file)), reading.encoding);
            sink.boxes.clear();
            sink.Script({notifex::kYes, notifex::kYes});  // the databases replaced by the file's
            const quorl::test::FileChooser answer(platform::qt::FromFileName(path));
            ASSERT_TRUE(ChooseMenuCommand(frame, menurules::kGpxLoad));
            EXPECT_TRUE(answer.Chose());
            for (const auto& box : sink.boxes)
                EXPECT_EQ(box.text.find(path), std::string::npos) << box.text;

            const CGPX& gpx = *frame.GetGpx();
            EXPECT_EQ(gpx.waypoints.size(), reading.waypoints);
            EXPECT_EQ(gpx.routes.size(), reading.routes);
            std::size_t routePoints = 0, trackPoints = 0;
            for (const auto& route : gpx.routes)
                routePoints += route->points.size();
            for (const auto& track : gpx.tracks)
                trackPoints += track->points.size();
            EXPECT_EQ(routePoints, reading.routePoints);
            EXPECT_EQ(gpx.tracks.size(), reading.tracks);
            EXPECT_EQ(trackPoints, reading.trackPoints);
            if (!gpx.waypoints.empty())
                EXPECT_EQ(gpx.waypoints[0].name, "Needles");
        }
    });
}
