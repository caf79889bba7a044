/*
 * Keeps the routes in a vector of owning pointers with a separate count beside it, and leaves
 * index checks, erasing and file formats to shared helpers. Both must change together, since
 * lookups and removals are given the two. Every removal announces the routes while they still
 * exist and only then erases them. File access without a path goes to a location built from the
 * database folder and the current name.
 */
#include "routes/RouteList.h"

#include <new>

#include "foundation/DataFolders.h"
#include "routes/DatabaseSettings.h"
#include "routes/OwnedList.h"
#include "routes/RouteFile.h"
#include "foundation/SettingsSaves.h"

namespace {

constexpr const char* kSettingsOwner = "Route File";

// Built on first use, so the folder can be set or asked for during static initialization too.
DatabaseFolder& Folder()
{
    static DatabaseFolder folder;
    return folder;
}


}  // namespace

CRoute* CRouteList::GetAt(int i) const { return routes::OwnedAt(items, count, i); }

int CRouteList::Add(const CRoute& route)
{
    try {
        auto copy = std::make_unique<CRoute>();
        if (copy->Copy(route) != 1)
            return -1;
        // The route gets the address of the list's handler, so a handler set later also reaches
        // routes already held.
        copy->SetDepartureHandler(&departureHandler_);
        items.push_back(std::move(copy));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // Counted only after the insertion succeeded, so a failed allocation leaves count and items in
    // step.
    ++count;
    return 1;
}

// The route is taken by value: on failure it is destroyed here, not handed back to the caller.
int CRouteList::Append(std::unique_ptr<CRoute> route)
{
    if (!route)
        return -1;
    try {
        route->SetDepartureHandler(&departureHandler_);
        items.push_back(std::move(route));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    ++count;
    return 1;
}

// Returns 0 when there is no route i and -1 when the copy fails.
int CRouteList::SetAt(const CRoute& route, int i)
{
    CRoute* item = GetAt(i);
    if (!item)
        return 0;
    // The route stays; its points are made anew, and the route names the old ones as they go.
    return item->Copy(route) == 1 ? 1 : -1;
}

int CRouteList::RemoveAt(int i)
{
    // The range is zero-based with its end excluded: i = 3 announces items[2] alone.
    if (GetAt(i))
        routes::AnnounceDepartures(departureHandler_, items, i - 1, i, &ListDepartures::routes);
    return routes::RemoveOwnedAt(items, count, i, {&activeIndex, &editIndex}) ? 1 : 0;
}

int CRouteList::RemoveLast(int n)
{
    routes::AnnounceLastDepartures(departureHandler_, items, count, n, &ListDepartures::routes);
    return routes::RemoveLastOwned(items, count, n, {&activeIndex, &editIndex});
}

void CRouteList::RemoveAll()
{
    routes::AnnounceDepartures(departureHandler_, items, 0, count, &ListDepartures::routes);
    routes::RemoveAllOwned(items, count, {&activeIndex, &editIndex});
}

void CRouteList::ReplaceAll(CRouteList&& fresh)
{
    RemoveAll();
    routes::TakeOwned(items, count, fresh.items, fresh.count);
    // The routes taken over may still point to the handler inside `fresh`, which can be destroyed
    // before them.
    for (auto& route : items)
        route->SetDepartureHandler(&departureHandler_);
}

void CRouteList::MakeDefaultRouteName(std::string& out) const
{
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const auto& r : items)
        names.push_back(r->name);
    // With three routes the search starts at R4, which may be taken if earlier routes were
    // removed.
    out = FirstFreeNumberedName("R", count + 1, names);
}

void CRouteList::RebuildAllPens()
{
    for (auto& r : items)
        r->RebuildPens();
}

bool CRouteList::ReadSettings()
{
    if (!ReadDatabaseSettings(kSettingsOwner, name, symbolSize)) {
        name.clear();
        return false;
    }
    return true;
}

bool CRouteList::WriteSettings() const { return WriteDatabaseSettings(kSettingsOwner, name, symbolSize); }

void CRouteList::SetFileName(const std::string& fileName)
{
    name = fileName;
    // An empty name changes only this object; the stored settings keep the previous one.
    if (!name.empty())
        SayIfSettingsNotSaved("route database settings", [&] { return WriteSettings(); });
}

std::string CRouteList::GetDatabasePath() const { return Folder().PathOf(name, "RTE"); }

int CRouteList::Read(const char* path) { return ReadDatabaseOrText<CRouteFile>(path, GetDatabasePath(), *this); }

int CRouteList::Write(const char* path) const { return WriteDatabaseOrText<CRouteFile>(path, GetDatabasePath(), *this); }

void MakeRouteDatabaseName(std::string& out) { out = MakeNumberedDatabaseName(GetRoutesFolder(), "RTE", "RDB"); }

void SetRouteDatabaseFolder(const std::string& folder) { Folder().Set(folder); }
std::string GetRouteDatabaseFolder() { return Folder().Get(); }

CRouteList& GetRouteList()
{
    static CRouteList list;
    return list;
}
