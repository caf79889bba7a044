#pragma once
// Raster-to-geographic transforms of chart files: pixel (column, row) to model coordinates by
// the GeoTIFF tags (three tie points that span the image, an affine model transformation, or a
// tie point with a pixel scale), then model to geographic by the chart's projection: Mercator,
// transverse Mercator, or the British National Grid through OSTN15. Any other projection leaves
// the model coordinates as longitude and latitude in degrees.
//
// Pixel coordinates are taken as they come (0, 0 the top-left corner of the first pixel, no
// half-pixel shift); positions are (longitude, latitude) in degrees.
//
// Accuracy: the Mercator formulas are exact on the ellipsoid; the inverse solves the conformal
// latitude by Newton's method to full precision at every latitude up to 89.99 degrees (against
// PROJ: under 1e-6 m). The transverse Mercator uses Redfearn's series with the meridian arc to
// e^6, as charts on this projection always have: within 1 cm of PROJ's exact projection up to
// 3.2 degrees from the central meridian (measured by the tests), growing with the fifth power
// of the distance beyond.

#include <cstdint>
#include <string>
#include <vector>

#include <geo_normalize.h>

class COSTN15;

// The raster-to-model tags of a chart file as read.
struct RasterModel {
    std::vector<double> tiePoints;       // tag 33922, 6 per tie point: I, J, K, X, Y, Z
    std::vector<double> pixelScale;      // tag 33550
    std::vector<double> transformation;  // tag 34264, counts only with exactly 16 values
};

// The projection constants computed once from the normalised GeoKey definition.
struct ProjectionConstants {
    int16_t projectionCode = 0;  // GeoTIFF ProjCoordTransGeoKey value: 1 TM, 7 Mercator
    int16_t datumCode = 0;       // 6277 (OSGB 1936) selects the OSTN15 path
    double a = 0, b = 0;         // semi-axes, metres (b only when the definition gives both)
    double e = 0, e2 = 0;        // eccentricity and its square
    double falseEasting = 0, falseNorthing = 0;  // model units
    double phi0 = 0, lambda0 = 0;                // natural origin, radians
    double k0 = 0;                               // scale factor at the natural origin
    double sinPhi0 = 0, cosPhi0 = 0, tanPhi0 = 0;
    double nu0 = 0, rho0 = 0;                    // radii of curvature at phi0
    double m0 = 0;                               // cos phi0 / sqrt(1 - e2 sin^2 phi0)
    double M0 = 0;                               // meridian arc to phi0
    double R = 0;                                // Mercator radius
    double A0 = 0, A2 = 0, A4 = 0, A6 = 0;       // meridian-arc coefficients

    // Meridian arc from the equator to latitude phi (radians), metres.
    double MeridianArc(double phi) const;
};

// Everything a conversion needs: the raster tags and the projection.
struct ChartGeoreference {
    RasterModel raster;
    ProjectionConstants projection;
};

// The corrections made to libgeotiff's normalised definition: UTM map systems without a
// coordinate transformation, the citations "WGS 84 / Pseudo-Mercator" (and the EPSG code 3857),
// "WGS84 based Mercator (spherical formulation)...", "WGS 84 / Mercator (variant B)" and
// "OSGB 1936 / British National Grid". `stdParallel1` is key 3078 when present: a Mercator
// whose origin latitude is 0 takes its standard parallel from it whatever the citation says.
void ApplyDefinitionCorrections(GTIFDefn& definition, const std::string& citation, const double* stdParallel1);

// libgeotiff's normalisation of the GeoKeys of `gtif` followed by the corrections above;
// 0 when the handle holds no GeoKeys.
int GetNormalisedDefinition(GTIF* gtif, GTIFDefn* definition);

// The constants of a normalised definition.
ProjectionConstants SetUpProjection(const GTIFDefn& definition);

// Pixel (x = column, y = row) to (x = longitude, y = latitude) in degrees, in place; 1 on
// success, 0 on failure (no usable raster tags, a point the projection cannot invert, a
// non-finite input). `ostn` serves charts on the British National Grid; without it they use the
// series.
int ImageToGeographic(const ChartGeoreference& geo, double& x, double& y, const COSTN15* ostn = nullptr);

// The reverse: (longitude, latitude) in degrees to (column, row), in place; 1 or 0.
int GeographicToImage(const ChartGeoreference& geo, double& x, double& y, const COSTN15* ostn = nullptr);

// Interpolation across exactly three tie points (count is the number of tie points, values
// 6 per point); `toModel` false goes from model to raster. 1, or 0 when the points do not share
// a column and a row with the first one.
int InterpolateTiePoints(int count, const double* tiePoints, double x, double y, double& outX, double& outY,
                         bool toModel = true);

// The inverse of the affine transform (a0 a1 a2 / a3 a4 a5); 0 when it is singular.
int InvertGeoTransform(const double in[6], double out[6]);
