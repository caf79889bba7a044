/*
 * Runs layer passes with a recording hook on the table's layers and compares which hooks ran, and
 * in what order, with the fixed drawing order. The fixture connects the hooks and fills one pass
 * with a 400 x 300 image, a chart and permissive switches; each test then changes a switch, a
 * result or a hook and calls Run. Hooks append to one shared list, so a test that paints more than
 * once clears it in between. The two tests at the end use a bare table without a chart.
 */
#include "charts/qt/ChartLayers.h"

#include "charts/qt/DemoChartTestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace {


// Records which layers drew, in order; every layer reports `results[layer]` (1 unless set).
struct Recorder {
    // Grows across passes until a test clears it.
    std::vector<ChartLayer> drawn;
    std::map<ChartLayer, int> results;

    void ConnectAll(CChartLayerTable& table)
    {
        for (int i = 0; i < kChartLayerCount; ++i) {
            const auto layer = static_cast<ChartLayer>(i);
            // The hook keeps a pointer to this recorder, so the recorder must stay at its address
            // for as long as the table can run.
            table.Connect(layer, [this, layer](ChartLayerPass&) {
                // Recorded before the result is looked up, so a layer that reports failure still
                // appears in the list.
                drawn.push_back(layer);
                const auto found = results.find(layer);
                return found == results.end() ? 1 : found->second;
            });
        }
    }
};

ChartLayerSwitches AllOn()
{
    ChartLayerSwitches s;
    // The one switch that works in reverse: chart notices are drawn only while outlines are not
    // shown, so false lets them draw.
    s.chartOutlinesShown = false;
    s.aisMonitorMode = true;
    s.displayPhotographs = s.displayPlans = true;
    s.displayStandardPorts = s.displaySecondaryPorts = true;
    s.toolCircleActive = s.showTidalDiamonds = s.showAisTargets = s.arpaEnabled = true;
    s.showTrail = s.tenderHasSource = true;
    return s;
}

// Starts at GridLines because the three layers before it belong to the pass itself. The recorder
// is connected to those three too, so comparing with this list also proves that their hooks are
// not called.
std::vector<ChartLayer> OverlayOrder()
{
    std::vector<ChartLayer> order;
    for (int i = static_cast<int>(ChartLayer::GridLines); i < kChartLayerCount; ++i)
        order.push_back(static_cast<ChartLayer>(i));
    return order;
}

class ChartLayerPassTest : public chartviewtest::DemoChartTest {
protected:
    void SetUp() override
    {
        DemoChartTest::SetUp();
        pass.painter = &painter;
        pass.chart = &chart;
        pass.client = QRect(0, 0, 400, 300);
        pass.switches = AllOn();
        recorder.ConnectAll(table);
    }

    // The lambda stands in for the raster chart: it paints nothing, notes that it was called and
    // reports the result the test asks for.
    int Run(int baseResult = 1)
    {
        return table.Run(pass, [this, baseResult](QPainter&) {
            baseDrawn = true;
            return baseResult;
        });
    }

    // Declared before the painter so that it is destroyed after it; a QPainter must not outlive
    // the device it paints on.
    QImage image{400, 300, QImage::Format_RGB32};
    QPainter painter{&image};
    ChartLayerPass pass;
    CChartLayerTable table;
    Recorder recorder;
    bool baseDrawn = false;
};

}  // namespace

TEST_F(ChartLayerPassTest, EveryLayerDrawsInTheFixedOrderAfterTheBaseChart)
{
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(baseDrawn);
    EXPECT_EQ(recorder.drawn, OverlayOrder());
    EXPECT_EQ(recorder.drawn.back(), ChartLayer::Tender) << "the tender lies on top of everything";
    EXPECT_EQ(pass.referencePolygon.size(), static_cast<int>(chart.m_referencePoints.size()));
}

