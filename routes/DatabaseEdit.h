#pragma once
// One edit of the program's objects that may change any of the three databases (a command of
// the chart's menus): what each database would store is noted when the edit is chosen, and when
// the edit is over every database whose stored bytes it changed is written at once, through the
// save every other edit uses (SaveChangedDatabase: a failure is said by the file and its
// reason, and the change stays on the chart). No command of the edit's has to remember to save
// what it changed: a removal, a rename, a hidden route, a moved or added point all reach the file
// because the bytes that would be stored are no longer the bytes the file was given; a command
// that changes nothing stored (an activation, a point that still follows the mouse) writes
// nothing.

#include <optional>
#include <string>

class QWidget;
class CBoundaryList;
class CRouteList;
class CWaypointList;

class DatabaseEdit {
public:
    // The lists the edit may change; a null one is left alone.
    DatabaseEdit(const CWaypointList* waypoints, const CRouteList* routes, const CBoundaryList* boundaries);
    DatabaseEdit(const DatabaseEdit&) = delete;
    DatabaseEdit& operator=(const DatabaseEdit&) = delete;

    // Notes what each database stores now: called once the edit is chosen and before it changes
    // anything. A later call notes nothing new.
    void Begin();
    // Writes every database whose stored bytes changed since Begin (nothing without a Begin),
    // and notes the written bytes as the new starting point. False when a write that was
    // needed failed (said already).
    bool SaveChanged(QWidget* parent = nullptr);

private:
    const CWaypointList* waypoints_;
    const CRouteList* routes_;
    const CBoundaryList* boundaries_;
    bool begun_ = false;
    std::optional<std::string> waypointBytes_, routeBytes_, boundaryBytes_;
};
