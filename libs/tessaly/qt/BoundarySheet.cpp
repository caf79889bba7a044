/*
 * Provides the property sheet for one boundary, with a General page and a Marks page, and the
 * functions that edit an existing boundary or add a new one. The General page loads its fields
 * from its model once and hands them back together in OnKillActive. The Marks page works command
 * by command: the model changes the marks, then the table is rebuilt and the current row selected
 * again. EditBoundary shows both pages over the same boundary and writes it after OK; AddBoundary
 * builds on that and puts the result in the list.
 */
#include "libs/tessaly/qt/BoundarySheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QPrinter>
#include <QVBoxLayout>

#include "controls/ColourPickerComboBox.h"
#include "controls/ColourPropertySheet.h"
#include "controls/ImagePickers.h"
#include "controls/UnitPickers.h"
#include "controls/ListCtrl.h"
#include "foundation/DateTimeText.h"
#include "foundation/DisplayMode.h"
#include "libs/tessaly/BoundaryExports.h"
#include "libs/tessaly/BoundaryListDialog.h"
#include "libs/tessaly/BoundaryMarksCsv.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/qt/LibraryColourControls.h"
#include "libs/tessaly/qt/ReportLists.h"
#include "libs/tessaly/qt/WidgetText.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"
#include "routes/qt/TablePrinting.h"

namespace tessaly {

// Creates the widgets, loads them from the model and connects the signals last, so that loading
// doesn't set off the handlers meant for the user's changes.
CBoundaryGeneralPP::CBoundaryGeneralPP(CBoundary* boundary, bool alarmOptions)
    : CColourPropertyPage(QStringLiteral("General"), nullptr, BoundaryGeneralPage::kTemplateId),
      m_model(boundary, alarmOptions)
{
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("315"));
    m_label = new QCheckBox(QStringLiteral("Label"), this);
    m_label->setObjectName(QStringLiteral("7161"));
    m_filled = new QCheckBox(QStringLiteral("Filled"), this);
    m_filled->setObjectName(QStringLiteral("254"));
    m_pattern = new CFillComboBoxEx(this);
    m_pattern->setObjectName(QStringLiteral("346"));
    m_colour = new CColourPickerComboBoxEx(this);
    m_colour->setObjectName(QStringLiteral("169"));
    m_display = new CDisplayModeComboBox(this);  // no datum: the four geographic modes
    m_display->setObjectName(QStringLiteral("1044"));
    m_symbol = new CVertexSymbolComboEx(this);
    m_symbol->setObjectName(QStringLiteral("1045"));
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("202"));
    auto* alarms = new QGroupBox(this);
    alarms->setObjectName(QStringLiteral("1009"));
    // Radio buttons with the same parent exclude each other, so both belong to the alarms group
    // and only one of entry and exit can be on.
    m_entry = new QRadioButton(QStringLiteral("Alarm On Vessel Entry"), alarms);
    m_entry->setObjectName(QStringLiteral("103"));
    m_exit = new QRadioButton(QStringLiteral("Alarm On Vessel Exit"), alarms);
    m_exit->setObjectName(QStringLiteral("106"));
    m_logAIS = new QCheckBox(QStringLiteral("Log AIS Targets on Entry andExit"), alarms);
    m_logAIS->setObjectName(QStringLiteral("7132"));
    auto* alarmLayout = new QVBoxLayout(alarms);
    alarmLayout->addWidget(m_entry);
    alarmLayout->addWidget(m_exit);
    alarmLayout->addWidget(m_logAIS);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), m_name);
    form->addRow(m_label);
    form->addRow(m_filled);
    form->addRow(QStringLiteral("Pattern:"), m_pattern);
    form->addRow(QStringLiteral("Colour:"), m_colour);
    auto* marks = new QGroupBox(QStringLiteral("Marks"), this);
    auto* marksForm = new QFormLayout(marks);
    marksForm->addRow(QStringLiteral("Display:"), m_display);
    marksForm->addRow(QStringLiteral("Symbol:"), m_symbol);
    form->addRow(marks);
    form->addRow(QStringLiteral("Description:"), m_description);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(alarms);

    const BoundaryGeneralPage::Fields fields = m_model.Open();
    // A null boundary gives colour 0 for the pattern and symbol lists.
    const std::uint32_t colour = boundary ? boundary->m_colour : 0;
    // The entries depend on the colour and must be there before an index can be selected.
    m_pattern->Fill(colour);
    // If this colour yields no entries, the list is filled for colour 0, so that the pattern index
    // below has something to select.
    if (m_pattern->count() == 0)
        m_pattern->Fill(0);
    m_pattern->setCurrentIndex(fields.pattern);
    m_colour->FillColours();
    m_colour->SelectIndex(fields.colour);
    m_filled->setChecked(fields.filled);
    // The toggled signal is connected only further down, so the first state has to be set by hand.
    m_pattern->setEnabled(fields.filled);
    m_entry->setChecked(fields.alarmOnEntry);
    m_exit->setChecked(!fields.alarmOnEntry);
    m_logAIS->setChecked(fields.logAIS);
    // Hiding the group doesn't change its controls: OnKillActive still reads them and returns the
    // loaded alarm values.
    alarms->setVisible(m_model.AlarmOptionsShown());
    m_name->setText(Text(fields.name));
    m_label->setChecked(fields.label);
    m_display->SelectMode(fields.displayMode);
    m_symbol->Fill(colour);
    m_symbol->setCurrentIndex(fields.symbolType);
    m_description->setPlainText(Text(fields.description));

    connect(m_filled, &QCheckBox::toggled, m_pattern, &QWidget::setEnabled);
    // Connected after SelectIndex above; otherwise loading the colour would already count as the
    // user picking one.
    connect(m_colour, &QComboBox::currentIndexChanged, this, [this] { OnColourChanged(); });
    connect(m_name, &QLineEdit::editingFinished, this, [this] { OnNameKillFocus(); });
}

