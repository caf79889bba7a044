// Symbol geometry of a drawn target: the arrow turned by the orientation, hull and outline
// against their 20-pixel threshold, position marks and predictor ticks.
#include "instruments/TargetSymbols.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <cmath>
#include <numbers>

#include "instruments/Target.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

TEST(TargetSymbols, ArrowPointsAlongTheOrientation)
{
    struct Case {
        double orientationDegrees;
        int sizeStep;
        POINT tip, tail;  // the first point and the third (starboard corner of the tail)
    } cases[] = {
        {0, 0, {50, 40}, {46, 63}},    // north: tip up, starboard tail corner at (4, 13) right-down
        {90, 0, {60, 50}, {37, 46}},   // east
        {180, 0, {50, 60}, {54, 37}},  // south
        {0, 1, {50, 30}, {42, 76}},    // twice the size
        {0, 2, {50, 20}, {38, 89}},
    };
    for (const Case& c : cases) {
        const auto arrow = BuildArrowSymbol(50, 50, c.orientationDegrees * kDeg + std::numbers::pi, c.sizeStep, 1, 1);
        ASSERT_EQ(arrow.size(), 5u);
        EXPECT_EQ(arrow[0], c.tip) << c.orientationDegrees << " " << c.sizeStep;
        EXPECT_EQ(arrow[2], c.tail) << c.orientationDegrees << " " << c.sizeStep;
    }
    // The print scale applies only when both factors differ from 1.
    EXPECT_EQ(BuildArrowSymbol(0, 0, std::numbers::pi, 0, 2, 1)[0], (POINT{0, -10}));
    EXPECT_EQ(BuildArrowSymbol(0, 0, std::numbers::pi, 0, 2, 3)[0], (POINT{0, -30}));
}

TEST(TargetSymbols, HullOnlyFromTwentyPixels)
{
    CTarget t;
    t.gpsSymbol = kTargetHull;
    t.a = 15;
    t.b = 4;
    t.c = 3;
    t.d = 3;
    t.cog = 90 * kDeg;  // heading east
    // A + B = 19 m: 19 pixels at 1 pixel a metre draws the arrow, 20 the hull.
    EXPECT_EQ(BuildTargetSymbol(t, 100, 100, 1.0).kind, TargetSymbolShape::kArrow);
    const TargetSymbolShape hull = BuildTargetSymbol(t, 100, 100, 20.0 / 19.0);
    ASSERT_EQ(hull.kind, TargetSymbolShape::kHullOutline);
    ASSERT_EQ(hull.pieces.size(), 1u);
    ASSERT_EQ(hull.pieces[0].size(), 18u);
    // The bow point lies ahead (east) of the reference point; the stern points behind.
    EXPECT_EQ(hull.pieces[0][0], (POINT{100 + 15, 100}));
    EXPECT_EQ(hull.pieces[0][8].x, 100 - 4);
    t.fill = true;
    EXPECT_EQ(BuildTargetSymbol(t, 100, 100, 2.0).kind, TargetSymbolShape::kHullFilled);
    EXPECT_EQ(BuildPositionMark(t, 100, 100, 2.0).kind, TargetPositionMark::kRingedCross);
    EXPECT_TRUE(BuildPositionMark(t, 100, 100, 2.0).whiteInside);
    EXPECT_EQ(BuildPositionMark(t, 100, 100, 0.5).kind, TargetPositionMark::kDot);
}

TEST(TargetSymbols, OutlineFiguresBecomePieces)
{
    CTarget t;
    t.gpsSymbol = kTargetOutline;
    t.outline = {{0, 0, 10}, {1, 3, 0}, {1, -3, 0}, {0, -1, 2}, {1, 1, 2}};
    t.outlineLength = 10;
    t.heading = 0;
    const TargetSymbolShape lines = BuildTargetSymbol(t, 50, 50, 2.0);
    ASSERT_EQ(lines.kind, TargetSymbolShape::kOutlineLines);
    ASSERT_EQ(lines.pieces.size(), 2u);
    EXPECT_EQ(lines.pieces[0][0], (POINT{50, 30}));  // 10 m ahead at 2 pixels a metre, up
    EXPECT_EQ(lines.pieces[0][1], (POINT{56, 50}));  // 3 m to starboard
    EXPECT_EQ(lines.pieces[1].size(), 2u);
    t.fill = true;
    // Filled, the two-point figure is no polygon.
    EXPECT_EQ(BuildTargetSymbol(t, 50, 50, 2.0).pieces.size(), 1u);
    EXPECT_EQ(BuildTargetSymbol(t, 50, 50, 1.9).kind, TargetSymbolShape::kArrow);
}

TEST(TargetSymbols, AnOutlineOfAnySizeStaysInsideTheIntRange)
{
    CTarget t;
    t.gpsSymbol = kTargetOutline;
    // Far beyond any screen, and (times 50 pixels a metre) infinite, which turned gives NaN.
    t.outline = {{0, 1e300, 1e300}, {1, -1e308, 0}, {1, 0, -1e308}, {1, 1, 1}};
    t.outlineLength = std::numeric_limits<double>::infinity();
    t.heading = 0;
    const TargetSymbolShape shape = BuildTargetSymbol(t, 50, 50, 50.0);
    ASSERT_EQ(shape.pieces.size(), 1u);
    const std::vector<POINT> expected = {{INT_MAX, INT_MIN}, {INT_MIN, 50}, {50, INT_MAX}, {100, 0}};
    EXPECT_EQ(shape.pieces[0], expected);
}

