/*
 * Loads tidal diamonds from a binary file or the built-in table and works out the stream at one of
 * them for a given time. Loading comes first, then WriteMissingPorts, which links each diamond to
 * its standard port; without that link no stream is computed. A computation takes the time from
 * high or low water at the port, interpolates the hourly table, weighs spring against neap rate
 * and leaves set, rate and arrow in the diamond. The searches by position or leg return pointers
 * into the owned list, which the next load invalidates.
 */
#include "tides/TidalDiamond.h"
#include "foundation/NotAvailable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "foundation/ConfigFile.h"
#include "foundation/DateTime.h"
#include "foundation/DelimitedText.h"
#include "foundation/FileReadLimit.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/TextHelpers.h"
#include "platform/Files.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TideDataFiles.h"
#include "foundation/OncePerRun.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943;
constexpr double kPi = 3.14159265358979323846;
// 1852 metres in 3600 seconds.
constexpr double kMetresPerSecondPerKnot = 0.5144444444444445;

// Rows of the built-in table: label; latitude degrees, minutes, hundredths of a minute;
// longitude degrees (west, negative), minutes, hundredths; standard-port code; 13 hourly
// values DDDSSNN for hours -6 to +6 from high water. An empty row ends the table.
constexpr const char* kBuiltInRows[] = {
    "049A,52,1,82,-4,59,57,496,2621808,2621808,2621105,2620301,1380502,941707,940803,2571808,"
    "2622009,2622009,2621908,2621908,2621808",
    "",
};

// Header bytes as read: 0-1 label number, 2-3 label letters, 4-5 port number, 6 port suffix, 8-15
// longitude, 16-23 latitude, 24 reference water, 25 number of entries. The remaining bytes are not
// used.
constexpr std::size_t kHeaderSize = 32;
// One signed byte of tenths of an hour, two bytes of direction, then one byte each for spring and
// neap rate.
constexpr std::size_t kEntrySize = 5;



// Built up from the highest byte, so the result does not depend on the byte order of the machine.
// The file mixes orders: its doubles are stored low byte first, its 16-bit numbers high byte
// first.
double LittleEndianDouble(const unsigned char* p)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

unsigned BigEndian16(const unsigned char* p) { return (unsigned(p[0]) << 8) | p[1]; }

// Letters are stored as 1 for A: 49, 1, 0 gives 049A and 49, 1, 2 gives 049AB. A second byte of 0
// or 255 means no second letter, and it is ignored when the first is 0.
std::string FormatLabel(unsigned number, unsigned first, unsigned second)
{
    char text[32];
    if (first == 0)
        std::snprintf(text, sizeof text, "%03u", number);
    else if (second == 0 || second == 255)
        std::snprintf(text, sizeof text, "%03u%c", number, static_cast<char>(first + 64));
    else
        std::snprintf(text, sizeof text, "%03u%c%c", number, static_cast<char>(first + 64),
                      static_cast<char>(second + 64));
    return text;
}

// Unlike the label letters, the suffix is the character itself. Number 496 becomes 0496 here while
// the built-in table writes 496, so codes are matched with SamePortNumber and not as plain text.
// Number 0 gives an empty code.
std::string FormatPortCode(unsigned number, unsigned suffix)
{
    if (number == 0) return {};
    char text[32];
    if (suffix == 0)
        std::snprintf(text, sizeof text, "%04u", number);
    else
        std::snprintf(text, sizeof text, "%04u%c", number, static_cast<char>(suffix));
    return text;
}

// Seconds from an earlier to a later turn of the stream, measured from the earlier entry:
// the slack of rates a then b over an interval of length span.
double SlackTime(double a, double b, double span)
{
    // Slack divides the interval in proportion to the two rates: 2 before and 1 after, over one
    // hour, puts it at 40 minutes. Two zero rates would divide by zero, so they give 0.
    const double sum = std::fabs(a) + std::fabs(b);
    return sum > 0.0 ? std::fabs(a) / sum * span : 0.0;
}

