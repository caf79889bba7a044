// GPX files within the byte limit but of the shapes that cost a reader most for their bytes,
// loaded as the user loads them: the Overlays menu's Load and Display on a program started as
// the user starts it, the file chosen in its file dialog. Elements nested ever deeper, one
// text or attribute of many megabytes, an element of millions of attributes, millions of attribute
// names, and millions of the shortest records a file may hold, and a million routes or tracks
// that hold nothing: each is refused by name, or loaded (what is left out or cut said by name), and
// the peak memory of the load grows by less than twice the file's bytes.
#include "app/AppTestSupport.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FileStateForTests.h"
#include "app/MainFrame.h"
#include "app/OverlayRules.h"
#include "app/ProgramRunForTests.h"
#include "overlays/Gpx.h"
#include "outside/notifex/RecordingSink.h"
#include "platform/qt/Text1252.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

constexpr std::uint64_t kLimit = CGPX::kMostFileBytes;
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"t\">\n";

// `head`, `unit` again and again, then `tail`: `size` bytes in all (the units whole).
void WriteShape(const std::string& path, const std::string& head, const std::string& unit, const std::string& tail,
                std::uint64_t size)
{
    std::string block;
    while (block.size() < (std::size_t{1} << 20))
        block += unit;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << head;
    std::uint64_t written = head.size();
    const std::uint64_t end = size - tail.size();
    while (written + unit.size() <= end) {
        std::uint64_t now = std::min<std::uint64_t>(block.size(), end - written);
        now -= now % unit.size();
        out.write(block.data(), static_cast<std::streamsize>(now));
        written += now;
    }
    out << tail;
    ASSERT_TRUE(out.good()) << path;
}

// `count` units of which each is `make(i)`.
std::string Units(std::size_t count, const std::function<std::string(std::size_t)>& make)
{
    std::string units;
    for (std::size_t i = 0; i < count; ++i)
        units += make(i);
    return units;
}

std::string Numbered(const char* format, std::size_t i)
{
    char text[200];
    std::snprintf(text, sizeof text, format, i, i);
    return text;
}

// A waypoint as plotters write them, one of 10,000 different ones.
std::string RealWaypoint(std::size_t i)
{
    char text[200];
    std::snprintf(text, sizeof text,
                  "<wpt lat=\"%.7f\" lon=\"%.7f\"><name>WP%05zu</name><sym>Buoy</sym></wpt>\r\n",
                  50.6 + 1e-5 * static_cast<double>(i), -1.5 - 1e-5 * static_cast<double>(i), i);
    return text;
}

struct Shape {
    const char* what;
    const char* file;
    std::function<void(const std::string& path)> write;
    const char* refusal;  // what the refusal holds after the file's name; nullptr: loaded
    std::function<bool(const CGPX&)> loaded;
    const char* said = nullptr;  // loaded: what the one warning says after the file's name
};

// Routes or tracks without points: the first of them are kept as any other, the rest left out.
bool KeptEmpty(const CGPX& gpx)
{
    return gpx.routes.size() + gpx.tracks.size() == CGPX::kMostEmptyRoutesAndTracks;
}

}  // namespace

