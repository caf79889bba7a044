/*
 * Shows the boundaries in a table with a column of buttons, while the model decides on the rows,
 * the current row and which buttons apply. A command handler passes the selected rows to the
 * model, then calls Fill to rebuild the table and Reselect to restore the selection from the
 * model's current row. Reselect ends with UpdateButtons, so the buttons follow the selection. The
 * context menu leads to the same handlers through RunCommand.
 */
#include "libs/tessaly/qt/BoundaryListDlg.h"

#include <QHBoxLayout>
#include <QPrinter>
#include <QVBoxLayout>

#include "controls/ListCtrl.h"
#include "foundation/DateTimeText.h"
#include "routes/qt/TablePrinting.h"
#include "libs/tessaly/BoundaryExports.h"
#include "libs/tessaly/qt/ExchangeImportDlgs.h"
#include "libs/tessaly/qt/ReportLists.h"
#include "platform/qt/Text1252.h"

namespace tessaly {

// The model edits a boundary through the callback given here, which opens the property sheet, so
// the model itself needs no widgets.
CBoundaryListDlg::CBoundaryListDlg(CBoundaryList* list, bool alarmOptions, QWidget* parent)
    : CColourDialogEx(BoundaryListDialog::kTemplateId, parent),
      m_model(list, alarmOptions, [](CBoundary& boundary, bool options) { return EditBoundary(&boundary, options); })
{
    setWindowTitle(platform::qt::FromWindows1252(m_model.Caption()));
    // Makes this window the parent of the questions the model asks.
    m_model.SetQuestionParent(this);
    m_list = MakeReportList(this, "144", m_model.Columns(), kCentredColumns);
    // The order counts: index 0 is the cross for no and index 1 the tick for yes, and the model's
    // RowImages choose by these numbers. The list gets the address of a member, which lasts as
    // long as the dialog.
    m_images = {CrossImage(), TickImage()};
    m_list->SetImageList(&m_images);
    const auto button = [this](const char* text, const char* id) {
        auto* made = new CColourButton(QString::fromLatin1(text), this);
        made->setObjectName(QString::fromLatin1(id));
        return made;
    };
    m_properties = button("&Properties", "352");
    m_display = button("&Display", "209");
    m_alarm = button("Vessel Alarm", "1046");
    m_logAIS = button("Log AIS", "1045");
    CColourButton* add = button("&Add", "200");
    m_remove = button("&Remove", "198");
    CColourButton* import = button("Import", "1000");
    m_print = button("Print", "353");
    CColourButton* exit = button("Exit", "1");
    auto* buttons = new QVBoxLayout;
    for (QWidget* widget : {static_cast<QWidget*>(m_properties), static_cast<QWidget*>(m_display),
                            static_cast<QWidget*>(m_alarm), static_cast<QWidget*>(m_logAIS), static_cast<QWidget*>(add),
                            static_cast<QWidget*>(m_remove), static_cast<QWidget*>(import),
                            static_cast<QWidget*>(m_print)})
        buttons->addWidget(widget);
    buttons->addStretch();
    buttons->addWidget(exit);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(560, 360);
    // Rows must exist before one can be selected, and Reselect also gives the buttons their first
    // state, so both run once before the window is shown.
    Fill();
    Reselect();

    connect(m_list, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { OnClick(index.row()); });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { OnProperties(); });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint&) {
        // Zero means that no menu entry was chosen.
        if (const int command = ExecListMenu(this, ContextMenu()))
            RunCommand(command);
    });
    connect(m_print, &QPushButton::clicked, this, [this] { OnPrint(); });
    connect(m_properties, &QPushButton::clicked, this, [this] { OnProperties(); });
    connect(m_display, &QPushButton::clicked, this, [this] { OnDisplay(); });
    connect(m_alarm, &QPushButton::clicked, this, [this] { OnVesselAlarm(); });
    connect(m_logAIS, &QPushButton::clicked, this, [this] { OnLogAIS(); });
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(import, &QPushButton::clicked, this, [list] { ImportBoundary(list); });
    connect(exit, &QPushButton::clicked, this, [this] { accept(); });
}

void CBoundaryListDlg::Fill()
{
    FillReportList(m_list, m_model.Rows(), m_model.RowImages());
}

