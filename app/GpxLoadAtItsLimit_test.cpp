// A GPX file just under its limit, of the shape the largest ones have (a season's track log, a
// point a few seconds apart), loaded through the Overlays menu's command on a program started
// as the user starts it: every point is taken, and the load with the chart window's drawing of
// the track that follows it takes at its peak no more than twice the file's bytes, and little
// more than what the track keeps.
#include "app/AppTestSupport.h"
#include "app/ChildFrame.h"
#include "app/FileStateForTests.h"
#include "app/MainFrame.h"
#include "app/OverlayRules.h"
#include "app/ProgramRunForTests.h"
#include "chartview/QuorlView.h"
#include "overlays/Gpx.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <malloc.h>

namespace {

// A logger's track point: a position to seven decimals, an elevation and a time.
std::string TrackPoint(std::size_t i)
{
    char line[200];
    const std::size_t second = 10 * i;
    std::snprintf(line, sizeof line,
                  "   <trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele><time>2024-%02zu-%02zuT%02zu:%02zu:%02zuZ</time>"
                  "</trkpt>\r\n",
                  50.6 + 1e-6 * static_cast<double>(i % 70000), -1.5 + 1e-6 * static_cast<double>(i / 70000),
                  static_cast<double>(i % 100) / 10, 1 + second / 86400 / 28 % 12, 1 + second / 86400 % 28,
                  second / 3600 % 24, second / 60 % 60, second % 60);
    return line;
}

// The track's name as the file holds it: UTF-8 as the format has it, or the Windows-1252 bytes
// of a writer that did not convert (where UTF-8 is declared, a file no strict XML reader takes).
std::string TrackHead(std::string_view name)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<gpx version=\"1.1\" creator=\"logger\" xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n"
           " <trk>\r\n  <name>" +
           std::string(name) + "</name>\r\n  <trkseg>\r\n";
}
constexpr const char* kTrackTail = "  </trkseg>\r\n </trk>\r\n</gpx>\r\n";

// The track log of as many points as keep it under `limit`; the points written (0 when it could
// not be written).
std::size_t WriteTrackLog(const std::string& path, std::uint64_t limit, std::string_view name = "Season")
{
    std::ofstream out(path, std::ios::binary);
    std::string block = TrackHead(name);
    std::uint64_t size = 0;
    const std::uint64_t tail = std::char_traits<char>::length(kTrackTail);
    std::size_t points = 0;
    for (;; ++points) {
        const std::string point = TrackPoint(points);
        if (size + block.size() + point.size() + tail >= limit)
            break;
        block += point;
        if (block.size() > (std::size_t{1} << 20)) {
            out << block;
            size += block.size();
            block.clear();
        }
    }
    out << block << kTrackTail;
    return out.good() ? points : 0;
}

// What the chart window last drew: its picture (an image made anew by every drawing), 0 before
// the first; -1 without a chart window.
qint64 LastDrawing(CMainFrame& frame)
{
    CChildFrame* window = frame.GetActiveChartFrame();
    const auto* view = window ? qobject_cast<const CQuorlView*>(window->GetActiveView()) : nullptr;
    if (!view)
        return -1;
    return view->LastPicture().isNull() ? 0 : view->LastPicture().cacheKey();
}

// The chart window drawn again since `drawing`, as the event loop draws it; false when it was
// not (or there is no chart window).
bool DrawnAgain(CMainFrame& frame, qint64 drawing)
{
    const auto drawn = [&] {
        const qint64 now = LastDrawing(frame);
        return now > 0 && now != drawing;
    };
    // Bounded by its turns: a window that is never drawn fails the test.
    for (int turn = 0; turn < 2400 && !drawn(); ++turn) {
        QEventLoop wait;
        QTimer::singleShot(50, &wait, &QEventLoop::quit);
        wait.exec();
    }
    return drawn();
}

}  // namespace

TEST(GpxLoadAtItsLimit, ATrackLogJustUnderTheLimitLoadsWithinTwiceItsBytesWhateverTheEncodingOfItsName)
{
    DemoDrive drive;
    notifex::RecordingSink sink;
    RunDemoProgram(drive, sink, [&](CMainFrame& frame) {
        std::string chosen;
        frame.SetOverlayFileChooser([&chosen](const menurules::GpxOpenDialog&, std::string& path) {
            path = chosen;
            return true;
    });

        // The start's chart window drawn, and a small log loaded and drawn first, so that what
        // the start and the first load of a run make once is not counted.
        ASSERT_TRUE(DrawnAgain(frame, 0));
        chosen = drive.path().string() + "/Short.gpx";
        ASSERT_GT(WriteTrackLog(chosen, 4096), 0u);
        frame.OnOverlayCommand(menurules::kGpxLoad);
        ASSERT_EQ(frame.GetGpx()->tracks.size(), 1u);
        ASSERT_TRUE(DrawnAgain(frame, LastDrawing(frame)));

        struct TrackLog {
            const char* kind;
            const char* name;  // the track's name as the file holds it
        };
        // The second names its track in Windows-1252 where UTF-8 is declared: read as the program
        // has always read such files (the bytes that are not UTF-8 taken as Windows-1252), and held
        // to the same bound (read whole into a parse tree it took 3.7 times the file).
        const TrackLog logs[] = {{"UTF-8", "Season"}, {"Windows-1252", "Saison d'\xE9t\xE9"}};
        for (const TrackLog& log : logs) {
            SCOPED_TRACE(log.kind);
            chosen = drive.path().string() + "/Season.gpx";
            const std::size_t points = WriteTrackLog(chosen, CGPX::kMostFileBytes, log.name);
            ASSERT_GT(points, 0u);
            const std::uint64_t bytes = std::filesystem::file_size(chosen);
            ASSERT_GT(bytes, CGPX::kMostFileBytes - 1024);
            sink.boxes.clear();
            malloc_trim(0);
            const qint64 drawing = LastDrawing(frame);
            const long resident = StatusKb("VmRSS");
            ASSERT_TRUE(ResetPeakResident());
            frame.OnOverlayCommand(menurules::kGpxLoad);
            EXPECT_TRUE(DrawnAgain(frame, drawing));
            const long peakKb = StatusKb("VmHWM") - resident;

            EXPECT_TRUE(sink.boxes.empty()) << (sink.boxes.empty() ? "" : sink.boxes.front().text);
            ASSERT_EQ(frame.GetGpx()->tracks.size(), 1u);
            EXPECT_EQ(frame.GetGpx()->tracks[0]->points.size(), points);
            EXPECT_EQ(frame.GetGpx()->tracks[0]->name, log.name);
            const long fileKb = static_cast<long>(bytes / 1024);
            std::printf("[ figures  ] %s track log of %ld kB: peak %+ld kB (%.2f times)\n", log.kind, fileKb, peakKb,
                        static_cast<double>(peakKb) / static_cast<double>(fileKb));
            EXPECT_LE(peakKb, 2 * fileKb);
            // What the track keeps is all the load takes, beside the chart window's drawing and a
            // block of points being read: points gathered in an array that doubles as it grows
            // held its old and new copies at once (1.26 times the file, 1.6 for a count just past
            // a power of two).
            const long keptKb = static_cast<long>(points * sizeof(GpxTrkPtDef) / 1024);
            EXPECT_LE(peakKb, keptKb + 16 * 1024) << "the points kept take " << keptKb << " kB";
        }
    });
}