// The rate through slack water at x into an interval of length span.
double RateThroughSlack(double a, double b, double x, double span)
{
    if (std::fabs(a) + std::fabs(b) <= 0.0) return 0.0;
    const double ts = SlackTime(a, b, span);
    // Falls in a straight line from a to nothing at slack, then rises to b. With 2 and 1 over one
    // hour the rate is 1 after 20 minutes and 0.5 after 50. The guards cover a slack at either end
    // of the interval, where one of the two parts has no length.
    if (x <= ts) return ts > 0.0 ? a * (1.0 - x / ts) : 0.0;
    return span - ts > 0.0 ? b * (1.0 - (span - x) / (span - ts)) : 0.0;
}

}  // namespace

TidalDiamondDef::TidalDiamondDef(int hours)
    : entries(static_cast<std::size_t>(std::clamp(hours, 0, kMaxEntries)))
{
}

void TidalDiamondDef::Reset() { *this = TidalDiamondDef{}; }

CTidalDiamond::CTidalDiamond()
{
    CConfigFile settings;
    // No keys are passed, so the order of these reads is what tells the values apart. Adding or
    // moving one shifts the meaning of those after it.
    if (settings.OpenForRead(kSettingsName)) {
        displayMode = settings.ReadShort(static_cast<std::int16_t>(ModeRealTimeStreams));
        displayOn = settings.ReadBool(false);
        spareSetting = settings.ReadInt(0);
        maxDistanceNm = settings.ReadDouble(kDefaultMaxDistanceNm);
    }
    // Written as a negated comparison so that NaN fails it too, along with zero and negative
    // limits; infinity is caught by the second test.
    if (!(maxDistanceNm > 0.0) || !std::isfinite(maxDistanceNm))
        maxDistanceNm = kDefaultMaxDistanceNm;
}

bool CTidalDiamond::ReadDiamondFile()
{
    return ReadDiamondFile(GetTideFolder() + kFileName + "." + kFileExtension);
}

bool CTidalDiamond::ReadDiamondFile(const std::string& path)
{
    // The old list goes before the file is opened, so a refused or missing file leaves no
    // diamonds, and pointers handed out earlier are no longer valid. A file that merely ends in
    // mid-record still counts as read and keeps the diamonds before the cut.
    diamonds.clear();
    spareFlag = false;
    // A record at a time: the file is never held whole beside its diamonds.
    const ReadingFile file = OpenFileWithin(path, kMostFileBytes, kFileKind);
    if (!file) return false;
    std::uint64_t read = 0;
    // Counts each byte actually delivered, so that the total can be held against the limit during
    // the loop and once more at the end.
    const auto readBytes = [&](unsigned char* into, std::size_t size) {
        const std::size_t got = std::fread(into, 1, size, file.get());
        read += got;
        return got;
    };

    unsigned char header[kHeaderSize];
    // Past the limit (a file that grows meanwhile, a device in its place) nothing more is read.
    while (read <= kMostFileBytes) {
        // A record cut short in its header ends the file: it cannot be placed.
        if (readBytes(header, kHeaderSize) < kHeaderSize) break;

        const int count = header[25];
        auto d = std::make_unique<TidalDiamondDef>(std::min(count, TidalDiamondDef::kMaxEntries));
        d->label = FormatLabel(BigEndian16(header), header[2], header[3]);
        d->portCode = FormatPortCode(BigEndian16(header + 4), header[6]);
        // x is longitude and y latitude, which the distance functions take as radians.
        d->position.x = LittleEndianDouble(header + 8);
        d->position.y = LittleEndianDouble(header + 16);
        // Any byte other than L means high water.
        d->reference = header[24] == 'L' ? 'L' : 'H';

        bool complete = true;
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            unsigned char e[kEntrySize];
            if (readBytes(e, kEntrySize) < kEntrySize) {
                complete = false;
                break;
            }
            // A record has room for 25 hours; further entries are read past to stay aligned.
            if (kept == TidalDiamondDef::kMaxEntries) continue;
            TidalStreamEntry& entry = d->entries[static_cast<std::size_t>(kept++)];
            // The byte is signed to reach hours before the reference water: 196 reads as -60,
            // which is -6.0 hours.
            entry.hours = static_cast<signed char>(e[0]) / 10.0;
            entry.direction = static_cast<std::int32_t>(BigEndian16(e + 1));
            // Rates come in steps of 0.05, so a byte of 30 is 1.5 and the largest possible rate is
            // 12.75.
            entry.spring = e[3] / 20.0;
            entry.neap = e[4] / 20.0;
        }
        // A diamond whose hours were cut off would give a wrong stream: leave it out.
        if (!complete) break;
        // All entries have been consumed by now, so dropping this record below still leaves the
        // next header aligned.
        d->entryCount = kept;
        // Non-finite positions cannot be placed or measured; such a record is left out.
        if (!std::isfinite(d->position.x) || !std::isfinite(d->position.y)) continue;
        diamonds.push_back(std::move(d));
    }
    // A file that grew past its limit while it was read, or could not be read to its end,
    // gives no diamonds, as one refused or unreadable at the start.
    if (std::ferror(file.get()) || !WithinReadLimit(path, read, kMostFileBytes, kFileKind)) {
        diamonds.clear();
        return false;
    }
    diamonds.shrink_to_fit();
    return true;
}

