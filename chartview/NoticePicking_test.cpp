/*
 * Checks the three pickers against small hand-built lists, with queries at chosen pixels of a
 * linear test chart. The expected results put longitude 1 W at x = 100, and the queries step away
 * from there to land just inside or just outside a box. Lambdas with fixed answers stand in for
 * the outline tests, so the cases cover the order of the tests and not the geometry of lines and
 * areas.
 */
#include "chartview/NoticePicking.h"

#include "charts/ManualNotices.h"
#include "charts/NoticeList.h"
#include "chartview/LinearChartTestSupport.h"
#include "chartview/PickQueryTestSupport.h"
#include "controls/TestSettingsDrive.h"
#include "tides/Casualty.h"

#include <gtest/gtest.h>

namespace {

using chartview::test::Deg;
using chartview::test::LinearChart;

using chartview::test::Query;

// Resets the notice before filling it, so fields a test leaves alone start from ResetManualNtm's
// values. In the reference position x is the longitude and y the latitude.
std::unique_ptr<ManualNtmDef> Manual(const std::string& name, CXYArray points, tagXY reference)
{
    auto n = std::make_unique<ManualNtmDef>();
    ResetManualNtm(*n);
    n->m_name = name;
    n->m_points = std::move(points);
    n->m_longitude = reference.x;
    n->m_latitude = reference.y;
    return n;
}

}  // namespace

TEST(NoticePicking, ChartNoticesWithinFourteenPixelsOncePerNotice)
{
    TestSettingsDrive drive;
    CNtmList notices;
    auto n = std::make_unique<CNTM>();
    n->m_number = "77";
    n->m_year = "2025";
    n->m_points = {Deg(50.0, -2.0), Deg(51.0, -1.0), Deg(51.01, -1.01)};
    notices.push_back(std::move(n));
    // Offsets of 13 and 14 pixels straddle the limit: 2 * 13 = 26 is below 28, 2 * 14 = 28 is not.
    for (const auto& [x, hit] : {std::pair{113, true}, std::pair{114, false}}) {
        Query query({x, 100});
        std::vector<tagSelectedChartObj> hits;
        PickChartNotices(query.q, notices, hits);
        ASSERT_EQ(hits.size(), hit ? 1u : 0u) << x;
        if (!hit) continue;
        EXPECT_EQ(hits[0].kind, kPickChartNotice);
        EXPECT_EQ(hits[0].index, 0);
        // The sub-index is the place in m_points, so the first point, which is not hit, still
        // counts.
        EXPECT_EQ(hits[0].subIndex, 1);
        EXPECT_EQ(hits[0].label, "Notice To Mariners - 77/25");
    }
}

TEST(NoticePicking, ManualNoticePointsLinesAreasAndReferencePositions)
{
    CManualNtmList notices("/nonexistent/Manual.NTM");
    notices.push_back(Manual("Area", {Deg(51.0, -1.0), Deg(51.0, -0.5), Deg(50.5, -0.5)}, Deg(50.8, -0.7)));
    notices.push_back(Manual("Point", {}, Deg(51.0, -1.0)));
    notices.push_back(Manual("Second", {}, Deg(51.0, -1.0)));
    NoticeOutlineTestsDef outline;
    int lineAsked = 0;
    // Counts its calls as well as answering segment 2, so the test can tell whether the outline
    // was asked at all.
    outline.line = [&](const ManualNtmDef&) { return ++lineAsked, 2; };
    outline.area = [](const ManualNtmDef&) { return true; };

    // The area's first point and the point notice; the first reference-position hit ends the
    // tests, so "Second" is not offered.
    Query atPoint({131, 100});
    std::vector<tagSelectedChartObj> hits;
    // The query is 31 pixels off in x, just inside the box: 62 is below 64.
    PickManualNotices(atPoint.q, notices, "1", "", outline, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].kind, kPickManualNoticePoint);
    EXPECT_EQ(hits[0].subIndex, 0);
    EXPECT_EQ(hits[0].label, "Manual NTM - Area (Pt:1)");
    EXPECT_EQ(hits[1].kind, kPickManualNotice);
    EXPECT_EQ(hits[1].index, 1);
    // A point hit skips the outline of its notice, and notices without points never reach that
    // test.
    EXPECT_EQ(lineAsked, 0);

    // Away from every point: the outline, then (points only) nothing.
    Query away({60, 160});
    hits.clear();
    // At x = 60 the two reference positions are 40 pixels off, beyond the reach of 32, so only
    // "Area" can answer. Its line is hit first, which leaves the area test unasked.
    PickManualNotices(away.q, notices, "1", "", outline, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].kind, kPickManualNoticeLine);
    EXPECT_EQ(hits[0].subIndex, 2);
    Query pointsOnly({60, 160}, true);
    hits.clear();
    PickManualNotices(pointsOnly.q, notices, "1", "", outline, hits);
    EXPECT_TRUE(hits.empty());

    // A notice of another chart is not offered.
    notices[1]->m_allCharts = 0;
    notices[1]->m_chartDisplayNumber = "2";
    // Both point notices have to move to the other chart: with only the first moved, "Second"
    // would supply a hit in its place.
    notices[2]->m_allCharts = 0;
    notices[2]->m_chartDisplayNumber = "2";
    hits.clear();
    PickManualNotices(atPoint.q, notices, "1", "", outline, hits);
    EXPECT_EQ(hits.size(), 1u);
}

TEST(NoticePicking, CasualtiesInASixteenPixelBox)
{
    TestSettingsDrive drive;
    CCasualty casualties;
    CasualtyDef c;
    c.Reset(0);
    c.name = "Swimmer";
    c.predictedPosition = Deg(51.0, -1.0);
    casualties.casualties.push_back(c);
    // An offset of 7 pixels doubles to 14, below 16; 8 doubles to 16, which is not.
    for (const auto& [x, hit] : {std::pair{107, true}, std::pair{108, false}}) {
        Query query({x, 100});
        std::vector<tagSelectedChartObj> hits;
        PickCasualties(query.q, casualties, hits);
        ASSERT_EQ(hits.size(), hit ? 1u : 0u) << x;
        if (hit) EXPECT_EQ(hits[0].label, "Casualty - Swimmer");
    }
}
