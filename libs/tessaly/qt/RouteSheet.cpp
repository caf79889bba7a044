/*
 * Builds and runs the property sheet in which one route is edited: its points and looks, a passage
 * plan, a table of departure times and a list of positions that can be printed or saved as a
 * picture. EditRoute, at the bottom, is the way in: it loads the stored plan settings into one
 * PassagePlanState, lends that state to the two timing pages, runs the sheet and stores the state
 * again. The legs page works on the caller's route itself, partly as controls are left and partly
 * in OnKillActive, while the planning page computes on a copy. The departure page takes start,
 * speed and tide mode from the shared state, so it searches again when it is shown. Tables are
 * filled as text: columns first, then rows.
 */
#include "libs/tessaly/qt/RouteSheet.h"

#include <algorithm>
#include <cstdio>

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/ColourPickerComboBox.h"
#include "controls/ColourPropertySheet.h"
#include "controls/ImagePickers.h"
#include "controls/JpegSave.h"
#include "controls/UnitPickers.h"
#include "outside/buoys/Buoys.h"
#include "controls/EditClock.h"
#include "controls/PopupMenu.h"
#include "foundation/AngleSettings.h"
#include "foundation/DataFolders.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/OpenFileDialog.h"
#include "routes/qt/TablePrinting.h"
#include "foundation/Units.h"
#include "libs/tessaly/LibraryUnits.h"
#include "libs/tessaly/PlanningTable.h"
#include "libs/tessaly/RouteEditing.h"
#include "libs/tessaly/RouteExports.h"
#include "libs/tessaly/qt/LibraryEditControls.h"
#include "libs/tessaly/qt/RouteWaypointDlg.h"
#include "libs/tessaly/qt/WidgetText.h"
#include "outside/notifex/Notifex.h"
#include "platform/UserFolders.h"
#include "platform/qt/Text1252.h"
#include "tides/TidalDiamond.h"

namespace tessaly {

namespace {

// A new point left without a position, or on its neighbour's, would be dropped by the next load.
constexpr const char* kNoPositionWarning = "The new waypoint needs a position of its own; it was not added";

// The parent given here owns the table, so callers keep plain pointers. Selecting whole rows is
// what lets the pages treat a selection as a list of row numbers.
CMyListCtrl* MakeTable(QWidget* parent, const char* id)
{
    auto* table = new CMyListCtrl(parent);
    table->setObjectName(QString::fromLatin1(id));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setShowGrid(true);
    return table;
}

// An ampersand in the text marks the shortcut letter, as usual in Qt. The id becomes the object
// name, by which the widget can be found from outside; the parent owns the button.
CColourButton* Button(QWidget* parent, const char* text, const char* id)
{
    auto* button = new CColourButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(id));
    return button;
}

// Replaces the rows and leaves the columns alone, so the columns must already be there. A row
// without cells still gets an item with an empty text, which keeps table row numbers equal to the
// indexes in the given rows.
void FillRows(CMyListCtrl* table, const std::vector<std::vector<std::string>>& rows)
{
    table->DeleteAllItems();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int item = table->InsertItem(static_cast<int>(r), rows[r].empty() ? std::string() : rows[r][0]);
        // Cell 0 went in with InsertItem, so the rest start at 1. They go to the row number
        // InsertItem returned.
        for (std::size_t c = 1; c < rows[r].size(); ++c)
            table->SetItemText(item, static_cast<int>(c), rows[r][c]);
    }
}

// Drops the rows together with the columns, so it has to run before FillRows and not after it.
void SetColumns(CMyListCtrl* table, const std::vector<std::string>& columns)
{
    table->DeleteAllItems();
    table->DeleteAllColumns();
    for (const std::string& column : columns)
        table->AddColumn(column, 2);
}

// The stream of the diamond nearest each leg; none without diamonds or tide tables.
LegStreamSource StreamsOf(CTidalDiamond* diamonds, CNP159* tides)
{
    // The null tests stand before the look into the diamond list, and all three before the
    // dereferences below. The empty source returned here is handed to the plan and to the
    // departure search as it is.
    if (!diamonds || !tides || diamonds->diamonds.empty())
        return {};
    return NearestDiamondStreams(*diamonds, *tides);
}

}  // namespace

// ---- Legs page -----------------------------------------------------------------------------

