/*
 * Builds and runs the property sheet of one boundary: General, Marks and, when the datum has a
 * grid, Grid Marks. The pages share the boundary record that RunBoundarySheet passes in. General
 * gathers its fields in a page model and applies them when the page is left, while the mark pages
 * work through their model at once and refresh whenever they become active. Single marks are
 * edited by a replaceable function, by default the boundary mark sheet. SetBoundary must be called
 * on a page before it has anything to show.
 */
#include "routes/qt/BoundarySheet.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/ColourButton.h"
#include "controls/ColourPickerComboBox.h"
#include "controls/ColourPropertySheet.h"
#include "controls/ImagePickers.h"
#include "controls/ListCtrl.h"
#include "controls/PopupMenu.h"
#include "foundation/DateTimeText.h"
#include "foundation/DisplayMode.h"
#include "geodesy/Datum.h"
#include "platform/qt/Text1252.h"
#include "routes/BoundaryList.h"
#include "routes/qt/BoundaryMarkSheet.h"
#include "routes/qt/DialogResults.h"
#include "routes/qt/ListWindowView.h"
#include "routes/qt/TablePrinting.h"

namespace {

// Q and S convert between the Windows-1252 text of the boundary and the Unicode text of the
// widgets; text goes through Q to be shown and through S to be stored.
QString Q(const std::string& text) { return platform::qt::FromWindows1252(text); }
std::string S(const QString& text) { return platform::qt::ToWindows1252(text); }

// The one editor of the program, created at first use so that it can be set at any time, even
// during static initialisation. It is returned by reference so that the setter can replace it.
EditBoundaryMarkFn& MarkEditor()
{
    static EditBoundaryMarkFn editor;
    return editor;
}

}  // namespace

// An empty function brings back the default, because EditBoundary fills in the mark sheet when it
// finds none. EditBoundary takes a copy, so a sheet already open keeps the editor it started with.
void SetBoundaryMarkEditor(EditBoundaryMarkFn editor) { MarkEditor() = std::move(editor); }
EditBoundaryMarkFn GetBoundaryMarkEditor() { return MarkEditor(); }

// ---- General ----

