/*
 * Checks the divider geometry and the divider list without drawing anything. Courses and ring
 * positions are compared with reference tables from testdata, while hit tests run over
 * LinearChart, whose plain scale lets window points be worked out by hand. The list tests follow
 * the 1-based current index through adding, picking and removing. Label tests look at structure
 * and method names rather than exact numbers.
 */
#include "chartview/Dividers.h"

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

std::vector<std::vector<double>> Table(const char* name)
{
    return quorl::test::ReadNumberTable(std::string(QUORL_SOURCE_DIR) + "/chartview/testdata/" + name);
}

// Takes the shorter way round the circle: 359.9 and 0.1 differ by 359.8 one way, so the result is
// 0.2.
double BearingDifference(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

CDivider Placed(const tagXY& a, const tagXY& b, int method)
{
    CDivider d;
    d.SetSailingMethod(method);
    d.SetEnd(&a, 0);
    d.SetEnd(&b, 1);
    return d;
}

}  // namespace

// Lengths and bearings by both methods against GeodSolve and RhumbSolve, including lines
// across the 180 degree meridian and beside both poles (tools/measure-reference).
TEST(Dividers, LengthAndBearingAgreeWithGeographicLib)
{
    const auto rows = Table("measure_lines.txt");
    // An empty table would let the loop pass without checking anything.
    ASSERT_GE(rows.size(), 10u);
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r[0] << " " << r[1] << " -> " << r[2] << " " << r[3]);
        double distance = 0, bearing = 0;
        // Columns 0 to 3 are latitude and longitude of both ends in degrees; 4 and 5 hold the
        // expected great-circle length and bearing, 7 and 8 the rhumb-line ones.
        CDivider gc = Placed(Deg(r[0], r[1]), Deg(r[2], r[3]), GreatCircle);
        ASSERT_TRUE(gc.GetCourse(&distance, &bearing));
        // One centimetre plus a share of the length: a line of 10,000 km may be off by 0.11 m.
        EXPECT_NEAR(distance, r[4], 0.01 + r[4] * 1e-8);
        if (std::fabs(r[0]) < 89.5 && std::fabs(r[2]) < 89.5)  // a bearing at the pole itself is arbitrary
            EXPECT_LT(BearingDifference(bearing / kDeg, r[5]), 0.005);
        CDivider rhumb = Placed(Deg(r[0], r[1]), Deg(r[2], r[3]), RhumbLine);
        ASSERT_TRUE(rhumb.GetCourse(&distance, &bearing));
        EXPECT_NEAR(distance, r[7], 0.01 + r[7] * 1e-8);
        EXPECT_LT(BearingDifference(bearing / kDeg, r[8]), 1e-6);
    }
}

TEST(Dividers, RingPositionsFollowRhumbLines)
{
    for (const auto& r : Table("ring_positions.txt")) {
        SCOPED_TRACE(testing::Message() << r[0] << " " << r[1] << " az " << r[2]);
        const CXYArray ring = RingPositions(Deg(r[0], r[1]), r[3]);
        // Must hold before the lookup below, because the bearing in column 2 serves as the index,
        // and a bearing left out would shift the later entries.
        ASSERT_EQ(ring.size(), 361u);
        const tagXY& p = ring[static_cast<int>(r[2])];
        // In latitude, 1e-8 degrees is about a millimetre on the ground.
        EXPECT_NEAR(p.y / kDeg, r[4], 1e-8);
        EXPECT_NEAR(p.x / kDeg, r[5], 1e-8);
    }
}

TEST(Dividers, UnplacedOrCoincidentEndsHaveNoLine)
{
    CDivider d;
    EXPECT_FALSE(d.IsEndPlaced(0));
    EXPECT_FALSE(d.HasLine());
    const tagXY a = Deg(50.8, -1.1);
    d.SetEnd(&a, 0);
    d.SetEnd(nullptr, 1);
    EXPECT_TRUE(d.IsEndPlaced(0));
    EXPECT_FALSE(d.IsEndPlaced(1));
    // Null outputs are allowed here because GetCourse() returns before using them when there is no
    // line.
    EXPECT_FALSE(d.GetCourse(nullptr, nullptr));
    d.SetEnd(&a, 7);  // any end but 0 is the second
    EXPECT_FALSE(d.HasLine());
    EXPECT_TRUE(d.LinePoints().empty());
    EXPECT_TRUE(DividerMiddleLabel(d, nullptr, nullptr).empty());
}