CRouteWaypointsPP::CRouteWaypointsPP(CRoute* route, CDatum* datum, CMagVar* magVar, const CMagHdgDevnGraph* deviation)
    : CColourPropertyPage(QStringLiteral("     "), nullptr, RouteLegsModel::kTemplateId),
      m_model(route, datum, magVar, deviation), m_datum(datum)
{
    // The default editor is a modal dialog working on the point it is given, and it answers true
    // only when the dialog was accepted. Callers pass a point that is not in the route, so a
    // cancelled dialog changes nothing. The member can be replaced, and callers test it for being
    // empty first.
    editPoint = [this](RouteDef& point, CDatum* d) {
        CRouteWaypointDlg dialog(&point, d, this);
        return dialog.exec() == QDialog::Accepted;
    };
    m_name = new QLineEdit(Text(route->m_name), this);
    m_name->setObjectName(QStringLiteral("1072"));
    m_lineWidth = new QComboBox(this);
    m_lineWidth->setObjectName(QStringLiteral("7108"));
    m_lineWidth->addItems({QStringLiteral("Thin"), QStringLiteral("Medium"), QStringLiteral("Thick")});
    // Widths 1, 2 and 4 stand for the entries 0, 1 and 2; OnKillActive holds the reverse table.
    // Another stored width, 3 for instance, shows as "Thin" and becomes 1 once the page is left.
    m_lineWidth->setCurrentIndex(route->m_lineWidth == 2 ? 1 : route->m_lineWidth == 4 ? 2 : 0);
    m_labelMode = new QComboBox(this);
    m_labelMode->setObjectName(QStringLiteral("1006"));
    m_labelMode->addItems({QStringLiteral("No Label"), QStringLiteral("Name Only"), QStringLiteral("Position Only"),
                           QStringLiteral("Name & Position")});
    // A route without points starts at "Name Only". Otherwise the stored mode is held to the four
    // entries, so a stored 7 shows as entry 3, "Name & Position".
    m_labelMode->setCurrentIndex(route->GetSize() == 0 ? 1 : std::clamp(route->m_labelMode, 0, 3));
    // Both radio buttons have the page as parent, which makes them exclude each other in Qt, so
    // checking one of them below is enough. A nonzero compute mode means rhumb line; OnKillActive
    // stores 1 or 0.
    m_rhumbLine = new QRadioButton(QStringLiteral("Rhumbline"), this);
    m_rhumbLine->setObjectName(QStringLiteral("1077"));
    m_greatCircle = new QRadioButton(QStringLiteral("Great Circle"), this);
    m_greatCircle->setObjectName(QStringLiteral("1078"));
    (route->m_computeMode != 0 ? m_rhumbLine : m_greatCircle)->setChecked(true);
    m_legLabels = new QCheckBox(QStringLiteral("Display Leg Distance && Bearing"), this);
    m_legLabels->setObjectName(QStringLiteral("462"));
    m_legLabels->setChecked(route->m_displayLegDistanceAndBearing);
    m_autoAdvance = new QCheckBox(QStringLiteral("Automatically Advance To Next Waypoint"), this);
    m_autoAdvance->setObjectName(QStringLiteral("464"));
    m_autoAdvance->setChecked(route->m_autoAdvanceWaypoint);
    m_useRadius = new QCheckBox(QStringLiteral("Use Radius"), this);
    m_useRadius->setObjectName(QStringLiteral("1011"));
    m_useRadius->setChecked(route->m_useRadius);
    m_radius = NauticalMileField(this, "7249", route->m_defaultRadius);
    // Makes a colour box with the stored colour already chosen. The boxes differ in when they are
    // read: the corridor colour on choosing, the other two in OnKillActive.
    auto picker = [this](const char* id, std::uint32_t colour) {
        auto* box = new CColourPickerComboBoxEx(this);
        box->setObjectName(QString::fromLatin1(id));
        box->SelectColour(colour);
        return box;
    };
    m_normalColour = picker("210", route->m_normalColour);
    m_activeColour = picker("211", route->m_activeColour);
    m_symbolSize = new CSymbolSizeComboBox(this);
    m_symbolSize->setObjectName(QStringLiteral("1025"));
    m_symbolSize->SelectSize(route->m_size);
    m_symbol = new CRouteWaypointComboBoxEx(this);
    m_symbol->setObjectName(QStringLiteral("1008"));
    m_startEnd = new CRouteWaypointComboBoxEx(this);
    m_startEnd->setObjectName(QStringLiteral("1009"));
    // A route without points shows what a new route gets.
    m_symbol->SetCurSel(route->GetSize() == 0 ? 7 : route->m_symbolType);
    // These starting symbols are merely shown here and the route is not touched. OnKillActive
    // later stores what is then selected, so an empty route receives 7 and 3 if the user leaves
    // them alone.
    m_startEnd->SetCurSel(route->GetSize() == 0 ? 3 : route->m_startEndSymbolType);
    auto* labelPosition = new QComboBox(this);  // not settled: neither filled nor read
    labelPosition->setObjectName(QStringLiteral("1026"));
    m_corridorDisplay = new QCheckBox(QStringLiteral("Display"), this);
    m_corridorDisplay->setObjectName(QStringLiteral("1012"));
    m_corridorDisplay->setChecked(route->m_displayCorridor);
    m_corridorColour = picker("7239", route->m_corridorColour);
    m_fill = new CFillComboBoxEx(this);
    m_fill->setObjectName(QStringLiteral("1013"));
    m_fill->Fill(route->m_corridorColour);
    // If filling with the corridor colour gave no entries, the list is filled once more with
    // colour 0, so that the index set next has entries to refer to.
    if (m_fill->count() == 0)
        m_fill->Fill(0);
    // List positions run two above the stored fill: a stored -2 picks the first entry, 0 the
    // third.
    m_fill->setCurrentIndex(route->m_corridorFill + 2);
    m_portWidth = NauticalMileField(this, "7247", route->m_portCorridorWidth);
    m_starboardWidth = NauticalMileField(this, "7248", route->m_starboardCorridorWidth);
    m_description = new QPlainTextEdit(Text(route->m_description), this);
    m_description->setObjectName(QStringLiteral("202"));
    m_table = MakeTable(this, "1070");
    m_properties = Button(this, "&Properties", "352");
    m_activate = Button(this, "&Activate", "1069");
    auto* add = Button(this, "&Add", "200");
    m_remove = Button(this, "&Remove", "198");
    m_reverse = Button(this, "&Reverse", "354");
    auto* exportCsv = Button(this, "Export To CSV", "7222");
    auto* print = Button(this, "&Print", "353");
    auto* tableCsv = Button(this, "Table to CSV", "7398");

    auto* general = new QGridLayout;
    int row = 0;
    general->addWidget(new QLabel(QStringLiteral("Name:"), this), row, 0);
    general->addWidget(m_name, row++, 1);
    general->addWidget(new QLabel(QStringLiteral("Colour"), this), row, 0);
    general->addWidget(m_normalColour, row++, 1);
    general->addWidget(new QLabel(QStringLiteral("Active"), this), row, 0);
    general->addWidget(m_activeColour, row++, 1);
    general->addWidget(new QLabel(QStringLiteral("Symbol Size:"), this), row, 0);
    general->addWidget(m_symbolSize, row++, 1);
    general->addWidget(new QLabel(QStringLiteral("Symbol:"), this), row, 0);
    general->addWidget(m_symbol, row++, 1);
    general->addWidget(new QLabel(QStringLiteral("Start/End"), this), row, 0);
    general->addWidget(m_startEnd, row++, 1);
    general->addWidget(new QLabel(QStringLiteral("Label Position "), this), row, 0);
    general->addWidget(labelPosition, row++, 1);
    general->addWidget(new QLabel(QStringLiteral("Line Width"), this), row, 0);
    general->addWidget(m_lineWidth, row++, 1);
    general->addWidget(new QLabel(QStringLiteral("Display"), this), row, 0);
    general->addWidget(m_labelMode, row++, 1);
    general->addWidget(m_rhumbLine, row, 0);
    general->addWidget(m_greatCircle, row++, 1);
    general->addWidget(m_legLabels, row++, 0, 1, 2);
    general->addWidget(m_autoAdvance, row++, 0, 1, 2);
    general->addWidget(m_useRadius, row, 0);
    general->addWidget(m_radius, row++, 1);
    general->addWidget(new QLabel(QStringLiteral("Default Corridor"), this), row, 0);
    general->addWidget(m_corridorDisplay, row++, 1);
    general->addWidget(new QLabel(QStringLiteral("Colour:"), this), row, 0);
    general->addWidget(m_corridorColour, row++, 1);
    general->addWidget(new QLabel(QStringLiteral("Fill"), this), row, 0);
    general->addWidget(m_fill, row++, 1);
    general->addWidget(new QLabel(QStringLiteral("Width:  Port"), this), row, 0);
    general->addWidget(m_portWidth, row++, 1);
    general->addWidget(new QLabel(QStringLiteral("Starboard"), this), row, 0);
    general->addWidget(m_starboardWidth, row++, 1);
    general->addWidget(new QLabel(QStringLiteral("Description"), this), row++, 0);
    general->addWidget(m_description, row++, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QWidget* button :
         std::initializer_list<QWidget*>{m_properties, m_activate, add, m_remove, print, m_reverse, exportCsv, tableCsv})
        buttons->addWidget(button);
    auto* right = new QVBoxLayout;
    right->addWidget(m_table, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(general);
    layout->addLayout(right, 1);

    // The first fill comes before the connections below, so selecting the remembered row here does
    // not run the selection handler.
    UpdateButtons(m_model.ButtonsForRoute());
    FillTable();

    connect(m_name, &QLineEdit::editingFinished, this, [this] { OnNameLeft(); });
    // Leaving either width field stores both widths in the route at once.
    connect(m_portWidth, &QLineEdit::editingFinished, this, [this] { OnCorridorWidthsLeft(); });
    connect(m_starboardWidth, &QLineEdit::editingFinished, this, [this] { OnCorridorWidthsLeft(); });
    // The signals activated and clicked come from the user's action and not from setting the
    // control in code, so these handlers need no guard against the page's own updates.
    connect(m_corridorColour, &QComboBox::activated, this, [this] { OnCorridorColourChosen(); });
    connect(m_corridorDisplay, &QCheckBox::clicked, this, [this] { OnCorridorDisplayClicked(); });
    connect(m_symbolSize, &QComboBox::activated, this, [this] { OnSymbolSizeChosen(); });
    connect(m_properties, &QPushButton::clicked, this, [this] { OnProperties(); });
    connect(m_activate, &QPushButton::clicked, this, [this] { OnActivate(); });
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_reverse, &QPushButton::clicked, this, [this] { OnReverse(); });
    connect(exportCsv, &QPushButton::clicked, this, [this] { ExportToCSV(&m_model.Route()); });
    connect(print, &QPushButton::clicked, this, [this] { OnPrint(); });
    connect(tableCsv, &QPushButton::clicked, this, [this] { OnTableToCsv(); });
    // Without this policy the table does not emit customContextMenuRequested and the menu below
    // would not open.
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint&) {
        CPopupMenu menu(this);
        // The submenu is a local beside the main menu and has to live until Exec returns, which it
        // does since both end with this handler.
        CPopupMenu insert(&menu);
        // Commands 3 and 4 go into the submenu, which is hung into the main menu where the first
        // of them turns up, and once only. Items 1, 3, 4, 6 thus give 1, "Insert Waypoint" holding
        // 3 and 4, then 6. When the model offers neither, no empty submenu appears.
        bool insertAdded = false;
        for (const RouteListMenuItem& item : m_model.ContextMenu(Selected())) {
            if (item.command == 3 || item.command == 4) {
                insert.AppendItem(item.command, Text(item.text));
                if (!insertAdded)
                    menu.AppendSubMenu(&insert, QStringLiteral("Insert Waypoint"));
                insertAdded = true;
                continue;
            }
            menu.AppendItem(item.command, Text(item.text));
        }
        // A result of 0 means nothing was chosen, which is why the command numbers begin at 1.
        if (const int command = menu.Exec(QCursor::pos()))
            RunMenuCommand(command);
    });
    connect(m_table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            OnProperties();
    });
    // Only a single selected row is remembered in the model; an empty or multiple selection leaves
    // the earlier one standing. FillTable depends on this: it clears the selection and then asks
    // the model which row to select again.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const std::vector<int> selected = Selected();
        if (selected.size() == 1)
            m_model.SetSelection(selected.front());
        UpdateButtons(m_model.ButtonsForSelection(selected));
    });
}

