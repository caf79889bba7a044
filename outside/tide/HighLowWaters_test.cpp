/*
 * Checks the high and low waters of one port, and the windows and curve pane that show them. The
 * fixture sets the tables up for the leap year 2020 and looks up the port by name for each test.
 * The first test holds the rows against the prediction itself; the window tests then take their
 * expected texts from those same row functions. The clock test does without the fixture, because
 * its year must come from a program clock it sets first.
 */
#include "outside/tide/HighLowWaters.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTableWidget>

#include "outside/tide/HighLowWaterDlg.h"
#include "outside/tide/TideCurvePane.h"
#include "outside/tide/TideTablesDlg.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TideTestSupport.h"

namespace {

class TidePortWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        tides.SetUpYear(2020);
        ASSERT_FALSE(tides.ports.empty());
        // The index is looked up by name; without a match it stays -1, and the fatal assertion
        // below keeps the test body from running.
        for (std::size_t i = 0; i < tides.ports.size(); ++i)
            if (tides.ports[i]->name == "MILFORD HAVEN") port = static_cast<int>(i);
        ASSERT_GE(port, 0);
    }

    // The predicted height at a row's time.
    double HeightAt(const HighLowWaterRow& row) const
    {
        // Hours from 00:00 of the row's own day: 06:12 gives about 6.2. A copy with a shifted time
        // keeps its date, so near midnight this may fall a little below 0 or above 24.
        const double hours = (row.time - tides.yearStart) / 3600.0 - (row.dayOfYear - 1) * 24.0;
        return tides.ComputeHeight(row.month, row.dayOfYear, tides.ports[static_cast<std::size_t>(port)].get(), hours);
    }

    // Declared first, so it is built before the tables and destroyed after them.
    tidetest::TideWorld world;
    CNP159 tides;
    CStandardPortList standardPorts;
    int port = -1;
};

}  // namespace

// Two days of a semidiurnal port: alternating waters, each the prediction's height at its time
// and a turning point of it (the height a few minutes either side is not beyond it).
TEST_F(TidePortWindows, HighLowWatersFollowThePrediction)
{
    const std::vector<HighLowWaterRow> rows = PortHighLowWaters(tides, port, 59, 2);
    EXPECT_EQ(tides.currentPort, port);
    // Semidiurnal waters follow each other about every 6.2 hours, so 48 hours hold seven or eight;
    // the lower bound leaves room for one fewer.
    ASSERT_GE(rows.size(), 6u);
    ASSERT_LE(rows.size(), 8u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const HighLowWaterRow& row = rows[i];
        SCOPED_TRACE(HighLowWaterDate(row) + " " + HighLowWaterText(row));
        EXPECT_TRUE(row.dayOfYear == 59 || row.dayOfYear == 60);  // 28 and 29 February
        EXPECT_EQ(row.month, 2);
        EXPECT_EQ(row.day, row.dayOfYear - 31);
        if (i > 0) EXPECT_NE(row.highWater, rows[i - 1].highWater);
        EXPECT_NEAR(HeightAt(row), row.height, 0.005);
        HighLowWaterRow before = row, after = row;
        before.time -= 600.0;
        after.time += 600.0;
        if (row.highWater) {
            EXPECT_LE(HeightAt(before), row.height + 0.002);
            EXPECT_LE(HeightAt(after), row.height + 0.002);
        } else {
            EXPECT_GE(HeightAt(before), row.height - 0.002);
            EXPECT_GE(HeightAt(after), row.height - 0.002);
        }
        // The minute of the year rebuilt from the row's fields; rounding to the nearest minute
        // moves it at most 30 seconds from the exact time.
        const long minutes = (row.dayOfYear - 1) * 1440L + row.hour * 60L + row.minute;
        EXPECT_NEAR(minutes * 60.0, row.time - tides.yearStart, 30.0);
    }
    EXPECT_EQ(TideDayText(2020, 60), "29 Feb");
    // January and February 2021 have 31 + 28 = 59 days, so day 60 is already in March.
    EXPECT_EQ(TideDayText(2021, 60), "1 Mar");

    // No such port, no such day, no days.
    EXPECT_TRUE(PortHighLowWaters(tides, -1, 60, 2).empty());
    EXPECT_TRUE(PortHighLowWaters(tides, static_cast<int>(tides.ports.size()), 60, 2).empty());
    // 2020 has 366 days, so 367 is the first day out of range.
    EXPECT_TRUE(PortHighLowWaters(tides, port, 367, 1).empty());
    EXPECT_TRUE(PortHighLowWaters(tides, port, 10, 0).empty());
}

