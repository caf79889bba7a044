#pragma once
// The chart window the drawing benchmarks draw on: positions map linearly to window points,
// `pixelsPerDegree` from the top-left corner (lon0, lat0, degrees) of a width x height window.
// Every segment lies wholly on the chart, the worst case of a zoomed-out window.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "charts/ChartMapping.h"

class BenchChart : public IChartMapping {
public:
    BenchChart(double lon0, double lat0, double pixelsPerDegree, int width = 1920, int height = 1080)
        : lon0_(lon0), lat0_(lat0), k_(pixelsPerDegree), width_(width), height_(height)
    {
    }
    bool GeoToScreen(const tagXY& p, POINT& out, bool refuse) override
    {
        constexpr double kDeg = 0.017453292519943;
        const double x = (p.x / kDeg - lon0_) * k_, y = (lat0_ - p.y / kDeg) * k_;
        if (refuse && (x < 0 || y < 0 || x > width_ || y > height_))
            return false;
        out.x = static_cast<int>(std::lround(std::clamp(x, -1e6, 1e6)));
        out.y = static_cast<int>(std::lround(std::clamp(y, -1e6, 1e6)));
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
    // The map never changes: a chart window's between its scrolls and zooms.
    std::uint64_t ViewStamp() const override
    {
        return static_cast<std::uint64_t>(std::llround(lon0_ * 1e6)) * 31 + static_cast<std::uint64_t>(std::llround(lat0_ * 1e6)) * 17 +
               static_cast<std::uint64_t>(std::llround(k_)) + static_cast<std::uint64_t>(width_) * 7 + 1;
    }

private:
    double lon0_, lat0_, k_;
    int width_, height_;
};