CBoundaryGeneralPP::CBoundaryGeneralPP(QWidget* parent) : CColourPropertyPage(QStringLiteral("General"), parent, kTemplateId)
{
    name_ = new QLineEdit(this);
    filled_ = new QCheckBox(QStringLiteral("Filled"), this);
    pattern_ = new CFillComboBoxEx(this);
    colour_ = new CColourPickerComboBoxEx(this);
    entry_ = new QRadioButton(QStringLiteral("Alarm On Vessel Entry"), this);
    exit_ = new QRadioButton(QStringLiteral("Alarm On Vessel Exit"), this);
    logAis_ = new QCheckBox(QStringLiteral("Log AIS Targets on Entry and Exit"), this);
    label_ = new QCheckBox(QStringLiteral("Label"), this);
    description_ = new QPlainTextEdit(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Name:"), this), 0, 0);
    grid->addWidget(name_, 0, 1, 1, 2);
    grid->addWidget(filled_, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Pattern:"), this), 2, 0);
    grid->addWidget(pattern_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Colour:"), this), 3, 0);
    grid->addWidget(colour_, 3, 1);
    grid->addWidget(entry_, 4, 0, 1, 2);
    grid->addWidget(exit_, 5, 0, 1, 2);
    grid->addWidget(logAis_, 6, 0, 1, 2);
    grid->addWidget(label_, 7, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Description:"), this), 8, 0);
    grid->addWidget(description_, 9, 0, 1, 3);

    // The page watches the name field for its loss of focus, which is when the model looks at the
    // name.
    name_->installEventFilter(this);
    // `clicked` and `activated` come from the user and not from setChecked or a changed index, so
    // Load has to set the state of the pattern box itself.
    connect(filled_, &QCheckBox::clicked, this, &CBoundaryGeneralPP::OnFilledClicked);
    connect(colour_, qOverload<int>(&QComboBox::activated), this, &CBoundaryGeneralPP::OnColourChanged);
}

// Keeps the pointer for OnKillActive, so the boundary must live as long as the page is in use. A
// second call starts over with a new page model and drops edits not yet applied.
void CBoundaryGeneralPP::SetBoundary(CBoundary* boundary, const CBoundaryList* list)
{
    boundary_ = boundary;
    model_ = std::make_unique<BoundaryGeneralPageModel>(*boundary, list);
    Load();
}

void CBoundaryGeneralPP::Load()
{
    // The patterns are filled in the boundary's colour before the stored style is selected among
    // them.
    pattern_->Fill(model_->Colour());
    pattern_->SetFillStyle(model_->fillStyle);
    colour_->SelectIndex(model_->ColourIndex());
    filled_->setChecked(model_->filled);
    pattern_->setEnabled(model_->filled);
    entry_->setChecked(model_->alarmOnEntry);
    // Both radio buttons are set from the one flag. As siblings they exclude each other, so
    // OnKillActive reads only the entry button.
    exit_->setChecked(!model_->alarmOnEntry);
    logAis_->setChecked(model_->logAisTargets);
    name_->setText(Q(model_->name));
    label_->setChecked(model_->showLabel);
    description_->setPlainText(Q(model_->description));
}

bool CBoundaryGeneralPP::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == name_ && event->type() == QEvent::FocusOut)
        OnNameLeft();
    // The event is passed on in each case; the filter only observes, and the field still handles
    // its own loss of focus.
    return CColourPropertyPage::eventFilter(watched, event);
}

void CBoundaryGeneralPP::OnNameLeft()
{
    if (!model_)
        return;
    // The model answers with the name to show, which may differ from the typed one. The field is
    // written only when it does, since setText would also move the cursor and clear the undo
    // history. The test above is for a field left before SetBoundary.
    const std::string shown = model_->OnNameLeft(S(name_->text()));
    if (shown != S(name_->text()))
        name_->setText(Q(shown));
}

void CBoundaryGeneralPP::OnFilledClicked() { pattern_->setEnabled(filled_->isChecked()); }

void CBoundaryGeneralPP::OnColourChanged()
{
    if (!model_)
        return;
    // The colour goes to the model here and now, because OnKillActive does not read the colour
    // box. The patterns are then drawn again in the new colour.
    model_->ChooseColourIndex(colour_->currentIndex());
    pattern_->Fill(GetStandardColour(colour_->currentIndex()));
}

// Collects the fields in the page model and applies them to the boundary in one go. It never
// refuses: without a boundary there is nothing to store and the page may be left too.
bool CBoundaryGeneralPP::OnKillActive()
{
    if (!model_ || !boundary_)
        return true;
    // The style is stored even when "Filled" is off, so ticking it again later finds the earlier
    // pattern.
    model_->fillStyle = pattern_->GetFillStyle();
    model_->filled = filled_->isChecked();
    model_->alarmOnEntry = entry_->isChecked();
    model_->logAisTargets = logAis_->isChecked();
    model_->showLabel = label_->isChecked();
    model_->name = S(name_->text());
    model_->description = S(description_->toPlainText());
    model_->Apply(*boundary_);
    return true;
}

// ---- Marks ----

CBoundaryMarksPP::CBoundaryMarksPP(bool grid, QWidget* parent)
    : CColourPropertyPage(grid ? QStringLiteral("Grid Marks") : QStringLiteral("Marks"), parent, grid ? 534 : 503),
      grid_(grid)
{
    list_ = new CMyListCtrl(this);
    list_->SetControlId(1023);
    SetUpListWindowList(*list_);
    add_ = new CColourButton(QStringLiteral("Add"), this);
    properties_ = new CColourButton(QStringLiteral("Properties"), this);
    remove_ = new CColourButton(QStringLiteral("Remove"), this);
    print_ = new CColourButton(QStringLiteral("Print"), this);
    csv_ = new CColourButton(QStringLiteral("CSV Listing"), this);
    // A row of buttons kept to the left by the stretch, below a list that takes the remaining
    // height.
    auto* buttons = new QHBoxLayout;
    for (CColourButton* b : {add_, properties_, remove_, print_, csv_})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    connect(add_, &QPushButton::clicked, this, &CBoundaryMarksPP::OnAdd);
    connect(properties_, &QPushButton::clicked, this, &CBoundaryMarksPP::OnProperties);
    connect(remove_, &QPushButton::clicked, this, &CBoundaryMarksPP::OnRemove);
    connect(print_, &QPushButton::clicked, this, &CBoundaryMarksPP::OnPrint);
    connect(csv_, &QPushButton::clicked, this, &CBoundaryMarksPP::OnCsvListing);
    connect(list_, &QAbstractItemView::doubleClicked, this, &CBoundaryMarksPP::OnProperties);
    connect(list_, &QWidget::customContextMenuRequested, this, &CBoundaryMarksPP::OnContextMenu);
}

// Gives the page its boundary and builds the columns, which depend on the model and on whether
// this is the grid page. The slots do nothing before this call.
void CBoundaryMarksPP::SetBoundary(CBoundary* boundary, CDatum* datum, EditBoundaryMarkFn editMark)
{
    model_ = std::make_unique<BoundaryMarksPageModel>(*boundary, grid_, datum, std::move(editMark));
    // The columns are cleared first, so a second call does not append them again.
    list_->DeleteAllColumns();
    for (const std::string& column : model_->Columns())
        list_->AddColumn(column, column == "Name" ? 0 : 2);
    // The unique connection keeps a repeated SetBoundary from connecting the slot twice, which
    // would run it twice for each change.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CBoundaryMarksPP::OnSelectionChanged, Qt::UniqueConnection);
    Show();
}

void CBoundaryMarksPP::OnSetActive()
{
    // The other mark page or the General page may have changed the boundary.
    if (!model_)
        return;
    model_->Refresh();
    Show();
}

// Copies rows, selection and button states from the model, which must exist; the callers check
// that. Refilling changes the list's selection, so showing_ makes OnSelectionChanged ignore it,
// and the buttons are set here instead.
void CBoundaryMarksPP::Show()
{
    showing_ = true;
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < model_->RowCount(); ++r)
        rows.push_back(model_->Row(r));
    ShowTextRows(*list_, rows, model_->Selection());
    list_->AutoSizeColumns(true);
    showing_ = false;
    const auto b = model_->GetButtons();
    properties_->setEnabled(b.properties);
    remove_->setEnabled(b.remove);
}

// Passes the user's selection to the model and updates only the buttons. Calling Show from here
// would refill the list in the middle of the user's selecting.
void CBoundaryMarksPP::OnSelectionChanged()
{
    if (showing_ || !model_)
        return;
    model_->Select(SelectedListRows(*list_));
    const auto b = model_->GetButtons();
    properties_->setEnabled(b.properties);
    remove_->setEnabled(b.remove);
}

void CBoundaryMarksPP::OnAdd()
{
    // The model is tested first because a button can be pressed before SetBoundary. The list is
    // refilled only when the model reports a change; Properties and Remove work the same way.
    if (model_ && model_->Add())
        Show();
}

void CBoundaryMarksPP::OnProperties()
{
    if (model_ && model_->Properties())
        Show();
}

void CBoundaryMarksPP::OnRemove()
{
    if (model_ && model_->Remove())
        Show();
}

void CBoundaryMarksPP::OnContextMenu(const QPoint& position)
{
    if (!model_)
        return;
    CPopupMenu menu(this);
    for (const auto& item : model_->ContextMenu())
        menu.AppendItem(item.id, Q(item.text))->setEnabled(item.enabled);
    // The ids are those of the marks model: 1 is Add here, while in the boundary list window 1 is
    // Properties. The position is mapped from the list's viewport to the screen.
    switch (menu.Exec(list_->viewport()->mapToGlobal(position))) {
    case 1: OnAdd(); break;
    case 2: OnProperties(); break;
    case 3: OnRemove(); break;
    default: break;
    }
}

void CBoundaryMarksPP::OnPrint()
{
    if (!model_)
        return;
    QPrinter printer;
    // Nothing is printed when the printer question is not confirmed.
    if (!AskPrinterForTable(printer, this))
        return;
    // Two title lines: the boundary's name, then the time and the date with four spaces between
    // them.
    const std::vector<std::string> titles{model_->BoundaryName(),
                                          FormatLocalTime(1, false) + "    " + FormatLocalDate(1)};
    PrintTable(*list_, printer, model_->BoundaryName(), titles);
}

void CBoundaryMarksPP::OnCsvListing()
{
    if (model_)
        static_cast<void>(model_->WriteCsvListing());  // says where the listing went, or why not
}

// ---- The sheet ----

int EditBoundary(CBoundary& boundary, CBoundaryList& list, CDatum* datum, QWidget* parent,
                 const std::function<void(CColourPropertySheet&)>& sheetHook)
{
    // A null datum counts as one without a grid, as does datum type -1; the pointer is tested
    // before it is used.
    const bool grid = datum && datum->GetDatumType() != -1;
    EditBoundaryMarkFn editMark = GetBoundaryMarkEditor();
    // The datum and the parent are captured by value, so the function stays valid in the copies
    // the pages keep. It takes the mark first and the boundary second, the reverse of
    // EditBoundaryMark, and turns the result code into true for Ok.
    if (!editMark)
        editMark = [datum, parent](BoundaryMarkDef& mark, const CBoundary& owner) {
            return EditBoundaryMark(owner, mark, datum, parent) == kIdOk;
        };
    // This may run more than once for one call, so each run builds a fresh sheet and fresh pages
    // over the same working record. editMark is copied into the pages and not moved, because the
    // next page or run needs it again. The caption uses the caller's boundary, so it shows the
    // name from before the edits.
    return RunBoundarySheet(boundary, [&](CBoundary& working, int firstPage) {
        CColourPropertySheet sheet(Q("Boundary - " + boundary.name), parent, firstPage);
        auto* general = new CBoundaryGeneralPP;
        general->SetBoundary(&working, &list);
        auto* marks = new CBoundaryMarksPP(false);
        marks->SetBoundary(&working, datum, editMark);
        sheet.AddPage(general);
        sheet.AddPage(marks);
        // Both mark pages work on the same record; a mark changed on one appears on the other when
        // that page becomes active and refreshes.
        if (grid) {
            auto* gridMarks = new CBoundaryMarksPP(true);
            gridMarks->SetBoundary(&working, datum, editMark);
            sheet.AddPage(gridMarks);
        }
        // The sheet opens on General, and on Marks when it runs again for the missing marks,
        // whatever page it was left on last time.
        QTimer::singleShot(0, &sheet, [&sheet, firstPage] { sheet.SetActivePage(firstPage); });
        // Called after all pages are added and before exec blocks, the last moment for a caller to
        // reach the sheet or queue steps for it. It is called again for each further run.
        if (sheetHook)
            sheetHook(sheet);
        return sheet.exec() == QDialog::Accepted ? 1 : 2;
    });
}
