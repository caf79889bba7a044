/*
 * Fills the Routes, Waypoints and Boundaries menus with commands that create, merge, load,
 * activate, label and export objects, connects the three tool bar buttons that create one, and
 * works out the state and tool tips of the menu items. A triggered action first checks that the
 * main frame still exists, then runs a helper that hands the frame's lists, an editor callback and
 * often a redraw callback to a shared command function. Nothing is cached between calls: StateOf
 * reads the lists afresh whenever an item state or a tip is wanted. The command id stored in each
 * action ties the parts together, so an id added to a menu must also be known to ObjectItemState.
 */
#include "app/ObjectMenus.h"

#include <mutex>

#include <QMenu>
#include <QPointer>

#include "app/ChildFrame.h"
#include "app/CommandMenus.h"
#include "app/DatabaseCommands.h"
#include "app/DatabaseMenus.h"
#include "app/FrameRouteEditors.h"
#include "app/MainFrame.h"
#include "app/ObjectCommands.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "instruments/ComArray.h"
#include "instruments/Gps.h"
#include "instruments/Vessel.h"
#include "outside/notifex/Notifex.h"
#include "overlays/qt/DolphinDlg.h"
#include "overlays/qt/ExtractWaypointsDlg.h"
#include "platform/qt/Text1252.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/qt/ActivationDlg.h"
#include "routes/qt/BoundarySheet.h"
#include "routes/qt/MergeRoutesDlg.h"
#include "routes/qt/WaypointSheet.h"
#include "routes/qt/WptSelectionDlg.h"

using namespace objcommands;

