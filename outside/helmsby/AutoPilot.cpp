/*
 * Turns the vessel's position and the active waypoint into NMEA 0183 sentences and sends them to a
 * port through a writer supplied by the caller. GpsSentences and WaypointSentences only build
 * text; the Output methods pass each sentence to Send, which writes it and then tells the
 * notifier. Unknown values become empty fields, so the number of commas stays the same and a
 * receiver still finds each field in its place. HasUpdateIntervalExceeded is a separate gate that
 * callers ask before an output.
 */
#include "outside/helmsby/AutoPilot.h"

#include "foundation/DelimitedText.h"
#include "foundation/NotAvailable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <numbers>

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// Both the kNoValue marker and NaN or infinity count as unknown; every formatter below relies on
// this test before it does arithmetic.
bool Known(double value)
{
    return value != kNoValue && std::isfinite(value);
}

// "ddmm.mmmm,N" / "dddmm.mmmm,W" of an angle in radians; two empty fields when unknown.
std::string Angle(double radians, bool longitude, int decimals)
{
    // The comma stands between the empty angle and the empty hemisphere, so two fields are kept.
    if (!Known(radians))
        return ",";
    const double degrees = radians * kDegrees;
    const char hemisphere = longitude ? (degrees < 0 ? 'W' : 'E') : (degrees < 0 ? 'S' : 'N');
    const double scale = std::pow(10.0, decimals);
    // Rounded in minutes first, so that 59.99995' never prints as 60'.
    const long long units = std::llround(std::fabs(degrees) * 60.0 * scale);
    // With four decimals a degree is 600000 units. 50.5 degrees gives 30300000 units: 50 whole
    // degrees and 300000 left over, which is 30.0000 minutes, printed as "5030.0000,N".
    const long long whole = units / static_cast<long long>(60 * scale);
    const double minutes = static_cast<double>(units - whole * static_cast<long long>(60 * scale)) / scale;
    char text[32];
    // The width of decimals + 3 covers two digits of minutes, the point and the decimals, so 5.25
    // minutes is padded to "05.2500".
    std::snprintf(text, sizeof text, longitude ? "%03lld%0*.*f,%c" : "%02lld%0*.*f,%c", whole, decimals + 3, decimals,
                  minutes, hemisphere);
    return text;
}

