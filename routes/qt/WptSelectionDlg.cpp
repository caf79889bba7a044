/*
 * Builds a route from rows picked out of a waypoint list and stores it only once the user
 * confirms. The button handlers turn the selected rows into a call on the model, refill the route
 * table from it, select a row and let ShowButtons ask the model which buttons apply. At most one
 * table is meant to hold a selection, so a press or focus in one clears the other.
 * SelectRouteWaypoints runs the dialog on a copy of the route; CreateRouteFromWaypointDatabase
 * adds the naming, storing and redrawing around it.
 */
#include "routes/qt/WptSelectionDlg.h"
#include "routes/DatabaseSaves.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/ColourButton.h"
#include "controls/ListCtrl.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/qt/DialogResults.h"

namespace {

using platform::qt::FromWindows1252;

// Row r carries r as its item data, which OnAdd reads back to find the row to select next.
void Fill(CMyListCtrl* list, const std::vector<std::vector<std::string>>& rows)
{
    std::vector<CListModel::Row> cells;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        CListModel::Row row;
        row.cells = rows[r];
        row.data = static_cast<std::uint32_t>(r);
        cells.push_back(std::move(row));
    }
    list->SetRows(std::move(cells));
    list->AutoSizeColumns(false);
}

CMyListCtrl* MakeList(QWidget* parent, int id, const std::vector<std::string>& columns)
{
    auto* list = new CMyListCtrl(parent);
    list->SetControlId(id);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setShowGrid(true);
    list->editLabels = false;
    for (const std::string& column : columns)
        list->AddColumn(column);
    return list;
}

}  // namespace

// The model edits the route passed in here, so a caller that wants Cancel to change nothing must
// pass a copy, as SelectRouteWaypoints does.
CWptSelectionDlg::CWptSelectionDlg(const CWaypointList& waypoints, CRoute& route, CDatum* datum, QWidget* parent)
    : CColourDialogEx(parent, kTemplateId), model_(waypoints, route, datum)
{
    setWindowTitle(QStringLiteral("Create Route From Waypoint Database"));
    database_ = MakeList(this, 1070, model_.Columns());
    route_ = MakeList(this, 1071, model_.Columns());
    // Column 0 is the name; these indexes must agree with the model's columns and with the cases
    // in OnDatabaseColumnClick.
    database_->latitudeColumns = {1};
    database_->longitudeColumns = {2};
    database_->numericColumns = {3, 4};
    add_ = new CColourButton(QStringLiteral(">>"), this);
    remove_ = new CColourButton(QStringLiteral("<<"), this);
    up_ = new CColourButton(QStringLiteral("Up"), this);
    down_ = new CColourButton(QStringLiteral("Down"), this);
    ok_ = new CColourButton(QStringLiteral("Ok"), this);
    auto* cancel = new CColourButton(QStringLiteral("Cancel"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Waypoint Database:"), this), 0, 0);
    grid->addWidget(new QLabel(FromWindows1252(waypoints.name), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Route:"), this), 0, 2);
    grid->addWidget(new QLabel(FromWindows1252(route.name), this), 1, 2);
    grid->addWidget(database_, 2, 0);
    auto* middle = new QVBoxLayout;
    // The stretches above and below keep whichever buttons are visible centred between the lists.
    middle->addStretch(1);
    for (CColourButton* b : {add_, remove_, up_, down_})
        middle->addWidget(b);
    middle->addStretch(1);
    grid->addLayout(middle, 2, 1);
    grid->addWidget(route_, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 3);
    resize(820, 460);

    Fill(database_, model_.DatabaseRows());
    FillRoute();
    // Cancel is not in this set, so it stays available whatever the model answers.
    for (CColourButton* b : {add_, remove_, up_, down_, ok_})
        b->hide();
    ShowButtons();

    connect(add_, &QPushButton::clicked, this, &CWptSelectionDlg::OnAdd);
    connect(remove_, &QPushButton::clicked, this, &CWptSelectionDlg::OnRemove);
    connect(up_, &QPushButton::clicked, this, &CWptSelectionDlg::OnUp);
    connect(down_, &QPushButton::clicked, this, &CWptSelectionDlg::OnDown);
    // QDialog::accept is virtual, so the click ends up in the override below, which can refuse to
    // close.
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(database_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &CWptSelectionDlg::OnDatabaseColumnClick);
    // The index is ignored because OnAdd works on the selection, which the first click of the pair
    // has already set.
    connect(database_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        ShowButtons();
        OnAdd();
    });
    connect(route_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        ShowButtons();
        OnRemove();
    });
    // These connections belong to the current selection model objects; a later setModel on a list
    // would replace its object and need them made again.
    connect(database_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ShowButtons(); });
    connect(route_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ShowButtons(); });
    // Focus on one list (or a click in it, which gives it the focus) clears the other's
    // selection.
    for (CMyListCtrl* list : {database_, route_}) {
        // In a Qt scroll area mouse presses arrive at the viewport and focus events at the list
        // itself, so both need the filter.
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
    }
}

// Runs before the list handles the event, so the other list is already cleared when the press
// selects a row here. The event still goes on to the base class.
bool CWptSelectionDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        if (watched == database_ || watched == database_->viewport())
            route_->ClearSelection();
        else if (watched == route_ || watched == route_->viewport())
            database_->ClearSelection();
        ShowButtons();
    }
    return CColourDialogEx::eventFilter(watched, event);
}