// Checks the name when its field is left. An empty warning means that the name is accepted.
// Otherwise the warning is shown and the name the model holds is put back, except that an emptied
// field stays empty for the user to fill.
void CBoundaryGeneralPP::OnNameKillFocus()
{
    const std::string warning = m_model.CheckName(Bytes(m_name->text()));
    if (warning.empty())
        return;
    WarningMessage(warning, this, notifex::kWarningStyle);
    if (!m_name->text().isEmpty())
        m_name->setText(Text(m_model.Open().name));
}

// Rebuilds the pattern and symbol lists, whose entries depend on the colour.
void CBoundaryGeneralPP::OnColourChanged()
{
    // Stays set from here on, so going back to the first colour still counts as a pick when
    // OnKillActive passes it to the model.
    m_colourPicked = true;
    const std::uint32_t colour = BoundaryGeneralPage::EntryColour(m_colour->currentIndex());
    m_pattern->Fill(colour);
    // Filling replaces the entries, so the chosen symbol is remembered by index and selected again
    // afterwards.
    const int symbol = m_symbol->currentIndex();
    m_symbol->Fill(colour);
    m_symbol->setCurrentIndex(symbol);
}

// Collects every field from the widgets and hands them to the model in one call. It always returns
// true, so it never keeps the user on the page.
bool CBoundaryGeneralPP::OnKillActive()
{
    BoundaryGeneralPage::Fields fields;
    fields.name = Bytes(m_name->text());
    fields.description = Bytes(m_description->toPlainText());
    fields.label = m_label->isChecked();
    fields.filled = m_filled->isChecked();
    fields.pattern = m_pattern->currentIndex();
    fields.colour = m_colour->currentIndex();
    fields.colourPicked = m_colourPicked;
    fields.displayMode = m_display->currentIndex();
    fields.symbolType = m_symbol->currentIndex();
    fields.alarmOnEntry = m_entry->isChecked();
    fields.logAIS = m_logAIS->isChecked();
    m_model.KillActive(fields);
    return true;
}

// Keeps the boundary beside the model because export and printing use it directly. The model edits
// a mark through the callback, which returns true only when the mark dialog ended with OK.
CBoundaryMarksPP::CBoundaryMarksPP(CBoundary* boundary)
    : CColourPropertyPage(QStringLiteral("Marks"), nullptr, BoundaryMarksPage::kTemplateId), m_boundary(boundary),
      m_model(boundary, [](WptDef& mark) { return EditBoundaryMark(&mark); })
{
    m_model.SetQuestionParent(this);
    m_list = MakeReportList(this, "1023", {"Name", "Latitude", "Longitude"});
    const auto button = [this](const char* text, const char* id) {
        auto* made = new CColourButton(QString::fromLatin1(text), this);
        made->setObjectName(QString::fromLatin1(id));
        return made;
    };
    CColourButton* properties = button("Properties", "1026");
    CColourButton* add = button("Add", "1024");
    CColourButton* insert = button("Insert", "1044");
    CColourButton* remove = button("Remove", "1025");
    CColourButton* csv = button("Export to CSV", "1159");
    CColourButton* print = button("Print", "7143");
    auto* buttons = new QHBoxLayout;
    for (QWidget* widget : {static_cast<QWidget*>(properties), static_cast<QWidget*>(add),
                            static_cast<QWidget*>(insert), static_cast<QWidget*>(remove), static_cast<QWidget*>(csv),
                            static_cast<QWidget*>(print)})
        buttons->addWidget(widget);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    Fill();

    ConnectRowClicks(m_list, [this](int row) { OnClick(row); });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { OnProperties(); });
    connect(properties, &QPushButton::clicked, this, [this] { OnProperties(); });
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(insert, &QPushButton::clicked, this, [this] { OnInsert(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(csv, &QPushButton::clicked, this, [this] { OnExportToCsv(); });
    connect(print, &QPushButton::clicked, this, [this] { OnPrint(); });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint&) {
        // The menu depends only on how many rows are selected, not on which ones. A result of 0
        // means that nothing was chosen.
        if (const int command = ExecListMenu(this, BoundaryMarksPage::ContextMenu(
                                                      static_cast<int>(SelectedRows(m_list).size()))))
            RunCommand(command);
    });
}

