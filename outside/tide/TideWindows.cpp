/*
 * Builds the clearance form, today's listing of tides by port, and the clock that hands a time to
 * the tidal stream thread. The form and the listing each run modally within one function call,
 * while the clock is a lasting window that sends its time when Apply is pressed. The listing works
 * out the waters of the ports before it makes its table, then leaves a change of port to the
 * caller's callback and reads the outcome back from the tide data.
 */
#include "outside/tide/TideWindows.h"

#include "controls/SettingsForm.h"
#include "foundation/DateTime.h"
#include "outside/tide/HighLowWaters.h"
#include "outside/tide/TideText.h"
#include "platform/qt/Text1252.h"
#include "tides/Clearance.h"
#include "tides/NP159.h"
#include "tides/TidalStreamThread.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

bool DoClearanceDlg(CNP159&, CClearance& clearance, QWidget* parent)
{
    CSettingsForm form(QStringLiteral("Under Keel Clearance"), parent);
    form.AddCheck(QStringLiteral("Display"), &clearance.use);
    form.AddDecimal(QStringLiteral("Draft (m)"), 0, 100, 2, &clearance.draft);
    // The lower limit is negative because ground that dries lies above the level depths are
    // charted from.
    form.AddDecimal(QStringLiteral("Charted Depth (m)"), -100, 1000, 2, &clearance.depth);
    form.AddDecimal(QStringLiteral("Under Keel Clearance (m)"), 0, 100, 2, &clearance.underKeelClearance);
    return form.exec() == QDialog::Accepted;
}

void DoTidalListingDlg(CNP159& tides, QWidget* parent, const std::function<void(int port)>& choose)
{
    CColourDialogEx dialog(parent);
    // Taken once, so that the title and the rows of each port agree even if midnight passes while
    // the list is built.
    const int today = TodayInTideYear(tides);
    dialog.setWindowTitle(QStringLiteral("Tide Listing - %1 (times %2)")
                              .arg(platform::qt::FromWindows1252(TideDayText(tides.year, today)), QLatin1String(kTideClockLabel)));
    auto* layout = new QVBoxLayout(&dialog);

    // Listing a port's tides selects it in the tide data: the current port is kept.
    const int current = tides.currentPort;
    // The waters are gathered before the table is made, because the number of tide columns follows
    // from the port with the most of them.
    std::vector<std::vector<HighLowWaterRow>> waters;
    std::size_t columns = 0;
    for (int port = 0; port < static_cast<int>(tides.ports.size()); ++port) {
        // A null entry still gets an empty list, which keeps this vector and the table rows on the
        // same index as the ports.
        waters.push_back(tides.ports[static_cast<std::size_t>(port)] ? PortHighLowWaters(tides, port, today, 1)
                                                                   : std::vector<HighLowWaterRow>{});
        columns = std::max(columns, waters.back().size());
    }
    tides.currentPort = current;

    // At least one tide column is kept, so that "No prediction" has a cell of its own. With four
    // waters at most there are 3 + 4 = 7 columns, and Area is column 2 + 4 = 6.
    const int tideColumns = static_cast<int>(std::max<std::size_t>(columns, 1));
    auto* table = new QTableWidget(static_cast<int>(tides.ports.size()), 3 + tideColumns, &dialog);
    table->setObjectName(QStringLiteral("Ports"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);  // a listing: nothing typed here is kept
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList headers{QStringLiteral("Port"), QStringLiteral("Number")};
    for (int c = 1; c <= tideColumns; ++c) headers << QStringLiteral("Tide %1").arg(c);
    headers << QStringLiteral("Area");
    table->setHorizontalHeaderLabels(headers);
    table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < table->rowCount(); ++row) {
        const CTidalPort* port = tides.ports[static_cast<std::size_t>(row)].get();
        // The row of a null entry stays blank instead of being dropped, so a row number is still a
        // port index.
        if (!port) continue;
        table->setItem(row, 0, new QTableWidgetItem(platform::qt::FromWindows1252(port->name)));
        table->setItem(row, 1, new QTableWidgetItem(platform::qt::FromWindows1252(port->code)));
        const std::vector<HighLowWaterRow>& rows = waters[static_cast<std::size_t>(row)];
        for (std::size_t i = 0; i < rows.size(); ++i)
            table->setItem(row, 2 + static_cast<int>(i), new QTableWidgetItem(platform::qt::FromWindows1252(HighLowWaterText(rows[i]))));
        if (rows.empty()) table->setItem(row, 2, new QTableWidgetItem(QStringLiteral("No prediction")));
        table->setItem(row, 2 + tideColumns, new QTableWidgetItem(platform::qt::FromWindows1252(port->area)));
    }
    // Sets the font of each filled cell both ways, so the row that was current before loses its
    // bold type.
    auto markCurrent = [table](int currentRow) {
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                if (QTableWidgetItem* item = table->item(row, column)) {
                    QFont font = item->font();
                    font.setBold(row == currentRow);
                    item->setFont(font);
                }
    };
    markCurrent(current);
    if (current >= 0 && current < table->rowCount()) table->selectRow(current);
    // The handler refers to tides and choose by reference, which holds because exec below keeps
    // this function running while the dialog is open.
    QObject::connect(table, &QTableWidget::cellDoubleClicked, &dialog, [&, markCurrent](int row, int) {
        if (row < 0 || row >= static_cast<int>(tides.ports.size())) return;
        if (choose) choose(row);
        // Reads the port back from the tide data instead of using the clicked row, so the mark
        // shows what the callback did. Without a callback it stays where it was.
        markCurrent(tides.currentPort);
    });
    // Comes after the cells are filled and marked, as bold text is wider, and before the column
    // widths are added up below.
    table->resizeColumnsToContents();
    layout->addWidget(table);
    auto* hint = new QLabel(QStringLiteral("Double click a port to make it the current port (tide curve)."), &dialog);
    layout->addWidget(hint);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    int tableWidth = table->verticalHeader()->width() + 2 * table->frameWidth() + 24;
    for (int column = 0; column < table->columnCount(); ++column) tableWidth += table->columnWidth(column);
    // The window opens wide enough for the fitted columns, but never narrower than 520 pixels.
    dialog.resize(std::max(520, tableWidth + 24), 420);
    dialog.exec();
}

