// Rhumb lines (loxodromes) on a CSpheroid, with meridional parts to e^6 and the meridian arc
// series of the ellipsoid. The classic formulas divide a small meridian arc by a small cosine
// close to east-west; here the ratio of the arc to the meridional parts is formed from divided
// differences instead, and the spherical isometric latitude in forms that keep their digits
// beside a pole. Against the exact loxodrome (RhumbSolve, measured in the tests): within
// 0.3 mm per 1000 km at any course away from the poles; with an end between 0.1 m and 0.01°
// from a pole within 1 mm and 0.001" of course (4 cm at 0.1 mm from it). On a pole the line
// runs along the meridian and its length is the meridian arc.

#include "geodesy/GeodesyConstants.h"
#include "geodesy/Spheroid.h"

#include <cmath>

using namespace geodesy;

namespace {

// Minutes of equatorial arc per radian, for the meridional parts and for longitudes. The
// longitude factor is the shorter value that routes saved by earlier versions were computed
// with, so their legs come out the same; the two differ by 1e-13.
constexpr double kMinutesPerRadian = 3437.7467707849396;
constexpr double kLongitudeMinutesPerRadian = 3437.746770786;
constexpr double kRadiansPerMinute = 0.0002908882086657167;

// sin(x) / x, 1 at 0.
double Sinc(double x)
{
    return x == 0 ? 1 : std::sin(x) / x;
}

// atanh(z) / z, 1 at 0.
double AtanhRatio(double z)
{
    return z == 0 ? 1 : std::atanh(z) / z;
}

void Store(double* out, double value)
{
    if (out)
        *out = value;
}

// 1 - sin(lat1) sin(lat2) = (cos² lat1 + cos² lat2 + (sin lat1 - sin lat2)²) / 2, which keeps
// its digits where both sines are close to 1 (beside a pole the plain product loses them all).
double OneMinusSineProduct(double lat1, double lat2, double sineDifference)
{
    const double c1 = std::cos(lat1), c2 = std::cos(lat2);
    return (c1 * c1 + c2 * c2 + sineDifference * sineDifference) / 2;
}

// atanh(sin lat) as asinh(tan lat), which keeps its digits beside a pole where the sine is a
// rounding from 1; infinite on a pole.
double SphereIsometric(double lat)
{
    return std::fabs(lat) >= kHalfPi ? std::copysign(INFINITY, lat) : std::asinh(std::tan(lat));
}

// (atanh(sin lat2) - atanh(sin lat1)) / d, with d = sin lat2 - sin lat1 given without
// cancellation: the atanh of one argument when the two are close, where the divided
// difference matters, and the difference of the two values when they are far apart (the
// single argument then lies close to 1 and atanh would lose its digits).
double SphereIsometricRatio(double lat1, double lat2, double d)
{
    const double p = OneMinusSineProduct(lat1, lat2, d);
    const double z = d / p;
    if (std::fabs(z) < 0.5)
        return AtanhRatio(z) / p;
    return (SphereIsometric(lat2) - SphereIsometric(lat1)) / d;
}

bool OnAPole(double lat)
{
    return std::fabs(lat) >= kHalfPi;
}

}  // namespace

double CSpheroid::MeridionalParts(double lat) const
{
    const double s = std::sin(lat);
    const double e4 = m_e2 * m_e2, e6 = e4 * m_e2;
    return kMinutesPerRadian * (SphereIsometric(lat) - m_e2 * s - e4 * s * s * s / 3 - e6 * s * s * s * s * s / 5);
}

