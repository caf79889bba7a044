/*
 * Keeps the pending settings, the table text and the selection for one route, and carries out the
 * commands on its points. Settings held in the fields reach the route in Apply; others are written
 * at once. Commands that change points update the route, call Refill to rebuild the rows, and
 * return true when the view must redraw. Rows count from 0 and route points from 1, so row r is
 * point r + 1 throughout. Activation touches waypoint, route, route list and vessel together,
 * under the lock from the environment.
 */
#include "routes/qt/RouteWaypointsPageModel.h"
#include "routes/DatabaseSaves.h"
#include "foundation/CsvFileLimit.h"

#include <algorithm>
#include <cstdio>

#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/DataFolders.h"
#include "foundation/ProgramOptions.h"
#include "foundation/Units.h"
#include "geodesy/Datum.h"
#include "instruments/HeadingReference.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"
#include "routes/RouteList.h"
#include "routes/RouteOptions.h"
#include "routes/WaypointList.h"

namespace {

// Counts digits by dividing by ten: 9 gives 1, 10 gives 2 and 120 gives 3. Zero never enters the
// loop and gives 1.
int DecimalDigits(int n)
{
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}
}  // namespace

RouteWaypointsPageModel::RouteWaypointsPageModel(CRoute& route, ActivationContext& context,
                                                 RouteWindowEnvironment environment, int routeIndex, CDatum* datum,
                                                 CMagVar* magVar, CMagHdgDevnGraph* deviation,
                                                 EditWaypointFn editWaypoint)
    : route_(route),
      context_(context),
      env_(std::move(environment)),
      routeIndex_(routeIndex),
      datum_(datum),
      magVar_(magVar),
      deviation_(deviation),
      editWaypoint_(std::move(editWaypoint)),
      oldName_(route.name)
{
    // These are working copies; editing them leaves the route unchanged until Apply.
    fields_.name = route.name;
    fields_.normalColour = route.normalColour;
    fields_.activeColour = route.activeColour;
    fields_.lineWidthChoice = ChoiceOfLineWidth(route.lineWidth);
    // Symbol and label mode belong to each point, but the page shows one value, taken from the
    // first point. A route without points falls back to 8 and 1.
    const RoutePointDef* first = route.GetPointAt(1);
    fields_.symbol = first ? first->waypoint.symbol : 8;
    fields_.labelMode = first ? first->waypoint.labelMode : 1;
    fields_.sailingMethod = route.sailingMethod;
    fields_.crossTrackTolerance = route.crossTrackTolerance;
    fields_.showLegLabels = route.showLegLabels;
    fields_.description = route.description;
    // The rows must exist before one can be selected; a route without points starts with no
    // selection.
    Refill();
    if (!rows_.empty())
        selection_ = {0};
}

// Returns the text the field should show. Only an empty text is refused, and the fallback is the
// name from when the model was created, not the last one typed: opened as "A", changed to "B" and
// then cleared, it goes back to "A".
std::string RouteWaypointsPageModel::OnNameLeft(const std::string& text)
{
    if (!text.empty()) {
        fields_.name = text;
        return text;
    }
    WarningMessage("You must specify a route name.", nullptr, notifex::kWarningStyle);
    fields_.name = oldName_;
    return oldName_;
}

void RouteWaypointsPageModel::Apply()
{
    // Guards against an empty name again, because the page copies its field here without passing
    // through OnNameLeft.
    route_.name = fields_.name.empty() ? oldName_ : fields_.name;
    route_.SetColour(fields_.normalColour, false);
    route_.activeColour = fields_.activeColour;
    route_.crossTrackTolerance = fields_.crossTrackTolerance;
    // Called only when the method differs, so applying unchanged settings does not set it again.
    if (route_.sailingMethod != fields_.sailingMethod)
        route_.SetSailingMethod(fields_.sailingMethod);
    route_.showLegLabels = fields_.showLegLabels;
    route_.SetLineWidth(LineWidthOfChoice(fields_.lineWidthChoice));
    route_.description = fields_.description;
    // Comes last so that the pens are made after the new colours and width are in place.
    route_.RebuildPens();
}

// Gives all points the same symbol at once, without waiting for Apply, and so replaces symbols
// that differed from point to point.
void RouteWaypointsPageModel::SetSymbol(int symbol)
{
    fields_.symbol = symbol;
    for (int p = 1; p <= route_.GetPointCount(); ++p)
        route_.GetPointAt(p)->waypoint.SetSymbol(symbol);
}

