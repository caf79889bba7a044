/*
 * Holds one position and lets picks and typed grid values replace it. The Choose...Entry methods
 * clear the refusal text, look the entry up in a lent list or through the finder callback, and
 * store the result only when Usable accepts it. Entry 0 of a picker is a prompt, so entry n is
 * item n of a list counted from 1. A route pick has to come before a route-point pick, which reads
 * the route number stored by the former.
 */
#include "routes/PositionEntryModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "geodesy/Datum.h"
#include "routes/DatumFields.h"
#include "routes/RouteList.h"
#include "foundation/NotAvailable.h"
#include "routes/WaypointList.h"

// The waypoint list, route list and datum are kept as bare pointers and read on later calls, so
// they must outlive the model.
CPositionEntryModel::CPositionEntryModel(std::string title, const tagXY& position, const CWaypointList* waypoints,
                                         const CRouteList* routes, std::vector<PositionEntryAisChoice> targets,
                                         FindAisTarget findTarget, CDatum* datum)
    : title_(std::move(title)),
      position_(position),
      waypoints_(waypoints),
      routes_(routes),
      findTarget_(std::move(findTarget)),
      datum_(datum)
{
    // The picker is a sorted list: the targets by their text, ignoring letter case, after the
    // first entry.
    std::stable_sort(targets.begin(), targets.end(), [](const PositionEntryAisChoice& a, const PositionEntryAisChoice& b) {
        // Texts that differ only in case compare equal, and the stable sort leaves them in the
        // order they were handed in.
        return std::lexicographical_compare(a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
                                            [](unsigned char x, unsigned char y) {
                                                // The characters arrive as unsigned char because
                                                // std::tolower is undefined for the negative values
                                                // a plain char can hold.
                                                return std::tolower(x) < std::tolower(y);
                                            });
    });
    // Added after the sort, so it holds index 0 whatever the target texts are; with three targets
    // the valid picks are 1 to 3.
    ais_.push_back({kSelectMe, 0});
    for (PositionEntryAisChoice& target : targets)
        ais_.push_back(std::move(target));
    routePoints_.emplace_back(kEmpty);
}

// Asked of the datum on each call and not remembered, so SetGrid and Grid go by its state at that
// moment.
bool CPositionEntryModel::HasGrid() const { return DatumShowsGrid(datum_); }

std::string CPositionEntryModel::WaypointGroupText() const
{
    if (!waypoints_ || waypoints_->GetCount() < 1)
        return "No Waypoint Data";
    return "Waypoint File " + waypoints_->name;
}

std::vector<std::string> CPositionEntryModel::WaypointEntries() const
{
    if (!waypoints_ || waypoints_->GetCount() < 1)
        return {kEmpty};
    std::vector<std::string> entries{kSelectMe};
    for (int i = 1; i <= waypoints_->GetCount(); ++i)
        entries.push_back(waypoints_->GetAt(i)->name);
    return entries;
}

std::string CPositionEntryModel::RouteGroupText() const
{
    if (!routes_ || routes_->GetCount() < 1)
        return "No Route Data";
    return "Route File " + routes_->name;
}

std::vector<std::string> CPositionEntryModel::RouteEntries() const
{
    if (!routes_ || routes_->GetCount() < 1)
        return {kEmpty};
    std::vector<std::string> entries{kSelectMe};
    for (int i = 1; i <= routes_->GetCount(); ++i)
        entries.push_back(routes_->GetAt(i)->name);
    return entries;
}

namespace {

// A position the chart can be centred on: both values set and on the globe.
bool Usable(const tagXY& p)
{
    // Latitude may reach a pole (pi/2), but longitude may reach a full turn either way, so 350
    // degrees passes as well as -10.
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x != kNoValue && p.y != kNoValue &&
           std::fabs(p.y) <= 1.5707963267948967 && std::fabs(p.x) <= 2 * 3.141592653589794;
}

}  // namespace

bool CPositionEntryModel::ChooseAisEntry(int entry)
{
    refusal_.clear();
    // An empty std::function would throw when called, so it is ruled out here together with the
    // prompt entry and numbers past the end.
    if (entry < 1 || entry >= static_cast<int>(ais_.size()) || !findTarget_)
        return false;
    tagXY found;
    // A target that has left the list since the dialog opened is not found: nothing moves.
    if (!findTarget_(ais_[static_cast<std::size_t>(entry)].mmsi, found))
        return false;
    if (!Usable(found)) {
        refusal_ = "The AIS target \"" + ais_[static_cast<std::size_t>(entry)].text + "\" has no position.";
        return false;
    }
    position_ = found;
    return true;
}

bool CPositionEntryModel::ChooseWaypointEntry(int entry)
{
    refusal_.clear();
    const CWaypoint* waypoint = waypoints_ && entry >= 1 ? waypoints_->GetAt(entry) : nullptr;
    if (!waypoint)
        return false;
    // A waypoint kept without a position would hand the no-value marker on as a position.
    if (!Usable(waypoint->position)) {
        refusal_ = "The waypoint \"" + waypoint->name + "\" has no position.";
        return false;
    }
    position_ = waypoint->position;
    return true;
}

bool CPositionEntryModel::ChooseRouteEntry(int entry)
{
    refusal_.clear();
    routePoints_.clear();
    const CRoute* route = routes_ && entry >= 1 ? routes_->GetAt(entry) : nullptr;
    // A route without points still counts as chosen; entry 0 resets the number, so that a later
    // point pick finds no route.
    chosenRoute_ = route ? entry : 0;
    if (!route || route->GetPointCount() < 1) {
        routePoints_.emplace_back(kEmpty);
        return false;
    }
    routePoints_.emplace_back(kSelectMe);
    for (int p = 1; p <= route->GetPointCount(); ++p)
        routePoints_.push_back(route->GetPointAt(p)->waypoint.name);
    if (!Usable(route->GetPointAt(1)->waypoint.position))
        return false;  // the points are listed; the position stays until a point with one is chosen
    position_ = route->GetPointAt(1)->waypoint.position;
    return true;
}

bool CPositionEntryModel::ChooseRoutePointEntry(int entry)
{
    // Looked up afresh by number, so no route pointer is kept between calls.
    const CRoute* route = routes_ && chosenRoute_ >= 1 ? routes_->GetAt(chosenRoute_) : nullptr;
    refusal_.clear();
    const RoutePointDef* point = route && entry >= 1 ? route->GetPointAt(entry) : nullptr;
    if (!point)
        return false;
    if (!Usable(point->waypoint.position)) {
        refusal_ = "The route point \"" + point->waypoint.name + "\" has no position.";
        return false;
    }
    position_ = point->waypoint.position;
    return true;
}

bool CPositionEntryModel::SetGrid(double easting, double northing)
{
    if (!HasGrid())
        return false;
    position_ = GetGeogFromGrid(easting, northing, datum_);
    return true;
}

tagXY CPositionEntryModel::Grid() const
{
    if (!HasGrid())
        return {};
    return GetGridFromGeog(position_.x, position_.y, datum_);
}
