#include "outside/tide/HighLowWaters.h"

#include <cmath>
#include <ctime>

#include "outside/tide/TideText.h"
#include "tides/NP159.h"
#include "tides/TurningPoints.h"

bool TideLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

namespace {

constexpr double kSecondsPerDay = 86400.0;

int DaysInYear(int year)
{
    return TideLeapYear(year) ? 366 : 365;
}

void SetDate(int year, HighLowWaterRow& row)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int day = row.dayOfYear;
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

}  // namespace

std::vector<HighLowWaterRow> PortHighLowWaters(CNP159& tides, int portIndex, int firstDay, int dayCount)
{
    std::vector<HighLowWaterRow> rows;
    if (portIndex < 0 || portIndex >= static_cast<int>(tides.ports.size()) || dayCount <= 0) return rows;
    const int yearDays = DaysInYear(tides.year);
    if (firstDay < 1 || firstDay > yearDays) return rows;
    CTidalPort* port = tides.SelectPort(portIndex);
    if (!port) return rows;
    const double from = tides.yearStart + (firstDay - 1) * kSecondsPerDay;
    const double to = from + dayCount * kSecondsPerDay;
    for (const TideTurningPoint& point : FindTurningPoints(port->curve)) {
        if (point.time < from || point.time >= to) continue;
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
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int day = local.tm_yday + 1;
    const int yearDays = DaysInYear(tides.year);
    return day > yearDays ? yearDays : day;
}

std::string TideDayText(int year, int dayOfYear)
{
    HighLowWaterRow row;
    row.dayOfYear = dayOfYear;
    SetDate(year, row);
    return HighLowWaterDate(row);
}
