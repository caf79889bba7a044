#pragma once
// A chart mapping for tests: a plain linear map of a longitude/latitude box onto a window,
// `pixelsPerDegree` both ways, the box's north-west corner at the window origin; positions
// outside the box are refused when asked and segments are cut to the box.

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/PlaneGeometry.h"
#include "charts/ChartMapping.h"

namespace chartview::test {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

class LinearChart : public IChartMapping {
public:
    LinearChart(double west, double north, double east, double south, double pixelsPerDegree)
        : west_(west), north_(north), east_(east), south_(south), scale_(pixelsPerDegree)
    {
    }
    bool Inside(const tagXY& p) const
    {
        const double lon = p.x / kDeg, lat = p.y / kDeg;
        return lon >= west_ && lon <= east_ && lat >= south_ && lat <= north_;
    }
    bool GeoToScreen(const tagXY& p, POINT& out, bool refuseOutside) override
    {
        if (refuseOutside && !Inside(p)) return false;
        out.x = static_cast<int>(std::lround((p.x / kDeg - west_) * scale_));
        out.y = static_cast<int>(std::lround((north_ - p.y / kDeg) * scale_));
        return true;
    }
    tagXY ScreenToGeo(const POINT& p) const { return {(west_ + p.x / scale_) * kDeg, (north_ - p.y / scale_) * kDeg}; }
    bool ClipLineToChart(const tagXY& a, const tagXY& b, std::vector<SegmentPart>& pieces) override
    {
        const std::vector<tagXY> box = {{west_ * kDeg, north_ * kDeg},
                                        {east_ * kDeg, north_ * kDeg},
                                        {east_ * kDeg, south_ * kDeg},
                                        {west_ * kDeg, south_ * kDeg}};
        ClipSegmentToPolygon(a, b, box, pieces);
        return true;
    }
    bool IsPrinting() const override { return false; }
    double GetPrintScaleX() const override { return 1; }
    double GetPrintScaleY() const override { return 1; }

private:
    double west_, north_, east_, south_, scale_;
};

inline tagXY Deg(double lat, double lon) { return {lon * kDeg, lat * kDeg}; }

}  // namespace chartview::test
