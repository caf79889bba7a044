/*
 * Checks the clippers in two ways: against small cases worked out by hand, and against a second
 * algorithm on random input, Liang-Barsky for segments and Boost.Geometry for polygons. The
 * polygon tests share one extents ring and take the output apart with Pieces and Area, so they
 * compare shapes and not the order of vertices. The random tests use fixed seeds and also count
 * the cases really compared, so they cannot pass by finding nothing visible.
 */
#include "libs/corvane/GeogClip.h"

#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <random>

using corvane::ClipGridSegment;
using corvane::ClipPolygonToPolygon;
using corvane::IsPolygonSeparator;

namespace {

TEST(ClipGridSegment, Cases)
{
    struct Case {
        double x1, y1, x2, y2;
        int result;
        // The expected segment afterwards; for results 1 and 2 it repeats the input, since the
        // clipper must then leave its arguments alone.
        double ox1, oy1, ox2, oy2;
    } cases[] = {
        {-5, 20, 5, 20, 1, -5, 20, 5, 20},       // horizontal, above the limits
        {20, -5, 20, 5, 1, 20, -5, 20, 5},       // vertical, right of them
        {3, 3, 3, 3, 2, 3, 3, 3, 3},             // zero length
        {1, 2, 8, 9, 0, 1, 2, 8, 9},             // wholly inside: unchanged
        {-10, 5, 20, 5, 0, 0, 5, 10, 5},         // across, both ends cut
        {5, 5, 15, 15, 0, 5, 5, 10, 10},         // leaving through the corner
        {-10, 0, 0, -10, 1, -10, 0, 0, -10},     // beside the corner: its ends meet at one point
        {12, 5, 5, 12, 0, 10, 7, 7, 10},         // cuts the corner region
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x1 << "," << k.y1 << " " << k.x2 << "," << k.y2);
        double x1 = k.x1, y1 = k.y1, x2 = k.x2, y2 = k.y2;
        EXPECT_EQ(ClipGridSegment(x1, y1, x2, y2, 0, 10, 10, 0), k.result);  // y limits swapped
        EXPECT_DOUBLE_EQ(x1, k.ox1);
        EXPECT_DOUBLE_EQ(y1, k.oy1);
        EXPECT_DOUBLE_EQ(x2, k.ox2);
        EXPECT_DOUBLE_EQ(y2, k.oy2);
    }
}

// Liang-Barsky as a second clipper: where it finds a visible piece, the result is that piece.
TEST(ClipGridSegment, AgreesWithLiangBarskyOnRandomSegments)
{
    std::mt19937 random(7);
    // Reaches 50 units beyond the rectangle on every side, which gives a mix of segments inside,
    // crossing and missing it.
    std::uniform_real_distribution<double> coordinate(-50.0, 150.0);
    int visible = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const double ax = coordinate(random), ay = coordinate(random);
        const double bx = coordinate(random), by = coordinate(random);
        // The visible piece as fractions of the segment, narrowed side by side; it is empty once
        // t0 passes t1.
        double t0 = 0.0, t1 = 1.0;
        const double dx = bx - ax, dy = by - ay;
        // Each side sets the condition p * t <= q. For x from -50 to 150, the left side gives -50
        // / -200 = 0.25 and the right side 150 / 200 = 0.75, so the middle half is visible.
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {ax - 0.0, 100.0 - ax, ay - 0.0, 100.0 - ay};
        bool outside = false;
        for (int i = 0; i < 4 && !outside; ++i) {
            // Parallel to this side: no fraction changes the distance, so a negative q rules out
            // the whole segment.
            if (p[i] == 0.0) {
                outside = q[i] < 0.0;
            } else {
                const double t = q[i] / p[i];
                // A negative p means the segment comes in across this side and raises t0; a
                // positive one means it goes out and lowers t1.
                if (p[i] < 0.0)
                    t0 = std::max(t0, t);
                else
                    t1 = std::min(t1, t);
                outside = t0 > t1;
            }
        }
        double x1 = ax, y1 = ay, x2 = bx, y2 = by;
        const int result = ClipGridSegment(x1, y1, x2, y2, 0.0, 0.0, 100.0, 100.0);
        // Pieces shorter than this fraction count as nothing, because rounding may let the two
        // methods differ on a segment that only touches a corner.
        if (outside || t1 - t0 < 1e-9) {
            // Nothing to draw: reported so, or ends left outside the rectangle.
            if (result == 0) {
                const bool inside = x1 >= -1e-9 && x1 <= 100 + 1e-9 && y1 >= -1e-9 && y1 <= 100 + 1e-9 &&
                                    x2 >= -1e-9 && x2 <= 100 + 1e-9 && y2 >= -1e-9 && y2 <= 100 + 1e-9;
                // A result of 0 is accepted here unless it claims a piece of real length within
                // the rectangle.
                EXPECT_FALSE(inside && std::hypot(x2 - x1, y2 - y1) > 1e-6) << trial;
            }
            continue;
        }
        ++visible;
        ASSERT_EQ(result, 0) << trial;
        EXPECT_NEAR(x1, ax + t0 * dx, 1e-6) << trial;
        EXPECT_NEAR(y1, ay + t0 * dy, 1e-6) << trial;
        EXPECT_NEAR(x2, ax + t1 * dx, 1e-6) << trial;
        EXPECT_NEAR(y2, ay + t1 * dy, 1e-6) << trial;
    }
    // Guards against a run in which hardly any segment reached the comparison above.
    EXPECT_GT(visible, 5000);
}

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint, false>;  // counter-clockwise rings
using BoostMulti = bg::model::multi_polygon<BoostPolygon>;

