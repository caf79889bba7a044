/*
 * Converts and formats speeds and distances in the units the user has chosen. The choice lives in
 * two small configuration files that are read again on each request, not kept in memory. Functions
 * that take no unit fetch it and pass it to the variant that does, so a caller with many values
 * can read the unit once and use that variant. Nautical units depend on the length of a minute of
 * latitude, which varies with the latitude given, in radians, and is 1852 m without one.
 */
#include "foundation/Units.h"

#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <string_view>

#include "foundation/CLocaleText.h"
#include "foundation/ConfigFile.h"
#include "foundation/NotAvailable.h"

namespace {

// WGS 84: a * (1 - e^2) * pi = 19903369.647886984; e^2 = 0.0066943799901413165.
constexpr double kMeridianNumerator = 19903369.647886984;
constexpr double kEccentricitySquared = 0.0066943799901413165;
constexpr double kNominalMinute = 1852.0;
constexpr double kMetresPerStatuteMile = 1609.344;
constexpr double kStatuteMilesPerMetre = 0.0006213711922373339;
constexpr double kKilometresPerMetre = 0.001;

constexpr const char* kSpeedFile = "Speed Units";
constexpr const char* kSpeedKey = "Speed Mode";
constexpr const char* kDistanceFile = "Distance Units";
constexpr const char* kDistanceKey = "Distance Units";

// In these three tables the position is the unit's number, so their order must match the unit
// constants.
constexpr std::array<std::string_view, 4> kSpeedLabels = {"m/s", "Kts.", "kph", "mph"};
constexpr std::array<std::string_view, 4> kDistanceAbbreviations = {"Nm", "Sm", "Km", "m."};
constexpr std::array<std::string_view, 4> kDistanceNames = {
    "Nautical Miles", "Statute Miles", "Kilometres", "Metres"};

bool IsUnit(int unit)
{
    return unit >= 0 && unit <= 3;
}

double MinuteOf(const double* latitude)
{
    return GetLatitudeMinuteLength(latitude);
}

// Exact comparison is meant: zero and the no-value marker both convert to 0.
bool IsNoSpeed(double value)
{
    return value == kNoValue || value == 0.0;
}

// The fallback serves only when the file cannot be opened. The number read is not checked here:
// one outside 0 to 3 turns speeds into 0, leaves distances in metres and has an empty label.
int ReadUnit(const char* file, int absent)
{
    CConfigFile config;
    if (!config.OpenForRead(file))
        return absent;
    const int unit = config.ReadInt(0);
    return unit;
}

bool WriteUnit(const char* file, const char* key, int unit)
{
    // Checked before the file is opened, so a refused unit leaves the stored choice untouched.
    if (!IsUnit(unit))
        return false;
    CConfigFile config;
    if (!config.OpenForWrite(file))
        return false;
    config.WriteInt(key, unit);
    return config.Close();
}

std::string LabelOf(const std::array<std::string_view, 4>& table, int unit)
{
    return IsUnit(unit) ? std::string(table[static_cast<std::size_t>(unit)]) : std::string();
}

std::atomic<std::uint64_t> speedUnitWrites{0};

// The last minute length worked out, shared by all callers and guarded by its lock; the nominal
// length until a latitude has been given.
struct MinuteCache {
    std::mutex lock;
    double latitude = 0.0;
    bool given = false;
    double length = kNominalMinute;
};

MinuteCache& Cache()
{
    static MinuteCache cache;
    return cache;
}

}  // namespace

double GetLatitudeMinuteLength(const double* latitude)
{
    if (!latitude)
        return kNominalMinute;
    const double s = std::sin(*latitude);
    const double b = 1.0 - kEccentricitySquared * s * s;
    // Written as a negation so that a NaN latitude, which fails every comparison, also gets the
    // nominal length.
    if (!(b > 0.0))
        return kNominalMinute;
    // The numerator holds pi and 10800 is the number of minutes in pi radians, so this is the
    // meridian's radius of curvature times one minute of arc: about 1842.9 m at the equator and
    // 1861.6 m at the poles.
    return kMeridianNumerator / (std::pow(b, 1.5) * 10800.0);
}

// A null latitude returns the length from the last call that gave one. The conversions below do
// not use this cache, so for them null means 1852 m.
double GetLatitudeMinuteLengthCached(const double* latitude)
{
    MinuteCache& cache = Cache();
    if (!latitude) {
        const std::lock_guard<std::mutex> guard(cache.lock);
        return cache.length;
    }
    // Worked out before the lock is taken, so other threads wait only for the copy.
    const double length = GetLatitudeMinuteLength(latitude);
    const std::lock_guard<std::mutex> guard(cache.lock);
    cache.latitude = *latitude;
    cache.given = true;
    cache.length = length;
    return length;
}

double ConvertKnotsToSpeedUnit(int unit, const double* latitude, double knots)
{
    if (IsNoSpeed(knots))
        return 0.0;
    // Minute length times knots is metres per hour: 10 knots without a latitude is 18520, hence
    // 5.14 m/s, 18.52 kph or 11.51 mph.
    const double minute = MinuteOf(latitude);
    switch (unit) {
    case SPEED_METRES_PER_SECOND:
        return minute * knots / 3600.0;
    case SPEED_KNOTS:
        return knots;
    case SPEED_KPH:
        return minute * knots * kKilometresPerMetre;
    case SPEED_MPH:
        return minute * knots * kStatuteMilesPerMetre;
    default:
        return 0.0;
    }
}

