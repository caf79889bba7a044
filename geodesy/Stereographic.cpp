// Stereographic (family 9):
//   variants 0, 1  oblique stereographic on the conformal sphere (the double projection of the
//                  Levant and Amersfoort grids); exact, the inverse iterated to 0.001";
//   variant 2      polar stereographic, true scale on a standard parallel or with the scale
//                  factor at the pole; the inverse uses the conformal-latitude series to e^8,
//                  within 0.1 mm of the exact inverse.

#include <cmath>

#include "geodesy/GeodesyConstants.h"
#include "geodesy/Grid.h"
#include "geodesy/ProjectionMath.h"
#include "geodesy/Spheroid.h"

using geodesy::kHalfPi;
using geodesy::kPi;

namespace {
// K0 north flag (1 or 0). Oblique: K1 = 2Rk0, K2 = n, K3 = c, K4 = chi0, K5 = sin chi0,
// K6 = cos chi0. Polar: K1 = 2ak0/K, K7..K10 conformal-latitude series, K11 = tF, K12 = mF,
// K13 = a mF (the radius of the standard parallel when the origin lies on it).
enum { kNorth = 0, kTwoRk = 1, kN = 2, kC = 3, kChi0 = 4, kSinChi0 = 5, kCosChi0 = 6 };
enum { kSeries2 = 7, kSeries4, kSeries6, kSeries8, kTF, kMF, kRadiusF };

// t(phi) of the pole the projection is centred on.
double PolarT(const CSpheroid& s, double lat, bool north)
{
    const double es = s.m_e * std::sin(lat);
    const double f = std::pow((1 + es) / (1 - es), s.m_eHalf);
    return north ? std::tan(kPi / 4 - lat / 2) * f : std::tan(kPi / 4 + lat / 2) / f;
}
}  // namespace

void CGrid::InitStereographicConstants()
{
    const CSpheroid& s = *m_pSpheroid;
    const double e = s.m_e, e2 = s.m_e2;
    if (m_Variant != 2) {
        const double s0 = m_SinLat0, c0 = m_CosLat0;
        m_K[kNorth] = m_LatOrigin >= 0 ? 1 : 0;
        m_K[kTwoRk] = 2 * std::sqrt(m_Rho0 * m_Nu0) * m_ScaleFactor;
        const double n = std::sqrt(1 + s.m_ep2 * c0 * c0 * c0 * c0);
        const double s1 = (1 + s0) / (1 - s0);
        const double s2 = (1 - e * s0) / (1 + e * s0);
        const double w1 = std::pow(s1 * std::pow(s2, e), n);
        const double sinChi = (w1 - 1) / (w1 + 1);
        const double c = (n + s0) * (1 - sinChi) / ((n - s0) * (1 + sinChi));
        const double chi0 = std::asin((c * w1 - 1) / (c * w1 + 1));
        m_K[kN] = n;
        m_K[kC] = c;
        m_K[kChi0] = chi0;
        m_K[kSinChi0] = std::sin(chi0);
        m_K[kCosChi0] = std::cos(chi0);
        return;
    }
    const double e4 = e2 * e2, e6 = e4 * e2, e8 = e4 * e4;
    m_K[kSeries2] = e2 / 2 + 5 * e4 / 24 + e6 / 12 + 13 * e8 / 360;
    m_K[kSeries4] = 7 * e4 / 48 + 29 * e6 / 240 + 811 * e8 / 11520;
    m_K[kSeries6] = 7 * e6 / 120 + 81 * e8 / 1120;
    m_K[kSeries8] = 4279 * e8 / 161280;
    m_K[kRadiusF] = 0;
    m_K[kTF] = 0;
    if (m_LatOrigin == 0 && m_Parallel1 == 0 && m_Parallel2 == 0) {
        // Nothing defines the projection: centre it on the north pole.
        m_LatOrigin = kHalfPi;
        m_SinLat0 = 1;
        m_CosLat0 = 0;
        m_TanLat0 = 0;
        m_Nu0 = s.GetPrimeVerticalRadius(1);
        m_Rho0 = s.GetMeridianRadius(1);
    }
    // A latitude of origin a rounding off the pole is the pole (90 times a degree factor
    // short in its last digits gives 1.5707963267948701): the scale factor then stays as
    // given, rather than being derived from a standard parallel 3 micrometres from the pole.
    constexpr double kPoleTolerance = 1e-10;  // radians, 0.6 mm
    if (std::fabs(std::fabs(m_LatOrigin) - kHalfPi) <= kPoleTolerance) {
        m_K[kNorth] = m_LatOrigin >= 0 ? 1 : 0;
    } else {
        double latF = m_LatOrigin;
        if (latF == 0)
            latF = m_Parallel1;
        if (latF == 0) {
            latF = m_Parallel2;
            m_K[kRadiusF] = s.m_a * geodesy::ParallelRadiusRatio(s, latF);
        }
        const bool north = latF >= 0;
        m_K[kNorth] = north ? 1 : 0;
        m_K[kTF] = PolarT(s, latF, north);
        m_K[kMF] = geodesy::ParallelRadiusRatio(s, latF);
        m_ScaleFactor = m_K[kMF] * s.m_polarConstant / (2 * m_K[kTF]);
    }
    m_K[kTwoRk] = 2 * s.m_a * m_ScaleFactor / s.m_polarConstant;
}

