#pragma once
// Speed and course over ground from the recent fixes: straight lines fitted by least squares
// to the north and east distances from the oldest fix against time, over a window of the
// last 10 fixes. The distances are taken on the ellipsoid's meridian and prime-vertical
// radii of curvature at the oldest fix (a local flat-earth approximation): over the few
// hundred metres a window covers at sea the error is far below that of the fixes themselves
// (under 1e-6 relative for 1 km at mid latitudes).

#include <vector>

#include "foundation/XY.h"

class CComputeSOGandCOG : public std::vector<tagXYZ> {
public:
    static constexpr int kDefaultWindow = 10;

    // Appends the fix (x longitude, y latitude in radians, z the program clock in seconds),
    // drops the oldest beyond the window, and gives the speed in m/s and the course in
    // degrees true (0 to 360); both 0 with fewer than 3 fixes or when their times coincide.
    // `a` and `e2` are the ellipsoid's semi-major axis (m) and squared eccentricity.
    void AddFix(double a, double e2, double longitude, double latitude, double time,
                double& speed, double& course);

    int m_windowSize = kDefaultWindow;
};