namespace {

// The callback holds the frame through a QPointer, which Qt sets to null when the frame is
// destroyed, so a call that comes later does nothing instead of reaching a dead object.
std::function<void()> Redraw(CMainFrame& frame)
{
    QPointer<CMainFrame> guarded(&frame);
    return [guarded] {
        if (guarded) guarded->RefreshAllViews(true);
    };
}

// The rolling road shows the legs of the active route: an activation reloads them at once
// rather than at the next processed position.
std::function<void()> LoadLegs(CMainFrame& frame)
{
    QPointer<CMainFrame> guarded(&frame);
    return [guarded] {
        // Both tests are needed: the frame may be gone by the time the callback runs, and a frame
        // without monitors has no rolling road to load.
        if (guarded && guarded->GetMonitors())
            guarded->GetMonitors()->LoadRollingRoadLegs(*guarded->GetRouteList());
    };
}

// The active point leaving its route (another point or route chosen, the activation ended)
// resets the rolling road at once; the next processed position loads the legs again.
std::function<void()> ResetRoad(CMainFrame& frame)
{
    QPointer<CMainFrame> guarded(&frame);
    return [guarded] {
        if (guarded && guarded->GetMonitors())
            guarded->GetMonitors()->ResetRollingRoad();
    };
}

// The activation dialogs over the frame's lists and vessel.
void Activate(CMainFrame& frame, int (*command)(ActivationCommandContext&))
{
    // activation has to be built first because context is made from it, and both live until the
    // command returns. The mutex is not locked here; its address travels in the context, unlike
    // the single-route shortcut in AddObjectItems, which takes the lock itself.
    ActivationContext activation{*frame.GetRouteList(), *frame.GetWaypointList(), *frame.GetVessel(), ResetRoad(frame)};
    ActivationCommandContext context{activation, &frame.GetSharedMutex(), Redraw(frame), LoadLegs(frame), &frame};
    command(context);
}

// Uses the same AddRouteByKeyboard as the By Keyboard item, but puts the waypoint selection dialog
// in place of the route editor, so the route is filled from the waypoint list.
void CreateRouteFromWaypoints(CMainFrame& frame)
{
    frame.CancelActiveViewTool();
    AddRouteByKeyboard(
        *frame.GetRouteList(),
        [&frame](CRoute& route, int) {
            CWptSelectionDlg dialog(*frame.GetWaypointList(), route, frame.GetDatum(), &frame);
            // The editor answers with a number, not a dialog code: 1 for an accepted dialog and 2
            // for anything else, such as Cancel or closing the window.
            return dialog.exec() == QDialog::Accepted ? 1 : 2;
        },
        Redraw(frame));
}

void LoadPlnFile(CMainFrame& frame)
{
    // The routes being replaced are let go by the list itself (ListDepartureWatch.h): the
    // vessel stops following them, and Man Overboard keeps its mark.
    CDolphinDlg dialog(*frame.GetRouteList(), &frame);
    dialog.exec();
}

void AddWaypointByMouse(CMainFrame& frame)
{
    // Cancelling comes first so that it acts on the tool that was running, not on the one set
    // below. If AddWaypointForMouse returns false, no new tool is chosen.
    frame.CancelActiveViewTool();
    if (AddWaypointForMouse(*frame.GetWaypointList()))
        CQuorlView::SetToolState(TOOL_ADD_WAYPOINT);
}

// A chart is shown: the active window is a chart window whose document has a chart open.
bool ChartShown(CMainFrame& frame)
{
    // Each test guards the next, so no chart window, a window without a document and a document
    // without an open chart all give false.
    CChildFrame* chart = frame.GetActiveChartFrame();
    return chart && chart->GetDocument() && chart->GetDocument()->IsChartOpen();
}

// The tool bar's New Route, New Waypoint and New Boundary: a database made sure of first, then
// the object placed with the mouse on a shown chart, else entered in its dialog.
void NewObjectFromToolBar(CMainFrame& frame, dbcommands::Kind kind)
{
    // A tool still running gives up its unfinished object first, as every command starting one does.
    frame.CancelActiveViewTool();
    // Opening a database here replaces the list as the Open command does.
    const dbcommands::Hooks hooks = MakeDatabaseHooks(frame, kind);
    // The kind picks the list that the database object works on. The last branch has no test of
    // its own, so a kind added to the enumeration would be taken for Boundaries until it gets a
    // branch here.
    std::unique_ptr<dbcommands::Database> db =
        kind == dbcommands::Kind::Routes      ? dbcommands::MakeDatabase(*frame.GetRouteList())
        : kind == dbcommands::Kind::Waypoints ? dbcommands::MakeDatabase(*frame.GetWaypointList())
                                              : dbcommands::MakeDatabase(*frame.GetBoundaryList());
    // On false nothing has been added and no tool is set, but the tool that was running has
    // already been cancelled.
    if (!dbcommands::EnsureDatabaseOpen(*db, hooks))
        return;
    // Evaluated after the database step, so the choice between mouse and dialog goes by the chart
    // window that is active at that point.
    const bool chart = ChartShown(frame);
    CMainFrame* f = &frame;
    switch (kind) {
    case dbcommands::Kind::Routes:
        if (!chart) {
            AddRouteByKeyboard(*f->GetRouteList(), [f](CRoute& route, int index) { return EditFrameRoute(*f, route, index); },
                               Redraw(frame));
        } else if (AddRouteForMouse(*frame.GetRouteList())) {
            // The tool is set only once AddRouteForMouse has succeeded; on false the tool state
            // and the views are left alone.
            CQuorlView::SetToolState(TOOL_ADD_ROUTE);
            frame.RefreshAllViews(true);
        }
        break;
    case dbcommands::Kind::Waypoints:
        if (!chart) {
            AddWaypointByKeyboard(
                *f->GetWaypointList(),
                [f](CWaypoint& waypoint, int* size) { return EditWaypoint(waypoint, true, f->GetDatum(), size, f); },
                Redraw(frame), false);
        } else if (AddWaypointForMouse(*frame.GetWaypointList(), "Failed to create new waypoint.")) {
            CQuorlView::SetToolState(TOOL_ADD_WAYPOINT);
            frame.RefreshAllViews(true);
        }
        break;
    case dbcommands::Kind::Boundaries:
        if (!chart) {
            AddBoundaryByKeyboard(
                *f->GetBoundaryList(),
                [f](CBoundary& boundary) { return EditBoundary(boundary, *f->GetBoundaryList(), f->GetDatum(), f); },
                Redraw(frame));
        } else if (AddBoundaryForMouse(*frame.GetBoundaryList())) {
            CQuorlView::SetToolState(TOOL_ADD_BOUNDARY);
        }
        break;
    }
}

// A database counts as open when its list has a name, not when it holds objects: a named list
// without routes gives routesOpen true and routeCount 0.
ObjectState StateOf(CMainFrame& frame)
{
    const CRouteList& routes = *frame.GetRouteList();
    const CWaypointList& waypoints = *frame.GetWaypointList();
    ObjectState state;
    state.routesOpen = !routes.name.empty();
    state.waypointsOpen = !waypoints.name.empty();
    state.boundariesOpen = !frame.GetBoundaryList()->name.empty();
    state.routeCount = routes.GetCount();
    state.waypointCount = waypoints.GetCount();
    // The index alone is not trusted to mean an active route; GetAt must also find an entry for
    // it.
    state.routeActive = routes.GetAt(routes.activeIndex) != nullptr;
    // Any active chart window is enough here, whereas ChartShown also wants a chart open in it.
    state.chartWindow = frame.GetActiveChartFrame() != nullptr;
    state.gpsEnabled = frame.GetGps()->IsEnabled();
    return state;
}

}  // namespace

