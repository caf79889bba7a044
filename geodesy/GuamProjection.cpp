// The Guam projection (family 8): an azimuthal equidistant approximation for small islands,
// exact as the Guam survey defines it (PROJ's aeqd +guam gives the same numbers).

#include <cmath>

#include "geodesy/GeodesyConstants.h"
#include "geodesy/Grid.h"
#include "geodesy/ProjectionMath.h"
#include "geodesy/Spheroid.h"

// Converts between geographic and grid coordinates by adding a parabolic term, x² tan(lat) / 2nu,
// to the meridian arc from the origin. The forward direction is closed; the inverse iterates on
// latitude, then derives longitude. Both need the attached ellipsoid and m_M0 set beforehand.
void CGrid::GuamFromGeog(const GeogPoint& p, GridResult& r) const
{
    const double x = p.nu * p.cosLat * geodesy::NormaliseLongitude(p.lon - m_LonOrigin);
    r.easting = x + m_FalseEasting;
    r.northing = m_pSpheroid->GetMeridianArc(p.lat) - m_M0 + m_FalseNorthing + x * x * p.tanLat / (2 * p.nu);
    r.convergence = 0;
    r.scale = 0;
}

void CGrid::GuamToGeog(double easting, double northing, GeogResult& r) const
{
    const CSpheroid& s = *m_pSpheroid;
    const double x = easting - m_FalseEasting;
    const double y = northing - m_FalseNorthing;
    double lat = m_LatOrigin;
    for (int round = 0; round < 100; ++round) {
        const double nu = s.GetPrimeVerticalRadius(std::sin(lat));
        if (nu == 0)
            break;
        // The forward northing solved for the arc; its correction needs the latitude sought, hence
        // the loop. At 13.5° and x = 10000 m it is about 1.88 m.
        const double arc = m_M0 + y - x * x * std::tan(lat) / (2 * nu);
        const double next = geodesy::FootpointLatitude(s, arc / s.m_aA0);
        const bool done = std::fabs(lat - next) <= geodesy::kTolerance;
        lat = next;
        if (done) {
            const double parallel = s.GetPrimeVerticalRadius(std::sin(lat)) * std::cos(lat);
            if (parallel == 0)
                break;
            r.lat = lat;
            r.lon = geodesy::NormaliseLongitude(x / parallel + m_LonOrigin);
            r.convergence = 0;
            r.scale = 0;
            return;
        }
    }
    // Reached on a zero radius or after 100 rounds without convergence; latitude and longitude
    // stay unwritten.
    r.ok = false;
}