TEST(GpxShapesAtTheirLimits, EachIsRefusedByNameOrLoadedWithinTwiceItsBytes)
{
    const Shape shapes[] = {
        {"elements nested to the byte limit", "Nested.gpx",
         [](const std::string& path) { WriteShape(path, kHead, "<a>", "", kLimit); },
         "\" holds elements nested more than 256 deep (line 3)", nullptr},
        {"one attribute of 16 MiB", "Note16.gpx",
         [](const std::string& path) {
             WriteShape(path, kHead + "<wpt lat=\"50\" lon=\"-1\" note=\"", "x", "\"/></gpx>\n", std::uint64_t{16} << 20);
         },
         "\" holds a tag, comment or declaration longer than 1 MiB (line 3)", nullptr},
        {"one attribute to the byte limit", "NoteAtLimit.gpx",
         [](const std::string& path) {
             WriteShape(path, kHead + "<wpt lat=\"50\" lon=\"-1\" note=\"", "x", "\"/></gpx>\n", kLimit);
         },
         "\" holds a tag, comment or declaration longer than 1 MiB (line 3)", nullptr},
        // Texts are bounded as in every format the program reads, whichever reading meets them:
        // a longer one is cut at the bound and said, and the file's records are read.
        {"one waypoint name to the byte limit", "LongName.gpx",
         [](const std::string& path) {
             WriteShape(path, kHead + "<wpt lat=\"50\" lon=\"-1\"><name>", "x", "</name></wpt></gpx>\n", kLimit);
         },
         nullptr,
         [](const CGPX& gpx) { return gpx.waypoints.size() == 1 && gpx.waypoints[0].name == std::string(65536, 'x'); },
         "a waypoint's name at line 3 is longer than 64 KiB: its first 64 KiB are kept"},
        {"one description of 16 MiB after a bare \"&\"", "LongNote.gpx",
         [](const std::string& path) {
             WriteShape(path, kHead + "<wpt lat=\"50\" lon=\"-1\"><name>R & D</name>\n<desc>", "Note<br>",
                        "</desc></wpt></gpx>\n", std::uint64_t{16} << 20);
         },
         nullptr,
         [](const CGPX& gpx) {
             return gpx.waypoints.size() == 1 && gpx.waypoints[0].name == "R & D" &&
                    gpx.waypoints[0].description.size() == 65536 && gpx.waypoints[0].description.rfind("Note<br>", 0) == 0;
         },
         "a waypoint's description at line 4 is longer than 64 KiB: its first 64 KiB are kept"},
        {"an element of two million attributes", "Attributes.gpx",
         [](const std::string& path) {
             std::ofstream out(path, std::ios::binary | std::ios::trunc);
             out << kHead << "<wpt lat=\"50\" lon=\"-1\""
                 << Units(2'000'000, [](std::size_t i) { return Numbered(" a%zu=\"\"", i); }) << "/></gpx>\n";
         },
         "\" holds an element of more than 256 attributes (line 3)", nullptr},
        {"elements of attribute names ever new", "Names.gpx",
         [](const std::string& path) {
             WriteShape(path, kHead, Units(65536, [](std::size_t i) { return Numbered("<x a%06zu=\"\"/>\n", i); }),
                        "</gpx>\n", kLimit);
         },
         // the names of the "gpx" element's attributes are two of them
         "\" holds more than 4096 different attribute names (line 4097)", nullptr},
        {"bare waypoints", "Bare.gpx",
         [](const std::string& path) { WriteShape(path, kHead, "<wpt lat=\"0\" lon=\"0\"/>", "</gpx>\n", kLimit); },
         "\" holds more waypoints than a GPX file may hold (524288)", nullptr},
        {"empty routes", "Routes.gpx",
         [](const std::string& path) { WriteShape(path, kHead, "<rte/>", "</gpx>\n", kLimit); },
         "\" holds more waypoints, routes, tracks and points than a GPX file may hold (2097152)", nullptr},
        {"waypoints as plotters write them", "Marks.gpx",
         [](const std::string& path) { WriteShape(path, kHead, Units(10000, RealWaypoint), "</gpx>\n", kLimit); },
         "\" holds more waypoints than a GPX file may hold (524288)", nullptr},
        {"bare track points", "Points.gpx",
         [](const std::string& path) {
             WriteShape(path, kHead + "<trk><trkseg>", "<trkpt lat=\"0\" lon=\"0\"/>", "</trkseg></trk></gpx>\n",
                        kLimit);
         },
         "\" holds more waypoints, routes, tracks and points than a GPX file may hold (2097152)", nullptr},
        {"one-point tracks to the byte limit", "Tracks.gpx",
         [](const std::string& path) {
             WriteShape(path, kHead, "<trk><trkseg><trkpt lat=\"0\" lon=\"0\"/></trkseg></trk>", "</gpx>\n", kLimit);
         },
         "\" holds more waypoints, routes, tracks and points than a GPX file may hold (2097152)", nullptr},
        {"80,000 one-point tracks", "Days.gpx",
         [](const std::string& path) {
             const std::string track = "<trk><name>Day</name><trkseg><trkpt lat=\"50.1234567\" lon=\"-1.1234567\">"
                                       "<time>2024-06-01T10:00:00Z</time></trkpt></trkseg></trk>\r\n";
             WriteShape(path, kHead, track, "</gpx>\n", kHead.size() + 80'000 * track.size() + 7);
         },
         nullptr,
         [](const CGPX& gpx) {
             return gpx.tracks.size() == 80'000 && gpx.tracks.back()->points.size() == 1 && gpx.tracks.back()->show;
         }},
        {"a million empty routes", "EmptyRoutes.gpx",
         [](const std::string& path) { WriteShape(path, kHead, "<rte/>", "</gpx>\n", kHead.size() + 6'000'007); },
         nullptr, KeptEmpty, "998976 routes without points left out (first at line 3)"},
        {"a million named routes without points", "NamedRoutes.gpx",
         [](const std::string& path) {
             WriteShape(path, kHead, "<rte><name>Passage</name></rte>\n", "</gpx>\n", kHead.size() + 32'000'007);
         },
         nullptr, KeptEmpty, "998976 routes without points left out (first at line 1027)"},
        {"a million empty tracks", "EmptyTracks.gpx",
         [](const std::string& path) { WriteShape(path, kHead, "<trk/>", "</gpx>\n", kHead.size() + 6'000'007); },
         nullptr, KeptEmpty, "998976 tracks without points left out (first at line 3)"},
        {"a million tracks of empty segments", "EmptySegments.gpx",
         [](const std::string& path) {
             WriteShape(path, kHead, "<trk><trkseg/></trk>", "</gpx>\n", kHead.size() + 20'000'007);
         },
         nullptr, KeptEmpty, "998976 tracks without points left out (first at line 3)"},
    };

    DemoDrive drive;
    notifex::RecordingSink sink;
    RunDemoProgram(drive, sink, [&](CMainFrame& frame) {
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(shape.what);
            const std::string path = drive.path().string() + "/" + shape.file;
            shape.write(path);
            const std::uint64_t bytes = std::filesystem::file_size(path);
            sink.boxes.clear();
            malloc_trim(0);
            const long resident = StatusKb("VmRSS");
            ASSERT_TRUE(ResetPeakResident());
            const quorl::test::FileChooser answer(platform::qt::FromFileName(path));
            ASSERT_TRUE(ChooseMenuCommand(frame, menurules::kGpxLoad));
            const long peakKb = StatusKb("VmHWM") - resident;
            const long fileKb = static_cast<long>(bytes / 1024);
            std::printf("[ figures  ] %s, %ld kB: peak %+ld kB (%.2f times)\n", shape.what, fileKb, peakKb,
                        static_cast<double>(peakKb) / static_cast<double>(fileKb));
            EXPECT_TRUE(answer.Chose());
            EXPECT_LE(peakKb, 2 * fileKb);
            if (shape.refusal) {
                ASSERT_EQ(sink.boxes.size(), 1u);
                EXPECT_EQ(sink.boxes[0].text.rfind("The GPX file \"" + path + shape.refusal, 0), 0u)
                    << sink.boxes[0].text;
                EXPECT_NE(frame.GetGpxTitle(), std::filesystem::path(path).stem().string());
            } else {
                if (shape.said) {
                    // said once (a question whether to replace the route database aside)
                    const auto warnings = std::count_if(sink.boxes.begin(), sink.boxes.end(), [&](const auto& box) {
                        return box.text.rfind(path + ": ", 0) == 0;
                    });
                    EXPECT_EQ(warnings, 1);
                    EXPECT_TRUE(std::any_of(sink.boxes.begin(), sink.boxes.end(), [&](const auto& box) {
                        return box.text == path + ": " + shape.said + ".";
                    })) << sink.boxes.back().text;
                } else {
                    EXPECT_TRUE(sink.boxes.empty()) << sink.boxes.front().text;
                }
                EXPECT_TRUE(shape.loaded(*frame.GetGpx()));
            }
            std::filesystem::remove(path);
        }
    });
}
