/*
 * Shows a list of routes in a modal dialog and turns button, menu and mouse input into commands on
 * a RouteListDialogModel. The model does the route work and remembers one selected row, while the
 * list control holds the selection the user sees, which can span several rows. Most commands read
 * the control's selection, call the model and then rebuild the rows, after which the model's row
 * is selected again. A timer looks for removable drives and shows or hides the USB button.
 */
#include "libs/tessaly/qt/RouteListDlg.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QGridLayout>
#include <QStorageInfo>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/PopupMenu.h"
#include "foundation/FileHelpers.h"
#include "libs/tessaly/RouteEditing.h"
#include "libs/tessaly/qt/ExchangeImportDlgs.h"
#include "libs/tessaly/qt/LibraryEditControls.h"
#include "libs/tessaly/qt/ReportLists.h"
#include "outside/zadov/UsbStick.h"
#include "platform/qt/Text1252.h"

namespace tessaly {

CRouteListDlg::CRouteListDlg(CRouteList* list, CDatum* datum, CMagVar* magVar, CMagHdgDevnGraph* deviation,
                             CNP159* tides, CTidalDiamond* diamonds, QWidget* parent)
    : CColourDialogEx(RouteListDialogModel::kTemplateId, parent), m_model(list), m_list(list)
{
    // The lambda keeps copies of these pointers, so the objects behind them have to outlive the
    // dialog.
    m_model.editRoute = [=](CRoute* route) { EditRoute(route, datum, magVar, deviation, tides, diamonds); };
    importRoutes = [](CRouteList* routes) { return ImportRouteFromCSV(routes); };
    setWindowTitle(platform::qt::FromWindows1252(m_model.Title()));
    m_listCtrl = new CMyListCtrl(this);
    m_listCtrl->setObjectName(QStringLiteral("1071"));
    m_listCtrl->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listCtrl->setShowGrid(true);
    m_listCtrl->setContextMenuPolicy(Qt::CustomContextMenu);
    const auto& columns = RouteListDialogModel::Columns();
    m_listCtrl->AddColumn(columns[0], 0, 300);
    for (std::size_t c = 1; c < columns.size(); ++c)
        m_listCtrl->AddColumn(columns[c], 2, 50);

    struct ButtonDef {
        const char* text;
        const char* id;
        int command;
    };
    // The third value picks the handler: above 0 goes to RunCommand, 0 leaves the button disabled,
    // and -1 and -2 have handlers of their own.
    const ButtonDef defs[] = {{"&Properties", "352", 1}, {"&Display", "209", 2}, {"&Activate", "1069", 3},
                              {"New", "1023", 4},        {"&Add", "200", 5},     {"&Remove", "198", 6},
                              {"Duplicate", "1008", 0},  {"Import", "1000", 7},  {"Export to CSV", "7222", 8},
                              {"Copy to USB", "7221", -1}, {"Exit", "1", -2}};
    auto* buttons = new QGridLayout;
    int index = 0;
    for (const ButtonDef& def : defs) {
        auto* button = new CColourButton(QString::fromLatin1(def.text), this);
        button->setObjectName(QString::fromLatin1(def.id));
        // Six buttons to a row: "Import" has index 7, so it lands in row 1, column 1.
        buttons->addWidget(button, index / 6, index % 6);
        ++index;
        // A copy for the lambda to capture, since def only lasts for one pass of the loop.
        const int command = def.command;
        if (command > 0)
            connect(button, &QPushButton::clicked, this, [this, command] { RunCommand(command); });
        if (command == 2)
            m_display = button;
        if (command == 3)
            m_activate = button;
        if (command == -1) {
            m_usb = button;
            connect(button, &QPushButton::clicked, this, [this] { OnCopyToUsb(); });
        }
        if (command == -2)
            connect(button, &QPushButton::clicked, this, [this] { OnExit(); });
        // "Duplicate" has no command.
        if (command == 0)
            button->setEnabled(false);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_listCtrl, 1);
    layout->addLayout(buttons);
    resize(560, 420);
    // Has to come after the button loop, because filling the list also colours m_activate and
    // m_display.
    FillList();
    OnDrivesLooked(CountRemovableDrives());

    // Linux sends no device-change broadcast to a window: the drives are looked at every 2 s.
    m_drives = new QTimer(this);
    m_drives->setInterval(2000);
    connect(m_drives, &QTimer::timeout, this, [this] { OnDrivesLooked(CountRemovableDrives()); });
    m_drives->start();

    ConnectRowClicks(m_listCtrl, [this](int row) {
        // A click beside the rows hides "Copy to USB" until a row is clicked or a drive
        // comes or goes.
        if (row < 0) {
            m_usb->hide();
            return;
        }
        // Counts the drives afresh instead of using OnDrivesLooked, which does nothing while the
        // count is unchanged and so would leave a hidden button hidden.
        m_usb->setVisible(CountRemovableDrives() > 0);
        // The row must be stored first, as UpdateStateColours reads it back from the model.
        m_model.SetSelection(row);
        UpdateStateColours();
    });
    connect(m_listCtrl, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            RunCommand(1);
    });
    connect(m_listCtrl, &QWidget::customContextMenuRequested, this, [this](const QPoint&) {
        CPopupMenu menu(this);
        // Menu items carry the same command numbers as the buttons, so both end up in RunCommand.
        for (const RouteListMenuItem& item : m_model.ContextMenu(Selected())) {
            if (item.command == 2)
                menu.AppendCheckItem(item.command, platform::qt::FromWindows1252(item.text), item.checked);
            else
                menu.AppendItem(item.command, platform::qt::FromWindows1252(item.text));
        }
        // A result of 0 runs nothing.
        if (const int command = menu.Exec(QCursor::pos()))
            RunCommand(command);
    });
}

