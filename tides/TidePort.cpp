#include "tides/TidePort.h"

#include <cstdlib>

#include "charts/GeoTiffChart.h"

void CTidePort::Copy(const CTidePort& other)
{
    flag = other.flag;
    index = other.index;
    firstText = other.firstText;
    secondText = other.secondText;
    position = other.position;
}

bool CTidePort::HitTest(const POINT& point, CGeoTiffChart& chart) const
{
    if (!HasPosition())
        return false;
    const double p[2] = {position.x, position.y};
    POINT at;
    if (chart.GeoToScreen(p, &at, 0) != 1)
        return false;
    return std::abs(static_cast<long long>(point.x) - at.x) < kHitHalfSize &&
           std::abs(static_cast<long long>(point.y) - at.y) < kHitHalfSize;
}