std::vector<int> CWptSelectionDlg::Selected(const CMyListCtrl* list) const
{
    std::vector<int> rows;
    list->GetSelectedItems(rows);
    return rows;
}

// Rebuilds the whole route table, so handlers call it after changing the model and only then
// select a row by its new index.
void CWptSelectionDlg::FillRoute() { Fill(route_, model_.RouteRows()); }

// Must follow every change of the route or of a selection, as the model's answer depends on both.
void CWptSelectionDlg::ShowButtons()
{
    const WaypointSelectionButtons b = model_.Buttons(Selected(database_), Selected(route_));
    add_->setVisible(b.add);
    remove_->setVisible(b.remove);
    up_->setVisible(b.up);
    down_->setVisible(b.down);
    ok_->setVisible(b.ok);
}

// Adds the picked waypoints and moves the selection on, so that repeated presses walk down the
// list. With three rows, adding row 0 selects row 1; adding row 2 gives 3, which is not below the
// count, and nothing is selected.
void CWptSelectionDlg::OnAdd()
{
    // In selection order: the order the rows were picked in, which QItemSelectionModel keeps.
    std::vector<std::string> names;
    std::vector<int> rows;
    for (const QModelIndex& index : database_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    if (rows.empty())
        return;
    // The model gets names instead of row numbers, so the table may be sorted without the model
    // knowing.
    for (int row : rows)
        names.push_back(database_->GetItemText(row, 0));
    model_.Add(names);
    FillRoute();
    database_->ClearSelection();
    const int next = static_cast<int>(database_->GetItemData(rows.front())) + 1;
    if (next < database_->GetItemCount())
        database_->SelectItem(next, true);
    ShowButtons();
}

// Acts on exactly one selected row. The route table is not sortable here, so its row number can go
// straight to the model, which answers with the row to select next, or a negative number for none.
void CWptSelectionDlg::OnRemove()
{
    const std::vector<int> rows = Selected(route_);
    if (rows.size() != 1)
        return;
    const int select = model_.Remove(rows.front());
    FillRoute();
    if (select >= 0)
        route_->SelectItem(select, true);
    ShowButtons();
}

// The model returns the point's new row, for example 1 for row 2, and selecting it lets further
// presses carry the same point on. A negative result leaves the table as it was.
void CWptSelectionDlg::OnUp()
{
    const std::vector<int> rows = Selected(route_);
    if (rows.size() != 1)
        return;
    const int moved = model_.Up(rows.front());
    if (moved < 0) {
        UserMessage("Select one Waypoint only", this, 0x300030);
        return;
    }
    FillRoute();
    route_->SelectItem(moved, true);
    ShowButtons();
}

void CWptSelectionDlg::OnDown()
{
    const std::vector<int> rows = Selected(route_);
    if (rows.size() != 1)
        return;
    const int moved = model_.Down(rows.front());
    if (moved < 0) {
        UserMessage("Select one Waypoint only", this, 0x300030);
        return;
    }
    FillRoute();
    route_->SelectItem(moved, true);
    ShowButtons();
}

// The column is set first because the sort calls take none. Renumbering has to come after the
// sort, since OnAdd uses the item data as a row position.
void CWptSelectionDlg::OnDatabaseColumnClick(int column)
{
    database_->SetSortColumn(column);
    switch (column) {
    case 0: database_->SortByText(); break;
    case 1: database_->SortByLatitude(); break;
    case 2: database_->SortByLongitude(); break;
    default: database_->SortByNumber(); break;
    }
    database_->RenumberItems();
}

int SelectRouteWaypoints(CRoute& route, const CWaypointList& waypoints, CDatum* datum, QWidget* parent)
{
    // Declared before the dialog so that it outlives the model that edits it.
    CRoute working(route);
    CWptSelectionDlg dialog(waypoints, working, datum, parent);
    if (dialog.exec() != QDialog::Accepted)
        return kIdCancel;
    route = working;
    return kIdOk;
}

// Also reached without the Ok button, for instance by the Enter key, so hiding the button is not
// enough. No selections are passed, as only the verdict on the route matters here.
void CWptSelectionDlg::accept()
{
    if (!model_.Buttons({}, {}).ok)
        return;
    CColourDialogEx::accept();
}

int CreateRouteFromWaypointDatabase(CRouteList& routes, const CWaypointList& waypoints, CDatum* datum,
                                    const std::function<void()>& redraw, QWidget* parent)
{
    CRoute route;
    // The name must be set before the dialog opens, because its constructor shows it in a label.
    routes.MakeDefaultRouteName(route.name);
    const int result = SelectRouteWaypoints(route, waypoints, datum, parent);
    if (result != kIdOk)
        return result;
    // Add reports success with 1. Otherwise nothing is saved or redrawn, and the caller still gets
    // the dialog's own result, kIdOk.
    if (routes.Add(route) != 1) {
        ErrorMessage("Failed to add route to database.", parent, 0x300010);
        return result;
    }
    SaveChangedDatabase(routes, parent);
    if (redraw)
        redraw();
    return result;
}
