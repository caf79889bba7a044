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

// The drawing resources every marker shares: the two bitmaps, and the pen and font that follow
// the display mode. The drawing layer supplies them (tides/qt) so this class stays free of the
// window system; without them markers only hit-test.
class ITidePortResources {
public:
    virtual ~ITidePortResources() = default;
    virtual void LoadBitmaps() = 0;
    virtual void ReleaseBitmaps() = 0;
    virtual void CreatePenAndFont() = 0;
    virtual void DeletePenAndFont() = 0;
};

class CTidePort {
public:
    // The marker is hit strictly within this many pixels of the port in both directions.
    static constexpr int kHitHalfSize = 8;

    // The first marker loads the shared bitmaps and makes the pen and font; the last one to go
    // releases them all.
    CTidePort();
    CTidePort(const CTidePort& other);
    CTidePort& operator=(const CTidePort& other) = default;
    virtual ~CTidePort();
    virtual void Copy(const CTidePort& other);

    // Installs the shared resources (null removes them); resources already made by the one
    // they replace are released first. Returns the previous ones.
    static ITidePortResources* SetResources(ITidePortResources* resources);
    static int InstanceCount();
    // Makes the pen and font again (after a display-mode change) while any marker exists.
    static void RefreshResources();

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
