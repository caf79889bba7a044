// A track log whose logger lost power while writing it ends in the middle of a point, its
// elements never closed. Loaded through the Overlays menu's Load and Display on a program
// started as the user starts it, the file chosen in its file dialog: everything the logger
// wrote before the cut is loaded and shown (the waypoint taken into the waypoint database, the
// tracks drawn) and the point cut off is left out, said once.
#include "app/AppTestSupport.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FileStateForTests.h"
#include "app/MainFrame.h"
#include "app/OverlayRules.h"
#include "app/ProgramRunForTests.h"
#include "overlays/Gpx.h"
#include "outside/notifex/RecordingSink.h"
#include "platform/qt/Text1252.h"
#include "routes/WaypointList.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

std::string Point(double latitude, int minute)
{
    return "   <trkpt lat=\"" + std::to_string(latitude) + "\" lon=\"-1.300000\"><time>2024-06-01T10:" +
           (minute < 10 ? "0" : "") + std::to_string(minute) + ":00Z</time></trkpt>\r\n";
}

}  // namespace

TEST(GpxCutOffLog, WhatTheLoggerWroteBeforeTheCutIsShownAndTheCutSaidOnce)
{
    std::string log = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                      "<gpx version=\"1.1\" creator=\"logger\" xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n"
                      " <wpt lat=\"50.700000\" lon=\"-1.300000\"><name>Mooring</name></wpt>\r\n"
                      " <trk><name>Morning</name><trkseg>\r\n";
    for (int minute = 0; minute < 3; ++minute)
        log += Point(50.70 + 0.01 * minute, minute);
    log += " </trkseg></trk>\r\n <trk><name>Afternoon</name><trkseg>\r\n";
    for (int minute = 10; minute < 12; ++minute)
        log += Point(50.70 + 0.01 * minute, minute);
    log += "   <trkpt lat=\"50.8200";  // the power went here

    const struct Cut {
        const char* what;
        std::string bytes;
        std::size_t lastTrackPoints;
        const char* said;
    } cuts[] = {
        {"in the middle of a point's tag", log, 2, "in the middle of a tag"},
        {"in the middle of a point's time", log + "00\" lon=\"-1.3\"><time>2024-06", 2,
         "in the middle of a track point"},
        {"between two points", log.substr(0, log.rfind("   <trkpt")), 2, "before its end tags"},
    };
    DemoDrive drive;
    notifex::RecordingSink sink;
    RunDemoProgram(drive, sink, [&](CMainFrame& frame) {
        for (const Cut& cut : cuts) {
            SCOPED_TRACE(cut.what);
            const std::string path = drive.path().string() + "/Logger.gpx";
            std::ofstream(path, std::ios::binary | std::ios::trunc) << cut.bytes;
            sink.boxes.clear();
            sink.Script({notifex::kYes});  // the waypoint database replaced by the file's
            const quorl::test::FileChooser answer(platform::qt::FromFileName(path));
            ASSERT_TRUE(ChooseMenuCommand(frame, menurules::kGpxLoad));
            EXPECT_TRUE(answer.Chose());

            const CGPX& gpx = *frame.GetGpx();
            ASSERT_EQ(gpx.waypoints.size(), 1u);
            EXPECT_EQ(gpx.waypoints[0].name, "Mooring");
            EXPECT_TRUE(gpx.showWaypoints);
            ASSERT_EQ(::GetWaypointList().GetCount(), 1);
            EXPECT_EQ(::GetWaypointList().GetAt(1)->name, "Mooring");
            ASSERT_EQ(gpx.tracks.size(), 2u);
            EXPECT_EQ(gpx.tracks[0]->name, "Morning");
            EXPECT_EQ(gpx.tracks[0]->points.size(), 3u);
            EXPECT_TRUE(gpx.tracks[0]->show);
            EXPECT_EQ(gpx.tracks[1]->name, "Afternoon");
            EXPECT_EQ(gpx.tracks[1]->points.size(), cut.lastTrackPoints);
            EXPECT_TRUE(gpx.tracks[1]->show);

            int cutSaid = 0;
            for (const auto& box : sink.boxes)
                if (box.text.find("the file ends at line 12") != std::string::npos) {
                    ++cutSaid;
                    EXPECT_EQ(box.text.rfind(path + ": ", 0), 0u) << box.text;
                    EXPECT_NE(box.text.find(cut.said), std::string::npos) << box.text;
                }
            EXPECT_EQ(cutSaid, 1);
            for (const auto& box : sink.boxes)
                EXPECT_EQ(box.text.find("unclosed token"), std::string::npos) << box.text;
        }
    });
}
