#pragma once
// The geomagnetic field of a set of Gauss coefficients at a point given on the WGS 84
// ellipsoid, and the elements derived from its components.
//
// Method: the geodetic position is turned into geocentric radius and latitude with the squared
// semi-axes a^2 = 40680631.59 km^2 and b^2 = 40408299.98 km^2; the field is the gradient of the
// spherical-harmonic potential of reference radius 6371.2 km with Schmidt quasi-normalised
// associated Legendre functions; the geocentric components are turned back into the geodetic
// frame (X north, Y east, Z down). The Legendre functions are divided by sin(colatitude)
// inside their recurrence, so Y stays finite up to the poles.
//
// Accuracy: over the 340 points of the IGRF-13 reference made with GeographicLib 2.1.2's
// MagneticField (1950-2027, latitudes to +-89.9 degrees, sea level) declination and
// inclination agree within 7e-8 degrees and H and F within 6e-4 nT, which is the rounding of
// the reference's printed digits.

#include "instruments/MagneticModel.h"

// Field components in nT: X north, Y east, Z down.
struct MagneticVector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Elements of the field. An angle that is undefined is DBL_MAX.
struct MagneticElements {
    double declination = 0.0;  // radians, east of true north positive
    double inclination = 0.0;  // radians, downward positive
    double horizontal = 0.0;   // H, nT
    double total = 0.0;        // F, nT
};

// H = sqrt(X^2 + Y^2), F = sqrt(H^2 + Z^2). Below 0.0001 nT of F neither angle is defined,
// below 0.0001 nT of H the declination is not; where H + X is below 0.0001 nT the field
// points due south (declination pi). Else declination = 2 atan2(Y, H + X), the half-angle
// form that stays accurate near +-pi.
MagneticElements DeriveMagneticElements(const MagneticVector& field);

// The spherical-harmonic terms of one position; any number of coefficient sets (a date and the
// date a year on) are then evaluated there at the cost of their sums alone.
class MagneticSynthesisPoint {
public:
    // Geodetic latitude and longitude in radians, altitude above the ellipsoid in kilometres.
    MagneticSynthesisPoint(double latitude, double longitude, double altitudeKm);

    // The field of the coefficients at this position, to their own degree (at most
    // kMaxMagneticDegree).
    MagneticVector Field(const MagneticCoefficients& coefficients) const;

    // True at a geographic pole, where "north" names no direction, so no declination exists.
    bool AtGeographicPole() const { return atPole_; }

private:
    static constexpr int kTerms = MagneticCoefficientCount(kMaxMagneticDegree);

    double p_[kTerms];      // P(n, m)
    double dp_[kTerms];     // dP(n, m) / d colatitude
    double pOverSin_[kTerms];  // P(n, m) / sin(colatitude), m >= 1
    double cosM_[kMaxMagneticDegree + 1];
    double sinM_[kMaxMagneticDegree + 1];
    double ratioPower_[kMaxMagneticDegree + 1];  // (reference radius / r)^(n + 2)
    double cosDelta_ = 1.0;  // rotation from the geocentric to the geodetic frame
    double sinDelta_ = 0.0;
    bool atPole_ = false;
};
