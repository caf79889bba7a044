/*
 * Checks the leg, arc, offset, corridor and turn functions against layouts simple enough to work
 * out by hand, chiefly legs running due north, east or west and right-angled corners. Expected
 * values are written as plain numbers or short formulas, and compared with a small tolerance where
 * sines and cosines bring in rounding. Outs often start from a marker value, so that a missing
 * write, or one that should not happen, shows up.
 */
#include "foundation/RouteLegGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(RouteLegGeometry, ProjectOntoLeg)
{
    // One point and its expected projection. The forward and reverse rows for the same point show
    // that chainage keeps its value while along, offset and distance to go follow the direction of
    // travel.
    struct Case {
        const char* what;
        double x, y;
        int direction;
        int result;
        double chainage, along, offset, toGo;
    };
    // A northbound leg of 1000 m from (500, 2000), starting at chainage 3 km.
    const Case cases[] = {
        {"beyond the end, forward", 500, 3100, 1, LEG_BEYOND_END, 4.1, 1100, 0, -100},
        {"beyond the end, reverse", 500, 3100, 0, LEG_BEFORE_START, 4.1, -100, 0, 100},
        {"right of the middle, forward", 550, 2500, 1, LEG_ALONG, 3.5, 500, 50, 500},
        {"right of the middle, reverse", 550, 2500, 0, LEG_ALONG, 3.5, 500, -50, 500},
        {"before the start, forward", 490, 1800, 1, LEG_BEFORE_START, 2.8, -200, -10, 200},
        {"at the start", 500, 2000, 1, LEG_ALONG, 3.0, 0, 0, 1000},
        {"at the end", 500, 3000, 1, LEG_ALONG, 4.0, 1000, 0, 0},
    };
    for (const Case& c : cases) {
        double chainage = -1, along = -1, offset = -1, toGo = -1;
        // Sine 0 and cosine 1 mean due north, so the distance along is y - 2000 and the offset is
        // x - 500 when travelling forward.
        EXPECT_EQ(ProjectOntoLeg(c.x, c.y, 500, 2000, 3.0, 0.0, 1.0, 1000, c.direction, &chainage,
                                 &along, &offset, &toGo),
                  c.result)
            << c.what;
        EXPECT_NEAR(chainage, c.chainage, 1e-12) << c.what;
        EXPECT_NEAR(along, c.along, 1e-9) << c.what;
        EXPECT_NEAR(offset, c.offset, 1e-9) << c.what;
        EXPECT_NEAR(toGo, c.toGo, 1e-9) << c.what;
    }

    // Started at -1 so that an out left unwritten would spoil the zero sum below.
    double chainage = -1, along = -1, offset = -1, toGo = -1;
    EXPECT_EQ(ProjectOntoLeg(0, 0, 500, 2000, 3.0, 0.0, 1.0, 1000, 1, &chainage, &along, &offset,
                             &toGo),
              LEG_NO_POSITION);
    EXPECT_EQ(chainage + along + offset + toGo, 0.0);
    // Outs are optional.
    EXPECT_EQ(ProjectOntoLeg(500, 2500, 500, 2000, 0, 0, 1, 1000, 1, nullptr, nullptr, nullptr,
                             nullptr),
              LEG_ALONG);
}

TEST(RouteLegGeometry, ProjectOntoLegPoints)
{
    // An eastbound leg: a point north of it is to the left (negative offset).
    double along = 0, offset = 0, toGo = 0;
    // Bearing pi / 2 makes the distance along equal to x, 30, and the offset equal to -y, -4; 100
    // - 30 leaves 70 to go.
    EXPECT_EQ(ProjectOntoLegPoints(30, 4, 0, 0, 100, 0, &along, &offset, &toGo), LEG_ALONG);
    EXPECT_NEAR(along, 30, 1e-9);
    EXPECT_NEAR(offset, -4, 1e-9);
    EXPECT_NEAR(toGo, 70, 1e-9);
}

