#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "routes/Boundary.h"
#include "charts/ChartMapping.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

tagXY Deg(double lon, double lat) { return {lon * kDeg, lat * kDeg}; }

BoundaryMarkDef Mark(const std::string& name, double lon, double lat)
{
    BoundaryMarkDef m;
    m.name = name;
    m.position = Deg(lon, lat);
    return m;
}

CBoundary Ring(const std::vector<std::pair<double, double>>& corners)
{
    CBoundary b;
    for (const auto& [lon, lat] : corners) {
        std::string n;
        b.MakeDefaultMarkName(n);
        b.AddMark(Mark(n, lon, lat));
    }
    return b;
}

// A second opinion written independently of the code under test: the winding number of the
// ring around the point, by signed crossings of the horizontal line through it.
int WindingNumber(const std::vector<std::pair<double, double>>& ring, double x, double y)
{
    int wn = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const auto [x0, y0] = ring[i];
        const auto [x1, y1] = ring[(i + 1) % ring.size()];
        const double side = (x1 - x0) * (y - y0) - (x - x0) * (y1 - y0);
        if (y0 <= y && y1 > y && side > 0)
            ++wn;
        else if (y0 > y && y1 <= y && side < 0)
            --wn;
    }
    return wn;
}

TEST(BoundaryContains, AgreesWithAWindingNumberAwayFromTheRing)
{
    // A concave "C" open to the east, and a bow tie whose halves wind opposite ways.
    const std::vector<std::vector<std::pair<double, double>>> shapes = {
        {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {4, 3}, {4, 4}, {0, 4}},
        {{-2, 50}, {2, 50}, {2, 52}, {-2, 52}},
        {{179, -10}, {179.9, -10}, {179.9, -9}, {179, -9}},
        {{0, 0}, {2, 2}, {2, 0}, {0, 2}},
    };
    int checked = 0;
    for (const auto& shape : shapes) {
        const CBoundary b = Ring(shape);
        for (double x = -3.05; x < 181; x += 0.1)
            for (double y = -11.05; y < 53; y += 0.1) {
                if (x > 5 && x < 178.5)
                    continue;
                const bool expected = WindingNumber(shape, x, y) != 0;
                EXPECT_EQ(b.Contains(Deg(x, y)), expected) << x << ' ' << y;
                ++checked;
            }
    }
    EXPECT_GT(checked, 10000);
}

TEST(BoundaryContains, HardCases)
{
    const CBoundary c = Ring({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {4, 3}, {4, 4}, {0, 4}});
    struct Case {
        double lon, lat;
        bool inside;
    } cases[] = {
        {0.5, 2, true},    // in the back of the C
        {2.5, 2, false},   // in its mouth
        {5, 2, false},     // east of it
        {0, 0, true},      // on a vertex
        {4, 4, true},      // on another vertex
        {1, 1, true},      // on the inner corner
        {2.5, 0.5, true},  // in the lower arm
    };
    for (const auto& k : cases)
        EXPECT_EQ(c.Contains(Deg(k.lon, k.lat)), k.inside) << k.lon << ' ' << k.lat;
}

