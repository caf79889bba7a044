/*
 * Shows the lists from which the active route or waypoint is picked and passes the choice to the
 * model held by the derived dialog. The base constructor creates and connects the widgets; the
 * derived constructor then calls Build with the model's rows. OK and a double click reach the
 * model through ActivateRow and close the dialog, while Deactivate reaches it through
 * DeactivateActive and leaves the dialog open. ActivateRoute runs the route dialog and saves the
 * settings after it is accepted.
 */
#include "libs/tessaly/qt/ActivationDlgs.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "controls/ListCtrl.h"
#include "foundation/RegisteredMessages.h"
#include "libs/tessaly/RouteEditing.h"
#include "platform/qt/MessagePosting.h"

namespace tessaly {

namespace {

// Tells the host's window to redraw its chart; posted, so the dialog never waits for it.
std::function<void()> RefreshChartOf(QWidget* window)
{
    // Without a window the result is an empty std::function, which throws if called, so its holder
    // has to test it first.
    if (!window)
        return {};
    // QPointer turns null when the widget is destroyed, so a refresh requested after that does
    // nothing instead of using a dead window.
    QPointer<QWidget> target(window);
    return [target] {
        if (target)
            platform::qt::PostRegisteredMessage(target.data(), UM_REFRESHT_CHART, 0, 0);
    };
}

}  // namespace

// Leaves the table empty: the model is a member of the derived class and doesn't exist yet while
// this runs, so each derived constructor has to call Build itself.
CActivationDlgBase::CActivationDlgBase(int templateId, const char* title, QWidget* parent)
    : CColourDialogEx(templateId, parent)
{
    setWindowTitle(QString::fromLatin1(title));
    m_listCtrl = new CMyListCtrl(this);
    m_listCtrl->setObjectName(QStringLiteral("7101"));
    m_listCtrl->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listCtrl->setShowGrid(true);
    auto* ok = new CColourButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new CColourButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    m_deactivate = new CColourButton(QStringLiteral("Deactivate"), this);
    m_deactivate->setObjectName(QStringLiteral("7386"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_deactivate);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_listCtrl, 1);
    layout->addLayout(buttons);
    resize(460, 360);

    // OK goes through OnOK and not straight to accept, because the selected row must be activated
    // before the dialog closes.
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_deactivate, &QPushButton::clicked, this, [this] { OnDeactivate(); });
    connect(m_listCtrl, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { OnListClick(index.isValid()); });
    connect(m_listCtrl, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            OnListDoubleClick(index.row());
    });
}

// Fills the table and marks the active row. Each row needs at least one cell, since the first is
// read without a check. A negative activeRow means nothing is active: no row is selected and
// Deactivate is hidden.
void CActivationDlgBase::Build(const std::vector<std::string>& columns, const std::vector<std::vector<std::string>>& rows,
                               int activeRow)
{
    for (const std::string& column : columns)
        m_listCtrl->AddColumn(column);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The remaining cells go to the index the list returns, not to r, so they stay with their
        // own row wherever the list put it.
        const int item = m_listCtrl->InsertItem(static_cast<int>(r), rows[r][0]);
        for (std::size_t c = 1; c < rows[r].size(); ++c)
            m_listCtrl->SetItemText(item, static_cast<int>(c), rows[r][c]);
    }
    m_listCtrl->AutoSizeColumns(false);
    if (activeRow >= 0) {
        m_listCtrl->SelectItem(activeRow, true);
        m_listCtrl->scrollTo(m_listCtrl->model()->index(activeRow, 0));
    } else {
        m_deactivate->hide();
    }
}

void CActivationDlgBase::OnListClick(bool onRow)
{
    m_deactivate->setVisible(onRow);
}

void CActivationDlgBase::OnListDoubleClick(int row)
{
    ActivateRow(row);
    accept();
}

void CActivationDlgBase::OnOK()
{
    std::vector<int> selected;
    // Ending as cancelled also makes ActivateRoute return false without saving.
    if (m_listCtrl->GetSelectedItems(selected) == 0 || selected.empty()) {
        reject();
        return;
    }
    ActivateRow(selected.front());
    accept();
}

// Deactivates at once but keeps the dialog open. As the selection is cleared too, OK then ends as
// cancelled until another row is picked.
void CActivationDlgBase::OnDeactivate()
{
    DeactivateActive();
    m_listCtrl->ClearSelection();
    m_listCtrl->setFocus();
    m_deactivate->hide();
}

CActivateRouteDlg::CActivateRouteDlg(QWidget* window, CRouteList* routes, CWaypointList* waypoints, QWidget* parent)
    : CActivationDlgBase(RouteActivation::kTemplateId, "Activate Route", parent),
      m_model(routes, waypoints, RefreshChartOf(window))
{
    // Has to run in the body, when m_model is constructed and can supply its rows.
    Build({"Index", "Name"}, m_model.Rows(), m_model.ActiveRow());
}

CActivateWaypointDlg::CActivateWaypointDlg(QWidget* window, WaypointActivation::Mode mode, CRouteList* routes,
                                           CWaypointList* waypoints, QWidget* parent)
    : CActivationDlgBase(WaypointActivation::kTemplateId, "Activate Waypoint", parent),
      m_model(mode, routes, waypoints, RefreshChartOf(window))
{
    Build({"Index", "Name", "Latitude", "Longitude"}, m_model.Rows(), m_model.ActiveRow());
}

// Returns true only when the dialog ended with OK, and then saves the settings of both lists;
// either list may be null and is skipped.
bool ActivateRoute(CWnd* window, CRouteList* routes, CWaypointList* waypoints)
{
    CActivateRouteDlg dialog(window, routes, waypoints);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (waypoints)
        waypoints->SaveSettings();
    if (routes)
        routes->SaveSettings();
    return true;
}

}  // namespace tessaly