// The row numbers serve directly as point indexes in the route, so the table must show one row for
// each point in route order. After the route changes, they hold again only once FillTable has run.
std::vector<int> CRouteWaypointsPP::Selected() const
{
    std::vector<int> selected;
    m_table->GetSelectedItems(selected);
    return selected;
}

// The model's text carries no shortcut mark, so it is compared and not shown. A text other than
// exactly "Activate" labels the button "&Deactivate".
void CRouteWaypointsPP::UpdateButtons(const LegsButtons& buttons)
{
    m_properties->setVisible(buttons.properties);
    m_activate->setVisible(buttons.activate);
    m_activate->setText(buttons.activateText == "Activate" ? QStringLiteral("&Activate") : QStringLiteral("&Deactivate"));
    m_remove->setVisible(buttons.remove);
    m_reverse->setVisible(buttons.reverse);
}

// Rebuilds the whole table from the model and brings the remembered row back into view. Call it
// after a change to the route's points, since the cells are texts and do not follow the route by
// themselves.
void CRouteWaypointsPP::FillTable()
{
    SetColumns(m_table, m_model.Columns());
    FillRows(m_table, m_model.Rows());
    m_table->AutoSizeColumns(false);
    m_table->ClearSelection();
    const int selection = m_model.Selection();
    // The remembered row may be negative for none, or lie past the end after points were removed;
    // then nothing is selected.
    if (selection >= 0 && selection < m_table->GetItemCount()) {
        m_table->SelectItem(selection, true);
        m_table->scrollTo(m_table->model()->index(selection, 0));
    }
}

// The cells are finished texts, so they are made afresh when the page is shown, in case something
// they depend on changed on another page.
void CRouteWaypointsPP::OnSetActive()
{
    FillTable();
}

// Works for exactly one selected row. The dialog edits a copy, and the route's point is replaced
// only after acceptance, so cancelling needs no undoing.
void CRouteWaypointsPP::OnProperties()
{
    const std::vector<int> selected = Selected();
    if (selected.size() != 1)
        return;
    RouteDef copy = m_model.Route().GetAt(selected.front());
    if (editPoint && editPoint(copy, m_datum)) {
        m_model.ReplacePoint(selected.front(), copy);
        FillTable();
    }
}

void CRouteWaypointsPP::OnActivate()
{
    const std::vector<int> selected = Selected();
    if (selected.size() != 1)
        return;
    m_model.ToggleActive(selected.front());
    // The row is stored in the model so that FillTable selects it again and the user can press the
    // button a second time.
    m_model.SetSelection(selected.front());
    FillTable();
    // Refilling clears and sets the selection, and the selection handler may change the buttons on
    // the way. Setting them last, from the rows taken at the start, leaves the activate button
    // with the text for the new state.
    UpdateButtons(m_model.ButtonsForSelection(selected));
}

// Common path for adding and inserting: the model proposes a point for the index, the user edits
// it, the model takes it or refuses it. The route is first touched in the last step, so cancelling
// leaves it as it was. After a refusal the user is warned and the edited point is gone.
void CRouteWaypointsPP::InsertPoint(int index)
{
    RouteDef point = m_model.NewPoint(index);
    if (!editPoint || !editPoint(point, m_datum))
        return;
    if (!m_model.InsertPoint(index, point)) {
        WarningMessage(kNoPositionWarning, this, notifex::kWarningStyle);
        return;
    }
    // The buttons follow the route here and not a selection, because its number of points has just
    // changed.
    UpdateButtons(m_model.ButtonsForRoute());
    FillTable();
}

// With three points this passes 4, while "insert after" on the last row passes 3; both then go
// through InsertPoint.
void CRouteWaypointsPP::OnAdd()
{
    InsertPoint(m_model.Route().GetSize() + 1);
}

// The number of selected rows is checked before the question is put, so the user is not asked
// about a removal the model would not allow. An answer other than yes leaves the route alone.
void CRouteWaypointsPP::OnRemove()
{
    const std::vector<int> selected = Selected();
    if (!m_model.CanRemove(selected.size()))
        return;
    if (GetYN(m_model.RemoveQuestion(selected), this, notifex::kQuestionStyle) != notifex::kYes)
        return;
    m_model.Remove(selected);
    UpdateButtons(m_model.ButtonsForRoute());
    FillTable();
}

