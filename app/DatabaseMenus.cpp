/*
 * Builds the three database menus on the frame's menu bar and carries out their commands. A
 * triggered action, like a number given to RunDatabaseCommand, ends in Run, which wraps the
 * frame's list of that kind in a Database, gathers the hooks and passes both to dbcommands, or
 * opens the list window or the CSV step itself. States go the other way: as a menu is about to
 * show, StateOf works them out from the list's current name and count. Callbacks hold the frame
 * through a QPointer and do nothing, or pass a null parent, once it is gone.
 */
#include "app/DatabaseMenus.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "app/CommandMenus.h"
#include "app/DatabaseCommands.h"
#include "app/DatabaseFileDialogs.h"
#include "app/FrameRouteEditors.h"
#include "app/MainFrame.h"
#include "app/ObjectMenus.h"
#include "foundation/DataFolders.h"
#include "instruments/Vessel.h"
#include "overlays/qt/CsvImportDialogs.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/qt/BoundaryListDlg.h"
#include "routes/qt/RteListDlg.h"
#include "routes/qt/WaypointListDlg.h"
#include "routes/qt/WaypointMessages.h"

using dbcommands::Item;
using dbcommands::Kind;

namespace {

// Both tables and the menu array in CreateDatabaseMenus are indexed by the number of the Kind, so
// their order has to follow its enumerators. These are object names, by which FindDatabaseMenu
// finds a menu whatever its title says.
const char* const kMenuNames[] = {"RoutesMenu", "WaypointsMenu", "BoundariesMenu"};
const char* const kMenuTitles[] = {"&Routes", "&Waypoints", "&Boundaries"};

// Boundaries leaves the switch for the last return, so every path gives back a database. The
// wrapper is made anew on each call around a list the frame hands out.
std::unique_ptr<dbcommands::Database> DatabaseOf(CMainFrame& frame, Kind kind)
{
    switch (kind) {
    case Kind::Routes:
        return dbcommands::MakeDatabase(*frame.GetRouteList());
    case Kind::Waypoints:
        return dbcommands::MakeDatabase(*frame.GetWaypointList());
    case Kind::Boundaries:
        break;
    }
    return dbcommands::MakeDatabase(*frame.GetBoundaryList());
}

}  // namespace

