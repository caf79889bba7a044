#pragma once
// The library's speed and distance unit helpers and its colour dimming. Unlike the program's,
// they take the unit (or the display mode) from their caller, and speeds convert with a fixed
// nautical mile of 1852 m. Speeds are knots and distances metres; a value not set is the
// largest double. Unit codes: speeds 0 m/s, 1 knots, 2 km/h, 3 mph; distances 0 nautical
// miles, 1 statute miles, 2 kilometres, 3 metres.

#include <cstdint>
#include <string>

namespace tessaly {

double GetMetresPerNauticalMile();
// Not set or 0 gives 0; an unknown unit gives 0.
double ConvertKnotsToSpeedUnit(int unit, double knots);
// The inverse of ConvertKnotsToSpeedUnit.
double ConvertSpeedUnitToKnots(int unit, double value);
// "%.1lf %s" in the user's speed unit with its label ("m/s", "Kts.", "kph", "mph"); "n/a"
// when not set.
std::string FormatSpeed(double knots);
// Nautical miles by the length of a minute of latitude there (1852 m without a latitude);
// metres or an unknown unit unchanged.
double ConvertDistanceToUnit(int unit, const double* latitude, double metres);
// Right-aligned in decimals + 5 characters, 0 decimals for metres and 3 for the others; with
// the unit a blank and "Nm", "Sm", "Km" or "m.". "n/a" when not set or -1.
std::string FormatDistance(double metres, const double* latitude, bool withUnit, int unit);
// Mode 1 (dusk) two thirds of each channel, mode 2 (night) half, rounded down; any other mode
// leaves the colour as it is.
std::uint32_t DimColour(std::uint32_t colour, int mode);

}  // namespace tessaly
