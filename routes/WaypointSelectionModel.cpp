/*
 * Builds a route from waypoints picked out of the database: it supplies the texts of both tables,
 * the button states, and the add, remove and reorder steps. The database is only read, while the
 * route is changed in place, and both must outlive the model. Nothing is cached, so rows have to
 * be fetched again after a change. Rows are 0-based, list and route indices 1-based.
 */
#include "routes/WaypointSelectionModel.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "foundation/AngleText.h"
#include "geodesy/Datum.h"
#include "routes/DatumFields.h"
#include "routes/Route.h"
#include "routes/WaypointList.h"

CWaypointSelectionModel::CWaypointSelectionModel(const CWaypointList& waypoints, CRoute& route, CDatum* datum)
    : waypoints_(waypoints), route_(route), datum_(datum)
{
}

std::vector<std::string> CWaypointSelectionModel::Columns() const
{
    std::vector<std::string> columns{"Name", "Latitude", "Longitude"};
    if (DatumShowsGrid(datum_)) {
        columns.emplace_back("Easting");
        columns.emplace_back("Northing");
    }
    return columns;
}

// Takes longitude before latitude, the reverse of the column order.
std::vector<std::string> CWaypointSelectionModel::Texts(const std::string& name, double longitude,
                                                        double latitude) const
{
    std::vector<std::string> row{name, FormatAngle(latitude, ANGLE_LATITUDE, ANGLE_PREFERRED),
                                 FormatAngle(longitude, ANGLE_LONGITUDE, ANGLE_PREFERRED)};
    if (DatumShowsGrid(datum_)) {
        const tagXY en = GetGridFromGeog(longitude, latitude, datum_);
        char text[48];
        // The space in the format puts a blank where a negative number has its minus sign.
        std::snprintf(text, sizeof text, "% .3lf", en.x);
        row.emplace_back(text);
        std::snprintf(text, sizeof text, "% .3lf", en.y);
        row.emplace_back(text);
    }
    return row;
}

std::vector<std::vector<std::string>> CWaypointSelectionModel::DatabaseRows() const
{
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= waypoints_.GetCount(); ++i) {
        const CWaypoint* w = waypoints_.GetAt(i);
        rows.push_back(Texts(w->name, w->position.x, w->position.y));
    }
    return rows;
}

std::vector<std::vector<std::string>> CWaypointSelectionModel::RouteRows() const
{
    std::vector<std::vector<std::string>> rows;
    for (int p = 1; p <= route_.GetPointCount(); ++p) {
        const CWaypoint& w = route_.GetPointAt(p)->waypoint;
        rows.push_back(Texts(w.name, w.position.x, w.position.y));
    }
    return rows;
}

WaypointSelectionButtons CWaypointSelectionModel::Buttons(const std::vector<int>& databaseSelected,
                                                          const std::vector<int>& routeSelected) const
{
    WaypointSelectionButtons b;
    // A database selection takes precedence: with rows selected in both tables only Add is
    // enabled.
    if (!databaseSelected.empty()) {
        b.add = true;
    } else if (routeSelected.size() == 1) {
        b.remove = true;
        b.up = routeSelected.front() != 0;
        b.down = routeSelected.front() != route_.GetPointCount() - 1;
    } else if (routeSelected.size() > 1) {
        b.remove = true;
    }
    // The route sheet's rule: a route has at least two points, so a one-point route offered
    // here would be refused there.
    b.ok = route_.GetPointCount() >= 2;
    return b;
}

// Names are matched exactly, and a name the database lacks is skipped. The result counts the
// points really appended, so it can be smaller than the number of names.
int CWaypointSelectionModel::Add(const std::vector<std::string>& names)
{
    int appended = 0;
    for (const std::string& name : names) {
        // A name may appear twice in the database: the first one is taken, whichever row was
        // selected (the rows may have been sorted).
        for (int i = 1; i <= waypoints_.GetCount(); ++i) {
            const CWaypoint* w = waypoints_.GetAt(i);
            if (w->name == name) {
                if (route_.AppendPoint(*w) == 1)
                    ++appended;
                break;
            }
        }
    }
    return appended;
}

int CWaypointSelectionModel::Remove(int row)
{
    if (row < 0 || row >= route_.GetPointCount())
        return -1;
    route_.DeletePoint(row + 1, true);
    if (route_.GetPointCount() == 0)
        return -1;
    // Selects the point that moved up into the row, or the new last one: removing row 2 of three
    // points gives 1.
    return std::min(row, route_.GetPointCount() - 1);
}

// Swaps only the waypoints; the other data of each route point stays at its position, so the legs
// must be recomputed afterwards. Returns the row where the moved waypoint now is.
int CWaypointSelectionModel::Exchange(int row, int other)
{
    RoutePointDef* a = route_.GetPointAt(row + 1);
    RoutePointDef* b = route_.GetPointAt(other + 1);
    if (!a || !b)
        return -1;
    CWaypoint first = a->waypoint;
    a->waypoint = b->waypoint;
    b->waypoint = first;
    route_.RecomputeLegs();
    return other;
}

// The first row cannot move up, nor the last one down; both give -1 and leave the route unchanged.
int CWaypointSelectionModel::Up(int row) { return row <= 0 ? -1 : Exchange(row, row - 1); }

int CWaypointSelectionModel::Down(int row) { return row >= route_.GetPointCount() - 1 ? -1 : Exchange(row, row + 1); }
