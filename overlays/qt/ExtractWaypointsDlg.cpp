/*
 * Lets the user pick a route from the route databases and copy its points into the waypoint list,
 * then reorder or remove entries there. Every edit goes to model_ first; the two tables, the
 * counts and the combo boxes are then refilled from what the model reports. The selection in the
 * two tables decides which buttons show, so a handler that refills a table also brings the buttons
 * up to date. OK asks the model to write and closes only on success, while Cancel has the model
 * undo the edits.
 */
#include "overlays/qt/ExtractWaypointsDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/ListCtrl.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"
#include "routes/DatabaseSaves.h"
#include "routes/WaypointList.h"

using platform::qt::FromWindows1252;

namespace {

// Builds either table with the same columns, so route points and waypoints are laid out and sorted
// alike. The sort columns are fixed indexes into the given column names: 1 latitude, 2 longitude,
// 3 and 4 plain numbers. A change to the order of the model's columns has to be matched here. The
// parent owns the list.
CMyListCtrl* MakeList(QWidget* parent, const std::vector<std::string>& columns)
{
    auto* list = new CMyListCtrl(parent);
    list->editLabels = false;
    list->gridLines = true;
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const std::string& column : columns)
        list->AddColumn(column);
    // Sorting is by name as text and by the positions as numbers.
    list->latitudeColumns = {1};
    list->longitudeColumns = {2};
    list->numericColumns = {3, 4};
    return list;
}

// Replaces the whole content of a table, then fits the column widths to the new text. The old
// selection is not carried over by this function; a caller that wants a row selected does it
// afterwards.
void Fill(CMyListCtrl* list, const std::vector<std::vector<std::string>>& rows)
{
    std::vector<CListModel::Row> items;
    for (const auto& cells : rows)
        items.push_back(CListModel::Row{cells, 0, 0});
    list->SetRows(std::move(items));
    list->AutoSizeColumns(false);
}

}  // namespace