TEST_F(ChartLayerPassTest, EachConditionalLayerFollowsItsSwitch)
{
    struct Case {
        ChartLayer layer;
        bool ChartLayerSwitches::*flag;
        bool drawnWhen;  // the value of the flag that draws the layer
    } cases[] = {
        {ChartLayer::ChartNotices, &ChartLayerSwitches::chartOutlinesShown, false},
        {ChartLayer::Photographs, &ChartLayerSwitches::displayPhotographs, true},
        {ChartLayer::Plans, &ChartLayerSwitches::displayPlans, true},
        {ChartLayer::BaseStation, &ChartLayerSwitches::aisMonitorMode, true},
        {ChartLayer::ToolCircle, &ChartLayerSwitches::toolCircleActive, true},
        {ChartLayer::TidalDiamonds, &ChartLayerSwitches::showTidalDiamonds, true},
        {ChartLayer::AisTargets, &ChartLayerSwitches::showAisTargets, true},
        {ChartLayer::ArpaTargets, &ChartLayerSwitches::arpaEnabled, true},
        {ChartLayer::VesselTrail, &ChartLayerSwitches::showTrail, true},
        {ChartLayer::Tender, &ChartLayerSwitches::tenderHasSource, true},
    };
    for (const auto& c : cases) {
        // Start from all layers drawn each time, so that exactly one switch differs from that
        // state.
        pass.switches = AllOn();
        // Sets the value that suppresses the layer. For ChartNotices drawnWhen is false, so
        // chartOutlinesShown becomes true and the notices drop out.
        pass.switches.*c.flag = !c.drawnWhen;
        recorder.drawn.clear();
        EXPECT_EQ(Run(), 1);
        std::vector<ChartLayer> expected = OverlayOrder();
        // The remaining layers must all still draw, in unchanged order.
        std::erase(expected, c.layer);
        EXPECT_EQ(recorder.drawn, expected) << ChartLayerName(c.layer);
    }
    // Tide ports: either kind of port displayed draws the layer.
    pass.switches = AllOn();
    // Secondary ports are still on from AllOn, so the layer is expected once; it disappears when
    // that switch goes off too.
    pass.switches.displayStandardPorts = false;
    recorder.drawn.clear();
    Run();
    EXPECT_EQ(std::count(recorder.drawn.begin(), recorder.drawn.end(), ChartLayer::TidePorts), 1);
    pass.switches.displaySecondaryPorts = false;
    recorder.drawn.clear();
    Run();
    EXPECT_EQ(std::count(recorder.drawn.begin(), recorder.drawn.end(), ChartLayer::TidePorts), 0);
}

TEST_F(ChartLayerPassTest, ABaseChartThatFailsEndsThePassWithItsResult)
{
    // A base result other than 1 is handed back unchanged, and no overlay hook runs.
    EXPECT_EQ(Run(-4), -4);
    EXPECT_TRUE(recorder.drawn.empty());
}

TEST_F(ChartLayerPassTest, WithoutALoadedChartOnlyTheBaseChartIsDrawn)
{
    CGeoTiffChart closed;
    pass.chart = &closed;
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(baseDrawn);
    EXPECT_TRUE(recorder.drawn.empty());
    pass.chart = nullptr;
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(recorder.drawn.empty());
}

TEST_F(ChartLayerPassTest, FailingDividersEndThePassWithTheirResult)
{
    // Dividers must report 1 like the base chart, so the layers after them are skipped and they
    // end the list.
    recorder.results[ChartLayer::Dividers] = -7;
    EXPECT_EQ(Run(), -7);
    ASSERT_FALSE(recorder.drawn.empty());
    EXPECT_EQ(recorder.drawn.back(), ChartLayer::Dividers);
    // Other layers' results do not end the pass.
    recorder.results = {{ChartLayer::Waypoints, 0}, {ChartLayer::GridLines, -1}};
    recorder.drawn.clear();
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(recorder.drawn, OverlayOrder());
}

