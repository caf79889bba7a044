// American polyconic (family 10), exact; the inverse is the Newton iteration of the USGS
// formulas (Snyder, Map Projections: A Working Manual, 18-17 to 18-20), to 0.001".
// The point scale reported is the scale along the meridian, in closed form (Snyder 18-15 and
// 18-16; it agrees with a central difference of the forward formula to 1.5e-9).

#include <cmath>

#include "geodesy/GeodesyConstants.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"

namespace {

struct PolyconicXY {
    double x, y;  // from the false origin
};

// The point from the values of its latitude the grid already holds.
PolyconicXY PolyconicForward(const CSpheroid& s, double m0, const GeogPoint& p, double dLon)
{
    if (p.sinLat == 0)
        return {s.m_a * dLon, -m0};
    const double nuCot = p.nu * p.cosLat / p.sinLat;
    // sin l and 1 - cos l from the half angle: beside the equator l is tiny and 1 - cos l would
    // keep none of its digits, which nu cot(lat) then magnifies into centimetres of northing.
    const double half = dLon * p.sinLat / 2;
    const double sinHalf = std::sin(half), cosHalf = std::cos(half);
    return {nuCot * 2 * sinHalf * cosHalf, s.GetMeridianArc(p.lat) - m0 + nuCot * 2 * sinHalf * sinHalf};
}

double MeridianScale(const CSpheroid& s, double lat, double dLon)
{
    const double e2 = s.m_e2, oneMinusE2 = 1 - e2;
    const double sinLat = std::sin(lat), cosLat = std::cos(lat);
    if (oneMinusE2 <= 0 || cosLat == 0)
        return 0;
    if (sinLat == 0)  // the limit on the equator
        return 1 + dLon * dLon / (2 * oneMinusE2);
    const double e = dLon * sinLat, w2 = 1 - e2 * sinLat * sinLat, t = sinLat / cosLat;
    const double halfE = std::sin(e / 2);
    const double d = std::atan((e - std::sin(e)) / (1 / (cosLat * cosLat) - std::cos(e) - e2 * sinLat * sinLat / w2));
    return (oneMinusE2 + 2 * w2 * halfE * halfE / (t * t)) / (oneMinusE2 * std::cos(d));
}

}  // namespace

void CGrid::PolyconicFromGeog(const GeogPoint& p, GridResult& r) const
{
    const double dLon = geodesy::NormaliseLongitude(p.lon - m_LonOrigin);
    const PolyconicXY xy = PolyconicForward(*m_pSpheroid, m_M0, p, dLon);
    r.easting = xy.x + m_FalseEasting;
    r.northing = xy.y + m_FalseNorthing;
    r.convergence = 0;
    r.scale = r.wantsScale ? MeridianScale(*m_pSpheroid, p.lat, dLon) : 0;
}

void CGrid::PolyconicToGeog(double easting, double northing, GeogResult& r) const
{
    const CSpheroid& s = *m_pSpheroid;
    const double a = s.m_a, e2 = s.m_e2;
    const double x = easting - m_FalseEasting;
    const double bigA = (m_M0 + northing - m_FalseNorthing) / a;
    if (bigA == 0) {
        r.lat = 0;
        r.lon = geodesy::NormaliseLongitude(x / a + m_LonOrigin);
        r.scale = MeridianScale(s, 0, geodesy::NormaliseLongitude(r.lon - m_LonOrigin));
        return;
    }
    const double bigB = x * x / (a * a) + bigA * bigA;
    double lat = bigA;
    bool converged = false;
    for (int round = 0; round < 100 && !converged; ++round) {
        const double sinLat = std::sin(lat);
        const double c = std::sqrt(1 - e2 * sinLat * sinLat) * std::tan(lat);
        const double ma = s.GetMeridianArc(lat) / a;
        const double sin2 = std::sin(2 * lat), cos2 = std::cos(2 * lat);
        const double cos4 = 2 * cos2 * cos2 - 1, cos6 = cos2 * (4 * cos2 * cos2 - 3);
        const double maPrime = s.m_A0 - 2 * s.m_A2 * cos2 + 4 * s.m_A4 * cos4 - 6 * s.m_A6 * cos6;
        const double numerator = bigA * (c * ma + 1) - ma - 0.5 * (ma * ma + bigB) * c;
        const double denominator =
            e2 * sin2 * (ma * ma + bigB - 2 * bigA * ma) / (4 * c) + (bigA - ma) * (c * maPrime - 2 / sin2) - maPrime;
        const double step = numerator / denominator;
        if (!std::isfinite(step))
            break;
        lat -= step;
        converged = std::fabs(step) <= geodesy::kTolerance;
    }
    if (!converged) {
        r.ok = false;
        r.scale = 1;
        return;
    }
    const double sinLat = std::sin(lat);
    const double u = x * std::sqrt(1 - e2 * sinLat * sinLat) * std::tan(lat) / a;
    if (std::fabs(u) > 1 || sinLat == 0) {
        r.ok = false;
        return;
    }
    r.lat = lat;
    r.lon = geodesy::NormaliseLongitude(std::asin(u) / sinLat + m_LonOrigin);
    r.scale = r.wantsScale ? MeridianScale(s, lat, geodesy::NormaliseLongitude(r.lon - m_LonOrigin)) : 0;
}