TEST(RouteLegGeometry, ProjectOntoArc)
{
    // A quarter circle from north to east about the origin, with the point halfway round and 100 m
    // inside the track.
    const double radius = 1000;
    const double arcLength = kPi / 2 * radius;
    const double b = kPi / 4;
    const double x = std::sin(b) * 900, y = std::cos(b) * 900;

    double chainage = 0, along = 0, offset = 0, heading = 0;
    EXPECT_EQ(ProjectOntoArc(x, y, 0, 0, 2.0, arcLength, radius, 0, kPi / 2, 1, &chainage, along,
                             &offset, &heading),
              0);
    // An eighth of a turn at radius 1000 is 785.398 m, although the point itself is only 900 m
    // from the centre. The heading is 45 + 90 degrees, and the chainage is 2 km plus 0.785 km.
    EXPECT_NEAR(along, 785.398163397, 1e-6);
    EXPECT_NEAR(offset, 100, 1e-9);
    EXPECT_NEAR(heading, 135, 1e-6);
    EXPECT_NEAR(chainage, 2.785398163, 1e-9);

    // Anticlockwise over the same quarter (from pi/2 back to 0): along from the other end,
    // offset to the right is now outward.
    EXPECT_EQ(ProjectOntoArc(std::sin(kPi / 8) * 1100, std::cos(kPi / 8) * 1100, 0, 0, 0, arcLength,
                             radius, kPi / 2, 0, 0, &chainage, along, &offset, &heading),
              0);
    // The point's bearing is 22.5 degrees, or 392.7 m from the low end, which leaves 1178.1 m from
    // the high end where travel starts. Its heading, 22.5 - 90, is negative and must come back as
    // 292.5.
    EXPECT_NEAR(along, arcLength - kPi / 8 * radius, 1e-6);
    EXPECT_NEAR(offset, 100, 1e-9);
    EXPECT_NEAR(heading, 360 - 67.5, 1e-6);

    // Off the arc on either side.
    along = -7;
    // This point lies almost due west, at a bearing just under 270 degrees, so it is past the high
    // end at 90.
    EXPECT_EQ(ProjectOntoArc(-500, -1, 0, 0, 0, arcLength, radius, 0, kPi / 2, 1, nullptr, along,
                             nullptr, nullptr),
              1);
    // The marker survives because a point off the arc returns before along is written.
    EXPECT_EQ(along, -7);

    // An arc across north (350 to 10 degrees): a bearing of 5 degrees is on it once unwrapped,
    // and one of 340 degrees is before it.
    const double a1 = 350 * kPi / 180, a2 = 10 * kPi / 180;
    EXPECT_EQ(ProjectOntoArc(std::sin(5 * kPi / 180) * radius, std::cos(5 * kPi / 180) * radius, 0,
                             0, 0, 20 * kPi / 180 * radius, radius, a1, a2, 1, nullptr, along,
                             &offset, &heading),
              0);
    // From 350 to 365 degrees is 15 degrees of arc. The heading, 365 + 90 = 455, is reduced to 95.
    EXPECT_NEAR(along, 15 * kPi / 180 * radius, 1e-6);
    EXPECT_NEAR(heading, 95, 1e-6);
    EXPECT_EQ(ProjectOntoArc(std::sin(340 * kPi / 180) * radius, std::cos(340 * kPi / 180) * radius,
                             0, 0, 0, 20 * kPi / 180 * radius, radius, a1, a2, 1, nullptr, along,
                             nullptr, nullptr),
              -1);
}

TEST(RouteLegGeometry, OffsetPoints)
{
    tagXY left, right;
    GetOffsetPoints(100, 200, 0.0, 1.0, 10, 20, &left, &right);  // northbound
    // Exact comparison works here because the sine and cosine are passed as exactly 0 and 1. The
    // unequal distances 10 and 20 would reveal swapped sides.
    EXPECT_EQ(left, (tagXY{90, 200}));
    EXPECT_EQ(right, (tagXY{120, 200}));

    GetOffsetPointsAtBearing(100, 200, kPi / 2, 10, 20, &left, &right);  // eastbound
    // Heading east, left is north, so only y changes: 200 + 10 and 200 - 20.
    EXPECT_NEAR(left.x, 100, 1e-12);
    EXPECT_NEAR(left.y, 210, 1e-12);
    EXPECT_NEAR(right.x, 100, 1e-12);
    EXPECT_NEAR(right.y, 180, 1e-12);
    // Either point may be left out, here both at once.
    GetOffsetPointsAtBearing(0, 0, 0, 1, 1, nullptr, nullptr);
}

TEST(RouteLegGeometry, CorridorCorners)
{
    // North then east at (0, 100), half-widths 10 left and 20 right.
    tagXY left, right;
    GetCorridorCorners(0, 0, 0, 100, 100, 100, 10, 20, &left, &right);
    // The left lines x = -10 and y = 110 cross outside the bend; the right lines x = 20 and y = 80
    // cross inside it.
    EXPECT_NEAR(left.x, -10, 1e-9);
    EXPECT_NEAR(left.y, 110, 1e-9);
    EXPECT_NEAR(right.x, 20, 1e-9);
    EXPECT_NEAR(right.y, 80, 1e-9);

    // Legs in line: the corners are the corner's offset points, not the point 0, 0.
    GetCorridorCorners(5000, 0, 5000, 100, 5000, 300, 10, 20, &left, &right);
    // Placed at x = 5000 so that a corner wrongly taken from 0, 0 would be far from the expected
    // one.
    EXPECT_NEAR(left.x, 4990, 1e-9);
    EXPECT_NEAR(left.y, 100, 1e-9);
    EXPECT_NEAR(right.x, 5020, 1e-9);
    EXPECT_NEAR(right.y, 100, 1e-9);
}

