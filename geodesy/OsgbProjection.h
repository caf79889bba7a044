#pragma once
// The transverse Mercator projection of the British National Grid (OSGB36): scale factor
// 0.9996012717 on the central meridian 2°W, true origin 49°N 2°W, false origin 400 km west
// and 100 km north of it.
//
// Computed with Krüger's series to sixth order in n (GeographicLib's TransverseMercator),
// within 5 nm of the exact projection anywhere on the grid, and equal to Ordnance Survey's
// worked example (651409.903, 313177.270) to 0.3 mm. The same series cut after the
// fourth-order terms is 2 mm off that example; Ordnance Survey's own guide
// formulas are 1.2 mm off the exact projection at the grid's western edge, and their inverse
// 9 mm.

#include <memory>

namespace GeographicLib {
class TransverseMercator;
}

struct OsgbTMConstants {
    double a = 0;                 // semi-major axis, m
    double b = 0;                 // semi-minor axis, m
    double originNorthing = 0;    // of the true origin from the equator, m
    std::shared_ptr<const GeographicLib::TransverseMercator> projection;
};

// Derives the projection on the ellipsoid with these semi-axes.
void InitOsgbTMConstants(OsgbTMConstants& constants, double a, double b);

// Latitude and longitude (radians) to easting and northing (m).
void OsgbGeogToGrid(double& easting, double& northing, const OsgbTMConstants& constants, double lat, double lon);

// Easting and northing to latitude and longitude (radians), the longitude in [-pi, pi]. An
// easting or a northing of exactly 0 is "no position" and gives 0, 0.
void OsgbGridToGeog(double& lat, double& lon, const OsgbTMConstants& constants, double easting, double northing);
