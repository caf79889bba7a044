#include "app/ObjectMenus.h"

#include <QMenu>
#include <QPointer>

#include "app/ChildFrame.h"
#include "app/CommandMenus.h"
#include "app/FrameRouteEditors.h"
#include "app/MainFrame.h"
#include "app/ObjectCommands.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "instruments/Vessel.h"
#include "overlays/qt/DolphinDlg.h"
#include "overlays/qt/ExtractWaypointsDlg.h"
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

std::function<void()> Redraw(CMainFrame& frame)
{
    QPointer<CMainFrame> guarded(&frame);
    return [guarded] {
        if (guarded) guarded->RefreshAllViews(true);
    };
}

// The activation dialogs over the frame's lists and vessel.
void Activate(CMainFrame& frame, int (*command)(ActivationCommandContext&))
{
    ActivationContext activation{*frame.GetRouteList(), *frame.GetWaypointList(), *frame.GetVessel(), {}};
    ActivationCommandContext context{activation, &frame.GetSharedMutex(), Redraw(frame), {}, &frame};
    command(context);
}

void CreateRouteFromWaypoints(CMainFrame& frame)
{
    frame.CancelActiveViewTool();
    AddRouteByKeyboard(
        *frame.GetRouteList(),
        [&frame](CRoute& route, int) {
            CWptSelectionDlg dialog(*frame.GetWaypointList(), route, frame.GetDatum(), &frame);
            return dialog.exec() == QDialog::Accepted ? 1 : 2;
        },
        Redraw(frame));
}

void LoadPlnFile(CMainFrame& frame)
{
    CDolphinDlg dialog(*frame.GetRouteList(), &frame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The routes the vessel may have followed were replaced.
    CVessel& vessel = *frame.GetVessel();
    if (vessel.GetActiveRoute()) {
        vessel.SetActiveRoute(nullptr);
        vessel.SetActiveWaypoint(nullptr);
    }
}

void AddWaypointByMouse(CMainFrame& frame)
{
    frame.CancelActiveViewTool();
    if (AddWaypointForMouse(*frame.GetWaypointList()))
        CQuorlView::SetToolState(TOOL_ADD_WAYPOINT);
}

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
    state.routeActive = routes.GetAt(routes.activeIndex) != nullptr;
    state.chartWindow = frame.GetActiveChartFrame() != nullptr;
    return state;
}

}  // namespace

void AddObjectItems(CMainFrame& frame, QMenu* routes, QMenu* waypoints, QMenu* boundaries)
{
    QPointer<CMainFrame> guarded(&frame);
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
    add(routes, kActivateRoute, "Activate Route", [](CMainFrame& f) { Activate(f, &OnActivateRoute); });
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
    add(waypoints, kActivateDatabaseWaypoint, "Activate Waypoint", [](CMainFrame& f) { Activate(f, &OnActivateDatabaseWaypoint); });
    QMenu* labels = waypoints->addMenu(QStringLiteral("All Labels"));
    for (int entry = 0; entry < 7; ++entry) {
        const int mode = kAllLabelsModes[entry];
        add(labels, kAllLabelsCommands[entry], AllLabelsText(entry),
            [mode](CMainFrame& f) { SetAllLabels(*f.GetWaypointList(), mode); });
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

bool ObjectItemState(CMainFrame& frame, int command, menurules::ItemState& state)
{
    for (int entry = 0; entry < 7; ++entry)
        if (kAllLabelsCommands[entry] == command) {
            state = AllLabelsRule(*frame.GetWaypointList(), kAllLabelsModes[entry], frame.GetDatum()->GetDatumType() != -1);
            return true;
        }
    static constexpr int kCommands[] = {kAddRouteByKeyboard, kAddWaypointByKeyboard, kAddBoundaryByKeyboard,
                                        kAddWaypointByMouse,  kRouteFromWaypoints,    kMergeRoute,
                                        kLoadPlnFile,         kExtractWaypoints,      kActivateRoute,
                                        kActivateRouteWaypoint, kActivateDatabaseWaypoint};
    for (int known : kCommands)
        if (known == command) {
            state = ObjectItemRule(command, StateOf(frame));
            return true;
        }
    return false;
}
