// Rectangle rules of windows, monitors, trackers, saved placements and frame limits.
#include "controls/FrameTrackLimits.h"
#include "controls/ScreenGeometry.h"
#include "controls/WindowPlacement.h"

#include <gtest/gtest.h>

// Both work areas share top 0 here, so the first rows shift x alone; the last row uses an area
// with a negative origin on both axes, where 10 - 1280 = -1270 and 10 - 200 = -190.
TEST(MoveRectBetweenWorkAreas, KeepsThePlaceRelativeToTheMonitorAndFitsTheWindowIn)
{
    const ScreenRect primary{0, 0, 1920, 1040};
    // This area starts where the primary ends and is smaller, 1280 by 984. A rectangle can thus
    // keep its offset from the area's corner and still stick out at the right, which is what the
    // second and third rows need.
    const ScreenRect second{1920, 0, 3200, 984};
    struct Case {
        const char* what;
        ScreenRect rect, from, to, expected;
    };
    // The second row traced: left 1000 moves by 1920 to 2920, right to 3820, which is 620 past
    // 3200. The whole rectangle goes back by 620 to 2300..3200 and keeps its width of 900. Moving
    // has to come before cutting, or the window would shrink although it fits.
    const Case cases[] = {
        {"same offset on the other monitor", {100, 50, 600, 450}, primary, second,
         {2020, 50, 2520, 450}},
        {"pushed left to the right edge", {1000, 100, 1900, 500}, primary, second,
         {2300, 100, 3200, 500}},
        {"larger than the work area: its top-left corner and its size", {-50, -20, 2500, 1400},
         primary, second, second},
        {"back to the primary", {3000, 900, 3150, 1000}, second, primary, {1080, 900, 1230, 1000}},
        {"a monitor left of the primary", {10, 10, 210, 110}, primary, {-1280, -200, 0, 824},
         {-1270, -190, -1070, -90}},
    };
    // The row's text is streamed into the failure message, since the line number is the same for
    // the whole table.
    for (const auto& c : cases)
        EXPECT_EQ(MoveRectBetweenWorkAreas(c.rect, c.from, c.to), c.expected) << c.what;
}

TEST(ClampRectToBounds, PullsEveryEdgeInsideTheBounds)
{
    const ScreenRect bounds{10, 20, 110, 220};
    EXPECT_EQ(ClampRectToBounds({0, 0, 500, 500}, bounds), bounds);
    EXPECT_EQ(ClampRectToBounds({50, 50, 60, 60}, bounds), (ScreenRect{50, 50, 60, 60}));
    // Wholly left of and above the bounds: right and bottom are raised to the bounds' corner.
    EXPECT_EQ(ClampRectToBounds({-50, -50, -10, -10}, bounds), (ScreenRect{10, 20, 10, 20}));
    // A tracker whose bounds were never set collapses every rectangle to the point (0, 0).
    EXPECT_EQ(ClampRectToBounds({5, 5, 80, 90}, ScreenRect{}), (ScreenRect{0, 0, 0, 0}));
    // Negative corners end at 0 too: the left and top edges are raised just as the right and
    // bottom ones are lowered.
    EXPECT_EQ(ClampRectToBounds({-5, -5, 80, 90}, ScreenRect{}), (ScreenRect{0, 0, 0, 0}));
}