// model_ is declared ahead of waypoints_ and so is initialised first. It is therefore given the
// constructor's parameter and not the member, which is not bound yet at that point.
CExtractWaypointsDlg::CExtractWaypointsDlg(CWaypointList& waypoints, CDatum* datum, QWidget* parent)
    : CColourDialogEx(parent, 545), model_(waypoints, datum), waypoints_(waypoints)
{
    setWindowTitle(QStringLiteral("Extract Waypoints"));
    // Open comes before the first reading of the model's columns, database names, route names and
    // current indexes, all of which the controls below are filled from.
    model_.Open();
    auto* layout = new QHBoxLayout(this);

    auto* left = new QGridLayout;
    databases_ = new QComboBox(this);
    routes_ = new QComboBox(this);
    routeCount_ = new QLabel(this);
    left->addWidget(new QLabel(QStringLiteral("Database"), this), 0, 0);
    left->addWidget(databases_, 0, 1);
    left->addWidget(new QLabel(QStringLiteral("Route"), this), 1, 0);
    left->addWidget(routes_, 1, 1);
    left->addWidget(new QLabel(QStringLiteral("Waypoints"), this), 2, 0);
    left->addWidget(routeCount_, 2, 1);
    routeList_ = MakeList(this, model_.Columns());
    left->addWidget(routeList_, 3, 0, 1, 2);
    layout->addLayout(left, 1);

    auto* middle = new QVBoxLayout;
    add_ = new QPushButton(QStringLiteral("Add"), this);
    up_ = new QPushButton(QStringLiteral("Up"), this);
    down_ = new QPushButton(QStringLiteral("Down"), this);
    remove_ = new QPushButton(QStringLiteral("Remove"), this);
    middle->addStretch();
    for (QPushButton* b : {add_, up_, remove_, down_})
        middle->addWidget(b);
    middle->addStretch();
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    middle->addWidget(ok_);
    middle->addWidget(cancel);
    layout->addLayout(middle);

    auto* right = new QGridLayout;
    waypointDatabase_ = new QLabel(FromWindows1252(waypoints.name), this);
    waypointCount_ = new QLabel(this);
    right->addWidget(new QLabel(QStringLiteral("Waypoint File"), this), 0, 0, 1, 2);
    right->addWidget(new QLabel(QStringLiteral("Database"), this), 1, 0);
    right->addWidget(waypointDatabase_, 1, 1);
    right->addWidget(new QLabel(QStringLiteral("Waypoints"), this), 2, 0);
    right->addWidget(waypointCount_, 2, 1);
    waypointList_ = MakeList(this, model_.Columns());
    right->addWidget(waypointList_, 3, 0, 1, 2);
    layout->addLayout(right, 1);

    for (const std::string& name : model_.databases)
        databases_->addItem(FromWindows1252(name));
    databases_->setCurrentIndex(model_.routeFileIndex);
    for (const std::string& name : model_.RouteNames())
        routes_->addItem(FromWindows1252(name));
    routes_->setCurrentIndex(model_.routeIndex);
    ListWaypoints();
    ListRoute();
    // No row has been clicked yet, so there is nothing for these buttons to act on. A click in
    // either table brings back the ones that fit through UpdateButtons; choosing a database or
    // route can bring back OK as well.
    for (QPushButton* b : {up_, add_, remove_, down_, ok_})
        b->hide();

    // The activated signal comes from a choice by the user and not from setCurrentIndex.
    // SelectDatabase can therefore refill and preset the route box without setting off SelectRoute
    // in the middle of it.
    connect(databases_, qOverload<int>(&QComboBox::activated), this, [this](int i) { SelectDatabase(i); });
    connect(routes_, qOverload<int>(&QComboBox::activated), this, [this](int i) { SelectRoute(i); });
    connect(add_, &QPushButton::clicked, this, [this] { Add(); });
    connect(up_, &QPushButton::clicked, this, [this] { Up(); });
    connect(down_, &QPushButton::clicked, this, [this] { Down(); });
    connect(remove_, &QPushButton::clicked, this, [this] { Remove(); });
    connect(ok_, &QPushButton::clicked, this, &CExtractWaypointsDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CExtractWaypointsDlg::reject);
    // A click in one table clears the other, so that the buttons refer to one side at a time: Add
    // to the route points, Up, Down and Remove to the waypoints.
    connect(routeList_, &QAbstractItemView::clicked, this, [this] {
        waypointList_->ClearSelection();
        UpdateButtons();
    });
    connect(routeList_, &QAbstractItemView::doubleClicked, this, [this] {
        UpdateButtons();
        Add();
    });
    connect(waypointList_, &QAbstractItemView::clicked, this, [this] {
        routeList_->ClearSelection();
        UpdateButtons();
    });
}

// The model changes database first, because RouteNames and routeIndex are then read for the new
// one. The route box is emptied before it is refilled, or the names of the former database would
// stay in it.
void CExtractWaypointsDlg::SelectDatabase(int index)
{
    model_.SelectDatabase(index);
    routes_->clear();
    for (const std::string& name : model_.RouteNames())
        routes_->addItem(FromWindows1252(name));
    routes_->setCurrentIndex(model_.routeIndex);
    ok_->setVisible(model_.RouteHasPoints());
    ListRoute();
}

void CExtractWaypointsDlg::SelectRoute(int index)
{
    model_.SelectRoute(index);
    ok_->setVisible(model_.RouteHasPoints());
    ListRoute();
}

void CExtractWaypointsDlg::ListRoute()
{
    Fill(routeList_, model_.RouteRows());
    routeCount_->setText(QString::fromLatin1(model_.RoutePointCountText().c_str()));
}

// Refills the waypoint table and its count, then selects the given row. Any negative value, such
// as the default -1, selects nothing, so a row number from the model can be passed on without a
// test.
void CExtractWaypointsDlg::ListWaypoints(int select)
{
    Fill(waypointList_, model_.WaypointRows());
    waypointCount_->setText(QString::fromLatin1(model_.WaypointCountText().c_str()));
    if (select >= 0)
        waypointList_->SelectItem(select, true);
}

