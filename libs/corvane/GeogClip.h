#pragma once
// Clipping in grid units before anything reaches the window: a segment against the view's
// visible limits, and a polygon against another (the view's extents rectangle) by the
// Greiner-Hormann method, with the point-in-polygon test the polygon clipper decides with.

#include <limits>
#include <vector>

#include "foundation/XY.h"

namespace corvane {

enum CLIP_RESULT : int { CLIP_VISIBLE = 0, CLIP_OUTSIDE = 1, CLIP_ZERO_LENGTH = 2 };

// Clips the segment (x1, y1)-(x2, y2) to the rectangle in place (the two y limits are
// exchanged first when ymin > ymax). 0 with the clipped segment written back, 1 when nothing
// is visible, 2 for a segment of zero length.
int ClipGridSegment(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax,
                    double ymax);

// Ends every polygon of ClipPolygonToPolygon's output.
inline constexpr double kPolygonSeparator = std::numeric_limits<double>::max();
inline bool IsPolygonSeparator(const tagXY& p)
{
    return p.x == kPolygonSeparator && p.y == kPolygonSeparator;
}

// The parts of the subject polygon inside the clip polygon, one after the other, each closed
// by its first vertex again and followed by a separator point. 1 when polygons were produced,
// 0 when nothing is visible, -1 (no output) for an empty argument, when memory ran out, or for
// a degenerate case that nudging vertices by the tolerance cannot resolve.
int ClipPolygonToPolygon(const tagXY* clip, int clipCount, const tagXY* subject, int subjectCount,
                         std::vector<tagXY>& out, double tolerance);

// The point against the ring of edges between consecutive points (the last joined to the
// first); inside also when it equals a vertex exactly.
bool IsVertexInside(const tagXY& point, const std::vector<tagXY>& ring);

// False for fewer than 3 points; else the program's winding test of the grid point.
bool IsPointInXYArray(const tagXY& point, const CXYArray& polygon);

}  // namespace corvane