// Splits DDDSSNN by decimal places: 2621808 is direction 262, spring 1.8 knots (0.926 m/s) and
// neap 0.8 knots (0.412 m/s). Directions below 100 simply have fewer digits, as in 941707 for 094.
TidalStreamEntry DecodeBuiltInHourlyValue(long value, double hours)
{
    TidalStreamEntry e;
    e.hours = hours;
    e.direction = static_cast<std::int32_t>(value / 10000);
    e.spring = static_cast<double>((value / 100) % 100) / 10.0 * kMetresPerSecondPerKnot;
    e.neap = static_cast<double>(value % 100) / 10.0 * kMetresPerSecondPerKnot;
    return e;
}

void CTidalDiamond::LoadBuiltInDiamonds()
{
    diamonds.clear();
    for (const char* row : kBuiltInRows) {
        if (row[0] == '\0') break;
        CDelimitedText text;
        text.SetText(row);
        auto d = std::make_unique<TidalDiamondDef>(13);
        d->label = text.ReadText();
        const double latDeg = text.ReadInt();
        const double latMin = text.ReadInt();
        const double latHund = text.ReadInt();
        const double lonDeg = text.ReadInt();
        const double lonMin = text.ReadInt();
        const double lonHund = text.ReadInt();
        d->portCode = text.ReadText();
        // 52 degrees 1.82 minutes is 52.03033 degrees, or 0.9081 radians.
        d->position.y = (latDeg + (latMin + latHund / 100.0) / 60.0) * kRadiansPerDegree;
        // The degrees carry the minus sign of west, so the minutes are subtracted to move further
        // west: -4 and 59.57 give -4.99283 degrees.
        d->position.x = (lonDeg - (lonMin + lonHund / 100.0) / 60.0) * kRadiansPerDegree;
        d->reference = 'H';
        d->entryCount = 13;
        // Index 0 is six hours before high water, index 6 high water itself and index 12 six hours
        // after.
        for (int i = 0; i < 13; ++i) d->entries[i] = DecodeBuiltInHourlyValue(text.ReadInt(), i - 6.0);
        diamonds.push_back(std::move(d));
    }
}

std::vector<std::string> CTidalDiamond::WriteMissingPorts(CStandardPortList& ports, const CNP159& tides)
{
    return WriteMissingPorts(ports, tides, GetTideFolder() + kMissingPortsFile);
}

