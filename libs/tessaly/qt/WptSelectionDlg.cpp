/*
 * Lets the user pick waypoints from one list and arrange them as route points in another. The
 * handlers pass the selected rows to the model, refill the route list from it and finish in
 * UpdateButtons, which decides from both selections which buttons show. AddWaypointsToRoute runs
 * the window on a copy of the route, so the caller's route changes on OK and not otherwise.
 */
#include "libs/tessaly/qt/WptSelectionDlg.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/ListCtrl.h"
#include "libs/tessaly/qt/ReportLists.h"
#include "libs/tessaly/WaypointExports.h"
#include "platform/qt/Text1252.h"

namespace tessaly {

namespace {

const std::vector<std::string> kColumns = {"Name", "Latitude", "Longitude"};

}  // namespace

CWptSelectionDlg::CWptSelectionDlg(CRoute* route, QWidget* parent)
    : CColourDialogEx(WaypointSelection::kTemplateId, parent), m_model(route)
{
    setWindowTitle(QStringLiteral("Create Route From Waypoint Database"));
    m_waypointList = MakeReportList(this, "1070", kColumns);
    m_routeList = MakeReportList(this, "1071", kColumns);
    // The object name is the control's number as text, the same number noted beside the member in
    // the header.
    const auto button = [this](const char* text, const char* id) {
        auto* made = new CColourButton(QString::fromLatin1(text), this);
        made->setObjectName(QString::fromLatin1(id));
        return made;
    };
    m_add = button(">>", "15");
    m_remove = button("<<", "14");
    m_up = button("Up", "12");
    m_down = button("Down", "16");
    m_ok = button("Ok", "1");
    CColourButton* cancel = button("Cancel", "2");
    auto* routeName = new QLabel(platform::qt::FromWindows1252(m_model.RouteName()), this);
    routeName->setObjectName(QStringLiteral("1086"));

    auto* databaseText = new QLabel(QStringLiteral("Waypoint Database:"), this);
    databaseText->setObjectName(QStringLiteral("1084"));
    auto* routeText = new QLabel(QStringLiteral("Route:"), this);
    routeText->setObjectName(QStringLiteral("1085"));
    auto* left = new QVBoxLayout;
    left->addWidget(databaseText);
    left->addWidget(m_waypointList, 1);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    // The stretches above and below keep this column of buttons centred between the lists.
    for (QWidget* widget : {static_cast<QWidget*>(m_up), static_cast<QWidget*>(m_add),
                            static_cast<QWidget*>(m_remove), static_cast<QWidget*>(m_down)})
        middle->addWidget(widget);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    auto* title = new QHBoxLayout;
    title->addWidget(routeText);
    title->addWidget(routeName, 1);
    right->addLayout(title);
    right->addWidget(m_routeList, 1);
    auto* sides = new QHBoxLayout;
    sides->addLayout(left, 1);
    sides->addLayout(middle);
    sides->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sides, 1);
    layout->addLayout(buttons);
    resize(720, 420);

    FillReportList(m_waypointList, m_model.WaypointRows());
    // Nothing is selected yet, so these start hidden, Ok included; the first click in either list
    // reaches UpdateButtons, which shows those that apply. Cancel is left out and stays visible.
    for (QWidget* widget : {static_cast<QWidget*>(m_up), static_cast<QWidget*>(m_add),
                            static_cast<QWidget*>(m_remove), static_cast<QWidget*>(m_down),
                            static_cast<QWidget*>(m_ok)})
        widget->hide();

    connect(m_waypointList, &QAbstractItemView::clicked, this, [this] { OnWaypointListClick(); });
    connect(m_routeList, &QAbstractItemView::clicked, this, [this] { OnRouteListClick(); });
    // The click handler goes first so that the other list's selection is gone and the buttons are
    // right before the row is added.
    connect(m_waypointList, &QAbstractItemView::doubleClicked, this, [this] {
        OnWaypointListClick();
        OnAdd();
    });
    connect(m_routeList, &QAbstractItemView::doubleClicked, this, [this] {
        OnRouteListClick();
        OnRemove();
    });
    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_up, &QPushButton::clicked, this, [this] { OnUp(); });
    connect(m_down, &QPushButton::clicked, this, [this] { OnDown(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void CWptSelectionDlg::FillRouteList()
{
    FillReportList(m_routeList, m_model.RouteRows());
}

void CWptSelectionDlg::UpdateButtons()
{
    // Reads the selections as they stand now, so callers change rows and selection first and call
    // this last.
    const WaypointSelection::Buttons shown = m_model.ButtonsFor(SelectedRows(m_waypointList), SelectedRows(m_routeList));
    m_add->setVisible(shown.add);
    m_remove->setVisible(shown.remove);
    m_up->setVisible(shown.up);
    m_down->setVisible(shown.down);
    m_ok->setVisible(shown.ok);
}

void CWptSelectionDlg::OnWaypointListClick()
{
    // Clearing the other list leaves a selection on one side at most, so the buttons refer to a
    // single list.
    m_routeList->ClearSelection();
    UpdateButtons();
}

void CWptSelectionDlg::OnRouteListClick()
{
    m_waypointList->ClearSelection();
    UpdateButtons();
}

void CWptSelectionDlg::OnAdd()
{
    // The selected rows are read before the selection is cleared below. The model answers with the
    // waypoint row to select next, or a negative number for none; with the focus set there, the
    // user can go on adding from the keyboard.
    const int next = m_model.Add(SelectedRows(m_waypointList));
    FillRouteList();
    m_waypointList->ClearSelection();
    if (next >= 0) {
        m_waypointList->SelectItem(next, true);
        m_waypointList->setFocus();
    }
    UpdateButtons();
}

void CWptSelectionDlg::OnRemove()
{
    // The rows must be taken before the refill, as the row numbers refer to the list as it was
    // shown.
    m_model.Remove(SelectedRows(m_routeList));
    FillRouteList();
    m_routeList->ClearSelection();
    UpdateButtons();
}

void CWptSelectionDlg::OnUp()
{
    MoveSelected(&WaypointSelection::Up);
}

void CWptSelectionDlg::OnDown()
{
    MoveSelected(&WaypointSelection::Down);
}

void CWptSelectionDlg::MoveSelected(int (WaypointSelection::*move)(int))
{
    const std::vector<int> rows = SelectedRows(m_routeList);
    // Exactly one row can move: with rows 2 and 4 selected the size is 2, moved becomes -1 and the
    // list, selection and buttons stay as they are. A negative answer from the model ends it the
    // same way.
    const int moved = rows.size() == 1 ? (m_model.*move)(rows.front()) : -1;
    if (moved < 0)
        return;
    // The refill comes before the selection because moved counts rows in the new order.
    FillRouteList();
    m_routeList->ClearSelection();
    m_routeList->SelectItem(moved, true);
    UpdateButtons();
}

void CWptSelectionDlg::OnOK()
{
    // The model finishes before accept ends exec, since AddWaypointsToRoute copies the route as
    // soon as exec returns.
    m_model.Ok();
    accept();
}

// Returns -1 without a route, 1 after OK and 2 when the window was cancelled or closed.
int AddWaypointsToRoute(CRoute* route)
{
    if (!route)
        return -1;
    // Declared before the dialog, which keeps a pointer to it, so it is destroyed after the
    // dialog. On Cancel it is simply dropped.
    CRoute working;
    working = *route;
    CWptSelectionDlg dialog(&working);
    const int result = dialog.exec() == QDialog::Accepted ? 1 : 2;
    if (result == 1)
        *route = working;
    return result;
}

}  // namespace tessaly
