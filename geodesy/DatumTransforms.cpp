/*
 * Decodes little-endian parameter records and moves coordinates between datums and grids with
 * them. The decoders fill plain structs that the transformations read, and the current date is
 * passed in as `now`. Geographic positions become geocentric before a seven-parameter shift and
 * are converted back on the target ellipsoid through CSpheroid. The Norwegian method adds a
 * regional correction, which follows the Helmert step on the way out and is removed before it on
 * the way back. An AffineBlock needs its matrix filled, from its record or by DeriveMatrix, before
 * a grid conversion.
 */
#include "geodesy/DatumTransforms.h"

#include "geodesy/GeodesyConstants.h"
#include "geodesy/Spheroid.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

using geodesy::kArcSecond;
using geodesy::kDegree;

double Double(const unsigned char* p)
{
    // Starting at the highest byte leaves p[0] least significant, so the result does not depend on
    // the host's byte order or on alignment.
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return std::bit_cast<double>(v);
}

std::int32_t Int32(const unsigned char* p)
{
    // Each byte is widened to unsigned before shifting, so a top byte of 0x80 or more never shifts
    // into the sign of an int. Four 0xFF bytes give -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

// Position-vector rotation, scale and translation; rotations in radians, k the scale factor.
void SevenParameters(double tx, double ty, double tz, double rx, double ry, double rz, double k, double x, double y,
                     double z, double& outX, double& outY, double& outZ)
{
    // The rotation is linearised (sine taken as the angle, cosine as 1), so it suits small angles
    // only. Translations are added after scaling and are not scaled themselves.
    outX = (x - rz * y + ry * z) * k + tx;
    outY = (rz * x + y - rx * z) * k + ty;
    outZ = (rx * y - ry * x + z) * k + tz;
}

// Norway's regression polynomial: coefficients of the latitude and longitude corrections
// (degrees) for the terms 1, dphi, dlam, dphi², dphi dlam, dlam², dphi³, dphi² dlam,
// dphi dlam², dlam³, dphi⁴, dphi³ dlam, dphi² dlam², dphi dlam³, dlam⁴.
constexpr double kLatitudeCoefficients[15] = {
    5.56098e-06,  1.55391e-06,  4.0262e-07,  5.09693e-07, 8.19775e-07, 2.47592e-07, -1.36682e-07, -1.86198e-07,
    -1.2335e-07, -5.68797e-08, 2.32217e-09, 7.69931e-09, 7.86953e-09, 6.12216e-09, 4.01382e-09};
constexpr double kLongitudeCoefficients[15] = {
    -1.48944e-05, -2.68191e-06, -2.4529e-06,  -2.944e-07,  -1.5226e-06,  -9.10592e-07, 3.68241e-07, 8.51732e-07,
    5.66713e-07,  1.85188e-07,  -2.84312e-08, -6.84853e-08, -5.00828e-08, -4.15937e-08, -7.62236e-09};
constexpr double kOriginLatitude = 55;  // degrees
constexpr double kOriginLongitude = 0;

constexpr double kBandSouth = 62 * kDegree, kBandNorth = 65 * kDegree, kBandWidth = 3 * kDegree;

// Geographic on an ellipsoid from geocentric coordinates, starting from `startLat`.
void ToGeog(const CSpheroid& s, double x, double y, double z, double startLat, double& lat, double& lon,
            double& height)
{
    // The latitude argument carries the starting value in and the result out. A failed conversion
    // gives zeros for all three outputs, with no other signal to the caller.
    lat = startLat;
    if (!s.GeocentricToGeog(x, y, z, lat, lon, height))
        lat = lon = height = 0;
}

}  // namespace

HelmertBlock HelmertBlock::FromBytes(const unsigned char* b)
{
    HelmertBlock h;
    h.dX = Double(b + 0);
    h.dY = Double(b + 8);
    h.dZ = Double(b + 16);
    h.rX = Double(b + 24);
    h.rY = Double(b + 32);
    h.rZ = Double(b + 40);
    h.scale = Double(b + 48);
    h.convention = Int32(b + 56);
    // The rates start at 64 because bytes 60 to 63 are reserved; the last one, for the scale, sits
    // at 112.
    for (std::size_t i = 0; i < h.rates.size(); ++i)
        h.rates[i] = Double(b + 64 + 8 * i);
    h.referenceEpoch = Double(b + 120);
    h.fixedEpoch = Double(b + 128);
    h.timeDependent = b[136];
    h.useFixedEpoch = b[137];
    return h;
}

ShiftBlock ShiftBlock::FromBytes(const unsigned char* b)
{
    // Longitude comes first in the record, matching the member order this initialiser relies on.
    return {Double(b + 0), Double(b + 8), Double(b + 16)};
}

