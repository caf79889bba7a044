#pragma once
// Clipping a line in window pixels to a rectangle before it is drawn.

#include "foundation/WindowPoint.h"

// Clips the segment first-second to the rectangle (top and bottom are exchanged when bottom <
// top). Each end is clipped in one pass of the four edge tests, so a segment that passes
// beside a corner may come out still outside the rectangle; drawing it then shows nothing.
// Returns 0 when clipped (the ends replaced), 1 when nothing of the segment is left (ends
// unchanged), 2 for a segment of zero length (ends unchanged).
// The arithmetic is exact in wide integers (divisions truncating toward zero), so ends far off
// the screen, as routes and overlays give at a large zoom, clip as well as near ones.
int ClipSegmentToRect(POINT& first, POINT& second, int left, int top, int right, int bottom);
