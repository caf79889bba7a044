// The built-in high and low waters of the standard ports whose harmonic constants are built
// in: the turning points of the port's predicted heights for the year, computed at start-up,
// and for the year after it, so that the streams go on across the year's end.

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/CLocaleText.h"
#include "foundation/DateTime.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TurningPoints.h"

namespace {

// The standard ports in list order: code, name as the standard-port list names it.
const struct {
    const char* code;
    const char* name;
} kStandardPorts[] = {
    {"496", "MILFORD HAVEN"},
    {"509", "SWANSEA"},
    {"523", "PORT OF BRISTOL (AVENMOUTH"},
    {"617", "DUBLIN (NORTH WALL)"},
    {"750", "COBH"},
};

std::string HeightText(double metres)
{
    std::string text = ctext::Fixed(std::round(metres * 10.0) / 10.0, 1);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0)
        text.resize(text.size() - 2);
    return text == "-0" ? "0" : text;
}

// The heights of a time: the day's month, day of year and hours as the curve splits them.
CNP159::HeightTerms TermsAt(const CNP159& tides, const CTidalPort& port, double t)
{
    int doy = 0, year = 0;
    double sod = 0;
    SecondsToDayOfYear(t, &doy, &year, &sod);
    CNP159::HeightTerms terms;
    tides.ComputeHeightTerms(MonthOfDayOfYear(doy, IsLeapYear(year)), doy, &port, sod / 3600.0, terms);
    return terms;
}

int DaysBeforeMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int before = 0;
    for (int m = 1; m < month; ++m)
        before += kDays[m - 1] + (m == 2 && IsLeapYear(year) ? 1 : 0);
    return before;
}

struct ListedEvent {
    int dayOfYear;
    int hhmm;
    double height;
    bool high;
};

}  // namespace

// Turning points of the tide about its mean level. A spring-neap mean level steps by a few
// centimetres once a day; the times are those of the tide itself, the heights include the
// mean level of the moment. The samples end before 1 January of the next year: there the
// daily table starts again, and that jump is no turning point.
std::vector<std::string> PredictHighLowWaterLines(const CNP159& tides, const CTidalPort& port)
{
    // The turning points are found on ten-minute samples and then placed on the minute
    // samples about each: a tenth of the work of a whole year a minute apart, at start-up.
    constexpr double kStep = 600.0;
    const double last = tides.yearEnd - 60.0;
    auto tideAt = [&](double t) {
        const CNP159::HeightTerms terms = TermsAt(tides, port, t);
        return terms.height - terms.meanLevel;
    };
    std::vector<TideDataDef> coarse;
    for (double t = tides.yearStart; t <= last; t += kStep)
        coarse.push_back({t, tideAt(t)});
    std::vector<ListedEvent> events;
    for (const TideTurningPoint& p : FindTurningPoints(coarse)) {
        // The extreme minute within 15 minutes, refined by the parabola through its neighbours.
        const double centre = std::round(p.time / 60.0) * 60.0;
        double best = 0.0, bestHeight = 0.0;
        bool found = false;
        for (double t = std::max(tides.yearStart, centre - 900.0); t <= std::min(last, centre + 900.0); t += 60.0) {
            const double h = tideAt(t);
            if (!found || (p.highWater ? h > bestHeight : h < bestHeight)) {
                best = t;
                bestHeight = h;
                found = true;
            }
        }
        if (!found)
            continue;
        double at = best;
        if (best - 60.0 >= tides.yearStart && best + 60.0 <= last) {
            const double before = tideAt(best - 60.0);
            const double after = tideAt(best + 60.0);
            const double curvature = before - 2.0 * bestHeight + after;
            if (curvature != 0.0)
                at = best + 60.0 * std::clamp(0.5 * (before - after) / curvature, -0.5, 0.5);
        }
        const double minute = std::round(at / 60.0) * 60.0;
        int doy = 0, year = 0;
        double sod = 0;
        SecondsToDayOfYear(minute, &doy, &year, &sod);
        if (year != tides.year)
            continue;
        const int m = static_cast<int>(std::lround(sod / 60.0));
        events.push_back({doy, (m / 60) * 100 + m % 60, TermsAt(tides, port, minute).height, p.highWater});
    }
    std::vector<std::string> lines;
    const int days = IsLeapYear(tides.year) ? 366 : 365;
    std::size_t next = 0;
    for (int doy = 1; doy <= days; ++doy) {
        std::vector<ListedEvent> today;
        while (next < events.size() && events[next].dayOfYear == doy)
            today.push_back(events[next++]);
        if (today.empty())
            continue;
        std::ostringstream line;
        line << (today.front().high ? kFirstEventHighWater : kFirstEventLowWater) << ',' << tides.year << ','
             << MonthOfDayOfYear(doy, IsLeapYear(tides.year)) << ','
             << doy - DaysBeforeMonth(tides.year, MonthOfDayOfYear(doy, IsLeapYear(tides.year)));
        for (std::size_t i = 0; i < 5; ++i) {
            if (i < today.size())
                line << ',' << today[i].hhmm << ',' << HeightText(today[i].height);
            else
                line << ",9999,99.9";
        }
        line << ',' << doy;
        lines.push_back(line.str());
    }
    return lines;
}

void LoadBuiltInHighLowWaters(CStandardPortList& list, int year)
{
    const int y = year != 0 ? year : GetLocalYear();
    CNP159 thisYear;
    thisYear.SetUpYear(y);
    CNP159 nextYear;
    nextYear.SetUpYear(y + 1);
    // Their messages (a built-in port left out) are those of the main tide tables' set-up.
    thisYear.TakeMessages();
    nextYear.TakeMessages();
    for (const auto& standard : kStandardPorts) {
        const CTidalPort* now = thisYear.FindPortByCode(standard.code);
        const CTidalPort* after = nextYear.FindPortByCode(standard.code);
        if (!now || !after)
            continue;
        std::vector<std::string> lines = PredictHighLowWaterLines(thisYear, *now);
        const std::vector<std::string> more = PredictHighLowWaterLines(nextYear, *after);
        lines.insert(lines.end(), more.begin(), more.end());
        std::vector<const char*> texts;
        for (const std::string& line : lines)
            texts.push_back(line.c_str());
        texts.push_back("");
        list.AddBuiltInPort(standard.code, standard.name, texts.data(), y);
    }
}
