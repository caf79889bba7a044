/*
 * Shows the waypoint list as a table with a column of command buttons. Button, context menu and
 * double click lead to the same handlers, which pass the selected rows to a WaypointListDialog
 * model. As the table is only a picture of the model, a handler that changes something calls Fill,
 * which rebuilds the rows, selects the model's current row and sets the colours of the state
 * buttons. A timer looks at the removable drives and decides with the clicks whether Copy is
 * visible.
 */
#include "libs/tessaly/qt/WptListDlg.h"

#include <QHBoxLayout>
#include <QPrinter>
#include <QStorageInfo>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/ListCtrl.h"
#include "foundation/FileHelpers.h"
#include "outside/buoys/Buoys.h"
#include "outside/notifex/Notifex.h"
#include "outside/zadov/UsbStick.h"
#include "routes/qt/TablePrinting.h"
#include "libs/tessaly/WaypointExports.h"
#include "libs/tessaly/qt/ExchangeImportDlgs.h"
#include "libs/tessaly/qt/ReportLists.h"
#include "platform/qt/Text1252.h"

namespace tessaly {

// The model opens the property sheet through the callback given here, so it needs no knowledge of
// the widgets. The callback asks for all pages and passes the size on by address, so that a pick
// in the sheet reaches the model's variable.
CWptListDlg::CWptListDlg(CWaypointList* list, CDatum* datum, QWidget* parent)
    : CColourDialogEx(WaypointListDialog::kTemplateId, parent), m_waypoints(list), m_datum(datum),
      m_model(list, datum, [datum](CWaypoint& waypoint, bool fixed, int& size) {
          return EditWaypoint(&waypoint, fixed, true, datum, &size);
      })
{
    setWindowTitle(platform::qt::FromWindows1252(m_model.Caption()));
    m_list = MakeReportList(this, "1070", m_model.Columns(), kCentredColumns);
    m_images = SymbolImages(BUOYS_WAYPOINT);
    // The cross and the tick must follow the symbols in this order, since pictures go by index:
    // after 40 symbols the cross would be 40 and the tick 41. Adding a picture before them would
    // shift both.
    m_images.push_back(CrossImage());
    m_images.push_back(TickImage());
    m_list->SetImageList(&m_images);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    const auto button = [this](const char* text, const char* id) {
        auto* made = new CColourButton(QString::fromLatin1(text), this);
        made->setObjectName(QString::fromLatin1(id));
        return made;
    };
    CColourButton* properties = button("&Properties", "352");
    m_display = button("&Display", "209");
    CColourButton* display = m_display;
    m_activate = button("&Activate", "1069");
    CColourButton* add = button("&Add", "200");
    CColourButton* fresh = button("New", "1023");
    CColourButton* remove = button("&Remove", "198");
    CColourButton* import = button("Import", "1000");
    CColourButton* csv = button("Export to CSV", "7222");
    CColourButton* print = button("&Print", "353");
    m_copy = button("Copy", "7221");
    CColourButton* exit = button("Exit", "1");
    auto* buttons = new QVBoxLayout;
    for (QWidget* widget : {static_cast<QWidget*>(properties), static_cast<QWidget*>(display),
                            static_cast<QWidget*>(m_activate), static_cast<QWidget*>(fresh), static_cast<QWidget*>(add),
                            static_cast<QWidget*>(remove), static_cast<QWidget*>(import), static_cast<QWidget*>(csv),
                            static_cast<QWidget*>(print), static_cast<QWidget*>(m_copy)})
        buttons->addWidget(widget);
    buttons->addStretch();
    buttons->addWidget(exit);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(720, 400);
    Fill();
    // Looks at the drives right away, so that Copy does not wait for the first tick of the timer.
    OnDrivesLooked(CountRemovableDrives());

    // Linux sends no device-change broadcast to a window: the drives are looked at every 2 s.
    m_drives = new QTimer(this);
    m_drives->setInterval(2000);
    connect(m_drives, &QTimer::timeout, this, [this] { OnDrivesLooked(CountRemovableDrives()); });
    m_drives->start();

    ConnectRowClicks(m_list, [this](int row) { OnClick(row); });
    // The position of the click is not used: the menu is made for the rows selected at that
    // moment. A result of 0 runs nothing.
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint&) {
        if (const int command = ExecListMenu(this, ContextMenu()))
            RunCommand(command);
    });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { OnProperties(); });
    connect(properties, &QPushButton::clicked, this, [this] { OnProperties(); });
    connect(display, &QPushButton::clicked, this, [this] { OnDisplay(); });
    connect(m_activate, &QPushButton::clicked, this, [this] { OnActivate(); });
    connect(fresh, &QPushButton::clicked, this, [this] { OnNew(); });
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(import, &QPushButton::clicked, this, [this] { OnImport(); });
    connect(csv, &QPushButton::clicked, this, [this] { ExportToCSV(m_waypoints); });
    connect(print, &QPushButton::clicked, this, [this] { OnPrint(); });
    connect(m_copy, &QPushButton::clicked, this, [this] { OnCopy(); });
    connect(exit, &QPushButton::clicked, this, [this] { accept(); });
}

// Refilling does not keep the user's selection. Reselect puts back the model's current row alone,
// even if several rows were selected before.
void CWptListDlg::Fill()
{
    FillReportList(m_list, m_model.Rows(), m_model.RowImages());
    Reselect();
}

void CWptListDlg::Reselect()
{
    m_list->ClearSelection();
    // A negative current row means none, and the table is then left without a selection.
    if (m_model.CurrentRow() >= 0)
        m_list->SelectItem(m_model.CurrentRow(), true);
    UpdateStateButtons();
}

