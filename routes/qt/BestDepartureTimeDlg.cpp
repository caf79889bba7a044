/*
 * Fills a sortable list with the timed departures, preselects the shortest passage and hands back
 * the departure the user accepts. The constructor computes the table once, and filling the list
 * only reorders it, so a click on a header does not time the passages again. The sort order lives
 * outside the dialog and carries over to the next one opened. The departure number stored with a
 * row ties it to the table whatever the order, and becomes a time only on acceptance.
 */
#include "routes/qt/BestDepartureTimeDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <limits>

#include "controls/ColourButton.h"
#include "controls/ListCtrl.h"
#include "platform/qt/Text1252.h"
#include "routes/BestDepartureList.h"

// The dialog uses the streams only while computing the table and does not keep them, so a
// temporary may be passed. chosen_ starts at the largest double, meaning that nothing has been
// accepted yet.
CBestDepartureTimeSelectDlg::CBestDepartureTimeSelectDlg(CRoute& route, const LegStreamSource& streams,
                                                         double plannedDeparture, double speedKnots, QWidget* parent)
    : CColourDialogEx(parent, kTemplateId),
      table_(ComputeDepartureTable(route, plannedDeparture, speedKnots, streams)),
      planned_(plannedDeparture),
      chosen_(std::numeric_limits<double>::max())
{
    setWindowTitle(QStringLiteral("Best Departure Date / Time"));
    list_ = new CMyListCtrl(this);
    list_->SetControlId(1139);
    const auto& titles = BestDepartureColumns();
    const int w = 90;
    const int widths[5] = {2 * w, w, 2 * w, w, w};
    for (int c = 0; c < 5; ++c)
        list_->AddColumn(titles[c], 2, widths[c]);  // centred
    list_->SetColumnColour(2, 0xC0C0C0);
    list_->SetColumnColour(3, 0xC0C0C0);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->horizontalHeader()->setSortIndicatorShown(true);
    // Without this policy Qt would not emit customContextMenuRequested, which opens the "Select"
    // menu.
    list_->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* ok = new CColourButton(QStringLiteral("Ok"), this);
    auto* cancel = new CColourButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    // The times are those of the planning page's pickers.
    layout->addWidget(new QLabel(QStringLiteral("Times UTC"), this));
    streamNote_ = new QLabel(platform::qt::FromWindows1252(DepartureStreamNote(table_.someStreamUnknown, table_.noStreamKnown)), this);
    streamNote_->setWordWrap(true);
    streamNote_->setVisible(!streamNote_->text().isEmpty());
    layout->addWidget(streamNote_);
    layout->addLayout(buttons);
    resize(600, 560);

    connect(ok, &QPushButton::clicked, this, &CBestDepartureTimeSelectDlg::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QAbstractItemView::doubleClicked, this, [this] { OnOk(); });
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &CBestDepartureTimeSelectDlg::OnHeaderClicked);
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (SelectedDeparture() < 0)
            return;
        QMenu menu(this);
        QAction* select = menu.addAction(QStringLiteral("Select"));
        if (menu.exec(list_->viewport()->mapToGlobal(at)) == select)
            OnOk();
    });
    FillRows();
    list_->setFocus();
}

void CBestDepartureTimeSelectDlg::FillRows()
{
    const std::vector<BestDepartureRow> rows = MakeBestDepartureRows(table_);
    const int state = GetBestDepartureSortState();
    list_->DeleteAllItems();
    int item = 0;
    for (int index : OrderBestDepartureRows(table_, state)) {
        const BestDepartureRow& row = rows[index];
        list_->InsertItem(item, row.texts[0]);
        for (int c = 1; c < 5; ++c)
            list_->SetItemText(item, c, row.texts[c]);
        // Keeps the departure number with the row, since the row's place changes with the sort
        // order.
        list_->SetItemData(item, static_cast<std::uint32_t>(row.departureNumber));
        ++item;
    }
    // The state is a column number counted from 1, negative for descending: -3 marks column 2 as
    // descending.
    list_->horizontalHeader()->setSortIndicator(std::abs(state) - 1,
                                                state < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
    // Matches by departure number, so the shortest passage is found wherever sorting put it. Every
    // refill does this, replacing the row the user had selected; without a match nothing is
    // selected.
    for (int i = 0; i < list_->GetItemCount(); ++i)
        if (static_cast<int>(list_->GetItemData(i)) == table_.shortest) {
            list_->SelectItem(i, true);
            list_->scrollTo(list_->model()->index(i, 0));
        }
}

int CBestDepartureTimeSelectDlg::SelectedDeparture() const
{
    std::vector<int> items;
    if (list_->GetSelectedItems(items) == 0)
        return -1;
    return static_cast<int>(list_->GetItemData(items.front()));
}

void CBestDepartureTimeSelectDlg::OnOk()
{
    const int row = SelectedDeparture();
    if (row < 0)
        return;
    // Rows are an hour apart with the planned departure at 12, so row 17 gives the planned time
    // plus 5 x 3600 seconds. The result is stored before closing because the caller reads it once
    // exec returns.
    chosen_ = DepartureOfRow(row, planned_);
    accept();
}

void CBestDepartureTimeSelectDlg::OnHeaderClicked(int column)
{
    // The shared sort state has to change first, as FillRows reads the order from it.
    ClickBestDepartureColumn(column);
    FillRows();
}

int SelectBestDepartureTime(CRoute& route, CNP159& tides, CTidalDiamond& diamonds, double plannedDeparture,
                            double speedKnots, double& chosen, QWidget* parent)
{
    CBestDepartureTimeSelectDlg dialog(route, NearestDiamondStreams(diamonds, tides), plannedDeparture, speedKnots,
                                       parent);
    // On a cancel, chosen keeps the value the caller gave it.
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    chosen = dialog.Chosen();
    return 1;
}
