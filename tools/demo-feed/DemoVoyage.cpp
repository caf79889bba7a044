/*
 * Works out where a vessel that sails a list of points to its end and back is at a given second,
 * and writes the result as NMEA text. DemoTrackAt is the centre: it cuts the track into great
 * circle legs and gives position and course, for the own vessel and the AIS ships alike.
 * MakeDemoVoyageLog steps through the voyage second by second, formats the own vessel's sentences
 * and adds the ships' reports, which are packed as bit fields and split into sentences. The code
 * reads no clock and keeps no state of its own between calls.
 */
#include "tools/demo-feed/DemoVoyage.h"

#include "foundation/DelimitedText.h"
#include "geodesy/Spheroid.h"
#include "instruments/AisPayload.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <numbers>

namespace {

// Tracks and fixes are in degrees, the spheroid's calls take and give radians; every crossing goes
// through this factor.
constexpr double kDegree = std::numbers::pi / 180.0;
// 18 knots become 9.26 m/s.
constexpr double kMetresPerSecondPerKnot = 1852.0 / 3600.0;

// Mixed units: the start stays in degrees as in the track, the bearing is kept in radians for
// GetGreatCirclePosition.
struct Leg {
    DemoPoint start;
    double length;   // metres
    double bearing;  // radians, at the start
};

// Leg i runs from track[i] to track[i + 1], so n points give n - 1 legs; DemoTrackAt relies on
// this to find a leg's end. No point or a single one gives no legs.
std::vector<Leg> LegsOf(const std::vector<DemoPoint>& track)
{
    std::vector<Leg> legs;
    const CSpheroid& wgs84 = GlobalSpheroid();
    for (std::size_t i = 0; i + 1 < track.size(); ++i) {
        double length = 0, bearing = 0;
        wgs84.GetGreatCircleCourse(track[i].latitude * kDegree, track[i].longitude * kDegree,
                                   track[i + 1].latitude * kDegree, track[i + 1].longitude * kDegree, &length,
                                   &bearing, nullptr);
        legs.push_back({track[i], length, bearing});
    }
    return legs;
}

double LengthOf(const std::vector<Leg>& legs)
{
    double total = 0;
    for (const Leg& leg : legs)
        total += leg.length;
    return total;
}

// fmod keeps the sign of its argument, so -10 stays -10 and needs the added 360 to become 350; 370
// becomes 10.
double Normalised(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// "ddmm.mmmm,N" or "dddmm.mmmm,W".
std::string NmeaAngle(double degrees, bool longitude)
{
    // The sign goes into the letter only; the digits come from the absolute value. -1.64 gives
    // "00138.4000,W".
    const char hemisphere = longitude ? (degrees < 0 ? 'W' : 'E') : (degrees < 0 ? 'S' : 'N');
    const double a = std::fabs(degrees);
    int whole = static_cast<int>(a);
    double minutes = (a - whole) * 60.0;
    // From here on four decimals would round up to "60.0000", which is no valid minute value, so
    // the minute is carried into the next whole degree.
    if (minutes >= 59.99995) {
        minutes = 0;
        ++whole;
    }
    char text[32];
    std::snprintf(text, sizeof text, longitude ? "%03d%07.4f,%c" : "%02d%07.4f,%c", whole, minutes, hemisphere);
    return text;
}

// Takes a copy because the checksum is appended in place. Callers join the results without adding
// a separator, so the line ending has to come from here too.
std::string Sentence(std::string text)
{
    AppendNmeaChecksum(text);
    return text;
}

// Six-bit text characters of a fixed-width AIS text field, padded with '@'.
void AddText(std::vector<std::pair<std::uint32_t, int>>& fields, const char* text, int width)
{
    // Runs for the full width whatever the length of the text: a short text is padded, a long one
    // is cut, and the fields after it keep their bit positions.
    for (int i = 0; i < width; ++i) {
        char c = *text ? *text++ : '@';
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        // Codes from 64 up move down to 0 to 31 ('A' is 1, '@' is 0); space, digits and
        // punctuation keep their codes 32 to 63. Lower case has no code of its own, hence the
        // change to capitals above.
        const std::uint32_t value = c >= 64 ? static_cast<std::uint32_t>(c - 64) : static_cast<std::uint32_t>(c);
        fields.emplace_back(value & 0x3F, 6);
    }
}

// Cuts the payload into pieces that keep each sentence within the NMEA line length. The 424 bits
// of a static report take 71 characters, so they go out as 60 and 11.
std::vector<std::string> AisSentences(const std::string& payload, int fillBits, int sequence)
{
    constexpr std::size_t kPerSentence = 60;
    const std::size_t count = (payload.size() + kPerSentence - 1) / kPerSentence;
    std::vector<std::string> sentences;
    for (std::size_t i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        std::string text = "!AIVDM," + std::to_string(count) + "," + std::to_string(i + 1) + ",";
        // The message number lets a receiver join the parts of one message. It is a single digit,
        // and the field stays empty when there is only one part.
        if (count > 1)
            text += std::to_string(sequence % 10);
        // Padding bits exist only at the end of the whole payload, so the earlier parts state 0.
        text += ",A," + payload.substr(i * kPerSentence, kPerSentence) + "," + std::to_string(last ? fillBits : 0);
        sentences.push_back(Sentence(text));
    }
    return sentences;
}

}  // namespace

DemoVoyageSettings DefaultDemoVoyage()
{
    DemoVoyageSettings v;
    // From Christchurch Bay through Hurst Narrows and the western Solent, past Cowes to
    // Spithead; then back the same way.
    v.route = {{50.680, -1.640}, {50.6985, -1.5600}, {50.7040, -1.5445}, {50.7250, -1.4800},
               {50.7480, -1.4000}, {50.7720, -1.3500}, {50.7880, -1.3000}, {50.7800, -1.2300},
               {50.7700, -1.1800}, {50.7550, -1.1000}};
    v.knots = 18.0;
    v.ships = {
        {235099001, "WIGHT DEMO", "MDEM1", 60, 10.5, 10, {{50.7555, -1.5380}, {50.7330, -1.5100}, {50.7080, -1.5000}}},
        {235099002, "RED DEMO", "MDEM2", 60, 12.0, 10, {{50.8600, -1.3900}, {50.8200, -1.3300}, {50.7700, -1.2950}}},
        {235099003, "SOLENT TRADER", "MDEM3", 70, 9.0, 10, {{50.7600, -1.0200}, {50.7750, -1.1400}, {50.7980, -1.3200}, {50.8500, -1.3700}}},
        {235099004, "YACHT DEMO", "MDEM4", 36, 5.5, 20, {{50.7300, -1.4400}, {50.7550, -1.3900}, {50.7400, -1.3600}}},
    };
    // 1 June 2026, 09:00 UTC.
    std::tm start{};
    // tm counts years from 1900 and months from 0, so 5 is June.
    start.tm_year = 2026 - 1900;
    start.tm_mon = 5;
    start.tm_mday = 1;
    start.tm_hour = 9;
    // timegm reads the fields as UTC; mktime would shift the start by the local time zone.
    v.startUtc = static_cast<long long>(timegm(&start));
    return v;
}

DemoVoyageSettings MilfordHavenDemoVoyage()
{
    DemoVoyageSettings v = DefaultDemoVoyage();  // the same start time and reporting
    // Checked against the GSHHG full-resolution shoreline: every leg keeps 300 m or more of
    // water on both sides.
    v.route = {{52.045, -5.000}, {52.055, -5.110}, {51.990, -5.300}, {51.930, -5.420}, {51.840, -5.450},
               {51.760, -5.360}, {51.660, -5.330}, {51.640, -5.200}, {51.675, -5.160}};
    v.knots = 18.0;
    v.ships = {
        {235099011, "FISHGUARD DEMO", "MDEM5", 60, 17.0, 10, {{52.030, -5.010}, {52.060, -5.150}, {52.085, -5.350}}},
        {235099012, "HAVEN TANKER", "MDEM6", 80, 9.0, 10, {{51.600, -5.250}, {51.655, -5.185}, {51.672, -5.160}}},
        {235099013, "BRIDES FISHER", "MDEM7", 30, 6.0, 20, {{51.760, -5.250}, {51.790, -5.180}, {51.770, -5.210}}},
        {235099014, "SKOMER YACHT", "MDEM8", 36, 5.5, 20, {{51.700, -5.350}, {51.720, -5.400}, {51.690, -5.420}}},
    };
    return v;
}

// The comparison is exact, so "Milford" or a misspelt name gives the Solent voyage without an
// error.
DemoVoyageSettings DemoVoyageNamed(const std::string& name)
{
    return name == "milford" ? MilfordHavenDemoVoyage() : DefaultDemoVoyage();
}

// Rounded up, so the last part of a second still counts and the vessel is back at its start by
// then. The speed is the divisor and must be above zero.
int DemoVoyageSeconds(const DemoVoyageSettings& settings)
{
    const double roundTrip = 2.0 * LengthOf(LegsOf(settings.route));
    return static_cast<int>(std::ceil(roundTrip / (settings.knots * kMetresPerSecondPerKnot)));
}

// Folds the distance sailed onto the track: on a track of 10 km, 12 km sailed means 8 km from the
// start, on the way back. The time may exceed one round trip; the sailing then simply repeats.
DemoFix DemoTrackAt(const std::vector<DemoPoint>& track, double knots, double seconds)
{
    const std::vector<Leg> legs = LegsOf(track);
    const double length = LengthOf(legs);
    // Without a length there is no leg to stand on and the fmod below would divide by zero, so the
    // vessel rests at its first point with course 0.
    if (legs.empty() || length <= 0)
        return {track.empty() ? DemoPoint{0, 0} : track.front(), 0};
    double along = std::fmod(knots * kMetresPerSecondPerKnot * seconds, 2.0 * length);
    const bool back = along > length;
    // From here on the distance is measured from the track's start in both directions, so one
    // search finds the leg either way.
    if (back)
        along = 2.0 * length - along;
    std::size_t i = 0;
    // With legs of 3000 m and 5000 m, 4000 m along leaves 1000 m on the second. The last leg is
    // never passed, even if rounding leaves a little too much.
    while (i + 1 < legs.size() && along > legs[i].length) {
        along -= legs[i].length;
        ++i;
    }
    const Leg& leg = legs[i];
    const CSpheroid& wgs84 = GlobalSpheroid();
    double lat = 0, lon = 0;
    wgs84.GetGreatCirclePosition(leg.start.latitude * kDegree, leg.start.longitude * kDegree, along, leg.bearing,
                                 &lat, &lon);
    // The bearing of a great circle changes along the way, so the course is taken anew at the
    // present position instead of from the leg's start.
    double course = 0;
    if (back) {
        // Course back towards the leg's start: the reverse bearing at this point.
        wgs84.GetGreatCircleCourse(lat, lon, leg.start.latitude * kDegree, leg.start.longitude * kDegree, nullptr,
                                   &course, nullptr);
        // Within a metre of the point steered for, the direction to it is dominated by rounding;
        // the leg's own bearing, turned round here, is steady.
        if (along < 1.0)
            course = leg.bearing + std::numbers::pi;
    } else {
        const DemoPoint& end = track[i + 1];
        wgs84.GetGreatCircleCourse(lat, lon, end.latitude * kDegree, end.longitude * kDegree, nullptr, &course,
                                   nullptr);
        if (leg.length - along < 1.0)
            course = leg.bearing;
    }
    return {{lat / kDegree, lon / kDegree}, Normalised(course / kDegree)};
}

std::vector<std::string> DemoAisPositionReport(const DemoAisShip& ship, const DemoFix& fix, int utcSecond)
{
    // AIS counts angles in 1/10000 minute, 600000 to a degree: -1.3 degrees is -780000. The signed
    // step keeps negative values in two's complement, which the masks below cut to the field's
    // width.
    const auto minutes = [](double degrees) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(degrees * 600000.0)));
    };
    // The modulo follows the rounding because 359.6 rounds to 360, which must be sent as 0. Ships
    // head along their course; headingOffset applies to the own vessel only.
    const std::uint32_t heading = static_cast<std::uint32_t>(std::lround(fix.course)) % 360;
    // Receivers find the fields by bit position alone, so order and widths are fixed. They add up
    // to 168 bits, 28 characters, which fit one sentence. Speed and course go in tenths: 7.3 knots
    // is 73.
    std::vector<std::pair<std::uint32_t, int>> fields = {
        {1, 6},                                             // position report, class A
        {0, 2},                                             // repeat indicator
        {ship.mmsi, 30},
        {0, 4},                                             // under way using engine
        {0x80, 8},                                          // rate of turn not available
        {static_cast<std::uint32_t>(std::lround(ship.knots * 10.0)), 10},
        {1, 1},                                             // position accuracy high
        {minutes(fix.position.longitude) & 0x0FFFFFFF, 28},
        {minutes(fix.position.latitude) & 0x07FFFFFF, 27},
        {static_cast<std::uint32_t>(std::lround(fix.course * 10.0)) % 3600, 12},
        {heading, 9},
        {static_cast<std::uint32_t>(utcSecond % 60), 6},
        {0, 2}, {0, 3}, {0, 1},                            // manoeuvre, spare, RAIM
        {0, 19},                                            // radio status
    };
    int fill = 0;
    const std::string payload = PackAisPayload(fields, fill);
    return AisSentences(payload, fill, 0);
}