std::vector<int> CRouteListDlg::Selected() const
{
    std::vector<int> selected;
    m_listCtrl->GetSelectedItems(selected);
    return selected;
}

// Selects the model's single row again, so a selection of several rows shrinks to one. A row
// outside the list selects nothing: with 2 rows left, a stored row of 2 fails the range check.
void CRouteListDlg::RestoreSelection()
{
    m_listCtrl->ClearSelection();
    const int row = m_model.Selection();
    if (row >= 0 && row < m_listCtrl->GetItemCount()) {
        m_listCtrl->SelectItem(row, true);
        m_listCtrl->scrollTo(m_listCtrl->model()->index(row, 0));
        m_listCtrl->setFocus();
    }
}

void CRouteListDlg::UpdateStateColours()
{
    if (m_model.ActivateIsGreen())
        m_activate->SetGreenColours();
    else
        m_activate->SetBlueColours();
    // Without a route at the stored row there is no display state to show, and the button keeps
    // its colours.
    if (m_list && m_list->GetAt(m_model.Selection())) {
        if (m_model.DisplayIsGreen())
            m_display->SetGreenColours();
        else
            m_display->SetBlueColours();
    }
}

// Rebuilds the control from the model. Each row must supply at least five cells, 0 to 4. The
// selection is restored last because it needs the new rows in place.
void CRouteListDlg::FillList()
{
    m_listCtrl->DeleteAllItems();
    const auto rows = m_model.Rows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int item = m_listCtrl->InsertItem(static_cast<int>(r), rows[r][0]);
        for (int c = 1; c < 5; ++c)
            m_listCtrl->SetItemText(item, c, rows[r][static_cast<std::size_t>(c)]);
    }
    RestoreSelection();
    UpdateStateColours();
}

void CRouteListDlg::RunCommand(int command)
{
    const std::vector<int> selected = Selected();
    switch (command) {
    case 1:
        // With several rows selected, only the first one is edited.
        if (!selected.empty() && m_model.editRoute && m_list)
            m_model.editRoute(m_list->GetAt(selected.front()));
        FillList();
        break;
    case 2:
        m_model.ToggleDisplay(selected);
        FillList();
        break;
    case 3:
        m_model.Activate(selected);
        FillList();
        break;
    case 4:
        if (m_model.NewRoute())
            FillList();
        break;
    case 5:
        hide();
        if (m_model.AddDatabase())
            FillList();
        show();
        break;
    case 6:
        if (!selected.empty()) {
            m_model.Remove(selected);
            FillList();
        }
        break;
    case 7:
        if (importRoutes && importRoutes(m_list))
            FillList();
        break;
    case 8:
        m_model.ExportCsv(selected);
        // Exporting leaves the rows as they are, so only the selection is set again.
        RestoreSelection();
        break;
    default:
        break;
    }
}

void CRouteListDlg::OnCopyToUsb()
{
    const std::vector<int> selected = Selected();
    std::string drive;
    // The selection is tested first, so the user is not asked for a stick when there is nothing to
    // copy.
    if (selected.empty() || !GetUsbStick(drive, this))
        return;
    const QStorageInfo volume(platform::qt::FromFileName(drive));
    m_model.CopyToUsb(selected, drive, volume.displayName().toStdString());
}

void CRouteListDlg::OnExit()
{
    m_model.Exit();
    accept();
}

void CRouteListDlg::OnDrivesLooked(int removableDrives)
{
    // Acts only when the watch reports a change. With one drive plugged in throughout, the 2 s
    // timer therefore doesn't bring back a button that a click beside the rows has hidden.
    if (m_driveWatch.Changed(removableDrives))
        m_usb->setVisible(removableDrives > 0);
}

// Blocks until the dialog is closed. The dialog works directly on the caller's list.
void EditRouteList(CRouteList* routes, CDatum* datum, CMagVar* magVar, CMagHdgDevnGraph* deviation, CNP159* tides,
                   CTidalDiamond* diamonds)
{
    CRouteListDlg dialog(routes, datum, magVar, deviation, tides, diamonds);
    dialog.exec();
}

}  // namespace tessaly
