/*
 * Shows the rows of an activation model in a list and turns clicks and buttons into calls on that
 * model. The constructor builds the widgets, fills the list and marks the active row; after that,
 * a row number in the list is the row number passed to the model. The command functions at the end
 * check that there is something to choose from, then run the dialogs modally and return their
 * result.
 */
#include "routes/qt/ActivationDlg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <utility>

#include "controls/ColourButton.h"
#include "controls/ListCtrl.h"
#include "platform/qt/Text1252.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {
constexpr int kDeactivateId = 7386;
constexpr int kListId = 7101;
}  // namespace

// The base class is built before model_, so the template id comes from a static function of the
// kind rather than from the model.
CActivationListDlg::CActivationListDlg(ActivationContext& context, ActivationDialogModel::Kind kind, std::mutex* lock,
                                       std::function<void()> redraw, QWidget* parent)
    : CColourDialogEx(parent, ActivationDialogModel::TemplateIdOf(kind)),
      model_(context, kind, lock, std::move(redraw))
{
    setWindowTitle(platform::qt::FromWindows1252(model_.Title()));
    list_ = new CMyListCtrl(this);
    list_->SetControlId(kListId);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setShowGrid(true);
    for (const std::string& column : model_.Columns())
        list_->AddColumn(column);

    auto* ok = new CColourButton(QStringLiteral("OK"), this);
    auto* cancel = new CColourButton(QStringLiteral("Cancel"), this);
    deactivate_ = new CColourButton(QStringLiteral("Deactivate"), this);
    deactivate_->setProperty("controlId", kDeactivateId);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(deactivate_);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(kind == ActivationDialogModel::Kind::Routes ? 360 : 520, kind == ActivationDialogModel::Kind::Routes ? 320 : 420);

    connect(ok, &QPushButton::clicked, this, &CActivationListDlg::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(deactivate_, &QPushButton::clicked, this, &CActivationListDlg::OnDeactivate);
    // Clicks are watched on the viewport so that a click below the last row is seen too.
    list_->viewport()->installEventFilter(this);
    // The rows must exist before the active one can be selected.
    FillList();
    ShowActivation();
}

// Rows go in with the model's own numbering, which Activate relies on later. The list is emptied
// first so that filling it again does not double the rows.
void CActivationListDlg::FillList()
{
    list_->DeleteAllItems();
    const auto rows = model_.Rows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int item = list_->InsertItem(static_cast<int>(r), rows[r][0]);
        // InsertItem has already set column 0, so the remaining cells start at 1.
        for (std::size_t c = 1; c < rows[r].size(); ++c)
            list_->SetItemText(item, static_cast<int>(c), rows[r][c]);
    }
    if (model_.GetKind() != ActivationDialogModel::Kind::Routes)
        list_->AutoSizeColumns(false);
}

void CActivationListDlg::ShowActivation()
{
    const int active = model_.ActiveRow();
    // Cleared first so that no earlier selection remains when nothing is active.
    list_->ClearSelection();
    deactivate_->setVisible(active >= 0);
    if (active >= 0)
        list_->SelectItem(active, true);
}

void CActivationListDlg::showEvent(QShowEvent* event)
{
    CColourDialogEx::showEvent(event);
    // Taken again on showing, because the activation may have changed since the dialog was built.
    ShowActivation();
}

bool CActivationListDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Events of the viewport carry viewport coordinates, which is what indexAt expects.
            // Below the last row the index is invalid and the row becomes -1.
            const QModelIndex index = list_->indexAt(mouse->position().toPoint());
            const int row = index.isValid() ? index.row() : -1;
            if (event->type() == QEvent::MouseButtonPress) {
                // A press is not swallowed, so it still reaches the list, which does the
                // selecting.
                OnListClick(row);
            } else {
                OnDoubleClick(row);
                // The double click ends here: it has been handled, and the list does not act on it
                // as well.
                return true;
            }
        }
    }
    return CColourDialogEx::eventFilter(watched, event);
}

// Any clicked row brings up "Deactivate", not just the active one; a click on the empty area hides
// it.
void CActivationListDlg::OnListClick(int row) { deactivate_->setVisible(row >= 0); }

// When activation fails the dialog stays open, unlike OK, which then closes as cancelled.
void CActivationListDlg::OnDoubleClick(int row)
{
    if (row < 0)
        return;
    if (model_.Activate(row))
        accept();
}

void CActivationListDlg::OnOk()
{
    std::vector<int> selected;
    if (list_->GetSelectedItems(selected) == 0 || selected.empty()) {
        reject();
        return;
    }
    if (model_.Activate(selected.front()))
        accept();
    else
        reject();
}

void CActivationListDlg::OnDeactivate()
{
    // Takes effect at once, and neither OK nor Cancel brings the old activation back. With the
    // selection cleared, a following OK finds no row and ends as cancelled.
    model_.Deactivate();
    list_->ClearSelection();
    deactivate_->setVisible(false);
}

CActivateRouteDlg::CActivateRouteDlg(ActivationContext& context, std::mutex* lock, std::function<void()> redraw,
                                     QWidget* parent)
    : CActivationListDlg(context, ActivationDialogModel::Kind::Routes, lock, std::move(redraw), parent)
{
}

CActivateWaypointDlg::CActivateWaypointDlg(ActivationContext& context, bool routeMode, std::mutex* lock,
                                           std::function<void()> redraw, QWidget* parent)
    : CActivationListDlg(context,
                         routeMode ? ActivationDialogModel::Kind::RoutePoints
                                   : ActivationDialogModel::Kind::DatabaseWaypoints,
                         lock, std::move(redraw), parent)
{
}

namespace {

int RunRouteDialog(ActivationCommandContext& c)
{
    CActivateRouteDlg dialog(c.activation, c.lock, c.redraw, c.parent);
    const int result = dialog.exec();
    // Runs whatever the result, because "Deactivate" followed by Cancel also changes the active
    // route.
    if (c.loadLegs)
        c.loadLegs();
    return result;
}

}  // namespace

int OnActivateRoute(ActivationCommandContext& c)
{
    // With one route or none there is nothing to choose. -1 differs from the dialog results 0
    // (rejected) and 1 (accepted).
    if (c.activation.routes.GetCount() <= 1)
        return -1;
    return RunRouteDialog(c);
}

int OnActivateRouteWaypoint(ActivationCommandContext& c)
{
    CRouteList& routes = c.activation.routes;
    // A null route at the active index means that none is active. The result of the route dialog
    // is not used, so the point dialog opens even after a cancel.
    if (routes.GetCount() > 1 && !routes.GetAt(routes.activeIndex))
        RunRouteDialog(c);
    CActivateWaypointDlg dialog(c.activation, true, c.lock, c.redraw, c.parent);
    return dialog.exec();
}

int OnActivateDatabaseWaypoint(ActivationCommandContext& c)
{
    // One waypoint is enough here, whereas the route command needs at least two routes.
    if (c.activation.waypoints.GetCount() < 1)
        return -1;
    CActivateWaypointDlg dialog(c.activation, false, c.lock, c.redraw, c.parent);
    return dialog.exec();
}