// Rebuilding the table loses the selection, so Reselect belongs to every fill.
void CBoundaryMarksPP::Fill()
{
    FillReportList(m_list, m_model.Rows());
    Reselect();
}

void CBoundaryMarksPP::Reselect()
{
    m_list->ClearSelection();
    if (m_model.CurrentRow() >= 0)
        m_list->SelectItem(m_model.CurrentRow(), true);
}

// Records the row in the model, as Reselect later takes the selection from there.
void CBoundaryMarksPP::OnClick(int row)
{
    m_model.SetCurrentRow(row);
}

// The table is rebuilt only if the model reports true; otherwise rows and selection stay as they
// are. Insert, Properties and Remove follow the same rule.
void CBoundaryMarksPP::OnAdd()
{
    if (m_model.Add())
        Fill();
}

void CBoundaryMarksPP::OnInsert()
{
    if (m_model.Insert(SelectedRows(m_list)))
        Fill();
}

void CBoundaryMarksPP::OnProperties()
{
    if (m_model.Properties(SelectedRows(m_list)))
        Fill();
}

void CBoundaryMarksPP::OnRemove()
{
    if (m_model.Remove(SelectedRows(m_list)))
        Fill();
    // Clears the selection that Fill has just restored, so the Remove button leaves no row
    // selected. From the context menu, the Reselect that closes RunCommand selects the model's
    // current row again.
    m_list->ClearSelection();
}

void CBoundaryMarksPP::OnExportToCsv()
{
    // The marks come from the boundary itself and not from the table, so the selection has no
    // effect on what is exported.
    if (m_boundary)
        ExportBoundaryMarksToCsv(*m_boundary);
    Reselect();
}

bool CBoundaryMarksPP::PrintTable(QPrinter& printer) const
{
    // Without a boundary the table is still printed, with an empty name in the title and header.
    const std::string name = m_boundary ? m_boundary->m_name : std::string();
    return ::PrintTable(*m_list, printer, name,
                        BoundaryListDialog::PrintHeaderOf(name, FormatLocalTime(1, false), FormatLocalDate(1)));
}

void CBoundaryMarksPP::OnPrint()
{
    QPrinter printer;
    if (AskPrinterForTable(printer, this))
        PrintTable(printer);
}

// Runs the handler the matching button uses. Unlike the buttons, it then always selects the
// current row again, even after an unknown command.
void CBoundaryMarksPP::RunCommand(int command)
{
    switch (command) {
    case BoundaryMarksPage::kProperties: OnProperties(); break;
    case BoundaryMarksPage::kAdd: OnAdd(); break;
    case BoundaryMarksPage::kInsert: OnInsert(); break;
    case BoundaryMarksPage::kRemove: OnRemove(); break;
    case BoundaryMarksPage::kExportCsv: OnExportToCsv(); break;
    case BoundaryMarksPage::kPrint: OnPrint(); break;
    default: break;
    }
    Reselect();
}

// Returns true only after OK, when the boundary has also been written. A null boundary or a
// cancelled sheet returns false and writes nothing here.
bool EditBoundary(CBoundary* boundary, bool alarmOptions)
{
    if (!boundary)
        return false;
    CColourPropertySheet sheet(QStringLiteral("Boundary"));
    sheet.AddPage(new CBoundaryGeneralPP(boundary, alarmOptions));
    sheet.AddPage(new CBoundaryMarksPP(boundary));
    if (sheet.exec() != QDialog::Accepted)
        return false;
    WriteSaying(*boundary);
    return true;
}

// Creates a boundary, lets the user fill it in and adds it to the list. Until list->Add the new
// object belongs to this function, which is why a cancelled sheet has to delete it.
bool AddBoundary(CBoundaryList* list, bool alarmOptions)
{
    if (!list)
        return false;
    auto* boundary = new CBoundary;
    // Gives the new boundary its starting values before the pages read them.
    boundary->Reset();
    if (!EditBoundary(boundary, alarmOptions)) {
        delete boundary;
        return false;
    }
    // The title is made from the name, which is known only once the sheet has closed, and it must
    // be set before the boundary is written and added.
    TitleBoundaryFromName(*boundary);
    WriteSaying(*boundary);
    list->Add(boundary);
    // The list is written after Add, so that the stored list includes the new boundary.
    WriteSaying(*list);
    return true;
}

}  // namespace tessaly
