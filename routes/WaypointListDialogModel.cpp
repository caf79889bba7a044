/*
 * Shows the waypoint list as a sortable table kept in two vectors: texts_ holds the formatted
 * cells by list position, and rows_ holds the display order as list positions. Sorting rearranges
 * only rows_ and compares the cached texts, so a changed waypoint needs SetTexts before Sort.
 * Adding and removing change the list, save it and then bring both vectors back in line with it.
 * The sort mode belongs to the process, not to a model, so a change made through one model affects
 * the next Sort of another.
 */
#include "routes/WaypointListDialogModel.h"

#include "routes/DatabaseSaves.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "foundation/SettingsSaves.h"
#include "foundation/ProgramOptions.h"
#include "geodesy/Datum.h"
#include "routes/DatumFields.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

// Holds the activation lock when there is one.
class OptionalLock {
public:
    // A null lock makes both ends do nothing. The mutex must outlive this object and must not
    // already be held by the calling thread, because std::mutex is not recursive.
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

// Turns a 0-based position into the 1-based "No." text, so position 0 gives "00001". Compare reads
// the number back from this text.
std::string Number(int position)
{
    char text[16];
    std::snprintf(text, sizeof text, "%05d", position + 1);
    return text;
}

std::string Metres(double value)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.3lf", value);
    return text;
}

// Replaces the first occurrence only and does not search the inserted value, so a waypoint name
// that itself contains "%s" stays as it is.
void Replace(std::string& text, std::string_view placeholder, const std::string& value)
{
    if (const auto at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), value);
}

}  // namespace

// The first Sort uses whatever SortMode holds now, so a stored mode must be read before the model
// is built.
CWaypointListDialogModel::CWaypointListDialogModel(ActivationContext& activation, CDatum* datum,
                                                   WaypointListEnvironment environment, std::mutex* lock)
    : activation_(activation), datum_(datum), environment_(environment), lock_(lock)
{
    Rebuild();
    Sort();
}

int& CWaypointListDialogModel::SortMode()
{
    // Until a mode is read or clicked, the table sorts by number, descending: the last list item
    // is on top.
    static int mode = -1;
    return mode;
}

void CWaypointListDialogModel::ReadSortMode()
{
    CConfigFile file;
    if (!file.OpenForRead(kSettingsName)) {
        SortMode() = -1;
        return;
    }
    SortMode() = file.ReadInt(0);
}

bool CWaypointListDialogModel::WriteSortMode()
{
    CConfigFile file;
    if (!OpenSettings(file, kSettingsName))
        return false;
    file.WriteInt("Sort Mode", SortMode());
    return CloseSettings(file);
}

std::vector<std::string> CWaypointListDialogModel::Columns() const
{
    std::vector<std::string> columns{"No.", "Name", "Latitude", "Longitude"};
    // The same datum test decides here and in SetTexts, so the headers match cells 4 and 5 of a
    // row.
    if (DatumShowsGrid(datum_)) {
        columns.emplace_back("Easting");
        columns.emplace_back("Northing");
    }
    return columns;
}

// Refreshes the cached cells of one waypoint. texts_ must already have an entry at this position:
// GetAt checks the list's bounds, not those of the cache.
void CWaypointListDialogModel::SetTexts(int position)
{
    const CWaypoint* w = Waypoints().GetAt(position + 1);
    if (!w)
        return;
    RowTexts& t = texts_[static_cast<std::size_t>(position)];
    t[0] = Number(position);
    t[1] = w->name;
    t[2] = FormatAngle(w->position.y, ANGLE_LATITUDE, ANGLE_DM, -1);
    t[3] = FormatAngle(w->position.x, ANGLE_LONGITUDE, ANGLE_DM, -1);
    if (DatumShowsGrid(datum_)) {
        const tagXY en = GetGridFromGeog(w->position.x, w->position.y, datum_);
        t[4] = Metres(en.x);
        t[5] = Metres(en.y);
    } else {
        t[4].clear();
        t[5].clear();
    }
}

// Leaves the rows in list order, so callers follow it with Sort or put their own order into rows_.
void CWaypointListDialogModel::Rebuild()
{
    const int count = Waypoints().GetCount();
    texts_.assign(static_cast<std::size_t>(count), RowTexts{});
    rows_.clear();
    for (int p = 0; p < count; ++p) {
        SetTexts(p);
        rows_.push_back(p);
    }
}

// The -1 for a bad row is relied on by callers that pass RowWaypoint(row) + 1 to GetAt: that gives
// index 0, which addresses nothing and yields null.
int CWaypointListDialogModel::RowWaypoint(int row) const
{
    return row >= 0 && row < RowCount() ? rows_[static_cast<std::size_t>(row)] : -1;
}