TEST(BringRectOnScreen, SavedWindowsComeBackWhereTheUserCanReachThem)
{
    const std::vector<ScreenRect> one{{0, 0, 1920, 1080}};
    // A second monitor left of and above the primary: the virtual screen has a negative origin.
    const std::vector<ScreenRect> leftAbove{{0, 0, 1920, 1080}, {-1280, -300, 0, 724}};
    struct Case {
        const char* what;
        ScreenRect saved;
        std::vector<ScreenRect> screens;
        ScreenRect expected;
    };
    // Size is kept as long as it fits, and position gives way first. 1500..2300 is 800 wide, so
    // with its right edge at 1920 it starts at 1120; -100..2500 is 2600 wide and has to be cut to
    // 1920. The same saved rectangle appears with and without the left monitor, so the monitor
    // list alone decides whether its negative coordinates stand.
    const Case cases[] = {
        {"on screen: unchanged", {100, 100, 900, 700}, one, {100, 100, 900, 700}},
        {"past the right edge: right edge on it, width kept", {1500, 100, 2300, 700}, one,
         {1120, 100, 1920, 700}},
        {"past the bottom edge", {100, 800, 900, 1400}, one, {100, 480, 900, 1080}},
        {"wider than the screen: cut to it", {-100, 0, 2500, 500}, one, {0, 0, 1920, 500}},
        {"partly left of the screen", {-300, 100, 500, 700}, one, {0, 100, 800, 700}},
        {"partly above the screen", {100, -200, 500, 300}, one, {100, 0, 500, 500}},
        {"on the monitor left of the primary: stays", {-1200, -250, -400, 300}, leftAbove,
         {-1200, -250, -400, 300}},
        {"monitor gone: back on the primary", {-1200, -250, -400, 300}, one,
         {0, 0, 800, 550}},
        {"far right on a monitor that is gone", {4000, 200, 4800, 800}, one,
         {1120, 200, 1920, 800}},
        {"no monitors: as saved", {4000, 200, 4800, 800}, {}, {4000, 200, 4800, 800}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BringRectOnScreen(c.saved, c.screens), c.expected) << c.what;
}

TEST(CentredSquare, IsHalfTheSmallerSideAndCentredOnTheMainWindow)
{
    // The smaller side is 1000, so the square has side 500. Around the centre (800, 500) it
    // reaches from 550 to 1050 and from 250 to 750.
    EXPECT_EQ(CentredSquare({0, 0, 1600, 1000}), (ScreenRect{550, 250, 1050, 750}));
    // An odd side of 401 is halved by integer division to 200, and the square still lands on whole
    // pixels, 200..400 and 150..350.
    EXPECT_EQ(CentredSquare({100, 50, 501, 451}), (ScreenRect{200, 150, 400, 350}));
}

TEST(WindowPlacementText, RoundTripsAndRefusesShortTexts)
{
    WindowPlacement p;
    p.flags = 2;
    p.showCommand = kShowMaximised;
    p.minimisedX = -1;
    p.minimisedY = -1;
    p.maximisedX = -8;
    p.maximisedY = -8;
    p.normal = {-1270, 22, 300, 840};
    const std::string text = FormatWindowPlacement(p);
    EXPECT_EQ(text, "2,3,-1,-1,-8,-8,-1270,22,300,840");
    // The comparison covers the length field as well. The text does not carry it, so it matches
    // because both sides hold the default.
    EXPECT_EQ(ParseWindowPlacement(text), p);

    EXPECT_FALSE(ParseWindowPlacement(""));
    // Nine values, the last one missing: a partly read placement is refused as a whole.
    EXPECT_FALSE(ParseWindowPlacement("2,3,-1,-1,-8,-8,-1270,22,300"));
    EXPECT_FALSE(ParseWindowPlacement("two,3,-1,-1,-8,-8,-1270,22,300,840"));
    // Blanks after the commas are read as the format reads them.
    EXPECT_EQ(ParseWindowPlacement("2, 3, -1, -1, -8, -8, -1270, 22, 300, 840"), p);
}

TEST(WindowPlacementText, PlacementPastTheRightEdgeReopensOnIt)
{
    // The rectangle is 600 wide and ends 380 past the screen's 1920, so it moves left from 1700 to
    // 1320 with its size unchanged.
    auto p = ParseWindowPlacement("0,1,-1,-1,-1,-1,1700,100,2300,600");
    ASSERT_TRUE(p);
    const auto fixed = BringPlacementOnScreen(*p, {{0, 0, 1920, 1080}});
    EXPECT_EQ(fixed.normal, (ScreenRect{1320, 100, 1920, 600}));
    EXPECT_EQ(fixed.normal.Width(), 600);
}

TEST(FrameTrackLimits, CaptionOffShrinksTheHeightLimitsByTheCaptionAndFrame)
{
    // The minimum height loses one more than the maximum does, hence frame + 1 in one expectation
    // and frame in the other. The width limits stay as they are.
    const int frame = 2 * kSizingFrameHeight + kCaptionHeight;
    EXPECT_EQ(ComputeTrackLimits({200, 800, 100, 600}, true), (TrackLimits{200, 800, 100, 600}));
    EXPECT_EQ(ComputeTrackLimits({200, 800, 100, 600}, false),
              (TrackLimits{200, 800, 100 - (frame + 1), 600 - frame}));
    // Limits that are negative, or become so once the caption and frame are taken off, come out as
    // 0.
    EXPECT_EQ(ComputeTrackLimits({-5, 0, 10, 0}, false), (TrackLimits{0, 0, 0, 0}));
}
