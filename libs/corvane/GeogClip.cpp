/*
 * Cuts segments and polygons down to a region in grid coordinates. Segments are cut directly by
 * slope. For polygons, both outlines become linked lists in one pool, each crossing is inserted
 * into both lists as a pair of twins, the crossings are marked as entering or leaving, and the
 * result is traced by switching lists at every crossing. The order matters: the scan must finish
 * without a vertex on an edge before the marking, and the marking and the reading of the vertices
 * need open lists, so the rings are closed last. The inside tests decide the first mark, and the
 * whole answer when nothing crosses.
 */
#include "libs/corvane/GeogClip.h"

#include <cmath>
#include <new>
#include <span>
#include <utility>

#include "foundation/PlaneGeometry.h"

namespace corvane {

int ClipGridSegment(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax,
                    double ymax)
{
    // Only the y limits may come in either order; xmin must not exceed xmax.
    if (ymin > ymax)
        std::swap(ymin, ymax);
    // Taken from the original ends and kept, so every later cut uses the same slope although the
    // ends move.
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (dx == 0.0 && dy == 0.0)
        return CLIP_ZERO_LENGTH;
    // A vertical segment beside the limits has to be refused here: the cuts below would pull it
    // sideways onto the edge and report it as visible. The next test does the same for a
    // horizontal one.
    if (dx == 0.0 && (x1 < xmin || x1 > xmax))
        return CLIP_OUTSIDE;
    if (dy == 0.0 && (y1 < ymin || y1 > ymax))
        return CLIP_OUTSIDE;
    // Along the other axis, by the slope; a zero difference moves nothing.
    const auto alongX = [&](double distance) { return dx == 0.0 ? 0.0 : distance * dy / dx; };
    const auto alongY = [&](double distance) { return dy == 0.0 ? 0.0 : distance * dx / dy; };

    // The start is moved first, one limit after the other, each cut working on the point the last
    // one left. For (12, 5)-(5, 12) and limits 0 to 10, x is 2 too large, so the start slides
    // along the slope to (10, 7).
    double sx = x1, sy = y1;
    if (sx > xmax) {
        sy += alongX(xmax - sx);
        sx = xmax;
    }
    if (sx < xmin) {
        sy += alongX(xmin - sx);
        sx = xmin;
    }
    if (sy < ymin) {
        sx += alongY(ymin - sy);
        sy = ymin;
    }
    if (sy > ymax) {
        sx += alongY(ymax - sy);
        sy = ymax;
    }
    // The end is worked out from the moved start, which is still on the segment's line. In the
    // same example y = 12 is above 10, so x becomes 10 + (10 - 7) * -7 / 7 = 7 and the end is (7,
    // 10).
    double ex = x2, ey = y2;
    if (ex < xmin) {
        ey = sy + alongX(xmin - sx);
        ex = xmin;
    }
    if (ex > xmax) {
        ey = sy + alongX(xmax - sx);
        ex = xmax;
    }
    if (ey < ymin) {
        ex = sx + alongY(ymin - sy);
        ey = ymin;
    }
    if (ey > ymax) {
        ex = sx + alongY(ymax - sy);
        ey = ymax;
    }
    // A line that passes beside a corner has both ends pushed to the same point, so nothing of it
    // is visible.
    if (ex == sx && ey == sy)
        return CLIP_OUTSIDE;
    // The arguments are written only here; with the other two results the caller's segment is
    // unchanged.
    x1 = sx;
    y1 = sy;
    x2 = ex;
    y2 = ey;
    return CLIP_VISIBLE;
}

// Counts signed crossings along two rays from the point, one towards greater x (countA) and one
// towards greater y (countB); a count other than zero on either means inside. The sign follows the
// edge's direction, so the ring may run either way round. For (5, 5) in the square 0 to 10 listed
// clockwise, the right edge makes countA -1 and the top edge makes countB -1.
bool IsVertexInside(const tagXY& point, const std::vector<tagXY>& ring)
{
    const double px = point.x, py = point.y;
    int countA = 0, countB = 0;
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const tagXY& a = ring[i];
        const tagXY& b = ring[(i + 1) % n];
        if (a.x == px && a.y == py)
            return true;
        const double xi = a.x, yi = a.y, xj = b.x, yj = b.y;
        const double k = (py - yi) * (xj - xi) - (yj - yi) * (px - xi);
        // The ranges are half open, so a vertex level with the point is counted for one of its two
        // edges, not for both.
        if (py >= yi && py < yj) {
            if (k > 0)
                ++countA;
        } else if (py < yi && py >= yj) {
            if (k <= 0)
                --countA;
        }
        const double k2 = (yj - yi) * (px - xi) - (py - yi) * (xj - xi);
        if (px < xi) {
            if (k2 < 0 && px >= xj)
                ++countB;
        } else if (px < xj && k2 >= 0) {
            --countB;
        }
    }
    return countA != 0 || countB != 0;
}