int CWaypointListDialogModel::RowOf(int position) const
{
    const auto found = std::find(rows_.begin(), rows_.end(), position);
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

// Takes list positions, not rows. It compares the displayed texts, so two angles that differ by
// less than the shown digits count as equal.
int CWaypointListDialogModel::Compare(int a, int b) const
{
    const RowTexts& x = texts_[static_cast<std::size_t>(a)];
    const RowTexts& y = texts_[static_cast<std::size_t>(b)];
    // Reduces a difference to -1, 0 or 1. Converting it straight to int would turn a difference of
    // 0.1 degrees into 0, a false tie.
    auto sign = [](double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; };
    int result = 0;
    switch (std::abs(SortMode())) {
    case 1: result = sign(std::atoi(x[0].c_str()) - std::atoi(y[0].c_str())); break;
    case 2: result = CompareWaypointNames(x[1], y[1]); break;
    case 3: result = sign(ParseAngleText(x[2], ANGLE_LATITUDE) - ParseAngleText(y[2], ANGLE_LATITUDE)); break;
    case 4: result = sign(ParseAngleText(x[3], ANGLE_LONGITUDE) - ParseAngleText(y[3], ANGLE_LONGITUDE)); break;
    default: result = 0; break;  // easting, northing and unsorted keep the order
    }
    // Descending order negates the result instead of reversing the rows, so ties keep their order
    // in both directions.
    return SortMode() < 0 ? -result : result;
}

void CWaypointListDialogModel::Sort()
{
    // The stable sort leaves ties in the order they were displayed in before, so the previous sort
    // acts as the secondary key.
    std::stable_sort(rows_.begin(), rows_.end(), [this](int a, int b) { return Compare(a, b) < 0; });
}

void CWaypointListDialogModel::ClickColumn(int column)
{
    int& mode = SortMode();
    // Clicking column 1 in mode 1 gives 2, again gives -2, and a third time gives 2.
    mode = std::abs(mode) == column + 1 ? -mode : column + 1;
    Sort();
}

WaypointListButtons CWaypointListDialogModel::Buttons(const std::vector<int>& selected) const
{
    WaypointListButtons b;
    b.exportGpsShown = environment_.hasPort;
    const bool any = RowCount() > 0;
    b.print = any;
    // Man overboard blocks activation even while a vessel is active.
    const bool mayActivate = environment_.vesselActive && !environment_.manOverboard;
    if (selected.size() == 1) {
        const CWaypoint* w = Waypoints().GetAt(RowWaypoint(selected.front()) + 1);
        b.properties = w != nullptr;
        b.remove = w != nullptr;
        b.activate = w && mayActivate;
        b.exportGps = environment_.gpsEnabled;
        b.activateText = w && w->active ? "De-activate" : "Activate";
    } else if (selected.size() > 1) {
        // Properties and activate keep their false defaults here, since each works on exactly one
        // waypoint.
        b.remove = true;
        b.exportGps = environment_.gpsEnabled;
    }
    return b;
}

// The waypoint has already been edited in the list when this runs; only the cached texts, the
// order and the files still have to follow. A row outside the table returns 0 and writes nothing.
int CWaypointListDialogModel::PropertiesConfirmed(int row, SYMBOL_SIZE symbolSize)
{
    const int position = RowWaypoint(row);
    if (position < 0)
        return 0;
    SetTexts(position);
    Sort();
    Waypoints().symbolSize = symbolSize;
    // A database or settings file that fails is said here, by its file.
    const int written = WriteChangedDatabase(Waypoints());
    SaveDatabaseSettings(Waypoints());
    return written;
}

CWaypointListDialogModel::ActivateResult CWaypointListDialogModel::Activate(int row)
{
    const int position = RowWaypoint(row);
    CWaypoint* w = Waypoints().GetAt(position + 1);
    if (!w)
        return ActivateResult::Nothing;
    if (!environment_.vesselActive)
        return ActivateResult::NoVessel;
    ActivateResult result;
    {
        // The inner block ends the lock before the database is saved, so the mutex is not held
        // during file output. The active flag is tested under the lock, together with the change
        // that depends on it.
        OptionalLock hold(lock_);
        if (w->active) {
            DeactivateWaypoint(activation_);
            result = ActivateResult::Deactivated;
        } else {
            ActivateDatabaseWaypoint(activation_, position + 1);
            result = ActivateResult::Activated;
        }
    }
    SaveChangedDatabase(Waypoints());
    return result;
}

std::string CWaypointListDialogModel::NoVesselMessage(int row) const
{
    const CWaypoint* w = Waypoints().GetAt(RowWaypoint(row) + 1);
    std::string text = "Cannot activate waypoint - \"%s\". There is no active vessel.";
    Replace(text, "%s", w ? w->name : std::string());
    return text;
}

// The waypoint is not in the list yet, so its name is not reserved: a second call before
// AddConfirmed gives the same name.
CWaypoint CWaypointListDialogModel::NewWaypoint() const
{
    CWaypoint w;
    Waypoints().MakeDefaultWaypointName(w.name);
    w.labelMode = ProgramOptions.WaypointLabelMode;
    w.position = {0.0, 0.0};
    return w;
}

int CWaypointListDialogModel::AddConfirmed(const CWaypoint& waypoint, SYMBOL_SIZE symbolSize, int& selectRow)
{
    selectRow = -1;
    // On failure the cached rows are untouched and nothing is saved.
    if (Waypoints().Add(waypoint) != 1)
        return -1;
    const int position = Waypoints().GetCount() - 1;
    // The cache must grow before SetTexts writes to the new position.
    texts_.emplace_back();
    SetTexts(position);
    rows_.push_back(position);
    Waypoints().symbolSize = symbolSize;
    SaveChangedDatabase(Waypoints());
    SaveDatabaseSettings(Waypoints());
    Sort();
    // Looked up only after Sort, which may have moved the new row away from the end.
    selectRow = RowOf(position);
    return 1;
}

std::string CWaypointListDialogModel::RemoveQuestion(const std::vector<int>& selected) const
{
    const CWaypoint* active = nullptr;
    for (int row : selected)
        if (const CWaypoint* w = Waypoints().GetAt(RowWaypoint(row) + 1); w && w->active)
            active = w;
    std::string text;
    if (selected.size() == 1) {
        const CWaypoint* w = Waypoints().GetAt(RowWaypoint(selected.front()) + 1);
        text = active ? "%s is the active waypoint.\nAre you sure you want to remove the selected waypoint?"
                      : "Are you sure you want to remove the waypoint - \"%s\"?";
        Replace(text, "%s", w ? w->name : std::string());
    } else if (active) {
        text = "The selected waypoints contains the active waypoint -\"%s\".\nAre you sure you want to remove the "
               "selected waypoints?";
        Replace(text, "%s", active->name);
    } else {
        text = "Are you sure you want to remove the selected waypoints?";
    }
    return text;
}

int CWaypointListDialogModel::Remove(const std::vector<int>& selected, int& selectRow)
{
    selectRow = -1;
    std::vector<int> rows = selected;
    std::sort(rows.begin(), rows.end());
    // A row listed twice would otherwise remove a second waypoint, the one that moved into the
    // freed position. The sorted order also serves the binary search and rows.front() below.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<int> positions;
    for (int row : rows)
        if (const int p = RowWaypoint(row); p >= 0)
            positions.push_back(p);
    if (positions.empty())
        return 1;

    {
        OptionalLock hold(lock_);
        // Deactivation comes before the removal, while the active waypoint still exists.
        for (int p : positions)
            if (const CWaypoint* w = Waypoints().GetAt(p + 1); w && w->active)
                DeactivateWaypoint(activation_);
    }
    // The rows that stay keep their order; the row to select afterwards is the one before the
    // first removed row, counted among them.
    std::vector<int> kept;
    for (int r = 0; r < RowCount(); ++r)
        if (!std::binary_search(rows.begin(), rows.end(), r))
            kept.push_back(rows_[static_cast<std::size_t>(r)]);
    const int firstRemoved = rows.front();
    int keep = firstRemoved == 0 ? 0 : firstRemoved - 1;
    // This matters when nothing is kept: the size 0 gives -1, meaning no row to select.
    keep = std::min(keep, static_cast<int>(kept.size()) - 1);
    int keptPosition = keep >= 0 ? kept[static_cast<std::size_t>(keep)] : -1;

    // Each removal acts on the waypoint the row shows: the list positions from the highest
    // down, so the positions still to remove do not move.
    std::vector<int> descending = positions;
    std::sort(descending.rbegin(), descending.rend());
    // Each removal tells whatever holds the waypoint itself (ListDepartures.h).
    bool failed = false;
    for (int p : descending) {
        if (Waypoints().RemoveAt(p + 1) != 1) {
            failed = true;
            break;
        }
        // Positions above the removed one drop by one. With rows_ {3, 1, 0, 2} and rows 1 and 3
        // selected, positions 2 and 1 are removed, kept goes from {3, 0} to {1, 0} and
        // keptPosition from 3 to 1.
        if (keptPosition > p)
            --keptPosition;
        for (int& k : kept)
            if (k > p)
                --k;
    }
    if (failed) {
        // Removals made before the failure stand, so they are saved and the table is built anew
        // from what the list now holds.
        SaveChangedDatabase(Waypoints());
        Rebuild();
        Sort();
        return -1;
    }
    // Renamed default names are written with the removal, not left to the next change.
    if (Waypoints().GetCount() > 0 && ProgramOptions.AutoResequenceWaypointNames)
        Waypoints().RenumberDefaultNames();
    SaveChangedDatabase(Waypoints());
    Rebuild();
    // Rebuild refreshed the numbers and names but reset the order. By now kept holds each
    // remaining position once, so it restores the earlier order for ties.
    rows_ = kept;
    Sort();
    // Searched by position because renamed waypoints may have changed places in the sort.
    selectRow = keptPosition >= 0 ? RowOf(keptPosition) : -1;
    return 1;
}
