// Geodesic inverse and direct problems on a CSpheroid.
//
// Method 0 is the normal-section series: quick, and within 0.1 mm of the geodesic's length
// up to 130 km. Where its series cannot hold it hands over to the exact geodesic: inverse
// lines longer than about 2,500 km (the series is 2 cm off at 3,000 km, 9 m at 10,000 km and
// 55 km with the heading reversed close to the antipode), direct lines longer than 130 km
// (the power series is 3 cm off at 130 km, 14 m at 1,000 km), and direct lines that start
// within 64 m of a pole (where the series loses the bearing: 68 km off after 48 km from the
// pole itself). Method 1 is Karney's exact geodesic (GeographicLib), within 15 nanometres
// anywhere, antipodes included.

#include "geodesy/GeodesyConstants.h"
#include "geodesy/Spheroid.h"

#include "foundation/XY.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>

#include <cmath>
#include <optional>

using namespace geodesy;

double geodesy::NormaliseBearing(double angle)
{
    double r = std::fmod(angle, kTwoPi);
    if (r < 0)
        r += kTwoPi;
    return r >= kTwoPi ? 0 : r;  // -tiny + 2 pi rounds up to 2 pi
}

double geodesy::NormaliseLongitude(double angle)
{
    if (angle >= -kPi && angle <= kPi)
        return angle;
    double r = std::remainder(angle, kTwoPi);
    return r;
}

namespace {

// Reach of the inverse series: lines whose angle at the centre of the sphere exceeds 22.5°
// (about 2,500 km) are solved exactly. Compared as a cosine, so the test costs no arc cosine.
const double kCosInverseSeriesReach = std::cos(22.5 * kDegree);
// Reach of the direct series, metres.
constexpr double kDirectSeriesReach = 130000;
// A start closer to a pole than this (radians of latitude, 64 m) is solved exactly.
constexpr double kDirectSeriesPoleMargin = 1e-5;

void Store(double* out, double value)
{
    if (out)
        *out = value;
}

// Zeroes the outputs of an inverse problem; gives its result when there is nothing to
// compute (no axes: false; identical positions: true).
std::optional<bool> TrivialInverse(const CSpheroid& s, double lat1, double lon1, double lat2, double lon2,
                                   double* distance, double* bearing, double* reverseBearing)
{
    Store(distance, 0);
    Store(bearing, 0);
    Store(reverseBearing, 0);
    if (!s.IsValid())
        return false;
    if (lat1 == lat2 && lon1 == lon2)
        return true;
    return std::nullopt;
}

}  // namespace

bool CSpheroid::GetGreatCircleCourse(double lat1, double lon1, double lat2, double lon2, double* distance,
                                     double* bearing, double* reverseBearing) const
{
    switch (m_geodesicMethod) {
    case NormalSection:
        return InverseMethod0(lat1, lon1, lat2, lon2, distance, bearing, reverseBearing);
    case Exact:
        return InverseMethod1(lat1, lon1, lat2, lon2, distance, bearing, reverseBearing);
    default:
        return false;
    }
}

bool CSpheroid::InverseMethod1(double lat1, double lon1, double lat2, double lon2, double* distance,
                               double* bearing, double* reverseBearing) const
{
    if (const auto result = TrivialInverse(*this, lat1, lon1, lat2, lon2, distance, bearing, reverseBearing))
        return *result;
    double s12, azi1, azi2;
    ExactGeodesic()->Inverse(lat1 / kDegree, lon1 / kDegree, lat2 / kDegree, lon2 / kDegree, s12, azi1, azi2);
    Store(distance, s12);
    Store(bearing, NormaliseBearing(azi1 * kDegree));
    Store(reverseBearing, NormaliseBearing(azi2 * kDegree + kPi));
    return true;
}