// The table is rebuilt only if the model reports that it did reverse the points.
void CRouteWaypointsPP::OnReverse()
{
    if (m_model.Reverse())
        FillTable();
}

// Runs when the name field is left. After a refusal the field shows the string as AcceptName left
// it, which need not be what was typed. The focus returns after the message, since the message box
// takes it while open.
void CRouteWaypointsPP::OnNameLeft()
{
    std::string name = platform::qt::ToWindows1252(m_name->text());
    if (!m_model.AcceptName(name)) {
        WarningMessage("You must specify a route name", this, notifex::kWarningStyle);
        m_name->setText(Text(name));
        m_name->setFocus();
    }
}

void CRouteWaypointsPP::RunMenuCommand(int command)
{
    const std::vector<int> selected = Selected();
    // Inserting needs one definite row; with none or several selected, row is -1 and commands 3
    // and 4 do nothing. For row 2, command 3 inserts at index 2, before it, and command 4 at index
    // 3, after it.
    const int row = selected.size() == 1 ? selected.front() : -1;
    switch (command) {
    case 1:
        OnProperties();
        break;
    case 2:
        OnActivate();
        break;
    case 3:
        if (row >= 0)
            InsertPoint(row);
        break;
    case 4:
        if (row >= 0)
            InsertPoint(row + 1);
        break;
    case 5:
        OnAdd();
        break;
    case 6:
        OnRemove();
        break;
    case 7:
        OnReverse();
        break;
    case 8:
        ExportToCSV(&m_model.Route());
        break;
    default:
        break;
    }
}

// The first header line is used twice, as the start of the title before the route's name and as
// part of the header, so PrintHeader must return at least one line.
bool CRouteWaypointsPP::PrintTable(QPrinter& printer) const
{
    const std::vector<std::string> header = m_model.PrintHeader();
    // The leading colons are needed: inside the class the plain name finds this method and hides
    // the free function of the same name.
    return ::PrintTable(*m_table, printer, header.front() + " " + m_model.Route().m_name, header);
}

void CRouteWaypointsPP::OnPrint()
{
    QPrinter printer;
    if (AskPrinterForTable(printer, this))
        PrintTable(printer);
    // The table is filled again after a cancelled printer dialog as well as after printing.
    FillTable();
}

bool CRouteWaypointsPP::TableToCsv(const std::string& path) const
{
    // The table goes under the chosen name with the extension "CSV".
    std::string target = path;
    // A dot counts as the start of an extension only after the last slash. "/data/plan.txt"
    // becomes "/data/plan.CSV", while in "/data.old/plan" the dot belongs to the folder and the
    // result is "/data.old/plan.CSV". Only the forward slash is taken as separator.
    const std::size_t dot = target.rfind('.');
    const std::size_t slash = target.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        target.erase(dot);
    return m_table->ExportToCSV(target + ".CSV");
}

// An empty table is reported before a file name is asked for, so the user does not pick a name for
// nothing. A cancelled file dialog ends quietly.
void CRouteWaypointsPP::OnTableToCsv()
{
    if (m_table->GetItemCount() == 0) {
        ErrorMessage("No Data in Table", nullptr, notifex::kErrorStyle);
        return;
    }
    OpenFileRequest request;
    request.defaultExtension = "CSV";
    std::string path;
    if (AskOpenFileName(request, path))
        TableToCsv(path);
}

// The corridor widths, colour and display flag and the symbol size go into the route in these
// small handlers. OnKillActive does not gather them, so a handler that is taken out has to be
// replaced there.
void CRouteWaypointsPP::OnCorridorWidthsLeft()
{
    StoreTypedMetres(*m_portWidth, m_model.Route().m_portCorridorWidth);
    StoreTypedMetres(*m_starboardWidth, m_model.Route().m_starboardCorridorWidth);
}

void CRouteWaypointsPP::OnCorridorColourChosen()
{
    m_model.Route().m_corridorColour = m_corridorColour->GetSelectedColour();
}

void CRouteWaypointsPP::OnCorridorDisplayClicked()
{
    m_model.Route().m_displayCorridor = m_corridorDisplay->isChecked();
}

void CRouteWaypointsPP::OnSymbolSizeChosen()
{
    // A combo box without a choice reports -1, which is stored as 0.
    m_model.Route().m_size = std::max(m_symbolSize->currentIndex(), 0);
}

// Gathers the fields that have no handler of their own and stores the route's properties. It
// returns true in every case, so nothing typed here can hold the user on the page.
bool CRouteWaypointsPP::OnKillActive()
{
    CRoute& route = m_model.Route();
    route.m_normalColour = m_normalColour->GetSelectedColour();
    route.m_activeColour = m_activeColour->GetSelectedColour();
    // Without a selected symbol the route keeps the one it has; the same goes for the start and
    // end symbol.
    if (m_symbol->GetCurSel() >= 0)
        route.m_symbolType = m_symbol->GetCurSel();
    if (m_startEnd->GetCurSel() >= 0)
        route.m_startEndSymbolType = m_startEnd->GetCurSel();
    std::string name = platform::qt::ToWindows1252(m_name->text());
    // The verdict is not looked at here, unlike in OnNameLeft. What counts is the string as
    // AcceptName leaves it, and that is stored on the next line.
    m_model.AcceptName(name);
    route.m_name = name;
    route.m_labelMode = m_labelMode->currentIndex();
    route.m_computeMode = m_greatCircle->isChecked() ? 0 : 1;
    route.m_displayLegDistanceAndBearing = m_legLabels->isChecked();
    route.m_autoAdvanceWaypoint = m_autoAdvance->isChecked();
    // The reverse of the mapping in the constructor: entry 0 stores width 1, entry 1 stores 2 and
    // entry 2 stores 4. With no entry selected the old width stays.
    static const std::uint16_t widths[] = {1, 2, 4};
    if (m_lineWidth->currentIndex() >= 0 && m_lineWidth->currentIndex() < 3)
        route.m_lineWidth = widths[m_lineWidth->currentIndex()];
    route.m_useRadius = m_useRadius->isChecked();
    StoreTypedMetres(*m_radius, route.m_defaultRadius);
    route.m_description = platform::qt::ToWindows1252(m_description->toPlainText());
    // Comes last so that it writes the fields gathered above together with those the handlers have
    // already put into the route.
    route.WriteProperties();
    return true;
}

// ---- Passage planning page -----------------------------------------------------------------

