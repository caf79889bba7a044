/*
 * Converts speeds and distances between stored units and display units, and turns them into
 * labelled text. Speeds go through metres per second with the fixed 1852 m mile, while distances
 * in nautical miles can follow the local length of a minute of latitude. The two formatters catch
 * unset values first, then call the converters; FormatSpeed asks for the user's unit itself, but
 * FormatDistance gets its unit from the caller. Colour dimming stands apart and shares nothing
 * with the rest.
 */
#include "libs/tessaly/LibraryUnits.h"

#include <cstdio>

#include "foundation/DisplayMode.h"
#include "foundation/NotAvailable.h"
#include "foundation/Units.h"

namespace tessaly {

namespace {

constexpr double kMetresPerNauticalMile = 1852.0;
constexpr double kMilesPerMetre = 0.0006213711922373339;
constexpr double kMetresPerStatuteMile = 1609.344;

// The format must take an int width, an int precision and a double, in that order; text beyond 399
// characters is cut.
std::string Printf(const char* format, int width, int decimals, double value)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, format, width, decimals, value);
    return buffer;
}

}  // namespace

double GetMetresPerNauticalMile()
{
    return kMetresPerNauticalMile;
}

double ConvertKnotsToSpeedUnit(int unit, double knots)
{
    // Tested before any arithmetic, because the largest double times 1852 would overflow to
    // infinity.
    if (knots == kNoValue || knots == 0.0)
        return 0.0;
    const double metresPerSecond = knots * kMetresPerNauticalMile / 3600.0;
    switch (unit) {
    case 0:
        return metresPerSecond;
    case 1:
        return knots;
    case 2:
        // 10 knots are 5.1444 m/s, and times 3.6 that gives 18.52 km/h.
        return metresPerSecond * 3600.0 * 0.001;
    case 3:
        return metresPerSecond * 3600.0 * kMilesPerMetre;
    default:
        return 0.0;
    }
}

double ConvertSpeedUnitToKnots(int unit, double value)
{
    if (value == kNoValue || value == 0.0)
        return 0.0;
    switch (unit) {
    case 0:
        return value * 3600.0 / kMetresPerNauticalMile;
    case 1:
        return value;
    case 2:
        return value * 1000.0 / 3600.0 * 3600.0 / kMetresPerNauticalMile;
    case 3:
        return value * kMetresPerStatuteMile / 3600.0 * 3600.0 / kMetresPerNauticalMile;
    default:
        return 0.0;
    }
}

std::string FormatSpeed(double knots)
{
    if (knots == kNoValue)
        return "n/a";
    static const char* const kLabels[] = {"m/s", "Kts.", "kph", "mph"};
    const int unit = GetSpeedUnit();
    // A unit outside 0 to 3 gets an empty label, and the converter gives 0 for it, so the text is
    // "0.0 ".
    const char* label = unit >= 0 && unit <= 3 ? kLabels[unit] : "";
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.1lf %s", ConvertKnotsToSpeedUnit(unit, knots), label);
    return buffer;
}

double ConvertDistanceToUnit(int unit, const double* latitude, double metres)
{
    switch (unit) {
    case 0:
        return metres / (latitude ? GetLatitudeMinuteLength(latitude) : kMetresPerNauticalMile);
    case 1:
        return metres * kMilesPerMetre;
    case 2:
        return metres * 0.001;
    default:
        return metres;
    }
}

std::string FormatDistance(double metres, const double* latitude, bool withUnit, int unit)
{
    if (metres == kNoValue || metres == -1.0)
        return "n/a";
    const int decimals = unit == 3 ? 0 : 3;
    // The width is a minimum: 1852 m in unit 0 without a latitude gives "   1.000", while longer
    // numbers push past it uncut.
    std::string text = Printf("%*.*lf", decimals + 5, decimals, ConvertDistanceToUnit(unit, latitude, metres));
    if (withUnit) {
        static const char* const kAbbreviations[] = {"Nm", "Sm", "Km", "m."};
        text += " ";
        text += unit >= 0 && unit <= 3 ? kAbbreviations[unit] : "";
    }
    return text;
}

std::uint32_t DimColour(std::uint32_t colour, int mode)
{
    switch (mode) {
    case 1:
        return TwoThirdsColour(colour);
    case 2: {
        // Each channel is halved by itself, so no low bit slips into the neighbouring channel:
        // 0x0B becomes 0x05.
        const std::uint32_t r = (colour & 0xFF) / 2, g = ((colour >> 8) & 0xFF) / 2, b = ((colour >> 16) & 0xFF) / 2;
        return r | (g << 8) | (b << 16);
    }
    default:
        return colour;
    }
}

}  // namespace tessaly