TEST(TargetSymbols, CircleAndMarks)
{
    CTarget t;
    t.gpsSymbol = kTargetCircle;
    t.gpsNodeSize = 2;
    EXPECT_EQ(BuildTargetSymbol(t, 0, 0, 1).radius, 30);
    EXPECT_EQ(BuildPositionMark(t, 0, 0, 1).radius, 3);
    t.gpsSymbol = kTargetArrow;
    t.heading = 0;
    const TargetPositionMark plus = BuildPositionMark(t, 10, 10, 1);
    ASSERT_EQ(plus.kind, TargetPositionMark::kCross);
    ASSERT_EQ(plus.lines.size(), 4u);
    EXPECT_EQ(std::abs(plus.lines[0].y - plus.lines[1].y), 16);  // half-length 8 above size 1
    t.gpsNodeSize = 1;
    EXPECT_EQ(std::abs(BuildPositionMark(t, 10, 10, 1).lines[0].y - 10), 6);
    t.gpsSymbol = 9;
    EXPECT_EQ(BuildTargetSymbol(t, 0, 0, 1).kind, TargetSymbolShape::kNothing);
}

// On a printed page the mark grows with the target print scale, as the symbol under it does.
TEST(TargetSymbols, MarksFollowThePrintScale)
{
    struct Case {
        int symbol, nodeSize;
        TargetPositionMark::Kind kind;
        int radius, half;  // on the screen
    } cases[] = {
        {kTargetCircle, 0, TargetPositionMark::kDot, 3, 0},
        {kTargetArrow, 0, TargetPositionMark::kDot, 2, 0},
        {kTargetArrow, 1, TargetPositionMark::kCross, 0, 6},
        {kTargetArrow, 2, TargetPositionMark::kCross, 0, 8},
        {kTargetHull, 0, TargetPositionMark::kRingedCross, 8, 7},
    };
    for (const double scale : {1.0, 3.125, 12.5}) {
        SetTargetPrintScale(scale, scale);
        for (const Case& c : cases) {
            CTarget t;
            t.gpsSymbol = c.symbol;
            t.gpsNodeSize = c.nodeSize;
            t.heading = 0;
            t.a = t.b = 20;  // a hull long enough to be drawn to scale
            const TargetPositionMark mark = BuildPositionMark(t, 100, 100, 1.0);
            SCOPED_TRACE("symbol " + std::to_string(c.symbol) + " size " + std::to_string(c.nodeSize) + " scale " +
                         std::to_string(scale));
            EXPECT_EQ(mark.kind, c.kind);
            EXPECT_EQ(mark.radius, std::lround(c.radius * scale));
            if (c.half > 0) {
                ASSERT_EQ(mark.lines.size(), 4u);
                EXPECT_NEAR(std::abs(mark.lines[0].y - mark.lines[1].y), 2 * c.half * scale, 1.0);
                EXPECT_NEAR(std::abs(mark.lines[2].x - mark.lines[3].x), 2 * c.half * scale, 1.0);
            }
        }
    }
    ResetTargetPrintScale();
}

TEST(TargetSymbols, PredictorTicksAcrossTheLine)
{
    // A 100-pixel line due east with a ratio of 4: ticks at 25, 50 and 75 pixels.
    const auto ticks = BuildPredictorTicks({0, 0}, {100, 0}, 4.0, 1.0);
    ASSERT_EQ(ticks.size(), 6u);
    EXPECT_EQ(ticks[0], (POINT{25, -5}));
    EXPECT_EQ(ticks[1], (POINT{25, 5}));
    EXPECT_EQ(ticks[4], (POINT{75, -5}));
    // Diagonal: each tick is square to the line.
    const auto diagonal = BuildPredictorTicks({0, 0}, {60, 80}, 2.0, 2.0);
    ASSERT_EQ(diagonal.size(), 2u);
    const double dx = diagonal[1].x - diagonal[0].x, dy = diagonal[1].y - diagonal[0].y;
    EXPECT_NEAR(dx * 60 + dy * 80, 0.0, 150.0);  // within the rounding of the ends
    EXPECT_NEAR(std::hypot(dx, dy), 20.0, 1.5);
    EXPECT_TRUE(BuildPredictorTicks({0, 0}, {100, 0}, 0.0, 1.0).empty());
    // A duration billions of times its interval: a tick per pixel at most, and a bounded
    // number on a line reaching far off the screen.
    EXPECT_EQ(BuildPredictorTicks({0, 0}, {100, 0}, 2e9, 1.0).size(), 2u * 99);
    EXPECT_EQ(BuildPredictorTicks({0, 0}, {2000000000, 0}, 2e9, 1.0).size(), 2u * kMaxPredictorTicks);
}

}  // namespace
