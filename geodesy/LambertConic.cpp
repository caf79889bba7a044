// Lambert conformal conic (family 6) in three forms:
//   variant 0  one standard parallel (the latitude of origin), the meridian-arc series that
//              defines the older national grids; within 1 mm of the exact cone over 2° around
//              the origin (measured against PROJ in Grid_test.cpp); the inverse solves the
//              same series, so a round trip returns the position;
//   variant 1  two standard parallels, exact, in the t(phi) form;
//   variant 2  two standard parallels, exact, in the isometric-latitude form of the State
//              Plane Coordinate System of 1983, with the scale on the central parallel, on
//              the ellipsoid enlarged by the grid's ellipsoid scale (1927 Michigan zones).

#include <cmath>

#include "geodesy/GeodesyConstants.h"
#include "geodesy/Grid.h"
#include "geodesy/ProjectionMath.h"
#include "geodesy/Spheroid.h"

using geodesy::kHalfPi;
using geodesy::kTolerance;

namespace {
// Variant 0 series: K0 = A, K1 = B, K2 = C, K3 = D, K4 = r0, K5 = n, K6..K8 scale series.
// Variant 1: K11 = n, K12 = rho0, K13 = aF.
// Variant 2: K0 = n, K1 = Kc, K2 = rho0, K3 = rho at the central parallel, K4 = northing of
// the central parallel, K5 = rho0 + FN, K6 = tan of the central parallel.
enum { kA = 0, kB, kC, kD, kR0, kN, kScale2, kScale3, kScale4 };
enum { k1N = 11, k1Rho0 = 12, k1AF = 13 };
enum { k2N = 0, k2Kc, k2Rho0, k2RhoC, k2NorthingC, k2Rho0PlusFN, k2TanC };

// Angle of the point about the cone's apex for a radius of either sign (a cone whose apex is
// south of the grid has negative n and negative radii).
double ApexAngle(double y, double x, double n)
{
    return n < 0 ? std::atan2(-y, -x) : std::atan2(y, x);
}
}  // namespace

void CGrid::InitConicConstants()
{
    if (FormulaFamily() != kFamilyLambert || m_pSpheroid == nullptr || m_pSpheroid->m_a == 0)
        return;
    const CSpheroid& s = *m_pSpheroid;
    const double a = s.m_a * m_EllipsoidScale;
    if (FormulaVariant() == 2) {
        const double m1 = geodesy::ParallelRadiusRatio(s, m_Parallel1);
        const double m2 = geodesy::ParallelRadiusRatio(s, m_Parallel2);
        const double q1 = geodesy::IsometricLatitude(s, std::sin(m_Parallel1));
        const double q2 = geodesy::IsometricLatitude(s, std::sin(m_Parallel2));
        // Equal parallels give the tangent cone, the limit of the secant formula.
        const double n = q1 == q2 ? std::sin(m_Parallel1) : std::log(m1 / m2) / (q2 - q1);
        const double kc = a * m1 * std::exp(n * q1) / n;
        const double rho0 = kc * std::exp(-n * m_Q0);
        const double latC = std::asin(n);
        const double rhoC = kc * std::exp(-n * geodesy::IsometricLatitude(s, n));
        m_K[k2N] = n;
        m_K[k2Kc] = kc;
        m_K[k2Rho0] = rho0;
        m_K[k2Rho0PlusFN] = rho0 + m_FalseNorthing;
        m_K[k2RhoC] = rhoC;
        m_K[k2TanC] = std::tan(latC);
        m_K[k2NorthingC] = m_K[k2Rho0PlusFN] - rhoC;
        m_ScaleFactor = std::tan(latC) * std::sqrt(1 - s.m_e2 * n * n) * rhoC / a;
        m_InvScaleError = m_ScaleFactor == 1 ? 1 : 1 / std::fabs(m_ScaleFactor - 1);
        return;
    }
    if (m_Variant == 1) {
        const double m1 = geodesy::ParallelRadiusRatio(s, m_Parallel1);
        const double m2 = geodesy::ParallelRadiusRatio(s, m_Parallel2);
        const double t1 = geodesy::ConformalT(s, m_Parallel1);
        const double t2 = geodesy::ConformalT(s, m_Parallel2);
        const double n = t1 == t2 ? std::sin(m_Parallel1) : (std::log(m1) - std::log(m2)) / (std::log(t1) - std::log(t2));
        const double aF = a * m1 / (n * std::pow(t1, n));
        const double t0 = geodesy::ConformalT(s, m_LatOrigin);
        m_K[k1N] = n;
        m_K[k1AF] = aF;
        m_K[k1Rho0] = aF * std::pow(t0, n);
        if (m_CosLat0 != 0) {
            const double nu1 = s.GetPrimeVerticalRadius(std::sin(m_Parallel1));
            m_ScaleFactor = nu1 * std::cos(m_Parallel1) * std::pow(t0, m_SinLat0) /
                            (m_Nu0 * m_CosLat0 * std::pow(t1, m_SinLat0));
        } else {
            m_ScaleFactor = 1;
        }
        m_InvScaleError = m_ScaleFactor == 1 ? 1 : 1 / std::fabs(m_ScaleFactor - 1);
    }
    // Series of the one-parallel form (also kept for variant 1).
    const double nu0 = m_Nu0, rho0 = m_Rho0, t0 = m_TanLat0, c0 = m_CosLat0, ep2 = s.m_ep2;
    if (nu0 == 0 || t0 == 0)
        return;
    m_K[kA] = 1 / (6 * rho0 * nu0);
    m_K[kB] = t0 * (1 - 4 * ep2 * c0 * c0) / (24 * rho0 * nu0 * nu0);
    m_K[kC] = (5 + 3 * t0 * t0 - 3 * ep2 * (1 + c0 * c0)) / (120 * rho0 * rho0 * nu0 * nu0);
    m_K[kD] = t0 * (7 + 4 * t0 * t0) / (240 * rho0 * rho0 * nu0 * nu0 * nu0);
    m_K[kR0] = m_ScaleFactor * nu0 / t0;
    m_K[kN] = m_SinLat0;
    m_K[kScale2] = m_K[kA] / 3;
    m_K[kScale3] = m_K[kA] * t0 / nu0;
    m_K[kScale4] = m_K[kA] * m_K[kScale3] / 4;
}

