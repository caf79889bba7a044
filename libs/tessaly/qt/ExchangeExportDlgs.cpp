/*
 * Builds the two export dialogs from widgets and turns what their controls say into settings and
 * row choices for the export functions. A press first runs ReadControls, so that the settings are
 * current, and then makes one export call with the lists lent by the host. Those lists may be
 * null, and table rows are matched to their objects by index alone, so neither the order of the
 * rows nor the lists may change while a dialog is open. In the OLEX dialog a row click only shows
 * the colour of its object, while a colour picked by the user is written to the object and saved.
 */
#include "libs/tessaly/qt/ExchangeExportDlgs.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/MaxSeaSodena.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"
#include "libs/tessaly/qt/LibraryEditControls.h"
#include "libs/tessaly/qt/WidgetText.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/Text1252.h"

namespace tessaly {

namespace {

// Hands the widget back so that making and naming it fit in one expression; id 7311 gives the
// object name "7311". Ids are unique only within one dialog: 1055 is a check box in the GPX dialog
// and a colour combo in the OLEX one.
template <typename T>
T* Named(T* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// The order of the columns is a rule: FillExchangeList puts the name into column 0 and the count
// into column 1. Whole rows are selected, so a click in either column picks the object.
CMyListCtrl* MakeObjectList(QWidget* parent, int id, const char* nameColumn, const char* countColumn)
{
    auto* list = Named(new CMyListCtrl(parent), id);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setShowGrid(true);
    list->SetCheckBoxes(true);
    list->AddColumn(nameColumn);
    list->AddColumn(countColumn);
    return list;
}

// The index in the combo is the index in kGpxSymbols, and that number is what the settings keep.
// Reordering the table would therefore change what a saved setting means.
QComboBox* SymbolCombo(QWidget* parent, int id, int selected)
{
    auto* combo = Named(new QComboBox(parent), id);
    for (const char* name : kGpxSymbols)
        combo->addItem(QString::fromLatin1(name));
    // Checked after filling, since count() gives the upper bound. A saved index outside the table
    // leaves nothing selected, and ReadControls then reads back -1.
    combo->setCurrentIndex(selected >= 0 && selected < combo->count() ? selected : -1);
    return combo;
}

// As SymbolCombo, but the index counts entries of kOlexSymbols, so the saved indices of the two
// dialogs are not interchangeable.
QComboBox* OlexSymbolCombo(QWidget* parent, int id, int selected)
{
    auto* combo = Named(new QComboBox(parent), id);
    for (const OlexSymbolEntry& entry : kOlexSymbols)
        combo->addItem(QString::fromLatin1(entry.name));
    combo->setCurrentIndex(selected >= 0 && selected < combo->count() ? selected : -1);
    return combo;
}

// Shows a colour by its place in the OLEX table. A colour that is not in the table is shown as
// entry 6, and reading the combo afterwards gives the value of entry 6, not the colour passed in.
void SelectOlexColour(QComboBox* combo, std::uint32_t colour)
{
    // Filled on first use only; later calls, such as those from row clicks, just move the
    // selection.
    if (combo->count() == 0)
        FillOlexColourCombo(combo);
    const int entry = FindOlexColour(colour);
    combo->setCurrentIndex(entry < 0 ? 6 : entry);
}

// The way back from combo to colour: index 1 gives kOlexColours[1].value. With nothing selected,
// or in a combo that was never filled, the index is -1 and the result is 0.
std::uint32_t SelectedOlexColour(const QComboBox* combo)
{
    const int index = combo->currentIndex();
    return index >= 0 && index < static_cast<int>(kOlexColours.size()) ? kOlexColours[static_cast<std::size_t>(index)].value : 0;
}

// Gives -1 when no row is selected. The colour handlers pass that straight to GetAt and test the
// pointer they get back.
int FirstSelected(const CMyListCtrl* list)
{
    std::vector<int> rows;
    list->GetSelectedItems(rows);
    return rows.empty() ? -1 : rows.front();
}

// A missing list is treated like an empty one: the caption ends without a name and the box is off.
// The tick follows the enabled state, because the export choice reads only the tick.
void SetUpWaypointBox(QCheckBox* box, const CWaypointList* waypoints)
{
    box->setText(Text("Export Waypoint From ") + platform::qt::FromFileName(waypoints ? waypoints->m_databaseName : std::string()));
    const bool any = waypoints && waypoints->GetSize() > 0;
    box->setEnabled(any);
    box->setChecked(any);
}

}  // namespace

// Both loops share one row counter, so boundaries follow the routes: with 2 routes, the first
// boundary is row 2. The dialogs pass null for one of the kinds, which makes the row equal to the
// index in the list.
void FillExchangeList(CMyListCtrl* list, const CRouteList* routes, const CBoundaryList* boundaries)
{
    list->DeleteAllItems();
    int row = 0;
    for (int i = 0; routes && i < routes->GetSize(); ++i, ++row) {
        list->InsertItem(row, routes->GetAt(i)->m_name);
        list->SetItemText(row, 1, std::to_string(routes->GetAt(i)->GetSize()));
        list->SetCheck(row, true);
    }
    for (int i = 0; boundaries && i < boundaries->GetSize(); ++i, ++row) {
        list->InsertItem(row, boundaries->GetAt(i)->m_name);
        list->SetItemText(row, 1, std::to_string(boundaries->GetAt(i)->GetSize()));
        list->SetCheck(row, true);
    }
    // Done last, so that the widths are taken from the rows just added.
    list->AutoSizeColumns(true);
}

// Element i belongs to row i: three rows with the middle one unticked give true, false, true. The
// result can stand for a list of objects only while the table holds one kind in list order.
std::vector<bool> TickedRows(const CMyListCtrl* list)
{
    std::vector<bool> ticked;
    for (int i = 0; i < list->GetItemCount(); ++i)
        ticked.push_back(list->GetCheck(i));
    return ticked;
}

// Entries are added in the order of kOlexColours, because the other helpers use the combo index as
// the table index.
void FillOlexColourCombo(QComboBox* combo)
{
    combo->clear();
    for (const OlexColourEntry& entry : kOlexColours) {
        QPixmap swatch(16, 16);
        swatch.fill(Qt::white);
        QPainter painter(&swatch);
        painter.setPen(Qt::black);
        // With a pen one pixel wide this outline covers pixels 1 to 14 each way, and the 12 by 12
        // fill from 2 to 13 fits exactly inside it.
        painter.drawRect(1, 1, 13, 13);
        painter.fillRect(2, 2, 12, 12, platform::qt::ToQColor(entry.value));
        // The painter has to let go of the pixmap before it is copied into the icon.
        painter.end();
        combo->addItem(QIcon(swatch), QString::fromLatin1(entry.name));
    }
}

// ---- GPX and KML -------------------------------------------------------------------------

CExportToGPX::CExportToGPX(CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries, QWidget* parent)
    : CColourDialogEx(kTemplateId, parent), m_waypointList(waypoints), m_routesList(routes), m_boundariesList(boundaries)
{
    setWindowTitle(QStringLiteral("Export Data to GPX and KML"));
    // Read before any control is made, since the symbols, flags and file name start from the
    // settings.
    m_settings.Read();
    m_waypoints = Named(new QCheckBox(this), 7311);
    m_waypointSymbol = SymbolCombo(this, 7313, m_settings.waypointSymbol);
    m_routeList = MakeObjectList(this, 7312, "Route Name", "Waypoints");
    m_routeSymbol = SymbolCombo(this, 7314, m_settings.routeSymbol);
    m_routeNames = Named(new QCheckBox(QStringLiteral("Include Names"), this), 1054);
    m_boundaryList = MakeObjectList(this, 7103, "Boundary Name", "Markers");
    m_boundarySymbol = SymbolCombo(this, 7315, m_settings.boundarySymbol);
    m_boundaryNames = Named(new QCheckBox(QStringLiteral("Include Names"), this), 1055);
    m_fileName = Named(new QLineEdit(Text(m_settings.fileName), this), 7317);
    m_routeNames->setChecked(m_settings.includeRouteNames);
    m_boundaryNames->setChecked(m_settings.includeBoundaryNames);
    SetUpWaypointBox(m_waypoints, waypoints);
    // One table per kind, with null for the other, keeps row numbers equal to list indices, as
    // Choice needs.
    FillExchangeList(m_routeList, routes, nullptr);
    FillExchangeList(m_boundaryList, nullptr, boundaries);

    auto* gpx = Named(new CColourButton(QStringLiteral("GPX"), this), 7316);
    auto* kml = Named(new CColourButton(QStringLiteral("KML"), this), 1043);
    auto* exit = Named(new CColourButton(QStringLiteral("Exit"), this), 1);

    // The widgets were made as children of the dialog; adding them to the layout of the box moves
    // them under the box.
    auto group = [this](const char* title, std::initializer_list<QWidget*> widgets) {
        auto* box = new QGroupBox(QString::fromLatin1(title), this);
        auto* layout = new QVBoxLayout(box);
        for (QWidget* w : widgets)
            layout->addWidget(w);
        return box;
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group("Export Waypoints", {m_waypoints, new QLabel(QStringLiteral("Symbol"), this), m_waypointSymbol}));
    layout->addWidget(group("Export Routes", {m_routeList, new QLabel(QStringLiteral("Symbol"), this), m_routeSymbol, m_routeNames}));
    layout->addWidget(group("Export Boundaries",
                            {m_boundaryList, new QLabel(QStringLiteral("Symbol"), this), m_boundarySymbol, m_boundaryNames}));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("File Name"), this));
    bottom->addWidget(m_fileName, 1);
    bottom->addWidget(gpx);
    bottom->addWidget(kml);
    bottom->addWidget(exit);
    layout->addLayout(bottom);

