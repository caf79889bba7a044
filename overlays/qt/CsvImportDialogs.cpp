/*
 * Shows a CSV file in a table and lets the user assign columns, drop rows and import the result,
 * with one dialog class serving three kinds of target. The constructor builds only the option
 * controls its target needs and leaves the other pointers null, so code that touches them must
 * first switch on the target. Commands from the menus change grid_, which holds the rows, headers,
 * path and options, and the table is then shown afresh from it. Most options stay in their
 * controls until the import collects them, while the line width is stored as soon as it is picked.
 * Text is Windows-1252 in the grid and converted where it meets Qt.
 */
#include "overlays/qt/CsvImportDialogs.h"
#include "foundation/CsvFileLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "controls/ColourPickerComboBox.h"
#include "controls/ImagePickers.h"
#include "controls/PopupMenu.h"
#include "controls/TextCellsModel.h"
#include "foundation/DataFolders.h"
#include "foundation/SettingsSaves.h"
#include "foundation/qt/FileDialogStart.h"
#include "outside/buoys/Buoys.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"
#include "platform/qt/Text1252.h"

using platform::qt::FromWindows1252;
using platform::qt::ToWindows1252;

namespace {

const char* Caption(CsvImportTarget target)
{
    // The boundary dialog has always carried the routes' caption.
    return target == CsvImportTarget::kWaypoints ? "Import Waypoints from CSV File" : "Import Routes from CSV File";
}

// The waypoints leave the switch and share the final return, so a number is returned whatever the
// value.
int TemplateOf(CsvImportTarget target)
{
    switch (target) {
    case CsvImportTarget::kRoutes:
        return 376;
    case CsvImportTarget::kBoundaries:
        return 22120;
    case CsvImportTarget::kWaypoints:
        break;
    }
    return 22119;
}

// The index in the list is the mode itself, and TakeOptions stores it back as such, so the order
// of the entries must not change. A mode outside 0 to 3 shows as "No Label".
QComboBox* DisplayModeList(QWidget* parent, int mode)
{
    auto* list = new QComboBox(parent);
    list->addItems({QStringLiteral("No Label"), QStringLiteral("Name Only"), QStringLiteral("Position Only"),
                    QStringLiteral("Name & Position")});
    list->setCurrentIndex(mode >= 0 && mode < 4 ? mode : 0);
    return list;
}

}  // namespace

