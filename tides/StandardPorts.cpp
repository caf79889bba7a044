/*
 * Turns listed lines of high and low waters into ports, finds a port by its code, and tells how
 * far a moment is from high water. AddBuiltInPort parses each line into a day of turning points
 * and accepts it only if its times rise strictly from the last accepted line. GetHighWaterNear
 * depends on that order, as it scans forward and stops at the first point not before the given
 * time. Lines left out are reported through messages, which wait in the list until TakeMessages
 * empties it.
 */
#include "tides/StandardPorts.h"

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "foundation/DateTime.h"
#include "foundation/DelimitedText.h"
#include "foundation/TextHelpers.h"

namespace {

constexpr const char* kZoneText = "UT (GMT)";
// Consecutive high and low waters are about 6 h apart, at the most diurnal ports about 12 h.
// A longer gap between two listed turning points is a day the list does not hold.
constexpr std::int64_t kLongestInterval = 18 * 3600;

// Splits the clock digits, so 1345 becomes 13 and 45. The caller checks their range first.
std::int64_t ListedTime(int year, int month, int day, int hhmm)
{
    return LocalStandardTimeT(year, month, day, hhmm / 100, hhmm % 100);
}

}  // namespace

// Empties the listed days but keeps the name, code and last offsets, so GetHighWaterNear then
// returns the offset stored before.
void CStandardPort::RemoveAll()
{
    for (auto& day : days)
        day->RemoveAll();
    days.clear();
}

std::int64_t CStandardPort::GetHighWaterNear(std::int64_t t)
{
    // The turning points run in time order through the days; the interval holding t ends at
    // the first turning point at or after t.
    const TurningPointDef* s = nullptr;
    // `s` becomes the last point before t and `r` the first at or after it. With high water at
    // 06:00, low water at 12:00 and t at 07:00, the offsets are +3600 and -18000 seconds.
    const TurningPointDef* r = nullptr;
    for (const auto& day : days) {
        for (const auto& point : day->points) {
            if (point->time >= t) {
                r = point.get();
                break;
            }
            s = point.get();
        }
        if (r)
            break;
    }
    // A time at or before the first listed point has no `s`, and one after the last has no `r`.
    // Both stored offsets then stay as they were.
    if (!s || !r || r->time - s->time > kLongestInterval)
        return highWaterOffset;
    // Only the kind of `s` is looked at; `r` is taken as the opposite, so neighbouring points must
    // alternate.
    if (s->highWater) {
        highWaterOffset = t - s->time;
        lowWaterOffset = t - r->time;
    } else {
        highWaterOffset = t - r->time;
        lowWaterOffset = t - s->time;
    }
    return highWaterOffset;
}

CStandardPort* CStandardPortList::FindPort(std::string_view code)
{
    for (std::size_t i = 0; i < ports.size(); ++i) {
        // AddBuiltInPort does not look for duplicates, so of two ports with the same code the one
        // added earlier is found.
        if (EqualsNoCase(ports[i]->code, code)) {
            currentIndex = static_cast<std::int32_t>(i);
            return ports[i].get();
        }
    }
    currentIndex = -1;
    return nullptr;
}

std::vector<std::string> CStandardPortList::TakeMessages()
{
    std::vector<std::string> taken;
    taken.swap(m_messages);
    return taken;
}

CStandardPort* CStandardPortList::AddBuiltInPort(std::string_view code, std::string_view name,
                                                 const char* const* lines, int year)
{
    const int y = year != 0 ? year : GetLocalYear();
    auto port = std::make_unique<CStandardPort>();
    port->code = std::string(code);
    port->name = std::string(name);
    port->zoneText = kZoneText;
    // The text starts with no digits, so atoi gives 0.
    port->zoneOffset = std::atoi(kZoneText);
    // Lower than any real time, so the first point passes the order check.
    std::int64_t lastTime = INT64_MIN;
    int lineNumber = 0;
    int firstListedYear = INT_MAX;
    // The list ends at a null pointer or an empty string; a null list gives a port without days.
    for (; lines && *lines && **lines; ++lines) {
        ++lineNumber;
        CDelimitedText line;
        line.SetText(*lines);
        const int first = line.ReadInt();
        const int listedYear = line.ReadInt();
        if (firstListedYear == INT_MAX && listedYear > 0 && listedYear < 10000)
            firstListedYear = listedYear;
        // Lines listed for 2023, 2024 and 2025 and applied to 2030 become 2030, 2031 and 2032. An
        // earlier year, or one more than two years on, falls back to 2030.
        const int shift = listedYear > firstListedYear && listedYear - firstListedYear <= 2
                              ? listedYear - firstListedYear
                              : 0;
        const int dayYear = y + shift;
        const int month = line.ReadInt();
        const int dayOfMonth = line.ReadInt();
        auto day = std::make_unique<CTurningPoint>();
        day->day = dayOfMonth;
        day->month = month;
        day->year = dayYear;
        bool ok = (first == kFirstEventHighWater || first == kFirstEventLowWater) && month >= 1 &&
                  month <= 12 && dayOfMonth >= 1 && dayOfMonth <= 31;
        bool high = first == kFirstEventHighWater;
        // Kept apart from lastTime until the whole line is accepted, so a rejected line cannot
        // raise the bound for the lines after it.
        std::int64_t dayLast = lastTime;
        for (int pair = 0; ok && pair < 5; ++pair) {
            const int hhmm = line.ReadInt();
            if (hhmm == kNoTurningPointTime || hhmm == INT_MAX)
                break;
            const float height = line.ReadFloat();
            if (hhmm < 0 || hhmm / 100 > 23 || hhmm % 100 > 59 || height == FLT_MAX) {
                ok = false;
                break;
            }
            auto point = std::make_unique<TurningPointDef>();
            point->time = ListedTime(dayYear, month, dayOfMonth, hhmm);
            point->height = height;
            point->highWater = high;
            // The line names just its first event; the later ones alternate from it.
            high = !high;
            // The search relies on time order; a line out of order is damage, not data.
            if (point->time <= dayLast) {
                ok = false;
                break;
            }
            dayLast = point->time;
            day->points.push_back(std::move(point));
        }
        // One bad pair drops the whole day, including the points already read from it. A line
        // without any turning point is reported too.
        if (!ok || day->points.empty()) {
            m_messages.push_back("High and low waters of " + port->name + " (" + port->code +
                                 "): line " + std::to_string(lineNumber) +
                                 " cannot be read and has been left out.");
            continue;
        }
        lastTime = dayLast;
        port->days.push_back(std::move(day));
    }
    // The port is added even when no line could be read. The returned pointer stays valid as the
    // list grows, because the list holds pointers and not the ports themselves.
    ports.push_back(std::move(port));
    return ports.back().get();
}
