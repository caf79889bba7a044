/*
 * Decodes one AIS position report and picks at window points on and off the target's outline, then
 * with targets hidden.
 */
#include "chartview/TargetPicking.h"

#include "chartview/LinearChartTestSupport.h"
#include "controls/TestSettingsDrive.h"
#include "instruments/Ais.h"
#include "instruments/AisTestSupport.h"

#include <gtest/gtest.h>

using chartview::test::Deg;
using chartview::test::LinearChart;

TEST(TargetPicking, AisTargetsInsideTheirDrawnOutline)
{
    TestSettingsDrive drive;
    CAis ais;
    ais.DecodeSentence(ais_test::Sentence(ais_test::Type1(235000001, 51.0, -1.0, 10.0, 90.0, 90)), nullptr);
    ASSERT_EQ(ais.GetCount(), 1);
    // At 100 pixels a degree, the target at 51, -1 lies one degree right of and below the corner
    // at 52, -2, so at pixel (100, 100).
    LinearChart chart(-2.0, 52.0, 0.0, 50.0, 100.0);
    auto pick = [&](POINT at) {
        PickQueryDef q;
        q.point = at;
        q.chart = &chart;
        q.lowerLeft = Deg(50.0, -2.0);
        q.upperRight = Deg(52.0, 0.0);
        std::vector<tagSelectedChartObj> hits;
        PickAisTargets(q, ais, [](const tagXY&) { return 0.01; }, hits);
        return hits;
    };
    const auto hits = pick({100, 100});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].kind, kPickAisTarget);
    EXPECT_EQ(hits[0].index, 0);
    // A type 1 report carries no ship name, so the label falls back to the MMSI.
    EXPECT_EQ(hits[0].label, "AIS Target - 235000001");
    EXPECT_TRUE(pick({130, 130}).empty());
    // Targets hidden: nothing is offered.
    ais.settings.targetsShown = false;
    EXPECT_TRUE(pick({100, 100}).empty());
}
