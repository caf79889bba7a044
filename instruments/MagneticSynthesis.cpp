/*
 * Splits the field calculation into a part that depends on position and a part that depends on the
 * coefficients. The MagneticSynthesisPoint constructor converts the position to geocentric form
 * and fills tables of radius powers, longitude multiples and Legendre terms; Field then only sums
 * g and h against those tables and rotates the result back. The recurrence constants depend on
 * neither, so one set serves every point. DeriveMagneticElements works on a finished vector and
 * needs no point.
 */
#include "instruments/MagneticSynthesis.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace {

constexpr double kSemiMajorSquared = 40680631.59;  // km^2, WGS 84
constexpr double kSemiMinorSquared = 40408299.98;  // km^2
constexpr double kReferenceRadius = 6371.2;        // km
constexpr double kSmallestIntensity = 0.0001;      // nT
// Latitudes this close to +-90 degrees (radians, a few millimetres) are the pole.
constexpr double kPoleTolerance = 1e-9;

// Constants of the Schmidt recurrences:
//   P(n, n) = diagonal(n) sin P(n-1, n-1)                                   n >= 2
//   P(n, m) = first(n, m) cos P(n-1, m) - second(n, m) P(n-2, m)            n > m
struct LegendreConstants {
    // Entries 0 and 1 stay 0 and are not read, because the constructor of a point writes degree 1
    // directly. The entries of the other two arrays with m = n also stay 0 and unread.
    double diagonal[kMaxMagneticDegree + 1] = {};
    double first[MagneticCoefficientCount(kMaxMagneticDegree)] = {};
    double second[MagneticCoefficientCount(kMaxMagneticDegree)] = {};

    LegendreConstants()
    {
        for (int n = 2; n <= kMaxMagneticDegree; ++n)
            diagonal[n] = std::sqrt((2.0 * n - 1.0) / (2.0 * n));
        for (int n = 1; n <= kMaxMagneticDegree; ++n)
            for (int m = 0; m < n; ++m) {
                // Never 0, since m stays below n. For n = 2, m = 0 it is 2, so first is 1.5 and
                // second 0.5, which gives the familiar (3 cos^2 - 1) / 2.
                const double root = std::sqrt(double(n * n - m * m));
                first[MagneticCoefficientIndex(n, m)] = (2.0 * n - 1.0) / root;
                second[MagneticCoefficientIndex(n, m)] = std::sqrt(double((n - 1) * (n - 1) - m * m)) / root;
            }
    }
};

const LegendreConstants& Constants()
{
    // Built on the first call; C++ guarantees that concurrent first calls still construct it once.
    static const LegendreConstants constants;
    return constants;
}

}  // namespace

MagneticElements DeriveMagneticElements(const MagneticVector& field)
{
    MagneticElements e;
    e.horizontal = std::sqrt(field.x * field.x + field.y * field.y);
    e.total = std::sqrt(e.horizontal * e.horizontal + field.z * field.z);
    // The intensities are already set here, so they remain usable; a caller must compare each
    // angle with DBL_MAX before using it.
    if (e.total < kSmallestIntensity) {
        e.declination = DBL_MAX;
        e.inclination = DBL_MAX;
        return e;
    }
    e.inclination = std::atan2(field.z, e.horizontal);
    // The test on H has to come first: in a nearly vertical field H + X is tiny too and could pass
    // for due south. Without the due-south case, X = -20000, Y = 0 would reach atan2(0, 0) and
    // give 0, which is north.
    if (e.horizontal < kSmallestIntensity)
        e.declination = DBL_MAX;
    else if (e.horizontal + field.x < kSmallestIntensity)
        e.declination = std::numbers::pi;
    else
        e.declination = 2.0 * std::atan2(field.y, e.horizontal + field.x);
    return e;
}