// Links each diamond to the first standard port with its number and gathers the numbers that have
// none. It has to run again after either list is reloaded, since the link is a plain pointer into
// the port list. The codes are returned whether or not the file could be written.
std::vector<std::string> CTidalDiamond::WriteMissingPorts(CStandardPortList& ports, const CNP159& tides,
                                                          const std::string& missingPath)
{
    std::string missing;
    std::vector<std::string> codes;
    if (!diamonds.empty()) {
        std::string lastWritten;
        bool written = false;
        for (auto& d : diamonds) {
            CStandardPort* found = nullptr;
            for (auto& p : ports.ports) {
                if (SamePortNumber(p->code, d->portCode)) {
                    found = p.get();
                    break;
                }
            }
            if (found) {
                d->standardPort = found;
                d->portName = found->name;
                continue;
            }
            // A diamond that loses its port must not keep showing its last stream: with the rate
            // at 0, ComputeStreamArrow clears the arrow as well.
            d->standardPort = nullptr;
            d->currentSet = 0.0;
            d->currentRate = 0.0;
            ComputeStreamArrow(*d);
            bool listed = false;
            for (const std::string& code : codes)
                listed = listed || SamePortNumber(code, d->portCode);
            if (!listed)
                codes.push_back(d->portCode);
            d->portName.clear();
            // The port may still be known to the prediction tables, so the diamond can show a name
            // although it has no stream.
            for (const auto& tp : tides.ports) {
                if (SamePortNumber(tp->code, d->portCode)) {
                    d->portName = tp->name;
                    break;
                }
            }
            // The returned list holds each number once, while the file skips only a repeat of the
            // line just written: ports A, A, B, A give the lines A, B, A. The flag is needed
            // because an empty code would otherwise equal the initial empty text and be skipped.
            if (!written || d->portCode != lastWritten) {
                missing += d->portCode + "\n";
                lastWritten = d->portCode;
                written = true;
            }
        }
    }
    // The list replaces the previous one whole; a failure to write it changes no link. Nobody
    // asked for this write, and every start makes it: a failure is said once per file and run.
    platform::FailedSaveRecord record;  // for why the write failed
    if (!platform::SaveFileAtomically(missingPath, missing)) {
        if (FirstTimeInRun("missing ports not written", missingPath))
            SayReadRefusal("The list of the tidal diamonds' missing standard ports \"" + missingPath +
                           "\" could not be written (" + record.TakeReason(missingPath) +
                           "): it keeps what it held, and the diamonds are shown as they are linked.");
    }
    return codes;
}

InterpolatedStream InterpolateTidalStream(double seconds, int count, const std::vector<TidalStreamEntry>& entries)
{
    count = std::clamp(count, 0, TidalDiamondDef::kMaxEntries);
    if (static_cast<std::size_t>(count) <= entries.size()) return InterpolateTidalStream(seconds, count, entries.data());
    // The count claims more entries than the vector holds. The rest is filled with default entries
    // so that the pointer version does not read past the end.
    TidalStreamEntry held[TidalDiamondDef::kMaxEntries]{};
    std::copy(entries.begin(), entries.end(), held);
    return InterpolateTidalStream(seconds, count, held);
}