dbcommands::Hooks MakeDatabaseHooks(CMainFrame& frame, Kind kind)
{
    QPointer<CMainFrame> guarded(&frame);
    dbcommands::Hooks hooks;
    hooks.parent = &frame;
    hooks.cancelTool = [guarded] {
        if (guarded) guarded->CancelActiveViewTool();
    };
    hooks.redraw = [guarded] {
        if (guarded) guarded->RefreshAllViews(true);
    };
    // Qt keeps override cursors on a stack, so each busy(true) needs its own busy(false); one left
    // out would keep the wait cursor on for the whole program.
    hooks.busy = [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    // The active route or waypoint is let go by the lists themselves as they empty or are
    // replaced (ListDepartureWatch.h), with Man Overboard's mark kept.
    const auto exportDialog = kind == Kind::Routes      ? dbfiles::Dialog::RouteExport
                              : kind == Kind::Waypoints ? dbfiles::Dialog::WaypointExport
                                                        : dbfiles::Dialog::BoundaryExport;
    // The dialog is settled here and captured by value, so the file hooks need no Kind of their
    // own when they are called later.
    const auto importDialog = kind == Kind::Routes      ? dbfiles::Dialog::RouteImport
                              : kind == Kind::Waypoints ? dbfiles::Dialog::WaypointImport
                                                        : dbfiles::Dialog::BoundaryImport;
    hooks.chooseExportFile = [guarded, exportDialog](const std::string& initial, std::string& path) {
        return dbfiles::SelectExportFile(exportDialog, path, initial, guarded);
    };
    hooks.chooseImportFile = [guarded, importDialog](std::string& path) {
        return dbfiles::SelectImportFile(importDialog, path, guarded);
    };
    return hooks;
}

namespace {

// The kind's list window; the route and waypoint databases are written afterwards.
void ViewDatabase(CMainFrame& frame, Kind kind)
{
    frame.CancelActiveViewTool();
    ActivationContext activation{*frame.GetRouteList(), *frame.GetWaypointList(), *frame.GetVessel(), {}};
    QPointer<CMainFrame> guarded(&frame);
    if (kind == Kind::Routes) {
        // The vessel's switches and the GPS's port as the frame has them.
        RouteWindowEnvironment environment = MakeFrameRouteWindowEnvironment(frame);
        ViewRouteDatabase(activation, environment, &frame);
    } else if (kind == Kind::Waypoints) {
        WaypointListContext context{activation, frame.GetDatum(), {}, &frame.GetSharedMutex(), {}};
        FillFrameWaypointListContext(frame, context);
        EditWaypointList(context, &frame);
    } else {
        ViewBoundaryDatabase(*frame.GetBoundaryList(), frame.GetDatum(), &frame);
        // This branch leaves before the write below, so it has to redraw for itself.
        frame.RefreshAllViews(true);
        return;
    }
    // A database that cannot be written after the window is said so, not passed over.
    auto db = DatabaseOf(frame, kind);
    // Only a negative result is reported; zero and above pass without a message. The views are
    // redrawn in either case.
    const int result = db->Write(nullptr);
    if (result < 0)
        ReportDatabaseResult(result, db->Name(), &frame);
    frame.RefreshAllViews(true);
}

// Each dialog is given the frame's list before exec(), which blocks until it is closed. The result
// of exec() is not looked at, so the views are redrawn after a cancel too.
void ImportFromCsv(CMainFrame& frame, Kind kind)
{
    if (kind == Kind::Routes) {
        CImportRoutesFromCSVFile dialog(&frame);
        dialog.SetRouteList(frame.GetRouteList());
        dialog.exec();
    } else if (kind == Kind::Waypoints) {
        CImportWaypointsFromCSVFile dialog(&frame);
        dialog.SetWaypointList(frame.GetWaypointList());
        dialog.exec();
    } else {
        CImportBoundariesFromCSVFile dialog(&frame);
        dialog.SetBoundaryList(frame.GetBoundaryList());
        dialog.exec();
    }
    frame.RefreshAllViews(true);
}

// Only the route export is told its folder here; the other two are given just the list. Nothing is
// redrawn, unlike after an import.
void ExportToCsv(CMainFrame& frame, Kind kind)
{
    if (kind == Kind::Routes)
        dbcommands::ExportRoutesToCsv(*frame.GetRouteList(), GetMyOutputFolder());
    else if (kind == Kind::Waypoints)
        ExportWaypointsToCSV(*frame.GetWaypointList());
    else
        ExportBoundariesToCSV(*frame.GetBoundaryList());
}

// The database and the hooks are built for every run, though View and the two CSV items work on
// the frame directly and use neither.
void Run(CMainFrame& frame, Kind kind, Item item)
{
    auto db = DatabaseOf(frame, kind);
    const dbcommands::Hooks hooks = MakeDatabaseHooks(frame, kind);
    switch (item) {
    case Item::New: dbcommands::NewDatabase(*db, hooks); break;
    case Item::Open: dbcommands::OpenDatabase(*db, hooks); break;
    case Item::Close: dbcommands::CloseDatabase(*db, hooks); break;
    case Item::Save: dbcommands::SaveDatabase(*db, hooks); break;
    case Item::SaveAs: dbcommands::SaveDatabaseAs(*db, hooks); break;
    case Item::Delete: dbcommands::DeleteDatabases(*db, hooks); break;
    case Item::View: ViewDatabase(frame, kind); break;
    case Item::Export: dbcommands::ExportDatabase(*db, hooks); break;
    case Item::Import: dbcommands::ImportDatabase(*db, hooks); break;
    case Item::ImportCsv: ImportFromCsv(frame, kind); break;
    case Item::ExportCsv: ExportToCsv(frame, kind); break;
    }
}

// The menus also hold object items, whose numbers ItemOf does not know; their state starts from
// the default and is filled in by ObjectItemState. For database items the list's name and count
// decide: a route list without a name turns View into a disabled "No Valid Routes Database", and
// one named "Solent" into "View Solent Database".
menurules::ItemState StateOf(CMainFrame& frame, int command)
{
    Kind kind{};
    Item item{};
    if (!dbcommands::ItemOf(command, kind, item)) {
        menurules::ItemState state;
        ObjectItemState(frame, command, state);
        return state;
    }
    auto db = DatabaseOf(frame, kind);
    return dbcommands::ItemRule(kind, item, db->Name(), db->Count());
}

}  // namespace

QMenu* FindDatabaseMenu(CMainFrame& frame, Kind kind)
{
    return frame.menuBar()->findChild<QMenu*>(QString::fromLatin1(kMenuNames[static_cast<int>(kind)]));
}

bool RunDatabaseCommand(CMainFrame& frame, int command)
{
    Kind kind{};
    Item item{};
    // A false return means nothing was run, so the caller can offer the number elsewhere. True
    // says only that the number was known, not that the command succeeded or was not cancelled.
    if (!dbcommands::ItemOf(command, kind, item))
        return false;
    Run(frame, kind, item);
    return true;
}

void CreateDatabaseMenus(CMainFrame& frame)
{
    QPointer<CMainFrame> guarded(&frame);
    QMenu* menus[3] = {};
    for (Kind kind : {Kind::Routes, Kind::Waypoints, Kind::Boundaries}) {
        QMenu* menu = frame.menuBar()->addMenu(QString::fromLatin1(kMenuTitles[static_cast<int>(kind)]));
        menu->setObjectName(QString::fromLatin1(kMenuNames[static_cast<int>(kind)]));
        menus[static_cast<int>(kind)] = menu;
        // The submenus are made when the first item that belongs in them comes up, so their place
        // follows the order of kItems, and Export and Import share one. Being declared inside the
        // loop, they start afresh for each kind.
        QMenu* database = nullptr;
        QMenu* csv = nullptr;
        for (Item item : dbcommands::kItems) {
            QMenu* into = menu;
            if (item == Item::Export || item == Item::Import) {
                if (!database) database = menu->addMenu(QStringLiteral("Database"));
                into = database;
            } else if (item == Item::ImportCsv || item == Item::ExportCsv) {
                if (!csv) csv = menu->addMenu(QStringLiteral("CSV File"));
                into = csv;
            }
            QAction* action = AddMenuCommand(into, dbcommands::CommandOf(kind, item), dbcommands::MenuTextOf(item));
            // Kind and item are captured by value because the loop variables are gone when the
            // action fires. The frame as context object also ends the connection when it is
            // destroyed.
            QObject::connect(action, &QAction::triggered, &frame, [guarded, kind, item] {
                if (guarded) Run(*guarded, kind, item);
            });
            if (item == Item::Delete) menu->addSeparator();
        }
    }
    // Added once all database items are in place, so they follow them, and before the first update
    // below, so that it covers them as well.
    AddObjectItems(frame, menus[0], menus[1], menus[2]);
    for (QMenu* menu : menus) {
        QObject::connect(menu, &QMenu::aboutToShow, &frame, [guarded, menu] {
            if (!guarded) return;
            UpdateMenuItems(menu, [guarded](int command) { return StateOf(*guarded, command); });
            ShowObjectItemTips(*guarded, menu);
        });
        // The first update is made at once, so the items have their states before any menu has
        // been opened.
        UpdateMenuItems(menu, [guarded](int command) { return StateOf(*guarded, command); });
        ShowObjectItemTips(frame, menu);
    }
}
