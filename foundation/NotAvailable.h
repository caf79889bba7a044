#pragma once
// The two markers a stored number can carry instead of a value.

#include <cmath>
#include <limits>

// Never had a value: the largest double. Angle texts show it as an empty field, distances
// and speeds as "n/a".
inline constexpr double kNoValue = std::numeric_limits<double>::max();

// Known to be unavailable: shown as "n/a". A NaN, so no real angle or distance can be taken
// for it; -1 radian (57.3 degrees west) and a cross-track of -1 m are ordinary values.
inline constexpr double kNotAvailable = std::numeric_limits<double>::quiet_NaN();

inline bool IsNotAvailable(double value) { return std::isnan(value); }
