/*
 * Passes each IChartMapping call straight to one CGeoTiffChart, repacking positions as x, y arrays
 * and turning integer results into bool. It holds no state besides the reference to the chart.
 */
#pragma once
// A chart window's chart as the mapping route and waypoint drawing and hit-testing use.

#include "charts/GeoTiffChart.h"
#include "charts/ChartMapping.h"

class CGeoTiffChartMapping : public IChartMapping {
public:
    explicit CGeoTiffChartMapping(CGeoTiffChart& chart) : chart_(chart) {}
    bool GeoToScreen(const tagXY& position, POINT& point, bool refuseOutside) override
    {
        const double p[2] = {position.x, position.y};
        // Only a result of exactly 1 counts as success; other codes become false.
        return chart_.GeoToScreen(p, &point, refuseOutside ? 1 : 0) == 1;
    }
    bool IsInsideChart(const tagXY& position) override
    {
        const double p[2] = {position.x, position.y};
        return chart_.IsInsideChart(p);
    }
    bool ClipLineToChart(const tagXY& a, const tagXY& b, std::vector<SegmentPart>& pieces) override
    {
        const double p1[2] = {a.x, a.y};
        const double p2[2] = {b.x, b.y};
        // Required by the chart's call, but the interface has no place for it, so it is dropped.
        int count = 0;
        return chart_.ClipLineToChart(p1, p2, pieces, count) == 1;
    }
    bool IsPrinting() const override { return chart_.IsPrinting(); }
    double GetPrintScaleX() const override { return chart_.GetPrintScaleX(); }
    double GetPrintScaleY() const override { return chart_.GetPrintScaleY(); }
    std::uint64_t ViewStamp() const override { return chart_.ViewStamp(); }

private:
    // Not owned: the chart must outlive this adapter.
    CGeoTiffChart& chart_;
};