// ---- Variant 0: one standard parallel, series -------------------------------------------

void CGrid::LambertSeriesFromGeog(const GeogPoint& p, GridResult& r) const
{
    const double k0 = m_ScaleFactor;
    const double m = m_pSpheroid->GetMeridianArc(p.lat) - m_M0;
    const double m2 = m * m;
    const double mk = k0 * m * (1 + m_K[kA] * m2 + m_K[kB] * m2 * m + m_K[kC] * m2 * m2 + m_K[kD] * m2 * m2 * m);
    const double theta = m_K[kN] * geodesy::NormaliseLongitude(p.lon - m_LonOrigin);
    const double radius = m_K[kR0] - mk;
    r.easting = m_FalseEasting + radius * std::sin(theta);
    r.northing = m_FalseNorthing + mk + radius * std::sin(theta) * std::tan(theta / 2);
    r.convergence = theta;
    r.scale = k0 * (1 + m_K[kScale2] * m2 + m_K[kScale3] * m2 * m + m_K[kScale4] * m2 * m2);
}

void CGrid::LambertSeriesToGeog(double easting, double northing, GeogResult& r) const
{
    const CSpheroid& s = *m_pSpheroid;
    const double k0 = m_ScaleFactor;
    const double x = easting - m_FalseEasting, y = northing - m_FalseNorthing;
    if (m_K[kN] == 0) {
        r.ok = false;
        return;
    }
    const double theta = std::atan(x / (m_K[kR0] - y));
    r.lon = geodesy::NormaliseLongitude(theta / m_K[kN] + m_LonOrigin);
    const double b = y - x * std::tan(theta / 2);
    // The meridian distance m whose series value k0 m (1 + A m² + B m³ + C m⁴ + D m⁵) is b:
    // the series reverted to first order, then Newton's steps, so that the inverse undoes the
    // forward exactly (the reverted series alone is 3 mm off at 100 km when k0 is not 1).
    const double bk = b / k0, bk2 = bk * bk;
    double m = bk * (1 - m_K[kA] * bk2 - m_K[kB] * bk2 * bk - m_K[kC] * bk2 * bk2 - m_K[kD] * bk2 * bk2 * bk);
    for (int step = 0; step < 4; ++step) {
        const double m2 = m * m;
        const double f = k0 * m * (1 + m_K[kA] * m2 + m_K[kB] * m2 * m + m_K[kC] * m2 * m2 + m_K[kD] * m2 * m2 * m) - b;
        const double slope =
            k0 * (1 + 3 * m_K[kA] * m2 + 4 * m_K[kB] * m2 * m + 5 * m_K[kC] * m2 * m2 + 6 * m_K[kD] * m2 * m2 * m);
        m -= f / slope;
    }
    const double arc = m_M0 + m;
    r.lat = s.GetLatitudeFromMeridianArc(arc / s.m_aA0, arc);
    const double m2 = m * m;
    r.convergence = theta;
    r.scale = k0 * (1 + m_K[kScale2] * m2 + m_K[kScale3] * m2 * m + m_K[kScale4] * m2 * m2);
}

