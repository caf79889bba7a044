// Transverse Mercator by Redfearn's series (families 0-4, 12 variant 0, and the UTM step of
// 13 and 14). Forward and inverse stop after the fourth-order terms in the longitude
// difference. Against the exact projection (UTM on WGS 84, latitudes 0° to 84°) the grid point
// is within 1 mm up to 2° from the central meridian and 6.3 mm at 3.5°; the inverse within
// 1 mm up to 2°, 4.5 mm at 3° and 11 mm at 3.5°; a round trip returns the position within
// 0.4 mm at 2°, 4.6 mm at 3° and 12 mm at 3.5° (see also the PROJ tables in Grid_test.cpp).

#include <cmath>

#include "geodesy/GeodesyConstants.h"
#include "geodesy/Grid.h"
#include "geodesy/ProjectionMath.h"
#include "geodesy/Spheroid.h"

void CGrid::TransverseMercatorFromGeog(const GeogPoint& p, GridResult& r) const
{
    const CSpheroid& s = *m_pSpheroid;
    const double k0 = m_ScaleFactor;
    const double dLon = geodesy::NormaliseLongitude(p.lon - m_LonOrigin);
    const double t2 = p.tanLat * p.tanLat;
    const double psi = p.nu / p.rho;
    const double psi2 = psi * psi, psi3 = psi2 * psi, psi4 = psi3 * psi;
    const double w2 = dLon * dLon * p.cosLat * p.cosLat;  // (dLon cos phi)²
    const double w4 = w2 * w2;

    double e = k0 * p.nu * dLon * p.cosLat *
                   (1 + w2 / 6 * (psi - t2) + w4 / 120 * (4 * psi3 * (1 - 6 * t2) + psi2 * (1 + 8 * t2) - 2 * psi * t2 + t2 * t2)) +
               m_FalseEasting;
    double n = k0 * (s.GetMeridianArc(p.lat) - m_M0 +
                     p.nu * dLon * dLon * p.sinLat * p.cosLat * (0.5 + w2 / 24 * (4 * psi2 + psi - t2))) +
               m_FalseNorthing;
    if (m_Family == kFamilyLo) {
        e = -e;
        n = -n;
    }
    r.easting = e;
    r.northing = n;
    r.convergence = dLon * p.sinLat *
                    (1 + w2 / 3 * (2 * psi2 - psi) +
                     w4 / 15 * ((11 - 24 * t2) * psi4 - (11 - 36 * t2) * psi3 + 2 * (1 - 7 * t2) * psi2 + psi * t2));
    r.scale = k0 * (1 + w2 / 2 * psi + w4 / 24 * (4 * psi3 * (1 - 6 * t2) + psi2 * (1 + 24 * t2) - 4 * psi * t2));
}

void CGrid::TransverseMercatorToGeog(double easting, double northing, GeogResult& r) const
{
    const CSpheroid& s = *m_pSpheroid;
    const double k0 = m_ScaleFactor;
    const bool negated = m_Family == kFamilyLo;
    const double arc = (negated ? m_FalseNorthing - northing : northing - m_FalseNorthing) / k0 + m_M0;

    double footLat = 0, nu = s.m_a, rho = s.m_a * s.m_oneMinusE2, t = 0, cosFoot = 1;
    if (arc != 0 || m_FalseNorthing != 0) {
        // Started from the footpoint series, the iteration settles in a round or two.
        footLat = s.GetLatitudeFromMeridianArc(geodesy::FootpointLatitude(s, arc / s.m_aA0), arc);
        const double sinFoot = std::sin(footLat);
        cosFoot = std::cos(footLat);
        nu = s.GetPrimeVerticalRadius(sinFoot);
        rho = s.GetMeridianRadius(sinFoot);
        t = sinFoot / cosFoot;
    }
    if (nu == 0 || rho == 0 || cosFoot == 0) {
        r.ok = false;
        return;
    }
    const double x = (negated ? m_FalseEasting - easting : easting - m_FalseEasting) / (k0 * nu);
    const double x2 = x * x, x4 = x2 * x2;
    const double t2 = t * t;
    const double psi = nu / rho;
    const double psi2 = psi * psi, psi3 = psi2 * psi, psi4 = psi3 * psi;

    r.lat = footLat - t * psi * x2 / 2 * (1 - x2 / 12 * (9 * psi * (1 - t2) - 4 * psi2 + 12 * t2));
    r.lon = geodesy::NormaliseLongitude(
        m_LonOrigin +
        x / cosFoot *
            (1 - x2 / 6 * (psi + 2 * t2) + x4 / 120 * (-4 * psi3 * (1 - 6 * t2) + psi2 * (9 - 68 * t2) + 72 * psi * t2 + 24 * t2 * t2)));
    r.convergence = x * t *
                    (1 - x2 / 3 * (3 * psi * t2 - 2 * psi2 + t2) +
                     x4 / 15 * ((11 - 24 * t2) * psi4 - 3 * (8 - 23 * t2) * psi3 + 5 * (3 - 14 * t2) * psi2 + 30 * psi * t2 + 3 * t2 * t2));
    r.scale = k0 * (1 + x2 * psi / 2 + x4 / 24 * (4 * psi3 * (1 - 6 * t2) - 3 * psi2 * (1 - 16 * t2) - 24 * psi * t2));
}