std::vector<int> CExtractWaypointsDlg::SelectedWaypoints() const
{
    std::vector<int> rows;
    waypointList_->GetSelectedItems(rows);
    return rows;
}

// Copies the selected route points by name, taken from column 0, and then moves the selection one
// row on so that repeated presses walk down the route. With 5 points and row 2 selected, row 3 is
// selected next; from row 4 the test 5 < 5 fails and nothing is selected. With no row selected the
// model gets an empty list of names and the selection is left alone.
void CExtractWaypointsDlg::Add()
{
    std::vector<int> rows;
    routeList_->GetSelectedItems(rows);
    std::vector<std::string> names;
    for (int row : rows)
        names.push_back(routeList_->GetItemText(row, 0));
    model_.Add(names);
    ListWaypoints();
    if (!rows.empty()) {
        routeList_->ClearSelection();
        if (rows.front() + 1 < routeList_->GetItemCount())
            routeList_->SelectItem(rows.front() + 1, true);
    }
    UpdateButtons();
}

void CExtractWaypointsDlg::Up()
{
    const auto rows = SelectedWaypoints();
    if (rows.size() != 1)
        return;
    const int moved = model_.MoveUp(rows.front());
    // A negative result means there is no new row to select, so the old one is selected again
    // after the refill and the user can carry on from it.
    ListWaypoints(moved >= 0 ? moved : rows.front());
    UpdateButtons();
}

void CExtractWaypointsDlg::Down()
{
    const auto rows = SelectedWaypoints();
    if (rows.size() != 1)
        return;
    std::string message;
    const int moved = model_.MoveDown(rows.front(), &message);
    // A message from the model ends the step before the refill, which leaves the table and its
    // selection as they were.
    if (!message.empty()) {
        UserMessage(message, this, 0x300030);
        return;
    }
    ListWaypoints(moved);
    UpdateButtons();
}

void CExtractWaypointsDlg::Remove()
{
    const auto rows = SelectedWaypoints();
    if (rows.size() != 1) {
        UserMessage(ExtractWaypointsModel::kOneWaypointOnly, this, 0x300030);
        return;
    }
    ListWaypoints(model_.Remove(rows.front()));
    UpdateButtons();
}

// Takes the decision from the present selection of both tables and the number of waypoints. It has
// to run after a refill or a change of selection, since both alter its input.
void CExtractWaypointsDlg::UpdateButtons()
{
    std::vector<int> routeRows;
    routeList_->GetSelectedItems(routeRows);
    const ExtractWaypointsButtons b =
        ExtractWaypointsButtonStates(static_cast<int>(routeRows.size()), SelectedWaypoints(), waypoints_.GetCount());
    add_->setVisible(b.add);
    up_->setVisible(b.up);
    down_->setVisible(b.down);
    remove_->setVisible(b.remove);
    ok_->setVisible(b.ok);
}

void CExtractWaypointsDlg::accept()
{
    // A database that is not written keeps the dialog open: its refusal (past the database's
    // limit) has been said by its name and nothing follows it, a failure is said here. The
    // user may remove waypoints until it fits, or Cancel puts back what the file holds.
    const std::string path = waypoints_.GetDatabasePath();
    // WriteNotingReason fills this in when the write fails. If it is still empty after a negative
    // result, the user has already been told and no second message is shown.
    std::string reason;
    if (const int written = WriteNotingReason(path, [this] { return model_.Accept(); }, reason); written < 0) {
        if (!reason.empty())
            SayDatabaseNotWritten(DatabaseKindOf(waypoints_), path, reason,
                                  "The waypoints stay in this window: Cancel puts back what the file holds.", this);
        return;
    }
    QDialog::accept();
}

// Esc and the window's close button also arrive here through QDialog, so they undo the edits just
// as the Cancel button does. The model is restored before the dialog closes, so the caller finds
// the list already put back.
void CExtractWaypointsDlg::reject()
{
    model_.Cancel();
    QDialog::reject();
}