std::vector<std::string> DemoAisStaticReport(const DemoAisShip& ship, int sequence)
{
    // Message type 5, repeat indicator, MMSI, AIS version, and an IMO number of 0 for none.
    std::vector<std::pair<std::uint32_t, int>> fields = {{5, 6}, {0, 2}, {ship.mmsi, 30}, {0, 2}, {0, 30}};
    AddText(fields, ship.callSign, 7);
    AddText(fields, ship.name, 20);
    fields.insert(fields.end(), {{static_cast<std::uint32_t>(ship.shipType), 8},
                                 {40, 9}, {12, 9}, {5, 6}, {5, 6},  // dimensions, metres
                                 {1, 4},                            // GPS
                                 {6, 4}, {1, 5}, {18, 5}, {0, 6},   // ETA 1 June 18:00
                                 {45, 8}});                         // draught 4.5 m
    AddText(fields, "SOLENT", 20);
    fields.insert(fields.end(), {{0, 1}, {0, 1}});
    int fill = 0;
    const std::string payload = PackAisPayload(fields, fill);
    return AisSentences(payload, fill, sequence);
}

std::string MakeDemoVoyageLog(const DemoVoyageSettings& settings)
{
    std::string log;
    const int seconds = DemoVoyageSeconds(settings);
    // Shared by all the ships, so static reports that follow each other carry different message
    // numbers and their parts cannot be mixed up.
    int staticSequence = 0;
    // Stops before the second of return, which is the first one again when the log is replayed in
    // a loop.
    for (int s = 0; s < seconds; ++s) {
        const std::time_t utc = static_cast<std::time_t>(settings.startUtc + s);
        std::tm t{};
        // Broken down from the running UTC, so a voyage past midnight changes the date as well.
        gmtime_r(&utc, &t);
        char time[48], date[48];
        std::snprintf(time, sizeof time, "%02d%02d%02d.00", t.tm_hour, t.tm_min, t.tm_sec);
        std::snprintf(date, sizeof date, "%02d%02d%02d", t.tm_mday, t.tm_mon + 1, t.tm_year % 100);

        const DemoFix fix = DemoTrackAt(settings.route, settings.knots, s);
        const std::string lat = NmeaAngle(fix.position.latitude, false);
        const std::string lon = NmeaAngle(fix.position.longitude, true);
        char speed[16], course[16], heading[16], kmh[16], depthText[16];
        std::snprintf(speed, sizeof speed, "%.1f", settings.knots);
        std::snprintf(kmh, sizeof kmh, "%.1f", settings.knots * 1.852);
        std::snprintf(course, sizeof course, "%05.1f", fix.course);
        std::snprintf(heading, sizeof heading, "%05.1f", Normalised(fix.course + settings.headingOffset));
        // Depth under the keel: a smooth swell of the sea bed along the way.
        const double along = settings.knots * kMetresPerSecondPerKnot * s;
        // The two waves add at most 11 m either way, so the depth stays between 3 and 25 m.
        const double depth = 14.0 + 8.0 * std::sin(along / 1500.0) + 3.0 * std::sin(along / 370.0);
        std::snprintf(depthText, sizeof depthText, "%.1f", depth);

        log += Sentence(std::string("$GPGGA,") + time + "," + lat + "," + lon + ",1,09,0.9,4.2,M,47.6,M,,");
        log += Sentence(std::string("$GPRMC,") + time + ",A," + lat + "," + lon + "," + speed + "," + course + "," +
                        date + ",0.9,W,A");
        log += Sentence(std::string("$GPVTG,") + course + ",T,,M," + speed + ",N," + kmh + ",K,A");
        log += Sentence(std::string("$HEHDT,") + heading + ",T");
        log += Sentence(std::string("$SDDPT,") + depthText + ",0.5,");

        for (std::size_t i = 0; i < settings.ships.size(); ++i) {
            const DemoAisShip& ship = settings.ships[i];
            // Shifts each ship by 3 seconds to spread the reports: with 10 second intervals the
            // first ship reports at 0, the second at 7 and the third at 4.
            const int phase = static_cast<int>(i) * 3;
            if ((s + phase) % ship.reportSeconds == 0) {
                for (const std::string& line :
                     DemoAisPositionReport(ship, DemoTrackAt(ship.track, ship.knots, s), t.tm_sec))
                    log += line;
            }
            // The remainder is 1 where position reports use 0, so a ship reporting every 10 or 20
            // seconds never sends both in the same second.
            if ((s + phase) % 60 == 1) {
                for (const std::string& line : DemoAisStaticReport(ship, staticSequence++))
                    log += line;
            }
        }
    }
    return log;
}