bool IsPointInXYArray(const tagXY& point, const CXYArray& polygon)
{
    if (polygon.size() < 3)
        return false;
    // The span needs its points next to each other in memory, which the vector guarantees.
    const std::vector<tagXY> copy(polygon.begin(), polygon.end());
    return IsPointInPolygon(point.x, point.y, std::span<const tagXY>(copy));
}

namespace {

// One vertex of a polygon's list: a vertex of its own, or a crossing shared with the other
// polygon's list (the twin is its neighbour).
struct ClipVertexDef {
    double x = 0.0, y = 0.0;
    // Indices into the pool; -1 means there is no such node.
    int next = -1, prev = -1;
    int neighbour = -1;
    int entry = 0;  // 1 entering the other polygon, 0 leaving it
    bool intersection = false;
    bool visited = false;
    double alpha = 0.0;  // where a crossing lies along its edge, 0 to 1
};

// Both lists live in one pool, addressed by index; each list starts at its head.
class ClipLists {
public:
    // Nodes are only added at the end and never erased, so an index stays good for the whole run,
    // while a reference into the vector may dangle after the next push_back.
    std::vector<ClipVertexDef> nodes;

    int Append(int head, double x, double y)
    {
        nodes.push_back({});
        const int index = static_cast<int>(nodes.size()) - 1;
        nodes[index].x = x;
        nodes[index].y = y;
        if (head < 0) {
            nodes[index].next = nodes[index].prev = -1;
            return index;
        }
        int last = head;
        while (nodes[last].next >= 0)
            last = nodes[last].next;
        nodes[last].next = index;
        nodes[index].prev = last;
        return index;
    }

    // A list of the points closed by a copy of its first point.
    int Build(const tagXY* points, int count)
    {
        int head = -1;
        int last = -1;
        // One step more than there are points: the modulo brings back the first point as the
        // closing copy, so the last edge is also a pair of linked nodes.
        for (int i = 0; i <= count; ++i) {
            const tagXY& p = points[i % count];
            nodes.push_back({});
            const int index = static_cast<int>(nodes.size()) - 1;
            nodes[index].x = p.x;
            nodes[index].y = p.y;
            nodes[index].prev = last;
            if (last >= 0)
                nodes[last].next = index;
            else
                head = index;
            last = index;
        }
        return head;
    }

    // The next vertex of the input polygon, passing over crossings already inserted, so the scan
    // keeps working on whole input edges. Returns -1 from the closing copy, where the list ends.
    int NextOriginal(int index) const
    {
        int i = nodes[index].next;
        while (i >= 0 && nodes[i].intersection)
            i = nodes[i].next;
        return i;
    }

    // Puts a crossing between the input polygon's vertices `from` and `to`, ordered by alpha.
    void InsertBetween(int node, int from, int to)
    {
        int after = from;
        int i = nodes[from].next;
        // With crossings at 0.2 and 0.7 on the edge, one at 0.5 stops before 0.7 and is linked in
        // after 0.2.
        while (i != to && nodes[i].intersection && nodes[i].alpha < nodes[node].alpha) {
            after = i;
            i = nodes[i].next;
        }
        nodes[node].prev = after;
        nodes[node].next = nodes[after].next;
        if (nodes[after].next >= 0)
            nodes[nodes[after].next].prev = node;
        nodes[after].next = node;
    }

