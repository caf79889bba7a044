// The boundary watches see the marks a skipper has placed, never a mark on its way: while a
// boundary is placed by mouse across the vessel, the mark that follows the mouse sweeping over
// the vessel raises no "Entered Boundary"; while a mark of a boundary watched for AIS targets is
// dragged, neither the console nor an SMS text reacts to the shape under the mouse. The click
// that places the mark brings the alarm (the vessel inside) and the text (a target inside).
#include "app/AisTestSentences.h"
#include "app/ChartWindowRules.h"
#include "app/ChildFrame.h"
#include "app/ConsoleGrid.h"
#include "app/ConsolePane.h"
#include "app/FrameLayout.h"
#include "app/MainFrame.h"
#include "app/MouseForTests.h"
#include "app/PlacedChartFrameTest.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "foundation/DataFolders.h"
#include "foundation/ProgramOptions.h"
#include "instruments/Gps.h"
#include "instruments/InputTestSupport.h"
#include "instruments/Sms.h"
#include "instruments/Vessel.h"
#include "routes/BoundaryList.h"
#include "tests/support/EventWait.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace {

using mouse_test::Click;
using mouse_test::Send;

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int kBoundaryAlarmRow = 3;

class BoundaryWatchSeesPlacedMarksTest : public PlacedChartFrameTest {
protected:
    void SetUp() override
    {
        PlacedChartFrameTest::SetUp();
        ProgramOptions.BoundaryMoveNoPrompt = true;
        ASSERT_TRUE(SaveProgramOptions());
        GetBoundaryList().SetFileName("BDB1");
    }

    // A frame started as the program starts, shown with the chart's window.
    std::unique_ptr<CMainFrame> StartedFrame()
    {
        auto frame = StartedChartFrame();
        QCoreApplication::processEvents();
        frame->GetVessel()->active = true;
        frame->GetVessel()->recentreVesselOnScreen = false;
        return frame;
    }

    static CQuorlView& View(CMainFrame& frame) { return *frame.GetActiveChartFrame()->GetQuorlView(); }

    static tagXY At(CMainFrame& frame, QPoint point)
    {
        tagXY at{};
        EXPECT_TRUE(View(frame).PositionAt(point, at, true)) << point.x() << "," << point.y();
        return at;
    }

    // A fix of the vessel at a point of the chart window, processed as the frame processes a
    // new position; then what the console's boundary alarm row shows ("" when hidden).
    static std::string VesselAt(CMainFrame& frame, QPoint point)
    {
        const tagXY at = At(frame, point);
        frame.GetGps()->SetFix(at.y, at.x, 0.0, 1, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0);
        frame.GetSentenceDispatch()->ProcessNewPosition();
        QCoreApplication::processEvents();
        auto* console = qobject_cast<CConsolePane*>(frame.GetPane(framelayout::kConsolePane));
        EXPECT_NE(console, nullptr);
        if (!console)
            return "no console";
        const ConsoleRow& row = console->Values().Grid().Row(kConsoleAlarms, kBoundaryAlarmRow);
        return row.visible ? row.caption + " " + row.text : std::string();
    }
};

}  // namespace

TEST_F(BoundaryWatchSeesPlacedMarksTest, ABoundaryPlacedAcrossTheVesselAlarmsOnlyOnceItsMarkIsPlaced)
{
    auto frame = StartedFrame();
    ASSERT_NE(frame->GetActiveChartFrame(), nullptr);
    CQuorlView& view = View(*frame);
    const QPoint vessel(200, 200);
    EXPECT_EQ(VesselAt(*frame, vessel), "");

    ASSERT_TRUE(frame->OnWindowCommand(kCmdBoundaryByMouse));
    ASSERT_EQ(CQuorlView::GetToolState(), TOOL_ADD_BOUNDARY);
    Click(view, {100, 100});
    Click(view, {300, 100});
    // The third mark follows the mouse over the vessel and rests where it makes a triangle
    // around it: two marks are placed, no area.
    for (const QPoint sweep : {QPoint(200, 150), QPoint(200, 250), QPoint(200, 300)}) {
        Send(view, QEvent::MouseMove, sweep);
        EXPECT_EQ(VesselAt(*frame, vessel), "") << "the mark following the mouse at " << sweep.y();
    }
    ASSERT_EQ(GetBoundaryList().GetCount(), 1);
    const std::string name = GetBoundaryList().GetAt(1)->name;

    // Placed there: the vessel is inside the boundary now.
    Click(view, {200, 300});
    Send(view, QEvent::MouseMove, {500, 350});  // the next mark follows the mouse away
    EXPECT_EQ(VesselAt(*frame, vessel), "Entered Boundary " + name);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &escape);
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
    EXPECT_EQ(VesselAt(*frame, vessel), "Entered Boundary " + name);
    frame->StopEverything();
}

