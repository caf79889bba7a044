#pragma once
// The chart's zoom levels: nineteen magnifications of the image, from ten times (level 0)
// through 1:1 (level 9) to one tenth (level 18), as whole-number ratios over one base so that
// image pixels and zoomed pixels convert exactly in integer arithmetic.
//
// Conversions multiply first and divide second (division truncating toward zero), in 64 bits:
// 25200 times an image column overflows 32 bits beyond about 85,000 pixels.

#include <array>
#include <cstdint>

inline constexpr int kZoomLevelCount = 19;
inline constexpr int kUnitZoomLevel = 9;  // 1:1

// The table of the levels, built once at first use: the base B is the smallest multiple of 10
// that every number from 2 to 9 divides (2520); levels 0-8 hold (10 - L) B, level 9 B, and
// levels 10-18 B / (L - 8).
const std::array<int, kZoomLevelCount>& ChartZoomTable();

// True for a level of the table.
inline bool IsZoomLevel(int level) { return level >= 0 && level < kZoomLevelCount; }

// Zoomed pixels per image pixel at levels up to 1:1 (2 to 10 below level 9); 1 at 1:1 and when
// zoomed out. The scroll position and the view size are whole multiples of it.
int ZoomStepOf(int level);

// Image pixels to zoomed pixels at a level, and back.
int64_t ImageToZoomed(int64_t value, int level);
int64_t ZoomedToImage(int64_t value, int level);

// A 64-bit window or zoomed coordinate as an int, clamped to the int range.
int32_t SaturateToInt(int64_t value);