    connect(gpx, &QPushButton::clicked, this, [this] { OnGpx(); });
    connect(kml, &QPushButton::clicked, this, [this] { OnKml(); });
    // Exit accepts, so leaving this way counts as success even if nothing was exported.
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
}

// Reads the ticks afresh at each call and leaves the settings alone, so it may be called before or
// after ReadControls.
ExchangeChoice CExportToGPX::Choice() const
{
    ExchangeChoice choice;
    choice.waypoints = m_waypoints->isChecked();
    choice.routes = TickedRows(m_routeList);
    choice.boundaries = TickedRows(m_boundaryList);
    return choice;
}

// Changes m_settings in memory only; unlike its OLEX counterpart it does not write them to disk.
void CExportToGPX::ReadControls()
{
    m_settings.waypointSymbol = m_waypointSymbol->currentIndex();
    m_settings.routeSymbol = m_routeSymbol->currentIndex();
    m_settings.boundarySymbol = m_boundarySymbol->currentIndex();
    m_settings.includeRouteNames = m_routeNames->isChecked();
    m_settings.includeBoundaryNames = m_boundaryNames->isChecked();
    m_settings.fileName = Bytes(m_fileName->text());
    // The default goes into the settings alone; the edit field stays blank on screen.
    if (m_settings.fileName.empty())
        m_settings.fileName = "ExportGPX";
}

