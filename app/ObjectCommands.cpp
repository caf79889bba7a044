/*
 * Decides when the menu items for routes, waypoints and boundaries are enabled, and runs the
 * commands that add such objects, relabel waypoints or send them to a GPS. The keyboard commands
 * build a local object, pass it to an editor callback, add it to the list and then call
 * KeepOrTakeBack with a step that undoes the change, so that list and file agree. The mouse
 * commands add at once and write nothing, marking the new object or its point as following the
 * mouse. List positions count from 1, so GetCount() is also the position of the object just added.
 */
#include "app/ObjectCommands.h"
#include "routes/DatabaseSaves.h"

#include "foundation/DateTime.h"
#include "foundation/ProgramOptions.h"
#include "instruments/ComArray.h"
#include "instruments/ComPort.h"
#include "instruments/Gps.h"
#include "instruments/ReceiverUpload.h"
#include "instruments/UploadPort.h"
#include "outside/notifex/Notifex.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseLimits.h"
#include "routes/RouteList.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"

#include <cstddef>
#include <vector>

namespace objcommands {
namespace {

// The order must match kAllLabelsCommands and kAllLabelsModes in the header. Entry and mode differ
// from the fifth text on: entry 4, "Name + Grid Position", goes with mode 5, and mode 4 has no
// entry.
constexpr const char* kAllLabelsTexts[7] = {"No Label",
                                            "Name",
                                            "Geographical Position",
                                            "Name + Geographical Position",
                                            "Name + Grid Position",
                                            "Geog and Grid Position",
                                            "Name + Geog and Grid Position"};

// Calling an empty std::function throws, so a caller without a view to redraw can pass an empty
// one.
void Redraw(const std::function<void()>& redraw)
{
    if (redraw)
        redraw();
}

}  // namespace

// The entry is not range-checked; it must be 0 to 6.
const char* AllLabelsText(int entry) { return kAllLabelsTexts[entry]; }

std::string NoDatabaseTip(const std::string& kind)
{
    return "A " + kind + " database must be opened or made first (New Database or Open Database)";
}

// Explains only a missing database. An item disabled for another reason gets an empty tip, such as
// kAddWaypointByMouse with its database open but no chart window active.
std::string ObjectItemTip(int command, const ObjectState& s)
{
    switch (command) {
    case kAddRouteByKeyboard:
    case kMergeRoute:
    case kRouteFromWaypoints:
        return s.routesOpen ? std::string() : NoDatabaseTip("route");
    case kAddWaypointByKeyboard:
    case kAddWaypointByMouse:
        return s.waypointsOpen ? std::string() : NoDatabaseTip("waypoint");
    case kAddBoundaryByKeyboard:
        return s.boundariesOpen ? std::string() : NoDatabaseTip("boundary");
    default:
        return {};
    }
}

menurules::ItemState ObjectItemRule(int command, const ObjectState& s)
{
    menurules::ItemState state;
    switch (command) {
    case kAddRouteByKeyboard:
    case kMergeRoute:
        state.enabled = s.routesOpen;
        break;
    case kRouteFromWaypoints:
        // Needs a route database to receive the route and at least one waypoint to build it from.
        state.enabled = s.routesOpen && s.waypointCount > 0;
        break;
    case kAddWaypointByKeyboard:
        state.enabled = s.waypointsOpen;
        break;
    case kAddWaypointByMouse:
        state.enabled = s.chartWindow && s.waypointsOpen;
        break;
    case kAddBoundaryByKeyboard:
        state.enabled = s.boundariesOpen;
        break;
    case kActivateRoute:
        state.enabled = s.routeCount > 0;
        break;
    case kActivateRouteWaypoint:
        state.enabled = s.routeCount > 0 && s.routeActive;
        break;
    case kActivateDatabaseWaypoint:
        state.enabled = s.waypointCount > 0;
        break;
    case kExportToGps:
        state.enabled = s.gpsEnabled && s.waypointsOpen && s.waypointCount > 0;
        break;
    default:
        break;
    }
    return state;
}

menurules::ItemState AllLabelsRule(const CWaypointList& list, int mode, bool datumHasGrid)
{
    menurules::ItemState state;
    // Modes 5, 6 and 7 carry the grid bit and are disabled without a grid; mode 3 does not and
    // needs only a waypoint in the list.
    state.enabled = list.GetCount() > 0 && (datumHasGrid || (mode & kLabelGrid) == 0);
    // Starting from the count keeps an empty list unchecked, since the loop below would not run to
    // clear the mark.
    state.checked = list.GetCount() > 0;
    for (int i = 1; i <= list.GetCount(); ++i)
        state.checked = state.checked && list.GetAt(i)->labelMode == mode;
    return state;
}

int SetAllLabels(CWaypointList& list, int mode)
{
    // The old modes, in list order from index 0: the waypoint at position i has its mode at i - 1.
    std::vector<int> before;
    for (int i = 1; i <= list.GetCount(); ++i) {
        before.push_back(list.GetAt(i)->labelMode);
        list.GetAt(i)->labelMode = mode;
    }
    // The labels are already changed when the save is tried; this step puts the old ones back if
    // the file is not written.
    const SaveOutcome outcome = KeepOrTakeBack(list, [&] {
        for (int i = 1; i <= list.GetCount() && i <= static_cast<int>(before.size()); ++i)
            list.GetAt(i)->labelMode = before[static_cast<std::size_t>(i - 1)];
    });
    return outcome == SaveOutcome::kWritten ? 1 : outcome == SaveOutcome::kRefused ? routes::kFileRefused : kFileCannotOpen;
}

bool AddRouteByKeyboard(CRouteList& list, const RouteEditor& edit, const std::function<void()>& redraw)
{
    CRoute route;
    list.MakeDefaultRouteName(route.name);
    // The route is still local here, so any answer but 1 leaves the list as it was. The editor is
    // given the position the route will take, for example 3 when the list holds two.
    if (!edit || edit(route, list.GetCount() + 1) != 1)
        return false;
    const int before = list.GetCount();
    if (list.Add(route) != 1) {
        // A failed Add may still have lengthened the list, so only what came in since `before` is
        // removed.
        if (list.GetCount() > before)
            list.RemoveLast(list.GetCount() - before);
        ErrorMessage("Failed to add route to database.");
        return false;
    }
    // A database that is not written (past its limit, or failed) does not keep the route: the
    // list stays what its file holds.
    if (KeepOrTakeBack(list, [&list] { list.RemoveLast(1); }) != SaveOutcome::kWritten)
        return false;
    Redraw(redraw);
    return true;
}

bool AddWaypointByKeyboard(CWaypointList& list, const WaypointEditor& edit, const std::function<void()>& redraw,
                           bool atOrigin)
{
    CWaypoint waypoint;
    list.MakeDefaultWaypointName(waypoint.name);
    waypoint.labelMode = ProgramOptions.WaypointLabelMode;
    if (atOrigin)
        waypoint.position = {0.0, 0.0};
    // The editor changes a copy, so a cancelled dialog or a failed save leaves the list's symbol
    // size alone.
    int symbolSize = list.symbolSize;
    if (!edit || edit(waypoint, &symbolSize) != 1)
        return false;
    if (list.Add(waypoint) != 1) {
        ErrorMessage("Failed to add waypoint to database.");
        return false;
    }
    if (KeepOrTakeBack(list, [&list] { list.RemoveLast(1); }) != SaveOutcome::kWritten)
        return false;
    // Taken over only once the waypoint is in the file, and then stored with the database's
    // settings.
    list.symbolSize = symbolSize;
    SaveDatabaseSettings(list);
    Redraw(redraw);
    return true;
}

bool AddBoundaryByKeyboard(CBoundaryList& list, const BoundaryEditor& edit, const std::function<void()>& redraw)
{
    CBoundary boundary;
    list.MakeDefaultBoundaryName(boundary.name);
    if (!edit || edit(boundary) != 1)
        return false;
    if (list.Add(boundary) != 1) {
        ErrorMessage("Failed to add boundary to database.");
        return false;
    }
    // Positions count from 1, so GetCount() names the boundary just added.
    if (KeepOrTakeBack(list, [&list] { list.RemoveAt(list.GetCount()); }) != SaveOutcome::kWritten)
        return false;
    Redraw(redraw);
    return true;
}

bool AddWaypointForMouse(CWaypointList& list, const char* failure)
{
    CWaypoint waypoint;
    list.MakeDefaultWaypointName(waypoint.name);
    waypoint.labelMode = ProgramOptions.WaypointLabelMode;
    // The follower set below must be the list's own element, because the local `waypoint` ends
    // with this function.
    if (list.Add(waypoint) != 1) {
        ErrorMessage(failure);
        return false;
    }
    // Not placed yet: it follows the mouse, unsaved, until a click places it.
    list.SetFollower(list.GetAt(list.GetCount()));
    return true;
}

bool AddRouteForMouse(CRouteList& list)
{
    CRoute route;
    list.MakeDefaultRouteName(route.name);
    CWaypoint first;
    route.MakeDefaultPointName(first.name);
    first.labelMode = ProgramOptions.RouteLabelMode;
    // The route gets its first point before it joins the list; if that fails, Add is not called.
    if (route.AppendPoint(first) != 1 || list.Add(route) != 1) {
        ErrorMessage("Failed to create new route.");
        return false;
    }
    // The new route is the last one, so the count is its number.
    list.SetEditRoute(list.GetCount());
    // Not placed yet: the point follows the mouse, unsaved, until a click places it.
    list.GetAt(list.GetCount())->SetFloatingEnd(CRoute::kLastPointFloats);
    return true;
}

bool AddBoundaryForMouse(CBoundaryList& list)
{
    CBoundary boundary;
    list.MakeDefaultBoundaryName(boundary.name);
    BoundaryMarkDef mark;
    // InitMark comes first, so that the name and label mode set after it are the ones that stay.
    CBoundary::InitMark(mark);
    boundary.MakeDefaultMarkName(mark.name);
    mark.labelMode = ProgramOptions.BoundaryLabelMode;
    // Done before the boundary joins the list, so a failure here leaves the list untouched.
    if (boundary.AddMark(mark) != 1) {
        ErrorMessage("Failed to create new boundary.");
        return false;
    }
    if (list.Add(boundary) != 1) {
        ErrorMessage("Failed to add boundary to database.");
        return false;
    }
    // Not placed yet: the mark follows the mouse, unsaved, until a click places it.
    list.GetAt(list.GetCount())->SetLastMarkFollows(true);
    return true;
}

int ExportWaypointsToGps(const CWaypointList& list, CComArray& ports, const CGps& gps)
{
    // Nothing to send or no port to send through: returns without a message and without touching a
    // port.
    if (list.GetCount() == 0 || ports.GetSize() == 0)
        return 0;
    constexpr double kDegreesPerRadian = 57.29577951308232;
    // The waypoint following the mouse while waypoints are added is not sent.
    std::vector<UploadWaypointItem> items;
    for (const CWaypoint* w : list.Stored())
        items.push_back(
            {w->name, w->position.x * kDegreesPerRadian, w->position.y * kDegreesPerRadian, w->description, w->index, 0});
    // Port number 0 means the GPS has no port, and no search is made.
    ComDef* port = gps.m_portNo != 0 ? ports.FindPort(gps.m_portNo) : nullptr;
    const bool wasActive = port && port->m_status;
    bool opened = false;
    if (port && !port->IsOpen()) {
        port->SetActive(true);
        // Set even if the device then fails to open, so that the port is switched off again below.
        opened = true;
        // The port's reader opens the device; it is given a moment (at most two seconds).
        for (int wait = 0; wait < 40 && !port->IsOpen(); ++wait)
            WaitWithMessages(0.05);
    }
    // Stands when there is no port or it did not open in time, and leads to the same message as a
    // failed upload.
    int result = upload::kNoPort;
    if (port && port->IsOpen()) {
        result = UploadToGps(ports, gps, items, nullptr);
        WaitWithMessages(0.5);
    }
    // A port that was active before the call stays active, even if its device was not open.
    if (opened && !wasActive)
        port->SetActive(false);
    if (!upload::Succeeded(result))
        ErrorMessage("There is a communications problem with the GPS.\nPlease check your interface cable and port "
                     "settings, before trying again.");
    return result;
}

}  // namespace objcommands
