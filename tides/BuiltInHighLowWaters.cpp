// The high and low waters of the standard ports: the turning points of the predicted heights
// of the ports the program uses (the built-in ones and those of the user's tide data files),
// computed at start-up for the year, the last day before it and the year after it, so that the
// streams go on across both ends of the year.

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

// The heights of a time: the day's day of year and hours as the curve splits them, with the
// monthly constants of `month` (the time's own month when 0).
CNP159::HeightTerms TermsAt(const CNP159& tides, const CTidalPort& port, double t, int month = 0)
{
    int doy = 0, year = 0;
    double sod = 0;
    SecondsToDayOfYear(t, &doy, &year, &sod);
    CNP159::HeightTerms terms;
    tides.ComputeHeightTerms(month != 0 ? month : MonthOfDayOfYear(doy, IsLeapYear(year)), doy, &port, sod / 3600.0,
                             terms);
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
// mean level of the moment. The monthly constants (seasonal level, monthly M2 and S2) change at
// midnight of the 1st; each month's turning points are searched on that month's constants held
// over a day either side, so one continuous tide is searched across every month boundary, and
// each boundary's turning point is kept from the month it falls in. The year's ends are month
// boundaries too when the tables of the year before and after are given: December before and
// January after are searched on theirs, so the listings of two years meet without a gap or a
// repeat. Without them the samples end at the year's ends.
std::vector<TideTurningPoint> PredictTurningPoints(const CNP159& tides, const CTidalPort& port, double from,
                                                   double to, const CNP159* previous, const CNP159* next)
{
    // The turning points are found on ten-minute samples and then placed on the minute
    // samples about each: a tenth of the work of searching a minute apart.
    constexpr double kStep = 600.0;
    constexpr double kDay = 86400.0;
    // Two searches on either side of a boundary find its turning point within this of it.
    constexpr double kBoundaryMargin = 1800.0;
    // The tide about its mean level has no steps: every turn of it is a high or low water, down
    // to a few millimetres where a nearly flat tide (Courtown) turns gently.
    constexpr double kLeastTurn = 0.002;
    // Each table reaches to the last minute before its next 1 January.
    const double lowest = previous ? previous->yearStart : tides.yearStart;
    const double highest = (next ? next->yearEnd : tides.yearEnd) - 60.0;
    const auto tablesAt = [&](double t) {
        if (t < tides.yearStart && previous)
            return previous;
        if (t >= tides.yearEnd && next)
            return next;
        return &tides;
    };
    struct Found {
        double minute;
        bool inOwnMonth;
        bool high;
    };
    std::vector<Found> found;
    // Month 0 is December of the year before, month 13 January of the year after.
    for (int month = previous ? 0 : 1; month <= (next ? 13 : 12); ++month) {
        const double monthStart = month == 0    ? tides.yearStart - 31 * kDay
                                  : month == 13 ? tides.yearEnd
                                                : tides.yearStart + DaysBeforeMonth(tides.year, month) * kDay;
        const double monthEnd = month == 0    ? tides.yearStart
                                : month == 12 ? tides.yearEnd
                                : month == 13 ? tides.yearEnd + 31 * kDay
                                              : tides.yearStart + DaysBeforeMonth(tides.year, month + 1) * kDay;
        if (monthEnd + kBoundaryMargin <= from || monthStart - kBoundaryMargin >= to)
            continue;
        const int held = month == 0 ? 12 : month == 13 ? 1 : month;
        // A day's samples either side of the month and of the times asked for settle the
        // search before the first turning point that counts.
        const double searchFrom = std::max({lowest, monthStart - kDay, from - kDay});
        const double searchTo = std::min({highest, monthEnd + kDay, to + kDay});
        auto tideAt = [&](double t) {
            const CNP159::HeightTerms terms = TermsAt(*tablesAt(t), port, t, held);
            return terms.height - terms.meanLevel;
        };
        std::vector<TideDataDef> coarse;
        for (double t = searchFrom; t <= searchTo; t += kStep)
            coarse.push_back({t, tideAt(t)});
        for (const TideTurningPoint& p : FindTurningPoints(coarse, kLeastTurn)) {
            // The extreme minute within 15 minutes, refined by the parabola through its neighbours.
            const double centre = std::round(p.time / 60.0) * 60.0;
            double best = 0.0, bestHeight = 0.0;
            bool any = false;
            for (double t = std::max(searchFrom, centre - 900.0); t <= std::min(searchTo, centre + 900.0); t += 60.0) {
                const double h = tideAt(t);
                if (!any || (p.highWater ? h > bestHeight : h < bestHeight)) {
                    best = t;
                    bestHeight = h;
                    any = true;
                }
            }
            if (!any)
                continue;
            double at = best;
            if (best - 60.0 >= searchFrom && best + 60.0 <= searchTo) {
                const double before = tideAt(best - 60.0);
                const double after = tideAt(best + 60.0);
                const double curvature = before - 2.0 * bestHeight + after;
                if (curvature != 0.0)
                    at = best + 60.0 * std::clamp(0.5 * (before - after) / curvature, -0.5, 0.5);
            }
            const double minute = std::round(at / 60.0) * 60.0;
            if (minute < monthStart - kBoundaryMargin || minute >= monthEnd + kBoundaryMargin)
                continue;
            found.push_back({minute, minute >= monthStart && minute < monthEnd, p.highWater});
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.minute < b.minute; });
    // A turning point near a boundary is found by both months: the one of the month it falls in
    // stays.
    std::vector<Found> kept;
    for (const Found& f : found) {
        if (!kept.empty() && kept.back().high == f.high && f.minute - kept.back().minute < 2.0 * kBoundaryMargin) {
            if (!kept.back().inOwnMonth && f.inOwnMonth)
                kept.back() = f;
            continue;
        }
        kept.push_back(f);
    }
    std::vector<TideTurningPoint> points;
    for (const Found& f : kept)
        if (f.minute >= from && f.minute < to)
            points.push_back({f.minute, TermsAt(*tablesAt(f.minute), port, f.minute).height, f.high});
    return points;
}

std::vector<std::string> PredictHighLowWaterLines(const CNP159& tides, const CTidalPort& port, int firstDay,
                                                  const CNP159* previous, const CNP159* next)
{
    const bool leap = IsLeapYear(tides.year);
    std::vector<ListedEvent> events;
    for (const TideTurningPoint& p :
         PredictTurningPoints(tides, port, tides.yearStart + (firstDay - 1) * 86400.0, tides.yearEnd, previous, next)) {
        int doy = 0, year = 0;
        double sod = 0;
        SecondsToDayOfYear(p.time, &doy, &year, &sod);
        const int m = static_cast<int>(std::lround(sod / 60.0));
        events.push_back({doy, (m / 60) * 100 + m % 60, p.height, p.highWater});
    }
    std::vector<std::string> lines;
    const int days = leap ? 366 : 365;
    std::size_t event = 0;
    for (int doy = 1; doy <= days; ++doy) {
        std::vector<ListedEvent> today;
        while (event < events.size() && events[event].dayOfYear == doy)
            today.push_back(events[event++]);
        if (today.empty())
            continue;
        std::ostringstream line;
        line << (today.front().high ? kFirstEventHighWater : kFirstEventLowWater) << ',' << tides.year << ','
             << MonthOfDayOfYear(doy, leap) << ','
             << doy - DaysBeforeMonth(tides.year, MonthOfDayOfYear(doy, leap));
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

void LoadBuiltInHighLowWaters(CStandardPortList& list, const CNP159& tides)
{
    const int y = tides.year;
    // The tables of the years either side, for the last day before the year and the year
    // after it; the ports are those of `tides`, the user's files included.
    CNP159 before;
    before.SetUpYear(y - 1);
    CNP159 after;
    after.SetUpYear(y + 1);
    // Their messages are those of the built-in data, which the main tables' set-up gives.
    before.TakeMessages();
    after.TakeMessages();
    const int lastDayBefore = IsLeapYear(y - 1) ? 366 : 365;
    for (const auto& standard : kStandardPorts) {
        // The port of the tide tables by number: "0509" is the standard port 509.
        const CTidalPort* port = nullptr;
        for (const auto& candidate : tides.ports)
            if (!port && SamePortNumber(candidate->code, standard.code))
                port = candidate.get();
        if (!port)
            continue;
        std::vector<std::string> lines = PredictHighLowWaterLines(before, *port, lastDayBefore, nullptr, &tides);
        const int firstYear = lines.empty() ? y : y - 1;
        for (const std::vector<std::string>& more : {PredictHighLowWaterLines(tides, *port, 1, &before, &after),
                                                     PredictHighLowWaterLines(after, *port, 1, &tides, nullptr)})
            lines.insert(lines.end(), more.begin(), more.end());
        std::vector<const char*> texts;
        for (const std::string& line : lines)
            texts.push_back(line.c_str());
        texts.push_back("");
        // Under the code the tide tables know the port by, so both lists name it alike.
        list.AddBuiltInPort(port->code, standard.name, texts.data(), firstYear);
    }
}

void LoadBuiltInHighLowWaters(CStandardPortList& list, int year)
{
    CNP159 tides;
    tides.SetUpYear(year != 0 ? year : TideYearNow());
    tides.TakeMessages();
    LoadBuiltInHighLowWaters(list, tides);
}