// Takes the time from the reference water in seconds and needs the entries in rising order of
// hours. With no entries the default result is returned.
InterpolatedStream InterpolateTidalStream(double seconds, int count, const TidalStreamEntry* e)
{
    InterpolatedStream r;
    if (count <= 0 || !e) return r;
    count = std::min(count, TidalDiamondDef::kMaxEntries);
    const double h = seconds / 3600.0;
    // Finds the first entry not earlier than h: for hours -6 to +6 and h = -2.5 it stops at index
    // 4 (-2), so p is -3 and q is -2. The negated test lets NaN run to the end, where it takes the
    // last entry.
    int i = 0;
    while (i < count && !(h <= e[i].hours)) ++i;
    // Outside the table the nearest end entry stands unchanged: seven hours after high water gets
    // the values of +6.
    if (i == 0 || i == count) {
        const TidalStreamEntry& only = e[i == 0 ? 0 : count - 1];
        r.direction = only.direction;
        r.spring = only.spring;
        r.neap = only.neap;
        return r;
    }
    const TidalStreamEntry& p = e[i - 1];
    const TidalStreamEntry& q = e[i];
    if (p.spring == 0.0 && q.spring == 0.0) return r;

    const double dp = p.direction;
    const double dq = q.direction;
    // The turn is taken across north where that is shorter: 350 to 10 gives +20 and 10 to 350
    // gives -20, not 340 either way.
    double turn;
    if (dp > 270 && dq < 90)
        turn = dq - dp + 360;
    else if (dp < 90 && dq > 270)
        turn = dq - dp - 360;
    else
        turn = dq - dp;

    // Each interval's own length: equal to the hour in every table seen, and safe for files
    // with uneven or repeated hours.
    const double span = q.hours - p.hours;
    if (!(span > 0.0)) {
        r.direction = q.direction;
        r.spring = q.spring;
        r.neap = q.neap;
        return r;
    }
    const double x = h - p.hours;

    // Up to a right angle the stream is taken to swing round steadily, so direction and both rates
    // run in straight lines. Halfway from 350 to 10 the direction is 360, which is left as it is;
    // only values beyond 360 or below 0 are wrapped.
    if (std::fabs(turn) <= 90) {
        double dir = dp + turn * x / span;
        if (dir > 360)
            dir -= 360;
        else if (dir < 0)
            dir += 360;
        r.direction = dir;
        r.spring = p.spring + (q.spring - p.spring) * x / span;
        r.neap = p.neap + (q.neap - p.neap) * x / span;
        return r;
    }
    // The stream turns through slack water; the direction follows the spring slack.
    const double ts = SlackTime(p.spring, q.spring, span);
    r.direction = x <= ts ? dp : dq;
    r.spring = RateThroughSlack(p.spring, q.spring, x, span);
    // Neap rates have their own slack, which may fall at another moment than the spring slack that
    // flips the direction.
    r.neap = RateThroughSlack(p.neap, q.neap, x, span);
    return r;
}

// Builds the arrow pointing up the screen (negative y), then turns it by the set. A rate that is
// zero, negative or NaN leaves all eight points at zero.
void ComputeStreamArrow(TidalDiamondDef& d)
{
    for (POINT& p : d.arrow) p = POINT{};
    if (!(d.currentRate > 0.0)) return;
    // The 0.6 keeps weak streams visible and the cap keeps the tip within 80 units of the origin.
    // A rate of 1.0 gives m = 1.6 and a tip 12.8 units away.
    const double m = std::min(d.currentRate + 0.6, 10.0);
    const std::array<std::array<double, 2>, 8> shape{{
        {0, -8 * m}, {8 * m, 0}, {4 * m, 0}, {4 * m, 8 * m}, {-4 * m, 8 * m}, {-4 * m, 0}, {-8 * m, 0}, {0, 0},
    }};
    const double theta = d.currentSet * kRadiansPerDegree;
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    for (std::size_t i = 0; i < shape.size(); ++i) {
        double x = shape[i][0];
        double y = shape[i][1];
        RotatePoint(x, y, 0.0, 0.0, s, c);
        d.arrow[i].x = static_cast<std::int32_t>(x);
        d.arrow[i].y = static_cast<std::int32_t>(y);
    }
}

