// Leg, turn and corridor values of a route, derived from its point positions.
//
// Legs follow the route's sailing method on its own ellipsoid (CSpheroid::GetCourse: the
// normal-section series within 4 mm of GeodSolve up to 2,500 km, rhumb lines within 0.3 mm per
// 1000 km of RhumbSolve). Turns and corridors always use geodesic bearings and positions.
// Each step copies a point out, works on the copy and stores it back at the same index.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/PlaneGeometry.h"
#include "libs/tessaly/Route.h"

namespace tessaly {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Below this angle between the legs at a point the next point lies straight back along the
// incoming leg: the turning circle would be pushed out to r / sin(0) and its centre, start and
// end would be meaningless, so the turn is left alone.
constexpr double kReversalAngle = 1e-9;

// A corridor corner farther from its point than this many corridor widths is not drawn as a
// spike: the corner then takes the incoming leg's edge, as for parallel edges. Four is the
// usual mitre limit of line drawing (a course change of about 151 degrees); nearly straight
// joins whose offset lines meet far away in longitude/latitude also end here.
constexpr double kMitreLimit = 4.0;

double WrapToPi(double lon)
{
    while (lon > kPi)
        lon -= kTwoPi;
    while (lon < -kPi)
        lon += kTwoPi;
    return lon;
}

// The longitude moved by whole turns to within pi of the reference, so that lines crossing
// the 180 degree meridian stay straight in the longitude/latitude plane.
double Unwrap(double lon, double reference)
{
    return reference + WrapToPi(lon - reference);
}

struct Edge {
    double portLon = 0.0, portLat = 0.0;
    double starboardLon = 0.0, starboardLat = 0.0;
};

Edge EdgesAt(const CSpheroid& ellipsoid, double lon, double lat, double bearing, double portWidth,
             double starboardWidth)
{
    Edge edge;
    ellipsoid.GetGreatCirclePosition(lat, lon, portWidth, bearing - kPi / 2.0, &edge.portLat, &edge.portLon);
    ellipsoid.GetGreatCirclePosition(lat, lon, starboardWidth, bearing + kPi / 2.0, &edge.starboardLat,
                                     &edge.starboardLon);
    return edge;
}

double LegBearingRadians(const RouteDef& point)
{
    return std::atan2(point.LegBearingSin, point.LegBearingCos);
}

// The corner of two offset lines (a1-a2 incoming, b1-b2 outgoing) at a point; the incoming
// line's point a2 when the lines are parallel or meet beyond the mitre limit.
void Corner(double a1Lon, double a1Lat, double a2Lon, double a2Lat, double b1Lon, double b1Lat, double b2Lon,
            double b2Lat, double pointLon, double pointLat, double width, double semiMajorAxis, double& outLon,
            double& outLat)
{
    const double ref = pointLon;
    double x = 0.0, y = 0.0;
    bool ok = IntersectLines(Unwrap(a1Lon, ref), a1Lat, Unwrap(a2Lon, ref), a2Lat, Unwrap(b1Lon, ref), b1Lat,
                             Unwrap(b2Lon, ref), b2Lat, x, y);
    if (ok && width > 0.0 && semiMajorAxis > 0.0) {
        const double dx = (x - ref) * std::cos(pointLat);
        const double dy = y - pointLat;
        ok = std::hypot(dx, dy) * semiMajorAxis <= kMitreLimit * width;
    }
    if (!ok || !std::isfinite(x) || !std::isfinite(y)) {
        outLon = a2Lon;
        outLat = a2Lat;
        return;
    }
    outLon = WrapToPi(x);
    outLat = y;
}

}  // namespace

void CRoute::Recalculate()
{
    ComputeLegs();
    ComputeTurns();
    ComputeTotalLength();
    ComputeCorridors();
}

void CRoute::ComputeLegGeometry(double fromLon, double fromLat, double toLon, double toLat, RouteDef& leg) const
{
    double distance = 0.0, bearing = 0.0, reverse = 0.0;
    if (!m_ellipsoid.GetCourse(fromLon, fromLat, toLon, toLat, &distance, &bearing, &reverse, m_computeMode)) {
        // A sailing method this library does not know (a damaged properties file): no leg.
        distance = bearing = reverse = 0.0;
    }
    leg.LegDistance = distance;
    leg.LegBearingSin = std::sin(bearing);
    leg.LegBearingCos = std::cos(bearing);
    leg.LegBearing = bearing * kRadiansToDegrees;
    leg.ReverseBearing = reverse * kRadiansToDegrees;
    leg.KPPerMetre = 0.0;
}

void CRoute::ComputeLegs()
{
    const int count = GetSize();
    if (count < 2)
        return;
    RouteDef previous = GetAt(0);
    for (int i = 1; i < count; ++i) {
        RouteDef point = GetAt(i);
        ComputeLegGeometry(previous.Longitude, previous.Latitude, point.Longitude, point.Latitude, previous);
        point.KP = previous.KP + previous.LegDistance / 1000.0;
        previous.KPPerMetre = previous.LegDistance > 0.0 ? (point.KP - previous.KP) / previous.LegDistance : 1.0;
        point.DistanceFromStart = previous.DistanceFromStart + previous.LegDistance;
        SetAt(i - 1, previous);
        SetAt(i, point);
        previous = point;
    }
}

