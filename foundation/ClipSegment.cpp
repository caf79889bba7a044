/*
 * Clips a segment by moving its second end to the edges it lies beyond, then computing the first
 * end from that moved point. Both steps use the original dx and dy, so the slope stays that of the
 * unclipped line.
 */
#include "foundation/ClipSegment.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Wide enough for products of differences of already clipped ends: no overflow for any pair
// of 32-bit points.
using Wide = __int128;

std::int32_t ToInt32(Wide v)
{
    return static_cast<std::int32_t>(std::clamp<Wide>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

int ClipSegmentToRect(POINT& first, POINT& second, int left, int top, int right, int bottom)
{
    if (bottom < top)
        std::swap(top, bottom);
    Wide x1 = first.x, y1 = first.y, x2 = second.x, y2 = second.y;
    const Wide dx = x1 - x2;
    const Wide dy = y1 - y2;

    if (dx == 0 && dy == 0)
        return 2;
    // These two tests also guard the divisions below: a vertical segment that passes has x within
    // left and right, so no branch dividing by dx runs. The next test does the same for dy.
    if (dx == 0 && (x2 < left || x2 > right))
        return 1;
    if (dx != 0 && dy == 0 && (y2 < top || y2 > bottom))
        return 1;

    // The second end.
    if (x2 > right) {
        // For (-10,-10) to (110,110) in a 100 by 50 rectangle, this gives (100,100), and the
        // bottom test then gives (50,50).
        y2 += (right - x2) * dy / dx;
        x2 = right;
    }
    if (x2 < left) {
        y2 += (left - x2) * dy / dx;
        x2 = left;
    }
    if (y2 < top) {
        x2 += (top - y2) * dx / dy;
        y2 = top;
    }
    if (y2 > bottom) {
        x2 += (bottom - y2) * dx / dy;
        y2 = bottom;
    }

    // The first end, against the clipped second end.
    if (x1 < left) {
        y1 = y2 + dy * (left - x2) / dx;
        x1 = left;
    }
    if (x1 > right) {
        y1 = y2 + dy * (right - x2) / dx;
        x1 = right;
    }
    if (y1 < top) {
        x1 = x2 + dx * (top - y2) / dy;
        y1 = top;
    }
    if (y1 > bottom) {
        x1 = x2 + dx * (bottom - y2) / dy;
        y1 = bottom;
    }

    // Both ends met at one point, as when the line only touches a corner.
    if (x1 == x2 && y1 == y2)
        return 1;
    first = POINT{ToInt32(x1), ToInt32(y1)};
    second = POINT{ToInt32(x2), ToInt32(y2)};
    return 0;
}
