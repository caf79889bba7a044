/*
 * Exercises the bearing line list and its label and arrowhead helpers without a real chart window.
 * Lines usually come from MakeLine, after which a test reads the computed legs back with GetPoint
 * or looks at the line itself through GetAt. Leg values are held against a table of reference
 * numbers, or against distances worked out by hand at 1852 metres to a minute of latitude. The hit
 * test needs window points and takes them from a LinearChart, while the toggle test changes the
 * global program options and relies on OptionsGuard to put them back.
 */
#include "chartview/BearingLines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chartview/LinearChartTestSupport.h"
#include "foundation/ProgramOptions.h"
#include "geodesy/Spheroid.h"
#include "tests/support/TestSupport.h"

using chartview::test::Deg;
using chartview::test::kDeg;
using chartview::test::LinearChart;

namespace {

// Takes the shorter way round the circle, so bearings on either side of north compare as close:
// 359.999 and 0.001 leave 359.998 after fmod, and the result is 0.002. It also accepts values past
// 360, which the callers produce by adding 180 to a reference bearing.
double BearingDifference(double a, double b)
{
    double d = std::fmod(std::fabs(a - b) + 720.0, 360.0);
    return std::min(d, 360.0 - d);
}

// Latitude comes first here, although the stored position has longitude in x. The leg values stay
// 0 until the list computes them.
EblPointDef At(double lat, double lon)
{
    EblPointDef p;
    p.position = Deg(lat, lon);
    return p;
}

// A fixed line through the positions with the method.
int MakeLine(CEblList& list, int method, std::initializer_list<std::pair<double, double>> points)
{
    // AddPoint leaves the legs uncomputed, so the method is set last: on a fixed line that call
    // computes all of them. The new line is the last in the list, which makes its 1-based index
    // equal to the count.
    EXPECT_EQ(list.AddLine(), 1);
    const int line = list.GetCount();
    for (auto [lat, lon] : points) EXPECT_EQ(list.AddPoint(At(lat, lon), line), 1);
    list.SetSailingMethod(method, line);
    return line;
}

// The destructor also runs when a failed ASSERT leaves the test early, so a changed option can't
// leak into later tests.
struct OptionsGuard {
    ProgramOptionsDef saved = ProgramOptions;
    ~OptionsGuard() { ProgramOptions = saved; }
};

}  // namespace

// Leg length, bearing and reciprocal by both methods against GeodSolve and RhumbSolve
// (tools/measure-reference), including the 180 degree meridian and lines beside the poles.
TEST(BearingLines, LegsAgreeWithGeographicLib)
{
    // Columns as used below: start and end as latitude and longitude (0 to 3), great-circle length
    // and the azimuths at both ends (4 to 6), rhumb length and bearing (7 and 8).
    const auto rows = quorl::test::ReadNumberTable(std::string(QUORL_SOURCE_DIR) + "/chartview/testdata/measure_lines.txt");
    // Without this check an empty table would skip the loop and the test would pass having
    // compared nothing.
    ASSERT_GE(rows.size(), 10u);
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r[0] << " " << r[1] << " -> " << r[2] << " " << r[3]);
        CEblList list;
        const int gc = MakeLine(list, GreatCircle, {{r[0], r[1]}, {r[2], r[3]}});
        EblPointDef leg;
        ASSERT_EQ(list.GetPoint(&leg, 1, gc), 1);
        // One centimetre plus a part that grows with the distance: a leg of 10,000 km may differ
        // by 0.11 m.
        EXPECT_NEAR(leg.length, r[4], 0.01 + r[4] * 1e-8);
        // Close to a pole a tiny shift in position swings the great-circle bearing widely, so such
        // rows have only their great-circle length compared.
        if (std::fabs(r[0]) < 89.5 && std::fabs(r[2]) < 89.5) {
            EXPECT_LT(BearingDifference(leg.bearing, r[5]), 0.005);
            // The reciprocal is the bearing from the far end back (GeodSolve's azi2 + 180).
            EXPECT_LT(BearingDifference(leg.reciprocal, r[6] + 180), 0.005);
        }
        const int rhumb = MakeLine(list, RhumbLine, {{r[0], r[1]}, {r[2], r[3]}});
        ASSERT_EQ(list.GetPoint(&leg, 1, rhumb), 1);
        EXPECT_NEAR(leg.length, r[7], 0.01 + r[7] * 1e-8);
        EXPECT_LT(BearingDifference(leg.bearing, r[8]), 1e-6);
        EXPECT_LT(BearingDifference(leg.reciprocal, r[8] + 180), 1e-6);
    }
}

