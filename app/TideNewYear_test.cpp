// A program left running through New Year goes on with the new year's tides: the tables are
// set up for it on a worker while the windows keep the old ones, and put in place at the next
// tick of the frame's clock.
#include "app/DemoFrameTestSupport.h"
#include "app/FrameLayout.h"
#include "app/FrameViewWindowLinks.h"
#include "controls/DockablePane.h"
#include "outside/tide/HighLowWaters.h"
#include "outside/tide/TideCurvePane.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TideTestSupport.h"

namespace {

TEST(TideNewYear, AProgramStartedOnNewYearsEveShowsTheNewYearsTidesAfterMidnight)
{
    tidetest::ScopedTimeZone utc("UTC");
    tidetest::ScopedProgramClock clock(tidetest::Utc(2026, 12, 31, 23, 30));
    DemoFrame demo;
    CMainFrame& frame = *demo;
    CNP159& tides = *frame.GetNP159();
    ASSERT_EQ(tides.year, 2026);
    int milford = -1;
    for (std::size_t i = 0; i < tides.ports.size(); ++i)
        if (tides.ports[i] && tides.ports[i]->name == "MILFORD HAVEN") milford = static_cast<int>(i);
    ASSERT_GE(milford, 0);
    tides.currentPort = milford;
    ShowCurrentTidePort(frame);
    CTideCurvePane* curve = FrameTideCurvePane(frame);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->Caption(), QStringLiteral("MILFORD HAVEN  31 Dec (UT)"));

    // Before midnight the ticks change nothing.
    frame.OnTimer(CMainFrame::kClockTimer);
    frame.WaitForTideYearWork();
    frame.OnTimer(CMainFrame::kClockTimer);
    EXPECT_EQ(tides.year, 2026);

    // After it the first tick sets the new year up, the next after that puts it in place.
    tidetest::ScopedProgramClock::Set(tidetest::Utc(2027, 1, 1, 0, 30));
    frame.OnTimer(CMainFrame::kClockTimer);
    frame.WaitForTideYearWork();
    frame.OnTimer(CMainFrame::kClockTimer);
    ASSERT_EQ(tides.year, 2027);
    EXPECT_EQ(tides.currentPort, milford);
    EXPECT_EQ(curve->Caption(), QStringLiteral("MILFORD HAVEN  1 Jan (UT)"));

    // The windows list the new year's high and low waters of 1 January, as tables set up for
    // 2027 give them, and the standard ports the streams use hold the new year.
    CNP159 fresh;
    fresh.SetUpYear(2027);
    const std::vector<HighLowWaterRow> shown = PortHighLowWaters(tides, milford, TodayInTideYear(tides), 1);
    const std::vector<HighLowWaterRow> expected = PortHighLowWaters(fresh, milford, 1, 1);
    ASSERT_EQ(shown.size(), expected.size());
    ASSERT_FALSE(shown.empty());
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(HighLowWaterText(shown[i]), HighLowWaterText(expected[i]));
    const CStandardPort* standard = frame.GetStandardPortList()->FindPort(tides.ports[static_cast<std::size_t>(milford)]->code);
    ASSERT_NE(standard, nullptr);
    ASSERT_GE(standard->days.size(), 366u);
    EXPECT_EQ(standard->days[1]->year, 2027);  // the last day of 2026, then 2027 on
    for (const auto& diamond : frame.GetTidalDiamond()->diamonds)
        if (diamond->standardPort) {
            bool inList = false;
            for (const auto& port : frame.GetStandardPortList()->ports) inList = inList || port.get() == diamond->standardPort;
            EXPECT_TRUE(inList) << diamond->label;
        }
}

}  // namespace
