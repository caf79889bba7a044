#include "foundation/PlaneGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The winding rule shared by the double and the integer polygon tests. For every edge from
// the previous vertex q to the vertex p, isLeft tells on which side of the edge the point
// lies; upward edges with the point on their left count +1 and downward edges with the point
// on or right of them -1, horizontally and likewise vertically. The point is inside when
// either count is not 0 or it equals a vertex.
template <typename Number, typename Vertex>
bool WindingTest(Number x, Number y, std::span<const Vertex> polygon)
{
    if (polygon.size() < 3)
        return false;
    int horizontal = 0;
    int vertical = 0;
    const Vertex* q = &polygon.back();
    for (const Vertex& p : polygon) {
        const Number px = p.x, py = p.y, qx = q->x, qy = q->y;
        if (px == x && py == y)
            return true;
        const Number isLeft = (px - qx) * (y - qy) - (x - qx) * (py - qy);
        if (qy <= y && y < py && isLeft > 0)
            ++horizontal;
        else if (py <= y && y < qy && isLeft <= 0)
            --horizontal;
        if (px <= x && x < qx && isLeft > 0)
            ++vertical;
        else if (qx <= x && x < px && isLeft <= 0)
            --vertical;
        q = &p;
    }
    return horizontal != 0 || vertical != 0;
}

}  // namespace

double GetBearingAndDistance(double x1, double y1, double x2, double y2, double* bearing,
                             double* distance)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (bearing) {
        double b = (dx == 0.0 && dy == 0.0) ? 0.0 : std::atan2(dx, dy);
        if (b < 0.0)
            b += kTwoPi;
        *bearing = b;
    }
    if (distance)
        *distance = d;
    return d;
}

void OffsetPoint(double x, double y, double distance, double bearing, double& outX, double& outY)
{
    outX = x + std::sin(bearing) * distance;
    outY = y + std::cos(bearing) * distance;
}

void RotatePoint(double& x, double& y, double cx, double cy, double s, double c)
{
    const double dx = x - cx;
    const double dy = y - cy;
    x = dx * c - dy * s + cx;
    y = dx * s + dy * c + cy;
}

int RotateAndTranslatePoint(POINT& point, int ox, int oy, double s, double c)
{
    const double x = point.x;
    const double y = point.y;
    const int across = static_cast<int>(std::trunc(y * s + x * c));
    const int up = static_cast<int>(std::trunc(y * c - x * s));
    point.x = ox + across;
    point.y = oy - up;
    return up;
}

bool IsPointInsideRect(const POINT& point, const RECT& rect)
{
    return rect.left < point.x && point.x < rect.right && rect.top < point.y && point.y < rect.bottom;
}

int IntersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4, double& crossX, double& crossY)
{
    const double dx1 = x2 - x1;
    const double dy1 = y2 - y1;
    const double denominator = (y4 - y3) * dx1 - (x4 - x3) * dy1;
    if (denominator == 0.0) {
        crossX = 0.0;
        crossY = 0.0;
        return SEGMENTS_PARALLEL;
    }
    const double ua = ((x3 - x1) * (y4 - y3) - (y3 - y1) * (x4 - x3)) / denominator;
    const double ub = ((x3 - x1) * dy1 - (y3 - y1) * dx1) / denominator;
    crossX = x1 + ua * dx1;
    crossY = y1 + ua * dy1;
    const bool onBoth = ua >= 0.0 && ua <= 1.0 && ub >= 0.0 && ub <= 1.0;
    return onBoth ? SEGMENTS_CROSS : LINES_CROSS_OUTSIDE;
}

int IntersectSegmentsXY(const tagXY& a1, const tagXY& a2, const tagXY& b1, const tagXY& b2,
                        tagXY& crossing)
{
    return IntersectSegments(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, crossing.x, crossing.y);
}

bool IntersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4, double& crossX, double& crossY)
{
    return IntersectSegments(x1, y1, x2, y2, x3, y3, x4, y4, crossX, crossY) != SEGMENTS_PARALLEL;
}

// The segment is cut at every point where it crosses an edge; each piece between two
// neighbouring cuts is then wholly inside or wholly outside, and its midpoint says which.
// Neighbouring inside pieces join. Unlike pairing cuts off as entries and exits, this stays
// right where the segment passes through a vertex (two edges report the same cut) or touches
// the outline without entering, and every piece it gives has both ends.
int ClipSegmentToPolygon(const tagXY& start, const tagXY& end, std::span<const tagXY> polygon,
                         std::vector<SegmentPart>& parts)
{
    parts.clear();
    if (polygon.empty())
        return 0;

    const double length = GetBearingAndDistance(start.x, start.y, end.x, end.y);
    if (length == 0.0) {
        if (IsPointInPolygon(start.x, start.y, polygon))
            parts.emplace_back(start, end);
        return static_cast<int>(parts.size());
    }

    struct Cut {
        double distance;
        tagXY point;
    };
    std::vector<Cut> cuts{{0.0, start}};
    const tagXY* previous = &polygon.back();
    for (const tagXY& vertex : polygon) {
        tagXY crossing;
        if (IntersectSegmentsXY(start, end, *previous, vertex, crossing) == SEGMENTS_CROSS) {
            const double d = GetBearingAndDistance(start.x, start.y, crossing.x, crossing.y);
            if (d > 0.0 && d < length)
                cuts.push_back({d, crossing});
        }
        previous = &vertex;
    }
    std::sort(cuts.begin() + 1, cuts.end(),
              [](const Cut& a, const Cut& b) { return a.distance < b.distance; });

    // Cuts closer than this are one cut (a vertex reported by both of its edges); the ends of
    // the segment win over a cut that lies on them.
    const double same = length * 1e-12;
    std::vector<Cut> merged{cuts.front()};
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        if (cuts[i].distance - merged.back().distance > same)
            merged.push_back(cuts[i]);
    }
    if (length - merged.back().distance <= same && merged.size() > 1)
        merged.back() = {length, end};
    else
        merged.push_back({length, end});

    bool lastInside = false;
    for (std::size_t i = 0; i + 1 < merged.size(); ++i) {
        const Cut& from = merged[i];
        const Cut& to = merged[i + 1];
        const double t = (from.distance + to.distance) / (2.0 * length);
        const bool inside = IsPointInPolygon(start.x + t * (end.x - start.x),
                                             start.y + t * (end.y - start.y), polygon);
        if (inside && lastInside)
            parts.back().second = to.point;
        else if (inside)
            parts.emplace_back(from.point, to.point);
        lastInside = inside;
    }
    return static_cast<int>(parts.size());
}

bool IsPointInPolygon(double x, double y, std::span<const tagXY> polygon)
{
    return WindingTest<double>(x, y, polygon);
}

bool IsPointInPolygonInt(int x, int y, std::span<const POINT> polygon)
{
    return WindingTest<std::int64_t>(x, y, polygon);
}

bool IsPointNearSegment(const POINT& p, const POINT& a, const POINT& b, int distance)
{
    double bearing = 0.0;
    const double length = GetBearingAndDistance(a.x, a.y, b.x, b.y, &bearing);
    const double s = std::sin(bearing);
    const double c = std::cos(bearing);
    const double dx = static_cast<double>(p.x) - a.x;
    const double dy = static_cast<double>(p.y) - a.y;
    const double along = c * dy + s * dx;
    if (along < 0.0 || along > length)
        return false;
    const double across = std::fabs(c * dx - s * dy);
    return static_cast<double>(distance) >= std::trunc(across);
}