TEST(BearingLines, IndexErrorsChangeNothing)
{
    CEblList list;
    EXPECT_EQ(list.FindEdited(), 0);
    EXPECT_EQ(list.GetPointCount(1), -1);
    EXPECT_EQ(list.AddPoint(At(1, 1), 1), 0);
    EXPECT_EQ(list.RemovePoint(1, 1), 0);
    EXPECT_EQ(list.Remove(1), 0);
    const int line = MakeLine(list, RhumbLine, {{50, -1}, {50.1, -1}});
    EblPointDef p;
    // The null record is reported as -3 even though the line and position are valid. The calls
    // after it try a position just past the end and one just below the first.
    EXPECT_EQ(list.GetPoint(nullptr, 1, line), -3);
    EXPECT_EQ(list.SetPoint(nullptr, 1, line), -3);
    EXPECT_EQ(list.GetPoint(&p, 3, line), 0);
    EXPECT_EQ(list.SetPoint(&p, 0, line), 0);
    EXPECT_EQ(list.RemovePoint(3, line), 0);
    EXPECT_EQ(list.GetPointCount(line), 2);
}

TEST(BearingLines, RemovingTheOnlyPositionEmptiesTheLine)
{
    CEblList list;
    // The line starts out rhumb, being edited and, after SetAnchor, following the vessel, so each
    // value checked below shows a real reset and not a default left in place.
    const int line = MakeLine(list, RhumbLine, {{50, -1}});
    list.SetAnchor(kEblFromVessel, line);
    EXPECT_EQ(list.RemovePoint(1, line), 1);
    const EblDef* l = list.GetAt(line);
    EXPECT_EQ(l->PointCount(), 0);
    EXPECT_EQ(l->sailingMethod, GreatCircle);
    EXPECT_FALSE(l->beingEdited);
    EXPECT_EQ(l->anchor, kEblFixed);
    EXPECT_EQ(list.RemovePoint(1, line), 1);  // nothing left to remove
}

TEST(BearingLines, FindEditedAndRemoveKeepOrder)
{
    CEblList list;
    MakeLine(list, RhumbLine, {{50, -1}});
    MakeLine(list, RhumbLine, {{51, -1}});
    MakeLine(list, RhumbLine, {{52, -1}});
    EXPECT_EQ(list.FindEdited(), 1);  // new lines are being edited
    list.SetEdited(false, 1);
    EXPECT_EQ(list.FindEdited(), 2);
    list.SetEdited(false, 2);
    list.SetEdited(false, 3);
    EXPECT_EQ(list.FindEdited(), 3);  // none edited: the last
    // The third line moves down to index 2, which the latitude of 52 degrees confirms. Indexes
    // held from before a removal may therefore name another line.
    EXPECT_EQ(list.Remove(2), 1);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_DOUBLE_EQ(list.GetAt(2)->points[0].position.y, 52 * kDeg);
    EXPECT_TRUE(CanClearAllBearingLines(list));
    list.RemoveAll();
    EXPECT_FALSE(CanClearLastBearingLine(list));
}

TEST(BearingLines, SetPointRecomputesLegsAndAnchorsFollow)
{
    CEblList list;
    // All three positions coincide, so moving the second one gives length to the legs on both
    // sides of it. That shows SetPoint recomputes the leg ending there as well as the one starting
    // there.
    const int line = MakeLine(list, RhumbLine, {{50, -1}, {50, -1}, {50, -1}});
    const EblPointDef north = At(50.5, -1);
    ASSERT_EQ(list.SetPoint(&north, 2, line), 1);
    EblPointDef first;
    list.GetPoint(&first, 1, line);
    EXPECT_NEAR(first.bearing, 0, 1e-9);
    // Half a degree of latitude is 30 nautical miles or 55,560 m. The one per cent margin covers
    // the spheroid, on which a minute of latitude isn't exactly 1852 m.
    EXPECT_NEAR(first.length, 0.5 * 60 * 1852, 0.5 * 60 * 1852 * 0.01);
    EblPointDef second;
    list.GetPoint(&second, 2, line);
    EXPECT_NEAR(second.bearing, 180, 1e-9);  // back to the third position
    list.SetAnchor(kEblFromVessel, line);
    const tagXY vessel = Deg(49.5, -1);
    list.FollowAnchor(line, &vessel, nullptr);
    list.GetPoint(&first, 1, line);
    EXPECT_EQ(first.position, vessel);
    EXPECT_NEAR(first.length, 60 * 1852, 60 * 1852 * 0.01);
    list.FollowAnchor(line, nullptr, nullptr);  // no vessel position: left as it was
    list.GetPoint(&first, 1, line);
    EXPECT_EQ(first.position, vessel);
}

