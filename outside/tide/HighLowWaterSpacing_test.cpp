// The tide windows never list a high and a low water less than an hour apart. At a stand of the
// tide the shallow-water terms give the curve a small second turn beside the tide's own (Port
// Cardigan's low waters): that close pair is one turn of the tide, not two tides, and listed it
// would show a skipper a high water minutes after a low one. Port Cardigan is the port the
// windows show without settings; its tide tables are read month by month as the window lists
// them, over whole years.
#include "outside/tide/TideTablesDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QTableWidget>

#include <string>
#include <vector>

#include "outside/tide/HighLowWaters.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TideTestSupport.h"

namespace {

constexpr int kShortestInterval = 60;  // minutes

struct ListedEvent {
    int minute;  // of the year
    std::string text;
};

int DayOfYear(int year, const QString& date)
{
    static const QStringList kMonths = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                                        QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                                        QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                                        QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const QStringList parts = date.split(QLatin1Char(' '));
    const qsizetype month = parts.size() == 2 ? kMonths.indexOf(parts[1]) : -1;
    if (month < 0) return 0;
    int day = parts[0].toInt();
    for (qsizetype m = 0; m < month; ++m) day += kDays[m] + (m == 1 && TideLeapYear(year) ? 1 : 0);
    return day;
}

// Every event the tide tables list for the year, month by month as the month box shows them.
std::vector<ListedEvent> ListedYear(CTideTablesPrintPreviewDlg& tables, int year)
{
    auto* month = tables.findChild<QComboBox*>();
    std::vector<ListedEvent> events;
    if (!month) return events;
    for (int m = 0; m < 12; ++m) {
        month->setCurrentIndex(m);
        const QTableWidget& table = *tables.Table();
        for (int row = 0; row < table.rowCount(); ++row) {
            const int day = DayOfYear(year, table.item(row, 0) ? table.item(row, 0)->text() : QString());
            for (int column = 1; column < table.columnCount(); ++column) {
                const QTableWidgetItem* item = table.item(row, column);
                if (!item) continue;
                const QString text = item->text();  // "HW 06:12  5.3 m"
                const int minute = (day - 1) * 1440 + text.mid(3, 2).toInt() * 60 + text.mid(6, 2).toInt();
                events.push_back({minute, table.item(row, 0)->text().toStdString() + " " + text.toStdString()});
            }
        }
    }
    return events;
}

class HighLowWaterSpacing : public testing::TestWithParam<int> {};

TEST_P(HighLowWaterSpacing, PortCardigansTideTablesListNoTwoTidesWithinAnHour)
{
    tidetest::TideWorld world;
    const int year = GetParam();
    CNP159 tides;
    tides.SetUpYear(year);
    ASSERT_FALSE(tides.ports.empty());
    ASSERT_EQ(tides.ports[static_cast<std::size_t>(tides.currentPort)]->name, "Port Cardigan");
    CStandardPortList standardPorts;
    CTideTablesPrintPreviewDlg tables(&tides, &standardPorts);
    const std::vector<ListedEvent> events = ListedYear(tables, year);
    EXPECT_TRUE(tables.windowTitle().contains(QStringLiteral("Port Cardigan"))) << tables.windowTitle().toStdString();
    EXPECT_GE(events.size(), 1300u);  // about four tides a day

    int close = 0;
    std::string shown;
    for (std::size_t i = 1; i < events.size(); ++i) {
        EXPECT_GT(events[i].minute, events[i - 1].minute) << events[i].text;
        if (events[i].minute - events[i - 1].minute >= kShortestInterval) continue;
        if (++close <= 3) shown += " " + events[i - 1].text + " /" + events[i].text + ";";
    }
    EXPECT_EQ(close, 0) << year << ": high and low waters listed less than an hour apart:" << shown;
}

INSTANTIATE_TEST_SUITE_P(Years, HighLowWaterSpacing, testing::Values(2024, 2029, 2034));

}  // namespace
