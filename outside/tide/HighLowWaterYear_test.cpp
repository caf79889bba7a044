// A year of high and low waters as the tide windows show them, against the standard ports'
// list the tidal streams use: the same events to the minute and the centimetre, month ends and
// the last evening of the year included.
#include "outside/tide/HighLowWaters.h"

#include <gtest/gtest.h>

#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "outside/tide/HighLowWaterDlg.h"
#include "outside/tide/TideTablesDlg.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TideTestSupport.h"

namespace {

std::string DayOfYearText(double t)
{
    int day = 0, year = 0;
    double seconds = 0;
    SecondsToDayOfYear(t, &day, &year, &seconds);
    char text[48];
    std::snprintf(text, sizeof text, "%d/%03d %02d:%02d", year, day, static_cast<int>(seconds) / 3600,
                  static_cast<int>(seconds) % 3600 / 60);
    return text;
}

struct Event {
    double time;  // program-clock seconds, universal time
    double height;
    bool high;
};

// The events of a standard port of the list, on the curve's clock.
std::vector<Event> ListedEvents(const CStandardPort& port)
{
    std::vector<Event> events;
    for (const auto& day : port.days)
        for (const auto& p : day->points) {
            // The listed instants are universal times taken as local standard time; the
            // test runs in universal time, so the instant's calendar is the listed one.
            const std::time_t t = static_cast<std::time_t>(p->time);
            std::tm utc{};
            gmtime_r(&t, &utc);
            events.push_back({DayOfYearToSeconds(utc.tm_yday + 1, utc.tm_year + 1900,
                                                 utc.tm_hour * 3600.0 + utc.tm_min * 60.0),
                              p->height, p->highWater});
        }
    return events;
}

int PortIndex(const CNP159& tides, const char* code)
{
    for (std::size_t i = 0; i < tides.ports.size(); ++i)
        if (SamePortNumber(tides.ports[i]->code, code)) return static_cast<int>(i);
    return -1;
}

// Every shown event has the listed event of its kind within 2 minutes and 0.05 m (the list
// gives heights to 0.1 m), one for one.
void ExpectSameEvents(const std::vector<HighLowWaterRow>& shown, const std::vector<Event>& listed, double from,
                      double to, const std::string& what)
{
    std::vector<Event> wanted;
    for (const Event& e : listed)
        if (e.time >= from && e.time < to) wanted.push_back(e);
    std::size_t j = 0;
    int wrong = 0;
    for (const HighLowWaterRow& row : shown) {
        while (j < wanted.size() && wanted[j].time < row.time - 120.0) {
            ADD_FAILURE() << what << ": listed event not shown at day " << DayOfYearText(wanted[j].time);
            ++j;
            if (++wrong > 5) return;
        }
        const bool match = j < wanted.size() && std::fabs(wanted[j].time - row.time) <= 120.0 &&
                           wanted[j].high == row.highWater && std::fabs(wanted[j].height - row.height) <= 0.05 + 1e-6;
        if (!match) {
            ADD_FAILURE() << what << ": " << HighLowWaterDate(row) << " " << HighLowWaterText(row)
                          << (j < wanted.size() ? " listed " + DayOfYearText(wanted[j].time) + " " +
                                                      std::to_string(wanted[j].height)
                                                : std::string(" not listed"));
            if (++wrong > 5) return;
        }
        if (j < wanted.size() && std::fabs(wanted[j].time - row.time) <= 120.0) ++j;
    }
    EXPECT_EQ(j, wanted.size()) << what;
}

}  // namespace