void RouteWaypointsPageModel::SetLabelMode(int mode)
{
    fields_.labelMode = mode;
    for (int p = 1; p <= route_.GetPointCount(); ++p)
        route_.GetPointAt(p)->waypoint.labelMode = mode;
}

// The size belongs to the whole route list, not to this route, and is saved straight away.
void RouteWaypointsPageModel::SetSymbolSize(int size)
{
    context_.routes.symbolSize = size;
    SaveDatabaseSettings(context_.routes);
}

// The corridor settings have no copy in the fields: they go straight to the route, and the page
// reads them back from there.
void RouteWaypointsPageModel::SetShowCorridor(bool on) { route_.showCorridor = on; }
void RouteWaypointsPageModel::SetCorridorColour(std::uint32_t colour) { route_.corridorColour = colour; }
void RouteWaypointsPageModel::SetPortWidth(double metres) { route_.portWidth = metres; }
void RouteWaypointsPageModel::SetStarboardWidth(double metres) { route_.starboardWidth = metres; }

// No datum, or one of type -1, means no grid coordinates. Columns and Refill both ask here, which
// keeps headings and cells in step.
bool RouteWaypointsPageModel::HasGrid() const { return datum_ && datum_->GetDatumType() != -1; }

// The order must match the cells pushed in Refill: seven columns, or nine with a grid. The last
// heading is empty and pairs with the empty cell that ends each row.
std::vector<std::string> RouteWaypointsPageModel::Columns() const
{
    std::vector<std::string> c{"Leg No.", "Name", "Latitude", "Longitude"};
    if (HasGrid()) {
        c.push_back("Easting");
        c.push_back("Northing");
    }
    c.push_back("Range (" + GetDistanceUnitAbbreviation() + ")");
    c.push_back("Bearing (" + GetHeadingSuffix(false) + ")");
    c.push_back("");
    return c;
}

void RouteWaypointsPageModel::Refill()
{
    rows_.clear();
    const int n = route_.GetPointCount();
    char format[16];
    // Builds the number format from the point count, passing the percent sign as a character. With
    // 12 points it becomes "%02d", so point 3 shows as "03" and the numbers also sort correctly as
    // text.
    std::snprintf(format, sizeof format, "%c0%dd", '%', DecimalDigits(n));
    const int style = GetGeographicalsPreference();
    const bool grid = HasGrid();
    for (int p = 1; p <= n; ++p) {
        const RoutePointDef& point = *route_.GetPointAt(p);
        std::vector<std::string> row;
        char number[32];
        std::snprintf(number, sizeof number, format, p);
        row.push_back(number);
        row.push_back(point.waypoint.name);
        // y is the latitude and x the longitude.
        row.push_back(FormatAngle(point.waypoint.position.y, 5, style));
        row.push_back(FormatAngle(point.waypoint.position.x, 6, style));
        if (grid) {
            const tagXY g = GetGridFromGeog(point.waypoint.position.x, point.waypoint.position.y, datum_);
            char e[64], no[64];
            std::snprintf(e, sizeof e, "% .3f", g.x);
            std::snprintf(no, sizeof no, "% .3f", g.y);
            row.push_back(e);
            row.push_back(no);
        }
        // Distance and bearing are stored with the point where a leg starts, so the last point has
        // none and gets empty cells that keep the columns aligned.
        if (p < n) {
            row.push_back(FormatDistance(point.legDistance, nullptr, false));
            row.push_back(FormatHeading(point.bearing, &point.waypoint.position, false, magVar_, deviation_));
        } else {
            row.push_back("");
            row.push_back("");
        }
        row.push_back("");
        rows_.push_back(std::move(row));
    }
    // Rows past the new end leave the selection: with three rows, {1, 4} becomes {1}.
    std::vector<int> kept;
    for (int r : selection_)
        if (r < static_cast<int>(rows_.size()))
            kept.push_back(r);
    selection_ = std::move(kept);
}

// Keeps valid rows, in ascending order and once each: with five rows, {4, 1, 1, 9} becomes {1, 4}.
// unique drops only neighbouring duplicates, so the sort must come first. Remove relies on this
// order.
void RouteWaypointsPageModel::Select(std::vector<int> rows)
{
    const int n = static_cast<int>(rows_.size());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [n](int r) { return r < 0 || r >= n; }), rows.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    selection_ = std::move(rows);
}

