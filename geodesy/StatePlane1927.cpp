// State Plane Coordinate System of 1927 (family 12, variants 1 and 2) by the Coast and
// Geodetic Survey's projection-table method: Clarke 1866, US survey feet inside, the zone's
// published table constants, and the survey's series in arc-seconds. Against the exact
// projections of the same zones (PROJ's nad27 definitions) the series agree within a few
// millimetres inside a zone (measured in StatePlane_test.cpp).
//
// Zones without table constants are computed as the exact projection of their family from
// their geometric parameters (see StatePlaneTables.cpp).

#include <algorithm>
#include <cmath>
#include <iterator>

#include "geodesy/GeodesyConstants.h"
#include "geodesy/Grid.h"

namespace {

constexpr double kFeetPerMetre = 3.2808333333333333;
constexpr double kMetresPerFoot = 0.30480060960121924;
constexpr double kRadiansPerSecond = 4.84813681109536e-6;
constexpr double kConvergenceRadiansPerSecond = 4.848136811095278e-6;
constexpr double kSecondsPerRadian = 57.2957795131 * 3600;
constexpr double kClarkeE2 = 0.006768658;
constexpr double kEquatorMetresPerSecond = 30.92241724;
constexpr double kClarkeAFeet = 20925832.16;
constexpr double kDegreeFactor = 0.017453292519943;

// Lambert slots: K0 C (false easting, ft), K1 L (central meridian, west, arc-seconds),
// K2 R0 term, K3 Rb term (ft), K4 scale, K5 l = sin phi0, K6 minutes, K7 seconds of the
// reference latitude, K8 K9 K10 series; derived K11 reference latitude (seconds), K12 l L in
// radians, K13 K10 1e-8, K14 K15 the reference latitude in radians in two parts, K16 radians
// per second.
enum { kC = 0, kL, kR0, kRb, kScale, kSinLat0, kMinutes, kSeconds, kSeries1, kSeries2, kSeries3,
       kRefSeconds, kLL, kSeries3Scaled, kRefSecondsPart, kRefMinutesPart, kRadPerSec };
// Transverse Mercator slots: K0 false easting (ft), K1 central meridian (seconds), K2
// minutes, K3 seconds of the reference latitude, K4 scale, K5 zone coefficient; derived
// K6 k0 ft/m, K7 cubic term, K8 k0 ft per second of latitude, K9 reference latitude
// (seconds), K10 scale term, K11..K14 series constants.
enum { kTmFalseEasting = 0, kTmMeridian, kTmMinutes, kTmSeconds, kTmScale, kTmZone,
       kTmFeet, kTmCubic, kTmArc, kTmRefSeconds, kTmScaleTerm, kTmLatTerm, kTmLonTerm, kTmXTerm, kTmInvTerm };

// Meridian arc of Clarke 1866 in seconds-of-latitude units beyond the latitude's own seconds.
double ArcTerm(double s, double c)
{
    const double c2 = c * c;
    return s * c * (1052.893882 - c2 * (4.483344 - 0.02352 * c2));
}

double InverseArcTerm(double lat)
{
    const double s = std::sin(lat), c = std::cos(lat), c2 = c * c;
    return s * c * (1047.54671 + c2 * (6.19276 + 0.050912 * c2));
}

}  // namespace

void CGrid::SetLambert1927Constants(double c, double l, double r0Term, double rbTerm, double scale, double sinLat0,
                                    double minutes, double seconds, double series1, double series2, double series3)
{
    const double values[] = {c, l, r0Term, rbTerm, scale, sinLat0, minutes, seconds, series1, series2, series3};
    std::copy(std::begin(values), std::end(values), m_K);
    m_ExactStatePlane27 = false;
    ComputeConstants();
}

void CGrid::SetTransverseMercator1927Constants(double falseEastingFeet, double centralMeridianSec, double minutes,
                                               double seconds, double scale, double zoneCoefficient)
{
    const double values[] = {falseEastingFeet, centralMeridianSec, minutes, seconds, scale, zoneCoefficient};
    std::copy(std::begin(values), std::end(values), m_K);
    m_ExactStatePlane27 = false;
    ComputeConstants();
}