TEST(HighLowWaterYear, TheWindowsShowTheStandardPortsHighAndLowWatersAllYear)
{
    tidetest::TideWorld world;
    CNP159 tides;
    tides.SetUpYear(2031);
    CNP159 before, after;
    before.SetUpYear(2030);
    after.SetUpYear(2032);
    // The standard ports' list as the program makes it (LoadBuiltInHighLowWaters), for the
    // three ports; Flat Holm, no standard port, is listed the same way.
    CStandardPortList list;
    for (const char* code : {"523", "513A", "496"}) {
        const int index = PortIndex(tides, code);
        ASSERT_GE(index, 0) << code;
        const CTidalPort& port = *tides.ports[static_cast<std::size_t>(index)];
        std::vector<std::string> lines = PredictHighLowWaterLines(tides, port, 1, &before, &after);
        for (const std::string& line : PredictHighLowWaterLines(after, port, 1, &tides, nullptr)) lines.push_back(line);
        std::vector<const char*> texts;
        for (const std::string& line : lines) texts.push_back(line.c_str());
        texts.push_back("");
        list.AddBuiltInPort(port.code, port.name, texts.data(), 2031);
    }

    const double yearStart = tides.yearStart;
    const double yearEnd = tides.yearEnd;
    for (const char* code : {"523", "513A", "496"}) {
        const int index = PortIndex(tides, code);
        ASSERT_GE(index, 0) << code;
        const CStandardPort* standard = list.FindPort(tides.ports[static_cast<std::size_t>(index)]->code);
        ASSERT_NE(standard, nullptr) << code;
        const std::vector<Event> listed = ListedEvents(*standard);

        // The whole year as the tide tables list it, day by day.
        const std::vector<HighLowWaterRow> year = PortHighLowWaters(tides, index, 1, 365);
        EXPECT_GE(year.size(), 1400u) << code;
        ExpectSameEvents(year, listed, yearStart, yearEnd, std::string(code) + " year");

        // The high and low water window's two days across every month end and the year's end:
        // 31 December and 1 January of the next year.
        for (int day : {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 364, 365}) {
            const std::vector<HighLowWaterRow> two = PortHighLowWaters(tides, index, day, 2);
            const double from = yearStart + (day - 1) * 86400.0;
            ExpectSameEvents(two, listed, from, from + 2 * 86400.0, std::string(code) + " from day " + std::to_string(day));
        }
    }

    // The windows show those rows: the tide tables' December and the window's 31 December.
    tides.currentPort = PortIndex(tides, "523");
    CTideTablesPrintPreviewDlg tables(&tides, &list);
    tables.ShowMonth(12);
    const std::vector<HighLowWaterRow> december = PortHighLowWaters(tides, tides.currentPort, 335, 31);
    ASSERT_EQ(tables.Table()->rowCount(), 31);
    int shown = 0;
    for (int row = 0; row < 31; ++row)
        for (int column = 1; column < tables.Table()->columnCount(); ++column)
            if (const QTableWidgetItem* item = tables.Table()->item(row, column)) {
                ASSERT_LT(static_cast<std::size_t>(shown), december.size());
                EXPECT_EQ(item->text().toStdString(), HighLowWaterText(december[static_cast<std::size_t>(shown++)]));
            }
    EXPECT_EQ(static_cast<std::size_t>(shown), december.size());
    EXPECT_TRUE(tables.windowTitle().endsWith(QStringLiteral("(times UT)")));
    CHighLowWaterDlg window(&tides, &list);
    window.Display(365);
    const QString text = window.ShownText();
    EXPECT_TRUE(text.section(QLatin1Char('\n'), 0, 0).endsWith(QStringLiteral("(UT (GMT))"))) << text.toStdString();
    for (const HighLowWaterRow& row : PortHighLowWaters(tides, tides.currentPort, 365, 1))
        EXPECT_TRUE(text.contains(QString::fromStdString(HighLowWaterText(row)))) << HighLowWaterText(row);
}

// On 31 December the high and low water window shows two days as on every other: the last
// day of the year and 1 January, the next year's tides (Avonmouth's 1 January 2028 opens with a
// low water in the small hours).
TEST(HighLowWaterYear, OnNewYearsEveTheWindowShowsTheFirstTidesOfJanuary)
{
    tidetest::TideWorld world;
    tidetest::ScopedProgramClock clock(tidetest::Utc(2027, 12, 31, 15, 0));
    CNP159 tides;
    tides.SetUpYear(2027);
    CNP159 next;
    next.SetUpYear(2028);
    CStandardPortList list;
    tides.currentPort = PortIndex(tides, "523");
    ASSERT_GE(tides.currentPort, 0);
    CHighLowWaterDlg window(&tides, &list);
    window.Display();  // today, on the tables' clock
    const QStringList lines = window.ShownText().split(QLatin1Char('\n'));
    ASSERT_TRUE(lines.contains(QStringLiteral("31 Dec"))) << window.ShownText().toStdString();
    const qsizetype january = lines.indexOf(QStringLiteral("1 Jan"));
    ASSERT_GT(january, 0) << window.ShownText().toStdString();
    // The day's tides of 1 January as the next year's own tables list them.
    const std::vector<HighLowWaterRow> expected = PortHighLowWaters(next, tides.currentPort, 1, 1);
    ASSERT_GE(expected.size(), 3u);
    EXPECT_FALSE(expected.front().highWater);
    ASSERT_EQ(lines.size() - january - 1, static_cast<qsizetype>(expected.size())) << window.ShownText().toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[january + 1 + static_cast<qsizetype>(i)].trimmed().toStdString(), HighLowWaterText(expected[i]));
}