// Clockwise and already closed, so the clipper, which adds its own closing copy, also has to cope
// with an edge of no length.
const std::vector<tagXY> kExtents{{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}};

std::vector<std::vector<tagXY>> Pieces(const std::vector<tagXY>& out)
{
    // Each separator opens a new piece, so one empty piece is always left after the last separator
    // and is removed at the end. Empty output gives no pieces.
    std::vector<std::vector<tagXY>> pieces(1);
    for (const tagXY& p : out) {
        if (IsPolygonSeparator(p))
            pieces.emplace_back();
        else
            pieces.back().push_back(p);
    }
    pieces.pop_back();
    return pieces;
}

// Shoelace formula, with the absolute value making the direction of the ring irrelevant. The
// closing term is zero when the last point repeats the first, so open and closed rings both work.
double Area(const std::vector<tagXY>& ring)
{
    double twice = 0.0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        twice += ring[i].x * ring[i + 1].y - ring[i + 1].x * ring[i].y;
    if (!ring.empty())
        twice += ring.back().x * ring.front().y - ring.front().x * ring.back().y;
    return std::abs(twice) / 2.0;
}

TEST(ClipPolygonToPolygon, SquareAcrossTheRightEdgeGivesTheVisiblePartClosed)
{
    const std::vector<tagXY> square{{80, 40}, {120, 40}, {120, 60}, {80, 60}};
    std::vector<tagXY> out;
    ASSERT_EQ(ClipPolygonToPolygon(kExtents.data(), 5, square.data(), 4, out, 0.001), 1);
    const auto pieces = Pieces(out);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].front(), pieces[0].back());  // closed by its first vertex
    // Two corners of the square, two crossings on x = 100 and the closing vertex; the area is 20
    // by 20.
    EXPECT_EQ(pieces[0].size(), 5u);
    EXPECT_NEAR(Area(pieces[0]), 400.0, 1e-9);
    for (const tagXY& p : pieces[0])
        EXPECT_LE(p.x, 100.0);
}

TEST(ClipPolygonToPolygon, WhollyInsideAndEnclosingAndOutside)
{
    std::vector<tagXY> out;
    const std::vector<tagXY> inside{{10, 10}, {20, 10}, {15, 20}};
    ASSERT_EQ(ClipPolygonToPolygon(kExtents.data(), 5, inside.data(), 3, out, 0.001), 1);
    ASSERT_EQ(out.size(), 4u);  // unchanged, one separator
    EXPECT_EQ(out[2], inside[2]);
    EXPECT_TRUE(IsPolygonSeparator(out[3]));

    const std::vector<tagXY> around{{-10, -10}, {200, -10}, {200, 200}, {-10, 200}};
    ASSERT_EQ(ClipPolygonToPolygon(kExtents.data(), 5, around.data(), 4, out, 0.001), 1);
    // The five extents points as given, plus one separator.
    ASSERT_EQ(out.size(), 6u);  // the whole extents ring
    EXPECT_EQ(out[2], (tagXY{100, 100}));

    const std::vector<tagXY> away{{200, 200}, {300, 200}, {250, 300}};
    EXPECT_EQ(ClipPolygonToPolygon(kExtents.data(), 5, away.data(), 3, out, 0.001), 0);
    EXPECT_TRUE(out.empty());
    // A count of zero is an empty argument, which is told apart from a polygon that is merely out
    // of sight.
    EXPECT_EQ(ClipPolygonToPolygon(kExtents.data(), 5, away.data(), 0, out, 0.001), -1);
}

