#include "foundation/PlaneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "foundation/BitFlags.h"
#include "foundation/SinCosTable.h"
#include "foundation/UIntSort.h"
#include "foundation/Vector3.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(BitFlags, SetAndClearExactlyTheMaskBits)
{
    struct Case {
        std::uint32_t value, mask, added, removed;
    };
    const Case cases[] = {
        {0x0, 0x1, 0x1, 0x0},
        {0x1, 0x1, 0x1, 0x0},
        // A two-bit mask with one bit already set: adding must not carry into bit 2, removing
        // must clear the bit that is set.
        {0x1, 0x3, 0x3, 0x0},
        {0x2, 0x3, 0x3, 0x0},
        {0xF0, 0x0F, 0xFF, 0xF0},
        {0xFFFFFFFF, 0x80000000, 0xFFFFFFFF, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddFlag(c.value, c.mask), c.added) << c.value << " " << c.mask;
        EXPECT_EQ(RemoveFlag(c.value, c.mask), c.removed) << c.value << " " << c.mask;
        EXPECT_TRUE(HasAllBits(AddFlag(c.value, c.mask), c.mask));
    }
    EXPECT_FALSE(HasAllBits(0x1, 0x3));
    EXPECT_TRUE(HasAllBits(0x7, 0x3));
}

TEST(PlaneGeometry, BearingAndDistance)
{
    struct Case {
        double x2, y2, bearing, distance;
    };
    const Case cases[] = {
        {1, 0, kPi / 2, 1},
        {0, -1, kPi, 1},
        {0, 0, 0, 0},
        {0, 1, 0, 1},
        {-1, 0, 3 * kPi / 2, 1},
        {-3, 4, 2 * kPi - std::atan2(3, 4), 5},
    };
    for (const Case& c : cases) {
        double bearing = -1, distance = -1;
        EXPECT_DOUBLE_EQ(GetBearingAndDistance(0, 0, c.x2, c.y2, &bearing, &distance), c.distance);
        EXPECT_NEAR(bearing, c.bearing, 1e-15) << c.x2 << "," << c.y2;
        EXPECT_DOUBLE_EQ(distance, c.distance);
        EXPECT_GE(bearing, 0.0);
        EXPECT_LT(bearing, 2 * kPi);
    }
    EXPECT_DOUBLE_EQ(GetBearingAndDistance(1, 1, 4, 5), 5.0);
}

TEST(PlaneGeometry, OffsetAndRotate)
{
    double x = 0, y = 0;
    OffsetPoint(10, 20, 100, kPi / 2, x, y);
    EXPECT_NEAR(x, 110, 1e-12);
    EXPECT_NEAR(y, 20, 1e-12);

    // A quarter turn anticlockwise about (1, 1) takes (2, 1) to (1, 2).
    x = 2, y = 1;
    RotatePoint(x, y, 1, 1, 1.0, 0.0);
    EXPECT_NEAR(x, 1, 1e-15);
    EXPECT_NEAR(y, 2, 1e-15);

    // A symbol's bow (0, 10) turned to heading 90 points east of the origin in the window.
    POINT bow{0, 10};
    const int up = RotateAndTranslatePoint(bow, 100, 100, 1.0, 0.0);
    EXPECT_EQ(bow, (POINT{110, 100}));
    EXPECT_EQ(up, 0);
    // Unturned, up in the symbol is up on the screen; truncation, not rounding.
    POINT p{3, 7};
    EXPECT_EQ(RotateAndTranslatePoint(p, 50, 50, 0.0, 1.0), 7);
    EXPECT_EQ(p, (POINT{53, 43}));
    POINT q{0, 10};
    RotateAndTranslatePoint(q, 0, 0, std::sin(0.3), std::cos(0.3));
    EXPECT_EQ(q, (POINT{static_cast<int>(std::trunc(10 * std::sin(0.3))),
                        -static_cast<int>(std::trunc(10 * std::cos(0.3)))}));
}

