#include "routes/ActivationDialogModel.h"

#include <cstdio>
#include <utility>

#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

std::string Number(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d", n);
    return text;
}

std::string Position(double radians, int type)
{
    int style = 0, decimals = 0;
    char hemisphere = 0;
    ReadFormatSettingsForType(type, style, decimals, hemisphere);
    return FormatAngle(radians, type, style, decimals, hemisphere);
}

std::vector<std::string> WaypointRow(int number, const CWaypoint& w)
{
    return {Number(number), w.name, Position(w.position.y, 5), Position(w.position.x, 6)};
}

// Holds the lock when there is one.
class OptionalLock {
public:
    explicit OptionalLock(std::mutex* lock) : lock_(lock)
    {
        if (lock_)
            lock_->lock();
    }
    ~OptionalLock()
    {
        if (lock_)
            lock_->unlock();
    }
    OptionalLock(const OptionalLock&) = delete;
    OptionalLock& operator=(const OptionalLock&) = delete;

private:
    std::mutex* lock_;
};

}  // namespace

ActivationDialogModel::ActivationDialogModel(ActivationContext& context, Kind kind, std::mutex* lock,
                                             std::function<void()> redraw)
    : context_(context), kind_(kind), lock_(lock), redraw_(std::move(redraw))
{
}

std::vector<std::string> ActivationDialogModel::Columns() const
{
    if (kind_ == Kind::Routes)
        return {"Index", "Name"};
    return {"Index", "Name", "Latitude", "Longitude"};
}

std::vector<std::vector<std::string>> ActivationDialogModel::Rows() const
{
    std::vector<std::vector<std::string>> rows;
    switch (kind_) {
    case Kind::Routes:
        for (int r = 1; r <= context_.routes.GetCount(); ++r)
            rows.push_back({Number(r), context_.routes.GetAt(r)->name});
        break;
    case Kind::RoutePoints:
        if (const CRoute* route = context_.routes.GetAt(context_.routes.activeIndex))
            for (int p = 1; p <= route->GetPointCount(); ++p)
                rows.push_back(WaypointRow(p, route->GetPointAt(p)->waypoint));
        break;
    case Kind::DatabaseWaypoints:
        for (int w = 1; w <= context_.waypoints.GetCount(); ++w)
            rows.push_back(WaypointRow(w, *context_.waypoints.GetAt(w)));
        break;
    }
    return rows;
}

int ActivationDialogModel::ActiveRow() const
{
    switch (kind_) {
    case Kind::Routes:
        return context_.routes.GetAt(context_.routes.activeIndex) ? context_.routes.activeIndex - 1 : -1;
    case Kind::RoutePoints:
        if (const CRoute* route = context_.routes.GetAt(context_.routes.activeIndex))
            return route->GetPointAt(route->activePoint) ? route->activePoint - 1 : -1;
        return -1;
    case Kind::DatabaseWaypoints:
        return context_.waypoints.GetAt(context_.waypoints.activeIndex) ? context_.waypoints.activeIndex - 1 : -1;
    }
    return -1;
}

bool ActivationDialogModel::Activate(int row)
{
    bool done = false;
    {
        OptionalLock hold(lock_);
        switch (kind_) {
        case Kind::Routes:
            done = ActivateRoute(context_, row + 1);
            break;
        case Kind::RoutePoints:
            done = ActivateRoutePoint(context_, row + 1);
            break;
        case Kind::DatabaseWaypoints:
            done = ActivateDatabaseWaypoint(context_, row + 1);
            break;
        }
    }
    if (done && redraw_)
        redraw_();
    return done;
}

void ActivationDialogModel::Deactivate()
{
    const bool active = ActiveRow() >= 0 || (kind_ != Kind::Routes && context_.vessel.GetActiveWaypoint());
    if (!active)
        return;
    {
        OptionalLock hold(lock_);
        if (kind_ == Kind::Routes)
            DeactivateRoute(context_);
        else
            DeactivateWaypoint(context_);
    }
    if (redraw_)
        redraw_();
}