AffineBlock AffineBlock::FromBytes(const unsigned char* b)
{
    // The stored matrix is taken as it is; nothing is derived from rotation and scales here.
    AffineBlock a;
    a.e0 = Double(b + 0);
    a.n0 = Double(b + 8);
    a.rotation = Double(b + 16);
    a.scale1 = Double(b + 24);
    a.scale2 = Double(b + 32);
    a.a11 = Double(b + 40);
    a.a12 = Double(b + 48);
    a.a21 = Double(b + 56);
    a.a22 = Double(b + 64);
    std::memcpy(a.rest.data(), b + 72, a.rest.size());
    return a;
}

void AffineBlock::DeriveMatrix()
{
    const double theta = rotation * kDegree;
    const bool firstGiven = scale1 > 0;
    const double k1 = firstGiven ? scale1 : 1;
    // With scales 1.0002 and 0 the second takes 1.0002; with both 0 each becomes 1.
    const double k2 = scale2 > 0 ? scale2 : (firstGiven ? k1 : 1);
    a11 = std::cos(theta) * k1;
    a12 = std::sin(theta) * k1;
    a21 = -std::sin(theta) * k2;
    a22 = std::cos(theta) * k2;
    // Storing the scales actually used means a second call gives the same matrix.
    scale1 = k1;
    scale2 = k2;
}

double DecimalYear(std::time_t when)
{
    std::tm t{};
    localtime_r(&when, &t);
    const int year = t.tm_year + 1900;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const double secondsOfDay = t.tm_hour * 3600.0 + t.tm_min * 60.0 + t.tm_sec;
    // tm_yday counts from 0, so noon on 2 July 2024 is 2024 + 183.5 / 366, about 2024.5014.
    return year + (t.tm_yday + secondsOfDay / 86400) / (leap ? 366 : 365);
}

void HelmertTransform(const HelmertBlock& h, int direction, double x, double y, double z, double& outX,
                      double& outY, double& outZ, double now)
{
    const double s = direction;
    double dt = 0;
    // Unless the flag is exactly 1, dt stays 0 and rates and epochs have no effect. With dX 1,
    // rate 0.5, reference 2020 and fixed epoch 2024, dt is 4 and the shift becomes 3 m.
    if (h.timeDependent == 1)
        dt = (h.useFixedEpoch == 1 ? h.fixedEpoch : now) - h.referenceEpoch;
    // The two conventions differ only in the sign of the rotations, so one formula serves both.
    const double rotationSign = h.convention == HelmertBlock::CoordinateFrame ? -1 : 1;
    auto rotation = [&](double r, double rate) { return rotationSign * s * (r + dt * rate) * kArcSecond; };
    // The direction multiplies the parameters after the rates are applied. A scale of -4 ppm gives
    // the factor 0.999996 forward and 1.000004 in reverse.
    SevenParameters(s * (h.dX + dt * h.rates[0]), s * (h.dY + dt * h.rates[1]), s * (h.dZ + dt * h.rates[2]),
                    rotation(h.rX, h.rates[3]), rotation(h.rY, h.rates[4]), rotation(h.rZ, h.rates[5]),
                    1 + s * (h.scale + dt * h.rates[6]) / 1e6, x, y, z, outX, outY, outZ);
}

void GeogToGeocentric(const CSpheroid& spheroid, double lat, double lon, double height, double& x, double& y,
                      double& z)
{
    x = y = z = 0;
    // Written as a negation so that a NaN is turned away too, leaving the zeros set above.
    if (!(spheroid.m_e2 > 0))
        return;
    const double sinLat = std::sin(lat);
    const double w2 = 1 - spheroid.m_e2 * sinLat * sinLat;
    // n is the radius of curvature in the prime vertical: m_a at the equator, growing towards the
    // poles.
    const double n = w2 > 0 ? spheroid.m_a / std::sqrt(w2) : 0;
    x = (n + height) * std::cos(lat) * std::cos(lon);
    y = (n + height) * std::cos(lat) * std::sin(lon);
    z = (n * (1 - spheroid.m_e2) + height) * sinLat;
}

void PolynomialShift(double& outLat, double& outLon, double sign, double lat, double lon)
{
    // The polynomial takes offsets from its origin in degrees, not radians: 62°N 8°E gives p = 7
    // and l = 8.
    const double p = lat / kDegree - kOriginLatitude, l = lon / kDegree - kOriginLongitude;
    const double terms[15] = {1,         p,         l,         p * p,         p * l,         l * l,
                              p * p * p, p * p * l, p * l * l, l * l * l,     p * p * p * p, p * p * p * l,
                              p * p * l * l, p * l * l * l, l * l * l * l};
    double dLat = 0, dLon = 0;
    for (int i = 0; i < 15; ++i) {
        dLat += kLatitudeCoefficients[i] * terms[i];
        dLon += kLongitudeCoefficients[i] * terms[i];
    }
    // With sign -1 the corrections are still evaluated at the given position, so this undoes a
    // forward shift only approximately.
    outLat = lat + sign * dLat * kDegree;
    outLon = lon + sign * dLon * kDegree;
}