CImportFromCSVFileDlg::CImportFromCSVFileDlg(CsvImportTarget target, QWidget* parent)
    : CColourDialogEx(parent, TemplateOf(target)), grid_(target)
{
    setWindowTitle(QString::fromLatin1(Caption(target)));
    // Must come before the controls are built, since they take their first values from
    // grid_.options.
    grid_.ReadSettings();
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* select = new QPushButton(QStringLiteral("Select File"), this);
    path_ = new QLabel(this);
    top->addWidget(select);
    top->addWidget(path_, 1);
    layout->addLayout(top);
    auto* hint = new QLabel(QStringLiteral("Click on header to change assignment for column"), this);
    hint->setAlignment(Qt::AlignCenter);
    layout->addWidget(hint);
    table_ = new QTableView(this);
    model_ = new CTextCellsModel(table_);
    table_->setModel(model_);
    table_->setShowGrid(true);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows are selected because the row menu counts and deletes by selectedRows(), which
    // lists only rows selected in full.
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    table_->horizontalHeader()->setSectionsClickable(true);
    layout->addWidget(table_, 1);

    auto* options = new QHBoxLayout;
    const CsvImportOptions& o = grid_.options;
    QString importText;
    switch (target) {
    case CsvImportTarget::kRoutes: {
        importText = QStringLiteral("Import\nRoutes");
        auto* routeBox = new QGroupBox(QStringLiteral("Route"), this);
        auto* route = new QGridLayout(routeBox);
        colour_ = new CColourPickerComboBoxEx(routeBox);
        colour_->SelectColour(o.colour);
        lineWidth_ = new QComboBox(routeBox);
        lineWidth_->addItems({QStringLiteral("Thin"), QStringLiteral("Medium"), QStringLiteral("Thick")});
        // Widths 1, 2 and 4 stand at indexes 0, 1 and 2; any other stored width shows as "Thin".
        // The table in the handler below is the inverse and must be kept in step.
        lineWidth_->setCurrentIndex(o.lineWidth == 2 ? 1 : o.lineWidth == 4 ? 2 : 0);
        route->addWidget(new QLabel(QStringLiteral("Colour:"), routeBox), 0, 0);
        route->addWidget(colour_, 0, 1);
        route->addWidget(new QLabel(QStringLiteral("Line Width"), routeBox), 1, 0);
        route->addWidget(lineWidth_, 1, 1);
        options->addWidget(routeBox);
        auto* pointBox = new QGroupBox(QStringLiteral("Waypoints"), this);
        auto* points = new QGridLayout(pointBox);
        displayMode_ = DisplayModeList(pointBox, o.displayMode);
        routeSymbol_ = new CRouteWaypointComboBoxEx(pointBox);
        routeSymbol_->SetCurSel(o.symbol);
        points->addWidget(displayMode_, 0, 0);
        points->addWidget(routeSymbol_, 1, 0);
        options->addWidget(pointBox);
        // Connected after the first index is set, so building the dialog does not write the width
        // back. The clamp turns index -1, a list with no current entry, into 0 and so into width
        // 1.
        connect(lineWidth_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
            const int widths[3] = {1, 2, 4};
            grid_.options.lineWidth = widths[std::clamp(index, 0, 2)];
        });
        break;
    }
    case CsvImportTarget::kBoundaries: {
        importText = QStringLiteral("Import Boundaries");
        auto* fillBox = new QGroupBox(QStringLiteral("Fill"), this);
        auto* fill = new QGridLayout(fillBox);
        filled_ = new QCheckBox(QStringLiteral("Filled"), fillBox);
        filled_->setChecked(o.filled);
        fill_ = new CFillComboBoxEx(fillBox);
        fill_->Fill(o.colour);
        fill_->SetFillStyle(o.fillStyle);
        // Sets the first state only; the toggled connection below keeps the pattern list in step
        // with the tick afterwards.
        fill_->setEnabled(o.filled);
        colour_ = new CColourPickerComboBoxEx(fillBox);
        colour_->SelectColour(o.colour);
        fill->addWidget(filled_, 0, 0, 1, 2);
        fill->addWidget(new QLabel(QStringLiteral("Pattern:"), fillBox), 1, 0);
        fill->addWidget(fill_, 1, 1);
        fill->addWidget(new QLabel(QStringLiteral("Colour:"), fillBox), 2, 0);
        fill->addWidget(colour_, 2, 1);
        options->addWidget(fillBox);
        connect(filled_, &QCheckBox::toggled, fill_, &QWidget::setEnabled);
        connect(colour_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
            // The pattern list is filled again in the new colour. The style is read before that
            // and set after it, so the user's pattern stays chosen whatever the refill does to the
            // selection.
            const int style = fill_->GetFillStyle();
            fill_->Fill(colour_->GetSelectedColour());
            fill_->SetFillStyle(style);
        });
        break;
    }
    case CsvImportTarget::kWaypoints: {
        importText = QStringLiteral("Import Waypoints");
        auto* pointBox = new QGroupBox(QStringLiteral("Waypoints"), this);
        auto* points = new QGridLayout(pointBox);
        displayMode_ = DisplayModeList(pointBox, o.displayMode);
        waypointSymbol_ = new CWaypointComboBoxEx(pointBox);
        waypointSymbol_->SetCurSel(o.symbol);
        points->addWidget(displayMode_, 0, 0);
        points->addWidget(waypointSymbol_, 1, 0);
        options->addWidget(pointBox);
        break;
    }
    }
    layout->addLayout(options);

    auto* buttons = new QHBoxLayout;
    auto* import = new QPushButton(importText, this);
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    buttons->addStretch();
    buttons->addWidget(import);
    buttons->addWidget(exit);
    layout->addLayout(buttons);

    connect(select, &QPushButton::clicked, this, [this] { SelectFile(); });
    connect(import, &QPushButton::clicked, this, [this] { Import(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { ShowHeaderMenu(column); });
    connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { ShowRowMenu(at); });
}