TEST(BearingLines, GreatCircleToggleSwitchesEveryLine)
{
    OptionsGuard guard;
    // Set before the lines are made, because a new line copies its method from this option.
    ProgramOptions.RblComputeMode = kRhumbLine;
    CEblList list;
    ASSERT_TRUE(AddNewBearingLine(list, kEblFixed, nullptr, 1));
    ASSERT_TRUE(AddNewBearingLine(list, kEblFromVessel, nullptr, 2));
    EXPECT_EQ(list.GetAt(1)->sailingMethod, RhumbLine);
    EXPECT_EQ(list.GetPointCount(2), 2);
    EXPECT_EQ(list.GetAt(2)->anchor, kEblFromVessel);
    ToggleBearingLineGreatCircle(list);
    EXPECT_EQ(ProgramOptions.RblComputeMode, kGreatCircle);
    EXPECT_EQ(list.GetAt(1)->sailingMethod, GreatCircle);
    EXPECT_EQ(list.GetAt(2)->sailingMethod, GreatCircle);
    ToggleBearingLineGreatCircle(list);
    EXPECT_EQ(list.GetAt(1)->sailingMethod, RhumbLine);
    EXPECT_EQ(list.GetAt(2)->sailingMethod, RhumbLine);
}

TEST(BearingLines, HitTestFollowsEveryLegWithinTwentyFivePixels)
{
    // The chart has 1000 pixels to a degree with its origin at 51 north, 2 west. The first leg
    // therefore runs along y = 500 from x = 200 to 1000, and the second down x = 1000 from y = 500
    // to 800.
    LinearChart chart(-2, 51, 0, 50, 1000);
    CEblList list;
    const int line = MakeLine(list, RhumbLine, {{50.5, -1.8}, {50.5, -1.0}, {50.2, -1.0}});
    EXPECT_TRUE(list.HitTest({500, 525}, line, chart));
    EXPECT_FALSE(list.HitTest({500, 527}, line, chart));
    EXPECT_TRUE(list.HitTest({1020, 700}, line, chart));  // on the second leg
    EXPECT_FALSE(list.HitTest({1500, 700}, line, chart));
    EXPECT_FALSE(list.HitTest({500, 500}, 9, chart));
    // A great-circle line is hit along the points it is drawn through, built on demand.
    const int gc = MakeLine(list, GreatCircle, {{50.5, -1.8}, {50.5, -1.0}, {50.5, -1.0}});
    // Between these two positions the great circle bows north by less than a pixel at this scale,
    // so a point on the parallel still hits it.
    EXPECT_TRUE(list.HitTest({1000 - 400, 500}, gc, chart));
    EXPECT_EQ(list.LegPoints(gc, 1).size(), 0u);  // coincident positions: no points, no crash
}

TEST(BearingLines, LabelTextAndPlacement)
{
    EblPointDef leg = At(50, -1);
    leg.bearing = 45;
    leg.reciprocal = 225;
    const std::string text = EblLabelText(1852 * 2, leg, nullptr, nullptr);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_EQ(text.substr(text.size() - 11), " Reciprocal");
    struct Case {
        double bearing;
        bool above;
    };
    // Covers both ends of the range from 90 to 270 and the values just outside it. Exactly 0
    // counts as above, while 0.5 already falls below.
    for (const Case c : {Case{0, true}, Case{180, true}, Case{90, true}, Case{270, true}, Case{0.5, false},
                         Case{45, false}, Case{270.5, false}, Case{89.99, false}})
        EXPECT_EQ(IsEblLabelAbove(c.bearing), c.above) << c.bearing;
}

TEST(BearingLines, ArrowHeadPointsAlongTheLegAndScalesWhenPrinting)
{
    POINT c[3];
    EblArrowHead(0, 100, 100, 1, 1, c);  // a leg to the north: the arrow points up
    EXPECT_EQ(c[1], (POINT{100, 100}));
    EXPECT_EQ(c[0].y, 109);
    EXPECT_EQ(c[2].y, 109);
    EblArrowHead(90, 100, 100, 1, 1, c);  // to the east: back corners to the west
    EXPECT_EQ(c[0].x, 91);
    EXPECT_EQ(c[2].x, 91);
    EblArrowHead(0, 100, 100, 2, 2, c);
    EXPECT_EQ(c[0].y, 118);
    // Each back corner stands 6 pixels to the side, doubled to 12 by the scale, which puts 24
    // between them.
    EXPECT_EQ(std::abs(c[0].x - c[2].x), 24);
    EblArrowHead(0, 100, 100, 2, 1, c);  // scaled only while both factors differ from 1
    EXPECT_EQ(c[0].y, 109);
}