// Goes through metres per second: 18.52 kph is 5.144 m/s, times 3600 / 1852 is 10 knots. A value
// comes back unchanged from a round trip only with the same latitude both ways.
double ConvertSpeedToUnitKnots(int unit, const double* latitude, double value)
{
    if (IsNoSpeed(value))
        return 0.0;
    double metresPerSecond = 0.0;
    switch (unit) {
    case SPEED_KNOTS:
        return value;
    case SPEED_METRES_PER_SECOND:
        metresPerSecond = value;
        break;
    case SPEED_KPH:
        metresPerSecond = value * 1000.0 / 3600.0;
        break;
    case SPEED_MPH:
        metresPerSecond = value * kMetresPerStatuteMile / 3600.0;
        break;
    default:
        return 0.0;
    }
    return metresPerSecond * 3600.0 / MinuteOf(latitude);
}

double ConvertSpeedToDisplay(double knots, const double* latitude)
{
    return ConvertKnotsToSpeedUnit(GetSpeedUnit(), latitude, knots);
}

double ConvertSpeedFromDisplay(double value, const double* latitude)
{
    return ConvertSpeedToUnitKnots(GetSpeedUnit(), latitude, value);
}

int GetSpeedUnit()
{
    return ReadUnit(kSpeedFile, SPEED_KNOTS);
}

bool SetSpeedUnit(int unit)
{
    const bool written = WriteUnit(kSpeedFile, kSpeedKey, unit);
    // Counted after the write, so whoever sees a new count and then reads the unit finds the file
    // already written. Refused and failed calls count as well.
    ++speedUnitWrites;
    return written;
}

std::uint64_t SpeedUnitWrites()
{
    return speedUnitWrites;
}

std::string GetSpeedUnitLabel()
{
    return GetSpeedUnitLabelOf(GetSpeedUnit());
}

std::string GetSpeedUnitLabelOf(int unit)
{
    return LabelOf(kSpeedLabels, unit);
}

std::string FormatSpeed(double knots, bool withUnit, const double* latitude)
{
    return FormatSpeedIn(GetSpeedUnit(), knots, withUnit, latitude);
}

std::string FormatSpeedIn(int unit, double knots, bool withUnit, const double* latitude)
{
    // Tested before the conversion, which would turn the no-value marker into an ordinary 0.0.
    if (knots == kNoValue || IsNotAvailable(knots))
        return "n/a";
    std::string text = ctext::Fixed(ConvertKnotsToSpeedUnit(unit, latitude, knots), 1);
    if (withUnit)
        text += " " + GetSpeedUnitLabelOf(unit);
    return text;
}

double ConvertDistanceToUnit(int unit, double metres, const double* latitude)
{
    switch (unit) {
    case DISTANCE_NAUTICAL_MILES:
        return metres / MinuteOf(latitude);
    case DISTANCE_STATUTE_MILES:
        return metres * kStatuteMilesPerMetre;
    case DISTANCE_KILOMETRES:
        return metres * kKilometresPerMetre;
    // Metres and unknown units both pass through unchanged, whereas an unknown speed unit gives 0.
    default:
        return metres;
    }
}

double ConvertDistanceToDisplay(double metres, const double* latitude)
{
    return ConvertDistanceToUnit(GetDistanceUnit(), metres, latitude);
}

int GetDistanceUnit()
{
    return ReadUnit(kDistanceFile, DISTANCE_NAUTICAL_MILES);
}

bool SetDistanceUnit(int unit)
{
    return WriteUnit(kDistanceFile, kDistanceKey, unit);
}

std::string GetDistanceUnitAbbreviation()
{
    return GetDistanceUnitAbbreviationOf(GetDistanceUnit());
}

std::string GetDistanceUnitAbbreviationOf(int unit)
{
    return LabelOf(kDistanceAbbreviations, unit);
}

std::string GetDistanceUnitName()
{
    return GetDistanceUnitNameOf(GetDistanceUnit());
}

std::string GetDistanceUnitNameOf(int unit)
{
    return LabelOf(kDistanceNames, unit);
}

std::string FormatDistance(double metres, const double* latitude, bool withUnit, int decimals)
{
    return FormatDistanceIn(GetDistanceUnit(), metres, latitude, withUnit, decimals);
}

std::string FormatDistanceIn(int unit, double metres, const double* latitude, bool withUnit, int decimals)
{
    // A negative count asks for the unit's default: whole metres, three decimals for the rest.
    if (decimals < 0)
        decimals = unit == DISTANCE_METRES ? 0 : 3;
    if (decimals > 32)
        decimals = 32;
    if (metres == kNoValue || IsNotAvailable(metres))
        return "n/a";
    // The width grows with the decimals so that columns line up: 1852 m with three decimals is
    // padded to eight characters, "   1.000", before the unit is added.
    std::string text = ctext::Fixed(ConvertDistanceToUnit(unit, metres, latitude), decimals, decimals + 5);
    if (withUnit)
        text += " " + GetDistanceUnitAbbreviationOf(unit);
    return text;
}