CTidalClockDlg::CTidalClockDlg(QWidget* parent)
    : CColourDialogEx(parent), realTime_(new QCheckBox(QStringLiteral("Real Time"), this)),
      time_(new QDateTimeEdit(this))
{
    setWindowTitle(QStringLiteral("Tidal Prediction Time"));
    realTime_->setChecked(true);
    // The time is kept and shown in universal time, the clock of the tide tables, and starts
    // at the program's clock now.
    time_->setTimeSpec(Qt::UTC);
    time_->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm 'UT'"));
    time_->setDateTime(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(GetPosixSecondsNow()), Qt::UTC));
    time_->setCalendarPopup(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(realTime_);
    layout->addWidget(time_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Close, this);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &CTidalClockDlg::Apply);
    // Close just hides the window, so the time entered and the thread pointer are still there when
    // it is shown again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::hide);
    layout->addWidget(buttons);
}

// Takes the tick from the thread, so that the box agrees with the mode the thread is already in.
// Null turns Apply into a no-op and leaves the tick as it was. The pointer is kept for later calls
// of Apply, so a thread that ends first must be replaced here by null.
void CTidalClockDlg::SetThread(CTidalStreamThread* thread)
{
    thread_ = thread;
    if (thread_) realTime_->setChecked(thread_->IsRealTime());
}

// A ticked box switches the thread to real time and ignores the time field; otherwise the field's
// time is sent. Editing either has no effect on the thread until this runs.
void CTidalClockDlg::Apply()
{
    if (!thread_) return;
    if (realTime_->isChecked())
        thread_->SetRealTime(true);
    else
        // The instant the window holds, on the tables' time base as the live display takes now.
        thread_->SetTime(TideTimeOfInstant(time_->dateTime().toSecsSinceEpoch()));
}
