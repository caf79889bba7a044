/*
 * Shows the loaded route position lists in a combo box, the points of the selected one in a table
 * and its widths and colours in fields. Handlers that edit something change the dialog model first
 * and then refill the widgets from it, so the widgets only mirror the model. Refilling can raise
 * the same signals as a user's edit, so filling_ is set meanwhile and the handlers of those
 * signals do nothing. The table reads the selected list through a pointer, so FillTable has to
 * follow a load, a removal or a change of selection. Questions to the user go through the
 * replaceable ask functions.
 */
#include "routes/qt/RPLDlg.h"
#include "platform/qt/Text1252.h"
#include "routes/RouteList.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstddef>

#include "controls/ColourButton.h"
#include "controls/ColourPickerComboBox.h"
#include "controls/EditNumber.h"
#include "controls/ListPrint.h"
#include "controls/ListRules.h"
#include "foundation/DateTimeText.h"
#include "foundation/FileHelpers.h"
#include "outside/geodex/Geodex.h"
#include "outside/notifex/Notifex.h"
#include "routes/qt/RPLTableModel.h"
#include "routes/qt/TablePrinting.h"

namespace {
constexpr const char* kFileFilter =
    "RPL Files (*.csv);;Evia RLX Files (*.rlx);;Text Files (*.txt);;All Files (*)";
// The table's settings group, written as every report list writes its own.
constexpr int kTableControlId = 7236;
// Rows measured for the column widths: a long list sizes as quickly as a short one.
constexpr std::size_t kSampledRows = 200;
}  // namespace