TEST(Dividers, RingPlanSpacingLabelsAndBearing)
{
    struct Case {
        double miles, bearing;  // length in nautical miles, bearing in degrees
        double spacing;
        std::vector<std::string> labels;
        double labelBearing;
    };
    // The lengths fall in four different spacing steps: 0.65 rounds up to 1 mile, 3.2 to 4, 12
    // stays, and 60.4 becomes 61. The bearing of 349.5 covers the wrap past 360.
    const Case cases[] = {
        {0.65, 44.5, 185.2, {"0.1Nm", "0.2Nm", "0.3Nm", "0.4Nm", "0.5Nm", "0.6Nm"}, 60},
        {12, 89.5, 9260, {"5Nm", "10Nm"}, 105},
        {3.2, 349.5, 1852, {"1Nm", "2Nm", "3Nm"}, 5},
        {60.4, 200.2, 18520, {"10Nm", "20Nm", "30Nm", "40Nm", "50Nm", "60Nm"}, 216},
    };
    const tagXY centre = Deg(50.0, -4.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.miles);
        double lat = 0, lon = 0;
        // The second end is laid off from the centre by the case's own length and bearing, so the
        // plan has to recover both.
        ASSERT_TRUE(GlobalSpheroid().GetRhumbLinePosition(centre.y, centre.x, c.miles * 1852, c.bearing * kDeg, &lat,
                                                          &lon));
        const DividerRingPlanDef plan = PlanDividerRings(centre, {lon, lat});
        EXPECT_DOUBLE_EQ(plan.spacing, c.spacing);
        EXPECT_NEAR(plan.distance, c.miles * 1852, 1e-3);
        // Exact equality works because the value is a whole number, and the case bearings lie far
        // enough from whole degrees that a tiny geodesy error cannot change the rounding up.
        EXPECT_EQ(plan.labelBearing, c.labelBearing);
        std::vector<std::string> labels;
        for (double r : plan.radii) labels.push_back(FormatRingLabel(r));
        EXPECT_EQ(labels, c.labels);
    }
}