CRoutePassagePlanningPP::CRoutePassagePlanningPP(CRoute* route, CMagVar* magVar, const CMagHdgDevnGraph* deviation,
                                                 CNP159* tides, CTidalDiamond* diamonds, PassagePlanState* state)
    : CColourPropertyPage(QStringLiteral("Passage Planning"), nullptr, 8606), m_route(route), m_magVar(magVar),
      m_deviation(deviation), m_tides(tides), m_diamonds(diamonds), m_state(state)
{
    // Date and time are two editors for one moment: OnSetActive gives both the same start in the
    // shared state. The second argument tells the time editor from the date editor.
    m_date = new CEditClock(this, false);
    m_date->setObjectName(QStringLiteral("7106"));
    m_time = new CEditClock(this, true);
    m_time->setObjectName(QStringLiteral("7107"));
    m_speed = new QDoubleSpinBox(this);
    m_speed->setObjectName(QStringLiteral("1165"));
    m_speed->setRange(0.0, 999.0);
    m_speed->setDecimals(1);
    m_speed->setSingleStep(0.1);
    // Makes a field that only displays a result and reads "n/a" until one is set. Both its
    // background and text colours are fixed, so the text stays readable whatever the colours
    // around it.
    auto value = [this](const char* id) {
        auto* label = new QLabel(QStringLiteral("n/a"), this);
        label->setObjectName(QString::fromLatin1(id));
        label->setStyleSheet(QStringLiteral("background: rgb(255, 255, 153); color: black;"));
        return label;
    };
    m_totalDistance = value("4048");
    m_speedUnit = new QLabel(this);
    m_speedUnit->setObjectName(QStringLiteral("6024"));
    m_distanceUnitName = new QLabel(this);
    m_distanceUnitName->setObjectName(QStringLiteral("6004"));
    // The field takes the spare width and the unit label stays beside it at its own size.
    const auto withUnit = [](QWidget* field, QLabel* unit) {
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(unit);
        return row;
    };
    m_arrivalDate = value("7136");
    m_arrivalTime = value("7137");
    m_totalTime = value("4051");
    m_gain = value("4052");
    m_useTides = new QCheckBox(QStringLiteral("Calculate Using Tides"), this);
    m_useTides->setObjectName(QStringLiteral("1158"));
    m_manual = new QRadioButton(QStringLiteral("Manual Tides"), this);
    m_manual->setObjectName(QStringLiteral("7087"));
    m_automatic = new QRadioButton(QStringLiteral("Automatic Tides"), this);
    m_automatic->setObjectName(QStringLiteral("7089"));
    m_set = new QDoubleSpinBox(this);
    m_set->setObjectName(QStringLiteral("1068"));
    // The range stops at 359.9, one step below the full circle, so north is entered as 0 and not
    // as 360.
    m_set->setRange(0.0, 359.9);
    m_set->setDecimals(1);
    m_drift = new QDoubleSpinBox(this);
    m_drift->setObjectName(QStringLiteral("1069"));
    m_drift->setRange(0.0, 99.0);
    m_drift->setDecimals(1);
    m_table = MakeTable(this, "6022");
    // The plan table is for reading; clicks matter on its header, where they open the unit menus.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);

    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Date Of Departure"), this), 0, 0);
    header->addWidget(m_date, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Time Of Departure: (UTC)"), this), 1, 0);
    header->addWidget(m_time, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("Vessel Speed:"), this), 2, 0);
    header->addLayout(withUnit(m_speed, m_speedUnit), 2, 1);
    header->addWidget(new QLabel(QStringLiteral("Total Distance:"), this), 0, 2);
    header->addLayout(withUnit(m_totalDistance, m_distanceUnitName), 0, 3);
    header->addWidget(new QLabel(QStringLiteral("Date Of Arrival"), this), 1, 2);
    header->addWidget(m_arrivalDate, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("Time Of Arrival (UTC)"), this), 2, 2);
    header->addWidget(m_arrivalTime, 2, 3);
    header->addWidget(new QLabel(QStringLiteral("Total Time: (dd, hh, mm)"), this), 3, 2);
    header->addWidget(m_totalTime, 3, 3);
    header->addWidget(new QLabel(QStringLiteral("Tidal Gain (%):"), this), 4, 2);
    header->addWidget(m_gain, 4, 3);
    // Labels and boxes for set and drift sit in one container, so UpdateTideMode can show or hide
    // them with a single call.
    m_setDrift = new QWidget(this);
    auto* setDrift = new QHBoxLayout(m_setDrift);
    setDrift->setContentsMargins(0, 0, 0, 0);
    setDrift->addWidget(new QLabel(QStringLiteral("Set"), m_setDrift));
    setDrift->addWidget(m_set);
    setDrift->addWidget(new QLabel(QStringLiteral("Drift"), m_setDrift));
    setDrift->addWidget(m_drift);
    setDrift->addWidget(new QLabel(QStringLiteral("Kts"), m_setDrift));
    auto* tideRow = new QHBoxLayout;
    tideRow->addWidget(m_useTides);
    tideRow->addWidget(m_manual);
    tideRow->addWidget(m_automatic);
    tideRow->addWidget(m_setDrift);
    tideRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(tideRow);
    layout->addWidget(m_table, 1);

    // m_filling keeps OnSetActive's own settings from writing half-loaded controls back into the
    // state. Switching between the radio buttons makes both emit toggled, so one click recomputes
    // the plan twice, with the same final mode in the end.
    auto tideModeChanged = [this] {
        if (!m_filling)
            UpdateTideMode();
    };
    connect(m_useTides, &QCheckBox::toggled, this, tideModeChanged);
    connect(m_manual, &QRadioButton::toggled, this, tideModeChanged);
    connect(m_automatic, &QRadioButton::toggled, this, tideModeChanged);
    // The speed is shown in the program's unit and kept in knots. The guard also protects
    // precision: the box has one decimal, so with knots as the unit a stored 10.26 is shown as
    // 10.3, and without the guard merely opening the page would store 10.3.
    connect(m_speed, &QDoubleSpinBox::valueChanged, this, [this](double speed) {
        if (m_filling)
            return;
        m_state->speedKnots = ConvertSpeedUnitToKnots(GetSpeedUnit(), speed);
        FillPlanTable();
    });
    // Setting the value in code does not emit editingFinished, so no guard is needed. The box
    // holds degrees and the state radians: 90 is stored as about 1.571.
    connect(m_set, &QDoubleSpinBox::editingFinished, this, [this] {
        m_state->setRadians = m_set->value() * kDegreesToRadians;
        FillPlanTable();
    });
    // The drift is entered in knots whatever the speed unit of the program, so it is stored
    // without conversion.
    connect(m_drift, &QDoubleSpinBox::editingFinished, this, [this] {
        m_state->driftKnots = m_drift->value();
        FillPlanTable();
    });
    auto* printButton = Button(this, "Print", "353");
    tideRow->addWidget(printButton);
    connect(printButton, &QPushButton::clicked, this, [this] { OnPrint(); });
    // The columns are told apart by position: 2 and 3 are latitude and longitude, 4 the distance.
    // A change to the column order in the planning table has to be followed here.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        CPopupMenu menu(this);
        if (column == 2 || column == 3) {
            static const char* const latitude[] = {"DD MM SS.SSSS Q", "DD MM.MMMMMMM Q", "DD.DDDDDDDDDD Q", "Gradians"};
            static const char* const longitude[] = {"DDD MM SS.SSSS Q", "DDD MM.MMMMMMM Q", "DDD.DDDDDDDDDD Q",
                                                    "Gradians"};
            // The style numbers have a gap, so the menu position is translated by this table: the
            // fourth entry, "Gradians", is style 4 and not 3. Menu ids are positions plus one,
            // because 0 means the menu was dismissed.
            static const int styles[] = {0, 1, 2, 4};
            for (int i = 0; i < 4; ++i)
                menu.AppendCheckItem(i + 1, QString::fromLatin1(column == 2 ? latitude[i] : longitude[i]),
                                     GetGeographicalsPreference() == styles[i]);
            if (const int chosen = menu.Exec(QCursor::pos()))
                SetGeographicalStyle(styles[chosen - 1]);
        } else if (column == 4) {
            static const char* const names[] = {"Metres", "Nautical Miles", "Statute Miles", "Kilometres"};
            // The units in the order of the names above: choosing "Metres" returns 1 and selects
            // units[0], which is 3.
            static const int units[] = {3, 0, 1, 2};
            // A unit chosen on this page goes before the program's; a negative value means none
            // was chosen yet.
            const int current = m_distanceUnit >= 0 ? m_distanceUnit : GetDistanceUnit();
            for (int i = 0; i < 4; ++i)
                menu.AppendCheckItem(i + 1, QString::fromLatin1(names[i]), current == units[i]);
            if (const int chosen = menu.Exec(QCursor::pos()))
                SetTotalDistanceUnit(units[chosen - 1]);
        }
    });
    // FillPlanTable reads the departure from the shared state and not from the editors, so an
    // editor must have put the new moment there before this runs.
    auto clockChanged = [this] {
        if (!m_filling)
            FillPlanTable();
    };
    connect(m_date, &QDateTimeEdit::dateTimeChanged, this, clockChanged);
    connect(m_time, &QDateTimeEdit::dateTimeChanged, this, clockChanged);
}

