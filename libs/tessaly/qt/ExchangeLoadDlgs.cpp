/*
 * Runs the load dialogs for GPX and KML/KMZ data, and one file selector dialog that serves both
 * kinds of overlay list. A load dialog starts a session, passes it the chosen file and ends it
 * with Ok or Cancel; its tables are rebuilt from the lists the session was given, so a row number
 * equals a list index. The selector knows nothing of its list's type and works through the
 * callbacks of a FileSelectorFamily, which two functions here fill in. The exported functions
 * check their pointers, run a dialog modally and turn its result into a bool.
 */
#include "libs/tessaly/qt/ExchangeLoadDlgs.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "controls/PopupMenu.h"
#include "foundation/AngleText.h"
#include "foundation/FileHelpers.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/OpenFileDialog.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"
#include "libs/tessaly/qt/LibraryEditControls.h"
#include "libs/tessaly/qt/WidgetText.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"

namespace tessaly {

namespace {

// Stores the numeric control id as the object name, so 1073 becomes "1073" and findChild can look
// the control up by it. The same pointer comes back with its own type, which lets a creation be
// wrapped in one expression.
template <typename T>
T* Named(T* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// Column numbers follow the order of the names: the first is column 0, whose text InsertItem sets,
// and the later ones are written with SetItemText from 1 on. A name added or moved here needs the
// matching change where the rows are filled.
CMyListCtrl* ReportList(QWidget* parent, int id, std::initializer_list<const char*> columns)
{
    auto* list = Named(new CMyListCtrl(parent), id);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setShowGrid(true);
    for (const char* column : columns)
        list->AddColumn(column);
    return list;
}

// Rebuilds the whole table, so it can be called again after a load without leaving old rows
// behind.
void FillWaypointRows(CMyListCtrl* list, const CWaypointList& waypoints)
{
    list->DeleteAllItems();
    for (int i = 0; i < waypoints.GetSize(); ++i) {
        const CWaypoint& w = *waypoints.GetAt(i);
        list->InsertItem(i, w.m_name);
        list->SetItemImage(i, w.m_symbolType);
        list->SetItemText(i, 1, FormatAngle(w.m_latitude, ANGLE_LATITUDE, ANGLE_PREFERRED));
        list->SetItemText(i, 2, FormatAngle(w.m_longitude, ANGLE_LONGITUDE, ANGLE_PREFERRED));
    }
    list->AutoSizeColumns(true);
}

// The second column is the route's size as a number, so an empty route shows 0; the file selector,
// in contrast, leaves a zero count blank.
void FillRouteRows(CMyListCtrl* list, const CRouteList& routes)
{
    list->DeleteAllItems();
    for (int i = 0; i < routes.GetSize(); ++i) {
        list->InsertItem(i, routes.GetAt(i)->m_name);
        list->SetItemText(i, 1, std::to_string(routes.GetAt(i)->GetSize()));
    }
    list->AutoSizeColumns(true);
}

// Builds the bottom row of both load dialogs. The Load id differs between them (1072 for GPX, 1000
// for KML), while OK and Cancel are 1 and 2 in both. The row has no parent when it is returned;
// the caller's addLayout takes it over.
QHBoxLayout* Buttons(QDialog* dialog, int loadId, const std::function<void()>& load, const std::function<void()>& ok,
                     const std::function<void()>& cancel)
{
    auto* loadButton = Named(new CColourButton(QStringLiteral("Load"), dialog), loadId);
    auto* okButton = Named(new CColourButton(QStringLiteral("OK"), dialog), 1);
    auto* cancelButton = Named(new CColourButton(QStringLiteral("Cancel"), dialog), 2);
    // The dialog is the context object, so the connections end with it and the callbacks, which
    // capture its pointer, can't run after it is gone. A connection keeps its own copy of the
    // std::function, so the temporaries passed by the constructors need not outlive this call.
    QObject::connect(loadButton, &QPushButton::clicked, dialog, load);
    QObject::connect(okButton, &QPushButton::clicked, dialog, ok);
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, cancel);
    auto* row = new QHBoxLayout;
    row->addWidget(loadButton);
    row->addStretch();
    row->addWidget(okButton);
    row->addWidget(cancelButton);
    return row;
}

}  // namespace

// ---- Load GPX Data -------------------------------------------------------------------------

CLoadGpxDlg::CLoadGpxDlg(CGPX* gpx, CWaypointList* waypoints, CRouteList* routes, QWidget* parent)
    : CColourDialogEx(kTemplateId, parent), m_session(gpx, waypoints, routes), m_waypoints(waypoints), m_routes(routes)
{
    setWindowTitle(QStringLiteral("Load GPX Data"));
    m_name = Named(new QLabel(this), 1073);
    m_waypointRows = ReportList(this, 1076, {"Name", "Latitude", "Longitude"});
    m_routeRows = ReportList(this, 1075, {"Name", "Waypoints"});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    // The stretch factors 2 and 1 share out the height: of 300 pixels the waypoint table gets
    // about 200 and the route table about 100.
    layout->addWidget(m_waypointRows, 2);
    layout->addWidget(m_routeRows, 1);
    layout->addLayout(Buttons(this, 1072, [this] { OnLoad(); }, [this] { OnOK(); }, [this] { OnCancel(); }));
    resize(560, 480);
    // The session starts before the first fill, so the tables show the lists as Start left them,
    // and before a button can call Load, Ok or Cancel on it.
    m_session.Start();
    FillLists();
}

void CLoadGpxDlg::FillLists()
{
    // The name is read from the list at each fill, so a change made during a load shows up
    // together with the new rows.
    m_name->setText(platform::qt::FromFileName(m_waypoints->m_databaseName));
    FillWaypointRows(m_waypointRows, *m_waypoints);
    FillRouteRows(m_routeRows, *m_routes);
}

// Backing out of the file dialog leaves session and tables untouched. The tables are refilled only
// when Load succeeds; the warning is kept for a failure that the session has neither explained
// itself nor counts as cancelled.
void CLoadGpxDlg::OnLoad()
{
    OpenFileRequest request;
    request.defaultExtension = "GPX";
    request.filter = "GPX Files (*.gpx)|*.gpx||";
    std::string path;
    if (!AskOpenFileName(request, path))
        return;
    if (m_session.Load(path))
        FillLists();
    else if (!m_session.RefusalSaid() && !m_session.Cancelled())  // a refused file is said once, by its reason
        WarningMessage("Requires a file name", nullptr, notifex::kWarningStyle);
}

// The session decides the dialog's result: if its Ok returns false, the dialog still closes, but
// as rejected, and LoadGpxData returns false.
void CLoadGpxDlg::OnOK()
{
    if (m_session.Ok())
        accept();
    else
        reject();
}

// The session is told first, while the dialog and its lists are still in use; reject then ends
// exec and makes LoadGpxData return false.
void CLoadGpxDlg::OnCancel()
{
    m_session.Cancel();
    reject();
}

// ---- Load KML/KMZ Data ---------------------------------------------------------------------

CLoadKMLDlg::CLoadKMLDlg(CKML* kml, CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries,
                         QWidget* parent)
    : CColourDialogEx(kTemplateId, parent), m_session(kml, waypoints, routes, boundaries), m_waypoints(waypoints),
      m_routes(routes), m_boundaries(boundaries)
{
    setWindowTitle(QStringLiteral("Load  KML/KMZ Data"));
    m_name = Named(new QLabel(this), 1001);
    m_waypointRows = ReportList(this, 1002, {"Name", "Latitude", "Longitude"});
    m_routeRows = ReportList(this, 1003, {"Name", "Waypoints"});
    m_boundaryRows = ReportList(this, 1078, {"Name", "Markers"});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    layout->addWidget(new QLabel(QStringLiteral("Waypoints"), this));
    layout->addWidget(m_waypointRows, 1);
    layout->addWidget(new QLabel(QStringLiteral("Routes"), this));
    layout->addWidget(m_routeRows, 1);
    layout->addWidget(new QLabel(QStringLiteral("Boundaries"), this));
    layout->addWidget(m_boundaryRows, 1);
    layout->addLayout(Buttons(this, 1000, [this] { OnLoad(); }, [this] { OnOK(); }, [this] { OnCancel(); }));
    resize(560, 560);
    // As in the GPX dialog, Start must come before the first fill.
    m_session.Start();
    FillLists();
}

void CLoadKMLDlg::FillLists()
{
    m_name->setText(platform::qt::FromFileName(m_waypoints->m_databaseName));
    FillWaypointRows(m_waypointRows, *m_waypoints);
    FillRouteRows(m_routeRows, *m_routes);
    // The boundary table is filled in place because no other dialog here has one; its second
    // column is the boundary's own size.
    m_boundaryRows->DeleteAllItems();
    for (int i = 0; i < m_boundaries->GetSize(); ++i) {
        m_boundaryRows->InsertItem(i, m_boundaries->GetAt(i)->m_name);
        m_boundaryRows->SetItemText(i, 1, std::to_string(m_boundaries->GetAt(i)->GetSize()));
    }
    m_boundaryRows->AutoSizeColumns(true);
}

void CLoadKMLDlg::OnLoad()
{
    OpenFileRequest request;
    request.defaultExtension = "kmz";
    request.filter = "KML Files (*.kmz)|*.kmz|(*.kml)|*.kml||";
    std::string path;
    if (!AskOpenFileName(request, path))
        return;
    // Nothing is taken back from Load here, unlike in the GPX dialog: the tables are refilled in
    // either case and show whatever the lists hold by then, and this method raises no message of
    // its own.
    m_session.Load(path);
    FillLists();
}

// Follows the same rule as the GPX dialog: a false from the session closes the dialog as rejected.
void CLoadKMLDlg::OnOK()
{
    if (m_session.Ok())
        accept();
    else
        reject();
}

void CLoadKMLDlg::OnCancel()
{
    m_session.Cancel();
    reject();
}

// ---- File selectors ------------------------------------------------------------------------

CFileSelectorDlg::CFileSelectorDlg(FileSelectorFamily family, QWidget* parent)
    : CColourDialogEx(family.templateId, parent), m_family(std::move(family))
{
    // The base class took templateId before family was moved into m_family, since bases are
    // initialised first. From here on the moved-from parameter must not be read, which is why the
    // code below uses m_family.
    setWindowTitle(QString::fromLatin1(m_family.caption));
    m_list = new CMyListCtrl(this);
    m_list->setObjectName(QStringLiteral("32135"));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setShowGrid(true);
    m_list->AddColumn("File Name");
    // The count columns come after the file name, so entry 0 of countColumns is table column 1.
    for (const char* column : m_family.countColumns)
        m_list->AddColumn(column);
    auto* select = Named(new CColourButton(QStringLiteral("Select File"), this), m_family.selectId);
    m_delete = Named(new CColourButton(QStringLiteral("Delete File"), this), m_family.deleteId);
    auto* ok = Named(new CColourButton(QStringLiteral("OK"), this), 1);
    auto* cancel = Named(new CColourButton(QStringLiteral("Cancel"), this), 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(select);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(560, 360);

    connect(select, &QPushButton::clicked, this, [this] { OnSelectFile(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { RemoveSelectedFiles(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QAbstractItemView::clicked, this, [this] { ShowDeleteButton(); });
    // A QShortcut applies to the whole window by default, so the Delete key works even when the
    // focus is on one of the buttons.
    auto* remove = new QShortcut(QKeySequence::Delete, m_list);
    connect(remove, &QShortcut::activated, this, [this] { RemoveSelectedFiles(); });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // An empty list gets no menu; files are then added with the button or by a double click on
        // the empty space.
        if (m_list->GetItemCount() == 0)
            return;
        CPopupMenu menu(this);
        menu.AppendTitle(QString::fromLatin1(m_family.menuTitle));
        menu.AppendItem(100, QStringLiteral("Add File"));
        std::vector<int> selected;
        m_list->GetSelectedItems(selected);
        // The remove entry appears only with a selection, and its wording depends on whether one
        // row or several are selected.
        if (!selected.empty())
            menu.AppendItem(200, selected.size() == 1 ? QStringLiteral("Remove File")
                                                      : QStringLiteral("Remove Selected Filess"));
        // A scroll area reports the menu position in viewport coordinates, so the viewport has to
        // do the mapping; mapping through m_list would shift the menu by the header and frame. A
        // result other than 100 or 200 does nothing.
        const int command = menu.Exec(m_list->viewport()->mapToGlobal(at));
        if (command == 100)
            OnSelectFile();
        else if (command == 200)
            RemoveSelectedFiles();
    });
    // Mouse events of an item view arrive at its viewport, so a filter on m_list itself would miss
    // the double clicks.
    m_list->viewport()->installEventFilter(this);
    FillList();
}

bool CFileSelectorDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Only a double click that hits no cell is taken, and returning true keeps it from the view.
    // One on a row, like other events, goes on to the base class.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_list->indexAt(mouse->position().toPoint()).isValid()) {
            OnSelectFile();
            return true;
        }
    }
    return CColourDialogEx::eventFilter(watched, event);
}

// Rebuilds the table through the callbacks, so count, path and counts must be set in the family;
// calling an empty std::function throws.
void CFileSelectorDlg::FillList()
{
    m_list->DeleteAllItems();
    for (int i = 0; i < m_family.count(); ++i) {
        m_list->InsertItem(i, GetFileBaseName(m_family.path(i)));
        const std::vector<int> counts = m_family.counts(i);
        for (std::size_t c = 0; c < counts.size(); ++c) {
            // Zero counts stay blank. Counts of {3, 0, 2} give "3" in column 1, nothing in column
            // 2 and "2" in column 3.
            if (counts[c] > 0)
                m_list->SetItemText(i, static_cast<int>(c) + 1, std::to_string(counts[c]));
        }
    }
    m_list->AutoSizeColumns(true);
    // The refill has thrown away the old rows, so the Delete button is brought in line with the
    // selection that is left.
    ShowDeleteButton();
}

void CFileSelectorDlg::ShowDeleteButton()
{
    std::vector<int> selected;
    m_list->GetSelectedItems(selected);
    m_delete->setVisible(!selected.empty());
}

// The result of add is not looked at. The table is rebuilt in either case, even after a cancelled
// choice, and so shows what the list really holds.
void CFileSelectorDlg::OnSelectFile()
{
    OpenFileRequest request;
    request.defaultExtension = m_family.defaultExtension;
    request.filter = m_family.filter;
    std::string path;
    if (AskOpenFileName(request, path))
        m_family.add(path);
    FillList();
}

void CFileSelectorDlg::RemoveSelectedFiles()
{
    std::vector<int> selected;
    m_list->GetSelectedItems(selected);
    // Sorting through reverse iterators gives descending order, which keeps the remaining numbers
    // valid. With rows 1 and 3 selected, 3 goes first and 1 still means the same file; the other
    // way round, the old row 3 would have moved to 2.
    std::sort(selected.rbegin(), selected.rend());
    for (int row : selected)
        m_family.remove(row);
    FillList();
}

// Ties the selector to a GPX list. The callbacks hold the bare pointer, so the list must outlive
// the returned family and a dialog built from it. The numbers returned by counts must stay in the
// order of countColumns.
FileSelectorFamily GpxSelectorFamily(CGPXFileList* list)
{
    FileSelectorFamily family;
    family.templateId = 22123;
    family.caption = "GPX File Selector";
    family.selectId = 1010;
    family.deleteId = 1011;
    family.countColumns = {"Waypoints", "Routes", "Tracks"};
    family.defaultExtension = "*.GPX";
    family.filter = "GPX Files (*.GPX)|*.GPX||";
    family.menuTitle = "GPX Files";
    family.count = [list] { return list->GetSize(); };
    family.path = [list](int i) { return list->m_fileList[static_cast<std::size_t>(i)]; };
    family.counts = [list](int i) {
        const CGPX& gpx = *list->GetAt(i);
        return std::vector<int>{static_cast<int>(gpx.waypoints.size()), static_cast<int>(gpx.routes.size()),
                                static_cast<int>(gpx.tracks.size())};
    };
    family.add = [list](const std::string& path) { return list->AddFile(path); };
    family.remove = [list](int i) { list->RemoveAt(i); };
    return family;
}

// The KML counterpart, with the same lifetime and column order rules.
FileSelectorFamily KmlSelectorFamily(CKMLFileList* list)
{
    FileSelectorFamily family;
    family.templateId = 549;
    family.caption = "KML File Selector";
    family.selectId = 7447;
    family.deleteId = 7448;
    family.countColumns = {"Points", "Lines", "Polygons"};
    family.defaultExtension = "*.kmz";
    family.filter = "KMZ Zip Files (*.kmz)|*.kmz| KML Files (*.kml)|*.kml||";
    family.menuTitle = "KML Files";
    // The loaded objects and their file names are two parallel sequences indexed with the same i.
    // Taking the smaller size keeps both accesses in range: with 3 objects and 2 names, 2 rows are
    // shown.
    family.count = [list] { return static_cast<int>(std::min(list->size(), list->files.size())); };
    family.path = [list](int i) { return list->files[static_cast<std::size_t>(i)]; };
    family.counts = [list](int i) {
        const CKML& kml = *(*list)[static_cast<std::size_t>(i)];
        return std::vector<int>{static_cast<int>(kml.points.size()), static_cast<int>(kml.lines.size()),
                                static_cast<int>(kml.polygons.size())};
    };
    family.add = [list](const std::string& path) { return AddKmlFile(*list, path); };
    family.remove = [list](int i) { RemoveKmlFile(*list, i); };
    return family;
}

bool LoadGpxData(CGPX* gpx, CWaypointList* waypoints, CRouteList* routes)
{
    // Like every export, nothing to work on is nothing done (a host's null is not a crash).
    if (!gpx || !waypoints || !routes)
        return false;
    CLoadGpxDlg dialog(gpx, waypoints, routes);
    // True needs both the OK button and a session whose Ok succeeded.
    return dialog.exec() == QDialog::Accepted;
}

// Adding and removing act on the caller's list at once, so the result tells how the dialog was
// closed, not whether the list changed.
bool GPXLoad(CGPXFileList* list)
{
    if (!list)
        return false;
    CFileSelectorDlg dialog(GpxSelectorFamily(list));
    return dialog.exec() == QDialog::Accepted;
}

// The session and the tables use all four pointers, so one null is enough to return false before a
// dialog is built.
bool LoadKMLData(CKML* kml, CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries)
{
    if (!kml || !waypoints || !routes || !boundaries)
        return false;
    CLoadKMLDlg dialog(kml, waypoints, routes, boundaries);
    return dialog.exec() == QDialog::Accepted;
}

// Works like GPXLoad, with the KML family behind the same dialog.
bool KMLLoad(CKMLFileList* list)
{
    if (!list)
        return false;
    CFileSelectorDlg dialog(KmlSelectorFamily(list));
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace tessaly
