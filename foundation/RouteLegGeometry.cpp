/*
 * Places points against straight legs and circular turns, and builds turns and corridor corners
 * from route points, in plain functions that keep no state between calls. Sine goes with x and
 * cosine with y, because bearings start at +y. The turn builders work from the two bearings seen
 * from a corner: their difference gives the side and the angle between the legs, and the arc's
 * angles and centre follow from those.
 */
#include "foundation/RouteLegGeometry.h"

#include <cmath>
#include <numbers>

#include "foundation/PlaneGeometry.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDegreesPerRadian = 57.2957795131;

// Brings a finite angle into [0, 2 pi). fmod keeps the sign of its argument, so -pi / 2 needs the
// added turn to become 3 pi / 2.
double ReduceToTurn(double angle)
{
    angle = std::fmod(angle, kTwoPi);
    if (angle < 0.0)
        angle += kTwoPi;
    return angle >= kTwoPi ? 0.0 : angle;  // -tiny + 2 pi rounds to 2 pi
}

// Shifts by one turn at most, which is enough for the difference of two bearings in [0, 2 pi): 3
// pi / 2 becomes -pi / 2.
double ReduceToHalfTurn(double angle)
{
    if (angle < -kPi)
        angle += kTwoPi;
    else if (angle >= kPi)
        angle -= kTwoPi;
    return angle;
}

// +1 when the turn from the incoming to the outgoing leg is to the right, from the bearings
// b1 (corner to previous point) and b2 (corner to next point), g = b2 - b1.
std::int8_t TurnSide(double g)
{
    // North then east has b1 = pi and b2 = pi / 2, so g = -pi / 2 gives +1. A g of 0 (reversal) or
    // of pi either way (straight on) counts as left.
    return ((-kPi < g && g < 0.0) || g > kPi) ? 1 : -1;
}

}  // namespace

int ProjectOntoLeg(double x, double y, double startX, double startY, double startChainage,
                   double sinBearing, double cosBearing, double length, int direction,
                   double* chainage, double* along, double* offset, double* toGo)
{
    if (x == 0.0 && y == 0.0) {
        for (double* out : {chainage, along, offset, toGo})
            if (out)
                *out = 0.0;
        return LEG_NO_POSITION;
    }
    const double dx = x - startX;
    const double dy = y - startY;
    const double m = dx * sinBearing + dy * cosBearing;
    const double o = dx * cosBearing - dy * sinBearing;

    const bool forward = direction == 1;
    // In reverse, travel begins at the leg's far end, so the distances swap and right becomes
    // left: m = 1100 on a 1000 m leg gives a = -100.
    double a = forward ? m : length - m;
    double g = forward ? length - m : m;
    const double side = forward ? o : -o;

    int result = LEG_ALONG;
    if (a < 0.0) {
        g = std::fabs(a);
        result = LEG_BEFORE_START;
    } else if (a > length) {
        // g is left as it is and so is negative here: forward, m = 1100 on a 1000 m leg gives
        // -100.
        result = LEG_BEYOND_END;
    }
    // Taken from m, not a, so a point has the same chainage whichever way the leg is travelled.
    if (chainage)
        *chainage = m / 1000.0 + startChainage;
    if (along)
        *along = a;
    if (offset)
        *offset = side;
    if (toGo)
        *toGo = g;
    return result;
}

int ProjectOntoLegPoints(double x, double y, double startX, double startY, double endX,
                         double endY, double* along, double* offset, double* toGo)
{
    double bearing = 0.0;
    const double length = GetBearingAndDistance(startX, startY, endX, endY, &bearing);
    return ProjectOntoLeg(x, y, startX, startY, 0.0, std::sin(bearing), std::cos(bearing), length,
                          1, nullptr, along, offset, toGo);
}

