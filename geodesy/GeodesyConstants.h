#pragma once
// Constants the geodesy formulas share.

#include <numbers>

namespace geodesy {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2;
constexpr double kTwoPi = 2 * std::numbers::pi;
// Exact degree and arc-second factors: a truncated factor would move a position by up to a
// micrometre, which the exact geodesic would otherwise resolve.
constexpr double kDegree = std::numbers::pi / 180;
constexpr double kArcSecond = kDegree / 3600;

// Geodetic iterations stop when the change falls to 0.001 arc-second.
constexpr double kTolerance = 4.848136811095278e-9;

// Brings an angle into [0, 2 pi).
double NormaliseBearing(double angle);
// Brings an angle into [-pi, pi].
double NormaliseLongitude(double angle);

}  // namespace geodesy
