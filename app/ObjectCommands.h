#pragma once
// The commands that add one route, waypoint or boundary by keyboard, set the labels of all
// waypoints, and the enable rules of those items and of the activation, merge and GPS export
// items. No widgets: the object dialogs come in as editors, so the steps run headless.

#include <functional>

#include "app/CommandRules.h"

class CBoundary;
class CComArray;
class CGps;
class CBoundaryList;
class CRoute;
class CRouteList;
class CWaypoint;
class CWaypointList;

namespace objcommands {

// Command numbers.
inline constexpr int kAddRouteByKeyboard = 32822, kAddWaypointByKeyboard = 32896, kAddBoundaryByKeyboard = 32789,
                     kAddWaypointByMouse = 32895, kRouteFromWaypoints = 32823, kMergeRoute = 33072,
                     kLoadPlnFile = 33111, kExtractWaypoints = 33310, kActivateRoute = 33267,
                     kActivateRouteWaypoint = 33265, kActivateDatabaseWaypoint = 33263, kExportToGps = 32877;

// Waypoints > All Labels: the commands, their texts and the label modes they set.
inline constexpr int kAllLabelsCommands[7] = {33389, 33386, 33391, 33392, 33396, 33397, 33398};
inline constexpr int kAllLabelsModes[7] = {0, 1, 2, 3, 5, 6, 7};
const char* AllLabelsText(int entry);

// What the rules look at.
struct ObjectState {
    bool routesOpen = false, waypointsOpen = false, boundariesOpen = false;
    int routeCount = 0, waypointCount = 0;
    bool routeActive = false;
    bool chartWindow = false;  // a chart window is the active window
    bool gpsEnabled = false;   // the GPS device is active with a port number
};
// The tip of an item disabled for want of an open database of its kind ("route", ...).
std::string NoDatabaseTip(const std::string& kind);
// The tip of one of the commands that create an object: why it is disabled; empty when it is
// not disabled for want of a database.
std::string ObjectItemTip(int command, const ObjectState& state);
// The state of one of the commands above; enabled for any other.
menurules::ItemState ObjectItemRule(int command, const ObjectState& state);
// The state of an All Labels entry: disabled for an empty list, the grid entries also when the
// datum has no grid; checked when every waypoint has the entry's mode.
menurules::ItemState AllLabelsRule(const CWaypointList& list, int mode, bool datumHasGrid);

// Sets every waypoint's label mode and writes the database: 1 when written; not written
// (kFileRefused, or -11 said by the file and its reason), every label as it was.
int SetAllLabels(CWaypointList& list, int mode);

// The object dialogs: 1 (IDOK) when confirmed.
using RouteEditor = std::function<int(CRoute& route, int index)>;
using WaypointEditor = std::function<int(CWaypoint& waypoint, int* symbolSize)>;
using BoundaryEditor = std::function<int(CBoundary& boundary)>;

// Add by keyboard: a new object with the default name (a waypoint with the option's label mode
// at 0° N, 0° E) in its dialog; when confirmed it is added and the database written. A failed
// add is reported; a database not written (refused, or failed: said by the file and its
// reason) does not keep the object. True when the object was added.
bool AddRouteByKeyboard(CRouteList& list, const RouteEditor& edit, const std::function<void()>& redraw);
// `atOrigin` false: the waypoint comes without a position (the tool bar's, with no chart).
bool AddWaypointByKeyboard(CWaypointList& list, const WaypointEditor& edit, const std::function<void()>& redraw,
                           bool atOrigin = true);
bool AddBoundaryByKeyboard(CBoundaryList& list, const BoundaryEditor& edit, const std::function<void()>& redraw);

// Add waypoint by mouse: a new waypoint with the default name and no position joins the list
// as its follower (never saved) for the next click to place. False (reported) when it cannot
// be added.
bool AddWaypointForMouse(CWaypointList& list, const char* failure = "Failed to add waypoint.");

// The tool bar's new objects when a chart is shown: the object joins its list for the mouse to
// place (a route with its first point, a boundary with its first mark at 0° N, 0° E, the
// route becoming the one edited with the mouse; the boundary's mark follows the mouse, never
// saved, until a click places it). False (reported) when it cannot be added.
bool AddRouteForMouse(CRouteList& list);
bool AddBoundaryForMouse(CBoundaryList& list);

// Waypoints > Export Database To GPS: every waypoint in list order through the GPS's own port
// (never another instrument's), opened for the upload when it was closed and closed again
// after. A failure is reported once. The upload's result; 0 when nothing was to be sent.
int ExportWaypointsToGps(const CWaypointList& list, CComArray& ports, const CGps& gps);

// Tool bar commands.
inline constexpr int kNewRouteButton = 32867, kNewWaypointButton = 32899, kNewBoundaryButton = 32868;

}  // namespace objcommands