// Loads the shared state into the controls and computes the plan once, at the end. The handlers
// stay quiet in between, so the state is not overwritten by controls that still hold old values.
void CRoutePassagePlanningPP::OnSetActive()
{
    m_filling = true;
    // The editors are given the address of the shared start and not a copy of it, so the state has
    // to outlive them.
    m_date->SetDateTime(&m_state->start);
    m_time->SetDateTime(&m_state->start);
    // The units are the program's, which it keeps in the shared settings files: read afresh at
    // every opening, so a unit changed in the program options shows at once.
    ShowTotalDistance(m_distanceUnit >= 0 ? m_distanceUnit : GetDistanceUnit());
    m_speedUnit->setText(Text(GetSpeedUnitLabelOf(GetSpeedUnit())));
    m_speed->setValue(ConvertKnotsToSpeedUnit(GetSpeedUnit(), m_state->speedKnots));
    m_set->setValue(m_state->setRadians * kRadiansToDegrees);
    m_drift->setValue(m_state->driftKnots);
    const bool haveDiamonds = m_diamonds && !m_diamonds->diamonds.empty();
    m_useTides->setVisible(haveDiamonds);
    // Without tidal diamonds the tide box is hidden and must not stay in force, so the mode is put
    // to 0. EditRoute writes the state back later, so a stored mode of 1 or 2 is then saved as 0.
    if (!haveDiamonds)
        m_state->tideMode = 0;
    // Modes other than 1 and 2 count as no tides. With mode 0 the automatic button is still
    // checked, though hidden, so ticking the box later starts in mode 2.
    m_useTides->setChecked(m_state->tideMode == 1 || m_state->tideMode == 2);
    (m_state->tideMode == 1 ? m_manual : m_automatic)->setChecked(true);
    m_filling = false;
    UpdateTideMode();
}

// Turns the three tide controls into one mode, 0 for none, 1 for manual and 2 for automatic, and
// shows the controls that mode needs. It always ends by computing the plan, so callers use it to
// refresh the page too.
void CRoutePassagePlanningPP::UpdateTideMode()
{
    if (m_useTides->isChecked()) {
        m_state->tideMode = m_manual->isChecked() ? 1 : 2;
        m_manual->show();
        m_automatic->show();
        m_setDrift->setVisible(m_state->tideMode == 1);
    } else {
        m_state->tideMode = 0;
        m_manual->hide();
        m_automatic->hide();
        m_setDrift->hide();
    }
    FillPlanTable();
}

void CRoutePassagePlanningPP::SetGeographicalStyle(int style)
{
    // If the preference could not be set, the table keeps its present style and nothing is
    // computed.
    if (!SetGeographicalsPreference(style))
        return;
    UpdateTideMode();
}

// Keeps the choice in this page and does not change the program's setting. From then on
// OnSetActive and the header menu use it in place of the program's unit.
void CRoutePassagePlanningPP::SetTotalDistanceUnit(int unit)
{
    m_distanceUnit = unit;
    ShowTotalDistance(unit);
    UpdateTideMode();
}

// Number and unit name are separate labels and must be set from the same unit. The length comes
// from the route itself and not from the planning copy.
void CRoutePassagePlanningPP::ShowTotalDistance(int unit)
{
    m_totalDistance->setText(Text(FormatDistance(m_route->m_totalLength, nullptr, false, unit)));
    m_distanceUnitName->setText(Text(GetDistanceUnitNameOf(unit)));
}

bool CRoutePassagePlanningPP::PrintTable(QPrinter& printer) const
{
    char gain[64];
    // The plus flag prints the sign for gains as well as losses: 4.2 gives "Tidal Gain +4.2%" and
    // -1.5 gives "Tidal Gain -1.5%". The value is the one kept by the last FillPlanTable.
    std::snprintf(gain, sizeof gain, "Tidal Gain %+.1lf%c", m_totalGain, '%');
    return ::PrintTable(*m_table, printer, GetProgramNameForSettings() + " Passage Plan " + m_route->m_name, {gain});
}

void CRoutePassagePlanningPP::OnPrint()
{
    if (m_table->GetItemCount() == 0) {
        ErrorMessage("No Data in Table", nullptr, notifex::kErrorStyle);
        return;
    }
    QPrinter printer;
    if (AskPrinterForTable(printer, this))
        PrintTable(printer);
}

// Computes the plan from the shared state and rebuilds table and result fields. Handlers therefore
// store their value in the state first and call this afterwards.
void CRoutePassagePlanningPP::FillPlanTable()
{
    // The plan is computed on a fresh copy, so the route being edited keeps its own values,
    // results of an earlier run do not linger, and points changed on the legs page are taken in.
    m_work = *m_route;
    PassagePlanInput input;
    input.departure = m_state->start.secondsSinceEpoch;
    input.tideMode = m_state->tideMode;
    input.speedKnots = m_state->speedKnots;
    input.manualSetRadians = m_state->setRadians;
    input.manualDriftKnots = m_state->driftKnots;
    input.streams = StreamsOf(m_diamonds, m_tides);
    const PlanResult result = ComputePlan(m_work, input);
    // An untimed plan has no gain to speak of; 0 is kept, so a printout then says "+0.0%".
    m_totalGain = result.timed ? result.totalGain : 0.0;
    // Has to follow ComputePlan, because it reads the working copy that ComputePlan was given as
    // well as the result.
    const PlanningTable table =
        MakePlanningTable(m_work, m_state->tideMode, result, input.departure, m_magVar, m_deviation);
    SetColumns(m_table, table.columns);
    FillRows(m_table, table.rows);
    m_table->AutoSizeColumns(true);
    m_arrivalDate->setText(Text(table.arrivalDate));
    m_arrivalTime->setText(Text(table.arrivalTime));
    m_totalTime->setText(Text(table.totalTime));
    m_gain->setText(Text(table.tidalGain));
}