MagneticSynthesisPoint::MagneticSynthesisPoint(double latitude, double longitude, double altitudeKm)
{
    // A latitude beyond +-90 degrees also counts as the pole and is clamped to it.
    atPole_ = std::fabs(latitude) >= std::numbers::pi / 2 - kPoleTolerance;
    latitude = std::clamp(latitude, -std::numbers::pi / 2, std::numbers::pi / 2);

    // Geodetic to geocentric: radius r and the angle delta between the two verticals.
    double sinLat = std::sin(latitude), cosLat = std::cos(latitude);
    // cos(pi / 2) is not exactly 0 in floating point. Exact values make sinDelta_ and u exactly 0
    // at the pole.
    if (atPole_) {
        sinLat = latitude > 0 ? 1.0 : -1.0;
        cosLat = 0.0;
    }
    const double aa = kSemiMajorSquared * cosLat * cosLat;
    const double bb = kSemiMinorSquared * sinLat * sinLat;
    const double cc = aa + bb;
    const double dd = std::sqrt(cc);
    // At altitude 0 this gives the semi-major axis, about 6378.137 km, on the equator and the
    // semi-minor axis, about 6356.752 km, at a pole.
    const double r =
        std::sqrt(altitudeKm * (altitudeKm + 2.0 * dd) + (kSemiMajorSquared * aa + kSemiMinorSquared * bb) / cc);
    cosDelta_ = (altitudeKm + dd) / r;
    // 0 on the equator and at the poles, largest near 45 degrees, where delta is about 0.0034
    // radians.
    sinDelta_ = (kSemiMajorSquared - kSemiMinorSquared) / dd * sinLat * cosLat / r;
    // cos and sin of the geocentric colatitude.
    const double t = sinLat * cosDelta_ - cosLat * sinDelta_;
    const double u = cosLat * cosDelta_ + sinLat * sinDelta_;

    const double ratio = kReferenceRadius / r;
    // Starts at the square, so that entry n holds the power n + 2.
    ratioPower_[0] = ratio * ratio;
    for (int n = 1; n <= kMaxMagneticDegree; ++n)
        ratioPower_[n] = ratioPower_[n - 1] * ratio;

    cosM_[0] = 1.0;
    sinM_[0] = 0.0;
    const double cosLon = std::cos(longitude), sinLon = std::sin(longitude);
    // The angle-addition formulas step from (m - 1) to m times the longitude, so a single cos and
    // sin call serves all orders.
    for (int m = 1; m <= kMaxMagneticDegree; ++m) {
        cosM_[m] = cosM_[m - 1] * cosLon - sinM_[m - 1] * sinLon;
        sinM_[m] = sinM_[m - 1] * cosLon + cosM_[m - 1] * sinLon;
    }

    const LegendreConstants& c = Constants();
    p_[0] = 1.0;
    dp_[0] = 0.0;
    pOverSin_[0] = 0.0;
    // Degree n reads degrees n - 1 and n - 2, so the degrees must be filled in ascending order.
    for (int n = 1; n <= kMaxMagneticDegree; ++n) {
        for (int m = 0; m <= n; ++m) {
            const int k = MagneticCoefficientIndex(n, m);
            if (m == n) {
                const int d = MagneticCoefficientIndex(n - 1, n - 1);
                // Seeds P / sin with 1 instead of dividing by u, which is 0 at a pole. The higher
                // diagonal terms keep a factor u and vanish there.
                if (n == 1) {
                    p_[k] = u;
                    dp_[k] = t;
                    pOverSin_[k] = 1.0;
                } else {
                    p_[k] = c.diagonal[n] * u * p_[d];
                    // Product rule on u P(n-1, n-1): the derivative of u by colatitude is t, and
                    // that of t is -u.
                    dp_[k] = c.diagonal[n] * (t * p_[d] + u * dp_[d]);
                    pOverSin_[k] = c.diagonal[n] * u * pOverSin_[d];
                }
                continue;
            }
            const int k1 = MagneticCoefficientIndex(n - 1, m);
            // For m = n - 1 there is no P(n-2, m). With n = 2, m = 1 the index formula would give
            // 1, the place of (1, 0).
            const bool hasSecond = n - 2 >= m;
            const int k2 = hasSecond ? MagneticCoefficientIndex(n - 2, m) : 0;
            const double p2 = hasSecond ? p_[k2] : 0.0;
            const double dp2 = hasSecond ? dp_[k2] : 0.0;
            const double q2 = hasSecond ? pOverSin_[k2] : 0.0;
            p_[k] = c.first[k] * t * p_[k1] - c.second[k] * p2;
            dp_[k] = c.first[k] * (t * dp_[k1] - u * p_[k1]) - c.second[k] * dp2;
            // Order 0 has no finite quotient at a pole; 0 is harmless because Field multiplies
            // this table by m.
            pOverSin_[k] = m == 0 ? 0.0 : c.first[k] * t * pOverSin_[k1] - c.second[k] * q2;
        }
    }
}

MagneticVector MagneticSynthesisPoint::Field(const MagneticCoefficients& coefficients) const
{
    // Terms above the cap are ignored. Both vectors must hold MagneticCoefficientCount(degree)
    // entries; nothing here checks it.
    const int degree = std::min(coefficients.degree, kMaxMagneticDegree);
    const double* g = coefficients.g.data();
    const double* h = coefficients.h.data();
    double x = 0.0, y = 0.0, z = 0.0;
    for (int n = 1; n <= degree; ++n) {
        double xn = 0.0, yn = 0.0, zn = 0.0;
        for (int m = 0; m <= n; ++m) {
            const int k = MagneticCoefficientIndex(n, m);
            const double along = g[k] * cosM_[m] + h[k] * sinM_[m];
            xn += along * dp_[k];
            zn += along * p_[k];
            yn += m * (g[k] * sinM_[m] - h[k] * cosM_[m]) * pOverSin_[k];
        }
        x += ratioPower_[n] * xn;
        y += ratioPower_[n] * yn;
        // The minus sign and n + 1 come from differentiating the radius power, with Z pointing
        // down. With only g(1, 0) = -30000 on the equator, dP is -1 and P is 0, so X is 30000
        // times the radius power and Z is 0.
        z -= ratioPower_[n] * (n + 1) * zn;
    }
    // Geocentric to geodetic frame.
    return {x * cosDelta_ + z * sinDelta_, y, z * cosDelta_ - x * sinDelta_};
}
