#pragma once
// For drawing tests of the overlay layers: a chart mapping that places longitude and latitude
// linearly on an image (the north-west corner given in degrees at the image origin, one scale
// both ways) and passes every segment through whole, and a pixel count over an image area. The
// test passes the radians-per-degree constant it builds its positions with, so that positions on
// a pixel's edge round the same way in the test and in the mapping.

#include <QColor>
#include <QImage>
#include <QRect>
#include <cmath>
#include <vector>

#include "charts/ChartMapping.h"

namespace overlays::test {

class PlainLinearChart : public IChartMapping {
public:
    PlainLinearChart(double westDegrees, double northDegrees, double pixelsPerDegree, double radiansPerDegree)
        : west_(westDegrees), north_(northDegrees), scale_(pixelsPerDegree), radian_(radiansPerDegree)
    {
    }
    bool GeoToScreen(const tagXY& p, POINT& out, bool) override
    {
        out.x = static_cast<int>(std::lround((p.x / radian_ - west_) * scale_));
        out.y = static_cast<int>(std::lround((north_ - p.y / radian_) * scale_));
        return true;
    }
    bool ClipLineToChart(const tagXY& a, const tagXY& b, std::vector<SegmentPart>& pieces) override
    {
        pieces = {{a, b}};
        return true;
    }
    bool IsPrinting() const override { return false; }
    double GetPrintScaleX() const override { return 1.0; }
    double GetPrintScaleY() const override { return 1.0; }

private:
    double west_, north_, scale_, radian_;
};

// Pixels of the area (cut to the image) whose colour is not `colour`.
inline int CountNot(const QImage& image, QRect area, QColor colour)
{
    int n = 0;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) != colour ? 1 : 0;
    return n;
}

}  // namespace overlays::test