int ProjectOntoArc(double x, double y, double centreX, double centreY, double startChainage,
                   double arcLength, double radius, double angle1, double angle2, int direction,
                   double* chainage, double& along, double* offset, double* headingDegrees)
{
    const bool clockwise = direction == 1;
    const double low = clockwise ? angle1 : angle2;
    double high = clockwise ? angle2 : angle1;
    // Both directions are tested against one rising range, so 350 to 10 degrees becomes 350 to
    // 370.
    if (high < low)
        high += kTwoPi;

    double b = 0.0;
    const double r = GetBearingAndDistance(centreX, centreY, x, y, &b);
    if (b > high)
        return 1;
    // In an arc unwrapped to 350 to 370 degrees, a bearing of 5 becomes 365 and is on it; 340
    // would become 700 and so lies before it.
    if (b < low) {
        if (b + kTwoPi < high)
            b += kTwoPi;
        else
            return -1;
    }

    // Measured at the arc's own radius, not at r, so all points on one bearing share one distance
    // along.
    double a = (b - low) * radius;
    double o = 0.0;
    double heading = 0.0;
    if (clockwise) {
        // Turning clockwise, the centre is on the right, so a point inside the circle has a
        // positive offset.
        o = radius - r;
        heading = b + kPi / 2.0;
    } else {
        o = r - radius;
        // The distance so far runs from the low end, but anticlockwise travel starts at the high
        // one. This relies on arcLength agreeing with the radius and angles.
        a = arcLength - a;
        heading = b - kPi / 2.0;
    }
    along = a;
    if (chainage)
        *chainage = a / 1000.0 + startChainage;
    if (offset)
        *offset = o;
    if (headingDegrees)
        *headingDegrees = ReduceToTurn(heading) * kDegreesPerRadian;
    return 0;
}

void GetOffsetPoints(double x, double y, double sinBearing, double cosBearing, double left,
                     double right, tagXY* leftPoint, tagXY* rightPoint)
{
    // The unit vector to the right of the track is (cosine, -sine), and the left one is its
    // negative.
    if (leftPoint)
        *leftPoint = {x - cosBearing * left, y + sinBearing * left};
    if (rightPoint)
        *rightPoint = {x + cosBearing * right, y - sinBearing * right};
}

void GetOffsetPointsAtBearing(double x, double y, double bearing, double left, double right,
                              tagXY* leftPoint, tagXY* rightPoint)
{
    GetOffsetPoints(x, y, std::sin(bearing), std::cos(bearing), left, right, leftPoint, rightPoint);
}

void GetCorridorCorners(double previousX, double previousY, double cornerX, double cornerY,
                        double nextX, double nextY, double leftHalfWidth, double rightHalfWidth,
                        tagXY* leftCorner, tagXY* rightCorner)
{
    double inBearing = 0.0;
    double outBearing = 0.0;
    GetBearingAndDistance(previousX, previousY, cornerX, cornerY, &inBearing);
    GetBearingAndDistance(cornerX, cornerY, nextX, nextY, &outBearing);

    // Each leg is shifted to both sides, giving four lines as point pairs. North then east at (0,
    // 100) with 10 to the left gives x = -10 and y = 110, which meet at (-10, 110).
    tagXY inStartLeft, inStartRight, inEndLeft, inEndRight;
    tagXY outStartLeft, outStartRight, outEndLeft, outEndRight;
    GetOffsetPointsAtBearing(previousX, previousY, inBearing, leftHalfWidth, rightHalfWidth,
                             &inStartLeft, &inStartRight);
    GetOffsetPointsAtBearing(cornerX, cornerY, inBearing, leftHalfWidth, rightHalfWidth, &inEndLeft,
                             &inEndRight);
    GetOffsetPointsAtBearing(cornerX, cornerY, outBearing, leftHalfWidth, rightHalfWidth,
                             &outStartLeft, &outStartRight);
    GetOffsetPointsAtBearing(nextX, nextY, outBearing, leftHalfWidth, rightHalfWidth, &outEndLeft,
                             &outEndRight);

    // Legs in line have parallel offset lines; their crossing would be the meaningless 0, 0.
    const auto meet = [](const tagXY& a1, const tagXY& a2, const tagXY& b1, const tagXY& b2,
                         const tagXY& fallback) {
        tagXY crossing;
        if (!IntersectLines(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, crossing.x, crossing.y))
            return fallback;
        return crossing;
    };
    if (leftCorner)
        *leftCorner = meet(inStartLeft, inEndLeft, outStartLeft, outEndLeft, inEndLeft);
    if (rightCorner)
        *rightCorner = meet(inStartRight, inEndRight, outStartRight, outEndRight, inEndRight);
}

