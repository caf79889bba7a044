/*
 * Carries a waypoint's data between the live object and the plain record it is read and written
 * through, and answers questions about it: whether it matches another, whether a window point hits
 * it, where its name sorts. AssignRecord and ToRecord mirror each other field by field, so a new
 * stored member needs a line in both and in Copy. Waypoints share one serial counter.
 */
#include "routes/Waypoint.h"

#include <atomic>
#include <cctype>
#include <strings.h>

#include "charts/ChartMapping.h"

void ClearWaypointRecord(WptRecordDef& record) { record = WptRecordDef{}; }

std::uint64_t CWaypoint::NextSerial()
{
    // Unique numbers need just the atomic add; no other memory depends on its order, so relaxed is
    // enough. Counting starts at 1, so 0 is not given to a waypoint.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void CWaypoint::Copy(const CWaypoint& other)
{
    if (&other == this)
        return;
    active = other.active;
    display = other.display;
    showArrivalCircle = other.showArrivalCircle;
    index = other.index;
    labelMode = other.labelMode;
    symbol = other.symbol;
    flags = other.flags;
    arrivalRadius = other.arrivalRadius;
    name = other.name;
    description = other.description;
    filePath = other.filePath;
    position = other.position;
}

void CWaypoint::AssignRecord(const WptRecordDef& record)
{
    name = record.name;
    description = record.description;
    filePath = record.filePath.substr(0, kMaxFilePath);
    display = record.display != 0;
    showArrivalCircle = record.showArrivalCircle != 0;
    index = record.index;
    labelMode = record.labelMode;
    symbol = record.symbol;
    flags = record.flags;
    arrivalRadius = record.arrivalRadius;
    position = record.position;
    active = false;
}

void CWaypoint::ToRecord(WptRecordDef& record) const
{
    // `active` has no record field and `texts` is not touched, so the caller's record keeps
    // whatever it held there.
    record.name = name;
    record.description = description;
    record.filePath = filePath;
    record.position = position;
    record.labelMode = labelMode;
    record.symbol = symbol;
    record.flags = flags;
    record.display = display ? 1 : 0;
    record.showArrivalCircle = showArrivalCircle ? 1 : 0;
    record.index = index;
    record.arrivalRadius = arrivalRadius;
}

void CWaypoint::SetActive(bool on)
{
    active = on;
    flashOn = false;
}

void CWaypoint::SetSymbol(int value) { symbol = (value >= kNoSymbol && value <= kLastSymbol) ? value : kFallbackSymbol; }

int CWaypoint::Compare(const CWaypoint& other, int what) const
{
    int result = 0;
    if ((what & 1) && name == other.name)
        result |= 1;
    if ((what & 2) && position.x == other.position.x && position.y == other.position.y)
        result |= 2;
    return result;
}

bool CWaypoint::HitTest(const POINT& point, IChartMapping& chart) const
{
    // An unset position holds kNoValue, which must not be mapped to the screen as if it were an
    // angle.
    if (!HasPosition())
        return false;
    POINT centre;
    if (!chart.GeoToScreen(position, centre, true))
        return false;
    // With the centre at x = 100, 93 to 107 hit while 92 and 108 miss.
    return centre.x - 8 < point.x && point.x < centre.x + 8 && centre.y - 8 < point.y && point.y < centre.y + 8;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading decimal number of a text, 0 when it holds none; large values saturate.
long long LeadingNumber(const std::string& text, std::size_t from)
{
    long long value = 0;
    // The test comes before the multiplication, so the value ends at 10^18 + 9 at most and cannot
    // overflow; further digits are passed over.
    for (std::size_t i = from; i < text.size() && IsDigit(text[i]); ++i)
        value = value > 100000000000000000LL ? value : value * 10 + (text[i] - '0');
    return value;
}

}  // namespace

int CompareWaypointNames(const std::string& a, const std::string& b)
{
    std::size_t from = 0;
    const bool aDigit = !a.empty() && IsDigit(a[0]);
    const bool bDigit = !b.empty() && IsDigit(b[0]);
    if (!aDigit) {
        if (bDigit)
            return 1;
        // Names shorter than two characters are compared whole: skipping two characters of a
        // one-character name would read past its end.
        if (a.compare(0, 2, b, 0, 2) != 0 || a.size() < 2 || b.size() < 2) {
            // strcasecmp promises just a sign, so its result is brought to -1, 0 or 1.
            const int c = strcasecmp(a.c_str(), b.c_str());
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        from = 2;
    } else if (!bDigit) {
        return -1;
    }
    // Names that both begin with a digit are read from the start, names with the same first two
    // characters from the third: WP2 and WP10 give 2 and 10, so -1. Text after the digits does not
    // count, so WP2a and WP2b give 0.
    const long long na = LeadingNumber(a, from);
    const long long nb = LeadingNumber(b, from);
    return na < nb ? -1 : (na > nb ? 1 : 0);
}
