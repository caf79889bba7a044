#include "geodesy/Spheroid.h"

#include "geodesy/GeodesyConstants.h"
#include "geodesy/SpheroidTable.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <mutex>
#include <vector>

namespace {

using geodesy::kTolerance;

// Exact geodesics are built once per distinct ellipsoid and shared, since building one
// derives its series coefficients and every datum and grid copies ellipsoids freely.
std::shared_ptr<const GeographicLib::Geodesic> SharedGeodesic(double a, double f)
{
    static std::mutex mutex;
    static std::vector<std::shared_ptr<const GeographicLib::Geodesic>> built;
    std::lock_guard lock(mutex);
    for (const auto& g : built)
        if (g->EquatorialRadius() == a && g->Flattening() == f)
            return g;
    auto g = std::make_shared<const GeographicLib::Geodesic>(a, f);
    if (built.size() < 64)
        built.push_back(g);
    return g;
}

}  // namespace

const char* GetSailingMethodName(int method)
{
    switch (method) {
    case GreatCircle:
        return "Great Circle";
    case RhumbLine:
        return "Rhumb Line";
    default:
        return "Unknown";
    }
}

const CSpheroid& GlobalSpheroid()
{
    static const CSpheroid wgs84;
    return wgs84;
}

CSpheroid::CSpheroid()
{
    SetSpheroid(kDefaultEntry);
}

CSpheroid::~CSpheroid() = default;
CSpheroid::CSpheroid(const CSpheroid&) = default;
CSpheroid& CSpheroid::operator=(const CSpheroid&) = default;

bool CSpheroid::SetSpheroid(unsigned index)
{
    if (index >= kTableSize)
        return false;
    const SpheroidEntry& entry = kSpheroidTable[index];
    m_tableIndex = index;
    m_epsgCode = entry.epsgCode;
    m_name = entry.name;
    m_remark = entry.remark;
    if (entry.invF > 0) {
        m_a = entry.a;
        m_b = entry.b;
        m_invF = entry.invF;
        ComputeConstants();
    } else {
        SetAxes(entry.a, entry.b);
    }
    return true;
}

void CSpheroid::SetAxisAndFlattening(double a, double inverseFlattening)
{
    m_a = a;
    m_invF = (inverseFlattening < 290 || inverseFlattening > 310) ? 297 : inverseFlattening;
    m_b = (1 - 1 / m_invF) * a;
    ComputeConstants();
}

void CSpheroid::SetAxes(double a, double b)
{
    m_a = a;
    m_b = b;
    // Equal axes are a sphere: inverse flattening 0 ("infinite"), never 1, which would make
    // e² = 1 and every formula degenerate.
    m_invF = (a == b) ? 0 : a / (a - b);
    ComputeConstants();
}

void CSpheroid::ClearDerived()
{
    m_e2 = m_e = m_eHalf = m_polarConstant = m_n = m_oneMinusE2 = m_ep2 = m_onePlusEp2 = 0;
    m_A0 = m_A2 = m_A4 = m_A6 = m_aA0 = m_A0Sum = m_nAgain = 0;
    m_F2 = m_F4 = m_F6 = m_F8 = 0;
    m_exact.reset();
}

void CSpheroid::ComputeConstants()
{
    double e2;
    // Spheres stored by older files with 1/f = 1 are recognised by their equal axes.
    const bool sphere = m_a > 0 && m_b == m_a && (m_invF == 0 || m_invF == 1);
    if (sphere) {
        m_invF = 0;
        e2 = 0;
    } else if (m_invF > 0) {
        e2 = 2 / m_invF - 1 / (m_invF * m_invF);
    } else {
        ClearDerived();
        return;
    }
    const double e4 = e2 * e2, e6 = e4 * e2;
    m_e2 = e2;
    m_e = std::sqrt(e2);
    m_eHalf = m_e / 2;
    m_polarConstant = std::sqrt(std::pow(1 + m_e, 1 + m_e) * std::pow(1 - m_e, 1 - m_e));
    const double root = std::sqrt(1 - e2);
    m_n = (1 - root) / (1 + root);
    m_oneMinusE2 = 1 - e2;
    m_ep2 = m_oneMinusE2 > 0 ? e2 / m_oneMinusE2 : 0;
    m_onePlusEp2 = 1 + m_ep2;
    m_A0 = 1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256;
    m_A2 = 3.0 / 8 * (e2 + e4 / 4 + 15 * e6 / 128);
    m_A4 = 15.0 / 256 * (e4 + 3 * e6 / 4);
    m_A6 = 35 * e6 / 3072;
    m_aA0 = m_a * m_A0;
    m_A0Sum = m_A0 - 2 * m_A2 + 4 * m_A4 - 6 * m_A6;
    m_nAgain = m_n;
    const double n = m_n, n2 = n * n, n3 = n2 * n, n4 = n3 * n;
    m_F2 = 3 * n / 2 - 27 * n3 / 32;
    m_F4 = 21 * n2 / 16 - 55 * n4 / 32;
    m_F6 = 151 * n3 / 96;
    m_F8 = 1097 * n4 / 512;
    m_exact = IsValid() ? SharedGeodesic(m_a, sphere ? 0 : 1 / m_invF) : nullptr;
}

bool CSpheroid::IsValid() const
{
    return m_a > 0 && std::isfinite(m_a) && m_oneMinusE2 > 0 && m_e2 >= 0 && m_e2 < 1;
}

