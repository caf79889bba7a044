#pragma once
// What the "Enter Position" dialog shows and does, without widgets: one position typed as
// latitude and longitude (or, with a grid, as easting and northing) or picked from an AIS
// target, a waypoint of the waypoint database, a point of a route of the route database or a
// port of the built-in list. The dialog shows the entries and the position; every pick goes
// through here so the rules test headless.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/XY.h"

class CDatum;
class CRouteList;
class CWaypointList;

// One entry of the AIS picker: the target's name (or its MMSI as nine digits when the name is
// "n/a") and the MMSI it carries.
struct PositionEntryAisChoice {
    std::string text;
    std::int32_t mmsi = 0;
};

class CPositionEntryModel {
public:
    static constexpr const char* kSelectMe = "-- Select Me --";
    static constexpr const char* kEmpty = "-- Empty --";

    // Finds a target by MMSI and gives its position (x longitude, y latitude, radians); false
    // when the target has gone from the list.
    using FindAisTarget = std::function<bool(std::int32_t mmsi, tagXY& position)>;

    // The lists are lent, not owned; any of them may be null (its picker then stays empty).
    CPositionEntryModel(std::string title, const tagXY& position, const CWaypointList* waypoints,
                        const CRouteList* routes, std::vector<PositionEntryAisChoice> targets,
                        FindAisTarget findTarget, CDatum* datum);

    const std::string& Title() const { return title_; }
    bool HasGrid() const;

    // ---- Pickers (entry 0 is "-- Select Me --" or "-- Empty --") ----
    std::string WaypointGroupText() const;
    std::vector<std::string> WaypointEntries() const;
    std::string RouteGroupText() const;
    std::vector<std::string> RouteEntries() const;
    // The points of the chosen route; "-- Empty --" alone until a route with points is chosen.
    const std::vector<std::string>& RoutePointEntries() const { return routePoints_; }
    int ChosenRoute() const { return chosenRoute_; }
    // "-- Select Me --" (carrying 0) and one entry per target, sorted by text.
    const std::vector<PositionEntryAisChoice>& AisEntries() const { return ais_; }

    // Each pick returns true when it moved the position. A pick of an object without a
    // position moves nothing and leaves the message saying so in Refusal() (empty otherwise).
    bool ChooseAisEntry(int entry);
    bool ChooseWaypointEntry(int entry);
    // Rebuilds the route-point entries; a route with points moves the position to its first
    // point.
    bool ChooseRouteEntry(int entry);
    bool ChooseRoutePointEntry(int entry);
    // The port picked from the built-in list (radians).
    void ChoosePort(double longitude, double latitude) { position_ = {longitude, latitude}; }

    // ---- Typed values ----
    void SetLatitude(double radians) { position_.y = radians; }
    void SetLongitude(double radians) { position_.x = radians; }
    // Easting and northing of the datum's grid; false (nothing changed) without a grid.
    bool SetGrid(double easting, double northing);
    // The position in the datum's grid (x easting, y northing); (0, 0) without a grid.
    tagXY Grid() const;
    const tagXY& Position() const { return position_; }
    const std::string& Refusal() const { return refusal_; }

private:
    std::string title_;
    tagXY position_;
    const CWaypointList* waypoints_;
    const CRouteList* routes_;
    std::vector<PositionEntryAisChoice> ais_;
    FindAisTarget findTarget_;
    CDatum* datum_;
    int chosenRoute_ = 0;  // 1-based route of the route-point entries; 0 none
    std::vector<std::string> routePoints_;
    std::string refusal_;
};