void MakeTurnArc(double previousX, double previousY, double cornerX, double cornerY, double nextX,
                 double nextY, TurnArcDef& arc)
{
    // Written as a negation so that a NaN radius is turned away too.
    if (!(arc.radius > 0.0))
        return;
    double b1 = 0.0;
    double b2 = 0.0;
    GetBearingAndDistance(cornerX, cornerY, previousX, previousY, &b1);
    GetBearingAndDistance(cornerX, cornerY, nextX, nextY, &b2);
    double g = b2 - b1;
    arc.side = TurnSide(g);
    g = ReduceToHalfTurn(g);
    arc.cornerAngle = std::fabs(g);
    const double halfSine = std::sin(arc.cornerAngle / 2.0);
    // A reversal leaves no angle between the legs, and k below would divide by zero.
    if (halfSine == 0.0)
        return;

    arc.courseChange = kPi - arc.cornerAngle;
    arc.startAngle = ReduceToTurn(arc.side * kPi / 2.0 + b1);
    // Left unreduced so that the mean below points from the centre to the corner: 3 pi / 2 and 2
    // pi give 7 pi / 4, while an end reduced to 0 would give 3 pi / 4, the opposite way.
    arc.endAngle = arc.side * arc.courseChange + arc.startAngle;

    const double mid = (arc.startAngle + arc.endAngle) / 2.0;
    // Distance from the centre to the corner: 282.8 for a radius of 200 and a right angle.
    const double k = arc.radius / halfSine;
    arc.centreX = cornerX - k * std::sin(mid);
    arc.centreY = cornerY - k * std::cos(mid);

    arc.arcLength = arc.courseChange * arc.radius;
    arc.startX = arc.centreX + arc.radius * std::sin(arc.startAngle);
    arc.startY = arc.centreY + arc.radius * std::cos(arc.startAngle);
    arc.endX = arc.centreX + arc.radius * std::sin(arc.endAngle);
    arc.endY = arc.centreY + arc.radius * std::cos(arc.endAngle);
}

bool FitTurnArc(const tagXY& firstStart, const tagXY& firstEnd, const tagXY& secondStart,
                const tagXY& secondEnd, tagXY& corner, TurnArcDef& arc)
{
    if (!IntersectLines(firstStart.x, firstStart.y, firstEnd.x, firstEnd.y, secondStart.x,
                        secondStart.y, secondEnd.x, secondEnd.y, corner.x, corner.y))
        return false;

    double b1 = 0.0, d1 = 0.0, b2 = 0.0, d2 = 0.0;
    GetBearingAndDistance(corner.x, corner.y, firstEnd.x, firstEnd.y, &b1, &d1);
    GetBearingAndDistance(corner.x, corner.y, secondStart.x, secondStart.y, &b2, &d2);
    double g = b2 - b1;
    const std::int8_t side = TurnSide(g);
    g = ReduceToHalfTurn(g);

    const double startAngle = ReduceToTurn(side * kPi / 2.0 + b1);
    g = std::fabs(g);
    const double t = kPi - g;
    const double halfSine = std::sin(t / 2.0);
    // Without a change of course no finite radius fits; arc is still untouched here.
    if (halfSine == 0.0)
        return false;

    arc.side = side;
    arc.startAngle = startAngle;
    arc.endAngle = side * t + startAngle;
    // g / 2 and t / 2 add up to pi / 2, so this is tan(g / 2) times the mean of d1 and d2: 100 and
    // 100 at a right angle give 100.
    arc.radius = std::sin(g / 2.0) * (d1 + d2) / (2.0 * halfSine);
    arc.arcLength = arc.radius * t;
    // Set out from the end of the first leg, so the arc starts exactly there; it ends at
    // secondStart only when d1 equals d2.
    arc.centreX = firstEnd.x - std::sin(startAngle) * arc.radius;
    arc.centreY = firstEnd.y - std::cos(startAngle) * arc.radius;
    return true;
}
