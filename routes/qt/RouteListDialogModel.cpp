/*
 * Backs a window that lists the routes of the database, turning row selections into changes of
 * those routes. The rows object keeps the cell texts, order and selection; it names a route by its
 * 0-based position, and the route list counts from 1, hence the repeated + 1. A typical command
 * takes the selected position, changes the route, rebuilds the texts, sorts again and saves.
 * Sorting compares the cell texts, so they must be up to date before it runs. Changes of the
 * activation also reach the vessel and are made under the activation lock.
 */
#include "routes/qt/RouteListDialogModel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "foundation/SettingsSaves.h"
#include "outside/notifex/Notifex.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "routes/DatabaseSaves.h"

namespace {

constexpr const char* kCommunicationsProblem =
    "There is a communications problem with the GPS.\nPlease check your interface cable and port settings, "
    "before trying again.";

// Reduces a difference to -1, 0 or 1, so that Sort can reverse it by a multiplication whatever its
// size; strcmp promises no more than the sign of its result.
int Sign(double v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

// Builds the upload from the 1-based point numbers in `points`, in the order given. A number
// without a point is skipped, so the upload can hold fewer points than were asked for.
RouteUpload MakeRouteUpload(const CRoute& route, int routeNumber, const std::vector<int>& points, bool withRoute)
{
    RouteUpload u;
    u.withRoute = withRoute;
    u.routeName = route.name;
    u.routeDescription = route.description;
    u.routeNumber = routeNumber;
    for (int p : points) {
        const RoutePointDef* point = route.GetPointAt(p);
        if (!point)
            continue;
        RouteUpload::Point item;
        item.name = point->waypoint.name;
        // Positions are kept in radians, with x as the longitude and y as the latitude; the upload
        // takes degrees. A y of about 0.87441 becomes 50.1.
        item.longitude = point->waypoint.position.x * kDegreesPerRadian;
        item.latitude = point->waypoint.position.y * kDegreesPerRadian;
        item.description = point->waypoint.description;
        item.number = p;
        item.routeNumber = withRoute ? routeNumber : 0;
        u.points.push_back(item);
        // Pushed in step with `points`, so both vectors have the same length and order even when a
        // point was skipped.
        u.pointNames.push_back(point->waypoint.name);
    }
    return u;
}

void ReportRouteUploadResult(int result, const std::string& routeName)
{
    if (result == 1)
        return;
    // Code -10 has its own resource message, and -9 and -6 share the cable and port text. Any
    // other code but 1, 0 and 247 among them, gets the general text with the route name.
    if (result == -10)
        ResourceErrorMessage(-10);
    else if (result == -9 || result == -6)
        ErrorMessage(kCommunicationsProblem);
    else
        ErrorMessage("Failed to export route - \"" + routeName + "\" to GPS.");
}

// Gives -1 when the settings cannot be opened. As a sort mode, -1 means the number column
// descending, so without settings the last route comes first.
int RouteListDialogModel::ReadSortMode()
{
    CConfigFile file;
    if (!file.OpenForRead(kSettingsOwner))
        return -1;
    return file.ReadInt(0);
}

bool RouteListDialogModel::WriteSortMode(int mode)
{
    CConfigFile file;
    if (!OpenSettings(file, kSettingsOwner))
        return false;
    file.WriteInt("Sort Mode", mode);
    return CloseSettings(file);
}

// The steps build on each other: Reset makes a row per route, RefreshTexts fills the cells that
// Sort compares, and the selection comes last so that it falls on the row shown at the top. An
// empty list gets no selection.
RouteListDialogModel::RouteListDialogModel(ActivationContext& context, RouteWindowEnvironment environment,
                                           int sortMode)
    : context_(context), env_(std::move(environment)), sortMode_(sortMode)
{
    rows_.Reset(context_.routes.GetCount());
    RefreshTexts();
    Sort();
    if (rows_.RowCount() > 0)
        rows_.Select({0});
}

int RouteListDialogModel::ArrowColumn() const
{
    // The mode is the column number plus one, with the sign as direction: -2 gives column 1, the
    // name. Mode 0 gives -1 and mode 7 gives 6, both outside the four columns, so no arrow is
    // shown.
    const int c = std::abs(sortMode_) - 1;
    return c >= 0 && c < 4 ? c : -1;
}

// The number cell comes from the position in the list, not from the route, so it changes when an
// earlier route is removed. A position without a route still gives four cells, because Sort reads
// a cell by its column.
std::vector<std::string> RouteListDialogModel::TextsOf(int position) const
{
    const CRoute* r = context_.routes.GetAt(position + 1);
    if (!r)
        return {FiveDigitNumber(position + 1), "", "", ""};
    return {FiveDigitNumber(position + 1), r->name, r->active ? "Yes" : "No", r->display ? "Yes" : "No"};
}

void RouteListDialogModel::RefreshTexts()
{
    for (int p = 0; p < context_.routes.GetCount(); ++p)
        rows_.SetTexts(p, TextsOf(p));
}

void RouteListDialogModel::Sort()
{
    const int column = std::abs(sortMode_);
    // A mode without a column, such as 0 or 7, leaves the row order as it is.
    if (column < 1 || column > 4)
        return;
    const int direction = sortMode_ > 0 ? 1 : -1;
    rows_.Sort([&](int a, int b) {
        const std::string& ta = rows_.ObjectText(a, column - 1);
        const std::string& tb = rows_.ObjectText(b, column - 1);
        // The number column is compared by value. The others are compared byte by byte, so
        // capitals come before small letters, and "No" before "Yes" when ascending.
        const int result = column == 1 ? Sign(std::atof(ta.c_str()) - std::atof(tb.c_str()))
                                       : Sign(std::strcmp(ta.c_str(), tb.c_str()));
        return result * direction;
    });
}

void RouteListDialogModel::OnColumnClick(int c)
{
    // A click on the sorted column turns the direction, and another column starts ascending. In
    // mode -1, column 0 gives 1 and column 1 gives 2. The added one keeps column 0 apart from mode
    // 0, which has no sign to turn.
    sortMode_ = std::abs(sortMode_) == c + 1 ? -sortMode_ : c + 1;
    Sort();
}

void RouteListDialogModel::Select(std::vector<int> rows) { rows_.Select(std::move(rows)); }

// A missing vesselActive callback counts as not active, which forbids activation; a missing
// manOverboard callback counts as off.
bool RouteListDialogModel::CanActivate() const
{
    const bool active = env_.vesselActive ? env_.vesselActive() : false;
    const bool mob = env_.manOverboard ? env_.manOverboard() : false;
    return active && !mob;
}

RouteListDialogModel::Buttons RouteListDialogModel::GetButtons() const
{
    Buttons b;
    b.exportGpsVisible = env_.hasGpsPort;
    const int n = rows_.SelectedCount();
    if (n == 1) {
        const CRoute* route = context_.routes.GetAt(rows_.SelectedObjects()[0] + 1);
        b.properties = b.display = b.remove = true;
        b.activate = CanActivate();
        // Export needs a port and a GPS that is not enabled for input. A missing callback counts
        // as not enabled.
        b.exportGps = env_.hasGpsPort && !(env_.gpsInputEnabled && env_.gpsInputEnabled());
        if (route) {
            b.activateText = route->active ? "De-activate" : "Activate";
            b.displayText = route->display ? "Hide" : "Display";
        }
    } else if (n > 1) {
        // With several rows selected, removal is the one command offered as a button; the menu
        // adds the CSV export.
        b.remove = true;
    }
    return b;
}

std::vector<RouteListDialogModel::MenuItem> RouteListDialogModel::ContextMenu() const
{
    const Buttons b = GetButtons();
    const int n = rows_.SelectedCount();
    return {{1, "Properties", n == 1},
            {2, b.displayText, n == 1},
            {3, b.activateText, n == 1 && CanActivate()},
            {4, "Add", true},
            {5, "Remove", n >= 1},
            {6, "Export to CSV", n >= 1},
            {7, "Export To GPS", n == 1}};
}

// A save that fails is said here, by the file and why; the edit stays in the list for this run.
int RouteListDialogModel::SaveSaying()
{
    // Uses the save callback when there is one, else the list's own Write. The commands here
    // ignore the result, so a failed save does not change what they return.
    return WriteChangedDatabaseWith(context_.routes, [this] { return env_.save ? env_.save() : context_.routes.Write(); });
}

bool RouteListDialogModel::Properties()
{
    if (rows_.SelectedCount() < 1 || !env_.editRoute)
        return false;
    const int position = rows_.SelectedObjects()[0];
    CRoute* route = context_.routes.GetAt(position + 1);
    if (!route || env_.editRoute(*route, position + 1) != 1)
        return false;
    RefreshTexts();
    Sort();
    SaveSaying();
    return true;
}

bool RouteListDialogModel::Add()
{
    if (!env_.editRoute)
        return false;
    CRoute scratch;
    // The scratch route gets its default name before the sheet opens, so an edit that leaves the
    // name alone keeps it.
    context_.routes.MakeDefaultRouteName(scratch.name);
    if (env_.editRoute(scratch, context_.routes.GetCount() + 1) != 1)
        return false;
    if (context_.routes.Add(scratch) != 1) {
        ErrorMessage("Failed to add route to database.");
        return false;
    }
    // The new route is the last one, so its 1-based index equals the new count: with three routes
    // before, the index is 4 and the row position 3.
    const int index = context_.routes.GetCount();
    CRoute* added = context_.routes.GetAt(index);
    if (added->active) {
        // The vessel steers by the list's route, never by the scratch copy the sheet edited.
        ActivationLock hold(env_.lock);
        // The old route must end before the new one is set, since ending it also clears the
        // vessel's route and waypoint.
        DeactivateRoute(context_);
        context_.waypoints.SetActiveWaypoint(-1);
        context_.routes.SetActiveRoute(index);
        context_.vessel.SetActiveWaypoint(added->GetActivePointWaypoint());
        context_.vessel.SetActiveRoute(added);
    }
    rows_.AppendObject(TextsOf(index - 1));
    RefreshTexts();
    Sort();
    SaveSaying();
    return true;
}

bool RouteListDialogModel::Copy()
{
    if (rows_.SelectedCount() != 1)
        return false;
    const CRoute* source = context_.routes.GetAt(rows_.SelectedObjects()[0] + 1);
    if (!source)
        return false;
    CRoute copy(*source);
    copy.name += " - Copy";
    // A copy of the active route is not active: the vessel follows one route.
    copy.active = false;
    copy.activePoint = -1;
    for (int p = 1; p <= copy.GetPointCount(); ++p)
        copy.GetPointAt(p)->waypoint.active = false;
    if (context_.routes.Add(copy) != 1) {
        ErrorMessage("Failed to add route to database.");
        return false;
    }
    rows_.AppendObject(TextsOf(context_.routes.GetCount() - 1));
    SaveSaying();
    return true;
}

bool RouteListDialogModel::ToggleDisplay()
{
    if (rows_.SelectedCount() != 1)
        return false;
    const int position = rows_.SelectedObjects()[0];
    CRoute* route = context_.routes.GetAt(position + 1);
    if (!route)
        return false;
    route->display = !route->display;
    SaveSaying();
    // Display concerns a single route, so one row is rewritten, and a new sort is needed only when
    // column 4 is the sorted one.
    rows_.SetTexts(position, TextsOf(position));
    if (std::abs(sortMode_) == 4)
        Sort();
    return true;
}

// Takes a 1-based index and does not lock; both callers hold the activation lock around it.
void RouteListDialogModel::Deactivate(int routeIndex)
{
    if (context_.routes.activeIndex == routeIndex) {
        DeactivateRoute(context_);
        return;
    }
    // A route flagged active that the list does not name (a damaged state) is cleared alone.
    if (CRoute* route = context_.routes.GetAt(routeIndex)) {
        if (CWaypoint* w = route->GetActivePointWaypoint())
            w->SetActive(false);
        route->SetActive(false);
        route->activePoint = -1;
    }
}

bool RouteListDialogModel::ToggleActivation()
{
    if (rows_.SelectedCount() != 1)
        return false;
    const int position = rows_.SelectedObjects()[0];
    CRoute* route = context_.routes.GetAt(position + 1);
    if (!route)
        return false;
    {
        // The block ends the lock before the texts are rebuilt and the file is written. The
        // vesselActive and manOverboard callbacks run inside it, so they must not take the same
        // mutex.
        ActivationLock hold(env_.lock);
        if (route->active) {
            Deactivate(position + 1);
        } else {
            // The vessel and man overboard conditions apply to starting a route, not to ending
            // one. A refusal returns before the refresh and the save.
            if (!CanActivate() || !ActivateRoute(context_, position + 1))
                return false;
        }
    }
    // Activating a route can end another, so the texts of all rows are rebuilt, not just the
    // selected one.
    RefreshTexts();
    SaveSaying();
    if (std::abs(sortMode_) == 3)
        Sort();
    return true;
}

bool RouteListDialogModel::Remove()
{
    const std::vector<int> selectedRows = rows_.Selection();
    if (selectedRows.empty())
        return false;
    std::vector<int> objects = rows_.SelectedObjects();
    std::sort(objects.begin(), objects.end());
    // Points into the route list, so it is used for the question alone, before any route is
    // removed.
    const CRoute* activeRoute = nullptr;
    for (int o : objects)
        if (const CRoute* r = context_.routes.GetAt(o + 1); r && r->active)
            activeRoute = r;

    std::string question;
    if (objects.size() == 1) {
        const std::string name = context_.routes.GetAt(objects[0] + 1)->name;
        question = activeRoute ? name + " is the active route.\nAre you sure you want to remove the active route?"
                               : "Are you sure you want to remove the route - \"" + name + "\"?";
    } else {
        question = activeRoute ? "The selected routes contains the active route - \"" + activeRoute->name +
                                     "\".\nAre you sure you want to remove the selected routes?"
                               : "Are you sure you want to remove the selected routes?";
    }
    if (GetYN(question) != notifex::kYes)
        return false;

    bool failed = false;
    bool removed = false;
    {
        ActivationLock hold(env_.lock);
        // Active routes are ended before the first removal, so the vessel lets go of a route while
        // it still exists.
        for (int o : objects)
            if (const CRoute* r = context_.routes.GetAt(o + 1); r && r->active)
                Deactivate(o + 1);
    }
    // The routes shown in the selected rows, from the last in the list to the first. Each
    // removal tells whatever holds the route itself, under the same lock (ListDepartures.h),
    // so it is not held here.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (context_.routes.RemoveAt(*it + 1) != 1) {
            // Routes removed before the failure stay removed, so the method can show the error and
            // still return true.
            failed = true;
            break;
        }
        rows_.RemoveObject(*it);
        removed = true;
    }
    SaveSaying();
    RefreshTexts();
    // The selection moves to the row above the first selected one, held within the rows left.
    // Removing row 3 of five gives min(2, 3) = 2; removing row 0 gives 0.
    if (rows_.RowCount() > 0)
        rows_.Select({std::min(std::max(selectedRows.front() - 1, 0), rows_.RowCount() - 1)});
    else
        rows_.Select({});
    Sort();
    if (failed)
        ErrorMessage(objects.size() == 1 ? "Failed to Remove the Selected Route"
                                         : "Failed to remove the selected routes.");
    return removed;
}

int RouteListDialogModel::ExportToGps()
{
    if (rows_.SelectedCount() < 1 || !env_.upload)
        return 0;
    const int position = rows_.SelectedObjects()[0];
    const CRoute* route = context_.routes.GetAt(position + 1);
    if (!route)
        return 0;
    // An empty route is refused here with its own message, before the upload callback is called.
    if (route->GetPointCount() == 0) {
        ErrorMessage("The route - \"" + route->name + "\" has no waypoints to export to the GPS.");
        return 0;
    }
    std::vector<int> all;
    for (int p = 1; p <= route->GetPointCount(); ++p)
        all.push_back(p);
    const int result = env_.upload(MakeRouteUpload(*route, position + 1, all, true));
    ReportRouteUploadResult(result, route->name);
    return result;
}

void RouteListDialogModel::Close()
{
    static_cast<void>(WriteSortMode(sortMode_));  // a failure is said by the save
}
