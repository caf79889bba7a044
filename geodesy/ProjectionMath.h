#pragma once
// Functions of latitude on an ellipsoid that the projection formulas share.

#include <cmath>

#include "geodesy/Spheroid.h"

namespace geodesy {

// cos phi / sqrt(1 - e² sin² phi): the parallel's radius in units of a.
inline double ParallelRadiusRatio(const CSpheroid& s, double lat)
{
    const double sinLat = std::sin(lat);
    const double w = s.GetW(sinLat);
    return w > 0 ? std::cos(lat) / w : 0;
}

// Isometric latitude q(phi) = atanh(sin phi) - e atanh(e sin phi).
inline double IsometricLatitude(const CSpheroid& s, double sinLat)
{
    return std::atanh(sinLat) - s.m_e * std::atanh(s.m_e * sinLat);
}

// t(phi) = tan(pi/4 - phi/2) ((1 + e sin phi)/(1 - e sin phi))^(e/2), i.e. exp(-q(phi)).
inline double ConformalT(const CSpheroid& s, double lat)
{
    const double es = s.m_e * std::sin(lat);
    return std::tan(M_PI / 4 - lat / 2) * std::pow((1 + es) / (1 - es), s.m_eHalf);
}

// Footpoint latitude of the rectifying latitude mu (series in e1 to the fourth power).
inline double FootpointLatitude(const CSpheroid& s, double mu)
{
    // The multiple angles from sin 2mu and cos 2mu: one sine and cosine instead of four sines.
    const double s2 = std::sin(2 * mu), c2 = std::cos(2 * mu);
    const double s4 = 2 * s2 * c2, c4 = 2 * c2 * c2 - 1;
    const double s6 = s2 * (3 - 4 * s2 * s2), s8 = 2 * s4 * c4;
    return mu + s.m_F2 * s2 + s.m_F4 * s4 + s.m_F6 * s6 + s.m_F8 * s8;
}

}  // namespace geodesy
