// Cassini-Soldner (family 7, the Qatar and Singapore grids), Snyder's series to the fifth
// power of the longitude difference; the inverse uses the footpoint-latitude series. Within
// 1 mm of PROJ's cass over the grids' areas (Grid_test.cpp).

#include <cmath>

#include "geodesy/GeodesyConstants.h"
#include "geodesy/Grid.h"
#include "geodesy/ProjectionMath.h"
#include "geodesy/Spheroid.h"

// On the central meridian a is 0, so the easting is the false easting and the northing is the
// false northing plus k0 times the meridian arc from the origin latitude.
void CGrid::CassiniFromGeog(const GeogPoint& p, GridResult& r) const
{
    const CSpheroid& s = *m_pSpheroid;
    const double k0 = m_ScaleFactor;
    const double a = geodesy::NormaliseLongitude(p.lon - m_LonOrigin) * p.cosLat;
    const double a2 = a * a, a4 = a2 * a2;
    const double t = p.tanLat * p.tanLat;
    const double c = s.m_ep2 * p.cosLat * p.cosLat;
    r.easting = m_FalseEasting + k0 * p.nu * (a - t * a2 * a / 6 - (8 - t + 8 * c) * t * a4 * a / 120);
    r.northing = m_FalseNorthing + k0 * (s.GetMeridianArc(p.lat) - m_M0 +
                                         p.nu * p.tanLat * (a2 / 2 + (5 - t + 6 * c) * a4 / 24));
    // Neither convergence nor scale is worked out here; the zeros are not measured values.
    r.convergence = 0;
    r.scale = 0;
}

// Undoes CassiniFromGeog: the northing gives the arc and so the footpoint latitude, then the
// easting gives the offset d from the central meridian.
void CGrid::QatarModifiedToGeog(double easting, double northing, GeogResult& r) const
{
    const CSpheroid& s = *m_pSpheroid;
    const double k0 = m_ScaleFactor;
    const double arc = (northing - m_FalseNorthing) / k0 + m_M0;
    // These starting values are those of the equator, where the prime vertical radius is a and the
    // meridian radius a(1 - e²). They stand when the arc and the false northing are both 0, and
    // the footpoint series is skipped.
    double lat1 = 0, nu1 = s.m_a, rho1 = s.m_a * s.m_oneMinusE2, t1 = 0, cos1 = 1, tan1 = 0;
    if (arc != 0 || m_FalseNorthing != 0) {
        lat1 = geodesy::FootpointLatitude(s, arc / s.m_aA0);
        const double sin1 = std::sin(lat1);
        nu1 = s.GetPrimeVerticalRadius(sin1);
        rho1 = s.GetMeridianRadius(sin1);
        cos1 = std::cos(lat1);
        tan1 = std::tan(lat1);
        t1 = tan1 * tan1;
    }
    // All three are divisors below; on failure the latitude and longitude are left unset.
    if (nu1 == 0 || rho1 == 0 || cos1 == 0) {
        r.ok = false;
        return;
    }
    const double d = (easting - m_FalseEasting) / (k0 * nu1);
    const double d2 = d * d, d4 = d2 * d2;
    r.lat = lat1 - nu1 * tan1 / rho1 * (d2 / 2 - (1 + 3 * t1) * d4 / 24);
    r.lon = geodesy::NormaliseLongitude(m_LonOrigin + (d - t1 * d2 * d / 3 + (1 + 3 * t1) * t1 * d4 * d / 15) / cos1);
    r.convergence = 0;
    r.scale = 0;
}