// Changes both the diamond and the offsets stored in its port, and diamonds may share a port.
// GetStreamAt therefore holds m_streamMutex around this call; other callers need to keep threads
// apart themselves.
void ComputeDiamondStream(std::int64_t t, const CNP159& tides, TidalDiamondDef* d)
{
    if (!d || !d->standardPort) return;
    // Must come before lowWaterOffset is read, even for a low-water diamond: this call is what
    // brings both offsets up to date for t.
    const std::int64_t fromHigh = d->standardPort->GetHighWaterNear(t);
    const double seconds =
        static_cast<double>(d->reference == 'L' ? d->standardPort->lowWaterOffset : fromHigh);
    const InterpolatedStream s = InterpolateTidalStream(seconds, d->entryCount, d->entries);
    d->currentSet = s.direction;

    // Outside the spring/neap list the spring rate stands (the larger, the safer to plan on).
    double rate = s.spring;
    std::int64_t springTime = 0, neapTime = 0;
    // The fraction is the distance from springs towards neaps, and the absolute value makes it
    // work whichever comes first. Springs on day 0, neaps on day 7 and t on day 3 give 3/7, so
    // rates 1.8 and 0.8 yield 1.37. Equal times would divide by zero.
    if (tides.GetSpringNeapBracket(t, &springTime, &neapTime) && springTime != neapTime) {
        const double f = static_cast<double>(t - springTime) / static_cast<double>(springTime - neapTime);
        rate = s.spring + std::fabs(f) * (s.neap - s.spring);
    }
    d->currentRate = rate;
    ComputeStreamArrow(*d);
}

void ComputeDiamondStreamNow(const CNP159& tides, TidalDiamondDef* d)
{
    ComputeDiamondStream(GetSystemTimeAsTimeT(), tides, d);
}

void ComputeDiamondStreamAt(int dayOfYear, int year, double secondsOfDay, const CNP159& tides,
                            TidalDiamondDef* d)
{
    ComputeDiamondStream(LocalDayOfYearToTideTime(dayOfYear, year, secondsOfDay), tides, d);
}

// Gives the ellipsoid's radii of curvature at a latitude in radians: m along the meridian, n
// across it. They turn small differences of latitude and longitude into metres.
void CTidalDiamond::Radii(double lat, double& m, double& n) const
{
    const double a = ellipsoid.m_a;
    const double e2 = ellipsoid.m_e2;
    const double s = std::sin(lat);
    const double w = 1.0 - e2 * s * s;
    if (w > 0.0) {
        m = a * (1.0 - e2) / std::pow(w, 1.5);
        n = a / std::sqrt(w);
    } else {
        m = n = 0.0;
    }
}

// Treats the surface as flat around the given latitude, which suits short distances. The radii and
// cosine are passed in so that FindNearest works them out once for the whole search.
double CTidalDiamond::FlatDistance(const TidalDiamondDef& d, double lon, double lat, double m, double n,
                                   double cosLat) const
{
    const double dn = m * (lat - d.position.y);
    const double de = n * cosLat * (lon - d.position.x);
    return std::sqrt(dn * dn + de * de);
}

double CTidalDiamond::LimitMetres() const
{
    constexpr double kMetresPerNauticalMile = 1852.0;
    // Repeats the constructor's test, so an unusable value in the member falls back to the default
    // at the moment of use.
    const double miles = maxDistanceNm > 0.0 && std::isfinite(maxDistanceNm) ? maxDistanceNm : kDefaultMaxDistanceNm;
    return miles * kMetresPerNauticalMile;
}

double CTidalDiamond::DistanceTo(const TidalDiamondDef& diamond, double lon, double lat) const
{
    double m, n;
    Radii(lat, m, n);
    return FlatDistance(diamond, lon, lat, m, n, std::cos(lat));
}

// The limit is applied only to the winner, and a distance exactly at the limit still counts. Of
// two equally near diamonds the earlier in the list is kept.
TidalDiamondDef* CTidalDiamond::FindNearest(double lon, double lat) const
{
    double m, n;
    Radii(lat, m, n);
    const double c = std::cos(lat);
    TidalDiamondDef* best = nullptr;
    double bestDistance = 0.0;
    for (const auto& d : diamonds) {
        const double dist = FlatDistance(*d, lon, lat, m, n, c);
        if (!best || dist < bestDistance) {
            best = d.get();
            bestDistance = dist;
        }
    }
    return best && bestDistance <= LimitMetres() ? best : nullptr;
}

