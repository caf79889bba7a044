/*
 * Turns a sliding window of fixes into a speed and course. Each call adds a fix, trims the oldest,
 * projects the rest to metres north and east of the oldest one, and fits both distances against
 * time; the two slopes are the velocity, whose length and bearing are the results.
 */
#include "instruments/ComputeSogCog.h"

#include <cmath>
#include <numbers>

#include "foundation/AngleText.h"
#include "foundation/LineFit.h"
#include "foundation/PlaneGeometry.h"

namespace {

// Longitude difference folded into (-pi, pi], so a track across the 180th meridian does not
// jump by a whole turn.
double LongitudeDifference(double longitude, double from)
{
    // From 179.9 to -179.9 degrees the plain difference is -359.8; the remainder gives 0.2.
    double d = std::remainder(longitude - from, 2.0 * std::numbers::pi);
    if (d <= -std::numbers::pi)
        d += 2.0 * std::numbers::pi;
    return d;
}

}  // namespace

void CComputeSOGandCOG::AddFix(double a, double e2, double longitude, double latitude,
                               double time, double& speed, double& course)
{
    push_back({longitude, latitude, time});
    // A window below 1 counts as 1. Any window below 3 never gives a speed, because the trimmed
    // list stays under the three fixes needed.
    const std::size_t window = m_windowSize > 0 ? static_cast<std::size_t>(m_windowSize) : 1;
    if (size() > window)
        erase(begin(), begin() + static_cast<std::ptrdiff_t>(size() - window));
    // Set before the early returns, so each of them leaves 0 and not the caller's old values.
    speed = 0.0;
    course = 0.0;
    if (size() < 3)
        return;

    const tagXYZ& first = front();
    const double s = std::sin(first.y);
    const double w = 1.0 - e2 * s * s;
    const double meridional = a * (1.0 - e2) / std::pow(w, 1.5);
    const double primeVertical = w > 0.0 ? a / std::sqrt(w) : 0.0;
    const double eastScale = primeVertical * std::cos(first.y);

    CLineFit north;
    CLineFit east;
    for (const tagXYZ& p : *this) {
        north.Add(p.z - first.z, (p.y - first.y) * meridional);
        east.Add(p.z - first.z, LongitudeDifference(p.x, first.x) * eastScale);
    }
    double vN = 0.0, vE = 0.0, intercept = 0.0;
    if (north.Solve(vN, intercept) != LINE_FIT_OK || east.Solve(vE, intercept) != LINE_FIT_OK)
        return;
    double bearing = 0.0;
    GetBearingAndDistance(0.0, 0.0, vE, vN, &bearing, &speed);
    course = bearing * kDegreesPerRadian;
}
