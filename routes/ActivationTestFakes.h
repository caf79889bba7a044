#pragma once
// For the activation tests: a vessel that only records what it is told to steer to, and a
// waypoint at a position in degrees.

#include <string>

#include "routes/Activation.h"
#include "routes/ListDepartures.h"
#include "routes/Waypoint.h"

namespace activation_test {

class Vessel : public IActiveTarget {
public:
    void SetActiveWaypoint(CWaypoint* w) override { waypoint = w; }
    void SetActiveRoute(CRoute* r) override { route = r; }
    CWaypoint* GetActiveWaypoint() const override { return waypoint; }
    CWaypoint* waypoint = nullptr;
    CRoute* route = nullptr;
};

inline CWaypoint At(const std::string& name, double lat, double lon)
{
    CWaypoint w;
    w.name = name;
    w.position = {lon * 0.017453292519943295, lat * 0.017453292519943295};
    return w;
}

// Lists of a test told to do for a recording vessel what the program's lists do for its own:
// the vessel lets go of every object leaving them.
template <class RecordingVessel, class... Lists>
void LetGoOnDeparture(RecordingVessel& vessel, Lists&... lists)
{
    const DepartureHandler handler = [&vessel](const ListDepartures& leaving) {
        if (leaving.Includes(vessel.waypoint))
            vessel.waypoint = nullptr;
        if (leaving.Includes(vessel.route))
            vessel.route = nullptr;
    };
    (lists.SetDepartureHandler(handler), ...);
}

}  // namespace activation_test
