/*
 * Two modal dialogs bring outside data into the program's lists: one reads a shape file, the other
 * a CSV file as routes, waypoints or boundaries. Each fills its controls from stored settings,
 * shows the chosen file as a table, and copies the controls back into its settings just before the
 * import runs. The shape dialog keeps its state in m_options and the CSV dialog in m_table, and
 * their import functions work from that state, not from the widgets. The free functions at the end
 * refuse null lists, run a dialog and return true when it was accepted.
 */
#include "libs/tessaly/qt/ExchangeImportDlgs.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <memory>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "controls/ColourPickerComboBox.h"
#include "controls/ImagePickers.h"
#include "controls/ListCsv.h"
#include "controls/PopupMenu.h"
#include "controls/TextCellsModel.h"
#include "foundation/FileHelpers.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/OpenFileDialog.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"
#include "libs/tessaly/qt/LibraryEditControls.h"
#include "libs/tessaly/qt/WidgetText.h"
#include "outside/buoys/Buoys.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"

namespace tessaly {

namespace {

// Stores the numeric control id as the object name, so a control can be looked up with findChild
// by its number, and hands the widget back so that creating and naming fit in one expression.
template <typename T>
T* Named(T* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// The combo index is itself the stored display mode, so the order of the items must not change. A
// value outside 0 to 3 selects nothing.
QComboBox* DisplayCombo(QWidget* parent, int selected)
{
    auto* combo = Named(new QComboBox(parent), 1006);
    for (const char* item : {"No Label", "Name Only", "Position Only", "Name & Position"})
        combo->addItem(QString::fromLatin1(item));
    combo->setCurrentIndex(selected >= 0 && selected < 4 ? selected : -1);
    return combo;
}

// The widths are 1, 2 and 4, not the combo indexes: 2 shows Medium, 4 shows Thick and every other
// value shows Thin. WidthOf is the way back, so a stored 3 appears as Thin and is read back as 1.
QComboBox* LineWidthCombo(QWidget* parent, int width)
{
    auto* combo = Named(new QComboBox(parent), 7108);
    for (const char* item : {"Thin", "Medium", "Thick"})
        combo->addItem(QString::fromLatin1(item));
    combo->setCurrentIndex(width == 2 ? 1 : width == 4 ? 2 : 0);
    return combo;
}

// Index 1 gives 2 and index 2 gives 4; everything else, including no selection (-1), gives 1. Must
// stay in step with LineWidthCombo.
int WidthOf(const QComboBox* combo)
{
    return combo->currentIndex() == 1 ? 2 : combo->currentIndex() == 2 ? 4 : 1;
}

// Fills the pattern list in the given colour before choosing the style, because the style needs
// entries to select. If that colour yields no entries, the list is filled with colour 0 instead,
// so the user still has patterns to pick from.
void SetUpPattern(CFillComboBoxEx* pattern, std::uint32_t colour, int fillStyle, bool filled)
{
    pattern->Fill(colour);
    if (pattern->count() == 0)
        pattern->Fill(0);
    pattern->SetFillStyle(fillStyle);
    pattern->setEnabled(filled);
}

// Rebuilds the list from nothing: old rows and columns go first, then the new columns are made
// before any cell is set. The first cell of a row goes in with InsertItem and the rest through the
// row number it returns; a row without cells still takes a line, with an empty first cell. Column
// sizing comes last because it depends on the contents.
void ShowTable(CMyListCtrl* list, const std::vector<std::string>& columns,
               const std::vector<std::vector<std::string>>& rows)
{
    list->DeleteAllItems();
    list->DeleteAllColumns();
    for (const std::string& column : columns)
        list->AddColumn(column, 2, 50);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = list->InsertItem(static_cast<int>(r), rows[r].empty() ? std::string() : rows[r][0]);
        for (std::size_t c = 1; c < rows[r].size(); ++c)
            list->SetItemText(row, static_cast<int>(c), rows[r][c]);
    }
    list->AutoSizeColumns(true);
}

void Heading(CPopupMenu* menu, const char* text)
{
    menu->AppendTitle(QString::fromLatin1(text));
}

// An unchecked entry is added as a plain item, not as a check item with its tick off.
void Item(CPopupMenu* menu, const char* text, int command, bool checked = false)
{
    if (checked)
        menu->AppendCheckItem(command, QString::fromLatin1(text), true);
    else
        menu->AppendItem(command, QString::fromLatin1(text));
}

}  // namespace

// ---- Import Shape File ---------------------------------------------------------------------

CImportShapeFileDlg::CImportShapeFileDlg(CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries,
                                         QWidget* parent)
    : CColourDialogEx(kTemplateId, parent), m_waypoints(waypoints), m_routes(routes), m_boundaries(boundaries)
{
    setWindowTitle(QStringLiteral("Import Shape File"));
    // The options must be read before the controls are made, since their starting values come from
    // m_options.
    m_options.Read();
    auto* select = Named(new CColourButton(QStringLiteral("Select File"), this), 32294);
    m_path = Named(new QLabel(this), 7177);
    m_table = Named(new CMyListCtrl(this), 7101);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setShowGrid(true);
    m_import = Named(new CColourButton(QStringLiteral("Import"), this), 7175);
    auto* exit = Named(new CColourButton(QStringLiteral("Exit"), this), 2);
    m_display = DisplayCombo(this, m_options.displayMode);
    m_symbol = Named(new CWaypointComboBoxEx(this), 1008);
    m_symbol->SetCurSel(m_options.iconMode);
    m_routeColour = Named(new CColourPickerComboBoxEx(this), 210);
    // A negative result means the stored colour is not in the list; the first entry is then chosen
    // so that the route always starts with a colour.
    if (m_routeColour->SelectColour(m_options.penColour) < 0)
        m_routeColour->SelectIndex(0);
    m_lineWidth = LineWidthCombo(this, m_options.lineWidth);
    m_filled = Named(new QCheckBox(QStringLiteral("Filled"), this), 254);
    m_filled->setChecked(m_options.filled);
    m_pattern = Named(new CFillComboBoxEx(this), 346);
    SetUpPattern(m_pattern, m_options.fillColour, m_options.fillStyle, m_options.filled);
    m_fillColour = Named(new CColourPickerComboBoxEx(this), 169);
    m_fillColour->SelectColour(m_options.fillColour);

    auto* groups = new QHBoxLayout;
    // Lays out one titled box with labels in column 0 and controls in column 1. A null label
    // leaves column 0 empty but still uses up a row, as for the "Filled" box. Adding a control to
    // the grid also makes the group box its parent in place of the dialog.
    auto group = [this, groups](const char* title, std::initializer_list<std::pair<const char*, QWidget*>> rows) {
        auto* box = new QGroupBox(QString::fromLatin1(title), this);
        auto* grid = new QGridLayout(box);
        int r = 0;
        for (const auto& [label, widget] : rows) {
            if (label)
                grid->addWidget(new QLabel(QString::fromLatin1(label), box), r, 0);
            grid->addWidget(widget, r++, 1);
        }
        groups->addWidget(box);
    };
    group("Waypoints", {{"Display:", m_display}, {"Symbol:", m_symbol}});
    group("Route", {{"Colour:", m_routeColour}, {"Line Width", m_lineWidth}});
    group("Boundary", {{nullptr, m_filled}, {"Pattern:", m_pattern}, {"Colour:", m_fillColour}});
    auto* top = new QHBoxLayout;
    top->addWidget(select);
    top->addWidget(m_path, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_import);
    bottom->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);
    layout->addLayout(groups);
    layout->addLayout(bottom);
    resize(720, 520);

