// Writes tides/BuiltInHighLowWaters.inc: a year of high and low waters of each built-in
// standard port whose harmonic constants are built in, found as the turning points of the
// port's predicted height curve, in the listed-day line format (times hhmm UT, heights in
// metres with one decimal).
//
//   tidehighlow OUTPUT.inc     (the committed file is tides/BuiltInHighLowWaters.inc)
//
// Runs in universal time whatever the machine's zone, with its settings in a private folder.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/CLocaleText.h"
#include "foundation/DateTime.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TurningPoints.h"

namespace {

constexpr int kListYear = 2023;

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

struct ListedEvent {
    int dayOfYear;
    int hhmm;
    double height;
    bool high;
};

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

// Turning points of the tide about its mean level. A spring-neap mean level steps by a few
// centimetres once a day; the times are those of the tide itself, the heights include the
// mean level of the moment. The year's last point (1 January of the next year) is left out:
// there the daily table starts again, and that jump is no turning point.
std::vector<TideTurningPoint> TurningPointsOfTheYear(const CNP159& tides, const CTidalPort& port)
{
    std::vector<TideDataDef> tide;
    for (std::size_t i = 0; i + 1 < port.curve.size(); ++i) {
        const CNP159::HeightTerms terms = TermsAt(tides, port, port.curve[i].time);
        tide.push_back({port.curve[i].time, terms.height - terms.meanLevel});
    }
    std::vector<TideTurningPoint> points = FindTurningPoints(tide);
    for (TideTurningPoint& p : points)
        p.height = TermsAt(tides, port, std::round(p.time / 60.0) * 60.0).height;
    return points;
}

std::vector<std::string> DayLines(const CNP159& tides, const CTidalPort& port)
{
    std::vector<ListedEvent> events;
    for (const TideTurningPoint& p : TurningPointsOfTheYear(tides, port)) {
        const double minute = std::round(p.time / 60.0) * 60.0;
        int doy = 0, year = 0;
        double sod = 0;
        SecondsToDayOfYear(minute, &doy, &year, &sod);
        if (year != kListYear)
            continue;
        const int m = static_cast<int>(std::lround(sod / 60.0));
        events.push_back({doy, (m / 60) * 100 + m % 60, p.height, p.highWater});
    }
    std::vector<std::string> lines;
    PrepareCalendarYear(kListYear);
    const CalendarTables& tables = CurrentCalendarTables();
    for (int doy = 1; doy <= 365; ++doy) {
        std::vector<ListedEvent> today;
        for (const ListedEvent& e : events)
            if (e.dayOfYear == doy)
                today.push_back(e);
        if (today.size() < 3 || today.size() > 4) {
            std::cerr << "day " << doy << " has " << today.size() << " turning points\n";
            std::exit(1);
        }
        int month = 1;
        while (month < 12 && tables.daysBeforeMonth[static_cast<std::size_t>(month)] < doy)
            ++month;
        const int day = doy - tables.daysBeforeMonth[static_cast<std::size_t>(month - 1)];
        std::ostringstream line;
        line << (today.front().high ? kFirstEventHighWater : kFirstEventLowWater) << ',' << kListYear
             << ',' << month << ',' << day;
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: tidehighlow OUTPUT.inc\n";
        return 2;
    }
    setenv("TZ", "UTC", 1);
    tzset();
    char folder[] = "/tmp/tidehighlowXXXXXX";
    if (!mkdtemp(folder))
        return 1;
    setenv("QUORL_DRIVE_C", folder, 1);

    CNP159 tides;
    tides.SetUpYear(kListYear);
    std::ostringstream out;
    out << "// Generated by tools/tide-tables/tidehighlow; do not edit.\n"
           "// High and low waters of 2023, found as the turning points of the predicted heights.\n";
    std::vector<std::pair<const char*, const char*>> written;
    for (const auto& standard : kStandardPorts) {
        for (std::size_t i = 0; i < tides.ports.size(); ++i) {
            if (tides.ports[i]->code != standard.code)
                continue;
            CTidalPort* port = tides.SelectPort(static_cast<int>(i));
            const std::vector<std::string> lines = DayLines(tides, *port);
            out << "const char* const kHighLowWaters" << standard.code << "[] = {\n";
            for (const std::string& line : lines)
                out << "    \"" << line << "\",\n";
            out << "    \"\",\n};\n";
            written.emplace_back(standard.code, standard.name);
        }
    }
    out << "const BuiltInStandardPortDef kBuiltInStandardPorts[] = {\n";
    for (const auto& [code, name] : written)
        out << "    {\"" << code << "\", \"" << name << "\", kHighLowWaters" << code << "},\n";
    out << "    {nullptr, nullptr, nullptr},\n};\n";

    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return file ? 0 : 1;
}