void CGrid::InitStatePlane1927Constants()
{
    if (m_ExactStatePlane27)
        return;
    if (m_Variant == 1) {
        m_K[kRadPerSec] = kRadiansPerSecond;
        m_LatOrigin = std::asin(m_K[kSinLat0]);
        // West longitudes are negative in every field of the system; the series use |lambda|.
        m_LonOrigin = -m_K[kL] / 3600 * kDegreeFactor;
        m_FalseEasting = m_K[kC] * kMetresPerFoot;
        m_FalseNorthing = (m_K[kRb] - m_K[kR0]) * kMetresPerFoot;
        m_ScaleFactor = m_K[kScale];
        m_K[kRefSeconds] = 60 * m_K[kMinutes] + m_K[kSeconds];
        m_K[kRefMinutesPart] = (m_K[kMinutes] - 600) * geodesy::kPi / 10800;
        m_K[kRefSecondsPart] = (m_K[kSeconds] + 36000) * kRadiansPerSecond;
        m_K[kLL] = m_K[kSinLat0] * m_K[kL] * kRadiansPerSecond;
        m_K[kSeries3Scaled] = m_K[kSeries3] * 1e-8;
        return;
    }
    const double k0 = m_K[kTmScale];
    m_ScaleFactor = k0;
    m_LatOrigin = (60 * m_K[kTmMinutes] + m_K[kTmSeconds]) * kRadiansPerSecond;
    m_LonOrigin = -m_K[kTmMeridian] / 3600 * kDegreeFactor;
    m_FalseEasting = m_K[kTmFalseEasting] * kMetresPerFoot;
    m_FalseNorthing = 0;
    m_K[kTmFeet] = k0 * 3.28083333;
    m_K[kTmCubic] = std::pow(m_K[kTmFeet] / 100000, 3) * m_K[kTmZone];
    m_K[kTmArc] = k0 * 101.2794065;
    m_K[kTmRefSeconds] = 60 * m_K[kTmMinutes] + m_K[kTmSeconds];
    m_K[kTmScaleTerm] = 1 / (881.749162e12 * k0 * k0);
    m_K[kTmLatTerm] = 1.2374292282040178e-14;
    m_K[kTmLonTerm] = 3.9174e-12;
    m_K[kTmXTerm] = 4.0831e-15;
    m_K[kTmInvTerm] = m_K[kTmZone] * 1e-15;
}

// ---- Lambert 1927 --------------------------------------------------------------------------

void CGrid::Lambert1927FromGeog(const GeogPoint& p, GridResult& r) const
{
    const double m = 101.2794065 * ((m_K[kRefSeconds] - p.lat / m_K[kRadPerSec]) + ArcTerm(p.sinLat, p.cosLat));
    const double radius =
        m_K[kR0] + m_K[kScale] * m * (1 + m * m * 1e-16 * (m_K[kSeries1] - m * 1e-8 * (m_K[kSeries2] + m_K[kSeries3Scaled] * m)));
    // West longitude taken within half a turn of the central meridian, so that a zone across
    // the 180° meridian (Alaska 10) gives the same point for 179.5° E and 180.5° W.
    const double centralWest = m_K[kL] * m_K[kRadPerSec];
    const double west = centralWest + std::remainder(-p.lon - centralWest, geodesy::kTwoPi);
    const double theta = m_K[kLL] - west * m_K[kSinLat0];
    const double half = std::sin(theta / 2);
    r.easting = (radius * std::sin(theta) + m_K[kC]) * kMetresPerFoot;
    r.northing = (2 * radius * half * half + m_K[kRb] - radius) * kMetresPerFoot;
    r.convergence = theta;
    r.scale = p.cosLat != 0
                  ? std::sqrt(1 - kClarkeE2 * p.sinLat * p.sinLat) * radius * m_K[kSinLat0] / (kClarkeAFeet * p.cosLat)
                  : 0;
}

void CGrid::Lambert1927ToGeog(double easting, double northing, GeogResult& r) const
{
    const double y = m_K[kRb] - kFeetPerMetre * northing;
    if (m_K[kSinLat0] == 0 || m_K[kScale] == 0 || y == 0) {
        r.ok = false;
        return;
    }
    const double theta = std::atan((kFeetPerMetre * easting - m_K[kC]) / y);
    r.lon = geodesy::NormaliseLongitude(theta / m_K[kSinLat0] - m_K[kRadPerSec] * m_K[kL]);
    const double radius = y / std::cos(theta);
    const double half = std::sin(theta / 2);
    const double m0 = (2 * radius * half * half + y - m_K[kR0]) / m_K[kScale];
    double m = m0;
    for (int i = 0; i < 3; ++i)
        m = m0 / (1 + m * m * 1e-16 * (m_K[kSeries1] - m * 1e-8 * (m_K[kSeries2] + m_K[kSeries3Scaled] * m)));
    const double lat1 = m_K[kRefSecondsPart] + m_K[kRefMinutesPart] - 0.009873675553 * m * m_K[kRadPerSec];
    r.lat = lat1 + InverseArcTerm(lat1) * m_K[kRadPerSec];
    r.convergence = theta;
    const double sinLat = std::sin(r.lat), cosLat = std::cos(r.lat);
    r.scale = cosLat != 0 ? std::sqrt(1 - kClarkeE2 * sinLat * sinLat) * radius * m_K[kSinLat0] / (kClarkeAFeet * cosLat) : 0;
}