TEST(PlaneGeometry, PointInsideRectExcludesEdges)
{
    const RECT r{0, 0, 10, 10};
    EXPECT_TRUE(IsPointInsideRect({5, 5}, r));
    EXPECT_FALSE(IsPointInsideRect({0, 5}, r));
    EXPECT_FALSE(IsPointInsideRect({5, 10}, r));
    EXPECT_FALSE(IsPointInsideRect({11, 5}, r));
}

TEST(UIntSort, BothDirections)
{
    std::vector<std::uint32_t> values{3, 1, 2};
    SortUIntArray(values, 0);
    EXPECT_EQ(values, (std::vector<std::uint32_t>{3, 2, 1}));
    SortUIntArray(values, 1);
    EXPECT_EQ(values, (std::vector<std::uint32_t>{1, 2, 3}));
    values = {5, 0xFFFFFFFF, 0, 5};
    SortUIntArray(values, 7);  // any flag but 1 sorts descending
    EXPECT_EQ(values, (std::vector<std::uint32_t>{0xFFFFFFFF, 5, 5, 0}));
    std::vector<std::uint32_t> empty;
    SortUIntArray(empty, 1);
    EXPECT_TRUE(empty.empty());
}

TEST(PlaneGeometry, IntersectSegments)
{
    struct Case {
        tagXY a1, a2, b1, b2;
        int result;
        tagXY crossing;
    };
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, SEGMENTS_CROSS, {1, 1}},
        // Parallel: no crossing, reported as 0, 0.
        {{0, 0}, {1, 1}, {0, 1}, {1, 2}, SEGMENTS_PARALLEL, {0, 0}},
        {{5, 5}, {6, 5}, {5, 7}, {6, 7}, SEGMENTS_PARALLEL, {0, 0}},
        // Meeting at an end point counts as on both.
        {{0, 0}, {1, 0}, {1, 0}, {1, 5}, SEGMENTS_CROSS, {1, 0}},
        // Lines cross beyond the first segment's end.
        {{0, 0}, {1, 0}, {3, -1}, {3, 1}, LINES_CROSS_OUTSIDE, {3, 0}},
        // ... and beyond the second's.
        {{0, 0}, {4, 0}, {2, 1}, {2, 3}, LINES_CROSS_OUTSIDE, {2, 0}},
    };
    for (const Case& c : cases) {
        tagXY crossing{99, 99};
        EXPECT_EQ(IntersectSegmentsXY(c.a1, c.a2, c.b1, c.b2, crossing), c.result);
        EXPECT_NEAR(crossing.x, c.crossing.x, 1e-12);
        EXPECT_NEAR(crossing.y, c.crossing.y, 1e-12);
        double x = 0, y = 0;
        EXPECT_EQ(IntersectLines(c.a1.x, c.a1.y, c.a2.x, c.a2.y, c.b1.x, c.b1.y, c.b2.x, c.b2.y, x, y),
                  c.result != SEGMENTS_PARALLEL);
    }
}

const std::vector<tagXY> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