TEST(BoundaryContains, UnsetMarksAreLeftOutAndTooFewMarksContainNothing)
{
    CBoundary b = Ring({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    BoundaryMarkDef unset = Mark("X", 0, 0);
    unset.position.x = kNoValue;
    b.InsertMark(unset, 3);
    unset.position = {0.5 * kDeg, kNoValue};
    b.AddMark(unset);
    EXPECT_EQ(b.GetMarkCount(), 6);
    EXPECT_TRUE(b.Contains(Deg(1, 1)));
    EXPECT_FALSE(b.Contains(Deg(3, 1)));
    EXPECT_FALSE(b.Contains({kNoValue, kNoValue}));

    const CBoundary two = Ring({{0, 0}, {2, 2}});
    EXPECT_FALSE(two.Contains(Deg(1, 1)));
    CBoundary threeWithOneUnset = Ring({{0, 0}, {2, 0}, {2, 2}});
    threeWithOneUnset.GetMark(2)->position.y = kNoValue;
    EXPECT_FALSE(threeWithOneUnset.Contains(Deg(1.5, 0.5)));
}

// The area a watch tests is the one placed: a mark following the mouse is left out, and a mark
// being dragged counts where it stood when the drag began, through edits of the other marks,
// until the drag ends.
TEST(BoundaryContains, OnlyPlacedMarksCount)
{
    const tagXY east = Deg(2.5, 1);  // outside the square, inside it stretched east
    CBoundary b = Ring({{0, 0}, {2, 0}, {2, 2}, {0, 2}});

    b.AddMark(Mark("BM5", 4, 1));  // following the mouse past the point
    b.SetLastMarkFollows(true);
    EXPECT_FALSE(b.Contains(east)) << "the follower counted";
    b.SetLastMarkFollows(false);  // placed there
    EXPECT_TRUE(b.Contains(east));
    b.RemoveMark(5);

    b.BeginMarkMove(2);
    b.GetMark(2)->position = Deg(4, 0);
    EXPECT_FALSE(b.Contains(east)) << "the dragged mark counted where the mouse is";
    b.InsertMark(Mark("BM1", -1, -1), 1);  // a mark before it: the drag stays on the same mark
    EXPECT_EQ(b.MovedMark(), 3);
    b.RemoveMark(1);
    EXPECT_EQ(b.MovedMark(), 2);
    EXPECT_FALSE(b.Contains(east));
    b.EndMarkMove();  // placed where it now stands
    EXPECT_TRUE(b.Contains(east));

    b.BeginMarkMove(2);
    b.RemoveMark(2);  // the dragged mark itself goes: the drag ends
    EXPECT_EQ(b.MovedMark(), -1);
}

TEST(BoundaryMarks, DefaultNamesFollowTheirPositions)
{
    CBoundary b;
    std::string n;
    b.MakeDefaultMarkName(n);
    EXPECT_EQ(n, "BM1");
    b = Ring({{0, 0}, {1, 0}, {1, 1}});
    b.GetMark(2)->name = "Buoy";
    b.MakeDefaultMarkName(n);
    EXPECT_EQ(n, "BM4");
    b.AddMark(Mark("BM4", 0, 1));
    b.GetMark(4)->name = "BM5";
    b.MakeDefaultMarkName(n);
    EXPECT_EQ(n, "BM6");  // BM5 is taken

    // Inserting before the first mark renames the default names behind it, not "Buoy".
    EXPECT_EQ(b.InsertMark(Mark("BM9", 5, 5), 1), 1);
    std::vector<std::string> names;
    for (const auto& m : b.marks)
        names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{"BM1", "BM2", "Buoy", "BM4", "BM5"}));

    EXPECT_EQ(b.RemoveMark(2), 1);
    names.clear();
    for (const auto& m : b.marks)
        names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{"BM1", "Buoy", "BM3", "BM4"}));

    EXPECT_EQ(b.RemoveMark(0), 0);
    EXPECT_EQ(b.RemoveMark(5), 0);
    EXPECT_EQ(b.InsertMark(Mark("Z", 0, 0), 6), 1);  // out of range: nothing
    EXPECT_EQ(b.GetMarkCount(), 4);
    EXPECT_EQ(b.GetMark(0), nullptr);
    EXPECT_EQ(b.GetMark(5), nullptr);
    EXPECT_TRUE(b.HasMarkNamed("Buoy"));
    EXPECT_FALSE(b.HasMarkNamed("buoy"));

    EXPECT_EQ(b.TruncateMarks(1), 1);
    EXPECT_EQ(b.GetMarkCount(), 3);
    EXPECT_EQ(b.TruncateMarks(10), 1);
    EXPECT_EQ(b.GetMarkCount(), 0);
    EXPECT_EQ(b.TruncateMarks(1), 0);
}

