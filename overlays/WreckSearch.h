#pragma once
// Finding the wrecks and obstructions near one of the user's objects: within the arrival radius
// of a waypoint, inside the corridor of a route or of a route position list, or inside a
// boundary. The matches go into the search list, whose records the wreck search dialog shows;
// this holds everything of that dialog but its widgets.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "overlays/Wrecks.h"
#include "routes/RoutePositionList.h"

class CBoundaryList;
class CDatum;
class CRouteList;
class CRPLList;
class CWaypointList;

enum WreckSearchKind : int { kWreckSearchNone = 0, kWreckSearchWaypoint = 1, kWreckSearchRoute = 2,
                             kWreckSearchRpl = 3, kWreckSearchBoundary = 4 };

// Settings "WRECK_SEARCH": "Feature" (the kind, 2 when missing), "Waypoint Number" (the
// 0-based object index), "Grid Mode".
struct WreckSearchSettings {
    int kind = kWreckSearchRoute;
    int objectIndex = 0;
    bool gridMode = false;

    void Read();
    [[nodiscard]] bool Write() const;
};

// The match rules. A route location matches when it lies on a leg (the leg not negative) with
// the cross-track distance (metres, starboard positive) within -portWidth .. starboardWidth.
// Beside a turn, where the location is in the gap outside it (state 2, the cross-track then
// being the distance to the turning point) or within the spans of two legs (state 3), it
// matches as well when inside the corridor, so obstructions at the waypoints of a route are
// found too: within the wider of the two widths of the turning point in the gap.
bool RouteCorridorMatches(int leg, int locateState, double crossTrack, double portWidth, double starboardWidth);
// A route position list location matches when it lies along the line (index not -1) and its
// offset is at most portCorridor to port (negative) or below stbdCorridor to starboard.
bool RplCorridorMatches(const RPLPosition& position, double portCorridor, double stbdCorridor);

// The lists a search works on; any may be null (a kind whose list is null has no objects).
struct WreckSearchSources {
    CWaypointList* waypoints = nullptr;
    CRouteList* routes = nullptr;
    CRPLList* rpls = nullptr;
    CBoundaryList* boundaries = nullptr;
    CDatum* datum = nullptr;
};

// The object names of a kind, in list order.
std::vector<std::string> WreckSearchObjectNames(int kind, const WreckSearchSources& sources);
// The text beside "Radius" or "Corridor": "%.2lf Nm" of a waypoint's arrival radius, the route's
// or list's widths as "%.0lf / %.0lf" (port / starboard) or "%.0lf" when equal, "n/a" for a
// route that does not exist, empty otherwise.
std::string WreckSearchValueText(int kind, int objectIndex, const WreckSearchSources& sources);

// Searches every record of `wrecks` against the object (0-based index) and fills `search`
// with the matches and their range and bearing, or kilometre post and distance across. False,
// with `search` untouched, when there is no such object or a waypoint has no arrival radius.
// `progress` (may be empty) gets each record's index before it is tested.
bool SearchWrecksNearObject(int kind, int objectIndex, const WreckSearchSources& sources, const CWreckList& wrecks,
                            CWreckList& search, const std::function<void(std::size_t)>& progress = {});

// The result table: columns by kind and position mode, then one row per record of the search
// list that the list shows (`record` is that record).
std::vector<std::string> WreckSearchColumns(int kind, bool gridMode);
struct WreckSearchRow {
    WreckDef* record = nullptr;
    bool wreck = true;  // "Wreck", else "Obstruction"
    std::vector<std::string> texts;
};
std::vector<WreckSearchRow> WreckSearchRows(int kind, bool gridMode, const CWreckList& search, CDatum* datum);
// The two position texts of a record: latitude and longitude, or easting and northing ("%.2lf")
// in grid mode (empty without a grid position).
std::pair<std::string, std::string> WreckPositionTexts(const WreckDef& record, bool gridMode, CDatum* datum);

// The dialog's state without widgets: which kinds have objects, the chosen kind and object,
// the texts and the search.
class WreckSearchDialogModel {
public:
    WreckSearchDialogModel(const WreckSearchSources& sources, CWreckList& wrecks, CWreckList& search);

    // Reads the settings and picks the kind as the dialog opens: the stored kind when it has
    // objects, else the first kind with objects (waypoints, routes, lists, boundaries).
    void Open();
    bool HasObjects(int kind) const;
    // Chooses a kind: object index kept when it still names an object, else 0. Updates the
    // search list's "show search radius" (on for waypoints) and saves its settings.
    void SetKind(int kind);
    void SetObjectIndex(int index);
    // "Radius" for waypoints, "Corridor" for routes and lists, empty for boundaries.
    std::string ValueLabel() const;
    std::string ValueText() const { return WreckSearchValueText(settings.kind, settings.objectIndex, sources_); }
    std::vector<std::string> ObjectNames() const { return WreckSearchObjectNames(settings.kind, sources_); }
    std::vector<std::string> Columns() const { return WreckSearchColumns(settings.kind, settings.gridMode); }
    std::vector<WreckSearchRow> Rows() const;
    bool Search(const std::function<void(std::size_t)>& progress = {});
    std::size_t WreckCount() const { return wrecks_.size(); }
    // OK: writes the settings.
    bool Accept() const { return settings.Write(); }

    WreckSearchSettings settings;

private:
    WreckSearchSources sources_;
    CWreckList& wrecks_;
    CWreckList& search_;
};