TEST(RouteLegGeometry, MakeTurnArcNorthThenEast)
{
    // The legs are 500 m long and the radius is 200, so the tangent points fall 200 m from the
    // corner, well within both legs.
    const double x = 1000, y = 5000, r = 200;
    TurnArcDef arc;
    arc.radius = r;
    // Marker values to show that the turn leaves the reserved fields alone.
    arc.reserved1 = 11;
    arc.reserved2 = 12;
    MakeTurnArc(x, y - 500, x, y, x + 500, y, arc);
    EXPECT_EQ(arc.side, 1);
    EXPECT_NEAR(arc.startAngle, 3 * kPi / 2, 1e-12);
    // Compared with 2 pi, not 0, because the end angle is not reduced.
    EXPECT_NEAR(arc.endAngle, 2 * kPi, 1e-12);
    EXPECT_NEAR(arc.cornerAngle, kPi / 2, 1e-12);
    EXPECT_NEAR(arc.courseChange, kPi / 2, 1e-12);
    EXPECT_NEAR(arc.centreX, x + r, 1e-9);
    EXPECT_NEAR(arc.centreY, y - r, 1e-9);
    EXPECT_NEAR(arc.startX, x, 1e-9);
    EXPECT_NEAR(arc.startY, y - r, 1e-9);
    EXPECT_NEAR(arc.endX, x + r, 1e-9);
    EXPECT_NEAR(arc.endY, y, 1e-9);
    EXPECT_NEAR(arc.arcLength, r * kPi / 2, 1e-9);
    EXPECT_EQ(arc.reserved1, 11);
    EXPECT_EQ(arc.reserved2, 12);

    // North then west turns left, mirrored.
    TurnArcDef left;
    left.radius = r;
    MakeTurnArc(x, y - 500, x, y, x - 500, y, left);
    EXPECT_EQ(left.side, -1);
    // Here the arc runs from pi / 2 down to 0, so its middle bearing is pi / 4 and the centre lies
    // south-west of the corner.
    EXPECT_NEAR(left.centreX, x - r, 1e-9);
    EXPECT_NEAR(left.centreY, y - r, 1e-9);
    EXPECT_NEAR(left.endX, x - r, 1e-9);
    EXPECT_NEAR(left.endY, y, 1e-9);
}

TEST(RouteLegGeometry, MakeTurnArcDegenerateLegs)
{
    // Full reversal: no centre and no tangent points.
    TurnArcDef reversal;
    reversal.radius = 100;
    // Previous and next point coincide, so both bearings are equal, the corner angle is exactly 0
    // and the fields after it keep their defaults.
    MakeTurnArc(0, 0, 0, 500, 0, 0, reversal);
    EXPECT_EQ(reversal.cornerAngle, 0.0);
    EXPECT_EQ(reversal.centreX, 0.0);
    EXPECT_EQ(reversal.centreY, 0.0);
    EXPECT_EQ(reversal.startX, 0.0);
    EXPECT_EQ(reversal.endY, 0.0);

    // Straight on: no course change, the centre one radius to the side of the corner.
    TurnArcDef straight;
    straight.radius = 100;
    MakeTurnArc(0, 0, 0, 500, 0, 1000, straight);
    EXPECT_NEAR(straight.courseChange, 0.0, 1e-12);
    EXPECT_NEAR(straight.arcLength, 0.0, 1e-9);
    // Only the distance and y are pinned, which leaves open on which side of a straight track the
    // centre falls.
    EXPECT_NEAR(std::hypot(straight.centreX - 0, straight.centreY - 500), 100, 1e-9);
    EXPECT_NEAR(straight.centreY, 500, 1e-9);

    // No radius: nothing happens.
    TurnArcDef none;
    MakeTurnArc(0, 0, 0, 500, 500, 500, none);
    // Side 0 marks an unfilled record, since a computed turn has +1 or -1.
    EXPECT_EQ(none.side, 0);
}

TEST(RouteLegGeometry, FitTurnArc)
{
    // Northbound leg ending 100 short of the corner (0, 1000), eastbound leg starting 100 past.
    TurnArcDef arc;
    tagXY corner;
    ASSERT_TRUE(FitTurnArc({0, 0}, {0, 900}, {100, 1000}, {1000, 1000}, corner, arc));
    EXPECT_NEAR(corner.x, 0, 1e-9);
    EXPECT_NEAR(corner.y, 1000, 1e-9);
    EXPECT_EQ(arc.side, 1);
    // Both legs stop 100 m from a right-angled corner, so the radius is tan(45 degrees) times 100,
    // and the centre is 100 m east of the first leg's end.
    EXPECT_NEAR(arc.radius, 100, 1e-9);
    EXPECT_NEAR(arc.centreX, 100, 1e-9);
    EXPECT_NEAR(arc.centreY, 900, 1e-9);
    EXPECT_NEAR(arc.startAngle, 3 * kPi / 2, 1e-12);
    EXPECT_NEAR(arc.endAngle, 2 * kPi, 1e-12);
    EXPECT_NEAR(arc.arcLength, 100 * kPi / 2, 1e-9);

    EXPECT_FALSE(FitTurnArc({0, 0}, {0, 900}, {100, 0}, {100, 900}, corner, arc));  // parallel
    EXPECT_FALSE(FitTurnArc({0, 0}, {0, 900}, {0, 1000}, {0, 2000}, corner, arc));  // in line
}

}  // namespace
