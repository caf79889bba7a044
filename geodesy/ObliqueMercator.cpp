// Hotine oblique Mercator, rectified (family 11, the R.S.O. grids, and the Alaska zone 1 of
// family 12), exact; u is measured from the natural origin. The rectification turns the
// skew coordinates through the fixed angle of sine 0.8 / cosine 0.6 of these grids.
//
// Variant 0 (Borneo) gives u, v rotated with no offset; variant 1 (Malaysia) measures the
// longitude the other way and adds K4 to the easting; variants 2 and 3 (Alaska) add K4 and K5.
// The inverse subtracts the same offsets through K2 and K3.

#include <cmath>

#include "geodesy/GeodesyConstants.h"
#include "geodesy/Grid.h"
#include "geodesy/ProjectionMath.h"
#include "geodesy/Spheroid.h"

namespace {
// K0 sin gamma0, K1 cos gamma0, K2 K3 inverse offsets, K4 K5 forward offsets, K6 A/k0, K7 B,
// K8 ln H, K9 B/A, K10 longitude of the rectified system, K11 gamma0, K12 tan gamma0.
enum { kSin = 0, kCos, kInvU, kInvV, kFwdE, kFwdN, kAOverK0, kB, kLnH, kBOverA, kLonR, kGamma, kTan };
}  // namespace

void CGrid::InitObliqueMercatorConstants()
{
    const CSpheroid& s = *m_pSpheroid;
    if (m_K[kCos] == 0 || m_CosLat0 == 0 || m_Nu0 == 0)
        return;
    const double c0 = m_CosLat0;
    m_K[kTan] = m_K[kSin] / m_K[kCos];
    m_K[kGamma] = std::atan(m_K[kSin] / std::sqrt(1 - m_K[kSin] * m_K[kSin]));
    const double b = std::sqrt(1 + s.m_ep2 * c0 * c0 * c0 * c0);
    const double aOverK0 = b * std::sqrt(m_Rho0 * m_Nu0);
    const double d = aOverK0 / (m_Nu0 * c0);
    // D is 1 at most by rounding on the equator; the origin's hemisphere sets the root's sign.
    const double root = std::sqrt(std::max(0.0, d * d - 1));
    const double lnH = std::log(d + (m_LatOrigin < 0 ? -root : root)) - b * m_Q0;
    const double g = std::sinh(b * m_Q0 + lnH);
    m_K[kB] = b;
    m_K[kAOverK0] = aOverK0;
    m_K[kLnH] = lnH;
    m_K[kBOverA] = b / (m_ScaleFactor * aOverK0);
    m_K[kLonR] = m_LonOrigin - std::asin(g * m_K[kTan]) / b;
    // The grid coordinates of the origin, kept for display; the formulas do not use them.
    double e = 0, n = 0;
    if (m_LatOrigin != 0 || m_LonOrigin != 0) {
        GeogPoint origin;
        origin.lat = m_LatOrigin;
        origin.lon = m_LonOrigin;
        origin.sinLat = m_SinLat0;
        origin.cosLat = c0;
        origin.tanLat = m_TanLat0;
        origin.rho = m_Rho0;
        origin.nu = m_Nu0;
        GridResult r;
        ObliqueMercatorFromGeog(origin, r);
        e = r.easting;
        n = r.northing;
    }
    m_FalseEasting = e;
    m_FalseNorthing = n;
}

