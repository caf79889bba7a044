/*
 * Keeps the waypoints in order as separately owned objects and ties them to their database files
 * and settings. Positions are 1-based, and each waypoint's index repeats its place, so changes of
 * order renumber. Removals first announce the waypoints that are leaving, then correct the active
 * and edit indices and drop a follower that has gone. Reading and writing go through
 * CWaypointFile, at a path made from the list's name and a folder shared by all lists.
 */
#include "routes/WaypointList.h"
#include "foundation/CsvFileLimit.h"
#include "routes/DatabaseLimits.h"

#include <algorithm>
#include <new>

#include "foundation/DataFolders.h"
#include "platform/Files.h"
#include "routes/DatabaseSettings.h"
#include "routes/OwnedList.h"
#include "routes/WaypointFile.h"
#include "foundation/SettingsSaves.h"

namespace {

constexpr const char* kSettingsOwner = "Waypoint File";

DatabaseFolder& Folder()
{
    static DatabaseFolder folder;
    return folder;
}

}  // namespace

CWaypoint* CWaypointList::GetAt(int i) const { return routes::OwnedAt(items, count, i); }

// Stores a copy. The count changes only after the append has succeeded, so running out of memory
// gives -1 and leaves the list as it was.
int CWaypointList::Add(const CWaypoint& waypoint)
{
    try {
        auto copy = std::make_unique<CWaypoint>(waypoint);
        items.push_back(std::move(copy));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    ++count;
    items.back()->index = count;
    return 1;
}

// A negative number counts as 0. False means there was no memory, and the list is unchanged.
bool CWaypointList::Reserve(int more)
{
    try {
        items.reserve(static_cast<std::size_t>(count) + static_cast<std::size_t>(std::max(more, 0)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

int CWaypointList::SetAt(const CWaypoint& waypoint, int i)
{
    CWaypoint* item = GetAt(i);
    if (!item)
        return 0;
    *item = waypoint;
    item->index = i;
    return 1;
}

int CWaypointList::RemoveAt(int i)
{
    // Announced before the removal, while the waypoint still exists. The range is 0-based and
    // excludes its end, so i = 3 announces only items[2].
    if (GetAt(i))
        routes::AnnounceDepartures(departureHandler_, items, i - 1, i, &ListDepartures::waypoints);
    if (!routes::RemoveOwnedAt(items, count, i, {&activeIndex, &editIndex}))
        return 0;
    for (int k = i; k <= count; ++k)
        items[static_cast<std::size_t>(k - 1)]->index = k;
    ForgetGoneFollower();
    return 1;
}

int CWaypointList::RemoveLast(int n)
{
    routes::AnnounceLastDepartures(departureHandler_, items, count, n, &ListDepartures::waypoints);
    const int result = routes::RemoveLastOwned(items, count, n, {&activeIndex, &editIndex});
    ForgetGoneFollower();
    return result;
}

void CWaypointList::RemoveAll()
{
    routes::AnnounceDepartures(departureHandler_, items, 0, count, &ListDepartures::waypoints);
    routes::RemoveAllOwned(items, count, {&activeIndex, &editIndex});
    follower_ = nullptr;
}

// Compares addresses only and never reads through follower_, which may already point to a deleted
// waypoint.
void CWaypointList::ForgetGoneFollower()
{
    if (!follower_)
        return;
    for (const auto& item : items)
        if (item.get() == follower_)
            return;
    follower_ = nullptr;
}

// The waypoints without the follower. The pointers are borrowed and last only until the waypoints
// are removed.
std::vector<const CWaypoint*> CWaypointList::Stored() const
{
    std::vector<const CWaypoint*> stored;
    stored.reserve(items.size());
    for (const auto& item : items)
        if (item.get() != follower_)
            stored.push_back(item.get());
    return stored;
}

void CWaypointList::ReplaceAll(CWaypointList&& fresh)
{
    RemoveAll();
    routes::TakeOwned(items, count, fresh.items, fresh.count);
}

int CWaypointList::Move(int from, int to)
{
    if (!GetAt(from) || !GetAt(to))
        return 0;
    auto moving = std::move(items[static_cast<std::size_t>(from - 1)]);
    items.erase(items.begin() + (from - 1));
    // Inserting after the erase makes `to` the final place in both directions: moving 2 to 4 in A
    // B C D gives A C D B.
    items.insert(items.begin() + (to - 1), std::move(moving));
    for (int k = 1; k <= count; ++k)
        items[static_cast<std::size_t>(k - 1)]->index = k;
    // Keeps the same waypoint active. After moving 2 to 4, an active 3 becomes 2; after moving 4
    // to 2, it becomes 3 + 1 = 4.
    if (activeIndex == from)
        activeIndex = to;
    else if (from < activeIndex && activeIndex <= to)
        --activeIndex;
    else if (to <= activeIndex && activeIndex < from)
        ++activeIndex;
    return 1;
}

CWaypoint* CWaypointList::GetActiveWaypoint() const { return GetAt(activeIndex); }

// The old flag is cleared before the new one is set, so choosing the same waypoint again leaves it
// active. An index outside the list leaves none active.
void CWaypointList::SetActiveWaypoint(int i)
{
    if (CWaypoint* previous = GetAt(activeIndex))
        previous->SetActive(false);
    activeIndex = i;
    if (CWaypoint* next = GetAt(i))
        next->SetActive(true);
}

void CWaypointList::MakeDefaultWaypointName(std::string& out) const
{
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const auto& w : items)
        names.push_back(w->name);
    out = FirstFreeNumberedName("WP", count + 1, names);
}

void CWaypointList::RenumberDefaultNames()
{
    for (int p = 1; p <= count; ++p) {
        CWaypoint& w = *items[static_cast<std::size_t>(p - 1)];
        // Only the first character after WP has to be a digit, and the whole name is replaced:
        // "WP2 East" in place 5 becomes "WP5".
        if (w.name.size() >= 3 && w.name.compare(0, 2, "WP") == 0 && w.name[2] >= '0' && w.name[2] <= '9')
            w.name = "WP" + std::to_string(p);
    }
}

bool CWaypointList::ReadSettings()
{
    int size = 0;
    if (!ReadDatabaseSettings(kSettingsOwner, name, size)) {
        name.clear();
        symbolSize = 2;
        return false;
    }
    symbolSize = (size < 0 || size > 4) ? 2 : size;
    return true;
}

bool CWaypointList::WriteSettings() const { return WriteDatabaseSettings(kSettingsOwner, name, symbolSize); }

// An empty name is not saved, so the settings keep the last database name.
void CWaypointList::SetFileName(const std::string& fileName)
{
    name = fileName;
    if (!name.empty())
        SayIfSettingsNotSaved("waypoint database settings", [&] { return WriteSettings(); });
}

std::string CWaypointList::GetDatabasePath() const { return Folder().PathOf(name, "WPT"); }

int CWaypointList::Read(const char* path) { return ReadDatabaseOrText<CWaypointFile>(path, GetDatabasePath(), *this); }

int CWaypointList::Write(const char* path) const { return WriteDatabaseOrText<CWaypointFile>(path, GetDatabasePath(), *this); }

// Gives 0 and leaves `path` alone when there is nothing to export. Otherwise `path` is set before
// saving, so the caller can name the file even when the save fails.
int CWaypointList::ExportToCSV(std::string* path) const
{
    const std::vector<const CWaypoint*> stored = Stored();
    if (stored.empty())
        return 0;
    const std::string file = GetMyOutputFolder() + platform::SafeFileNameComponent(name) + ".CSV";
    if (path)
        *path = file;
    std::string bytes;
    for (const CWaypoint* w : stored)
        bytes += FormatWaypointCsvLine(*w);
    bool refused = false;
    return SaveCsvFile(file, bytes, &refused) ? 1 : refused ? routes::kFileRefused : kFileCannotOpen;
}

void MakeWaypointDatabaseName(std::string& out) { out = MakeNumberedDatabaseName(GetWaypointsFolder(), "WPT", "WDB"); }

void SetWaypointDatabaseFolder(const std::string& folder) { Folder().Set(folder); }
std::string GetWaypointDatabaseFolder() { return Folder().Get(); }

CWaypointList& GetWaypointList()
{
    static CWaypointList list;
    return list;
}
