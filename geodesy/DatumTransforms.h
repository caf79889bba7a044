#pragma once
// The datum transformation methods that work on coordinates alone: the seven-parameter
// (Helmert) transformation with optional rates, the Norwegian regression polynomial and its
// fixed northern set, the affine grid-to-grid conversion, and the records of the user
// transformation files ("DMF", "GSF", "GRD").
//
// Angles are radians unless stated; Helmert rotations are arc-seconds and scales parts per
// million, as stored.

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

class CSpheroid;

// Seven parameters, their rates and epochs: the record of a "DMF" file (144 bytes).
struct HelmertBlock {
    static constexpr std::size_t kSize = 144;
    enum Convention : std::int32_t { PositionVector = 0, CoordinateFrame = 1 };

    double dX = 0, dY = 0, dZ = 0;  // metres
    double rX = 0, rY = 0, rZ = 0;  // arc-seconds
    double scale = 0;               // parts per million
    std::int32_t convention = PositionVector;
    // Rates per year of dX, dY, dZ (m), rX, rY, rZ ("), scale (ppm).
    std::array<double, 7> rates{};
    double referenceEpoch = 0, fixedEpoch = 0;  // decimal years
    std::uint8_t timeDependent = 0;             // 1 uses the rates
    std::uint8_t useFixedEpoch = 1;             // 1 the fixed epoch, otherwise today

    // Little-endian record:
    //   0 dX, 8 dY, 16 dZ, 24 rX, 32 rY, 40 rZ, 48 scale (doubles); 56 convention (int32);
    //   60 reserved; 64..112 the seven rates (doubles); 120 reference epoch; 128 fixed epoch;
    //   136 time-dependent flag; 137 fixed-epoch flag; 138 reserved (6 bytes).
    static HelmertBlock FromBytes(const unsigned char* bytes);
};

// Shifts of a "GSF" file (24 bytes): longitude and latitude in arc-seconds, height in metres.
struct ShiftBlock {
    static constexpr std::size_t kSize = 24;
    double lonShift = 0, latShift = 0, heightShift = 0;
    static ShiftBlock FromBytes(const unsigned char* bytes);
};

// Affine grid-to-grid conversion of a "GRD" file (184 bytes: nine doubles, then 112 bytes this
// program keeps but does not interpret).
struct AffineBlock {
    static constexpr std::size_t kSize = 184;
    double e0 = 0, n0 = 0;  // metres
    double rotation = 0;    // degrees
    double scale1 = 1, scale2 = 1;
    double a11 = 0, a12 = 0, a21 = 0, a22 = 0;  // derived by DeriveMatrix
    std::array<unsigned char, 112> rest{};
    static AffineBlock FromBytes(const unsigned char* bytes);
    // Matrix from rotation and scales: a scale that is not positive becomes the other one, or
    // 1 when neither is; the corrected scales are kept.
    void DeriveMatrix();
};

// Today's local date and time as a decimal year: year + (day of year - 1 + seconds of the
// day / 86400) / days in that year.
double DecimalYear(std::time_t when);

// Seven-parameter transformation of geocentric coordinates (m). Direction +1 applies the
// parameters, -1 the same with every sign reversed (the usual reverse of these tables, not
// the exact inverse: they differ by second-order terms, under 1 cm on 60 of the 66 catalogue
// rows and up to 0.33 m on the rows with rotations of tens of arc-seconds). With the
// time-dependent flag, parameters move with their rates from the reference epoch to the fixed
// epoch or to `now` (a decimal year). Agrees with PROJ's helmert operation to 0.1 mm.
void HelmertTransform(const HelmertBlock& h, int direction, double x, double y, double z, double& outX,
                      double& outY, double& outZ, double now);

// Geocentric coordinates (m) of a position on an ellipsoid; all 0 when its e² is not
// positive. Exact (closed form).
void GeogToGeocentric(const CSpheroid& spheroid, double lat, double lon, double height, double& x, double& y,
                      double& z);

// The Norwegian regression polynomial (origin 55°N 0°E, fourth degree): adds sign times the
// corrections to the position.
void PolynomialShift(double& outLat, double& outLon, double sign, double lat, double lon);

// The fixed seven-parameter set used north of 65°N (position vector), with sign +1 or -1.
void NorwayNorthShift(double sign, double x, double y, double z, double& outX, double& outY, double& outZ);

// The Norwegian method between WGS 84 (`from`) and E.D. 50 (`to`): the Helmert block and the
// polynomial south of 62°N, the Helmert block and the northern set north of 65°N, and a blend
// weighted by latitude between. `storedDirection` is the datum's direction (the sign of the
// polynomial and the northern set); `direction` +1 from the from side, -1 from the to side.
void NorwayTransform(const HelmertBlock& h, const CSpheroid& from, const CSpheroid& to, int storedDirection,
                     int direction, double lat, double lon, double height, double& outLat, double& outLon,
                     double& outHeight, double now);

// Affine conversion of easting and northing: +1 forward, -1 its exact inverse. False (outputs
// untouched) for another direction or a singular matrix.
bool AffineGridShift(int direction, const AffineBlock& block, double e, double n, double& outE, double& outN);