TEST_F(TidePortWindows, HighLowWaterWindowShowsTheCurrentPort)
{
    CHighLowWaterDlg window(&tides, &standardPorts);
    tides.currentPort = -1;
    window.Display(100);
    EXPECT_EQ(window.ShownText(), QStringLiteral("No Tidal Port"));

    tides.currentPort = port;
    // In a leap year 31 + 29 + 31 = 91 days come before April, so day 100 is the 9th.
    window.Display(100);
    const QString text = window.ShownText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("MILFORD HAVEN"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("9 Apr")) && text.contains(QStringLiteral("10 Apr")));
    for (const HighLowWaterRow& row : PortHighLowWaters(tides, port, 100, 2))
        EXPECT_TRUE(text.contains(QString::fromStdString(HighLowWaterText(row)))) << HighLowWaterText(row);
}

TEST_F(TidePortWindows, TideTablesListAMonthDayByDay)
{
    tides.currentPort = port;
    CTideTablesPrintPreviewDlg window(&tides, &standardPorts);
    window.ShowMonth(2);
    const QTableWidget& table = *window.Table();
    ASSERT_EQ(table.rowCount(), 29);  // 2020 is a leap year
    EXPECT_EQ(table.item(0, 0)->text(), QStringLiteral("1 Feb"));
    EXPECT_EQ(table.item(28, 0)->text(), QStringLiteral("29 Feb"));
    // Day 46 is 31 + 15. Table rows count from 0, so it is row 14, and column 0 holds the date, so
    // water i stands in column i + 1.
    const std::vector<HighLowWaterRow> rows = PortHighLowWaters(tides, port, 46, 1);  // 15 Feb
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(table.item(14, static_cast<int>(i) + 1)->text().toStdString(), HighLowWaterText(rows[i]));
    window.ShowMonth(13);
    EXPECT_EQ(table.rowCount(), 0);
}

TEST_F(TidePortWindows, CurvePaneDrawsThePredictionOfItsPort)
{
    CTideCurvePane pane(&tides, &standardPorts, nullptr);
    EXPECT_TRUE(pane.Samples().empty());
    EXPECT_EQ(pane.Caption(), QStringLiteral("No Tidal Port"));
    pane.SetCurrentPortNumber(port);
    pane.SetDay(1);
    EXPECT_EQ(pane.CurrentPortNumber(), port);
    EXPECT_EQ(pane.Caption(), QStringLiteral("MILFORD HAVEN  1 Jan (UT)"));
    const std::vector<double> samples = pane.Samples();
    // Ten-minute steps with both midnights included: 24 * 6 + 1 = 145, which puts noon at sample
    // 72.
    ASSERT_EQ(samples.size(), 145u);
    // 1 January 00:00 at Milford Haven, the worked example of the method.
    EXPECT_NEAR(samples[0], 4.4708, 0.0001);
    EXPECT_DOUBLE_EQ(samples[72], tides.ComputeHeight(1, 1, tides.ports[static_cast<std::size_t>(port)].get(), 12.0));
    pane.resize(300, 150);
    pane.grab();  // paints without a fault
}

// The curve's day and its "now" line are on one clock, the tables' universal time: an hour
// and a half after midnight in Berlin the curve still shows the universal day, with the line.
TEST(TideCurveClock, TheDayShownAndTheNowLineAreOnOneClock)
{
    tidetest::TideWorld world;
    tidetest::ScopedTimeZone berlin("Europe/Berlin");
    tidetest::ScopedProgramClock clock(tidetest::Utc(2027, 7, 2, 23, 30));  // 3 July 01:30 in Berlin
    CNP159 tides;
    // Without an argument the year follows the program clock, so the clock has to be set before
    // this call.
    tides.SetUpYear();
    ASSERT_EQ(tides.year, 2027);
    CTideCurvePane pane(&tides, nullptr, nullptr);
    pane.SetCurrentPortNumber(0);
    EXPECT_TRUE(pane.Caption().endsWith(QStringLiteral("2 Jul (UT)"))) << pane.Caption().toStdString();
    pane.resize(760, 300);
    pane.grab();
    bool now = false;
    for (const QString& text : pane.DrawnTexts()) now = now || text.startsWith(QStringLiteral("Now "));
    EXPECT_TRUE(now);
}