// Clears first, so that at most the model's current row ends up selected; a negative current row
// leaves nothing selected. The buttons come last because they depend on the selection.
void CBoundaryListDlg::Reselect()
{
    m_list->ClearSelection();
    if (m_model.CurrentRow() >= 0)
        m_list->SelectItem(m_model.CurrentRow(), true);
    UpdateButtons();
}

// Asks the model what fits the rows selected right now. Buttons that don't apply are hidden, not
// greyed, and Display and Log AIS also change between green and blue.
void CBoundaryListDlg::UpdateButtons()
{
    const BoundaryListDialog::Buttons shown = m_model.ButtonsFor(SelectedRows(m_list));
    m_alarm->setVisible(shown.alarm);
    m_logAIS->setVisible(shown.logAIS);
    m_properties->setVisible(shown.properties);
    m_display->setVisible(shown.display);
    m_remove->setVisible(shown.remove);
    m_print->setVisible(shown.print);
    if (shown.displayGreen)
        m_display->SetGreenColours();
    else
        m_display->SetBlueColours();
    if (shown.logAISGreen)
        m_logAIS->SetGreenColours();
    else
        m_logAIS->SetBlueColours();
}

// A click changes only the current row and the buttons, so the table isn't rebuilt.
void CBoundaryListDlg::OnClick(int row)
{
    m_model.Click(row);
    UpdateButtons();
}

// The selection is read before Fill, because the row numbers belong to the table as the user sees
// it. The handlers below that act on selected rows keep this order too.
void CBoundaryListDlg::OnProperties()
{
    m_model.Properties(SelectedRows(m_list));
    Fill();
    Reselect();
}

void CBoundaryListDlg::OnDisplay()
{
    m_model.Display(SelectedRows(m_list));
    Fill();
    Reselect();
}

void CBoundaryListDlg::OnVesselAlarm()
{
    m_model.VesselAlarm(SelectedRows(m_list));
    Fill();
    Reselect();
}

void CBoundaryListDlg::OnLogAIS()
{
    m_model.LogAIS(SelectedRows(m_list));
    Fill();
    Reselect();
}

// Needs no selection; the row selected afterwards is the one the model then names as current.
void CBoundaryListDlg::OnAdd()
{
    m_model.Add();
    Fill();
    Reselect();
}

// Row numbers from before the removal may no longer fit, so the selection comes from the model
// again and isn't carried over.
void CBoundaryListDlg::OnRemove()
{
    m_model.Remove(SelectedRows(m_list));
    Fill();
    Reselect();
}

std::vector<ListMenuItem> CBoundaryListDlg::ContextMenu() const
{
    return m_model.ContextMenu(SelectedRows(m_list));
}

// Sends a menu command to the handler its button uses, so both ways behave alike; unknown numbers
// do nothing.
void CBoundaryListDlg::RunCommand(int command)
{
    switch (command) {
    case BoundaryListDialog::kProperties: OnProperties(); break;
    case BoundaryListDialog::kDisplay: OnDisplay(); break;
    case BoundaryListDialog::kVesselAlarm: OnVesselAlarm(); break;
    case BoundaryListDialog::kLogAIS: OnLogAIS(); break;
    case BoundaryListDialog::kAdd: OnAdd(); break;
    case BoundaryListDialog::kRemove: OnRemove(); break;
    // The table is left as it was, imported boundaries or not (as the button does).
    case BoundaryListDialog::kImport: ImportBoundary(m_model.List()); break;
    case BoundaryListDialog::kPrint: OnPrint(); break;
    default: break;
    }
}

bool CBoundaryListDlg::PrintTable(QPrinter& printer) const
{
    // The leading :: is needed: inside the class the plain name finds this member, which takes
    // only a printer. Title and header come from the model, with the local time and date of
    // printing.
    return ::PrintTable(*m_list, printer, m_model.PrintTitle(),
                        m_model.PrintHeader(FormatLocalTime(1, false), FormatLocalDate(1)));
}

void CBoundaryListDlg::OnPrint()
{
    QPrinter printer;
    // Prints only if the printer question was confirmed.
    if (AskPrinterForTable(printer, this))
        PrintTable(printer);
}

// Runs the window modally and returns when it closes; a null list shows nothing. alarmOptions
// reaches the model and, through the edit callback, the sheet of each boundary edited from here.
void EditBoundaryList(CBoundaryList* list, bool alarmOptions)
{
    if (!list)
        return;
    CBoundaryListDlg dialog(list, alarmOptions);
    dialog.exec();
}

}  // namespace tessaly
