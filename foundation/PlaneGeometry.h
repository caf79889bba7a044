#pragma once
// Plane geometry that the program draws and decides with: grid bearings and distances,
// rotations, crossings of lines and segments, point-in-polygon and point-near-segment tests,
// and the parts of a segment inside a polygon.
//
// Bearings are grid bearings: 0 along +y (north), increasing clockwise towards +x (east), in
// radians in [0, 2 pi). Doubles work in grid units; POINT and RECT are window pixels.

#include <span>
#include <utility>
#include <vector>

#include "foundation/WindowPoint.h"
#include "foundation/XY.h"

// Bearing and distance from (x1, y1) to (x2, y2); either out may be null. Returns the
// distance. Coincident points give bearing 0 and distance 0.
double GetBearingAndDistance(double x1, double y1, double x2, double y2,
                             double* bearing = nullptr, double* distance = nullptr);

// The point `distance` away from (x, y) along `bearing`.
void OffsetPoint(double x, double y, double distance, double bearing, double& outX, double& outY);

// Turns (x, y) about (cx, cy) by the angle whose sine and cosine are given (counter-clockwise
// for a positive angle in a y-up frame).
void RotatePoint(double& x, double& y, double cx, double cy, double s, double c);

// Turns a symbol point given with y upwards and places it at the window origin (ox, oy) with
// y downwards: x' = ox + trunc(y s + x c), y' = oy - trunc(y c - x s). Returns trunc(y c - x s).
int RotateAndTranslatePoint(POINT& point, int ox, int oy, double s, double c);

// True when the point lies strictly inside the rectangle (edges excluded).
bool IsPointInsideRect(const POINT& point, const RECT& rect);

// Result of IntersectSegments.
enum SEGMENT_CROSSING : int {
    SEGMENTS_PARALLEL = 0,     // no crossing; the crossing out is (0, 0)
    LINES_CROSS_OUTSIDE = 1,   // the lines cross outside at least one segment
    SEGMENTS_CROSS = 2,        // the crossing lies on both segments, ends included
};

// Crossing of the segment (x1, y1)-(x2, y2) with (x3, y3)-(x4, y4). The crossing of the two
// lines goes to the outs whenever they are not parallel.
int IntersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4, double& crossX, double& crossY);
int IntersectSegmentsXY(const tagXY& a1, const tagXY& a2, const tagXY& b1, const tagXY& b2,
                        tagXY& crossing);

// Crossing of the two lines through the segments; false (crossing 0, 0) when parallel.
bool IntersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4, double& crossX, double& crossY);

// One piece of a segment that lies inside a polygon, ordered from the segment's start.
using SegmentPart = std::pair<tagXY, tagXY>;

// The pieces of the segment start-end that lie inside the polygon, in order from the start,
// each with both of its ends. `parts` is replaced. Returns the number of pieces (0 when the
// segment stays outside or the polygon has no vertices).
int ClipSegmentToPolygon(const tagXY& start, const tagXY& end, std::span<const tagXY> polygon,
                         std::vector<SegmentPart>& parts);

// Winding test of a point against a closed polygon (the last vertex joins the first). Points
// on the boundary mostly count as inside, a vertex always. False for fewer than 3 vertices.
bool IsPointInPolygon(double x, double y, std::span<const tagXY> polygon);

// The same rule in window pixels. Products are formed in 64 bits, so vertices far off the
// window (large zoom) are tested as correctly as near ones.
bool IsPointInPolygonInt(int x, int y, std::span<const POINT> polygon);

// True when p lies beside the segment a-b (its foot between the ends, ends included) and no
// more than `distance` pixels from its line. Points beyond either end are never near.
bool IsPointNearSegment(const POINT& p, const POINT& a, const POINT& b, int distance);