// ---- Transverse Mercator 1927 ----------------------------------------------------------------

void CGrid::TransverseMercator1927FromGeog(const GeogPoint& p, GridResult& r) const
{
    const double sin2 = p.sinLat * p.sinLat;
    const double w = std::sqrt(1 - kClarkeE2 * sin2);
    // Seconds east of the central meridian, within half a turn of it.
    const double delta = std::remainder(p.lon * kSecondsPerRadian + m_K[kTmMeridian], 360 * 3600.0);
    const double x1 = kEquatorMetresPerSecond * p.cosLat / w * (delta - m_K[kTmLonTerm] * delta * delta * delta);
    const double x2 = x1 + m_K[kTmXTerm] * x1 * x1 * x1;
    const double bigX = x2 * m_K[kTmFeet] + x2 * x2 * x2 * m_K[kTmCubic];
    r.easting = (bigX + m_K[kTmFalseEasting]) * kMetresPerFoot;
    const double a1 = m_K[kTmLatTerm] * x2 * x2;
    const double f = 1 - kClarkeE2 * sin2;
    const double latA = p.lat + a1 * f * f * p.tanLat;
    const double sinA = std::sin(latA);
    const double fa = 1 - kClarkeE2 * sinA * sinA;
    const double latB = p.lat + a1 * fa * fa * std::tan(latA);
    r.northing = (latB * kSecondsPerRadian - m_K[kTmRefSeconds] - ArcTerm(std::sin(latB), std::cos(latB))) *
                 m_K[kTmArc] * kMetresPerFoot;
    const double cos2 = p.cosLat * p.cosLat;
    const double scaled = (1 + 0.0068147849 * cos2) * bigX;
    r.scale = m_ScaleFactor * (1 + m_K[kTmScaleTerm] * scaled * scaled);
    const double latM = (p.lat + latB) / 2;
    const double sinM = std::sin(latM), cosM = std::cos(latM);
    r.convergence = delta * kConvergenceRadiansPerSecond * (sinM + 1.9587e-12 * delta * delta * sinM * cosM * cosM);
}

void CGrid::TransverseMercator1927ToGeog(double easting, double northing, GeogResult& r) const
{
    if (m_K[kTmArc] == 0 || m_K[kTmFeet] == 0) {
        r.ok = false;
        return;
    }
    const double lat1 = (kFeetPerMetre * northing / m_K[kTmArc] + m_K[kTmRefSeconds]) * kRadiansPerSecond;
    const double lat2 = lat1 + InverseArcTerm(lat1) * kRadiansPerSecond;
    const double bigX = kFeetPerMetre * easting - m_K[kTmFalseEasting];
    const double t = bigX - m_K[kTmInvTerm] * bigX * bigX * bigX;
    const double x = (bigX - m_K[kTmInvTerm] * t * t * t) / m_K[kTmFeet];
    const double sin2 = std::sin(lat2);
    const double f2 = 1 - kClarkeE2 * sin2 * sin2;
    const double lat = lat2 - std::tan(lat2) * f2 * f2 * m_K[kTmLatTerm] * x * x;
    const double inner = x - m_K[kTmXTerm] * x * x * x;
    const double x3 = x - m_K[kTmXTerm] * inner * inner * inner;
    const double sinLat = std::sin(lat), cosLat = std::cos(lat);
    if (cosLat == 0) {
        r.ok = false;
        return;
    }
    const double f = std::sqrt(1 - kClarkeE2 * sinLat * sinLat) * x3 / (kEquatorMetresPerSecond * cosLat);
    const double g = f + m_K[kTmLonTerm] * f * f * f;
    const double delta = f + m_K[kTmLonTerm] * g * g * g;
    r.lat = lat;
    r.lon = geodesy::NormaliseLongitude((delta - m_K[kTmMeridian]) * kRadiansPerSecond);
    const double latM = (lat2 + lat) / 2;
    const double sinM = std::sin(latM), cosM = std::cos(latM);
    r.convergence = delta * kConvergenceRadiansPerSecond * (sinM + 1.9587e-12 * delta * delta * sinM * cosM * cosM);
    const double scaled = (1 + 0.0068147849 * cosLat * cosLat) * bigX;
    r.scale = m_ScaleFactor * (1 + m_K[kTmScaleTerm] * scaled * scaled);
}
