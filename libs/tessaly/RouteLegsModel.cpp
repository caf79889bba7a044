/*
 * Presents a route as the text of a legs table and carries out the edits made in that table. The
 * model works directly on the CRoute it is given and keeps no copy of the points, so the route
 * must outlive it. Columns and Rows build the table and must agree in order and number. Removing,
 * replacing, inserting and reversing check their input first and then end in Save, which
 * recalculates the route before writing it; switching the active waypoint does not go through
 * Save.
 */
#include "libs/tessaly/RouteLegsModel.h"

#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/NewPosition.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/DataFolders.h"
#include "foundation/DateTimeText.h"
#include "foundation/Units.h"
#include "foundation/XY.h"
#include "geodesy/Datum.h"
#include "instruments/HeadingReference.h"
#include "libs/tessaly/LibraryUnits.h"

namespace tessaly {

namespace {

std::string Fixed3(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3lf", value);
    return text;
}

// A unit other than 1, 2 or 3 is labelled as nautical miles.
const char* DistanceUnitText(int unit)
{
    switch (unit) {
    case 1:
        return "Sm";
    case 2:
        return "Km";
    case 3:
        return "m.";
    default:
        return "Nm";
    }
}

}  // namespace

// The route is read at once and must not be null, whereas the datum may be. The selection starts
// on the active waypoint if that index exists, otherwise on row 0, and the route's name becomes
// the one AcceptName falls back to.
RouteLegsModel::RouteLegsModel(CRoute* route, CDatum* datum, CMagVar* magVar, const CMagHdgDevnGraph* deviation)
    : m_route(route), m_datum(datum), m_magVar(magVar), m_deviation(deviation), m_lastName(route->m_name)
{
    const int active = m_route->m_activeWaypoint;
    m_selection = active >= 0 && active < m_route->GetSize() ? active : 0;
}

// Columns and Rows both ask this, which keeps the two grid headings and the two grid cells
// together.
bool RouteLegsModel::HasGrid() const
{
    return m_datum && m_datum->m_DatumType != -1;
}

// Pads with zeros to the number of digits in the count, so numbers line up: index 0 of 9 points
// gives "1", of 12 points "01", of 100 points "001".
std::string RouteLegsModel::LegNumber(int index, int count)
{
    const int digits = count > 0 ? 1 + static_cast<int>(std::log10(static_cast<double>(count))) : 1;
    char text[32];
    std::snprintf(text, sizeof text, "%0*d", digits, index + 1);
    return text;
}

// Gives 9 headings, or 11 with a grid, in the order in which Rows fills its cells.
std::vector<std::string> RouteLegsModel::Columns() const
{
    std::vector<std::string> columns = {"Leg No.", "Name", "Latitude", "Longitude"};
    if (HasGrid()) {
        columns.push_back("Easting");
        columns.push_back("Northing");
    }
    columns.push_back(std::string("Range (") + DistanceUnitText(GetDistanceUnit()) + ")");
    columns.push_back("Bearing (" + GetHeadingReferenceText(GetHeadingType(), true) + ")");
    columns.push_back("Radius (Nm)");
    columns.push_back("Port XTD");
    columns.push_back("Starboard XTD");
    return columns;
}

// Row i shows point i together with the leg that leaves it.
std::vector<std::vector<std::string>> RouteLegsModel::Rows() const
{
    std::vector<std::vector<std::string>> rows;
    const int n = m_route->GetSize();
    const int style = GetGeographicalsPreference();
    for (int i = 0; i < n; ++i) {
        const RouteDef& p = m_route->GetAt(i);
        std::vector<std::string> row = {LegNumber(i, n), p.Name, FormatAngle(p.Latitude, ANGLE_LATITUDE, style),
                                        FormatAngle(p.Longitude, ANGLE_LONGITUDE, style)};
        if (HasGrid()) {
            tagXY grid{};
            m_datum->GeogToGrid(grid, p.Latitude, p.Longitude);
            row.push_back(Fixed3(grid.x));
            row.push_back(Fixed3(grid.y));
        }
        // No leg leaves the last point; three empty cells stand in for range, bearing and radius
        // so that the XTD cells stay under their headings.
        if (i == n - 1) {
            row.insert(row.end(), 3, std::string());
        } else {
            row.push_back(FormatDistance(p.LegDistance, nullptr, false, GetDistanceUnit()));
            // Longitude goes in x and latitude in y; the heading is converted for the place where
            // the leg starts.
            const tagXY position{p.Longitude, p.Latitude};
            const double bearing = ConvertTrueHeading(&position, m_magVar, p.LegBearing, m_deviation);
            // Both values are taken as no usable bearing and must be caught before the wrap below,
            // which would turn -1 into 359.0.
            if (bearing == DBL_MAX || bearing == -1.0) {
                row.push_back("n/a");
            } else {
                char text[32];
                // Adding 360 before fmod brings a small negative bearing into range, -10 becoming
                // 350.0. The width of 4 counts the decimal point, so 7.5 prints as "07.5".
                std::snprintf(text, sizeof text, "%0*.*lf", 4, 1, std::fmod(bearing + 360.0, 360.0));
                row.push_back(text);
            }
            // Shows only a radius of the point's own, never the route's default, and none at the
            // first point, where no turn is made. A radius of 926 m prints as "0.500".
            row.push_back(p.TurnRadius > 0.0 && i > 0 ? Fixed3(p.TurnRadius / kMetresPerNauticalMile) : std::string());
        }
        row.push_back(p.PortXTD != 0.0 ? Fixed3(p.PortXTD / kMetresPerNauticalMile) : std::string());
        row.push_back(p.StarboardXTD != 0.0 ? Fixed3(p.StarboardXTD / kMetresPerNauticalMile) : std::string());
        rows.push_back(std::move(row));
    }
    return rows;
}

// Remove needs at least three points, because two must be left.
LegsButtons RouteLegsModel::ButtonsForRoute() const
{
    LegsButtons buttons;
    const int n = m_route->GetSize();
    buttons.properties = buttons.activate = buttons.print = buttons.reverse = n > 0;
    buttons.remove = n > 2;
    buttons.activateText = m_route->m_activeWaypoint == -1 ? "Activate" : "Deactivate";
    return buttons;
}

// Properties and activation act on a single point, and the activation text then follows the
// selected row instead of the route as a whole.
LegsButtons RouteLegsModel::ButtonsForSelection(const std::vector<int>& selected) const
{
    LegsButtons buttons = ButtonsForRoute();
    buttons.properties = buttons.activate = selected.size() == 1;
    buttons.remove = CanRemove(selected.size());
    if (selected.size() == 1)
        buttons.activateText = selected.front() == m_route->m_activeWaypoint ? "Deactivate" : "Activate";
    return buttons;
}

// Two points must remain, so a route of 5 allows up to 3 to go. Adding 2 to the count avoids a
// subtraction that would wrap in unsigned arithmetic.
bool RouteLegsModel::CanRemove(std::size_t count) const
{
    return count > 0 && static_cast<std::size_t>(m_route->GetSize()) >= count + 2;
}

std::string RouteLegsModel::RemoveQuestion(const std::vector<int>& selected) const
{
    if (selected.size() == 1 && selected.front() >= 0 && selected.front() < m_route->GetSize())
        return "Are you sure you want to remove " + m_route->GetAt(selected.front()).Name;
    return "Are you sure you want to remove selected waypoints";
}

// Duplicate and out-of-range rows are dropped before the count is judged: {3, 3, 9} on a 5-point
// route becomes {3}. If too many remain, the route is left untouched.
bool RouteLegsModel::Remove(std::vector<int> selected)
{
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    selected.erase(std::remove_if(selected.begin(), selected.end(),
                                  [this](int row) { return row < 0 || row >= m_route->GetSize(); }),
                   selected.end());
    if (!CanRemove(selected.size()))
        return false;
    // Removing points shifts the indices behind them, so the active waypoint and the selection are
    // given up first.
    m_route->ClearActiveWaypoint();
    m_selection = -1;
    // Goes from the highest row down, so a removal never moves a row still waiting its turn.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        m_route->RemoveAt(*it);
    m_route->RenameDefaultPoints();
    Save();
    return true;
}

// Leg, turn and corridor values carried in `edited` need not fit its new position, since Save
// recalculates the route.
bool RouteLegsModel::ReplacePoint(int row, const RouteDef& edited)
{
    if (row < 0 || row >= m_route->GetSize())
        return false;
    m_route->SetAt(row, edited);
    Save();
    return true;
}

// A row that is already active, or that does not exist, clears the active waypoint; any other row
// replaces it.
void RouteLegsModel::ToggleActive(int row)
{
    if (row == m_route->m_activeWaypoint || row < 0 || row >= m_route->GetSize())
        m_route->ClearActiveWaypoint();
    else
        m_route->m_activeWaypoint = row;
}

// Only proposes a point and leaves the route unchanged. The number in the name comes from the
// count and not from the index, so a route of 4 points gives "Wpt 5" wherever it is to go.
RouteDef RouteLegsModel::NewPoint(int index) const
{
    RouteDef point;
    point.Name = "Wpt " + std::to_string(m_route->GetSize() + 1);
    const int count = m_route->GetSize();
    const auto at = [this](int i) {
        const RouteDef& p = m_route->GetAt(i);
        return std::make_pair(p.Longitude, p.Latitude);
    };
    ProposeNewPosition(index < 0 || index > count ? count : index, count, at, false, point.Longitude, point.Latitude);
    return point;
}

// An index outside the route appends. A point without a position is refused, as is one equal to a
// neighbour, which would make a zero-length leg.
bool RouteLegsModel::InsertPoint(int index, const RouteDef& point)
{
    const int count = m_route->GetSize();
    if (index < 0 || index > count)
        index = count;
    if (!HasPosition(point.Longitude, point.Latitude))
        return false;
    // The point now at `index` will follow the new one, so both sides are compared; at either end
    // of the route one of them does not exist and is skipped.
    for (const int neighbour : {index - 1, index}) {
        if (neighbour < 0 || neighbour >= count)
            continue;
        const RouteDef& n = m_route->GetAt(neighbour);
        if (n.Longitude == point.Longitude && n.Latitude == point.Latitude)
            return false;
    }
    if (index >= count)
        m_route->Add(point);
    else
        m_route->InsertAt(index, point);
    Save();
    return true;
}

// Swaps whole points from the ends inwards; with 5 points, 0 and 4 then 1 and 3 change places and
// the middle one stays.
bool RouteLegsModel::Reverse()
{
    const int n = m_route->GetSize();
    if (n < 2)
        return false;
    for (int j = 0; j < n / 2; ++j) {
        const RouteDef a = m_route->GetAt(j);
        m_route->SetAt(j, m_route->GetAt(n - 1 - j));
        m_route->SetAt(n - 1 - j, a);
    }
    Save();
    return true;
}

// Recalculating first makes the written values belong to the points as they now stand.
void RouteLegsModel::Save()
{
    m_route->Recalculate();
    WriteSaying(*m_route);
}

// Each item keeps its number when others are left out, so a choice can be told by number and not
// by its place in the menu.
std::vector<RouteListMenuItem> RouteLegsModel::ContextMenu(const std::vector<int>& selected) const
{
    std::vector<RouteListMenuItem> items;
    if (selected.size() == 1) {
        items.push_back({1, "Properties"});
        items.push_back({2, selected.front() == m_route->m_activeWaypoint ? "Deactivate" : "Activate"});
        items.push_back({3, "Before  "});
        items.push_back({4, "After  "});
        items.push_back({5, "Add Waypoint"});
    } else {
        items.push_back({5, "Add Waypoint"});
    }
    // Offered only where the route keeps two points.
    if (CanRemove(selected.size()))
        items.push_back({6, "Remove"});
    // Matches Reverse, which refuses a route of fewer than two points.
    if (m_route->GetSize() > 1)
        items.push_back({7, "Reverse"});
    if (m_route->GetSize() >= 1)
        items.push_back({8, "Export to CSV"});
    return items;
}

std::vector<std::string> RouteLegsModel::PrintHeader() const
{
    return RoutePrintHeader(*m_route);
}

// The description brings its own blank line, so a route without one ends at the name.
std::vector<std::string> RoutePrintHeader(const CRoute& route)
{
    std::vector<std::string> lines = {GetProgramNameForSettings() + " Route " + FormatLocalDate(DATE_DAY_MON_YEAR) + "  " +
                                          FormatLocalTime(TIME_HH_MM_SS, false),
                                      "", "Name: " + route.m_name};
    if (!route.m_description.empty()) {
        lines.push_back("");
        lines.push_back("Description: " + route.m_description);
    }
    return lines;
}

// An empty field is refused and refilled with the last accepted name. Only that remembered name
// changes here; the route's m_name is not set.
bool RouteLegsModel::AcceptName(std::string& field)
{
    if (field.empty()) {
        field = m_lastName;
        return false;
    }
    m_lastName = field;
    return true;
}

}  // namespace tessaly
