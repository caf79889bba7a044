#pragma once
// What the "Route Properties" sheet does on "Ok" and "Cancel", without widgets. The pages edit
// a working copy of the route; "Ok" copies it back (a route needs at least two waypoints) and
// writes the route database. The activation of the own vessel, which the waypoints page may
// change on the copy, is put back as it was when the sheet opened whenever the copy is not
// taken, so the vessel never keeps a waypoint of the discarded copy.

#include <mutex>
#include <string>

#include "routes/Activation.h"
#include "routes/Route.h"

class CRouteSheetModel {
public:
    // `routeIndex`: the route's 1-based index in the route list (count + 1 for a new route).
    // `lock` (may be null) is held around changes of the activation.
    CRouteSheetModel(CRoute& route, int routeIndex, ActivationContext& activation, std::mutex* lock = nullptr);

    // "Route Properties - <name>".
    std::string Caption() const;
    CRoute& Working() { return working_; }
    int RouteIndex() const { return routeIndex_; }

    // 1: the copy replaced the route (the vessel follows it when it is active) and the database
    // was written. 2: refused for fewer than two waypoints, with `message` (may be null) the
    // text to show; the route and the activation stay as they were.
    int Ok(std::string* message = nullptr);
    // Puts the activation back as it was at the opening. 2.
    int Cancel();

private:
    bool VesselOnCopy() const;
    bool ActivationChanged() const;
    void RestoreActivation();

    CRoute& route_;
    CRoute working_;
    int routeIndex_;
    ActivationContext& activation_;
    std::mutex* lock_;
    int activeRoute_ = -1;
    int activePoint_ = -1;
    // The active route's flag at the opening: Man Overboard switches it off while it lasts,
    // which is no change the sheet made.
    bool activeRouteFlag_ = false;
    int activeWaypoint_ = -1;
    CWaypoint* vesselWaypoint_ = nullptr;
    bool workingActive_ = false;
};