TEST_F(ChartLayerPassTest, APassStartedInsideAPassReturnsAtOnce)
{
    int inner = 0;
    std::size_t drawnBeforeInner = 0;
    // Replaces the recording hook of Routes, so that layer no longer adds itself to the list.
    table.Connect(ChartLayer::Routes, [&](ChartLayerPass& p) {
        drawnBeforeInner = recorder.drawn.size();
        EXPECT_TRUE(IsChartLayerPassRunning());
        // The inner base chart would report 5, so an inner result of 1 shows that it was never
        // called.
        inner = table.Run(p, [](QPainter&) { return 5; });
        EXPECT_EQ(recorder.drawn.size(), drawnBeforeInner) << "the inner pass drew nothing";
        return 1;
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(inner, 1);
    // The running mark must be gone once the outer pass ends, or later passes would return without
    // drawing.
    EXPECT_FALSE(IsChartLayerPassRunning());
}

TEST_F(ChartLayerPassTest, EdgeFlagsAreStoredBeforeTheEdgeMarkers)
{
    // Scrolled to the top-left corner of the image: its left and top edges are in view.
    const POINT corner{0, 0};
    chart.SetScrollPosition(&corner);
    // Differs from real edge flags, so the first comparison fails if the hook was never called.
    int seen = -1;
    table.Connect(ChartLayer::EdgeMarkers, [&](ChartLayerPass& p) {
        seen = p.edgeFlags;
        return 1;
    });
    Run();
    EXPECT_EQ(seen, chart.GetEdgeFlags());
    // Left is 1 and top is 2, so both bits together give 3.
    EXPECT_EQ(seen & 3, 3);
}

TEST_F(ChartLayerPassTest, VisibleExtentReachesAHundredPixelsBelowTheWindow)
{
    Run();
    // The client area is 300 high, so 100 pixels below its bottom edge is y = 400.
    const POINT belowLeft{0, 400}, topRight{400, 0};
    double a[2], b[2];
    chart.ScreenToGeo(&belowLeft, a);
    chart.ScreenToGeo(&topRight, b);
    EXPECT_DOUBLE_EQ(pass.lowerLeft[0], a[0]);
    EXPECT_DOUBLE_EQ(pass.lowerLeft[1], a[1]);
    EXPECT_DOUBLE_EQ(pass.upperRight[0], b[0]);
    EXPECT_DOUBLE_EQ(pass.upperRight[1], b[1]);
    EXPECT_TRUE(pass.InVisibleExtent(a[0], a[1])) << "bounds included";
    EXPECT_TRUE(pass.InVisibleExtent(b[0], b[1]));
    // Just outside the west bound, then the north bound: 1e-9 radians is a few millimetres on the
    // ground.
    EXPECT_FALSE(pass.InVisibleExtent(a[0] - 1e-9, a[1]));
    EXPECT_FALSE(pass.InVisibleExtent(b[0], b[1] + 1e-9));
}

TEST(ChartLayerTable, UnconnectedLayersAreListedInOnePlace)
{
    CChartLayerTable table;
    const auto all = UnconnectedChartLayers(table);
    // The three are VisibleExtent, BaseChart and ReferencePolygon, which is why the list begins
    // with GridLines.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kChartLayerCount - 3)) << "the pass's own three are never listed";
    EXPECT_EQ(all.front(), ChartLayer::GridLines);
    table.Connect(ChartLayer::Waypoints, [](ChartLayerPass&) { return 1; });
    const auto rest = UnconnectedChartLayers(table);
    EXPECT_EQ(rest.size(), all.size() - 1);
    EXPECT_EQ(std::count(rest.begin(), rest.end(), ChartLayer::Waypoints), 0);
    table.Disconnect(ChartLayer::Waypoints);
    EXPECT_EQ(UnconnectedChartLayers(table).size(), all.size());
    for (int i = 0; i < kChartLayerCount; ++i) EXPECT_STRNE(ChartLayerName(static_cast<ChartLayer>(i)), "");
}

TEST(ChartLayerTable, SwitchReadersRunInTheOrderAdded)
{
    CChartLayerTable table;
    table.AddSwitchReader([](ChartLayerSwitches& s) { s.showAisTargets = true; });
    // Inverting makes the order visible: false becomes true, then false again. Run the other way
    // round, the two readers would leave true.
    table.AddSwitchReader([](ChartLayerSwitches& s) { s.showAisTargets = !s.showAisTargets; s.arpaEnabled = true; });
    ChartLayerSwitches switches;
    table.ReadSwitches(switches);
    EXPECT_FALSE(switches.showAisTargets);
    EXPECT_TRUE(switches.arpaEnabled);
}