// Widgets have to exist before they are connected, and the fills come last; filling_ keeps the
// signals they raise from the model. The datum is held by reference and has to outlive the dialog.
CRPLDlg::CRPLDlg(CRPLList& lists, CDatum& datum, QWidget* parent)
    : CColourDialogEx(parent, kTemplateId), model_(lists), datum_(datum)
{
    setWindowTitle(QStringLiteral("RPL (Route Position List)"));
    askFiles = [this] {
        QFileDialog dialog(this, QStringLiteral("RPL Files...."), platform::qt::FromFileName(GetRouteDatabaseFolder()));
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setNameFilter(QString::fromLatin1(kFileFilter));
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        std::vector<std::string> paths;
        // A cancelled chooser leaves the vector empty, which OnLoad takes as nothing to do.
        if (dialog.exec() == QDialog::Accepted)
            for (const QString& file : dialog.selectedFiles())
                paths.push_back(file.trimmed().toStdString());
        return paths;
    };
    askPrinter = [this](QPrinter& printer) { return AskPrinterForTable(printer, this); };
    askDatum = [this](CDatum& d) { return GeodeticSelector(&d, this); };

    // Widgets made with the dialog as parent are deleted by Qt along with it, so the destructor
    // frees none of them.
    listCombo_ = new QComboBox(this);
    table_ = new QTableView(this);
    tableModel_ = new CRPLTableModel(this);
    table_->setModel(tableModel_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setShowGrid(true);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // Every row as high as a line of the font: nothing is measured row by row.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->horizontalHeader()->setHighlightSections(false);
    pipelinePicker_ = new CColourPickerComboBoxEx(this);
    corridorPicker_ = new CColourPickerComboBoxEx(this);
    pipelinePicker_->FillColours();
    corridorPicker_->FillColours();
    portWidth_ = new CEditDouble(this);
    stbdWidth_ = new CEditDouble(this);
    for (CEditDouble* edit : {portWidth_, stbdWidth_}) {
        edit->allowNegative = false;
        edit->decimals = 1;
    }
    auto* load = new CColourButton(QStringLiteral("Load"), this);
    auto* remove = new CColourButton(QStringLiteral("Remove"), this);
    auto* print = new CColourButton(QStringLiteral("Print"), this);
    auto* save = new CColourButton(QStringLiteral("Save"), this);
    auto* geodetic = new CColourButton(QStringLiteral("Geodetic"), this);
    auto* ok = new CColourButton(QStringLiteral("OK"), this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Pipeline/Cable"), this), 0, 0);
    fields->addWidget(pipelinePicker_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Corridor"), this), 1, 0);
    fields->addWidget(corridorPicker_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Port Corridor Width"), this), 0, 2);
    fields->addWidget(portWidth_, 0, 3);
    fields->addWidget(new QLabel(QStringLiteral("Starboard Corridor Width"), this), 1, 2);
    fields->addWidget(stbdWidth_, 1, 3);
    auto* buttons = new QHBoxLayout;
    for (QWidget* b : {static_cast<QWidget*>(load), static_cast<QWidget*>(remove), static_cast<QWidget*>(print),
                       static_cast<QWidget*>(save), static_cast<QWidget*>(geodetic)})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listCombo_);
    layout->addWidget(table_, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(720, 520);

    connect(load, &QPushButton::clicked, this, &CRPLDlg::OnLoad);
    connect(remove, &QPushButton::clicked, this, &CRPLDlg::OnRemove);
    connect(print, &QPushButton::clicked, this, &CRPLDlg::OnPrint);
    connect(save, &QPushButton::clicked, this, &CRPLDlg::OnSave);
    connect(geodetic, &QPushButton::clicked, this, &CRPLDlg::OnGeodetic);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(listCombo_, &QComboBox::currentIndexChanged, this, &CRPLDlg::OnSelChangeList);
    connect(corridorPicker_, &QComboBox::currentIndexChanged, this, [this] { OnCorridorColour(); });
    connect(pipelinePicker_, &QComboBox::currentIndexChanged, this, [this] { OnPipelineColour(); });
    // editingFinished comes on Return or when the field loses focus, so a width reaches the model
    // once it is complete and not key by key.
    connect(portWidth_, &QLineEdit::editingFinished, this, &CRPLDlg::OnKillFocusPortCorridor);
    connect(stbdWidth_, &QLineEdit::editingFinished, this, &CRPLDlg::OnKillFocusStbdCorridor);

    FillListCombo();
    ShowFields();
    FillTable();
}

CRPLDlg::~CRPLDlg()
{
    // A failure is noted for the shut-down; a closing window says nothing.
    static_cast<void>(WriteListColumnState(kTableControlId, static_cast<int>(RPLTableColumns().size())));
}

void CRPLDlg::FillListCombo()
{
    // Clearing the combo and adding its first item can both move its current index. With list 1
    // selected, OnSelChangeList would otherwise be called with -1 and then 0 and pass both to the
    // model, and the Selected() read below could no longer be relied on to give 1.
    filling_ = true;
    listCombo_->clear();
    for (const std::string& name : model_.Names())
        listCombo_->addItem(platform::qt::FromWindows1252(name));
    // With no list selected this is -1, which leaves the combo without a current item.
    listCombo_->setCurrentIndex(model_.Selected());
    filling_ = false;
}

void CRPLDlg::ShowFields()
{
    // SelectColour can change a picker's index, and the picker's handler would then write the
    // colour back to the model as if the user had picked it.
    filling_ = true;
    const RPLDialogModel::Fields& f = model_.GetFields();
    corridorPicker_->SelectColour(f.corridorColour);
    pipelinePicker_->SelectColour(f.pipelineColour);
    portWidth_->SetValue(f.portWidth);
    stbdWidth_->SetValue(f.stbdWidth);
    filling_ = false;
}

void CRPLDlg::FillTable()
{
    // Null when no list is selected: the table then has no rows and the columns are sized by their
    // titles alone.
    const CRPL* list = model_.SelectedList();
    tableModel_->Show(list);
    // Each column as wide as its title and the cells of the first rows.
    const QFontMetrics cellMetrics(table_->font());
    // The header can have another font than the cells, so the titles are measured in its own.
    const QFontMetrics titleMetrics(table_->horizontalHeader()->font());
    const std::vector<std::string>& titles = RPLTableColumns();
    std::vector<int> widths;
    for (const std::string& title : titles)
        widths.push_back(titleMetrics.horizontalAdvance(platform::qt::FromWindows1252(title)));
    // A list of 1000 rows is measured over its first 200 and one of 6 rows over all 6. A null list
    // gives 0, which also keeps the loop from dereferencing it. A wider text further down does not
    // widen its column.
    const std::size_t rows = list ? std::min(RPLTableRowCount(*list), kSampledRows) : 0;
    for (std::size_t r = 0; r < rows; ++r) {
        const RPLTableRow row = MakeRPLTableRow(*list, r);
        // The cells stand in the order of RPLTableColumns and are indexed by its size below. A
        // column added there needs its cell here, in CRPLTableModel::data and in OnPrint, or the
        // index runs past this array.
        const std::string* cells[] = {&row.point, &row.kp, &row.easting, &row.northing, &row.radius, &row.direction};
        for (std::size_t c = 0; c < widths.size(); ++c)
            widths[c] = std::max(widths[c], cellMetrics.horizontalAdvance(platform::qt::FromWindows1252(*cells[c])));
    }
    // A title 40 pixels wide over sampled cells of at most 65 gives a column of 65 + 12 = 77
    // pixels.
    for (std::size_t c = 0; c < widths.size(); ++c)
        table_->setColumnWidth(static_cast<int>(c), widths[c] + 12);
}

void CRPLDlg::OnLoad()
{
    // An unset askFiles counts as a cancelled choice.
    const std::vector<std::string> paths = askFiles ? askFiles() : std::vector<std::string>{};
    if (paths.empty())
        return;
    // One unreadable file does not stop the others from being loaded, so the widgets are refreshed
    // whether or not some failed. The failures are then named together in one message, a path to a
    // line.
    const std::vector<std::string> failed = model_.Load(paths);
    FillListCombo();
    FillTable();
    ShowFields();
    if (!failed.empty()) {
        std::string text = "These files could not be read as route position lists:";
        for (const std::string& path : failed)
            text += "\n" + path;
        WarningMessage(text, this);
    }
}

void CRPLDlg::OnRemove()
{
    if (!model_.Remove())
        return;
    FillListCombo();
    ShowFields();
    // Until this call the table model still points at the list it showed before the removal. It
    // now gets the new selection, or null when no list is left.
    FillTable();
}

void CRPLDlg::OnSelChangeList(int index)
{
    if (filling_)
        return;
    // The selection has to change first, as both calls below read it back from the model.
    model_.Select(index);
    ShowFields();
    FillTable();
}

void CRPLDlg::OnPrint()
{
    const CRPL* list = model_.SelectedList();
    if (!list)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // An unset askPrinter counts as a refusal. The rows are made only after this point, so
    // cancelling costs nothing on a long list.
    if (!askPrinter || !askPrinter(printer))
        return;
    const std::string title = "File: " + GetFileBaseName(list->path);
    // The printout lays out every row at once: they are made for it and let go after.
    ListPrintData data;
    for (const std::string& column : RPLTableColumns())
        data.columns.push_back({column, PrintAlign::Left});
    for (const RPLTableRow& row : MakeRPLTableRows(*list))
        data.rows.push_back({row.point, row.kp, row.easting, row.northing, row.radius, row.direction});
    PrintTable(data, printer, title, {title, FormatLocalTime(0, false) + "    " + FormatLocalDate(1)});
}

void CRPLDlg::OnSave()
{
    const CRPL* list = model_.SelectedList();
    if (!list)
        return;
    // WriteCoordinateList fills in the folder, which the success message is made from; the failure
    // message names the list's file instead.
    std::string folder;
    if (list->WriteCoordinateList(&folder))
        MyMessageBox("", list->CoordinateListMessage(folder), this, 0);
    else
        ErrorMessage("The coordinate list of " + GetFileBaseName(list->path) + " could not be written.", this);
}

void CRPLDlg::OnGeodetic()
{
    // The datum is the caller's object, so whatever the selector changes in it holds outside the
    // dialog too. The answer is ignored, and no widget is refreshed either way.
    if (askDatum)
        askDatum(datum_);
}

void CRPLDlg::OnCorridorColour()
{
    if (!filling_)
        model_.SetCorridorColour(corridorPicker_->GetSelectedColour());
}

void CRPLDlg::OnPipelineColour()
{
    if (!filling_)
        model_.SetPipelineColour(pipelinePicker_->GetSelectedColour());
}

void CRPLDlg::OnKillFocusPortCorridor()
{
    // When the model refuses the width by returning false, ShowFields replaces the typed text with
    // the width the model holds.
    if (!filling_ && !model_.SetPortWidth(portWidth_->GetValue()))
        ShowFields();
}

void CRPLDlg::OnKillFocusStbdCorridor()
{
    // Handled like the port width; a refusal on either side refills both widths and both colours.
    if (!filling_ && !model_.SetStbdWidth(stbdWidth_->GetValue()))
        ShowFields();
}
