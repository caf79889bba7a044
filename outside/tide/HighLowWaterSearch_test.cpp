// High and low waters do not depend on where a search starts: a day shows the same events
// searched alone (the Tide Listing, the curve), with its month (the Tide Tables) or with the
// year (the standard ports' list), at every built-in port and on a nearly flat tide.
#include "outside/tide/HighLowWaters.h"

#include <gtest/gtest.h>

#include <QTableWidget>

#include <map>
#include <string>
#include <vector>

#include "outside/tide/TideTablesDlg.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TideTestSupport.h"

namespace {

std::string EventsText(const std::vector<HighLowWaterRow>& rows)
{
    std::string text;
    for (const HighLowWaterRow& row : rows) text += HighLowWaterDate(row) + " " + HighLowWaterText(row) + "; ";
    return text;
}

// The rows of a search by day of year.
std::map<int, std::vector<HighLowWaterRow>> ByDay(const std::vector<HighLowWaterRow>& rows)
{
    std::map<int, std::vector<HighLowWaterRow>> days;
    for (const HighLowWaterRow& row : rows) days[row.dayOfYear].push_back(row);
    return days;
}

bool SameEvents(const std::vector<HighLowWaterRow>& a, const std::vector<HighLowWaterRow>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].time != b[i].time || a[i].height != b[i].height || a[i].highWater != b[i].highWater) return false;
    return true;
}

int PortIndex(const CNP159& tides, const char* code)
{
    for (std::size_t i = 0; i < tides.ports.size(); ++i)
        if (tides.ports[i]->code == code) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST(HighLowWaterSearch, EachDaysEventsAreTheSameAloneByMonthAndByYear)
{
    tidetest::TideWorld world;
    CNP159 tides;
    tides.SetUpYear(2027);
    const int yearDays = 365;
    for (int port = 0; port < static_cast<int>(tides.ports.size()); ++port) {
        const std::string name = tides.ports[static_cast<std::size_t>(port)]->name;
        const auto year = ByDay(PortHighLowWaters(tides, port, 1, yearDays));
        std::map<int, std::vector<HighLowWaterRow>> months;
        for (int first = 1; first <= yearDays;) {
            const int month = MonthOfDayOfYear(first, false);
            int days = 0;
            while (first + days <= yearDays && MonthOfDayOfYear(first + days, false) == month) ++days;
            for (auto& [day, rows] : ByDay(PortHighLowWaters(tides, port, first, days))) months[day] = rows;
            first += days;
        }
        int wrong = 0;
        for (int day = 1; day <= yearDays && wrong < 5; ++day) {
            const std::vector<HighLowWaterRow> alone = PortHighLowWaters(tides, port, day, 1);
            const auto inYear = year.find(day);
            const auto inMonth = months.find(day);
            const std::vector<HighLowWaterRow> none;
            const auto& y = inYear == year.end() ? none : inYear->second;
            const auto& m = inMonth == months.end() ? none : inMonth->second;
            if (!SameEvents(alone, y) || !SameEvents(alone, m)) {
                ++wrong;
                ADD_FAILURE() << name << " " << TideDayText(2027, day) << "\n alone: " << EventsText(alone)
                              << "\n month: " << EventsText(m) << "\n year:  " << EventsText(y);
            }
        }
    }
}

// Courtown's tide ranges 5 to 50 cm: on 14 February 2027 its evening high water is listed by
// the day and by the month's Tide Tables alike, and 15 February, on which the tide turns four
// times by a few centimetres, has those four turns.
TEST(HighLowWaterSearch, ANearlyFlatTideTurnsWhereverTheSearchStarts)
{
    tidetest::TideWorld world;
    CNP159 tides;
    tides.SetUpYear(2027);
    const int courtown = PortIndex(tides, "607");
    ASSERT_GE(courtown, 0);
    const std::vector<HighLowWaterRow> fourteenth = PortHighLowWaters(tides, courtown, 45, 1);
    ASSERT_FALSE(fourteenth.empty());
    EXPECT_TRUE(fourteenth.back().highWater);
    EXPECT_GE(fourteenth.back().hour * 60 + fourteenth.back().minute, 23 * 60 + 45) << EventsText(fourteenth);
    const std::vector<HighLowWaterRow> fifteenth = PortHighLowWaters(tides, courtown, 46, 1);
    ASSERT_EQ(fifteenth.size(), 4u) << EventsText(fifteenth);
    for (std::size_t i = 0; i < fifteenth.size(); ++i) EXPECT_EQ(fifteenth[i].highWater, i % 2 == 1);

    // The Tide Tables' February shows the same two days.
    CStandardPortList standardPorts;
    tides.currentPort = courtown;
    CTideTablesPrintPreviewDlg tables(&tides, &standardPorts);
    tables.ShowMonth(2);
    for (const auto& [row, events] : {std::pair{13, fourteenth}, std::pair{14, fifteenth}}) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            const QTableWidgetItem* item = tables.Table()->item(row, static_cast<int>(i) + 1);
            ASSERT_NE(item, nullptr) << row << " " << i;
            EXPECT_EQ(item->text().toStdString(), HighLowWaterText(events[i]));
        }
    }
}