// Items are appended after whatever the menus already hold, so a second call on the same menus
// would add the whole group again.
void AddObjectItems(CMainFrame& frame, QMenu* routes, QMenu* waypoints, QMenu* boundaries)
{
    QPointer<CMainFrame> guarded(&frame);
    // The menu is the context object of the connection, which therefore ends with the menu; the
    // frame may go at another time and is guarded separately. The work is copied into the slot and
    // runs long after this function has returned, so it must not refer to locals here.
    auto add = [guarded](QMenu* menu, int id, const char* text, std::function<void(CMainFrame&)> work) {
        QAction* action = AddMenuCommand(menu, id, text);
        QObject::connect(action, &QAction::triggered, menu, [guarded, work] {
            if (guarded) work(*guarded);
        });
    };
    routes->addSeparator();
    QMenu* addRoute = routes->addMenu(QStringLiteral("Add Route"));
    add(addRoute, kAddRouteByKeyboard, "By Keyboard", [](CMainFrame& f) {
        f.CancelActiveViewTool();
        AddRouteByKeyboard(*f.GetRouteList(), [&f](CRoute& route, int index) { return EditFrameRoute(f, route, index); },
                           Redraw(f));
    });
    add(addRoute, kRouteFromWaypoints, "Create Route From Waypoint Database", &CreateRouteFromWaypoints);
    add(routes, kMergeRoute, "Merge Route", [](CMainFrame& f) { OnMergeRoutes(*f.GetRouteList(), Redraw(f), &f); });
    add(routes, kLoadPlnFile, "Load PLN File", &LoadPlnFile);
    add(routes, kActivateRoute, "Activate Route", [](CMainFrame& f) {
        // One route leaves nothing to choose: it is activated at once.
        if (f.GetRouteList()->GetCount() == 1) {
            ActivationContext activation{*f.GetRouteList(), *f.GetWaypointList(), *f.GetVessel(), {}};
            {
                // The lock covers the activation alone. The inner block releases it before the
                // legs are loaded and the views redrawn, so neither starts with this lock held.
                // The only route is passed as 1, not 0.
                std::lock_guard guard(f.GetSharedMutex());
                ActivateRoute(activation, 1);
            }
            // LoadLegs only builds the callback; the second pair of brackets runs it at once.
            LoadLegs(f)();
            f.RefreshAllViews(true);
            return;
        }
        Activate(f, &OnActivateRoute);
    });
    add(routes, kActivateRouteWaypoint, "Activate Waypoint", [](CMainFrame& f) { Activate(f, &OnActivateRouteWaypoint); });

    waypoints->addSeparator();
    QMenu* addWaypoint = waypoints->addMenu(QStringLiteral("Add Waypoint"));
    add(addWaypoint, kAddWaypointByMouse, "By Mouse", &AddWaypointByMouse);
    add(addWaypoint, kAddWaypointByKeyboard, "By Keyboard", [](CMainFrame& f) {
        f.CancelActiveViewTool();
        AddWaypointByKeyboard(
            *f.GetWaypointList(),
            [&f](CWaypoint& waypoint, int* symbolSize) { return EditWaypoint(waypoint, true, f.GetDatum(), symbolSize, &f); },
            Redraw(f));
    });
    add(waypoints, kExtractWaypoints, "Extract Waypoints From Route", [](CMainFrame& f) {
        CExtractWaypointsDlg dialog(*f.GetWaypointList(), f.GetDatum(), &f);
        dialog.exec();
    });
    add(waypoints, kExportToGps, "Export Database To &GPS", [](CMainFrame& f) {
        f.CancelActiveViewTool();
        // Waypoints go to a GPS on a serial port; a GPS heard over the network cannot take them.
        if (f.GetGps()->m_portNo == 0 || !f.GetComArray()->FindPort(f.GetGps()->m_portNo)) {
            ErrorMessage("The waypoints cannot be sent: no GPS is connected on a serial port.\n"
                         "Choose the GPS's serial port under Interface > GPS > Setup.",
                         &f);
            return;
        }
        ExportWaypointsToGps(*f.GetWaypointList(), *f.GetComArray(), *f.GetGps());
    });
    add(waypoints, kActivateDatabaseWaypoint, "Activate Waypoint", [](CMainFrame& f) { Activate(f, &OnActivateDatabaseWaypoint); });
    QMenu* labels = waypoints->addMenu(QStringLiteral("All Labels"));
    // The entry number indexes the modes, the command ids and the texts alike, so these must stay
    // in the same order and hold at least seven entries. The mode is copied in each pass, which
    // gives every label item its own value.
    for (int entry = 0; entry < 7; ++entry) {
        const int mode = kAllLabelsModes[entry];
        add(labels, kAllLabelsCommands[entry], AllLabelsText(entry),
            [mode](CMainFrame& f) { SetAllLabels(*f.GetWaypointList(), mode); });
        // The add helper returns nothing, so the new action is fetched as the last one in the
        // sub-menu; this must directly follow the add.
        labels->actions().back()->setCheckable(true);
    }

    boundaries->addSeparator();
    QMenu* addBoundary = boundaries->addMenu(QStringLiteral("Add Boundary"));
    add(addBoundary, kAddBoundaryByKeyboard, "By Keyboard", [](CMainFrame& f) {
        f.CancelActiveViewTool();
        AddBoundaryByKeyboard(
            *f.GetBoundaryList(),
            [&f](CBoundary& boundary) { return EditBoundary(boundary, *f.GetBoundaryList(), f.GetDatum(), &f); },
            Redraw(f));
    });
}