// A missing vessel callback counts as not active, and a missing man overboard callback as no
// alarm. Without the first, nothing can be activated.
bool RouteWaypointsPageModel::CanActivate() const
{
    const bool active = env_.vesselActive ? env_.vesselActive() : false;
    const bool mob = env_.manOverboard ? env_.manOverboard() : false;
    return active && !mob;
}

RouteWaypointsPageModel::Buttons RouteWaypointsPageModel::GetButtons() const
{
    Buttons b;
    const int count = route_.GetPointCount();
    const int n = static_cast<int>(selection_.size());
    // Upload is offered only while GPS input is off; a missing input callback counts as off.
    const bool gps = env_.hasGpsPort && !(env_.gpsInputEnabled && env_.gpsInputEnabled());
    b.print = b.reverse = count > 0;
    if (n == 1) {
        b.properties = true;
        b.activate = CanActivate();
        // At least two points must remain. One selected row needs three points; for several, five
        // points allow three to be removed but not four. Remove checks the same limits again.
        b.remove = count >= 3;
        const RoutePointDef* p = route_.GetPointAt(selection_[0] + 1);
        b.activateText = p && p->waypoint.active ? "De-activate" : "Activate";
        b.exportGps = gps;
    } else if (n > 1) {
        b.remove = count - n >= 2;
        b.exportGps = gps;
    }
    return b;
}

// The ids are what the page's switch acts on, so both must change together. Without a selection
// the menu offers Add; with one it offers the Before and After items, marked for the Insert
// submenu.
std::vector<RouteWaypointsPageModel::MenuItem> RouteWaypointsPageModel::ContextMenu() const
{
    const Buttons b = GetButtons();
    const int n = static_cast<int>(selection_.size());
    if (n == 0)
        return {{1, "Properties", false}, {2, "Activate", false},  {5, "Add", true},
                {6, "Remove", false},     {7, "Reverse", true},    {8, "Export to CSV", false},
                {9, "Export To GPS", false}};
    std::vector<MenuItem> items{{1, "Properties", n == 1}, {2, b.activateText, n == 1 && CanActivate()}};
    items.push_back({3, "Before", n == 1, true});
    items.push_back({4, "After", n == 1, true});
    items.push_back({6, "Remove", b.remove});
    items.push_back({8, "Export to CSV", true});
    items.push_back({9, "Export To GPS", true});
    return items;
}

// a is the point number the new waypoint should take. The editor works on a local waypoint with a
// default name, and if it is cancelled no point is added.
bool RouteWaypointsPageModel::Insert(int a)
{
    if (!editWaypoint_)
        return false;
    CWaypoint waypoint;
    route_.MakeDefaultPointName(waypoint.name);
    waypoint.labelMode = ProgramOptions.RouteLabelMode;
    waypoint.position = {0.0, 0.0};
    if (!editWaypoint_(waypoint))
        return false;
    int result = 0;
    // With four points, a = 5 appends and a = 3 inserts. On an empty route Add passes 1, which
    // takes the first branch.
    if (a <= 1)
        result = route_.PrependPoint(waypoint);
    else if (a > route_.GetPointCount())
        result = route_.AppendPoint(waypoint);
    else
        result = route_.InsertPoint(waypoint, a);
    // Running out of memory is remembered without a message; the page asks for it and closes the
    // sheet. Other failures are reported here.
    if (result == -1) {
        outOfMemory_ = true;
        return false;
    }
    if (result != 1) {
        ErrorMessage("Failed to add waypoint - \"" + waypoint.name + "\" to route.");
        return false;
    }
    Refill();
    // Selects the new row. Appending to four points has a = 5 and a new count of 5, which gives
    // row 4.
    selection_ = {std::min(std::max(a, 1), route_.GetPointCount()) - 1};
    return true;
}

bool RouteWaypointsPageModel::Add() { return Insert(route_.GetPointCount() + 1); }

bool RouteWaypointsPageModel::InsertBefore()
{
    if (selection_.size() != 1)
        return false;
    return Insert(selection_[0] + 1);
}

// The new point takes the number after the selected one. For row 1, which is point 2, InsertBefore
// passes 2 and this passes 3.
bool RouteWaypointsPageModel::InsertAfter()
{
    if (selection_.size() != 1)
        return false;
    return Insert(selection_[0] + 2);
}