// Green stands for on and blue for off. The Activate button follows the model's own text, so its
// caption and colour cannot disagree; a change of the word "Deactivate" in the model has to be
// made here too. Without a current waypoint Display is blue.
void CWptListDlg::UpdateStateButtons()
{
    const bool active = m_model.ActivateText() == "Deactivate";
    m_activate->setText(QString::fromLatin1(m_model.ActivateText().c_str()));
    if (active)
        m_activate->SetGreenColours();
    else
        m_activate->SetBlueColours();
    const CWaypoint* current = m_waypoints ? m_waypoints->GetAt(m_model.CurrentRow()) : nullptr;
    if (current && current->m_display)
        m_display->SetGreenColours();
    else
        m_display->SetBlueColours();
}

void CWptListDlg::OnClick(int row)
{
    // A click on empty space hides "Copy" until a row is clicked or the drives change.
    if (row < 0) {
        // The model is not told of such a click, so its current row and the two state buttons stay
        // as they were.
        m_copy->hide();
        return;
    }
    // The drives are counted afresh because OnDrivesLooked leaves the button alone while the model
    // reports no change, and so would not bring back a Copy hidden by a click on empty space.
    m_copy->setVisible(CountRemovableDrives() > 0);
    m_model.Click(row);
    UpdateStateButtons();
}

std::vector<ListMenuItem> CWptListDlg::ContextMenu() const
{
    return m_model.ContextMenu(SelectedRows(m_list));
}

// Takes the command numbers of the model's context menu. A number not listed here is ignored.
void CWptListDlg::RunCommand(int command)
{
    switch (command) {
    case WaypointListDialog::kProperties: OnProperties(); break;
    case WaypointListDialog::kDisplay: OnDisplay(); break;
    case WaypointListDialog::kActivate: OnActivate(); break;
    case WaypointListDialog::kNew: OnNew(); break;
    case WaypointListDialog::kAdd: OnAdd(); break;
    case WaypointListDialog::kRemove: OnRemove(); break;
    case WaypointListDialog::kImport: OnImport(); break;
    case WaypointListDialog::kExportCsv: ExportToCSV(m_waypoints); break;
    case WaypointListDialog::kPrint: OnPrint(); break;
    default: break;
    }
}

bool CWptListDlg::PrintTable(QPrinter& printer) const
{
    // The leading :: is needed: inside the class the plain name finds this member, which hides the
    // free function.
    return ::PrintTable(*m_list, printer, m_model.PrintTitle(), {m_model.PrintHeader()});
}

void CWptListDlg::OnPrint()
{
    // Checked before the printer is asked for, so the user does not set one up for an empty table.
    if (m_list->GetItemCount() == 0) {
        ErrorMessage("No Data in Table", this, notifex::kErrorStyle);
        return;
    }
    QPrinter printer;
    if (AskPrinterForTable(printer, this))
        PrintTable(printer);
    // Reached after a cancelled printer dialog as well; the selection goes back to the model's
    // current row.
    Reselect();
}

void CWptListDlg::OnCopy()
{
    std::string drive;
    // The order of the tests matters: the user is asked for a stick only when there is a list with
    // something in it. If GetUsbStick returns false nothing is copied.
    if (!m_waypoints || m_waypoints->GetSize() == 0 || !GetUsbStick(drive, this))
        return;
    const QStorageInfo volume(platform::qt::FromFileName(drive));
    // CopyToDrive does the copying while the arguments are worked out; the message box then shows
    // the text it returns.
    MyMessageBox("Copy to USB Stick", m_model.CopyToDrive(drive, volume.displayName().toStdString()), this);
}

void CWptListDlg::OnDrivesLooked(int removableDrives)
{
    // The visibility is touched only when the model reports a change. Setting it at each tick
    // would undo, within 2 s, the hiding done by a click on empty space.
    if (m_model.DrivesChanged(removableDrives))
        m_copy->setVisible(removableDrives > 0);
}

void CWptListDlg::OnProperties()
{
    // The rows are read from the table before Fill rebuilds it and the selection is lost. Display,
    // Activate and Remove work in the same order.
    m_model.Properties(SelectedRows(m_list));
    Fill();
}

void CWptListDlg::OnDisplay()
{
    m_model.Display(SelectedRows(m_list));
    Fill();
}

void CWptListDlg::OnActivate()
{
    m_model.Activate(SelectedRows(m_list));
    Fill();
}

void CWptListDlg::OnNew()
{
    // New reports whether there is anything to show; if not, the table and its selection are left
    // as they are.
    if (m_model.New())
        Fill();
}

void CWptListDlg::OnAdd()
{
    // SelectWaypoint adds the waypoint and writes the list itself, and the database is then read
    // again. It returns false for a null list, so m_waypoints is not used in that case. The table
    // is refilled either way.
    if (SelectWaypoint(m_waypoints, m_datum))
        m_waypoints->ReadDatabase();
    Fill();
}

void CWptListDlg::OnRemove()
{
    // Row numbers from before the removal may no longer fit afterwards, so they are not kept
    // beyond this call.
    m_model.Remove(SelectedRows(m_list));
    Fill();
}

void CWptListDlg::OnImport()
{
    // No row is current afterwards: the table is refilled with none selected, and the state
    // buttons say so.
    if (m_model.Import([](CWaypointList* list) { return ImportWaypoints(list); }))
        Fill();
}

// Runs the dialog until it is closed. How it was closed is not passed on, so a caller can't tell
// from this call whether the list was changed.
void EditWaypointList(CWaypointList* list, CDatum* datum)
{
    if (!list)
        return;
    CWptListDlg dialog(list, datum);
    dialog.exec();
}

}  // namespace tessaly
