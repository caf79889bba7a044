#pragma once
// Helpers of the target, vessel and range-ring tests: a chart that maps positions to window
// points linearly, and the committed GeodSolve and RhumbSolve reference tables.

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "charts/ChartMapping.h"

#include "tests/support/TestSupport.h"

namespace targets_test {

inline constexpr double kDeg = std::numbers::pi / 180.0;

// A chart whose window point is `pixelsPerDegree` per degree of latitude and longitude from
// its top-left corner (lon0, lat0, degrees); it covers `width` x `height` pixels. Longitudes
// are taken the short way round from lon0, so a chart may straddle the 180 degree meridian.
class LinearChart : public IChartMapping {
public:
    LinearChart(double lon0, double lat0, double pixelsPerDegree, int width = 1000000, int height = 1000000)
        : lon0_(lon0), lat0_(lat0), k_(pixelsPerDegree), width_(width), height_(height)
    {
    }

    bool GeoToScreen(const tagXY& p, POINT& out, bool refuseOutside) override
    {
        double dLon = p.x / kDeg - lon0_;
        dLon = std::remainder(dLon, 360.0);
        const double x = dLon * k_;
        const double y = (lat0_ - p.y / kDeg) * k_;
        out = {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
        return !refuseOutside || (x >= 0 && y >= 0 && x < width_ && y < height_);
    }
    bool ClipLineToChart(const tagXY&, const tagXY&, std::vector<SegmentPart>&) override { return false; }
    bool IsPrinting() const override { return false; }
    double GetPrintScaleX() const override { return 1.0; }
    double GetPrintScaleY() const override { return 1.0; }

    // The exact (unrounded) window y of a latitude in degrees.
    double Y(double latDegrees) const { return (lat0_ - latDegrees) * k_; }

private:
    double lon0_, lat0_, k_;
    int width_, height_;
};

// The linear chart with no edge of its own: a segment lies on it whole.
class UnclippedChart : public LinearChart {
public:
    UnclippedChart(double lon0, double lat0, double pixelsPerDegree) : LinearChart(lon0, lat0, pixelsPerDegree) {}
    bool ClipLineToChart(const tagXY& a, const tagXY& b, std::vector<SegmentPart>& pieces) override
    {
        pieces = {{a, b}};
        return true;
    }
};

// Rows of numbers of a table in instruments/testdata; '#' lines are notes.
inline std::vector<std::vector<double>> ReadReferenceTable(const std::string& name)
{
    return quorl::test::ReadNumberTable(std::string(QUORL_SOURCE_DIR) + "/instruments/testdata/" + name);
}

// The difference of two bearings in radians, in (-pi, pi].
inline double AngleDifference(double a, double b) { return std::remainder(a - b, 2.0 * std::numbers::pi); }

}  // namespace targets_test