void CGrid::LevantObliqueFromGeog(const GeogPoint& p, GridResult& r) const
{
    const CSpheroid& s = *m_pSpheroid;
    const double dLon = geodesy::NormaliseLongitude(p.lon - m_LonOrigin);
    if (m_Variant != 2) {
        const double lambda = m_K[kN] * dLon;
        const double es = s.m_e * p.sinLat;
        const double w = m_K[kC] * std::pow((1 + p.sinLat) / (1 - p.sinLat) * std::pow((1 - es) / (1 + es), s.m_e), m_K[kN]);
        const double sinChi = (w - 1) / (w + 1);
        const double cosChi = std::sqrt(1 - sinChi * sinChi);
        const double b = 1 + sinChi * m_K[kSinChi0] + cosChi * m_K[kCosChi0] * std::cos(lambda);
        r.easting = m_FalseEasting + m_K[kTwoRk] * cosChi * std::sin(lambda) / b;
        r.northing =
            m_FalseNorthing + m_K[kTwoRk] * (sinChi * m_K[kCosChi0] - cosChi * m_K[kSinChi0] * std::cos(lambda)) / b;
        r.convergence = 0;
        r.scale = 0;
        return;
    }
    const bool north = m_K[kNorth] != 0;
    const double t = PolarT(s, p.lat, north);
    const bool onParallel = m_Parallel2 != 0 && m_K[kTF] != 0 && m_K[kRadiusF] != 0;
    const double radius = onParallel ? t * m_K[kRadiusF] / m_K[kTF] : t * m_K[kTwoRk];
    r.easting = radius * std::sin(dLon) + m_FalseEasting;
    r.northing = north ? m_K[kRadiusF] + m_FalseNorthing - radius * std::cos(dLon)
                       : m_FalseNorthing - m_K[kRadiusF] + radius * std::cos(dLon);
    r.convergence = 0;
    r.scaleWritten = false;
}

void CGrid::LevantObliqueToGeog(double easting, double northing, GeogResult& r) const
{
    const CSpheroid& s = *m_pSpheroid;
    const double x = easting - m_FalseEasting, y = northing - m_FalseNorthing;
    r.convergence = 0;
    if (m_Variant != 2) {
        const double k1 = m_K[kTwoRk], n = m_K[kN], c = m_K[kC], chi0 = m_K[kChi0];
        if (k1 == 0 || n == 0 || c == 0) {
            r.ok = false;
            return;
        }
        const double g = k1 * std::tan(kPi / 4 - chi0 / 2);
        const double h = 2 * k1 * std::tan(chi0) + g;
        const double i = std::atan(x / (h + y));
        const double j = std::atan(x / (g - y)) - i;
        r.lon = geodesy::NormaliseLongitude((j + 2 * i) / n + m_LonOrigin);
        const double chi = chi0 + 2 * std::atan((y - x * std::tan(j / 2)) / k1);
        const double sinChi = std::sin(chi);
        const double psi = 0.5 * std::log((1 + sinChi) / (c * (1 - sinChi))) / n;
        double lat = 2 * std::atan(std::exp(psi)) - kHalfPi;
        for (int round = 0; round < 100; ++round) {
            const double es = s.m_e * std::sin(lat);
            const double psiLat = std::log(std::tan(lat / 2 + kPi / 4) * std::pow((1 - es) / (1 + es), s.m_eHalf));
            const double step = (psiLat - psi) * std::cos(lat) * (1 - es * es) / s.m_oneMinusE2;
            lat -= step;
            if (std::fabs(step) <= geodesy::kTolerance)
                break;
        }
        r.lat = lat;
        return;
    }
    const bool north = m_K[kNorth] != 0;
    // From the pole: the origin lies on the standard parallel when its radius is set.
    const double yPole = north ? y - m_K[kRadiusF] : y + m_K[kRadiusF];
    const double radius = std::hypot(x, yPole);
    const bool onParallel = m_Parallel2 != 0 && m_K[kTF] != 0 && m_K[kRadiusF] != 0;
    if (!onParallel && m_K[kTwoRk] == 0) {
        r.ok = false;
        return;
    }
    const double t = onParallel ? radius * m_K[kTF] / m_K[kRadiusF] : radius / m_K[kTwoRk];
    const double chi = north ? kHalfPi - 2 * std::atan(t) : 2 * std::atan(t) - kHalfPi;
    r.lat = chi + m_K[kSeries2] * std::sin(2 * chi) + m_K[kSeries4] * std::sin(4 * chi) +
            m_K[kSeries6] * std::sin(6 * chi) + m_K[kSeries8] * std::sin(8 * chi);
    r.lon = geodesy::NormaliseLongitude((north ? std::atan2(x, -yPole) : std::atan2(x, yPole)) + m_LonOrigin);
}