void CGrid::ObliqueMercatorFromGeog(const GeogPoint& p, GridResult& r) const
{
    const CSpheroid& s = *m_pSpheroid;
    const double sinG = m_K[kSin], cosG = m_K[kCos], k9 = m_K[kBOverA], b = m_K[kB];
    if (k9 == 0) {
        r.ok = false;
        return;
    }
    const double qe = b * geodesy::IsometricLatitude(s, p.sinLat) + m_K[kLnH];
    const double sh = std::sinh(qe), ch = std::cosh(qe);
    const bool reversed = m_Variant == 1;
    const double omega = b * geodesy::NormaliseLongitude(reversed ? m_K[kLonR] - p.lon : p.lon - m_K[kLonR]);
    const double v = std::sin(omega), cosOmega = std::cos(omega);
    const double u = std::atan2(reversed ? sh * cosG - v * sinG : sh * cosG + v * sinG, cosOmega) / k9;
    const double bigU = (reversed ? -v * cosG - sh * sinG : v * cosG - sh * sinG) / ch;
    const double vv = std::atanh(bigU) / k9;
    const double tau = (v * sh + m_K[kTan]) / (ch * cosOmega);
    switch (m_Variant) {
    case 0:
        r.easting = 0.8 * u + 0.6 * vv;
        r.northing = 0.6 * u - 0.8 * vv;
        r.convergence = std::atan(tau) - m_K[kGamma];
        break;
    case 1:
        r.easting = 0.8 * vv - 0.6 * u + m_K[kFwdE];
        r.northing = 0.8 * u + 0.6 * vv;
        r.convergence = std::atan((m_K[kTan] - v * sh) / (ch * cosOmega)) + m_K[kGamma];
        break;
    default:
        r.easting = 0.8 * vv - 0.6 * u + m_K[kFwdE];
        r.northing = 0.8 * u + 0.6 * vv + m_K[kFwdN];
        r.convergence = std::atan((4 * tau + 3) / (4 - 3 * tau));
        break;
    }
    r.scale = std::cos(k9 * u) / cosOmega * m_K[kAOverK0] * m_ScaleFactor / (p.nu * p.cosLat);
}

void CGrid::ObliqueMercatorToGeog(double easting, double northing, GeogResult& r) const
{
    const CSpheroid& s = *m_pSpheroid;
    const double sinG = m_K[kSin], cosG = m_K[kCos], k9 = m_K[kBOverA], b = m_K[kB];
    if (k9 == 0 || b == 0) {
        r.ok = false;
        return;
    }
    double u, v;
    if (m_Variant == 0) {
        v = 0.6 * easting - 0.8 * northing;
        u = 0.8 * easting + 0.6 * northing;
    } else {
        v = 0.8 * easting + 0.6 * northing + m_K[kInvV];
        u = 0.8 * northing - 0.6 * easting + m_K[kInvU];
    }
    const double su = std::sin(k9 * u), cu = std::cos(k9 * u);
    const double sv = std::sinh(k9 * v), cv = std::cosh(k9 * v);
    const double bigU = (su * cosG - sv * sinG) / cv;
    if (std::fabs(bigU) >= 1) {
        r.ok = false;
        return;
    }
    r.lat = s.GetLatitudeFromIsometric((std::atanh(bigU) - m_K[kLnH]) / b);
    if (m_Variant == 1)
        r.lon = m_K[kLonR] - std::atan2(-sinG * su - cosG * sv, cu) / b;
    else
        r.lon = std::atan2(sv * cosG + su * sinG, cu) / b + m_K[kLonR];
    r.lon = geodesy::NormaliseLongitude(r.lon);
    const double tau = (sv * su + m_K[kTan]) / (cv * cu);
    switch (m_Variant) {
    case 0:
        r.convergence = std::atan(tau) - m_K[kGamma];
        break;
    case 1:
        r.convergence = std::atan(tau) + m_K[kGamma];
        break;
    default:
        r.convergence = std::atan((4 * tau + 3) / (4 - 3 * tau));
        break;
    }
    const double sinLat = std::sin(r.lat);
    const double parallel = s.GetPrimeVerticalRadius(sinLat) * std::cos(r.lat);
    const double omega = b * geodesy::NormaliseLongitude(r.lon - m_K[kLonR]);
    r.scale = parallel != 0 ? cu / std::cos(omega) * m_K[kAOverK0] * m_ScaleFactor / parallel : 0;
}
