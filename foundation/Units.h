#pragma once
// Speed and distance units. Inside the program speeds are knots and distances metres; these
// convert them to and from the user's display units and keep the two unit choices in the
// settings files "Speed Units" ("Speed Mode") and "Distance Units" ("Distance Units").
//
// A nautical mile here is one minute of latitude at the place concerned on the WGS 84
// ellipsoid (1842.9 m at the equator, 1861.6 m at a pole), 1852 m when no latitude is given,
// so that distances in miles agree with the chart's latitude scale. Latitudes are passed by
// pointer, radians; null means "no latitude".

#include <cstdint>
#include <string>

enum SPEED_UNIT_TYPE : int {
    SPEED_METRES_PER_SECOND = 0,  // "m/s"
    SPEED_KNOTS = 1,              // "Kts."
    SPEED_KPH = 2,                // "kph"
    SPEED_MPH = 3,                // "mph"
};

enum DISTANCE_UNIT_TYPE : int {
    DISTANCE_NAUTICAL_MILES = 0,  // "Nm", minutes of latitude
    DISTANCE_STATUTE_MILES = 1,   // "Sm"
    DISTANCE_KILOMETRES = 2,      // "Km"
    DISTANCE_METRES = 3,          // "m."
};

// The length of one minute of latitude there, in metres (1852 for null). The closed form
// of the meridian radius of curvature, exact to rounding.
double GetLatitudeMinuteLength(const double* latitude);
// With a latitude: computes, remembers and returns the length. With null: the length last
// remembered (by any thread), or 1852 when none was ever computed. Safe from any thread.
double GetLatitudeMinuteLengthCached(const double* latitude);

// Speeds. kNoValue and 0 knots convert to 0; an unknown unit gives 0.
double ConvertKnotsToSpeedUnit(int unit, const double* latitude, double knots);
double ConvertSpeedToUnitKnots(int unit, const double* latitude, double value);
double ConvertSpeedToDisplay(double knots, const double* latitude);
double ConvertSpeedFromDisplay(double value, const double* latitude);
// Reads the "Speed Units" file at every call.
int GetSpeedUnit();
// False for a unit outside 0-3 (nothing is written) or a file that could not be saved.
[[nodiscard]] bool SetSpeedUnit(int unit);
// Counts the writes of the speed unit this program has made (SetSpeedUnit is the only writer).
// A reader that keeps the unit it read, rather than reading the file at every call, reads
// again once the count has moved.
std::uint64_t SpeedUnitWrites();
std::string GetSpeedUnitLabel();
std::string GetSpeedUnitLabelOf(int unit);
// "12.3" or, with the unit, "12.3 Kts."; "n/a" for kNoValue or kNotAvailable.
std::string FormatSpeed(double knots, bool withUnit, const double* latitude);
std::string FormatSpeedIn(int unit, double knots, bool withUnit, const double* latitude);

// Distances. An unknown unit leaves metres unchanged.
double ConvertDistanceToUnit(int unit, double metres, const double* latitude);
double ConvertDistanceToDisplay(double metres, const double* latitude);
int GetDistanceUnit();
[[nodiscard]] bool SetDistanceUnit(int unit);
std::string GetDistanceUnitAbbreviation();
std::string GetDistanceUnitAbbreviationOf(int unit);
std::string GetDistanceUnitName();
std::string GetDistanceUnitNameOf(int unit);
// The distance right-aligned in decimals + 5 characters ("   1.000"), then with the unit a
// blank and the abbreviation. Negative decimals: 0 for metres, 3 otherwise. "n/a" for
// kNoValue or kNotAvailable; -1 m (a cross-track to port) is an ordinary distance.
std::string FormatDistance(double metres, const double* latitude, bool withUnit, int decimals = -1);
std::string FormatDistanceIn(int unit, double metres, const double* latitude, bool withUnit, int decimals = -1);