    connect(select, &QPushButton::clicked, this, [this] { SelectFile(); });
    connect(m_import, &QPushButton::clicked, this, [this] { OnImport(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // The line width goes into m_options as soon as it changes, while the other controls are read
    // in ReadChoices.
    connect(m_lineWidth, &QComboBox::currentIndexChanged, this, [this] { m_options.lineWidth = WidthOf(m_lineWidth); });
    // This only follows later clicks; the check box was set before the connection, so the first
    // enabled state comes from SetUpPattern.
    connect(m_filled, &QCheckBox::toggled, m_pattern, &QWidget::setEnabled);
    // Shows the file remembered in the options straight away, so the dialog can open with a table
    // and its Import button ready.
    ShowShapeFile();
}

// Starts from the remembered path. Cancelling the file dialog leaves the current file and table as
// they are.
void CImportShapeFileDlg::SelectFile()
{
    OpenFileRequest request;
    request.defaultExtension = "*.shp";
    request.initialName = m_options.path;
    request.filter = "Shape Files (*.shp)|*.shp|";
    std::string path;
    if (AskOpenFileName(request, path))
        TakeFile(path);
}

// The path has to be in m_options before the table is shown, because ShowShapeFile takes it from
// there.
void CImportShapeFileDlg::TakeFile(const std::string& path)
{
    m_options.path = path;
    static_cast<void>(m_options.Write());  // a failure is said by Write; the dialog goes on
    ShowShapeFile();
}

// Import is hidden first and comes back only when the table was readable, so a file that can't be
// read leaves no button to import it with.
void CImportShapeFileDlg::ShowShapeFile()
{
    m_path->setText(Text(m_options.path));
    m_import->hide();
    const ShapeFileTable table = MakeShapeFileTable(m_options.path);
    ShowTable(m_table, table.columns, table.rows);
    if (table.readable)
        m_import->show();
}

// Copies the controls into m_options for the import. A colour box with nothing selected counts as
// colour 0, so GetSelectedColour is not asked without a selection.
void CImportShapeFileDlg::ReadChoices()
{
    m_options.displayMode = m_display->currentIndex();
    m_options.iconMode = m_symbol->GetCurSel();
    m_options.penColour = m_routeColour->currentIndex() < 0 ? 0 : m_routeColour->GetSelectedColour();
    m_options.fillColour = m_fillColour->currentIndex() < 0 ? 0 : m_fillColour->GetSelectedColour();
    m_options.filled = m_filled->isChecked();
    m_options.fillStyle = m_pattern->GetFillStyle();
    m_options.lineWidth = WidthOf(m_lineWidth);
}

// The choices are read first because ImportShapeObjects works from m_options. When it sets
// notWritten the dialog closes as rejected, which makes ImportShapeFile return false; otherwise
// the report is shown and the dialog is accepted.
void CImportShapeFileDlg::OnImport()
{
    ReadChoices();
    bool notWritten = false;
    const std::string report = ImportShapeObjects(m_options, *m_waypoints, *m_routes, *m_boundaries, &notWritten);
    // Refused or failed, said already: nothing was imported.
    if (notWritten) {
        reject();
        return;
    }
    InformationBox("Shape File", report);
    accept();
}

// ---- CSV imports ---------------------------------------------------------------------------

CImportFromCsvDlg::CImportFromCsvDlg(CsvImportKind kind, CWaypointList* waypoints, CRouteList* routes,
                                     CBoundaryList* boundaries, QWidget* parent)
    : CColourDialogEx(kind == CsvImportKind::Route ? 8602 : kind == CsvImportKind::Waypoints ? 22119 : 22120, parent),
      m_kind(kind), m_waypoints(waypoints), m_routes(routes), m_boundaries(boundaries), m_table(kind)
{
    setWindowTitle(QString::fromLatin1(kind == CsvImportKind::Route       ? "Import Routes from CSV File"
                                       : kind == CsvImportKind::Waypoints ? "Import Waypoints from CSV File"
                                                                          : "Import Boundaries from CSV File"));
    // Settings come before the controls, which take their starting values from m_table.
    m_table.ReadSettings();
    auto* select = Named(new CColourButton(QStringLiteral("Select File"), this), 32294);
    m_path = Named(new QLabel(this), 7177);
    m_list = Named(new QTableView(this), 7101);
    m_model = new CTextCellsModel(m_list);
    m_model->SetAlignment(Qt::AlignCenter);
    m_list->setModel(m_model);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
    // Whole-row selection matters to ShowDataMenu: selectedRows() returns only rows selected
    // across all columns, so cell selection would leave it without rows to delete.
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* import = Named(new CColourButton(QString::fromLatin1(kind == CsvImportKind::Route       ? "Import Route"
                                                               : kind == CsvImportKind::Waypoints ? "Import Waypoints"
                                                                                                  : "Import Boundaries"),
                                           this),
                         7175);
    auto* exit = Named(new CColourButton(QStringLiteral("Exit"), this), 2);
    auto* choices = new QGridLayout;
    // Each kind gets only the controls it uses: boundaries have fill, pattern and colour; routes
    // and waypoints have display and symbol; routes add a start/end symbol, line colour and width.
    // ReadChoices tests each pointer, so a new control needs a test there too.
    if (kind == CsvImportKind::Boundary) {
        m_filled = Named(new QCheckBox(QStringLiteral("Filled"), this), 254);
        m_filled->setChecked(m_table.filled);
        m_pattern = Named(new CFillComboBoxEx(this), 346);
        SetUpPattern(m_pattern, m_table.colour, m_table.fillStyle, m_table.filled);
        m_colour = Named(new CColourPickerComboBoxEx(this), 169);
        m_colour->SelectColour(m_table.colour);
        choices->addWidget(m_filled, 0, 0);
        choices->addWidget(m_pattern, 0, 1);
        choices->addWidget(m_colour, 0, 2);
        connect(m_filled, &QCheckBox::toggled, m_pattern, &QWidget::setEnabled);
    } else {
        m_display = DisplayCombo(this, m_table.displayMode);
        m_symbol = Named(new CRouteWaypointComboBoxEx(this), 1008);
        m_symbol->SetCurSel(m_table.iconMode);
        choices->addWidget(m_display, 0, 0);
        choices->addWidget(m_symbol, 0, 1);
        if (kind == CsvImportKind::Route) {
            m_startEnd = Named(new CRouteWaypointComboBoxEx(this), 1009);
            // Starts at the first entry instead of a value from m_table, unlike the controls
            // around it.
            m_startEnd->setCurrentIndex(0);
            m_colour = Named(new CColourPickerComboBoxEx(this), 210);
            if (m_colour->SelectColour(m_table.colour) < 0)
                m_colour->SelectIndex(0);
            m_lineWidth = LineWidthCombo(this, m_table.lineWidth);
            choices->addWidget(m_startEnd, 0, 2);
            choices->addWidget(m_colour, 1, 0);
            choices->addWidget(m_lineWidth, 1, 1);
            connect(m_lineWidth, &QComboBox::currentIndexChanged, this,
                    [this] { m_table.lineWidth = WidthOf(m_lineWidth); });
        }
    }
    auto* top = new QHBoxLayout;
    top->addWidget(select);
    top->addWidget(m_path, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(choices, 1);
    bottom->addWidget(import);
    bottom->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("Click on header to change assignment for column"), this));
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);
    resize(720, 480);

    connect(select, &QPushButton::clicked, this, [this] { SelectFile(); });
    connect(import, &QPushButton::clicked, this, [this] { OnImport(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { ShowColumnMenu(column); });
    // Qt emits customContextMenuRequested only under this policy; without it the data menu would
    // not open.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this] { ShowDataMenu(); });
}

void CImportFromCsvDlg::SelectFile()
{
    OpenFileRequest request;
    request.defaultExtension = "csv";
    request.filter = "CSV Files (*.csv)|*.csv|Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
    std::string path;
    if (AskOpenFileName(request, path))
        TakeFile(path);
}

// Loads a file into the table, or returns false and leaves the current table alone. For routes the
// base name must not match that of a route already in the list, ignoring case: with a route from
// "PORTS", a file "ports" is refused. The check runs before anything changes. After loading, roles
// are assigned from the header and only then is the table shown.
bool CImportFromCsvDlg::TakeFile(const std::string& path)
{
    const std::string title = GetFileBaseName(path);
    if (m_kind == CsvImportKind::Route && m_routes) {
        for (int i = 0; i < m_routes->GetSize(); ++i) {
            if (QString::compare(Text(GetFileBaseName(m_routes->GetAt(i)->m_filePath)), Text(title),
                                 Qt::CaseInsensitive) == 0) {
                ErrorMessage(title + " already being used!", nullptr, notifex::kErrorStyle);
                return false;
            }
        }
    }
    m_path->setText(Text(path));
    m_table.LoadTable(path);
    if (m_kind == CsvImportKind::Route)
        setWindowTitle(Text(title));
    m_table.AssignRolesFromHeader();
    FillTable();
    return true;
}

// Has to follow every change to the rows or titles in m_table, as the callers here do, so that the
// view shows the table as it now stands.
void CImportFromCsvDlg::FillTable()
{
    m_model->Show(&m_table.rows, m_table.titles);
    m_model->FitColumns(*m_list, true);
}

// Carries out a choice from ShowColumnMenu. Commands from 1 up are role index plus one, so command
// 3 assigns role 2 to the column; 100, 200 and 201 are tested first, so the role list must stay
// shorter than 100 entries. Insert does not use the clicked column.
void CImportFromCsvDlg::OnColumnCommand(int column, int command)
{
    if (command == 100)
        m_table.ClearRole(column);
    else if (command == 200)
        m_table.DeleteColumn(column);
    else if (command == 201)
        m_table.InsertColumn();
    else if (command >= 1 && command <= static_cast<int>(m_table.roles.size()))
        m_table.AssignRole(column, command - 1);
    FillTable();
}

// Builds the header menu for one column and ticks the roles that column holds now, since
// m_table.roles maps each role index to a column. The menu relies on the order of CsvRoles, so the
// two must be changed together.
void CImportFromCsvDlg::ShowColumnMenu(int column)
{
    auto menu = std::make_unique<CPopupMenu>(this);
    const auto& roles = CsvRoles(m_kind);
    auto role = [&](int index) {
        Item(menu.get(), roles[static_cast<std::size_t>(index)].menuEntry, index + 1,
             m_table.roles[static_cast<std::size_t>(index)] == column);
    };
    const bool route = m_kind == CsvImportKind::Route;
    Heading(menu.get(), "Zadov Names");
    role(0);
    // Routes have the combined column at role 1, which moves the rest up by one: latitude is 2 to
    // 7, longitude 8 to 13 and rate of turn 14. For the other kinds latitude is 1 to 6 and
    // longitude 7 to 12.
    const int latitudeFirst = route ? 2 : 1;
    if (route) {
        Heading(menu.get(), "Combined Column");
        role(1);
    }
    Heading(menu.get(), "Zadov Latitude");
    for (int i = latitudeFirst; i < latitudeFirst + 6; ++i)
        role(i);
    Heading(menu.get(), "Zadov Longitude");
    for (int i = latitudeFirst + 6; i < latitudeFirst + 12; ++i)
        role(i);
    if (route) {
        Heading(menu.get(), "Rate of Turn ");
        role(14);
    }
    Heading(menu.get(), "Header Assignments");
    Item(menu.get(), "Clear", 100);
    if (m_table.RowCount() > 0) {
        Heading(menu.get(), "Columns");
        Item(menu.get(), "Delete", 200);
        Item(menu.get(), "Insert", 201);
    }
    // Zero means that nothing was chosen, which is why the role commands start at 1.
    if (const int command = menu->Exec(QCursor::pos()))
        OnColumnCommand(column, command);
}

// Offers what suits the current table: deleting needs selected rows, and saving needs at least one
// row. The command numbers are local to this menu; 100 and 200 mean something else in
// OnColumnCommand.
void CImportFromCsvDlg::ShowDataMenu()
{
    auto menu = std::make_unique<CPopupMenu>(this);
    Heading(menu.get(), "Import Data");
    Item(menu.get(), "Load CSV File", 1);
    Item(menu.get(), "First Line is the Header", 2, m_table.header);
    // The selection is collected before the menu opens, and the same row numbers both decide
    // whether the delete entry appears and are then deleted.
    std::vector<int> selected;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        selected.push_back(index.row());
    if (m_table.RowCount() > 0) {
        if (!selected.empty()) {
            Heading(menu.get(), "Remove Data");
            Item(menu.get(), selected.size() == 1 ? "Delete Row" : "Delete Selected Rows", 100);
        }
        Heading(menu.get(), "Export Data");
        Item(menu.get(), "Save to CSV", 200);
    }
    switch (menu->Exec(QCursor::pos())) {
    case 1: SelectFile(); break;
    case 2:
        m_table.ToggleHeader();
        FillTable();
        break;
    case 100:
        m_table.DeleteRows(selected);
        FillTable();
        break;
    case 200: {
        // The table as it stands, beside the file it came from.
        if (!m_table.path.empty() &&
            !ExportRowsToCsv(m_table.folder + m_table.title + "_table", m_table.rows, m_table.ColumnCount()))
            SayUnlessWritten(SaveOutcome::kFailed, CsvPathFor(m_table.folder + m_table.title + "_table"));
        break;
    }
    default: break;
    }
}

// Copies into m_table whichever controls this kind of import has. As in the shape dialog, a colour
// box without a selection gives colour 0.
void CImportFromCsvDlg::ReadChoices()
{
    if (m_display)
        m_table.displayMode = m_display->currentIndex();
    if (m_symbol)
        m_table.iconMode = m_symbol->GetCurSel();
    if (m_startEnd)
        m_table.startEndSymbol = m_startEnd->GetCurSel();
    if (m_colour)
        m_table.colour = m_colour->currentIndex() < 0 ? 0 : m_colour->GetSelectedColour();
    if (m_lineWidth)
        m_table.lineWidth = WidthOf(m_lineWidth);
    if (m_filled)
        m_table.filled = m_filled->isChecked();
    if (m_pattern)
        m_table.fillStyle = m_pattern->GetFillStyle();
}

// Dereferences only the list that belongs to m_kind, so that one must not be null while the others
// may be. A failed or cancelled import leaves the dialog open with its table, so the user can
// change the column roles and try again; only a finished import closes it as accepted.
void CImportFromCsvDlg::OnImport()
{
    ReadChoices();
    CsvImportOutcome outcome;
    switch (m_kind) {
    case CsvImportKind::Route: outcome = ImportRouteFromTable(m_table, *m_routes); break;
    case CsvImportKind::Waypoints: outcome = ImportWaypointsFromTable(m_table, *m_waypoints); break;
    case CsvImportKind::Boundary: outcome = ImportBoundaryFromTable(m_table, *m_boundaries); break;
    }
    if (!outcome.done) {
        // Without a reason the user cancelled a question, and nothing more is said.
        if (!outcome.error.empty())
            ErrorMessage(outcome.error, nullptr, notifex::kErrorStyle);
        return;
    }
    InformationBox("Data Import", outcome.report);
    accept();
}

// All three lists are required, because OnImport passes each of them on by reference whatever the
// file holds.
bool ImportShapeFile(CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries)
{
    if (!waypoints || !routes || !boundaries)
        return false;
    CImportShapeFileDlg dialog(waypoints, routes, boundaries);
    return dialog.exec() == QDialog::Accepted;
}

// Only the route list is handed over; the null ones are never touched for this kind. The check
// here is what lets OnImport dereference m_routes.
bool ImportRouteFromCSV(CRouteList* routes)
{
    if (!routes)
        return false;
    CImportFromCsvDlg dialog(CsvImportKind::Route, nullptr, routes, nullptr);
    return dialog.exec() == QDialog::Accepted;
}

bool ImportWaypoints(CWaypointList* waypoints)
{
    if (!waypoints)
        return false;
    CImportFromCsvDlg dialog(CsvImportKind::Waypoints, waypoints, nullptr, nullptr);
    return dialog.exec() == QDialog::Accepted;
}

// Returns false both for a null list and when the user leaves without importing, so the caller
// can't tell the two apart.
bool ImportBoundary(CBoundaryList* boundaries)
{
    if (!boundaries)
        return false;
    CImportFromCsvDlg dialog(CsvImportKind::Boundary, nullptr, nullptr, boundaries);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace tessaly
