// Every turn of the tide a skipper would call a high or low water is listed: at every built-in
// port, in every year from 2020 to 2040, each extremum of the tide sampled a minute apart that
// turns by at least 0.3 m on both sides is among the windows' high and low waters within two
// minutes, at stands of low or high water too (the close low and high water beside it go, the
// tide's own turn stays).
//
// The tide is the prediction about its mean level, each month on its own constants, as the
// windows take it: the daily steps of a spring-neap mean level move no turn. Sampling 21 years
// a minute apart at every port would take minutes in an unoptimised build, so the tide is
// sampled every 10 minutes, and a minute apart only between the neighbours of each 10-minute
// extremum: the tide's shortest wave is four hours long, so no turn of 0.3 m hides between two
// samples 10 minutes apart. The whole test takes about 30 s of one core unoptimised.
#include "outside/tide/HighLowWaters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "tides/NP159.h"
#include "tides/TideTestSupport.h"

namespace {

constexpr double kLeastTurn = 0.3;        // metres, on both sides
constexpr long kListedWithin = 2;         // minutes
constexpr long kCoarseStep = 10;          // minutes
constexpr long kReach = 12 * 60;          // minutes either side an extremum's turn is looked for
constexpr long kMinutesPerDay = 1440;

struct Extremum {
    long minute;    // of the year, from 1 January 00:00
    double tide;    // about the mean level
    double height;  // the prediction
    bool high;
};

int DaysBeforeMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int days = 0;
    for (int m = 1; m < month; ++m) days += kDays[m - 1] + (m == 2 && TideLeapYear(year) ? 1 : 0);
    return days;
}

// The tide of one month's constants a minute apart, computed where asked.
class MonthTide {
public:
    MonthTide(const CNP159& tides, const CTidalPort& port, int month) : tides_(tides), port_(port), month_(month) {}

    Extremum At(long minute) const
    {
        CNP159::HeightTerms terms;
        tides_.ComputeHeightTerms(month_, static_cast<int>(minute / kMinutesPerDay) + 1, &port_,
                                  static_cast<double>(minute % kMinutesPerDay) / 60.0, terms);
        return {minute, terms.height - terms.meanLevel, terms.height, false};
    }

private:
    const CNP159& tides_;
    const CTidalPort& port_;
    int month_;
};

// The extrema of the minute samples from `first` to `last`, found between the neighbours of
// every extremum of the 10-minute samples.
std::vector<Extremum> MinuteExtrema(const MonthTide& tide, long first, long last)
{
    std::vector<Extremum> coarse;
    for (long minute = first; minute <= last; minute += kCoarseStep) coarse.push_back(tide.At(minute));
    std::vector<Extremum> found;
    for (std::size_t i = 1; i + 1 < coarse.size(); ++i) {
        const double a = coarse[i - 1].tide, b = coarse[i].tide, c = coarse[i + 1].tide;
        if (!((b >= a && b >= c) || (b <= a && b <= c))) continue;
        std::vector<Extremum> fine;
        for (long minute = coarse[i - 1].minute; minute <= coarse[i + 1].minute; ++minute)
            fine.push_back(tide.At(minute));
        for (std::size_t k = 1; k + 1 < fine.size(); ++k) {
            const double p = fine[k - 1].tide, q = fine[k].tide, r = fine[k + 1].tide;
            const bool high = q > p && q >= r;
            const bool low = q < p && q <= r;
            if (!high && !low) continue;
            Extremum e = fine[k];
            e.high = high;
            if (std::none_of(found.begin(), found.end(), [&](const Extremum& f) { return f.minute == e.minute; }))
                found.push_back(e);
        }
    }
    std::sort(found.begin(), found.end(), [](const Extremum& x, const Extremum& y) { return x.minute < y.minute; });
    return found;
}