// ---- Best departure page -------------------------------------------------------------------

CBestDepartureTimeSelectPP::CBestDepartureTimeSelectPP(CRoute* route, CNP159* tides, CTidalDiamond* diamonds,
                                                       PassagePlanState* state)
    : CColourPropertyPage(QStringLiteral("Best Departure Time"), nullptr, 272), m_route(route), m_tides(tides),
      m_diamonds(diamonds), m_state(state)
{
    m_list = MakeTable(this, "1139");
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The columns are set once here, as they are the same for every search; refilling replaces the
    // rows alone. Their number, six, is also the limit of the loop in FillDepartureTable.
    for (const char* column : {"Departure\nDate", "Departure\nTime", "Arrival\nDate", "Arrival\nTime", "Duration\nDay(s)",
                               "Duration\nTime"})
        m_list->AddColumn(column, 2);
    // Columns 2 and 3, arrival date and time, are shaded grey, which sets them apart from
    // departure and duration.
    m_list->SetColumnColour(2, 0xC0C0C0);
    m_list->SetColumnColour(3, 0xC0C0C0);
    m_note = new QLabel(QStringLiteral("Need to be in Automatic tide mode to calculate best departure time"), this);
    m_note->setObjectName(QStringLiteral("7187"));
    m_note->setWordWrap(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(24);
    font.setWeight(QFont::DemiBold);
    m_note->setFont(font);
    m_streamNote = new QLabel(this);
    m_streamNote->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(new QLabel(QStringLiteral("Times UTC"), this));
    layout->addWidget(m_streamNote);
    layout->addWidget(m_note);
    FillDepartureTable();
}

// Searches departures from the start and speed in the shared state, lists them and marks the best
// one. It runs in the constructor and again whenever the page is shown, since the planning page
// may have changed either value.
void CBestDepartureTimeSelectPP::FillDepartureTable()
{
    m_list->DeleteAllItems();
    const DepartureSearch search =
        SearchDepartures(*m_route, m_state->start.secondsSinceEpoch, m_state->speedKnots, StreamsOf(m_diamonds, m_tides));
    for (std::size_t i = 0; i < search.rows.size(); ++i) {
        const int item = m_list->InsertItem(static_cast<int>(i), search.rows[i].texts[0]);
        for (int c = 1; c < 6; ++c)
            m_list->SetItemText(item, c, search.rows[i].texts[c]);
    }
    m_list->AutoSizeColumns(false);
    m_list->ClearSelection();
    m_streamNote->setText(platform::qt::FromWindows1252(DepartureStreamNote(search.someStreamUnknown, search.noStreamKnown)));
    // The note is hidden when there is nothing to say, so an empty label takes no room in the
    // layout.
    m_streamNote->setVisible(!m_streamNote->text().isEmpty());
    // A negative index means the search found no best departure. m_best then becomes 0, but the
    // selection below tests the search result itself, so no row is marked as best.
    m_best = search.best >= 0 ? search.best : 0;
    if (search.best >= 0) {
        m_list->SelectItem(m_best, true);
        m_list->scrollTo(m_list->model()->index(m_best, 0));
        m_list->setFocus();
    }
}

// The search runs in every tide mode, but its table is visible only in mode 2, automatic;
// otherwise the note saying so takes its place.
void CBestDepartureTimeSelectPP::OnSetActive()
{
    FillDepartureTable();
    const bool automatic = m_state->tideMode == 2;
    m_list->setVisible(automatic);
    m_note->setVisible(!automatic);
}

// ---- Position list page --------------------------------------------------------------------

CRoutePositionListPP::CRoutePositionListPP(CRoute* route)
    : CColourPropertyPage(QStringLiteral("Route Position List"), nullptr, 8604), m_route(route)
{
    // The stored layout is read before anything depends on it. Further down Compute fits it to the
    // number of points, and only then are the controls and the table filled from it.
    m_layout.Read();
    m_list = MakeTable(this, "7101");
    m_rows = new QSpinBox(this);
    m_rows->setObjectName(QStringLiteral("7269"));
    m_rows->setRange(0, 99999);
    m_columns = new QComboBox(this);
    m_columns->setObjectName(QStringLiteral("7265"));
    // Entries count from 1, so entry index and number of columns differ by one; ShowLayout and
    // OnColumnsChanged convert between them.
    for (int i = 1; i <= PositionListLayout::kMaxColumns; ++i)
        m_columns->addItem(QString::number(i));
    auto* jpeg = Button(this, "JPeg", "7268");
    auto* onChart = new QCheckBox(QStringLiteral("On Chart Only"), this);
    onChart->setObjectName(QStringLiteral("7274"));
    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("Rows"), this));
    controls->addWidget(m_rows);
    controls->addWidget(new QLabel(QStringLiteral("Columns"), this));
    controls->addWidget(m_columns);
    controls->addWidget(onChart);
    controls->addStretch();
    auto* print = Button(this, "Print", "353");
    controls->addWidget(print);
    controls->addWidget(jpeg);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(controls);
    m_layout.Compute(m_route->GetSize());
    ShowLayout();
    FillList();

    connect(m_columns, &QComboBox::activated, this, [this](int index) { OnColumnsChanged(index); });
    connect(m_rows, &QSpinBox::editingFinished, this, [this] { OnRowsLeft(); });
    connect(jpeg, &QPushButton::clicked, this, [this] { SaveJpeg(); });
    connect(print, &QPushButton::clicked, this, [this] { OnPrint(); });
}

void CRoutePositionListPP::ShowLayout()
{
    // The blockers silence both controls until the end of the function, so showing a computed
    // layout is not taken for a change by the user.
    QSignalBlocker blockColumns(m_columns);
    QSignalBlocker blockRows(m_rows);
    m_columns->setCurrentIndex(m_layout.columns - 1);
    m_rows->setValue(m_layout.rows);
}

void CRoutePositionListPP::FillList()
{
    const auto cells = PositionListCells(*m_route, m_layout.rows);
    std::vector<std::string> columns;
    // Cells come in pairs of latitude and longitude, so a first row of six cells makes three
    // blocks and six headings. Without cells the count is 0, and front() is not called on an empty
    // list.
    const std::size_t blocks = cells.empty() ? 0 : cells.front().size() / 2;
    for (std::size_t b = 0; b < blocks; ++b) {
        columns.push_back("Latitude");
        columns.push_back("Longitude");
    }
    // One column with an empty heading closes the table; for a route without cells it is the only
    // one.
    columns.push_back("");
    SetColumns(m_list, columns);
    FillRows(m_list, cells);
    m_list->AutoSizeColumns(true);
}