TEST(Dividers, EndHitTestUsesMarkerBoxAndKeepsSelectionOnMiss)
{
    LinearChart chart(-2, 51, 0, 50, 1000);  // 1000 pixels per degree
    CDivider d = Placed(Deg(50.5, -1.5), Deg(50.4, -1.0), RhumbLine);
    // First end at (500, 500), second at (1000, 600); the box is 20 x 20, strictly inside.
    struct Case {
        POINT p;
        int end;
    };
    // Nine pixels off gives 18, below the box size of 20, and hits; ten pixels gives 20 and
    // misses.
    const Case cases[] = {{{500, 500}, 0}, {{509, 491}, 0}, {{510, 500}, 2}, {{500, 490}, 2},
                          {{1009, 600}, 1}, {{991, 609}, 1}, {{990, 600}, 2}, {{750, 550}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        const int before = d.GetSelectedEnd();
        const int hit = d.HitTestEnd(c.p, chart);
        EXPECT_EQ(hit, c.end);
        // The divider is shared by all the cases, so a miss must still show the end selected by an
        // earlier hit.
        EXPECT_EQ(d.GetSelectedEnd(), c.end == 2 ? before : c.end);
    }
    // An end outside the chart is never hit.
    CDivider off = Placed(Deg(52, -1.5), Deg(50.4, -1.0), RhumbLine);
    // Latitude 52 maps exactly to this point, so the miss comes from the chart refusing positions
    // outside it and not from distance.
    EXPECT_EQ(off.HitTestEnd({500, -1000}, chart), 2);
}

TEST(Dividers, LineHitTestFollowsTheDrawnLineWithinTwentyPixels)
{
    LinearChart chart(-2, 51, 0, 50, 1000);
    CDivider d = Placed(Deg(50.5, -1.8), Deg(50.5, -0.2), RhumbLine);
    EXPECT_TRUE(d.HitTestLine({1000, 520}, chart));
    EXPECT_FALSE(d.HitTestLine({1000, 522}, chart));  // the distance is truncated: 20.9 is near
    EXPECT_FALSE(d.HitTestLine({100, 500}, chart));  // beyond the first end
    // A great circle along a parallel bows towards the pole: its middle lies north of the
    // straight line, and the hit test follows the points it is drawn through.
    CDivider gc = Placed(Deg(50.5, -1.8), Deg(50.5, -0.2), GreatCircle);
    EXPECT_TRUE(gc.ArePointsStale());
    // More than two points shows that intermediate ones were inserted; the call also clears the
    // stale flag checked next.
    ASSERT_GE(gc.LinePoints().size(), 3u);
    EXPECT_FALSE(gc.ArePointsStale());
    // Switching to rhumb line frees the points; back to great circle marks them stale.
    gc.SetSailingMethod(RhumbLine);
    EXPECT_EQ(gc.LinePoints().size(), 2u);
    gc.SetSailingMethod(GreatCircle);
    EXPECT_TRUE(gc.ArePointsStale());
    gc.SwapEnds();
    EXPECT_EQ(gc.GetEnd(0), Deg(50.5, -0.2));
}

TEST(Dividers, LineAcrossTheChartEdgeIsHitOnlyInside)
{
    LinearChart chart(-2, 51, 0, 50, 1000);
    CDivider d = Placed(Deg(50.5, -1.0), Deg(50.5, 1.0), RhumbLine);  // leaves the chart at 0
    // The full line would run from x 1000 to 3000, but the chart ends at 2000, so 2500 lies on the
    // part cut away.
    EXPECT_TRUE(d.HitTestLine({1500, 500}, chart));
    EXPECT_FALSE(d.HitTestLine({2500, 500}, chart));
}

TEST(DividerList, AddRemoveAndCurrent)
{
    CDividerList list;
    EXPECT_EQ(list.GetCurrent(), nullptr);
    EXPECT_EQ(list.Remove(1), 0);
    for (int i = 0; i < 3; ++i) {
        CDivider d;
        // Only the second divider gets rings, which lets the checks below tell it from its
        // neighbours.
        d.SetRangeRings(i == 1);
        EXPECT_EQ(list.Add(d), 1);
        EXPECT_EQ(list.GetCurrentIndex(), i + 1);
    }
    EXPECT_TRUE(list.GetAt(2)->GetRangeRings());
    EXPECT_EQ(list.GetCurrentIndex(), 2);
    EXPECT_EQ(list.GetAt(0), nullptr);
    EXPECT_EQ(list.GetAt(4), nullptr);
    EXPECT_EQ(list.GetCurrentIndex(), 2);  // unchanged by a bad index
    EXPECT_EQ(list.Remove(2), 1);
    EXPECT_EQ(list.GetCount(), 2);
    // Two dividers remain and the last is current; index 2 now holds the former third, the one
    // without rings.
    EXPECT_EQ(list.GetCurrentIndex(), 2);
    EXPECT_FALSE(list.GetAt(2)->GetRangeRings());
    EXPECT_EQ(list.Remove(5), 0);
    EXPECT_TRUE(CanClearAllDividers(list));
    EXPECT_EQ(ClearLastDivider(list), 1);
    EXPECT_FALSE(CanClearAllDividers(list));
    EXPECT_TRUE(CanClearLastDivider(list));
    EXPECT_EQ(ClearLastDivider(list), 1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCurrent(), nullptr);
}

TEST(DividerList, NewDividerTakesTheProgramOptions)
{
    const ProgramOptionsDef saved = ProgramOptions;
    // Both options are set to differ from a new CDivider's defaults, rhumb line and positions
    // shown, so the checks prove that they were copied.
    ProgramOptions.DividersRoutesComputeMode = kGreatCircle;
    ProgramOptions.DisplayDividerCoords = false;
    CDividerList list;
    ASSERT_TRUE(AddNewDivider(list, true));
    const CDivider* d = list.GetCurrent();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetSailingMethod(), GreatCircle);
    EXPECT_FALSE(d->GetShowPosition(0));
    EXPECT_FALSE(d->GetShowPosition(1));
    EXPECT_TRUE(d->GetShowGrid(0));
    EXPECT_TRUE(d->GetRangeRings());
    EXPECT_FALSE(d->IsEndPlaced(0));
    ProgramOptions = saved;
}

TEST(Dividers, LabelsNameTheMethodAndShowPositions)
{
    CDivider d = Placed(Deg(50.5, -1.8), Deg(50.6, -1.7), GreatCircle);
    const std::string middle = DividerMiddleLabel(d, nullptr, nullptr);
    EXPECT_EQ(middle.front(), ' ');
    EXPECT_EQ(middle.back(), ' ');
    EXPECT_NE(middle.find("Great Circle"), std::string::npos);
    d.SetSailingMethod(RhumbLine);
    EXPECT_NE(DividerMiddleLabel(d, nullptr, nullptr).find("Rhumb Line"), std::string::npos);
    const std::string end = DividerEndLabel(d, 0, nullptr);
    // One line break means two lines, latitude and longitude; without a datum no grid lines
    // follow.
    EXPECT_EQ(std::count(end.begin(), end.end(), '\n'), 1);
    d.SetShowPosition(false, 0);
    EXPECT_TRUE(DividerEndLabel(d, 0, nullptr).empty());  // grid asked, but no datum grid
}
