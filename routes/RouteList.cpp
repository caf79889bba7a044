#include "routes/RouteList.h"

#include <mutex>
#include <new>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "platform/Files.h"
#include "routes/RouteFile.h"
#include "routes/WaypointList.h"

namespace {

constexpr const char* kSettingsOwner = "Route File";

std::mutex& FolderMutex()
{
    static std::mutex m;
    return m;
}
std::string& FolderText()
{
    static std::string folder;
    return folder;
}

// An index that follows its item when item `removed` goes.
int FollowRemoval(int index, int removed)
{
    if (index == removed)
        return -1;
    return index > removed ? index - 1 : index;
}

}  // namespace

CRoute* CRouteList::GetAt(int i) const
{
    if (i < 1 || i > count)
        return nullptr;
    return items[static_cast<std::size_t>(i - 1)].get();
}

int CRouteList::Add(const CRoute& route)
{
    try {
        auto copy = std::make_unique<CRoute>();
        if (copy->Copy(route) != 1)
            return -1;
        items.push_back(std::move(copy));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    ++count;
    return 1;
}

int CRouteList::Append(std::unique_ptr<CRoute> route)
{
    if (!route)
        return -1;
    try {
        items.push_back(std::move(route));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    ++count;
    return 1;
}

int CRouteList::SetAt(const CRoute& route, int i)
{
    CRoute* item = GetAt(i);
    if (!item)
        return 0;
    return item->Copy(route) == 1 ? 1 : -1;
}

int CRouteList::RemoveAt(int i)
{
    if (i < 1 || i > count)
        return 0;
    items.erase(items.begin() + (i - 1));
    --count;
    activeIndex = FollowRemoval(activeIndex, i);
    editIndex = FollowRemoval(editIndex, i);
    return 1;
}

int CRouteList::RemoveLast(int n)
{
    if (count == 0)
        return 0;
    if (n >= count) {
        RemoveAll();
        return 1;
    }
    if (n <= 0)
        return 1;
    items.resize(static_cast<std::size_t>(count - n));
    count -= n;
    if (activeIndex > count)
        activeIndex = -1;
    if (editIndex > count)
        editIndex = -1;
    return 1;
}

void CRouteList::RemoveAll()
{
    items.clear();
    count = 0;
    activeIndex = -1;
    editIndex = -1;
}

void CRouteList::MakeDefaultRouteName(std::string& out) const
{
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const auto& r : items)
        names.push_back(r->name);
    out = FirstFreeNumberedName("R", count + 1, names);
}

void CRouteList::RebuildAllPens()
{
    for (auto& r : items)
        r->RebuildPens();
}

bool CRouteList::ReadSettings()
{
    CConfigFile file;
    if (!file.OpenForRead(kSettingsOwner)) {
        name.clear();
        return false;
    }
    name = file.ReadText();
    symbolSize = file.ReadShort(0);
    file.Close();
    return true;
}

bool CRouteList::WriteSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsOwner))
        return false;
    file.WriteText("File Name", name);
    file.WriteShort("Symbol Size", static_cast<std::int16_t>(symbolSize));
    return file.Close();
}

void CRouteList::SetFileName(const std::string& fileName)
{
    name = fileName;
    if (!name.empty())
        WriteSettings();
}

std::string CRouteList::GetDatabasePath() const
{
    if (name.empty())
        return {};
    return GetRouteDatabaseFolder() + platform::SafeFileNameComponent(name) + ".RTE";
}

int CRouteList::Read(const char* path)
{
    CRouteFile file;
    if (path)
        return file.ImportText(path, *this);
    if (name.empty())
        return 0;
    return file.ReadDatabase(GetDatabasePath(), *this);
}

int CRouteList::Write(const char* path) const
{
    CRouteFile file;
    if (path)
        return file.ExportText(path, *this);
    if (name.empty())
        return 0;
    return file.WriteDatabase(GetDatabasePath(), *this);
}

void MakeRouteDatabaseName(std::string& out) { out = MakeNumberedDatabaseName(GetRoutesFolder(), "RTE", "RDB"); }

void SetRouteDatabaseFolder(const std::string& folder)
{
    std::lock_guard lock(FolderMutex());
    FolderText() = folder;
}

std::string GetRouteDatabaseFolder()
{
    std::lock_guard lock(FolderMutex());
    return FolderText();
}

CRouteList& GetRouteList()
{
    static CRouteList list;
    return list;
}