// Edits the first selected row, and the editor works on the route's own waypoint. After editing
// point 4 the legs are recomputed from point 3; for point 1 the start stays at 1.
bool RouteWaypointsPageModel::Properties()
{
    if (selection_.empty() || !editWaypoint_)
        return false;
    const int p = selection_[0] + 1;
    RoutePointDef* point = route_.GetPointAt(p);
    if (!point || !editWaypoint_(point->waypoint))
        return false;
    // Both legs that meet at the edited point change.
    route_.RecomputeLegsFrom(std::max(p - 1, 1), route_.GetPointCount());
    // The total is built from the legs, so it follows them.
    route_.RecomputeTotalDistance();
    Refill();
    return true;
}

// The vessel is given raw pointers to the route and its waypoint, so they must be cleared before
// an active point is deleted.
void RouteWaypointsPageModel::ClearVessel()
{
    context_.vessel.SetActiveWaypoint(nullptr);
    context_.vessel.SetActiveRoute(nullptr);
}

bool RouteWaypointsPageModel::ToggleActivation()
{
    if (selection_.size() != 1)
        return false;
    const int p = selection_[0] + 1;
    RoutePointDef* point = route_.GetPointAt(p);
    if (!point)
        return false;
    // Held until the method returns, so code that takes the same lock does not see the flags half
    // changed.
    ActivationLock hold(env_.lock);
    // Switching off comes before the CanActivate test, so it stays possible when activation is not
    // allowed.
    if (point->waypoint.active) {
        ClearVessel();
        point->waypoint.SetActive(false);
        route_.activePoint = -1;
        route_.SetActive(false);
        context_.routes.SetActiveRoute(-1);
        return true;
    }
    if (!CanActivate())
        return false;
    ClearVessel();
    // Only one target is steered to at a time, so an active waypoint outside the routes is dropped
    // as well.
    context_.waypoints.SetActiveWaypoint(-1);
    // Must run before SetActiveRoute(-1) below, while activeIndex still names the earlier route.
    if (CRoute* previous = context_.routes.GetAt(context_.routes.activeIndex)) {
        if (CWaypoint* w = previous->GetActivePointWaypoint())
            w->SetActive(false);
        previous->activePoint = -1;
        previous->SetActive(false);
    }
    // A point of this route that was steered to before stops blinking.
    if (CWaypoint* w = route_.GetActivePointWaypoint())
        w->SetActive(false);
    context_.routes.SetActiveRoute(-1);
    // The new target is set from the inside out: the waypoint, the route with its point number
    // counted from 1, the list, and the vessel last.
    point->waypoint.SetActive(true);
    route_.SetActive(true);
    route_.activePoint = p;
    context_.routes.SetActiveRoute(routeIndex_);
    context_.vessel.SetActiveWaypoint(&point->waypoint);
    context_.vessel.SetActiveRoute(&route_);
    return true;
}

bool RouteWaypointsPageModel::Remove()
{
    if (selection_.empty())
        return false;
    const int count = route_.GetPointCount();
    const int n = static_cast<int>(selection_.size());
    // Checked here as well as for the button, so the limits hold however the command is started.
    if ((n == 1 && count < 3) || (n > 1 && count - n < 2))
        return false;
    const std::string question =
        n == 1 ? "Are you sure you want to remove the waypoint - \"" + route_.GetPointAt(selection_[0] + 1)->waypoint.name +
                     "\"?"
               : std::string("Are you sure you want to remove the selected waypoints?");
    if (GetYN(question) != notifex::kYes)
        return false;
    // The copy outlives the clearing of selection_ and is used again below to choose the next row.
    const std::vector<int> selected = selection_;
    bool redraw = false;
    {
        ActivationLock hold(env_.lock);
        // Goes from the highest row down, because a deletion renumbers the points after it. For
        // rows 1 and 3, point 4 goes first and point 2 is still in its place.
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
            RoutePointDef* point = route_.GetPointAt(*it + 1);
            if (!point)
                continue;
            // Steering is ended before the point is deleted, so the vessel is not left with a
            // pointer to it.
            if (point->waypoint.active) {
                ClearVessel();
                point->waypoint.SetActive(false);
                route_.activePoint = -1;
                route_.SetActive(false);
                context_.routes.SetActiveRoute(-1);
                redraw = true;
            }
            route_.DeletePoint(*it + 1, true);
        }
    }
    // Runs after the block has released the lock, so a redraw that takes it is not held up.
    if (redraw && env_.redraw)
        env_.redraw();
    selection_.clear();
    if (route_.GetPointCount() > 0) {
        if (GetRouteOptions().autoResequenceRouteWaypointNames)
            route_.RenumberDefaultPointNames();
        // Neighbours of a removed point now share a leg, so the legs are computed before Refill
        // turns them into text.
        route_.RecomputeLegs();
        Refill();
        // Moves to the row before the first one removed: from 3 to 2, while 0 stays 0. The upper
        // limit keeps it inside the shortened table.
        selection_ = {std::min(std::max(selected.front() - 1, 0), route_.GetPointCount() - 1)};
    } else {
        Refill();
    }
    return true;
}