TEST(ClipPolygonToPolygon, VertexOnTheEdgeIsMovedByTheTolerance)
{
    // Two corners lie exactly on x = 100. The visible half is a triangle with base 40 and height
    // 50, area 1000; the margin below allows for the nudge.
    const std::vector<tagXY> onEdge{{50, 50}, {100, 30}, {150, 50}, {100, 70}};
    std::vector<tagXY> out;
    ASSERT_EQ(ClipPolygonToPolygon(kExtents.data(), 5, onEdge.data(), 4, out, 0.001), 1);
    const auto pieces = Pieces(out);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(Area(pieces[0]), 1000.0, 0.1);
}

// Boost.Geometry's intersection as a second implementation: the same visible area and the
// same number of pieces for random polygons across the extents.
TEST(ClipPolygonToPolygon, AgreesWithBoostGeometry)
{
    std::mt19937 random(55);
    std::uniform_real_distribution<double> centre(-20.0, 120.0), radius(5.0, 80.0), jitter(0.6, 1.0);
    std::uniform_int_distribution<int> vertices(3, 12);
    BoostPolygon clip;
    for (const tagXY& p : kExtents)
        bg::append(clip.outer(), BoostPoint(p.x, p.y));
    // Brings the clockwise extents into the counter-clockwise order that BoostPolygon declares.
    bg::correct(clip);
    int compared = 0;
    for (int trial = 0; trial < 400; ++trial) {
        // A star-shaped polygon about a random centre (simple, so both clippers apply).
        const int n = vertices(random);
        const double cx = centre(random), cy = centre(random), r = radius(random);
        std::vector<tagXY> subject;
        BoostPolygon boostSubject;
        for (int i = 0; i < n; ++i) {
            // The angles only increase and each vertex keeps at least 0.6 of the radius, so the
            // outline cannot cross itself.
            const double a = 2.0 * M_PI * i / n;
            const double ri = r * jitter(random);
            subject.push_back({cx + ri * std::cos(a), cy + ri * std::sin(a)});
            bg::append(boostSubject.outer(), BoostPoint(subject.back().x, subject.back().y));
        }
        bg::correct(boostSubject);
        BoostMulti expected;
        bg::intersection(clip, boostSubject, expected);
        std::vector<tagXY> out;
        const int result =
            ClipPolygonToPolygon(kExtents.data(), 5, subject.data(), static_cast<int>(subject.size()), out, 0.001);
        const double expectedArea = bg::area(expected);
        // Nothing visible must be reported as 0, not as an error; such trials are not counted as
        // compared.
        if (expected.empty()) {
            EXPECT_EQ(result, 0) << trial;
            continue;
        }
        ASSERT_EQ(result, 1) << trial;
        const auto pieces = Pieces(out);
        double area = 0.0;
        for (const auto& piece : pieces)
            area += Area(piece);
        // Boost rescales coordinates to integers for robustness, which costs it a few parts
        // in a million of the area.
        EXPECT_NEAR(area, expectedArea, 1e-4 + 1e-5 * expectedArea) << trial;
        // Equal areas alone would not show two pieces wrongly joined into one, so the number of
        // pieces is compared too.
        EXPECT_EQ(pieces.size(), expected.size()) << trial;
        ++compared;
    }
    // At least half of the 400 trials must have had a visible part.
    EXPECT_GT(compared, 200);
}

TEST(IsVertexInside, RingAndVertices)
{
    const std::vector<tagXY> ring{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    EXPECT_TRUE(corvane::IsVertexInside({5, 5}, ring));
    // A corner of the ring counts as inside by the exact comparison with the vertices.
    EXPECT_TRUE(corvane::IsVertexInside({10, 10}, ring));
    EXPECT_FALSE(corvane::IsVertexInside({15, 5}, ring));
    EXPECT_FALSE(corvane::IsVertexInside({5, -1}, ring));
    // Two points enclose nothing, so the answer is false although (5, 5) lies on the line between
    // them.
    EXPECT_FALSE(corvane::IsPointInXYArray({5, 5}, CXYArray{{0, 0}, {10, 10}}));
    EXPECT_TRUE(corvane::IsPointInXYArray({5, 5}, CXYArray(ring.begin(), ring.end())));
}

}  // namespace
