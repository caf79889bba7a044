#include "outside/tide/HighLowWaters.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/DateTime.h"
#include "outside/tide/TideText.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"

bool TideLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

namespace {

constexpr double kSecondsPerDay = 86400.0;
// How far into the next year a search of this year's days reaches (its January).
constexpr int kDaysIntoNextYear = 31;

int DaysInYear(int year)
{
    return TideLeapYear(year) ? 366 : 365;
}

// The date of a row's day; a day past the year's last is in January of the next year.
void SetDate(int year, HighLowWaterRow& row)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int day = row.dayOfYear;
    if (day > DaysInYear(year)) {
        day -= DaysInYear(year);
        ++year;
    }
    int month = 0;
    while (month < 11) {
        const int length = kDays[month] + (month == 1 && TideLeapYear(year) ? 1 : 0);
        if (day <= length) break;
        day -= length;
        ++month;
    }
    row.month = month + 1;
    row.day = day;
}

// The tables of the years either side of the one shown, for the search across its ends; the
// last few are kept, as the windows ask again at every redraw. Shared: a search holds the tables
// it uses while asking for more may let the oldest go.
std::shared_ptr<const CNP159> TablesOfYear(int year)
{
    static std::vector<std::shared_ptr<const CNP159>> kept;
    for (const auto& tables : kept)
        if (tables->year == year) return tables;
    if (kept.size() >= 3) kept.erase(kept.begin());
    auto tables = std::make_shared<CNP159>();
    tables->SetUpYear(year);
    tables->TakeMessages();
    kept.push_back(tables);
    return tables;
}

}  // namespace

std::vector<HighLowWaterRow> PortHighLowWaters(CNP159& tides, int portIndex, int firstDay, int dayCount)
{
    std::vector<HighLowWaterRow> rows;
    if (portIndex < 0 || portIndex >= static_cast<int>(tides.ports.size()) || dayCount <= 0) return rows;
    const int yearDays = DaysInYear(tides.year);
    if (firstDay < 1 || firstDay > yearDays) return rows;
    // The port becomes the current one; its minute curve is not needed for the search.
    const CTidalPort* port = tides.ports[static_cast<std::size_t>(portIndex)].get();
    if (!port) return rows;
    tides.currentPort = portIndex;
    // Days past the year's end (the window's second day on 31 December) come from the next
    // year's tables, as far as the search carries into it.
    const int lastDay = std::min(yearDays + kDaysIntoNextYear, firstDay + dayCount - 1);
    const double from = tides.yearStart + (firstDay - 1) * kSecondsPerDay;
    const double to = tides.yearStart + lastDay * kSecondsPerDay;
    // The search of the standard ports' list: the tide about its mean level, each month on its
    // own constants, across the year's ends on the tables of the years either side.
    const std::shared_ptr<const CNP159> previous = firstDay == 1 ? TablesOfYear(tides.year - 1) : nullptr;
    const std::shared_ptr<const CNP159> next = lastDay >= yearDays ? TablesOfYear(tides.year + 1) : nullptr;
    for (const TideTurningPoint& point : PredictTurningPoints(tides, *port, from, to, previous.get(), next.get())) {
        HighLowWaterRow row;
        row.time = point.time;
        row.height = point.height;
        row.highWater = point.highWater;
        const long minutes = std::lround((point.time - tides.yearStart) / 60.0);
        row.dayOfYear = static_cast<int>(minutes / 1440) + 1;
        row.hour = static_cast<int>(minutes % 1440) / 60;
        row.minute = static_cast<int>(minutes % 60);
        SetDate(tides.year, row);
        rows.push_back(row);
    }
    return rows;
}

std::string HighLowWaterText(const HighLowWaterRow& row)
{
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", row.hour, row.minute);
    return std::string(row.highWater ? "HW " : "LW ") + time + TideNumberText("  %.1f m", row.height);
}

std::string HighLowWaterDate(const HighLowWaterRow& row)
{
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return std::to_string(row.day) + " " + kMonths[(row.month - 1) % 12];
}

int TodayInTideYear(const CNP159& tides)
{
    // The tables list universal time: today is the day of the universal-time calendar on the
    // program's clock, as the curve's "now" line takes it.
    int day = 1, year = 0;
    SecondsToDayOfYear(GetUtcSeconds(), &day, &year, nullptr);
    const int yearDays = DaysInYear(tides.year);
    if (year < tides.year) return 1;
    if (year > tides.year) return yearDays;
    return std::clamp(day, 1, yearDays);
}

std::string TideDayText(int year, int dayOfYear)
{
    HighLowWaterRow row;
    row.dayOfYear = dayOfYear;
    SetDate(year, row);
    return HighLowWaterDate(row);
}