std::string Number(double value, const char* format)
{
    if (!Known(value))
        return {};
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

double Bearing(double degrees)
{
    // The marker passes through unchanged, so that Number still recognises it and leaves the field
    // empty.
    if (!Known(degrees))
        return degrees;
    // fmod keeps the sign of its input: 370 becomes 10, while -10 stays -10 and needs the 360
    // added to give 350.
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

std::string Finished(std::string text)
{
    AppendNmeaChecksum(text);
    return text;
}

// Waypoint ids are plain fields: no separators or sentence characters inside.
std::string Id(std::string_view text)
{
    std::string id;
    for (char c : text)
        if (c != ',' && c != '*' && c != '$' && c != '!' && c != '\r' && c != '\n')
            id += c;
    return id;
}

}  // namespace

bool CAutoPilot::HasUpdateIntervalExceeded(double now)
{
    // True on the first call, after the interval has run out, and when the clock has been set
    // back; without the now >= lastOutput_ test a clock set back would silence the output until it
    // caught up. A true answer also restarts the interval, so ask once per output.
    if (output_ && now >= lastOutput_ && now - lastOutput_ < kUpdateIntervalSeconds)
        return false;
    output_ = true;
    lastOutput_ = now;
    return true;
}

std::vector<std::string> CAutoPilot::GpsSentences(double utc, double latitude, double longitude, int quality,
                                                  int satellites, double hdop, double sog, double cog)
{
    const std::time_t seconds = static_cast<std::time_t>(std::floor(utc));
    std::tm t{};
    gmtime_r(&seconds, &t);
    char time[48], date[48];
    // The hundredths are cut off, not rounded, so they never reach 100 and need no carry into the
    // seconds.
    std::snprintf(time, sizeof time, "%02d%02d%02d.%02d", t.tm_hour, t.tm_min, t.tm_sec,
                  static_cast<int>((utc - std::floor(utc)) * 100.0));
    std::snprintf(date, sizeof date, "%02d%02d%02d", t.tm_mday, t.tm_mon + 1, t.tm_year % 100);
    const std::string lat = Angle(latitude, false, 4), lon = Angle(longitude, true, 4);
    // A fix with a quality above zero is still marked invalid if either coordinate is unknown.
    const bool valid = quality > 0 && Known(latitude) && Known(longitude);
    return {
        Finished("$GPGGA," + std::string(time) + "," + lat + "," + lon + "," + (valid ? "1" : "0") +
                 "," + Number(satellites, "%02.0f") + "," + Number(hdop, "%.1f") + ",,M,,M,,"),
        Finished("$GPRMC," + std::string(time) + "," + (valid ? "A" : "V") + "," + lat + "," + lon + "," +
                 Number(sog, "%.1f") + "," + Number(Bearing(cog), "%.1f") + "," + date + ",,," + (valid ? "A" : "N")),
    };
}

std::vector<std::string> CAutoPilot::WaypointSentences(const WaypointOutput& o)
{
    const std::string status = o.quality > 0 ? "A" : "V";
    const std::string mode = o.quality > 0 ? "A" : "N";
    std::string xte, steer;
    if (Known(o.crossTrackError)) {
        // Capped at 9.99, so an error of 12.3 is sent as "9.99". When the error is unknown, both
        // it and the steering side stay empty.
        xte = Number(std::min(std::fabs(o.crossTrackError), 9.99), "%.2f");
        steer = o.crossTrackError > 0 ? "L" : "R";  // right of the leg: steer left to regain it
    }
    // Anything but 'A' counts as not arrived. A blank also empties the field in RMB below, while
    // APB sends "V" for it.
    const std::string arrival = o.arrival == 'A' ? "A" : "V";
    const std::string origin = Id(o.origin), name = Id(o.name);
    return {
        Finished("$GPRMB," + status + "," + xte + "," + steer + "," + origin + "," + name + "," +
                 Angle(o.latitude, false, 3) + "," + Angle(o.longitude, true, 3) + "," +
                 Number(Known(o.distance) ? std::min(o.distance, 999.9) : kNoValue, "%.1f") + "," + Number(Bearing(o.bearing), "%.1f") + "," +
                 Number(o.sog, "%.1f") + "," + (o.arrival == ' ' ? "" : arrival) + "," + mode),
        Finished("$GPAPB," + status + "," + status + "," + xte + "," + steer + ",N," + arrival + "," +
                 (o.onLeg == 'A' ? "A" : "V") + "," + Number(Bearing(o.bearingOriginToDestination), "%.1f") + ",T," +
                 name + "," + Number(Bearing(o.bearing), "%.1f") + ",T," + Number(Bearing(o.headingToSteer), "%.1f") +
                 ",T," + mode),
    };
}

void CAutoPilot::OutputGps(const PortWriter& write, double utc, double latitude, double longitude, int quality,
                           int satellites, double hdop, double sog, double cog, std::uint16_t port) const
{
    for (const std::string& sentence : GpsSentences(utc, latitude, longitude, quality, satellites, hdop, sog, cog))
        Send(write, sentence, port);
}

void CAutoPilot::Send(const PortWriter& write, const std::string& sentence, std::uint16_t port) const
{
    // The notifier hears of a sentence only after the writer reports success, and it may be unset.
    if (write(port, sentence) && notifier_)
        notifier_(port, sentence);
}

void CAutoPilot::OutputWaypoint(const PortWriter& write, const WaypointOutput& output, std::uint16_t port) const
{
    // Each sentence is written by itself, so a failed write does not hold back the next one.
    for (const std::string& sentence : WaypointSentences(output))
        Send(write, sentence, port);
}
