#pragma once
// What route and waypoint drawing and hit-testing need of the chart window they draw on:
// positions to window points, a segment cut to the chart's coverage, and the print scale.
// The chart window implements it over its chart (CGeoTiffChart's GeoToScreen,
// ClipLineToChart, IsPrinting and print scale); tests implement it with a plain linear map.

#include <cstdint>
#include <vector>

#include "foundation/PlaneGeometry.h"
#include "foundation/WindowPoint.h"
#include "foundation/XY.h"

class IChartMapping {
public:
    virtual ~IChartMapping() = default;
    // Window point of a position (x longitude, y latitude, radians); with refuseOutside a
    // position outside the chart's coverage is refused. True when converted.
    virtual bool GeoToScreen(const tagXY& position, POINT& point, bool refuseOutside) = 0;
    // Whether GeoToScreen with refuseOutside accepts a position that it converts without: a
    // drawing that has a position's point already asks only this.
    virtual bool IsInsideChart(const tagXY& position)
    {
        POINT point;
        return GeoToScreen(position, point, true);
    }
    // The pieces of the segment a-b inside the chart, in order from a. False when the
    // segment cannot be clipped.
    virtual bool ClipLineToChart(const tagXY& a, const tagXY& b, std::vector<SegmentPart>& pieces) = 0;
    virtual bool IsPrinting() const = 0;
    // Printer pixels per screen pixel (the print scale), valid while printing.
    virtual double GetPrintScaleX() const = 0;
    virtual double GetPrintScaleY() const = 0;
    // A value that stays the same only while the conversions above give the same results (the
    // same chart, outline, zoom, scrolling and window size): a drawing may keep what it worked
    // out from them while it holds. 0, the default, promises nothing and nothing is kept.
    virtual std::uint64_t ViewStamp() const { return 0; }
};
