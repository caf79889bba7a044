#pragma once
// What the "Waypoint Database" window does, without widgets: one row per waypoint of the
// host's list and the commands on the selected ones. Editing goes through a callback (the
// waypoint sheet) so the commands test headless.
//
// Decided here: a waypoint made with "New" gets its own file title, its name made a safe
// file-name component, "(2)", "(3)", ... when a waypoint file or a list waypoint already has
// it; "Remove" keeps the active index on the active waypoint (-1 when that one went).

#include <functional>
#include <string>
#include <vector>

#include "libs/tessaly/Waypoint.h"

class CDatum;

namespace tessaly {

class WaypointListDialog {
public:
    static constexpr int kTemplateId = 206;
    // Runs the waypoint sheet (position fixed, symbol size in and out); true on OK.
    using EditSheet = std::function<bool(CWaypoint&, bool positionFixed, int& symbolSize)>;

    WaypointListDialog(CWaypointList* list, CDatum* datum, EditSheet edit);

    std::string Caption() const;
    std::vector<std::string> Columns() const;
    // Number "%05d", name, latitude, longitude, (easting, northing with a grid), active, display.
    std::vector<std::vector<std::string>> Rows() const;
    int CurrentRow() const { return m_currentRow; }
    void Click(int row);
    // "Deactivate" when the current row is the active waypoint, else "Activate".
    std::string ActivateText() const;

    void Properties(const std::vector<int>& selected);
    void Display(const std::vector<int>& selected);
    void Activate(const std::vector<int>& selected);
    // Proposes "Wpt <count + 1>"; on OK appended and the database written.
    bool New();
    void Remove(const std::vector<int>& selected);

private:
    CWaypointList* m_list;
    CDatum* m_datum;
    EditSheet m_edit;
    int m_currentRow = -1;
};

}  // namespace tessaly