TEST(PlaneGeometry, PointInPolygon)
{
    struct Case {
        double x, y;
        bool inside;
    };
    const Case cases[] = {
        {5, 5, true},
        {0, 0, true},     // a vertex
        {10, 10, true},   // a vertex
        {0, 5, true},     // on the downward (western) edge of this anticlockwise square
        {15, 5, false},
        {-1, -1, false},
        {5, 10.5, false},
        {9.999, 0.001, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPointInPolygon(c.x, c.y, kSquare), c.inside) << c.x << "," << c.y;

    // The same square listed clockwise gives the same answers inside and outside.
    const std::vector<tagXY> clockwise{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    EXPECT_TRUE(IsPointInPolygon(5, 5, clockwise));
    EXPECT_FALSE(IsPointInPolygon(15, 5, clockwise));

    // A concave outline: the notch is outside.
    const std::vector<tagXY> u{{0, 0}, {9, 0}, {9, 9}, {6, 9}, {6, 3}, {3, 3}, {3, 9}, {0, 9}};
    EXPECT_FALSE(IsPointInPolygon(4.5, 6, u));
    EXPECT_TRUE(IsPointInPolygon(1.5, 6, u));
    EXPECT_TRUE(IsPointInPolygon(4.5, 1.5, u));

    const std::vector<tagXY> two{{0, 0}, {10, 10}};
    EXPECT_FALSE(IsPointInPolygon(0, 0, two));
    EXPECT_FALSE(IsPointInPolygon(0, 0, {}));
}

TEST(PlaneGeometry, PointInPolygonIntHoldsFarOffWindowVertices)
{
    const std::vector<POINT> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(IsPointInPolygonInt(5, 5, square));
    EXPECT_TRUE(IsPointInPolygonInt(0, 0, square));
    EXPECT_FALSE(IsPointInPolygonInt(11, 5, square));
    EXPECT_FALSE(IsPointInPolygonInt(5, 5, std::vector<POINT>{{0, 0}, {1, 1}}));

    // At a large zoom a boundary's vertices lie far outside the window. With 32-bit products
    // (differences over 32767) the side test overflowed and the answers were garbage.
    const std::vector<POINT> huge{{-2000000, -2000000}, {2000000, -2000000}, {2000000, 2000000},
                                  {-2000000, 2000000}};
    EXPECT_TRUE(IsPointInPolygonInt(100, 200, huge));
    EXPECT_TRUE(IsPointInPolygonInt(1999999, -1999999, huge));
    EXPECT_FALSE(IsPointInPolygonInt(2000001, 0, huge));
    const std::vector<POINT> sliver{{-1000000, 0}, {1000000, 1}, {1000000, 100000}};
    EXPECT_EQ(IsPointInPolygonInt(999000, 50000, sliver), IsPointInPolygon(999000, 50000,
              std::vector<tagXY>{{-1000000, 0}, {1000000, 1}, {1000000, 100000}}));
}

TEST(PlaneGeometry, PointNearSegment)
{
    struct Case {
        POINT p;
        bool near;
    };
    // The distance is compared with the truncated pixel distance, so anything closer than the
    // distance + 1 is near.
    const POINT a{0, 0}, b{100, 0};
    const Case cases[] = {
        {{50, 3}, true},
        {{50, -5}, true},    // exactly at the distance
        {{50, 7}, false},
        {{0, 0}, true},
        {{100, 0}, true},
        {{101, 0}, false},   // on the line's extension, beyond the end
        {{-1, 0}, false},
        {{50, 5}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPointNearSegment(c.p, a, b, 5), c.near) << c.p.x << "," << c.p.y;
    // A sloping segment: the perpendicular distance is what counts.
    EXPECT_TRUE(IsPointNearSegment({0, 20}, {-10, 0}, {10, 20}, 7));  // 7.07 away
    EXPECT_FALSE(IsPointNearSegment({0, 20}, {-10, 0}, {10, 20}, 6));
}

TEST(PlaneGeometry, ClipSegmentToPolygon)
{
    struct Case {
        const char* what;
        tagXY start, end;
        std::vector<SegmentPart> parts;
    };
    const std::vector<Case> cases{
        {"wholly inside", {2, 2}, {8, 8}, {{{2, 2}, {8, 8}}}},
        {"wholly outside", {12, 2}, {18, 8}, {}},
        {"entering", {-5, 5}, {5, 5}, {{{0, 5}, {5, 5}}}},
        {"leaving", {5, 5}, {15, 5}, {{{5, 5}, {10, 5}}}},
        {"passing through", {-5, 5}, {15, 5}, {{{0, 5}, {10, 5}}}},
        // Through two opposite vertices: both edges at each vertex report the same cut.
        {"through vertices", {-1, -1}, {11, 11}, {{{0, 0}, {10, 10}}}},
        // Entering through a vertex and leaving through an edge.
        {"vertex then edge", {-1, -2}, {6, 12}, {{{0, 0}, {5, 10}}}},
        {"entering at a vertex", {-5, 15}, {5, 5}, {{{0, 10}, {5, 5}}}},
    };
    std::vector<SegmentPart> parts{{{1, 1}, {1, 1}}};
    for (const Case& c : cases) {
        const int n = ClipSegmentToPolygon(c.start, c.end, kSquare, parts);
        ASSERT_EQ(n, static_cast<int>(parts.size())) << c.what;
        ASSERT_EQ(parts.size(), c.parts.size()) << c.what;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_NEAR(parts[i].first.x, c.parts[i].first.x, 1e-9) << c.what;
            EXPECT_NEAR(parts[i].first.y, c.parts[i].first.y, 1e-9) << c.what;
            EXPECT_NEAR(parts[i].second.x, c.parts[i].second.x, 1e-9) << c.what;
            EXPECT_NEAR(parts[i].second.y, c.parts[i].second.y, 1e-9) << c.what;
        }
    }
}

TEST(PlaneGeometry, ClipSegmentToConcavePolygonGivesEveryPart)
{
    // A U-shaped outline crossed by a horizontal line through both arms.
    const std::vector<tagXY> u{{0, 0}, {9, 0}, {9, 9}, {6, 9}, {6, 3}, {3, 3}, {3, 9}, {0, 9}};
    std::vector<SegmentPart> parts;
    ASSERT_EQ(ClipSegmentToPolygon({-1, 6}, {10, 6}, u, parts), 2);
    EXPECT_EQ(parts[0], (SegmentPart{{0, 6}, {3, 6}}));
    EXPECT_EQ(parts[1], (SegmentPart{{6, 6}, {9, 6}}));

    // Grazing the outline from outside at a vertex gives nothing.
    const std::vector<tagXY> diamond{{5, 0}, {10, 5}, {5, 10}, {0, 5}};
    EXPECT_EQ(ClipSegmentToPolygon({0, 0}, {10, 0}, diamond, parts), 0);
    EXPECT_TRUE(parts.empty());
    EXPECT_EQ(ClipSegmentToPolygon({0, 0}, {10, 0}, {}, parts), 0);
    // A segment starting on the outline and heading away from it lies outside.
    EXPECT_EQ(ClipSegmentToPolygon({10, 5}, {15, 5}, kSquare, parts), 0);
}

TEST(SinCosTable, WholeDegreesAndWrapping)
{
    const CSinCosTable table;
    EXPECT_EQ(table.Cos(-90), table.cosines[270]);
    EXPECT_EQ(table.Cos(720), table.cosines[0]);
    EXPECT_EQ(table.Sin(-1), table.sines[359]);
    EXPECT_EQ(table.Sin(-360), table.sines[0]);
    EXPECT_EQ(table.Sin(-361), table.sines[359]);
    EXPECT_EQ(table.Sin(450), table.sines[90]);
    EXPECT_EQ(table.Sin(std::numeric_limits<int>::min()),
              table.sines[359 - (359 - static_cast<long long>(std::numeric_limits<int>::min())) % 360]);
    EXPECT_NEAR(table.Sin(30), 0.5, 1e-12);
    EXPECT_NEAR(table.Cos(60), 0.5, 1e-12);
    EXPECT_NEAR(table.Cos(90), 0.0, 1e-12);
}

TEST(Vector3, Operations)
{
    CVector3 a{1, 2, 2};
    EXPECT_DOUBLE_EQ(a.Length(), 3.0);
    const CVector3 b{4, 6, 2};
    EXPECT_DOUBLE_EQ(b.DistanceTo(a), 5.0);
    EXPECT_DOUBLE_EQ(a.Dot(b), 20.0);
    const CVector3 d = b.Subtract(a);
    EXPECT_DOUBLE_EQ(d.x, 3);
    EXPECT_DOUBLE_EQ(d.y, 4);
    EXPECT_DOUBLE_EQ(d.z, 0);
    CVector3 c;
    c.Assign(b);
    EXPECT_DOUBLE_EQ(c.y, 6);
    c.Clear();
    EXPECT_DOUBLE_EQ(c.Length(), 0.0);
}

}  // namespace
