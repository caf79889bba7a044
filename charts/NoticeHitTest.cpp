// Finding the manual notice under the cursor: near one of its outline's segments, or inside it.

#include "charts/GeoTiffChart.h"
#include "charts/ManualNotices.h"
#include "foundation/PlaneGeometry.h"

namespace {

constexpr int kNearPixels = 10;

// The window point of a notice point; false when it lies off the chart.
bool ToWindow(CGeoTiffChart& chart, const tagXY& position, POINT& point)
{
    const double lonLat[2] = {position.x, position.y};
    return chart.GeoToScreen(lonLat, &point, 1) == 1;
}

bool NearSegment(CGeoTiffChart& chart, const POINT& point, const tagXY& from, const tagXY& to)
{
    POINT a, b;
    return ToWindow(chart, from, a) && ToWindow(chart, to, b) && IsPointNearSegment(point, a, b, kNearPixels);
}

}  // namespace

int HitTestNoticeLine(const POINT& point, const ManualNtmDef& notice, CGeoTiffChart& chart)
{
    const CXYArray& points = notice.m_points;
    const int n = static_cast<int>(points.size());
    for (int i = 0; i + 1 < n; ++i)
        if (NearSegment(chart, point, points[i], points[i + 1])) return i + 1;
    if (n <= 1) return -1;
    return NearSegment(chart, point, points[n - 1], points[0]) ? n : -1;
}

bool HitTestNoticeArea(const POINT& point, const ManualNtmDef& notice, CGeoTiffChart& chart)
{
    double lonLat[2];
    if (chart.ScreenToGeo(&point, lonLat) != 1) return false;  // off the chart: inside nothing
    if (notice.m_points.size() < 3) return false;
    return IsPointInPolygon(lonLat[0], lonLat[1], notice.m_points);
}
