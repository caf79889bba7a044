#pragma once
// The work of the extract-waypoints dialog without its widgets: browsing any route database of
// the routes folder and copying its route points into the program's waypoint database, which
// the user may reorder and thin out. Changes go to the waypoint database in place; OK writes
// its file, Cancel puts back the waypoints it held when the dialog opened.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "routes/RouteList.h"
#include "routes/WaypointList.h"

class CDatum;

// Which of the edit buttons show, from the selections of the two lists.
struct ExtractWaypointsButtons {
    bool add = false;
    bool up = false;
    bool down = false;
    bool remove = false;
    bool ok = false;
};
// Rows of the route list selected: Add alone. Otherwise by the selected waypoints (0-based
// rows of a list of `waypointCount`): one: Remove, Up unless it is the first, Down unless it is
// the last; several: Remove; none: nothing. OK whenever the database holds a waypoint.
ExtractWaypointsButtons ExtractWaypointsButtonStates(int selectedRoutePoints, const std::vector<int>& selectedWaypoints,
                                                     int waypointCount);

class ExtractWaypointsModel {
public:
    static constexpr const char* kOneWaypointOnly = "Select one Waypoint only";

    ExtractWaypointsModel(CWaypointList& waypoints, CDatum* datum);

    // Reads the settings, lists the route databases and reads the chosen one.
    void Open();
    // Chooses a database (0-based in `databases`) or a route of it. The route database of the
    // program and its settings are not touched.
    void SelectDatabase(int index);
    void SelectRoute(int index);

    std::vector<std::string> Columns() const;
    std::vector<std::string> RouteNames() const;
    // "%d" points of the chosen route, "N/A" when the database has no route.
    std::string RoutePointCountText() const;
    std::string WaypointCountText() const { return std::to_string(waypoints_.GetCount()); }
    std::vector<std::vector<std::string>> RouteRows() const;
    std::vector<std::vector<std::string>> WaypointRows() const;
    // OK is offered once a database is chosen whose route has a point.
    bool RouteHasPoints() const;

    // Appends, for each selected row name in order, a copy of the route's first point of that
    // name (names match case-sensitively; rows may have been sorted). The number appended.
    int Add(const std::vector<std::string>& rowNames);
    // Up/Down of the waypoint at 0-based row; the row it moved to, or -1 when nothing moved.
    // Down on the last row gives -1 and the message kOneWaypointOnly in `message`.
    int MoveUp(int row);
    int MoveDown(int row, std::string* message = nullptr);
    // Removes the waypoint at 0-based row; the row to select afterwards (-1 when none remain).
    int Remove(int row);

    // OK: writes the waypoint database, then the settings. The database writer's result: 1
    // written; routes::kFileRefused past the database's limit (said by its name, kind and
    // figures, the file kept as it was); another negative code when it could not be written.
    // Nothing else is written unless the database was.
    [[nodiscard]] int Accept();
    // Cancel: every change made in the dialog is dropped. The waypoints the list held at
    // opening that are still in it stay the same objects, in their old order, so that the
    // vessel keeps steering to one of them; waypoints added go, and waypoints removed come
    // back as inactive copies (their activation ended when they were removed).
    void Cancel();

    std::vector<std::string> databases;
    int routeFileIndex = 0;
    int routeIndex = 0;
    CRouteList routes;  // the database being browsed

private:
    std::vector<std::string> PositionTexts(const tagXY& position) const;
    const CRoute* ChosenRoute() const;

    // Keeps the list's waypoints as they are now, for Cancel.
    void Remember();

    CWaypointList& waypoints_;
    CDatum* datum_;
    std::vector<CWaypoint> saved_;
    // The serials of the objects saved_ was copied from: a waypoint added in the dialog may
    // be made where a removed one lay, so an address says nothing.
    std::vector<std::uint64_t> openedWith_;
};