TEST(BoundarySettings, AlarmStateIsClearedBySettingsAndCopiedWithTheRest)
{
    CBoundary b = Ring({{0, 0}, {1, 0}, {1, 1}});
    auto raise = [](CBoundary& x) {
        x.vesselAlarmRaised = x.predictorAlarmRaised = x.vesselInside = 1;
        x.vesselInsideBefore = x.predictorInside = x.predictorInsideBefore = 1;
    };
    auto cleared = [](const CBoundary& x) {
        return x.vesselAlarmRaised + x.predictorAlarmRaised + x.vesselInside + x.vesselInsideBefore +
                   x.predictorInside + x.predictorInsideBefore ==
               0;
    };
    raise(b);
    b.SetDisplay(false);
    EXPECT_FALSE(cleared(b));
    b.SetDisplay(true);
    EXPECT_TRUE(cleared(b));
    raise(b);
    b.SetAlarmOnEntry(true);
    EXPECT_TRUE(cleared(b));
    raise(b);
    b.SetLogAisTargets(false);
    EXPECT_TRUE(cleared(b));

    raise(b);
    b.name = "Harbour";
    b.SetShowLabel(true);
    b.labelFlags |= 4;
    CBoundary copy;
    copy = b;
    EXPECT_FALSE(cleared(copy));
    EXPECT_EQ(copy.name, "Harbour");
    EXPECT_TRUE(copy.IsLabelShown());
    copy.SetShowLabel(false);
    EXPECT_EQ(copy.labelFlags, 4u);
    EXPECT_EQ(copy.GetMarkCount(), 3);
    copy.GetMark(1)->name = "changed";
    EXPECT_EQ(b.GetMark(1)->name, "BM1");  // deep copy
}

class PixelChart : public IChartMapping {
public:
    // One pixel per 0.001 degree; y grows southward. Positions west of -10 are off the chart.
    bool GeoToScreen(const tagXY& p, POINT& out, bool refuseOutside) override
    {
        if (refuseOutside && p.x / kDeg < -10)
            return false;
        out.x = static_cast<int>(std::lround(p.x / kDeg * 1000.0));
        out.y = static_cast<int>(std::lround(-p.y / kDeg * 1000.0));
        return true;
    }
    bool ClipLineToChart(const tagXY& a, const tagXY& b, std::vector<SegmentPart>& pieces) override
    {
        pieces = {{a, b}};
        return true;
    }
    bool IsPrinting() const override { return false; }
    double GetPrintScaleX() const override { return 1; }
    double GetPrintScaleY() const override { return 1; }
};

TEST(BoundaryHitTest, EdgesIncludingTheClosingEdgeAndMarkSquares)
{
    PixelChart chart;
    // Square 0..1 degree: window x 0..1000, y -1000..0.
    const CBoundary b = Ring({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_EQ(b.HitTestEdge({500, 5}, chart), 1);
    EXPECT_EQ(b.HitTestEdge({995, -500}, chart), 2);
    EXPECT_EQ(b.HitTestEdge({500, -1008}, chart), 3);
    EXPECT_EQ(b.HitTestEdge({-9, -500}, chart), 4);  // from the last mark back to the first
    EXPECT_EQ(b.HitTestEdge({-15, -500}, chart), -1);
    EXPECT_EQ(b.HitTestEdge({500, -500}, chart), -1);

    EXPECT_TRUE(b.HitTestMark({1000, 0}, chart, 2));
    EXPECT_TRUE(b.HitTestMark({995, -5}, chart, 2));
    EXPECT_FALSE(b.HitTestMark({1005, 0}, chart, 2));  // right edge excluded
    EXPECT_FALSE(b.HitTestMark({1000, 5}, chart, 2));  // bottom edge excluded
    EXPECT_FALSE(b.HitTestMark({1000, 0}, chart, 9));

    const CBoundary off = Ring({{-20, 0}, {-19, 0}, {-19, 1}});
    EXPECT_EQ(off.HitTestEdge({-19500, 0}, chart), -1);
    EXPECT_FALSE(off.HitTestMark({-20000, 0}, chart, 1));
}

}  // namespace