// ---- Variant 1: two standard parallels, t form -------------------------------------------

void CGrid::LambertConicFromGeog(const GeogPoint& p, GridResult& r) const
{
    const double n = m_K[k1N];
    const double radius = m_K[k1AF] * std::pow(geodesy::ConformalT(*m_pSpheroid, p.lat), n);
    const double theta = n * geodesy::NormaliseLongitude(p.lon - m_LonOrigin);
    r.easting = radius * std::sin(theta) + m_FalseEasting;
    r.northing = m_K[k1Rho0] + m_FalseNorthing - radius * std::cos(theta);
    r.convergence = 0;
    r.scale = 0;
}

void CGrid::LambertConicToGeog(double easting, double northing, GeogResult& r) const
{
    const CSpheroid& s = *m_pSpheroid;
    const double n = m_K[k1N], aF = m_K[k1AF];
    if (aF == 0 || n == 0) {
        r.ok = false;
        return;
    }
    const double x = m_K[k1Rho0] - (northing - m_FalseNorthing);
    const double y = easting - m_FalseEasting;
    double radius = std::hypot(x, y);
    if (n < 0)
        radius = -radius;
    const double t = std::pow(radius / aF, 1 / n);
    r.lon = geodesy::NormaliseLongitude(ApexAngle(y, x, n) / n + m_LonOrigin);
    double lat = kHalfPi - 2 * std::atan(t);
    for (int round = 0; round < 100; ++round) {
        const double es = s.m_e * std::sin(lat);
        const double next = kHalfPi - 2 * std::atan(t * std::pow((1 - es) / (1 + es), s.m_eHalf));
        const bool done = std::fabs(next - lat) <= kTolerance;
        lat = next;
        if (done)
            break;
    }
    r.lat = lat;
}

// ---- Variant 2: two standard parallels, isometric form ----------------------------------

void CGrid::Lambert2SPFromGeog(const GeogPoint& p, GridResult& r) const
{
    const CSpheroid& s = *m_pSpheroid;
    const double n = m_K[k2N];
    const double radius = m_K[k2Kc] * std::exp(-n * geodesy::IsometricLatitude(s, p.sinLat));
    const double theta = n * geodesy::NormaliseLongitude(p.lon - m_LonOrigin);
    r.easting = radius * std::sin(theta) + m_FalseEasting;
    r.northing = m_K[k2Rho0PlusFN] - radius * std::cos(theta);
    r.convergence = theta;
    r.scale = p.cosLat != 0 ? radius * n * s.GetW(p.sinLat) / (s.m_a * m_EllipsoidScale * p.cosLat) : 0;
}

void CGrid::Lambert2SPToGeog(double easting, double northing, GeogResult& r) const
{
    const CSpheroid& s = *m_pSpheroid;
    const double n = m_K[k2N], kc = m_K[k2Kc];
    if (n == 0 || kc == 0) {
        r.ok = false;
        return;
    }
    const double y = easting - m_FalseEasting;
    const double x = m_K[k2Rho0PlusFN] - northing;
    const double theta = ApexAngle(y, x, n);
    r.lon = geodesy::NormaliseLongitude(theta / n + m_LonOrigin);
    const double radius = n < 0 ? -std::hypot(x, y) : std::hypot(x, y);
    const double q = std::log(kc / radius) / n;
    // Newton's method on the isometric latitude, from the sphere's value: three steps reach
    // the double's precision.
    double l = std::tanh(q);
    const double e = s.m_e, e2 = s.m_e2;
    for (int step = 0; step < 3; ++step)
        l -= (std::atanh(l) - e * std::atanh(e * l) - q) / (1 / (1 - l * l) - e2 / (1 - e2 * l * l));
    r.lat = std::asin(l);
    r.convergence = theta;
    const double cosLat = std::cos(r.lat);
    r.scale = cosLat != 0 ? radius * n * s.GetW(l) / (s.m_a * m_EllipsoidScale * cosLat) : 0;
}
