/*
 * Lets the user pick waypoints from a route, chosen by database and name, and edit the waypoint
 * list they are extracted to. The dialog holds little state of its own: a handler passes the
 * selected row numbers to m_model, refills the tables that changed and selects the row the model
 * returns. UpdateButtons then asks the model which buttons suit the selection. Clicking in one
 * list clears the other, so the buttons refer to one side. The model's Ok or Cancel ends the work
 * before the dialog closes.
 */
#include "libs/tessaly/qt/ExtractWaypointsDlg.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "controls/ListCtrl.h"
#include "libs/tessaly/qt/ReportLists.h"
#include "outside/buoys/Buoys.h"
#include "libs/tessaly/WaypointExports.h"
#include "libs/tessaly/qt/WidgetText.h"
#include "platform/qt/Text1252.h"

namespace tessaly {

// Builds the controls, opens the model, fills the choices and tables from it, and connects the
// handlers last. Both tables take their columns from the model, so the rows it delivers must match
// them.
CExtractWaypointsDlg::CExtractWaypointsDlg(CWaypointList* waypoints, CDatum* datum, QWidget* parent)
    : CColourDialogEx(WaypointExtraction::kTemplateId, parent), m_model(waypoints, datum)
{
    setWindowTitle(QStringLiteral("Extract Waypoints"));
    m_databaseBox = new QComboBox(this);
    m_databaseBox->setObjectName(QStringLiteral("7444"));
    m_routeBox = new QComboBox(this);
    m_routeBox->setObjectName(QStringLiteral("7395"));
    m_routeCount = new QLabel(this);
    m_routeCount->setObjectName(QStringLiteral("7443"));
    m_routeList = MakeReportList(this, "1071", m_model.Columns());
    m_waypointName = new QLabel(this);
    m_waypointName->setObjectName(QStringLiteral("7441"));
    m_waypointCount = new QLabel(this);
    m_waypointCount->setObjectName(QStringLiteral("7442"));
    m_waypointList = MakeReportList(this, "1070", m_model.Columns());
    // The images live in a member because the list is given their address, and a local would be
    // gone when the constructor ends.
    m_images = SymbolImages(BUOYS_WAYPOINT);
    m_waypointList->SetImageList(&m_images);
    const auto button = [this](const char* text, const char* id) {
        auto* made = new CColourButton(QString::fromLatin1(text), this);
        made->setObjectName(QString::fromLatin1(id));
        return made;
    };
    m_up = button("Up", "12");
    m_remove = button("Remove", "14");
    m_add = button("Add", "15");
    m_down = button("Down", "16");
    m_ok = button("OK", "1");
    CColourButton* cancel = button("Cancel", "2");

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Route"), this));
    left->addWidget(m_databaseBox);
    left->addWidget(m_routeBox);
    left->addWidget(m_routeCount);
    left->addWidget(m_routeList, 1);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    for (QWidget* widget : {static_cast<QWidget*>(m_up), static_cast<QWidget*>(m_add),
                            static_cast<QWidget*>(m_remove), static_cast<QWidget*>(m_down)})
        middle->addWidget(widget);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Waypoint File"), this));
    right->addWidget(m_waypointName);
    right->addWidget(m_waypointCount);
    right->addWidget(m_waypointList, 1);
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
    resize(760, 420);

    m_waypointName->setText(platform::qt::FromFileName(m_model.WaypointDatabaseName()));
    // Open comes before the fills below, which read the databases, routes and rows from the model.
    m_model.Open();
    {
        const QSignalBlocker block(m_databaseBox);
        for (const std::string& title : m_model.Databases())
            m_databaseBox->addItem(Text(title));
        // With no databases the index is -1, which leaves the box without a choice.
        m_databaseBox->setCurrentIndex(m_model.Databases().empty() ? -1 : m_model.DatabaseIndex());
    }
    FillRouteChoice();
    FillWaypointTable();
    FillRouteTable();
    // Nothing is selected yet, so these five start hidden and UpdateButtons brings them out as the
    // model allows. Cancel is left visible as the way out.
    for (QWidget* widget : {static_cast<QWidget*>(m_up), static_cast<QWidget*>(m_add),
                            static_cast<QWidget*>(m_remove), static_cast<QWidget*>(m_down),
                            static_cast<QWidget*>(m_ok)})
        widget->hide();

    // Connected after the first fill, so setting up the boxes can't run the change handlers.
    connect(m_databaseBox, &QComboBox::currentIndexChanged, this, [this](int index) { OnDatabaseChanged(index); });
    connect(m_routeBox, &QComboBox::currentIndexChanged, this, [this](int index) { OnRouteChanged(index); });
    connect(m_routeList, &QAbstractItemView::clicked, this, [this] { OnRouteListClick(); });
    connect(m_waypointList, &QAbstractItemView::clicked, this, [this] { OnWaypointListClick(); });
    // A double click on a route row adds it, while one on a waypoint row does no more than a
    // single click, so nothing is removed by accident.
    connect(m_routeList, &QAbstractItemView::doubleClicked, this, [this] { OnAdd(); });
    connect(m_waypointList, &QAbstractItemView::doubleClicked, this, [this] { OnWaypointListClick(); });
    // Moving into a list (a click or Tab) leaves only its own selection.
    ConnectFocusIn(m_routeList, [this] { OnRouteListClick(); });
    ConnectFocusIn(m_waypointList, [this] { OnWaypointListClick(); });
    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_up, &QPushButton::clicked, this, [this] { OnUp(); });
    connect(m_down, &QPushButton::clicked, this, [this] { OnDown(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

// Signals are blocked because clear and addItem change the current index. Unblocked,
// OnRouteChanged would run in the middle of the fill and pass the model -1 and then 0, overwriting
// the RouteIndex that is read at the end.
void CExtractWaypointsDlg::FillRouteChoice()
{
    const QSignalBlocker block(m_routeBox);
    m_routeBox->clear();
    for (const std::string& name : m_model.RouteNames())
        m_routeBox->addItem(Text(name));
    m_routeBox->setCurrentIndex(m_model.RouteNames().empty() ? -1 : m_model.RouteIndex());
}

void CExtractWaypointsDlg::FillRouteTable()
{
    FillReportList(m_routeList, m_model.RouteRows());
    m_routeCount->setText(Text(m_model.RouteCount()));
}

// Rows and images come from separate calls and are matched by position, so both have to be taken
// from the same state of the model.
void CExtractWaypointsDlg::FillWaypointTable()
{
    FillReportList(m_waypointList, m_model.WaypointRows(), m_model.WaypointRowImages());
    m_waypointCount->setText(Text(m_model.WaypointCount()));
}

// The rules for the buttons lie in the model; this only passes it both selections and applies the
// answer. It must run after a change of selection or content, or the buttons would reflect the old
// state.
void CExtractWaypointsDlg::UpdateButtons()
{
    const WaypointExtraction::Buttons shown = m_model.ButtonsFor(SelectedRows(m_routeList), SelectedRows(m_waypointList));
    m_add->setVisible(shown.add);
    m_up->setVisible(shown.up);
    m_remove->setVisible(shown.remove);
    m_down->setVisible(shown.down);
    m_ok->setVisible(shown.ok);
}

// Makes row the sole selection of the waypoint list; a negative row leaves nothing selected and
// the focus where it was. The buttons come last because they depend on the new selection.
void CExtractWaypointsDlg::SelectWaypointRow(int row)
{
    m_waypointList->ClearSelection();
    if (row >= 0) {
        m_waypointList->SelectItem(row, true);
        m_waypointList->setFocus();
    }
    UpdateButtons();
}

// The model must switch first, since the route names and rows are read from it. FillRouteChoice
// blocks the route box's signal, so OnRouteChanged won't run and the route table has to be
// refilled here.
void CExtractWaypointsDlg::OnDatabaseChanged(int index)
{
    m_model.SelectDatabase(index);
    FillRouteChoice();
    FillRouteTable();
    UpdateButtons();
}

void CExtractWaypointsDlg::OnRouteChanged(int index)
{
    m_model.SelectRoute(index);
    FillRouteTable();
    UpdateButtons();
}

// Leaves the selection to the route list alone, so the model isn't asked about rows on both sides
// at once.
void CExtractWaypointsDlg::OnRouteListClick()
{
    m_waypointList->ClearSelection();
    UpdateButtons();
}

void CExtractWaypointsDlg::OnWaypointListClick()
{
    m_routeList->ClearSelection();
    UpdateButtons();
}

void CExtractWaypointsDlg::OnAdd()
{
    const std::vector<int> rows = SelectedRows(m_routeList);
    if (rows.empty())
        return;
    // Add returns the route row to select next, or a negative number for none. The route table
    // isn't refilled, so that number still fits the rows on show.
    const int next = m_model.Add(rows);
    FillWaypointTable();
    m_routeList->ClearSelection();
    if (next >= 0)
        m_routeList->SelectItem(next, true);
    UpdateButtons();
}

// Has no early return, unlike Up and Down: the table is refilled even if nothing was removed, and
// a negative row just clears the selection.
void CExtractWaypointsDlg::OnRemove()
{
    const int row = m_model.Remove(SelectedRows(m_waypointList));
    FillWaypointTable();
    SelectWaypointRow(row);
}

// A negative result means nothing moved, so table and selection stay as they are. Otherwise the
// refill comes before the selection, which would be lost with the old rows.
void CExtractWaypointsDlg::OnUp()
{
    const int row = m_model.Up(SelectedRows(m_waypointList));
    if (row < 0)
        return;
    FillWaypointTable();
    SelectWaypointRow(row);
}

// Mirrors OnUp, with the same meaning of a negative row.
void CExtractWaypointsDlg::OnDown()
{
    const int row = m_model.Down(SelectedRows(m_waypointList));
    if (row < 0)
        return;
    FillWaypointTable();
    SelectWaypointRow(row);
}

// A false from the model closes the dialog as rejected. The qualified call runs QDialog's own
// reject directly, without going through an override.
void CExtractWaypointsDlg::OnOK()
{
    if (m_model.Ok())
        accept();
    else
        QDialog::reject();
}

// The model is told to cancel before the dialog closes, and the caller then gets false.
void CExtractWaypointsDlg::OnCancel()
{
    m_model.Cancel();
    QDialog::reject();
}

// Runs the dialog modally and returns true only if OK was pressed and the model's Ok succeeded.
// Both pointers go to the model unchecked here and must stay valid until the dialog ends.
bool ExtractWaypointsFromRoute(CWaypointList* waypoints, CDatum* datum)
{
    CExtractWaypointsDlg dialog(waypoints, datum);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace tessaly