// The selection follows the waypoints by name, collected before the turn and looked up after it.
// "A" in row 0 of four ends up selected in row 3. Points that share a selected name are all
// selected.
bool RouteWaypointsPageModel::Reverse()
{
    if (route_.GetPointCount() < 2)
        return false;
    std::vector<std::string> names;
    for (int r : selection_)
        names.push_back(route_.GetPointAt(r + 1)->waypoint.name);
    route_.Reverse();  // the active point stays on its waypoint
    Refill();
    selection_.clear();
    for (int p = 1; p <= route_.GetPointCount(); ++p)
        if (std::find(names.begin(), names.end(), route_.GetPointAt(p)->waypoint.name) != names.end())
            selection_.push_back(p - 1);
    return true;
}

// Uses the name stored in the route, so a name still pending in the fields does not affect the
// file.
std::string RouteWaypointsPageModel::CsvPath() const
{
    return GetMyOutputFolder() + platform::SafeFileNameComponent(route_.name) + ".CSV";
}

// Writes all points, whatever is selected, one line each and no heading: latitude, then longitude,
// converted from radians to degrees with six decimals.
bool RouteWaypointsPageModel::ExportCsv()
{
    if (route_.GetPointCount() == 0) {
        ErrorMessage("No Data to Export");
        return false;
    }
    std::string bytes;
    for (int p = 1; p <= route_.GetPointCount(); ++p) {
        const tagXY& position = route_.GetPointAt(p)->waypoint.position;
        char line[96];
        std::snprintf(line, sizeof line, "%.6f,%.6f\r\n", position.y * kDegreesPerRadian,
                      position.x * kDegreesPerRadian);
        bytes += line;
    }
    const std::string folder = GetMyOutputFolder();
    const std::string path = CsvPath();
    bool refused = false;
    if (!SaveCsvFile(path, bytes, &refused)) {
        if (!refused)
            ErrorMessage("ERROR Writing\r\n" + path);
        return false;
    }
    // Cuts the folder from the front and the four characters of ".CSV" from the end, so it depends
    // on how CsvPath builds the path. A 20 character path in a 10 character folder leaves a 6
    // character title.
    const std::string title = path.substr(folder.size(), path.size() - folder.size() - 4);
    InformationBox("Export to CSV", "CSV Data\n\nWritten to " + title + ".CSV\n\nin Folder " + folder);
    return true;
}

// Returns 0 when nothing is selected or no upload is available, without a message. Otherwise the
// selected rows go out as point numbers, so rows 0 and 2 become 1 and 3, and a result other than 1
// is reported.
int RouteWaypointsPageModel::ExportToGps()
{
    if (selection_.empty() || !env_.upload)
        return 0;
    std::vector<int> points;
    for (int r : selection_)
        points.push_back(r + 1);
    const int result = env_.upload(MakeRouteUpload(route_, 0, points, false));
    if (result != 1)
        ErrorMessage("There is a communications problem with the GPS.\nPlease check your interface cable and port "
                     "settings, before trying again.");
    return result;
}

std::string RouteWaypointsPageModel::PrintTitle(const std::string& programTitle, const std::string& date,
                                                const std::string& time) const
{
    return programTitle + " Route " + date + "  " + time;
}

// Three lines, or five when there is a description, which is set off by an empty line.
std::vector<std::string> RouteWaypointsPageModel::PrintHeaderLines(const std::string& title) const
{
    std::vector<std::string> lines{title, "", "Name: " + route_.name};
    if (!route_.description.empty()) {
        lines.push_back("");
        lines.push_back("Description: " + route_.description);
    }
    return lines;
}