void CRoutePositionListPP::OnColumnsChanged(int index)
{
    // Tells Compute that the columns are the user's wish and the rows are to follow; OnRowsLeft
    // sets the opposite. It has to be set before Compute, and ShowLayout afterwards puts the
    // settled numbers into both controls.
    m_layout.byColumns = true;
    m_layout.columns = index + 1;
    m_layout.Compute(m_route->GetSize());
    ShowLayout();
    FillList();
    static_cast<void>(m_layout.Write());  // a failure is said by Write; the layout shown stays
}

// Runs when the rows field is left, not at each digit, so typing 25 does not lay out and store the
// list for 2 rows on the way.
void CRoutePositionListPP::OnRowsLeft()
{
    m_layout.byColumns = false;
    m_layout.rows = m_rows->value();
    m_layout.Compute(m_route->GetSize());
    ShowLayout();
    FillList();
    static_cast<void>(m_layout.Write());  // a failure is said by Write; the layout shown stays
}

// Draws the list as it is laid out now: a title band, a heading band and the cells below. A route
// without cells gives a null image, which SaveJpeg tests for.
QImage CRoutePositionListPP::Picture() const
{
    const auto cells = PositionListCells(*m_route, m_layout.rows);
    if (cells.empty())
        return {};
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(16);
    font.setWeight(QFont::Light);
    const QFontMetrics metrics(font);
    // The first position sets the cell widths for the whole picture, with 10 pixels to spare, so
    // the other texts are taken to be about as wide.
    const QString latitude = Text(cells[0][0]);
    const QString longitude = Text(cells[0][1]);
    const int latWidth = metrics.horizontalAdvance(latitude) + 10;
    const int lonWidth = metrics.horizontalAdvance(longitude) + 10;
    const int rowHeight = metrics.height() + 6;
    const int blocks = static_cast<int>(cells.front().size() / 2);
    const int rows = static_cast<int>(cells.size());
    // Two bands stand above the cells, hence the 2: with 20 rows of 25 pixels the picture is 550
    // high and the first cell row starts at 50.
    QImage image((latWidth + lonWidth) * blocks, (rows + 2) * rowHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    const QColor blue(0, 0, 255);
    painter.fillRect(0, 0, image.width(), rowHeight, blue);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, image.width(), rowHeight), Qt::AlignCenter, Text(m_route->m_name));
    for (int b = 0; b < blocks; ++b) {
        const int left = b * (latWidth + lonWidth);
        const QRect latHeader(left, rowHeight, latWidth, rowHeight);
        const QRect lonHeader(left + latWidth, rowHeight, lonWidth, rowHeight);
        painter.fillRect(latHeader, blue);
        painter.fillRect(lonHeader, blue);
        painter.setPen(Qt::white);
        painter.drawText(latHeader, Qt::AlignCenter, QStringLiteral("Latitude"));
        painter.drawText(lonHeader, Qt::AlignCenter, QStringLiteral("Longitude"));
        for (int r = 0; r < rows; ++r) {
            // Block b takes cells 2b and 2b+1, so the second block reads cells 2 and 3. An empty
            // latitude marks a place without a point; it is left white and gets no frame.
            const std::string& lat = cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(2 * b)];
            if (lat.empty())
                continue;
            const QRect latCell(left, (r + 2) * rowHeight, latWidth, rowHeight);
            const QRect lonCell(left + latWidth, (r + 2) * rowHeight, lonWidth, rowHeight);
            painter.setPen(Qt::black);
            // With a thin pen drawRect reaches one pixel beyond the given width and height, so the
            // frame is drawn one smaller to stay within its cell.
            painter.drawRect(latCell.adjusted(0, 0, -1, -1));
            painter.drawRect(lonCell.adjusted(0, 0, -1, -1));
            painter.drawText(latCell, Qt::AlignCenter, Text(lat));
            painter.drawText(lonCell, Qt::AlignCenter,
                             Text(cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(2 * b + 1)]));
        }
    }
    return image;
}

// Returns true only once the picture is saved, and the message naming the file appears only then.
// With nothing to draw it returns quietly, without asking.
bool CRoutePositionListPP::SaveJpeg()
{
    const QImage image = Picture();
    if (image.isNull())
        return false;
    const std::string path = PositionListPicturePath(platform::UserPicturesFolder() + "/", m_route->m_name);
    // Whole or not at all, a picture of the route kept by an earlier press surviving a failure.
    if (!SaveJpegAskedFor(platform::qt::FromFileName(path), image, this))
        return false;
    InformationBox("Image File", "JPEG Saved to\n" + path);
    return true;
}

// Prints the table as it stands on the page, so the chosen rows and columns apply to the paper as
// well.
bool CRoutePositionListPP::PrintTable(QPrinter& printer) const
{
    const std::vector<std::string> header = RoutePrintHeader(*m_route);
    return ::PrintTable(*m_list, printer, header.front() + " " + m_route->m_name, header);
}

void CRoutePositionListPP::OnPrint()
{
    QPrinter printer;
    if (AskPrinterForTable(printer, this))
        PrintTable(printer);
}

// ---- The export ----------------------------------------------------------------------------

void EditRoute(CRoute* route, CDatum* datum, CMagVar* magVar, CMagHdgDevnGraph* deviation, CNP159* tides,
               CTidalDiamond* diamonds)
{
    // Without a route there is nothing to edit; returning here also leaves the stored plan
    // settings unread and unwritten.
    if (!route)
        return;
    PassagePlanSettings settings;
    // The pickers are labelled UTC: the departure is a time of the universal-time scale.
    settings.Read(GetUtcSeconds());
    // Lives here, declared before the sheet, because two pages keep its address and locals are
    // destroyed in reverse order. It must be loaded before the pages are made: the departure page
    // already searches with it in its constructor.
    PassagePlanState state;
    state.start.SetFromSeconds(settings.departure);
    state.speedKnots = settings.speedKnots;
    state.tideMode = settings.tideMode;
    state.setRadians = settings.setRadians;
    state.driftKnots = settings.driftKnots;

    CColourPropertySheet sheet(Text(route->m_name));
    sheet.AddPage(new CRouteWaypointsPP(route, datum, magVar, deviation));
    sheet.AddPage(new CRoutePassagePlanningPP(route, magVar, deviation, tides, diamonds, &state));
    sheet.AddPage(new CBestDepartureTimeSelectPP(route, tides, diamonds, &state));
    sheet.AddPage(new CRoutePositionListPP(route));
    // Blocks until the sheet is closed. The result is not looked at, so the plan settings are
    // stored however the sheet was left.
    sheet.exec();

    // Brings the pages' changes back into the settings before they are written; a value left out
    // here would be lost at the end of the function.
    settings.tideMode = state.tideMode;
    settings.speedKnots = state.speedKnots;
    settings.setRadians = state.setRadians;
    settings.driftKnots = state.driftKnots;
    settings.departure = state.start.secondsSinceEpoch;
    static_cast<void>(settings.Write());  // a failure is said by Write; the export goes on
}

}  // namespace tessaly
