/*
 * Builds the wreck search window and keeps its controls in step with the model, which holds the
 * settings, runs the search and supplies the columns and rows. A user action goes to a setter that
 * stores the choice in the model first and then refreshes what depends on it: a new kind refills
 * the object list and the table, a new object only its value text, the grid mode only the table.
 * FillTable also rebuilds rowRecords_, the link from a table row back to its record that a double
 * click relies on.
 */
#include "overlays/qt/WreckSearchDlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/ListCtrl.h"
#include "outside/gridlane/ListButtons.h"
#include "outside/overlays/WreckProperties.h"
#include "platform/qt/Text1252.h"

using platform::qt::FromWindows1252;

CWreckSearchDlg::CWreckSearchDlg(const WreckSearchSources& sources, CWreckList& wrecks, CWreckList& search,
                                 QWidget* parent)
    : CColourDialogEx(parent, 22121), model_(sources, wrecks, search), search_(search)
{
    setWindowTitle(QStringLiteral("Wreck Search"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    // The empty first name makes the index equal the kind, 1 to 4; kinds_[0] stays null.
    const char* names[5] = {"", "Waypoint", "Route", "RPL", "Boundary"};
    auto* kindRow = new QHBoxLayout;
    for (int kind = 1; kind <= 4; ++kind) {
        kinds_[kind] = new QRadioButton(QString::fromLatin1(names[kind]), this);
        // Qt treats radio buttons with one parent as a single exclusive group. The kinds and the
        // Grid/Geographical pair share this parent, so choosing Grid would otherwise clear the
        // kind; SetKind and SetGridMode keep each group exclusive by hand.
        kinds_[kind]->setAutoExclusive(false);
        kindRow->addWidget(kinds_[kind]);
        // clicked comes from the user and not from setChecked, so SetKind can set the buttons
        // without being called again.
        connect(kinds_[kind], &QRadioButton::clicked, this, [this, kind] { SetKind(kind); });
    }
    top->addLayout(kindRow, 0, 0, 1, 3);
    objects_ = new QComboBox(this);
    valueLabel_ = new QLabel(this);
    value_ = new QLabel(this);
    top->addWidget(objects_, 1, 0);
    top->addWidget(valueLabel_, 1, 1);
    top->addWidget(value_, 1, 2);
    grid_ = new QRadioButton(QStringLiteral("Grid"), this);
    geographical_ = new QRadioButton(QStringLiteral("Geographical"), this);
    grid_->setAutoExclusive(false);
    geographical_->setAutoExclusive(false);
    auto* searchButton = new QPushButton(QStringLiteral("Search"), this);
    top->addWidget(grid_, 2, 0);
    top->addWidget(geographical_, 2, 1);
    top->addWidget(searchButton, 2, 2);
    layout->addLayout(top);

    table_ = new CMyListCtrl(this);
    table_->editLabels = false;
    table_->gridLines = true;
    table_->SetImageList(&images_.Images());
    layout->addWidget(table_, 1);
    progress_ = new QProgressBar(this);
    progress_->hide();
    layout->addWidget(progress_);

    auto* bottom = new QHBoxLayout;
    auto* printButton = new CPrintListCtrlBtn(this);
    auto* csvButton = new CCsvListCtrlBtn(this);
    printButton->setText(QStringLiteral("Print"));
    csvButton->setText(QStringLiteral("CSV File"));
    printButton->SetListCtrl(table_);
    csvButton->SetListCtrl(table_);
    // SetListCtrl belongs to the derived button types, so it is called before the buttons are
    // stored as plain QPushButton pointers, which serve only to show or hide them.
    print_ = printButton;
    csv_ = csvButton;
    wrecks_ = new QCheckBox(QStringLiteral("Wrecks"), this);
    obstructions_ = new QCheckBox(QStringLiteral("Obstructions"), this);
    // They show the search list's flags; the wreck list's own settings change them.
    wrecks_->setEnabled(false);
    obstructions_->setEnabled(false);
    wreckCount_ = new QLabel(this);
    obstructionCount_ = new QLabel(this);
    bottom->addWidget(print_);
    bottom->addWidget(csv_);
    bottom->addWidget(wrecks_);
    bottom->addWidget(wreckCount_);
    bottom->addWidget(obstructions_);
    bottom->addWidget(obstructionCount_);
    bottom->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    // activated is sent for a user's choice only, so filling the box in FillObjects does not call
    // SetObjectIndex.
    connect(objects_, qOverload<int>(&QComboBox::activated), this, [this](int index) { SetObjectIndex(index); });
    connect(grid_, &QRadioButton::clicked, this, [this] { SetGridMode(true); });
    connect(geographical_, &QRadioButton::clicked, this, [this] { SetGridMode(false); });
    connect(searchButton, &QPushButton::clicked, this, [this] { Search(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &CWreckSearchDlg::accept);
    connect(table_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // showProperties is tested at the click, not here at connection, so the owner can replace
        // or empty it at any time.
        if (WreckDef* record = RecordOfRow(index.row()); record && showProperties)
            showProperties(*record);
    });

    // The pointer is copied out because the handler runs long after the constructor, when the
    // sources object may be gone.
    CDatum* datum = sources.datum;
    showProperties = [this, datum](WreckDef& record) { DisplayWreckProperties(record, datum, this); };
    // The model is opened before the controls below are filled, since they all read its settings.
    model_.Open();
    for (int kind = 1; kind <= 4; ++kind) {
        kinds_[kind]->setVisible(model_.HasObjects(kind));
        kinds_[kind]->setChecked(kind == model_.settings.kind);
    }
    grid_->setChecked(model_.settings.gridMode);
    geographical_->setChecked(!model_.settings.gridMode);
    FillObjects();
    FillTable();
    wrecks_->setChecked(search_.showWrecks);
    obstructions_->setChecked(search_.showObstructions);
}

void CWreckSearchDlg::SetKind(int kind)
{
    // Every button is set, including the one clicked: a second click on a checked button that is
    // not exclusive clears it, and this checks it again.
    for (int k = 1; k <= 4; ++k)
        kinds_[k]->setChecked(k == kind);
    model_.SetKind(kind);
    FillObjects();
    FillTable();
}

void CWreckSearchDlg::SetObjectIndex(int index)
{
    model_.SetObjectIndex(index);
    // The table is left alone: it keeps the rows of the last search until Search runs again.
    value_->setText(FromWindows1252(model_.ValueText()));
}

void CWreckSearchDlg::SetGridMode(bool on)
{
    model_.settings.gridMode = on;
    grid_->setChecked(on);
    geographical_->setChecked(!on);
    // The rows are written again in the new form from the results at hand; no search is run.
    FillTable();
}

void CWreckSearchDlg::FillObjects()
{
    objects_->clear();
    for (const std::string& name : model_.ObjectNames())
        objects_->addItem(FromWindows1252(name));
    // Adding items to an empty box selects the first one, so the stored index is applied after the
    // names are in.
    objects_->setCurrentIndex(model_.settings.objectIndex);
    const std::string label = model_.ValueLabel();
    valueLabel_->setText(QString::fromLatin1(label.c_str()));
    const bool showValue = model_.settings.kind != kWreckSearchBoundary;
    valueLabel_->setVisible(showValue);
    value_->setVisible(showValue);
    value_->setText(FromWindows1252(model_.ValueText()));
}

void CWreckSearchDlg::FillTable()
{
    table_->DeleteAllItems();
    table_->DeleteAllColumns();
    for (const std::string& column : model_.Columns())
        table_->AddColumn(column);
    const std::vector<std::string> columns = model_.Columns();
    // A title that is absent gives columns.size(), which the bounds checks below reject: with six
    // columns and no "State", the result is 6 and 6 < 6 fails, so no icon is set.
    const auto columnOf = [&columns](const char* title) {
        return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), title) - columns.begin());
    };
    const std::size_t stateColumn = columnOf("State");
    const std::size_t categoryColumn = columnOf("Category");
    std::vector<CListModel::Row> rows;
    rowRecords_.clear();
    for (WreckSearchRow& row : model_.Rows()) {
        // Records are pushed in the same order as the rows, so entry i belongs to row i;
        // RecordOfRow depends on the two staying together.
        rowRecords_.push_back(row.record);
        CListModel::Row listRow{std::move(row.texts), 0, row.wreck ? 0 : 1};
        // Icons: kind, country by the name, state, and a wreck's danger by its category.
        std::vector<int>& images = listRow.cellImages;
        // Cells start at -1, and only the columns chosen below are given an icon.
        images.assign(columns.size(), -1);
        const WreckDataDef& data = row.record->data;
        images[0] = row.wreck ? CWrecksImageList::kWreck : CWrecksImageList::kObstruction;
        if (images.size() > 1)
            images[1] = images_.GetCountryCode(data);
        if (stateColumn < images.size())
            images[stateColumn] = CWrecksImageList::GetStatus(data);
        if (categoryColumn < images.size() && row.wreck)
            images[categoryColumn] = CWrecksImageList::GetCaution(data);
        rows.push_back(std::move(listRow));
    }
    table_->SetRows(std::move(rows));
    table_->AutoSizeColumns(false);
    wreckCount_->setText(QString::number(search_.wreckCount));
    obstructionCount_->setText(QString::number(search_.obstructionCount));
    const bool any = table_->GetItemCount() > 0;
    print_->setVisible(any);
    csv_->setVisible(any);
}

void CWreckSearchDlg::Search()
{
    progress_->setRange(0, static_cast<int>(model_.WreckCount()));
    progress_->show();
    // The search runs inside this call and reports its position to the bar, so the table is filled
    // only once the results are complete.
    model_.Search([this](std::size_t i) { progress_->setValue(static_cast<int>(i)); });
    FillTable();
    progress_->hide();
}

void CWreckSearchDlg::accept()
{
    // The model's work is done before the base class closes the window; leaving by reject does not
    // pass through here.
    model_.Accept();
    QDialog::accept();
}

WreckDef* CWreckSearchDlg::RecordOfRow(int row) const
{
    // The negative test comes before the cast to an unsigned index, where -1 would turn into a
    // huge number.
    if (row < 0 || row >= static_cast<int>(rowRecords_.size()))
        return nullptr;
    return rowRecords_[static_cast<std::size_t>(row)];
}