// MP(lat2) - MP(lat1) = 2 delta * K cos(sigma) sinc(delta) * G, with sigma the mean and delta
// half the difference of the latitudes, and G the divided difference of the series in sin(lat).
double CSpheroid::MeridionalPartsDifference(double lat1, double lat2) const
{
    if (OnAPole(lat1) || OnAPole(lat2))
        return MeridionalParts(lat2) - MeridionalParts(lat1);
    const double s1 = std::sin(lat1), s2 = std::sin(lat2);
    const double sigma = (lat1 + lat2) / 2, delta = (lat2 - lat1) / 2;
    const double ds = 2 * std::cos(sigma) * std::sin(delta);  // s2 - s1 without cancellation
    const double e4 = m_e2 * m_e2, e6 = e4 * m_e2;
    const double g = SphereIsometricRatio(lat1, lat2, ds) - m_e2 -
                     e4 * (s2 * s2 + s1 * s2 + s1 * s1) / 3 -
                     e6 * (s2 * s2 * s2 * s2 + s2 * s2 * s2 * s1 + s2 * s2 * s1 * s1 + s2 * s1 * s1 * s1 +
                           s1 * s1 * s1 * s1) / 5;
    return kMinutesPerRadian * ds * g;
}

// M(lat2) - M(lat1) with each sine difference written as 2 cos(k sigma) sin(k delta).
double CSpheroid::MeridianArcDifference(double lat1, double lat2) const
{
    const double sigma = (lat1 + lat2) / 2, delta = (lat2 - lat1) / 2;
    auto sineDifference = [&](int k) { return 2 * std::cos(k * sigma) * std::sin(k * delta); };
    return m_a * (m_A0 * (lat2 - lat1) - m_A2 * sineDifference(2) + m_A4 * sineDifference(4) -
                  m_A6 * sineDifference(6));
}

double CSpheroid::ArcPerMeridionalPart(double lat1, double lat2) const
{
    const double sigma = (lat1 + lat2) / 2, delta = (lat2 - lat1) / 2;
    const double s1 = std::sin(lat1), s2 = std::sin(lat2);
    if (OnAPole(lat1) || OnAPole(lat2) || std::cos(sigma) == 0)
        return MeridianArcDifference(lat1, lat2) / MeridionalPartsDifference(lat1, lat2);
    // Both differences divided by 2 delta.
    const double arc = m_a * (m_A0 - m_A2 * std::cos(2 * sigma) * 2 * Sinc(2 * delta) +
                              m_A4 * std::cos(4 * sigma) * 4 * Sinc(4 * delta) -
                              m_A6 * std::cos(6 * sigma) * 6 * Sinc(6 * delta));
    const double ds = std::cos(sigma) * Sinc(delta);
    const double e4 = m_e2 * m_e2, e6 = e4 * m_e2;
    const double g = SphereIsometricRatio(lat1, lat2, 2 * delta * ds) - m_e2 -
                     e4 * (s2 * s2 + s1 * s2 + s1 * s1) / 3 -
                     e6 * (s2 * s2 * s2 * s2 + s2 * s2 * s2 * s1 + s2 * s2 * s1 * s1 + s2 * s1 * s1 * s1 +
                           s1 * s1 * s1 * s1) / 5;
    return arc / (kMinutesPerRadian * ds * g);
}

bool CSpheroid::GetRhumbLineCourse(double lat1, double lon1, double lat2, double lon2, double* distance,
                                   double* course) const
{
    Store(distance, 0);
    Store(course, 0);
    if (lat1 == lat2 && lon1 == lon2)
        return true;
    double dlon = lon2 - lon1;
    if (dlon > kPi)
        dlon -= kTwoPi;
    else if (dlon < -kPi)
        dlon += kTwoPi;

    if (lat1 == lat2) {  // parallel sailing
        Store(distance, std::fabs(dlon) * std::cos(lat1) * GetPrimeVerticalRadius(std::sin(lat1)));
        Store(course, dlon >= 0 ? kHalfPi : 3 * kHalfPi);
        return true;
    }
    const double parts = MeridionalPartsDifference(lat1, lat2);
    const double departure = dlon * kLongitudeMinutesPerRadian;
    Store(course, NormaliseBearing(std::atan2(departure, parts)));
    if (!std::isfinite(parts)) {
        // An end on a pole: the meridional parts are infinite, the course is along the
        // meridian and the distance is the meridian arc (the limit of the form below).
        Store(distance, std::fabs(MeridianArcDifference(lat1, lat2)));
        return true;
    }
    // The meridian arc divided by the cosine of the course, with the cosine taken as the
    // ratio of meridional parts to the hypotenuse: no small number divided by another.
    Store(distance, std::fabs(ArcPerMeridionalPart(lat1, lat2) * std::hypot(departure, parts)));
    return true;
}

