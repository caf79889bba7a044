/*
 * Fills a table with one month of high and low waters for the port that the tide data holds as
 * current, one row for each day that has any. The constructor builds the widgets and shows today's
 * month; a choice in the month box goes through the same ShowMonth. Each call reads the current
 * port again, so no port is remembered here.
 */
#include "outside/tide/TideTablesDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "outside/tide/HighLowWaters.h"
#include "outside/tide/TideText.h"
#include "platform/qt/Text1252.h"
#include "tides/NP159.h"

CTideTablesPrintPreviewDlg::CTideTablesPrintPreviewDlg(CNP159* tides, CStandardPortList* standardPorts,
                                                       QWidget* parent)
    : QDialog(parent), tides_(tides), standardPorts_(standardPorts)
{
    setWindowTitle(QStringLiteral("Tide Tables"));
    auto* layout = new QVBoxLayout(this);
    month_ = new QComboBox(this);
    for (const char* name : {"January", "February", "March", "April", "May", "June", "July", "August",
                             "September", "October", "November", "December"})
        month_->addItem(QString::fromLatin1(name));
    layout->addWidget(month_);
    table_ = new QTableWidget(0, 5, this);
    table_->setHorizontalHeaderLabels({QStringLiteral("Date"), {}, {}, {}, {}});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(table_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(month_, &QComboBox::currentIndexChanged, this, [this](int index) { ShowMonth(index + 1); });
    const int today = tides_ ? TodayInTideYear(*tides_) : 1;
    const int month = tides_ ? MonthOfDayOfYear(today, TideLeapYear(tides_->year)) : 1;
    month_->setCurrentIndex(month - 1);
    // The box signals a change of index only, and it already stands at January once filled.
    // Without this call the table would stay empty when the month is January.
    ShowMonth(month);
}

void CTideTablesPrintPreviewDlg::ShowMonth(int month)
{
    table_->setRowCount(0);
    if (!tides_ || month < 1 || month > 12 || tides_->currentPort < 0 ||
        tides_->currentPort >= static_cast<int>(tides_->ports.size()))
        return;
    setWindowTitle(QStringLiteral("Tide Tables - ") +
                   platform::qt::FromWindows1252(tides_->ports[static_cast<std::size_t>(tides_->currentPort)]->name) +
                   QStringLiteral(" (times %1)").arg(QLatin1String(kTideClockLabel)));
    const bool leap = TideLeapYear(tides_->year);
    // The month's first day and length are found by testing day numbers: in a leap year March
    // starts on day 61 and has 31 days.
    int first = 1;
    while (MonthOfDayOfYear(first, leap) < month) ++first;
    int days = 0;
    while (first + days <= (leap ? 366 : 365) && MonthOfDayOfYear(first + days, leap) == month) ++days;
    const std::vector<HighLowWaterRow> rows = PortHighLowWaters(*tides_, tides_->currentPort, first, days);
    int shownDay = 0;
    int column = 0;
    for (const HighLowWaterRow& row : rows) {
        // A new table row starts when the day changes, which relies on the waters being in day
        // order. The starting value 0 is no day of the year, so the first water opens a row.
        if (row.dayOfYear != shownDay) {
            shownDay = row.dayOfYear;
            table_->insertRow(table_->rowCount());
            table_->setItem(table_->rowCount() - 1, 0, new QTableWidgetItem(platform::qt::FromWindows1252(HighLowWaterDate(row))));
            column = 1;
        }
        // A day with more than four waters widens the table, and the added column stays for months
        // shown later.
        if (column >= table_->columnCount()) table_->setColumnCount(column + 1);
        table_->setItem(table_->rowCount() - 1, column++, new QTableWidgetItem(platform::qt::FromWindows1252(HighLowWaterText(row))));
    }
}
