// A GPX file whose waypoint description runs past what a text may hold (a plotter's note, a
// pasted document), loaded as the user loads it: the Overlays menu's GPX Load on a program
// started as the user starts it, the file chosen in its file dialog. Every waypoint is read, the
// long description is cut at its bound between two characters, and the cut is said once,
// naming the file and the text.
#include "app/AppTestSupport.h"
#include "app/DemoFrameTestSupport.h"
#include "app/MainFrame.h"
#include "app/OverlayRules.h"
#include "app/ProgramRunForTests.h"
#include "overlays/Gpx.h"
#include "overlays/LongTextsForTests.h"
#include "outside/notifex/RecordingSink.h"
#include "platform/qt/Text1252.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(GpxLongTextsCut, EveryWaypointIsReadAndTheCutIsSaidOnce)
{
    DemoDrive drive;
    notifex::RecordingSink sink;
    const std::string path = drive.path().string() + "/Notes.gpx";
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, longtexts::GpxWithALongDescription()));
    RunDemoProgram(drive, sink, [&](CMainFrame& frame) {
        sink.boxes.clear();
        const quorl::test::FileChooser answer(platform::qt::FromFileName(path));
        ASSERT_TRUE(ChooseMenuCommand(frame, menurules::kGpxLoad));
        EXPECT_TRUE(answer.Chose());

        const CGPX& gpx = *frame.GetGpx();
        ASSERT_EQ(gpx.waypoints.size(), 3u);
        for (std::size_t i = 0; i < gpx.waypoints.size(); ++i)
            EXPECT_EQ(gpx.waypoints[i].name, longtexts::kNames[i]);
        EXPECT_EQ(gpx.waypoints[1].description, longtexts::CutDescription());
        EXPECT_EQ(gpx.waypoints[2].description, "Quay");

        const std::string said = longtexts::CutSaid(path);
        EXPECT_EQ(std::count_if(sink.boxes.begin(), sink.boxes.end(),
                                [&](const auto& box) { return box.text.find(path) != std::string::npos; }),
                  1);
        EXPECT_TRUE(std::any_of(sink.boxes.begin(), sink.boxes.end(), [&](const auto& box) { return box.text == said; }))
            << (sink.boxes.empty() ? std::string("no box") : sink.boxes.back().text);
    });
}