double CTidalDiamond::DistanceToLeg(const TidalDiamondDef& d, double lon1, double lat1, double lon2,
                                    double lat2) const
{
    // The leg's ends in a plane about the diamond by the radii of its latitude: accurate where
    // the distance matters, near the diamond, for a leg of any length. Longitudes are taken the
    // short way round.
    double m, n;
    Radii(d.position.y, m, n);
    const double c = std::cos(d.position.y);
    const auto plane = [&](double lon, double lat, double& x, double& y) {
        // Brings the difference into -pi to pi: a diamond at 179 east and an end at 179 west are 2
        // degrees apart, not 358.
        double dlon = std::remainder(lon - d.position.x, 2.0 * kPi);
        x = n * c * dlon;
        y = m * (lat - d.position.y);
    };
    double x1, y1, x2, y2;
    plane(lon1, lat1, x1, y1);
    plane(lon2, lat2, x2, y2);
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // Zero when both ends coincide, and the leg is then measured as a point. For a leg from (-3,
    // 4) to (5, 4) the fraction is 24 / 64 = 0.375, which gives the point (0, 4) and a distance of
    // 4.
    const double length2 = dx * dx + dy * dy;
    // The point of the leg nearest the diamond (the origin), its ends included.
    const double f = length2 > 0.0 ? std::clamp(-(x1 * dx + y1 * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(x1 + f * dx, y1 + f * dy);
}

TidalDiamondDef* CTidalDiamond::FindNearestToLeg(double lon1, double lat1, double lon2, double lat2) const
{
    TidalDiamondDef* best = nullptr;
    double bestDistance = 0.0;
    for (const auto& d : diamonds) {
        // The radii cannot be shared as in FindNearest, because each diamond is measured in a
        // plane at its own latitude.
        const double dist = DistanceToLeg(*d, lon1, lat1, lon2, lat2);
        if (!best || dist < bestDistance) {
            best = d.get();
            bestDistance = dist;
        }
    }
    return best && bestDistance <= LimitMetres() ? best : nullptr;
}

bool CTidalDiamond::HasStreamAt(double lon, double lat) const
{
    const TidalDiamondDef* d = FindNearest(lon, lat);
    // Only the nearest diamond is asked: if it has no port, a linked one further off is not used
    // instead.
    return d && d->standardPort;
}

std::pair<double, double> CTidalDiamond::GetStreamAt(double lon, double lat, std::int64_t t, const CNP159& tides)
{
    TidalDiamondDef* d = FindNearest(lon, lat);
    if (!d || !d->standardPort) return {kNoValue, kNoValue};
    // Held until the results are copied out, since another call for the same diamond would
    // overwrite its set and rate.
    std::lock_guard<std::mutex> lock(m_streamMutex);
    ComputeDiamondStream(t, tides, d);
    return {d->currentSet, d->currentRate};
}

std::pair<double, double> CTidalDiamond::GetStreamNow(double lon, double lat, const CNP159& tides)
{
    return GetStreamAt(lon, lat, GetSystemTimeAsTimeT(), tides);
}

// Choosing the mode already shown switches the display off but remembers the mode; choosing it
// again switches it back on, and a different mode replaces it at once. The result tells the caller
// whether streams are needed now.
bool CTidalDiamond::SelectDisplayMode(std::int32_t mode)
{
    if (mode == ModeNone) {
        displayMode = ModeNone;
        displayOn = false;
    } else if (displayOn && displayMode == mode) {
        displayOn = false;
    } else {
        displayMode = mode;
        displayOn = true;
    }
    return displayOn && NeedsStreams();
}