// ReadControls must come first, as the export is handed m_settings. The clock is asked at the
// press, not when the dialog opens.
void CExportToGPX::OnGpx()
{
    ReadControls();
    ExportGpx(m_waypointList, m_routesList, m_boundariesList, Choice(), m_settings, clock());
}

// Neither the waypoint list nor a time is handed over, so the waypoint tick has no effect on a KML
// file.
void CExportToGPX::OnKml()
{
    ReadControls();
    ExportKml(m_routesList, m_boundariesList, Choice(), m_settings);
}

// ---- OLEX, MaxSea, Sodena ----------------------------------------------------------------

CExportToOLEX::CExportToOLEX(CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries, QWidget* parent)
    : CColourDialogEx(kTemplateId, parent), m_waypointList(waypoints), m_routesList(routes), m_boundariesList(boundaries)
{
    setWindowTitle(QStringLiteral("OLEX Exporter"));
    m_settings.Read();
    m_company = Named(new QLineEdit(Text(m_settings.company), this), 1061);
    m_waypoints = Named(new QCheckBox(this), 7311);
    m_waypointType = Named(new QLineEdit(Text(m_settings.waypointType), this), 1059);
    m_waypointSymbol = OlexSymbolCombo(this, 7313, m_settings.waypointSymbol);
    m_waypointColour = Named(new QComboBox(this), 1060);
    // The waypoint colour is kept in the settings, while route and boundary colours come from the
    // objects themselves.
    SelectOlexColour(m_waypointColour, m_settings.waypointColour);
    m_routeList = MakeObjectList(this, 7312, "Route Name", "Waypoints");
    m_routeType = Named(new QLineEdit(Text(m_settings.routeType), this), 1056);
    m_routeSymbol = OlexSymbolCombo(this, 7314, m_settings.routeSymbol);
    m_routeColour = Named(new QComboBox(this), 1055);
    m_boundaryList = MakeObjectList(this, 7103, "Boundary Name", "Markers");
    m_boundaryType = Named(new QLineEdit(Text(m_settings.boundaryType), this), 1057);
    m_boundarySymbol = OlexSymbolCombo(this, 7315, m_settings.boundarySymbol);
    m_boundaryColour = Named(new QComboBox(this), 1058);
    // Without routes there is nothing to recolour, so the colour combo stays unfilled and hidden.
    // The hidden symbol combo still holds its saved index, which ReadControls stores again.
    if (!routes || routes->GetSize() == 0) {
        m_routeColour->hide();
        m_routeSymbol->hide();
    } else {
        // The colour of the first route is shown to begin with; a click on a row replaces it.
        SelectOlexColour(m_routeColour, routes->GetAt(0)->m_normalColour);
    }
    if (!boundaries || boundaries->GetSize() == 0) {
        m_boundaryColour->hide();
        m_boundarySymbol->hide();
    } else {
        SelectOlexColour(m_boundaryColour, boundaries->GetAt(0)->m_colour);
    }
    SetUpWaypointBox(m_waypoints, waypoints);
    FillExchangeList(m_routeList, routes, nullptr);
    FillExchangeList(m_boundaryList, nullptr, boundaries);

    auto* olex = Named(new CColourButton(QStringLiteral("OLEX"), this), 1064);
    auto* maxsea = Named(new CColourButton(QStringLiteral("Maxsea"), this), 1063);
    auto* sodena = Named(new CColourButton(QStringLiteral("Sodena"), this), 1043);
    auto* exit = Named(new CColourButton(QStringLiteral("Exit"), this), 1);

    // The top widget spans all three columns, the headings stand in row 1 and their controls in
    // row 2. The headings stay even where a combo is hidden.
    auto group = [this](const char* title, QWidget* top, QLineEdit* type, QComboBox* symbol, QComboBox* colour) {
        auto* box = new QGroupBox(QString::fromLatin1(title), this);
        auto* layout = new QGridLayout(box);
        layout->addWidget(top, 0, 0, 1, 3);
        layout->addWidget(new QLabel(QStringLiteral("Date Type"), box), 1, 0);
        layout->addWidget(new QLabel(QStringLiteral("Symbol"), box), 1, 1);
        layout->addWidget(new QLabel(QStringLiteral("Colour"), box), 1, 2);
        layout->addWidget(type, 2, 0);
        layout->addWidget(symbol, 2, 1);
        layout->addWidget(colour, 2, 2);
        return box;
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group("Export Waypoints", m_waypoints, m_waypointType, m_waypointSymbol, m_waypointColour));
    layout->addWidget(group("Export Routes", m_routeList, m_routeType, m_routeSymbol, m_routeColour));
    layout->addWidget(group("Export Boundaries", m_boundaryList, m_boundaryType, m_boundarySymbol, m_boundaryColour));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Company"), this));
    bottom->addWidget(m_company, 1);
    bottom->addWidget(olex);
    bottom->addWidget(maxsea);
    bottom->addWidget(sodena);
    bottom->addWidget(exit);
    layout->addLayout(bottom);

    connect(olex, &QPushButton::clicked, this, [this] { OnOlex(); });
    connect(maxsea, &QPushButton::clicked, this, [this] { OnMaxsea(); });
    connect(sodena, &QPushButton::clicked, this, [this] { OnSodena(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_routeList, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { OnRouteClick(index.row()); });
    connect(m_boundaryList, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { OnBoundaryClick(index.row()); });
    // activated is emitted only when the user picks an entry, not by setCurrentIndex. With
    // currentIndexChanged, a mere click on a row would recolour and save the route.
    connect(m_routeColour, &QComboBox::activated, this, [this] { OnRouteColour(); });
    connect(m_boundaryColour, &QComboBox::activated, this, [this] { OnBoundaryColour(); });
}

// Also saves the settings, so each of the three presses stores them before its export runs. Route
// and boundary colours are left out, since they belong to the objects.
void CExportToOLEX::ReadControls()
{
    m_settings.company = Bytes(m_company->text());
    m_settings.boundarySymbol = m_boundarySymbol->currentIndex();
    m_settings.routeSymbol = m_routeSymbol->currentIndex();
    m_settings.waypointSymbol = m_waypointSymbol->currentIndex();
    m_settings.waypointColour = SelectedOlexColour(m_waypointColour);
    m_settings.waypointType = Bytes(m_waypointType->text());
    m_settings.routeType = Bytes(m_routeType->text());
    m_settings.boundaryType = Bytes(m_boundaryType->text());
    static_cast<void>(m_settings.Write());  // a failure is said by Write; the dialog goes on
}

// Only shows the colour. A route whose colour is not in the table appears as entry 6 but keeps its
// own until the user picks one.
void CExportToOLEX::OnRouteClick(int row)
{
    if (const CRoute* route = m_routesList ? m_routesList->GetAt(row) : nullptr)
        SelectOlexColour(m_routeColour, route->m_normalColour);
}

void CExportToOLEX::OnBoundaryClick(int row)
{
    if (const CBoundary* boundary = m_boundariesList ? m_boundariesList->GetAt(row) : nullptr)
        SelectOlexColour(m_boundaryColour, boundary->m_colour);
}

// Changes only the first selected route, even if more rows are selected, and does nothing without
// a selection.
void CExportToOLEX::OnRouteColour()
{
    CRoute* route = m_routesList ? m_routesList->GetAt(FirstSelected(m_routeList)) : nullptr;
    if (!route)
        return;
    // The object of the host is changed in place before it is saved; the new colour stays in
    // memory whatever comes of the save.
    route->m_normalColour = SelectedOlexColour(m_routeColour);
    WriteSaying(*route);
}

void CExportToOLEX::OnBoundaryColour()
{
    CBoundary* boundary = m_boundariesList ? m_boundariesList->GetAt(FirstSelected(m_boundaryList)) : nullptr;
    if (!boundary)
        return;
    boundary->m_colour = SelectedOlexColour(m_boundaryColour);
    // Runs after the new colour is set, so that the rebuild can take it up; routes have no such
    // step.
    boundary->RebuildDrawingResources();
    WriteSaying(*boundary);
}

// The only press of this dialog that looks at the ticks.
void CExportToOLEX::OnOlex()
{
    ReadControls();
    ExchangeChoice choice;
    choice.waypoints = m_waypoints->isChecked();
    choice.routes = TickedRows(m_routeList);
    choice.boundaries = TickedRows(m_boundaryList);
    ExportOlex(m_waypointList, m_routesList, m_boundariesList, choice, m_settings, clock());
}

// No choice is passed, so the ticks have no say here: the lists are handed over as they are.
void CExportToOLEX::OnMaxsea()
{
    ReadControls();
    ExportMaxSea(m_waypointList, m_routesList, m_boundariesList, m_settings, clock());
}

// Takes neither ticks nor a time. The company read by ReadControls names the file, so "Acme" gives
// Acme.TXT.
void CExportToOLEX::OnSodena()
{
    ReadControls();
    ExportSodena(m_waypointList, m_routesList, m_boundariesList, m_settings);
}

// The result tells how the dialog was closed, not whether a file was written: exporting and then
// pressing Escape gives false.
bool ExportGPXFile(CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries)
{
    CExportToGPX dialog(waypoints, routes, boundaries);
    return dialog.exec() == QDialog::Accepted;
}

// Colours picked while the dialog was open stay with the routes and boundaries, even when the
// result is false.
bool ExportOLEXFile(CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries)
{
    CExportToOLEX dialog(waypoints, routes, boundaries);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace tessaly