void CRoute::ComputeTurns()
{
    const int count = GetSize();
    if (count < 3 || !m_useRadius)
        return;
    for (int i = 1; i <= count - 2; ++i) {
        const RouteDef a = GetAt(i - 1);
        RouteDef b = GetAt(i);
        const RouteDef c = GetAt(i + 1);
        // A point without a radius of its own turns on the route's default, read afresh each
        // time: storing it in the point would make it the point's own and a later change of
        // the default would no longer reach it.
        const double r = b.TurnRadius > 0.0 ? b.TurnRadius : m_defaultRadius;
        if (!(r > 0.0))
            continue;
        double b1 = 0.0, b2 = 0.0;
        m_ellipsoid.GetGreatCircleCourse(b.Latitude, b.Longitude, a.Latitude, a.Longitude, nullptr, &b1, nullptr);
        m_ellipsoid.GetGreatCircleCourse(b.Latitude, b.Longitude, c.Latitude, c.Longitude, nullptr, &b2, nullptr);
        double h = b2 - b1;
        const int side = ((h > -kPi && h < 0.0) || h > kPi) ? +1 : -1;
        if (h < -kPi)
            h += kTwoPi;
        else if (h >= kPi)
            h -= kTwoPi;
        const double legAngle = std::fabs(h);
        b.TurnLegAngle = legAngle;
        if (legAngle < kReversalAngle) {
            SetAt(i, b);
            continue;
        }
        b.TurnDirection = side;
        b.TurnAngle = kPi - legAngle;
        double startBearing = std::fmod(b1 + side * kPi / 2.0, kTwoPi);
        if (startBearing < 0.0)
            startBearing += kTwoPi;
        b.TurnStartBearing = startBearing;
        b.TurnEndBearing = startBearing + side * b.TurnAngle;
        // The centre lies inside the turn, on the bisector of the angle between the legs.
        const double toCentre = r / std::sin(legAngle / 2.0);
        m_ellipsoid.GetGreatCirclePosition(b.Latitude, b.Longitude, toCentre, b1 + h / 2.0, &b.TurnCentreLatitude,
                                           &b.TurnCentreLongitude);
        b.TurnArcLength = r * b.TurnAngle;
        m_ellipsoid.GetGreatCirclePosition(b.TurnCentreLatitude, b.TurnCentreLongitude, r, b.TurnStartBearing,
                                           &b.TurnStartLatitude, &b.TurnStartLongitude);
        m_ellipsoid.GetGreatCirclePosition(b.TurnCentreLatitude, b.TurnCentreLongitude, r, b.TurnEndBearing,
                                           &b.TurnEndLatitude, &b.TurnEndLongitude);
        SetAt(i, b);
    }
}

void CRoute::ComputeTotalLength()
{
    double total = 0.0;
    for (int i = 0; i + 1 < GetSize(); ++i)
        total += GetAt(i).LegDistance;
    m_totalLength = total;
}

void CRoute::ComputeCorridors()
{
    const int count = GetSize();
    if (count < 2)
        return;
    const double port = m_portCorridorWidth;
    const double starboard = m_starboardCorridorWidth;
    const double a = m_ellipsoid.m_a;
    auto store = [this](int index, const Edge& edge) {
        RouteDef point = GetAt(index);
        point.PortCorridorLongitude = edge.portLon;
        point.PortCorridorLatitude = edge.portLat;
        point.StarboardCorridorLongitude = edge.starboardLon;
        point.StarboardCorridorLatitude = edge.starboardLat;
        SetAt(index, point);
    };

    {
        const RouteDef first = GetAt(0);
        store(0, EdgesAt(m_ellipsoid, first.Longitude, first.Latitude, LegBearingRadians(first), port, starboard));
    }
    for (int i = 1; i <= count - 2; ++i) {
        const RouteDef prev = GetAt(i - 1);
        const RouteDef point = GetAt(i);
        const RouteDef next = GetAt(i + 1);
        double in = 0.0, out = 0.0;
        m_ellipsoid.GetGreatCircleCourse(prev.Latitude, prev.Longitude, point.Latitude, point.Longitude, nullptr, &in,
                                         nullptr);
        m_ellipsoid.GetGreatCircleCourse(point.Latitude, point.Longitude, next.Latitude, next.Longitude, nullptr,
                                         &out, nullptr);
        const Edge inAtPrev = EdgesAt(m_ellipsoid, prev.Longitude, prev.Latitude, in, port, starboard);
        const Edge inAtPoint = EdgesAt(m_ellipsoid, point.Longitude, point.Latitude, in, port, starboard);
        const Edge outAtPoint = EdgesAt(m_ellipsoid, point.Longitude, point.Latitude, out, port, starboard);
        const Edge outAtNext = EdgesAt(m_ellipsoid, next.Longitude, next.Latitude, out, port, starboard);
        Edge corner;
        Corner(inAtPrev.portLon, inAtPrev.portLat, inAtPoint.portLon, inAtPoint.portLat, outAtPoint.portLon,
               outAtPoint.portLat, outAtNext.portLon, outAtNext.portLat, point.Longitude, point.Latitude, port, a,
               corner.portLon, corner.portLat);
        Corner(inAtPrev.starboardLon, inAtPrev.starboardLat, inAtPoint.starboardLon, inAtPoint.starboardLat,
               outAtPoint.starboardLon, outAtPoint.starboardLat, outAtNext.starboardLon, outAtNext.starboardLat,
               point.Longitude, point.Latitude, starboard, a, corner.starboardLon, corner.starboardLat);
        store(i, corner);
    }
    {
        const RouteDef last = GetAt(count - 1);
        const double bearing = LegBearingRadians(GetAt(count - 2));
        store(count - 1, EdgesAt(m_ellipsoid, last.Longitude, last.Latitude, bearing, port, starboard));
    }
}

}  // namespace tessaly