void NorwayNorthShift(double sign, double x, double y, double z, double& outX, double& outY, double& outZ)
{
    // Row "North of Lat 65N" of the datum-to-datum table: the scale as the factor 1 - s 6.09e-7.
    SevenParameters(sign * 1.51, sign * 0.84, sign * 3.5, sign * 0.3904592782258739 * kArcSecond,
                    sign * 0.14170392189179892 * kArcSecond, sign * 0.5701159244671503 * kArcSecond,
                    1 - sign * 6.09e-7, x, y, z, outX, outY, outZ);
}

void NorwayTransform(const HelmertBlock& h, const CSpheroid& from, const CSpheroid& to, int storedDirection,
                     int direction, double lat, double lon, double height, double& outLat, double& outLon,
                     double& outHeight, double now)
{
    const double d = storedDirection;
    double x, y, z, hx, hy, hz;
    // The northern set at 65°N on the to ellipsoid, applied with a sign; latitude and longitude.
    auto northPoint = [&](double sign, double lonAt, double startLat, double& pLat, double& pLon) {
        // Uses the caller's height for the point on the parallel and drops the resulting height
        // pH.
        double nx, ny, nz, px, py, pz, pH;
        GeogToGeocentric(to, kBandNorth, lonAt, height, nx, ny, nz);
        NorwayNorthShift(sign, nx, ny, nz, px, py, pz);
        ToGeog(to, px, py, pz, startLat, pLat, pLon, pH);
    };
    auto blend = [](double south, double north, double f) { return south + (north - south) * f; };

    if (direction == 1) {
        GeogToGeocentric(from, lat, lon, height, x, y, z);
        HelmertTransform(h, 1, x, y, z, hx, hy, hz, now);
        // The band is chosen by the incoming latitude, before the Helmert step. Here the northern
        // set continues directly from the geocentric result.
        if (lat > kBandNorth) {
            double nx, ny, nz;
            NorwayNorthShift(d, hx, hy, hz, nx, ny, nz);
            ToGeog(to, nx, ny, nz, lat, outLat, outLon, outHeight);
            return;
        }
        double lat1, lon1, h1;
        ToGeog(to, hx, hy, hz, lat, lat1, lon1, h1);
        // The polynomial and the blend change only latitude and longitude, so the height is that
        // of the Helmert step.
        outHeight = h1;
        if (lat < kBandSouth) {
            PolynomialShift(outLat, outLon, d, lat1, lon1);
            return;
        }
        // Since 62 + 3f gives lat1 back, blending the two shifted edge points amounts to lat1 plus
        // the weighted corrections. At 63.5°N, f is 0.5 and each edge's correction counts half.
        const double f = (lat1 - kBandSouth) / kBandWidth;
        double sLat, sLon, nLat, nLon;
        PolynomialShift(sLat, sLon, d, kBandSouth, lon1);
        northPoint(d, lon1, lat1, nLat, nLon);
        outLat = blend(sLat, nLat, f);
        outLon = blend(sLon, nLon, f);
        return;
    }

    // Any direction other than 1 runs in reverse: the regional correction comes off first, on the
    // `to` ellipsoid, and the Helmert step follows. startLat tracks the corrected latitude to
    // start the final conversion.
    double startLat = lat;
    if (lat < kBandSouth) {
        double lat1, lon1;
        PolynomialShift(lat1, lon1, -d, lat, lon);
        GeogToGeocentric(to, lat1, lon1, height, x, y, z);
        startLat = lat1;
    } else if (lat > kBandNorth) {
        double gx, gy, gz;
        GeogToGeocentric(to, lat, lon, height, gx, gy, gz);
        NorwayNorthShift(-d, gx, gy, gz, x, y, z);
    } else {
        // The incoming latitude is already on the `to` side, so it gives the weight directly.
        const double f = (lat - kBandSouth) / kBandWidth;
        double sLat, sLon, nLat, nLon;
        PolynomialShift(sLat, sLon, -d, kBandSouth, lon);
        northPoint(-d, lon, lat, nLat, nLon);
        startLat = blend(sLat, nLat, f);
        GeogToGeocentric(to, startLat, blend(sLon, nLon, f), height, x, y, z);
    }
    HelmertTransform(h, -1, x, y, z, hx, hy, hz, now);
    ToGeog(from, hx, hy, hz, startLat, outLat, outLon, outHeight);
}

bool AffineGridShift(int direction, const AffineBlock& b, double e, double n, double& outE, double& outN)
{
    if (direction == 1) {
        outE = b.e0 + b.a11 * e + b.a12 * n;
        outN = b.n0 + b.a21 * e + b.a22 * n;
        return true;
    }
    // After DeriveMatrix the determinant equals scale1 * scale2, as the sine and cosine squares
    // add to 1. A default block has a zero matrix and cannot be reversed.
    const double det = b.a11 * b.a22 - b.a12 * b.a21;
    if (direction != -1 || det == 0)
        return false;
    // The origin was added last going forward, so it comes off before the 2 by 2 system is solved.
    const double de = e - b.e0, dn = n - b.n0;
    outE = (b.a22 * de - b.a12 * dn) / det;
    outN = (b.a11 * dn - b.a21 * de) / det;
    return true;
}
