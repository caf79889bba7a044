#pragma once
// What the "Activate Route" and "Activate Waypoint" dialogs show and do, without widgets: the
// rows of their lists, the row of the current activation, and the actions of OK, a double
// click and "Deactivate". The dialogs only display this, so every rule tests headless.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "routes/Activation.h"

class ActivationDialogModel {
public:
    enum class Kind {
        Routes,             // "Activate Route": the routes of the route database
        RoutePoints,        // "Activate Waypoint": the points of the active route
        DatabaseWaypoints,  // "Activate Waypoint": the waypoints of the waypoint database
    };

    // `lock` (may be null) is the frame's activation lock; every change made here holds it.
    // `redraw` asks for every chart view to be drawn again after a change.
    ActivationDialogModel(ActivationContext& context, Kind kind, std::mutex* lock = nullptr,
                          std::function<void()> redraw = {});

    Kind GetKind() const { return kind_; }
    static int TemplateIdOf(Kind kind) { return kind == Kind::Routes ? 515 : 513; }
    int TemplateId() const { return TemplateIdOf(kind_); }
    std::string Title() const { return kind_ == Kind::Routes ? "Activate Route" : "Activate Waypoint"; }
    std::vector<std::string> Columns() const;
    // One row per route ("%04d" of its number and its name) or per point or waypoint (number,
    // name, latitude and longitude in the user's position style).
    std::vector<std::vector<std::string>> Rows() const;
    // The 0-based row of what is active now; -1 when nothing is (the "Deactivate" button is
    // then hidden).
    int ActiveRow() const;
    // Activates 0-based row r and redraws; false (nothing changed) when there is no such row
    // or it cannot be activated.
    bool Activate(int row);
    // Ends the activation this dialog shows; nothing when there is none.
    void Deactivate();

private:
    ActivationContext& context_;
    Kind kind_;
    std::mutex* lock_;
    std::function<void()> redraw_;
};