    void RemoveIntersections(int head)
    {
        for (int i = head; i >= 0;) {
            const int next = nodes[i].next;
            if (nodes[i].intersection) {
                // A crossing always has a predecessor, because the head of each list is an input
                // vertex. The node is only unlinked; it stays in the pool, out of reach of the
                // list.
                nodes[nodes[i].prev].next = nodes[i].next;
                if (nodes[i].next >= 0)
                    nodes[nodes[i].next].prev = nodes[i].prev;
            }
            i = next;
        }
    }

    // Gives the vertices where the nudging left them. It runs until the -1 at the end, so the list
    // must not have been closed into a ring yet.
    std::vector<tagXY> Originals(int head) const
    {
        std::vector<tagXY> points;
        for (int i = head; i >= 0; i = nodes[i].next)
            if (!nodes[i].intersection)
                points.push_back({nodes[i].x, nodes[i].y});
        if (!points.empty())
            points.pop_back();  // the closing copy
        return points;
    }

    // The closing copy leaves the list, whose ends are then joined into a ring.
    void CloseRing(int head)
    {
        int last = head;
        while (nodes[last].next >= 0)
            last = nodes[last].next;
        // Crossings on the last edge stand before the closing copy, so they remain in the ring
        // when the copy is dropped.
        const int beforeLast = nodes[last].prev;
        nodes[beforeLast].next = head;
        nodes[head].prev = beforeLast;
        nodes[last].next = nodes[last].prev = -1;
    }
};

double Distance(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

// The scan of every subject edge against every clip edge. False when a crossing fell on a
// vertex: the vertex has been nudged (or could not be) and the scan must start again.
enum class ScanResult { kDone, kNudged, kStuck };

ScanResult FindIntersections(ClipLists& lists, int subject, int clip, double tolerance)
{
    // After the first degenerate crossing no more are inserted in this pass, since its result is
    // thrown away; the scan goes on only to nudge further vertices.
    bool degenerate = false;
    bool moved = false;
    for (int s1 = subject; s1 >= 0;) {
        const int s2 = lists.NextOriginal(s1);
        if (s2 < 0)
            break;
        for (int c1 = clip; c1 >= 0;) {
            const int c2 = lists.NextOriginal(c1);
            if (c2 < 0)
                break;
            // Read again for each pair, so a vertex nudged a moment ago is used at its new place.
            const double x1 = lists.nodes[s1].x, y1 = lists.nodes[s1].y;
            const double x2 = lists.nodes[s2].x, y2 = lists.nodes[s2].y;
            const double x3 = lists.nodes[c1].x, y3 = lists.nodes[c1].y;
            const double x4 = lists.nodes[c2].x, y4 = lists.nodes[c2].y;
            const double l = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
            // Zero for parallel edges and for an edge without length, such as the one made when
            // the caller's polygon already repeats its first point.
            if (l != 0.0) {
                // ua is the crossing's fraction along the subject edge and ub along the clip edge.
                // For (80, 40)-(120, 40) against (100, 100)-(100, 0), l is -4000, ua 0.5 and ub
                // 0.6: the crossing is (100, 40).
                const double ua = ((x3 - x1) * (y4 - y3) - (y3 - y1) * (x4 - x3)) / l;
                const double ub = ((x3 - x1) * (y2 - y1) - (y3 - y1) * (x2 - x1)) / l;
                if (ua >= 0.0 && ua <= 1.0 && ub >= 0.0 && ub <= 1.0) {
                    if (ua == 0.0 || ua == 1.0) {
                        // The crossing is a subject vertex lying on a clip edge: move it off.
                        degenerate = true;
                        ClipVertexDef& v = lists.nodes[ua == 0.0 ? s1 : s2];
                        // A vertex is moved only off an edge parallel to an axis, across that
                        // edge. On a slanted edge neither test holds and moved is not set here.
                        if (v.y == y3 && v.y == y4) {
                            v.y += tolerance;
                            moved = true;
                        }
                        if (v.x == x3 && v.x == x4) {
                            v.x += tolerance;
                            moved = true;
                        }
                        // The list's closing copy follows its first vertex.
                        if (ua == 0.0 && s1 == subject) {
                            int last = subject;
                            while (lists.nodes[last].next >= 0)
                                last = lists.nodes[last].next;
                            lists.nodes[last].x = lists.nodes[subject].x;
                            lists.nodes[last].y = lists.nodes[subject].y;
                        }
                    } else if (ub == 0.0 || ub == 1.0) {
                        // The subject edge runs through a clip corner: move its start off the
                        // line so that it passes beside the corner.
                        degenerate = true;
                        lists.nodes[s1].x += tolerance;
                        lists.nodes[s1].y += tolerance;
                        moved = true;
                        if (s1 == subject) {
                            int last = subject;
                            while (lists.nodes[last].next >= 0)
                                last = lists.nodes[last].next;
                            lists.nodes[last].x = lists.nodes[subject].x;
                            lists.nodes[last].y = lists.nodes[subject].y;
                        }
                    } else if (!degenerate) {
                        const double px = x1 + ua * (x2 - x1);
                        const double py = y1 + ua * (y2 - y1);
                        ClipVertexDef a, b;
                        a.x = b.x = px;
                        a.y = b.y = py;
                        a.intersection = b.intersection = true;
                        const double sLength = Distance(x1, y1, x2, y2);
                        const double cLength = Distance(x3, y3, x4, y4);
                        a.alpha = sLength > 0.0 ? Distance(x1, y1, px, py) / sLength : 0.0;
                        b.alpha = cLength > 0.0 ? Distance(x3, y3, px, py) / cLength : 0.0;
                        // The twins take neighbouring places in the pool and name each other by
                        // index, which lets the trace change from one polygon to the other.
                        lists.nodes.push_back(a);
                        const int ia = static_cast<int>(lists.nodes.size()) - 1;
                        lists.nodes.push_back(b);
                        const int ib = ia + 1;
                        lists.nodes[ia].neighbour = ib;
                        lists.nodes[ib].neighbour = ia;
                        lists.InsertBetween(ia, s1, s2);
                        lists.InsertBetween(ib, c1, c2);
                    }
                }
            }
            c1 = c2;
        }
        s1 = s2;
    }
    if (!degenerate)
        return ScanResult::kDone;
    // If no vertex moved, another pass would meet the same crossing again, so the caller gives up
    // instead of repeating it.
    return moved ? ScanResult::kNudged : ScanResult::kStuck;
}

void MarkEntries(ClipLists& lists, int head, bool firstInside)
{
    // From a first vertex inside the other polygon the first crossing must leave it (0); from
    // outside it must enter (1). After that the crossings alternate.
    int flag = firstInside ? 0 : 1;
    for (int i = head; i >= 0; i = lists.nodes[i].next) {
        if (lists.nodes[i].intersection) {
            lists.nodes[i].entry = flag;
            flag = 1 - flag;
        }
    }
}

int Clip(const tagXY* clip, int clipCount, const tagXY* subject, int subjectCount, std::vector<tagXY>& out,
         double tolerance)
{
    ClipLists lists;
    lists.nodes.reserve(static_cast<std::size_t>(clipCount + subjectCount) * 2 + 16);
    const int s = lists.Build(subject, subjectCount);
    const int c = lists.Build(clip, clipCount);

    // Each pass that meets a vertex on an edge moves it and starts again; a polygon with
    // more vertices on edges than passes allowed is not drawn rather than looped on forever.
    const int maxPasses = subjectCount + 8;
    bool done = false;
    for (int pass = 0; pass < maxPasses && !done; ++pass) {
        switch (FindIntersections(lists, s, c, tolerance)) {
        case ScanResult::kDone:
            done = true;
            break;
        case ScanResult::kNudged:
            // The crossings found so far belong to the positions before the nudge, so both lists
            // go back to their input vertices, which keep their new places.
            lists.RemoveIntersections(s);
            lists.RemoveIntersections(c);
            break;
        case ScanResult::kStuck:
            return -1;
        }
    }
    if (!done)
        return -1;

    const std::vector<tagXY> subjectRing = lists.Originals(s);
    const std::vector<tagXY> clipRing = lists.Originals(c);
    // Tested on the nudged vertices, the same ones the crossings were computed from, so that the
    // marks fit the crossings.
    const bool subjectFirstInside = IsVertexInside(subjectRing.front(), clipRing);
    const bool clipFirstInside = IsVertexInside(clipRing.front(), subjectRing);
    MarkEntries(lists, s, subjectFirstInside);
    MarkEntries(lists, c, clipFirstInside);
    lists.CloseRing(s);
    lists.CloseRing(c);

    std::vector<std::vector<tagXY>> polygons;
    // Each turn traces one piece, starting at the first subject crossing not yet used, and the
    // loop ends when none is left. The square (80, 40), (120, 40), (120, 60), (80, 60) against
    // limits 0 to 100 starts at (100, 40), goes back over (80, 40) and (80, 60) to (100, 60),
    // changes to the clip list and arrives at the start.
    for (;;) {
        int start = -1;
        int i = s;
        do {
            if (lists.nodes[i].intersection && !lists.nodes[i].visited) {
                start = i;
                break;
            }
            i = lists.nodes[i].next;
        } while (i != s);
        if (start < 0)
            break;
        std::vector<tagXY> polygon;
        int current = start;
        polygon.push_back({lists.nodes[current].x, lists.nodes[current].y});
        while (!lists.nodes[current].visited) {
            lists.nodes[current].visited = true;
            lists.nodes[lists.nodes[current].neighbour].visited = true;
            // Following the list from an entering crossing, or going back from a leaving one,
            // keeps the path inside the other polygon.
            const bool forward = lists.nodes[current].entry == 1;
            do {
                current = forward ? lists.nodes[current].next : lists.nodes[current].prev;
                if (lists.nodes[current].intersection && lists.nodes[current].visited)
                    break;  // back where the polygon started
                polygon.push_back({lists.nodes[current].x, lists.nodes[current].y});
            } while (!lists.nodes[current].intersection);
            if (lists.nodes[current].visited)
                break;
            // Only this twin is marked. Were its neighbour marked here as well, the outer loop
            // would stop after one stretch instead of going on along the other polygon.
            lists.nodes[current].visited = true;
            current = lists.nodes[current].neighbour;
        }
        // Inserting at the front makes the pieces come out in the reverse of the order they were
        // found.
        polygons.insert(polygons.begin(), std::move(polygon));
    }

    out.clear();
    constexpr tagXY separator{kPolygonSeparator, kPolygonSeparator};
    if (!polygons.empty()) {
        for (const std::vector<tagXY>& polygon : polygons) {
            out.insert(out.end(), polygon.begin(), polygon.end());
            out.push_back(polygon.front());
            out.push_back(separator);
        }
        return 1;
    }
    // Nothing crosses, so one polygon holds the other or they are apart, and the first vertex
    // settles which. The caller's own points are copied, without any nudge and without adding a
    // closing vertex.
    if (subjectFirstInside) {
        out.insert(out.end(), subject, subject + subjectCount);
        out.push_back(separator);
        return 1;
    }
    if (clipFirstInside) {
        out.insert(out.end(), clip, clip + clipCount);
        out.push_back(separator);
        return 1;
    }
    return 0;
}

}  // namespace

int ClipPolygonToPolygon(const tagXY* clip, int clipCount, const tagXY* subject, int subjectCount,
                         std::vector<tagXY>& out, double tolerance)
{
    // Cleared before the points are read, so neither polygon may lie in out's own storage.
    out.clear();
    // A count of zero must stop here: Build takes the index modulo the count, and Clip reads the
    // first vertex of each ring.
    if (!clip || !subject || clipCount <= 0 || subjectCount <= 0)
        return -1;
    try {
        return Clip(clip, clipCount, subject, subjectCount, out, tolerance);
    } catch (const std::bad_alloc&) {
        // Drops whatever part of the output was written before memory ran out.
        out.clear();
        return -1;
    }
}

}  // namespace corvane