// How far the tide turns at extremum k on one side (direction -1 or +1): from the most extreme
// opposite extremum before the tide comes back beyond it, within the reach. NaN when that side
// has none in the samples.
double Turn(const std::vector<Extremum>& extrema, std::size_t k, int direction)
{
    const Extremum& e = extrema[k];
    double from = std::numeric_limits<double>::quiet_NaN();
    for (long j = static_cast<long>(k) + direction; j >= 0 && j < static_cast<long>(extrema.size()); j += direction) {
        const Extremum& o = extrema[static_cast<std::size_t>(j)];
        if (std::labs(o.minute - e.minute) > kReach) break;
        if (o.high == e.high) {
            if (e.high ? o.tide > e.tide : o.tide < e.tide) break;
            continue;
        }
        if (std::isnan(from) || (e.high ? o.tide < from : o.tide > from)) from = o.tide;
    }
    return std::fabs(e.tide - from);
}

std::string EventText(int year, const Extremum& e)
{
    char text[64];
    const std::string day = TideDayText(year, static_cast<int>(e.minute / kMinutesPerDay) + 1);
    std::snprintf(text, sizeof text, " %s %02ld:%02ld %s %.2f m", day.c_str(), e.minute % kMinutesPerDay / 60,
                  e.minute % 60, e.high ? "HW" : "LW", e.height);
    return text;
}

class HighLowWaterEveryTurn : public testing::TestWithParam<int> {};

TEST_P(HighLowWaterEveryTurn, EveryRealTurnOfTheTideIsListed)
{
    tidetest::TideWorld world;
    const int year = GetParam();
    CNP159 tides;
    tides.SetUpYear(year);
    const long yearMinutes = (TideLeapYear(year) ? 366 : 365) * kMinutesPerDay;
    int checked = 0;
    for (int index = 0; index < static_cast<int>(tides.ports.size()); ++index) {
        const CTidalPort& port = *tides.ports[static_cast<std::size_t>(index)];
        std::vector<long> listedHigh, listedLow;
        for (const HighLowWaterRow& row : PortHighLowWaters(tides, index, 1, TideLeapYear(year) ? 366 : 365))
            (row.highWater ? listedHigh : listedLow).push_back(std::lround((row.time - tides.yearStart) / 60.0));
        int missing = 0;
        std::string missed;
        for (int month = 1; month <= 12; ++month) {
            const long monthFirst = DaysBeforeMonth(year, month) * kMinutesPerDay;
            const long monthEnd = month == 12 ? yearMinutes : DaysBeforeMonth(year, month + 1) * kMinutesPerDay;
            const MonthTide tide(tides, port, month);
            const std::vector<Extremum> extrema = MinuteExtrema(tide, std::max(0L, monthFirst - kMinutesPerDay),
                                                                std::min(yearMinutes - 1, monthEnd + kMinutesPerDay));
            for (std::size_t k = 0; k < extrema.size(); ++k) {
                const Extremum& e = extrema[k];
                if (e.minute < monthFirst || e.minute >= monthEnd) continue;
                const double before = Turn(extrema, k, -1), after = Turn(extrema, k, +1);
                if (std::isnan(before) || std::isnan(after) || before < kLeastTurn || after < kLeastTurn) continue;
                ++checked;
                const std::vector<long>& listed = e.high ? listedHigh : listedLow;
                const auto near = std::lower_bound(listed.begin(), listed.end(), e.minute - kListedWithin);
                if (near != listed.end() && *near <= e.minute + kListedWithin) continue;
                if (++missing <= 3) missed += EventText(year, e) + ";";
            }
        }
        EXPECT_EQ(missing, 0) << port.name << " " << year << ": the tide turns at" << missed << " not listed";
    }
    EXPECT_GT(checked, 9 * 1300);  // all but Courtown turn by 0.3 m about 1,410 times a year
}

// A nodal cycle of the moon (18.6 years) and more: every range of spring and neap tides.
INSTANTIATE_TEST_SUITE_P(Years, HighLowWaterEveryTurn, testing::Range(2020, 2041));

}  // namespace
