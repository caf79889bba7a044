#pragma once
// What the route sheet's legs page shows and does, without widgets: the table of the route's
// points with range and bearing of each leg, which buttons show for a selection, the context
// menu, and the point commands. Every change of the points is written to the route's point file
// at once (editing, inserting, removing and reversing alike), so a later read of the database
// finds what the page showed; a route always keeps at least two points once it has them.

#include <string>
#include <vector>

#include "libs/tessaly/Route.h"
#include "libs/tessaly/RouteListDialogModel.h"

class CDatum;
class CMagVar;
class CMagHdgDevnGraph;

namespace tessaly {

struct LegsButtons {
    bool properties = false;
    bool activate = false;
    bool remove = false;
    bool print = false;
    bool reverse = false;
    std::string activateText = "Activate";
};

class RouteLegsModel {
public:
    static constexpr int kTemplateId = 8605;

    RouteLegsModel(CRoute* route, CDatum* datum, CMagVar* magVar, const CMagHdgDevnGraph* deviation);

    CRoute& Route() const { return *m_route; }
    bool HasGrid() const;

    // The number of a row, zero-padded to the digits of the point count.
    static std::string LegNumber(int index, int count);
    // Column titles in the user's distance unit and heading reference.
    std::vector<std::string> Columns() const;
    std::vector<std::vector<std::string>> Rows() const;

    // The current row: the route's active point, else 0.
    int Selection() const { return m_selection; }
    void SetSelection(int row) { m_selection = row; }

    // The buttons after a refresh, and after a change of the selected rows.
    LegsButtons ButtonsForRoute() const;
    LegsButtons ButtonsForSelection(const std::vector<int>& selected) const;

    // At least two points stay after removing this many (and there is something to remove).
    bool CanRemove(std::size_t count) const;
    // The question asked before removing.
    std::string RemoveQuestion(const std::vector<int>& selected) const;
    // Removes the rows (when CanRemove), renames the default point names, recalculates and
    // writes the point file; the active point and the current row become none.
    bool Remove(std::vector<int> selected);

    // "&Properties" ended with OK: the edited record replaces the row's point.
    bool ReplacePoint(int row, const RouteDef& edited);
    // "&Activate": the row stops or starts being the active point.
    void ToggleActive(int row);
    // The record a new point to be inserted before `index` (below 0 or not below the count:
    // appended) starts from: named "Wpt <count + 1>", placed between its neighbours (see
    // ProposeNewPosition), every other field 0.
    RouteDef NewPoint(int index = -1) const;
    // Inserts before `index`, or appends for an index below 0 or not below the count, and
    // writes the route. A point without a position, or on the very position of a neighbour, is
    // refused (false): the point file's readers would drop it on the next load.
    bool InsertPoint(int index, const RouteDef& point);
    // "&Reverse" (two points or more): the order of the points turned round.
    bool Reverse();

    // The context menu: 1 Properties, 2 Activate/Deactivate, 3 "Before  ", 4 "After  ", 5 Add
    // Waypoint, 6 Remove, 7 Reverse, 8 Export to CSV.
    std::vector<RouteListMenuItem> ContextMenu(const std::vector<int>& selected) const;

    // The header lines of a printout of the route's tables: "<program> Route <date>  <time>",
    // an empty line, "Name: <name>" and, with a description, an empty line and
    // "Description: <text>".
    std::vector<std::string> PrintHeader() const;

    // Leaving the name field: an empty name is refused (the last accepted name comes back and
    // false); anything else becomes the last accepted name.
    bool AcceptName(std::string& field);
    const std::string& LastName() const { return m_lastName; }

private:
    void Save();

    CRoute* m_route;
    CDatum* m_datum;
    CMagVar* m_magVar;
    const CMagHdgDevnGraph* m_deviation;
    int m_selection = 0;
    std::string m_lastName;
};

// The header lines of RouteLegsModel::PrintHeader, for any page of the route.
std::vector<std::string> RoutePrintHeader(const CRoute& route);

}  // namespace tessaly