bool CSpheroid::InverseMethod0(double lat1, double lon1, double lat2, double lon2, double* distance,
                               double* bearing, double* reverseBearing) const
{
    if (const auto result = TrivialInverse(*this, lat1, lon1, lat2, lon2, distance, bearing, reverseBearing))
        return *result;
    // The series is written for an ellipsoid; on a sphere the great circle is the answer.
    if (m_e2 == 0)
        return InverseMethod1(lat1, lon1, lat2, lon2, distance, bearing, reverseBearing);

    const double s1 = std::sin(lat1), c1 = std::cos(lat1), t1 = std::tan(lat1);
    const double s2 = std::sin(lat2), c2 = std::cos(lat2), t2 = std::tan(lat2);
    const double n1 = GetPrimeVerticalRadius(s1);
    double dlon = lon2 - lon1;
    // Long lines, and the near-antipodal ones where the normal section is no guide to the
    // geodesic at all, are solved exactly.
    if (s1 * s2 + c1 * c2 * std::cos(dlon) < kCosInverseSeriesReach)
        return InverseMethod1(lat1, lon1, lat2, lon2, distance, bearing, reverseBearing);

    if (lat1 == 0 && lat2 == 0) {
        dlon = NormaliseLongitude(dlon);
        Store(bearing, dlon >= 0 ? kHalfPi : 3 * kHalfPi);
        Store(reverseBearing, dlon >= 0 ? 3 * kHalfPi : kHalfPi);
        Store(distance, std::fabs(n1 * c1 * dlon));
        return true;
    }

    const double n2 = GetPrimeVerticalRadius(s2);
    const double j = n2 * c2;
    const double m = n1 * c1;

    // Normal-section azimuths: cot(alpha12) = (e² (m/J) s1 + c1 t2 / (1+e'²) - cos dlon s1) / sin dlon.
    // This is the usual tan-latitude form multiplied through by tan(lat1), so that it also
    // holds with an end on the equator, where the tan-latitude form divides by zero.
    auto azimuth = [&](double sinFrom, double cosFrom, double tanTo, double ratio, double dl, bool towardsSouth) {
        if (dl == 0)
            return towardsSouth ? kPi : 0.0;
        // Ends on opposite meridians: the line runs over the nearer pole, and both bearings
        // point to it (the formula's sine of the longitude difference is only rounding here).
        if (std::fabs(std::sin(dl)) < 1e-15 && std::cos(dl) < 0)
            return lat1 + lat2 >= 0 ? 0.0 : kPi;
        const double cot = (m_e2 * ratio * sinFrom + cosFrom * tanTo / m_onePlusEp2 - std::cos(dl) * sinFrom) /
                           std::sin(dl);
        double alpha = std::atan2(1.0, cot);
        if (dl > kPi || (dl > -kPi && dl < 0))
            alpha += kPi;
        return NormaliseBearing(alpha);
    };
    const double alpha12 = azimuth(s1, c1, t2, j == 0 ? INFINITY : m / j, dlon, t1 > t2);
    const double alpha21 = azimuth(s2, c2, t1, m == 0 ? INFINITY : j / m, -dlon, t1 < t2);
    Store(bearing, alpha12);
    Store(reverseBearing, alpha21);
    if (!distance)
        return true;

    // Distance along the normal section, worked from the end that is off the equator.
    const bool fromStart = lat1 != 0;
    const double alpha = fromStart ? alpha12 : alpha21;
    const double t = fromStart ? t1 : t2;
    const double s = fromStart ? s1 : s2;
    const double c = fromStart ? c1 : c2;
    const double nPhi = fromStart ? n1 : n2;
    const double cosAlpha = std::cos(alpha), sinAlpha = std::sin(alpha);

    const double eta = m_ep2 * (cosAlpha * cosAlpha * c * c + s * s);
    const double o = 1 + eta;
    const double p = std::sqrt(o);
    const double q = std::sqrt(1 + m_ep2 * c * c * cosAlpha * cosAlpha);
    double theta1 = std::atan2(t, cosAlpha * p);
    double y, x;
    if (fromStart) {
        y = (m_oneMinusE2 * n2 * s2 - m_oneMinusE2 * n1 * s1) * o + s1 * n1;
        x = j * std::cos(dlon) * cosAlpha - j * std::sin(dlon) * s1 * sinAlpha;
    } else {
        y = (m_oneMinusE2 * n1 * s1 - m_oneMinusE2 * n2 * s2) * o + n2 * s2;
        x = m * std::cos(-dlon) * cosAlpha - m * std::sin(-dlon) * s2 * sinAlpha;
    }
    double theta2 = std::atan2(y, x * p);
    const double k = (nPhi / o) * q;
    if (theta1 < 0 && theta2 > 0)
        theta1 += kTwoPi;
    if (theta1 > 0 && theta2 < 0)
        theta2 += kTwoPi;
    double d = theta2 - theta1;
    if (d < 0)
        d += kTwoPi;
    const double u = eta * eta / 64;
    const double v = u * eta / 16;
    const double arc = k * (d * (1 + eta / 4 - 3 * u + 20 * v) +
                            (std::sin(2 * theta2) - std::sin(2 * theta1)) * (2 * u - eta / 8 - 15 * v) +
                            (std::sin(4 * theta2) - std::sin(4 * theta1)) * (3 * v - u / 4));
    *distance = std::fabs(arc);
    return true;
}

bool CSpheroid::GetCourse(double lon1, double lat1, double lon2, double lat2, double* distance, double* bearing,
                          double* reverseBearing, int sailingMethod) const
{
    switch (sailingMethod) {
    case GreatCircle:
        return GetGreatCircleCourse(lat1, lon1, lat2, lon2, distance, bearing, reverseBearing);
    case RhumbLine: {
        double course = 0;
        GetRhumbLineCourse(lat1, lon1, lat2, lon2, distance, &course);
        Store(bearing, course);
        Store(reverseBearing, NormaliseBearing(course + kPi));
        return true;
    }
    default:
        return false;
    }
}

