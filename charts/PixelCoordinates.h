#pragma once
// Pixel coordinates computed or read as doubles become ints only after they are tested as
// doubles: converting NaN, an infinity or a value beyond the int range is undefined behaviour
// (on x86 it gives INT_MIN, which slipped past tests for INT_MAX).

#include <climits>
#include <cmath>
#include <cstdint>

// The value cut toward zero, or false when it is not a number or lies outside the int range.
inline bool PixelToInt(double v, int32_t& out)
{
    if (!std::isfinite(v) || v <= static_cast<double>(INT_MIN) - 1.0 || v >= static_cast<double>(INT_MAX))
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

// The value cut toward zero and clamped into [low, high]; NaN gives `low`.
inline int32_t ClampPixelToInt(double v, int32_t low, int32_t high)
{
    if (!(v > low)) return low;  // also NaN
    if (v >= high) return high;
    return static_cast<int32_t>(v);
}