TEST_F(BoundaryWatchSeesPlacedMarksTest, AWatchedBoundarysDraggedMarkCountsWhereItStoodUntilItIsPlaced)
{
    // A GSM modem on port 1 and a number to send to.
    ASSERT_TRUE(quorl::test::WriteFileBytes(GetMySettingsFolder() + "SMS.INI", "Port = 1\r\n"));
    ASSERT_TRUE(quorl::test::WriteFileBytes(GetMySettingsFolder() + "MobilPhoneNumbers.CSV", "1,Skipper,+447700900001\r\n"));
    auto modem = serial.Add("/dev/fake-modem");
    modem->anyRate = true;
    input_test::WritePortFile(1, "/dev/fake-modem", 9600, true);
    const auto written = [&] {
        std::lock_guard guard(modem->lock);
        return modem->fromPort;
    };
    const std::string command = "at+cmgs=\"+447700900001\"\r\n";

    auto frame = StartedFrame();
    ASSERT_NE(frame->GetActiveChartFrame(), nullptr);
    ASSERT_EQ(frame->GetSms()->m_portNumber, 1);
    CQuorlView& view = View(*frame);

    // "HARBOUR", a square watched for the vessel's entry and for AIS targets; the vessel and a
    // target both outside it, east of it.
    CBoundary harbour;
    harbour.name = "HARBOUR";
    harbour.SetLogAisTargets(true);
    for (const QPoint corner : {QPoint(100, 100), QPoint(300, 100), QPoint(300, 300), QPoint(100, 300)}) {
        BoundaryMarkDef mark;
        mark.position = At(*frame, corner);
        harbour.AddMark(mark);
    }
    ASSERT_EQ(GetBoundaryList().Add(harbour), 1);
    const QPoint vessel(350, 200), target(330, 180);
    const auto report = [&] {
        const tagXY at = At(*frame, target);
        frame->GetSentenceDispatch()->DispatchSentence(12, AisPositionSentence(235000009, at.y * kDegreesPerRadian,
                                                                                at.x * kDegreesPerRadian));
        QCoreApplication::processEvents();
    };
    EXPECT_EQ(VesselAt(*frame, vessel), "");
    report();

    // The south-east corner taken by the mouse and dragged east: under the mouse the shape
    // holds the vessel and the target.
    Click(view, {300, 300});
    ASSERT_EQ(CQuorlView::GetToolState(), TOOL_MOVE_BOUNDARY_MARK);
    const QPoint dropped(450, 250);
    Send(view, QEvent::MouseMove, dropped);
    EXPECT_EQ(VesselAt(*frame, vessel), "") << "while the mark is dragged";
    report();
    // A text handed to the modem leaves it sending (waiting for its prompt) until the last
    // number is served.
    EXPECT_TRUE(frame->GetSms()->IsIdle()) << "an SMS sent while the mark is dragged";
    EXPECT_EQ(written().find("at+cmgs"), std::string::npos) << written();

    // Placed there: the alarm, and the target's entry by SMS.
    Click(view, dropped);
    EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
    EXPECT_EQ(VesselAt(*frame, vessel), "Entered Boundary HARBOUR");
    report();
    EXPECT_FALSE(frame->GetSms()->IsIdle());
    ASSERT_TRUE(ProcessEventsUntil([&] { return written().find(command) != std::string::npos; })) << written();
    modem->Send(">");
    ASSERT_TRUE(ProcessEventsUntil([&] { return written().find("has ENTERED HARBOUR") != std::string::npos; }))
        << written();
    EXPECT_EQ(written().find("EXITED"), std::string::npos) << written();
    frame->StopEverything();
}