bool CSpheroid::GetRhumbLinePosition(double lat1, double lon1, double distance, double course, double* lat2,
                                     double* lon2) const
{
    if (!IsValid())
        return false;
    const double c = NormaliseBearing(course);
    double lat, dlon;
    if (std::fabs(c - kHalfPi) <= kTolerance || std::fabs(c - 3 * kHalfPi) <= kTolerance) {
        lat = lat1;
        dlon = distance / (std::cos(lat1) * GetPrimeVerticalRadius(std::sin(lat1)));
        if (c > kPi)
            dlon = -dlon;
    } else {
        const double target = GetMeridianArc(lat1) + distance * std::cos(c);
        if (std::fabs(target) > GetMeridianArc(kHalfPi))
            return false;  // the loxodrome spirals into the pole before the distance is run
        lat = GetLatitudeFromMeridianArc(1.0, target);
        // Newton's steps on the series take the 0.001" answer to full precision, which the
        // longitude needs when the course is close to east or west.
        for (int round = 0; round < 4; ++round) {
            const double slope = m_a * (m_A0 - 2 * m_A2 * std::cos(2 * lat) + 4 * m_A4 * std::cos(4 * lat) -
                                        6 * m_A6 * std::cos(6 * lat));
            const double step = (GetMeridianArc(lat) - target) / slope;
            lat -= step;
            if (std::fabs(step) < 1e-15)
                break;
        }
        // tan(C) (MP2 - MP1) = distance sin(C) / (arc per meridional part).
        dlon = lat == lat1 ? distance * std::sin(c) / (std::cos(lat1) * GetPrimeVerticalRadius(std::sin(lat1)))
                           : distance * std::sin(c) / ArcPerMeridionalPart(lat1, lat) * kRadiansPerMinute;
        if (!std::isfinite(dlon))  // ending on a pole, where every longitude meets
            dlon = 0;
    }
    Store(lat2, lat);
    Store(lon2, NormaliseLongitude(lon1 + dlon));
    return true;
}

// On the Mercator projection a rhumb line is straight and angles are true, so the position
// is dropped perpendicularly onto the leg there; the foot's distance along the leg is a rhumb
// distance again, and the perpendicular is scaled by the projection's scale between the foot
// and the position.
void CSpheroid::RhumbLineOffset(double latS, double lonS, double course, double latP, double lonP,
                                double& along, double& cross) const
{
    // Mercator offsets in minutes of equatorial arc; the longitude the short way round, so a
    // leg across the 180° meridian measures the true offset rather than one of nearly 360°.
    const double x = NormaliseLongitude(lonP - lonS) * kLongitudeMinutesPerRadian;
    const double y = MeridionalPartsDifference(latS, latP);
    const double sinC = std::sin(course), cosC = std::cos(course);
    const double t = x * sinC + y * cosC;  // to the foot, along the leg
    const double side = x * cosC - y * sinC;

    // The foot's latitude from its meridional parts, by Newton's steps on the same series.
    const double wanted = MeridionalParts(latS) + t * cosC;
    double latF = latS + (latP - latS) * (std::fabs(y) > 0 ? t * cosC / y : 0);
    for (int round = 0; round < 8; ++round) {
        const double s = std::sin(latF), c = std::cos(latF);
        const double e4 = m_e2 * m_e2, e6 = e4 * m_e2;
        const double slope = kMinutesPerRadian * (1 / c - c * (m_e2 + e4 * s * s + e6 * s * s * s * s));
        const double step = (MeridionalParts(latF) - wanted) / slope;
        latF -= step;
        if (std::fabs(step) < 1e-15)
            break;
    }
    along = t * ArcPerMeridionalPart(latS, latF);
    cross = side * ArcPerMeridionalPart(latF, latP);
}
