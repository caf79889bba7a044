// Mercator (family 5), exact on the ellipsoid: the northing is the isometric latitude scaled
// by the cylinder's radius K0 (a, or a m(phi0) for a cylinder true at the latitude of origin).

#include <cmath>

#include "geodesy/GeodesyConstants.h"
#include "geodesy/Grid.h"
#include "geodesy/ProjectionMath.h"
#include "geodesy/Spheroid.h"

void CGrid::MercatorFromGeog(const GeogPoint& p, GridResult& r) const
{
    const double radius = m_K[0];
    r.easting = radius * geodesy::NormaliseLongitude(p.lon - m_LonOrigin) + m_FalseEasting;
    r.northing = radius * geodesy::IsometricLatitude(*m_pSpheroid, p.sinLat) + m_FalseNorthing;
    r.convergence = 0;
    r.scale = p.nu * p.cosLat != 0 ? radius / (p.nu * p.cosLat) : 0;
}

void CGrid::MercatorToGeog(double easting, double northing, GeogResult& r) const
{
    const CSpheroid& s = *m_pSpheroid;
    const double radius = m_K[0];
    if (radius == 0) {
        r.ok = false;
        return;
    }
    r.lat = s.GetLatitudeFromIsometric((northing - m_FalseNorthing) / radius);
    r.lon = geodesy::NormaliseLongitude((easting - m_FalseEasting) / radius + m_LonOrigin);
    r.convergence = 0;
    const double parallel = s.GetPrimeVerticalRadius(std::sin(r.lat)) * std::cos(r.lat);
    r.scale = parallel != 0 ? radius / parallel : 0;
}