// Each call makes new connections, so calling it twice would start the command twice for one
// click.
void ConnectNewObjectButtons(CMainFrame& frame)
{
    QPointer<CMainFrame> guarded(&frame);
    const std::pair<int, dbcommands::Kind> buttons[] = {{kNewRouteButton, dbcommands::Kind::Routes},
                                                        {kNewWaypointButton, dbcommands::Kind::Waypoints},
                                                        {kNewBoundaryButton, dbcommands::Kind::Boundaries}};
    // Paired with the buttons above by position: entry 0 gives F5 to the route button, entry 1
    // gives F4 to the waypoint button. Reordering one array means reordering the other.
    const Qt::Key keys[] = {Qt::Key_F5, Qt::Key_F4, Qt::Key_F6};
    for (int b = 0; b < 3; ++b) {
        QAction* button = frame.FindCommand(buttons[b].first);
        // A missing button loses only its own shortcut and connection; the others are still set
        // up.
        if (!button) continue;
        button->setShortcut(QKeySequence(keys[b]));
        const dbcommands::Kind kind = buttons[b].second;
        QObject::connect(button, &QAction::triggered, &frame, [guarded, kind] {
            if (guarded) NewObjectFromToolBar(*guarded, kind);
        });
    }
}

// Label commands are looked up first because their state depends on a mode and on the datum; the
// rest share one rule over StateOf. When false is returned, state has not been touched.
bool ObjectItemState(CMainFrame& frame, int command, menurules::ItemState& state)
{
    for (int entry = 0; entry < 7; ++entry)
        if (kAllLabelsCommands[entry] == command) {
            state = AllLabelsRule(*frame.GetWaypointList(), kAllLabelsModes[entry], frame.GetDatum()->GetDatumType() != -1);
            return true;
        }
    // An item added by AddObjectItems outside the label group needs its id here too, otherwise it
    // is reported as unknown.
    static constexpr int kCommands[] = {kAddRouteByKeyboard, kAddWaypointByKeyboard, kAddBoundaryByKeyboard,
                                        kAddWaypointByMouse,  kRouteFromWaypoints,    kMergeRoute,
                                        kLoadPlnFile,         kExtractWaypoints,      kActivateRoute,
                                        kActivateRouteWaypoint, kActivateDatabaseWaypoint, kExportToGps};
    for (int known : kCommands)
        if (known == command) {
            state = ObjectItemRule(command, StateOf(frame));
            return true;
        }
    return false;
}

void ShowObjectItemTips(CMainFrame& frame, QMenu* menu)
{
    const ObjectState state = StateOf(frame);
    for (QAction* action : menu->actions()) {
        // An action that opens a sub-menu carries no tip itself; the call descends into that menu,
        // which gathers its own state and switches on its own tips.
        if (action->menu()) {
            ShowObjectItemTips(frame, action->menu());
            continue;
        }
        // Without this test an action that has no stored id would be looked up as command 0.
        if (action->isSeparator() || !action->data().isValid()) continue;
        const std::string tip = ObjectItemTip(action->data().toInt(), state);
        // An empty tip means there is nothing to explain. The old tip is recognised by a fixed
        // phrase, so rewording the tips in ObjectItemTip without changing the phrase here would
        // leave outdated ones standing.
        if (tip.empty()) {
            // Only a tip of ours is taken back; the action's own text serves again.
            if (action->toolTip().contains(QStringLiteral("must be opened or made first")))
                action->setToolTip(QString());
            continue;
        }
        action->setToolTip(platform::qt::FromWindows1252(tip));
        // Qt menus do not show tool tips unless told to, so the first item with a tip turns them
        // on for its whole menu.
        menu->setToolTipsVisible(true);
    }
}
