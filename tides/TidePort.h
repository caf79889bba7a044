#pragma once
// A tidal port as the chart shows it: a position with two texts, an index and a flag, and the
// test of whether a window point lies on its marker. The chart view's search for the object
// under the cursor fills one for each standard or secondary port in view.

#include <cfloat>
#include <cstdint>
#include <string>

#include "foundation/WindowPoint.h"
#include "foundation/XY.h"

class CGeoTiffChart;

class CTidePort {
public:
    // The marker is hit strictly within this many pixels of the port in both directions.
    static constexpr int kHitHalfSize = 8;

    CTidePort() = default;
    virtual ~CTidePort() = default;
    virtual void Copy(const CTidePort& other);

    bool HasPosition() const { return position.x != DBL_MAX && position.y != DBL_MAX; }
    // True when `point` lies strictly within 8 pixels of the port's window point in x and y;
    // false for a port without a position or one the chart cannot place.
    bool HitTest(const POINT& point, CGeoTiffChart& chart) const;

    bool flag = false;
    std::int32_t index = -1;
    std::string firstText;
    std::string secondText;
    tagXY position{DBL_MAX, DBL_MAX};
};