bool CSpheroid::GetGreatCirclePosition(double lat1, double lon1, double distance, double bearing, double* lat2,
                                       double* lon2) const
{
    if (!IsValid()) {
        Store(lat2, 0);
        Store(lon2, 0);
        return false;
    }
    if (m_geodesicMethod == Exact || m_e2 == 0 || std::fabs(distance) > kDirectSeriesReach ||
        std::fabs(lat1) > kHalfPi - kDirectSeriesPoleMargin) {
        double la2, lo2;
        ExactGeodesic()->Direct(lat1 / kDegree, lon1 / kDegree, bearing / kDegree, distance, la2, lo2);
        Store(lat2, la2 * kDegree);
        Store(lon2, NormaliseLongitude(lo2 * kDegree));
        return true;
    }
    return GeodesicDirectMethod0(lat1, lon1, distance, bearing, lat2, lon2);
}

// Series for the direct problem in the angle travelled on a sphere of radius N1: 1.7 mm at
// 50 km, 3 cm at 130 km (measured bounds are in the tests); longer lines are solved exactly.
bool CSpheroid::GeodesicDirectMethod0(double lat1, double lon1, double distance, double bearing, double* lat2,
                                      double* lon2) const
{
    const double s1 = std::sin(lat1), c1 = std::cos(lat1);
    const double n1 = GetPrimeVerticalRadius(s1);
    if (m_e2 <= 0 || n1 <= 0) {
        Store(lat2, 0);
        Store(lon2, 0);
        return false;
    }
    const double cosA = std::cos(bearing), sinA = std::sin(bearing);
    const double r1 = -m_ep2 * c1 * c1 * cosA * cosA;
    const double r2 = 3 * m_ep2 * (1 - r1) * s1 * c1 * cosA;
    const double theta = distance / n1;
    const double delta = theta * (1 - (r1 * (1 + r1) - 0.25 * r2 * (1 + r2) * theta) * theta * theta / 6);
    const double sinPsi = s1 * std::cos(delta) + c1 * cosA * std::sin(delta);
    const double psi = std::asin(sinPsi);
    const double zeta = 1 - (r1 / 2 + r2 * delta / 6) * delta * delta;
    Store(lat2, std::atan(m_onePlusEp2 * (sinPsi - m_e2 * zeta * s1) / std::cos(psi)));
    // sin(dlon) = sin(delta) sin(A) / cos(psi) holds only up to 90° of longitude; the
    // quadrant-correct form of the same spherical triangle serves at any distance.
    double lon = lon1 + std::atan2(std::sin(delta) * sinA * c1, std::cos(delta) - s1 * sinPsi);
    if (lon > kPi)
        lon -= kTwoPi;
    else if (lon < -kPi)
        lon += kTwoPi;
    Store(lon2, lon);
    return true;
}

int CSpheroid::GetGreatCirclePoints(double lon1, double lat1, double lon2, double lat2, CXYArray& points) const
{
    points.clear();
    if (lat1 == lat2 && lon1 == lon2)
        return 0;
    double distance = 0, bearing = 0;
    if (!GetGreatCircleCourse(lat1, lon1, lat2, lon2, &distance, &bearing, nullptr))
        return 0;
    // One point per 60 nautical miles or part of it, evenly spaced; each is placed by its
    // index, so rounding never adds a stray point beside the end.
    constexpr double kSpacing = 111120;
    const int between = static_cast<int>(std::ceil(distance / kSpacing));
    const double step = distance / (between + 1);
    points.reserve(between + 2);
    points.push_back({lon1, lat1});
    // Method 0 places the points by its series only where the whole line is in its reach;
    // a longer line follows the exact geodesic between the ends.
    const bool series = m_geodesicMethod != Exact && m_e2 != 0 && distance <= kDirectSeriesReach &&
                        std::fabs(lat1) <= kHalfPi - kDirectSeriesPoleMargin;
    if (!series) {
        const GeographicLib::GeodesicLine line =
            ExactGeodesic()->InverseLine(lat1 / kDegree, lon1 / kDegree, lat2 / kDegree, lon2 / kDegree);
        for (int i = 1; i <= between; ++i) {
            double lat, lon;
            line.Position(i * step, lat, lon);
            points.push_back({NormaliseLongitude(lon * kDegree), lat * kDegree});
        }
    } else {
        for (int i = 1; i <= between; ++i) {
            double lat = 0, lon = 0;
            GeodesicDirectMethod0(lat1, lon1, i * step, bearing, &lat, &lon);
            points.push_back({lon, lat});
        }
    }
    points.push_back({lon2, lat2});
    return static_cast<int>(points.size());
}