void CImportFromCSVFileDlg::SelectFile()
{
    // Both arrays are indexed by the numeric value of the target, so their order must follow that
    // of CsvImportTarget: routes, boundaries, waypoints. A new target needs an entry in each.
    static const char* const titles[] = {"Route Data", "Boundary Data", "Waypoint Data"};
    const std::string kindFolders[] = {GetRoutesFolder(), GetBoundariesFolder(), GetWaypointsFolder()};
    QFileDialog dialog(this, QString::fromLatin1(titles[static_cast<int>(grid_.Target())]),
                       FileDialogStart(grid_.path, kindFolders[static_cast<int>(grid_.Target())]));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("CSV Files (*.csv *.CSV)"), QStringLiteral("Text Files (*.txt *.TXT)"),
                           QStringLiteral("All Files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    LoadFile(ToWindows1252(dialog.selectedFiles().front()));
}

void CImportFromCSVFileDlg::LoadFile(const std::string& path)
{
    grid_.Load(path);
    // The label takes the path from the grid and not from the argument, which is empty when the
    // header toggle reloads the file.
    path_->setText(FromWindows1252(grid_.path));
    // The settings are written only when the automatic assignment reports true; the grid is shown
    // either way.
    if (grid_.AssignAutomatically())
        SayIfSettingsNotSaved("CSV import settings", [&] { return grid_.WriteSettings(); });
    ShowGrid();
}

void CImportFromCSVFileDlg::ShowGrid()
{
    // The model is given the address of the grid's rows, so whatever changes them has to come back
    // here for the view and its column widths to follow.
    model_->Show(&grid_.rows, grid_.headers);
    model_->FitColumns(*table_);
}

// Command 0 has two uses: an item carrying it becomes a title, and Exec returning it means there
// is nothing to carry out. A real command therefore can't be numbered 0.
void CImportFromCSVFileDlg::ShowHeaderMenu(int column)
{
    CPopupMenu menu(this);
    for (const CsvMenuItem& item : grid_.HeaderMenu(column)) {
        if (item.command == 0)
            menu.AppendTitle(FromWindows1252(item.text));
        else
            menu.AppendCheckItem(item.command, FromWindows1252(item.text), item.checked);
    }
    const int command = menu.Exec(QCursor::pos());
    if (command != 0)
        HeaderMenuCommand(column, command);
}

// Kept apart from the menu so that a command can be carried out without showing one. A true result
// from the grid means the settings are to be written.
void CImportFromCSVFileDlg::HeaderMenuCommand(int column, int command)
{
    if (grid_.HeaderCommand(column, command))
        SayIfSettingsNotSaved("CSV import settings", [&] { return grid_.WriteSettings(); });
    ShowGrid();
}

void CImportFromCSVFileDlg::ShowRowMenu(const QPoint& at)
{
    const int selected = table_->selectionModel() ? static_cast<int>(table_->selectionModel()->selectedRows().size()) : 0;
    CPopupMenu menu(this);
    for (const CsvMenuItem& item : grid_.RowMenu(selected)) {
        if (item.command == 0)
            menu.AppendTitle(FromWindows1252(item.text));
        else
            menu.AppendCheckItem(item.command, FromWindows1252(item.text), item.checked);
    }
    // For a scroll area such as the table, Qt gives the position of a context menu request in the
    // viewport's coordinates, so the viewport does the mapping; the table's own mapping would be
    // off by the headers.
    const int command = menu.Exec(table_->viewport()->mapToGlobal(at));
    if (command != 0)
        RowMenuCommand(command);
}

void CImportFromCSVFileDlg::RowMenuCommand(int command)
{
    switch (command) {
    case CsvImportGrid::kLoadFile:
        SelectFile();
        break;
    case CsvImportGrid::kHeaderToggle:
        // The flag is flipped first, so that the reload of the same file already reads it by the
        // new setting.
        grid_.headerIsFirstLine = !grid_.headerIsFirstLine;
        LoadFile();
        break;
    case CsvImportGrid::kDeleteRows: {
        // The row numbers are copied out before the grid changes, and go in the order the
        // selection gives them, which need not be ascending.
        std::vector<int> rows;
        if (table_->selectionModel())
            for (const QModelIndex& index : table_->selectionModel()->selectedRows())
                rows.push_back(index.row());
        grid_.DeleteRows(rows);
        ShowGrid();
        break;
    }
    case CsvImportGrid::kSaveToCsv: {
        const QString chosen = QFileDialog::getSaveFileName(this, QString(), FromWindows1252(grid_.path),
                                                            QStringLiteral("CSV Files (*.csv *.CSV)"));
        if (chosen.isEmpty())
            break;
        const std::string target = ToWindows1252(chosen);
        bool refused = false;
        platform::FailedSaveRecord record;  // for why the write failed
        // The save has to stand left of the &&, since it sets the flag tested on the right. A
        // refused save gets no box here; only a failure that was not a refusal is reported with
        // its reason.
        if (!SaveCsvFile(target, grid_.ToCsv(), &refused) && !refused)
            ErrorMessage("The file " + target + " could not be written: " + record.TakeReason(target) + ".", this);
        break;
    }
    default:
        break;
    }
}

// Reads only the controls built for the grid's target, since the others are null. The line width
// is missing for the routes because its handler has already stored it.
void CImportFromCSVFileDlg::TakeOptions()
{
    CsvImportOptions& o = grid_.options;
    switch (grid_.Target()) {
    case CsvImportTarget::kRoutes:
        o.colour = colour_->GetSelectedColour();
        o.displayMode = displayMode_->currentIndex();
        o.symbol = routeSymbol_->GetCurSel();
        break;
    case CsvImportTarget::kBoundaries:
        o.filled = filled_->isChecked();
        o.fillStyle = fill_->GetFillStyle();
        o.colour = colour_->GetSelectedColour();
        break;
    case CsvImportTarget::kWaypoints:
        o.displayMode = displayMode_->currentIndex();
        o.symbol = waypointSymbol_->GetCurSel();
        break;
    }
}

CsvImportReport CImportFromCSVFileDlg::Import()
{
    // The import reads its options from the grid, so the controls must be emptied into it first.
    TakeOptions();
    const CsvImportReport report =
        ImportCsvRows(grid_, routes_, boundaries_, waypoints_, [this](const std::string& question) {
            // Only an explicit Yes counts as consent, and the second button is the default.
            return GetYN(question, this, notifex::kQuestionStyle | notifex::kDefaultSecondButton) == notifex::kYes;
        });
    // A database not written imported nothing: its refusal or its failure, said by the file's
    // name, is the one box.
    if (report.written)
        InformationBox("Data Import", report.text);
    return report;
}
