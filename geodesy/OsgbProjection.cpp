/*
 * Converts between latitude and longitude in radians and grid metres by offsetting the results of
 * a GeographicLib transverse Mercator. InitOsgbTMConstants has to run first: it builds the
 * projection and the true origin's northing, which both conversions then only read.
 */
#include "geodesy/OsgbProjection.h"

#include "geodesy/GeodesyConstants.h"

#include <GeographicLib/TransverseMercator.hpp>

#include <cmath>

namespace {

constexpr double kScale = 0.9996012717;  // F0
constexpr double kOriginLatDegrees = 49;
constexpr double kOriginLonDegrees = -2;
constexpr double kFalseEasting = 400000;
constexpr double kFalseNorthing = -100000;

}  // namespace

void InitOsgbTMConstants(OsgbTMConstants& constants, double a, double b)
{
    constants = {};
    constants.a = a;
    constants.b = b;
    // The negated comparisons also catch NaN axes. After a refusal the projection stays null, and
    // both conversions then give zeros.
    if (!(a > 0) || !(b > 0) || b > a || !std::isfinite(a))
        return;
    constants.projection = std::make_shared<const GeographicLib::TransverseMercator>(a, (a - b) / a, kScale);
    double x, y;
    // GeographicLib counts northings from the equator, so the origin's own northing is kept to be
    // subtracted later.
    constants.projection->Forward(kOriginLonDegrees, kOriginLatDegrees, kOriginLonDegrees, x, y);
    constants.originNorthing = y;
}

void OsgbGeogToGrid(double& easting, double& northing, const OsgbTMConstants& c, double lat, double lon)
{
    if (!c.projection) {
        easting = northing = 0;
        return;
    }
    double x, y;
    c.projection->Forward(kOriginLonDegrees, lat / geodesy::kDegree, lon / geodesy::kDegree, x, y);
    easting = x + kFalseEasting;
    northing = y - c.originNorthing + kFalseNorthing;
}

void OsgbGridToGeog(double& lat, double& lon, const OsgbTMConstants& c, double easting, double northing)
{
    // Tested before the offsets come off, so it is the grid value itself that counts.
    if (easting == 0 || northing == 0 || !c.projection) {
        lat = lon = 0;
        return;
    }
    double latDegrees, lonDegrees;
    c.projection->Reverse(kOriginLonDegrees, easting - kFalseEasting, northing - kFalseNorthing + c.originNorthing,
                          latDegrees, lonDegrees);
    lat = latDegrees * geodesy::kDegree;
    lon = geodesy::NormaliseLongitude(lonDegrees * geodesy::kDegree);
}