bool CSpheroid::IsSameAs(const CSpheroid& other) const
{
    return m_name == other.m_name && m_remark == other.m_remark;
}

std::shared_ptr<const GeographicLib::Geodesic> CSpheroid::ExactGeodesic() const
{
    const double f = m_invF > 0 ? 1 / m_invF : 0;
    if (m_exact && m_exact->EquatorialRadius() == m_a && m_exact->Flattening() == f)
        return m_exact;
    return SharedGeodesic(m_a, f);
}

double CSpheroid::GetW(double sinLat) const
{
    const double radicand = 1 - m_e2 * sinLat * sinLat;
    return radicand > 0 ? std::sqrt(radicand) : 0;
}

double CSpheroid::ScaleByInverseW(double sinLat, double value) const
{
    const double w = GetW(sinLat);
    return w > 0 ? value / w : 0;
}

double CSpheroid::GetPrimeVerticalRadius(double sinLat) const
{
    return ScaleByInverseW(sinLat, m_a);
}

double CSpheroid::GetMeridianRadius(double sinLat) const
{
    const double radicand = 1 - m_e2 * sinLat * sinLat;
    return radicand > 0 ? m_a * m_oneMinusE2 / (radicand * std::sqrt(radicand)) : 0;
}

double CSpheroid::GetMeridianArc(double lat) const
{
    // sin 4phi and sin 6phi from sin 2phi and cos 2phi: one sine and cosine instead of three.
    const double s2 = std::sin(2 * lat), c2 = std::cos(2 * lat);
    const double s4 = 2 * s2 * c2, s6 = s2 * (3 - 4 * s2 * s2);
    return m_a * (m_A0 * lat - m_A2 * s2 + m_A4 * s4 - m_A6 * s6);
}

double CSpheroid::GetLatitudeFromMeridianArc(double start, double arc) const
{
    if (arc == 0)
        return 0;
    double lat = (start == 0 || std::fabs(start) > geodesy::kHalfPi) ? 1.0 : start;
    for (int round = 0; round < 100; ++round) {
        const double m = GetMeridianArc(lat);
        if (m == 0)
            return 0;
        const double next = lat * arc / m;
        if (std::fabs(lat - next) <= kTolerance)
            return next;
        lat = next;
    }
    return 0;
}

double CSpheroid::GetLatitudeFromIsometric(double isometric) const
{
    // Started from the latitude itself and halving each residual, the iteration leaves the
    // meridian above about 66° (where the isometric latitude exceeds pi/2) and never returns.
    // It starts instead from the sphere's latitude, gd(psi), and takes Newton's steps with
    // d(psi)/d(phi) = (1 - e²) / ((1 - e² sin² phi) cos phi), converging at every latitude.
    double lat = std::atan(std::sinh(isometric));
    // The first terms of the conformal-latitude series take the start within about 1e-7 rad,
    // so that one step reaches the tolerance and a second confirms it.
    const double sin2Chi = 2 * std::tanh(isometric) / std::cosh(isometric);
    if (std::isfinite(sin2Chi))
        lat += (m_e2 / 2 + 5 * m_e2 * m_e2 / 24) * sin2Chi;
    for (int round = 0; round < 100; ++round) {
        const double s = std::sin(lat), c = std::cos(lat);
        const double residual = std::atanh(s) - m_e * std::atanh(m_e * s) - isometric;
        if (c <= 0)
            return lat;  // a pole
        lat -= residual * (1 - m_e2 * s * s) * c / m_oneMinusE2;
        if (std::fabs(residual) <= kTolerance)
            return lat;
    }
    return 0;
}

bool CSpheroid::GeocentricToGeog(double x, double y, double z, double& lat, double& lon, double& height) const
{
    if (!IsValid() || (x == 0 && y == 0)) {
        lat = 0;
        return false;
    }
    // atan2 keeps the longitude right in every quadrant, also at 180° where X < 0 and Y ~ 0.
    lon = std::atan2(y, x);
    const double p = std::hypot(x, y);
    // Bowring's estimate from the parametric latitude starts the iteration: within 1e-11 rad
    // near the Earth's surface, so that two rounds finish it.
    double phi = lat;
    if (m_e2 > 0 && m_e2 < 1 && m_b > 0) {
        const double theta = std::atan2(z * m_a, p * m_b);
        const double st = std::sin(theta), ct = std::cos(theta);
        phi = std::atan2(z + m_ep2 * m_b * st * st * st, p - m_e2 * m_a * ct * ct * ct);
    }
    double n = 0;
    // The fixed-point step shrinks the error by about e² per round; stopping at 0.001" and
    // taking one round more leaves it below 1e-11 rad.
    bool converged = false;
    for (int round = 0; round < 100; ++round) {
        const double s = std::sin(phi);
        n = GetPrimeVerticalRadius(s);
        const double next = std::atan2(z + m_e2 * n * s, p);
        const double change = std::fabs(phi - next);
        phi = next;
        if (converged)
            break;
        converged = change <= kTolerance;
    }
    lat = phi;
    const double s = std::sin(phi), c = std::cos(phi);
    n = GetPrimeVerticalRadius(s);
    // The height comes from the horizontal distance to the axis below 45° and from Z above,
    // so that neither divides by a cosine or sine near zero.
    height = (p >= std::fabs(z)) ? p / c - n : z / s - n * m_oneMinusE2;
    return true;
}
