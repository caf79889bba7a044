#include "routes/WaypointList.h"

#include <mutex>
#include <new>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "platform/Files.h"
#include "routes/WaypointFile.h"

namespace {

constexpr const char* kSettingsOwner = "Waypoint File";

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

}  // namespace

CWaypoint* CWaypointList::GetAt(int i) const
{
    if (i < 1 || i > count)
        return nullptr;
    return items[static_cast<std::size_t>(i - 1)].get();
}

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
    if (i < 1 || i > count)
        return 0;
    items.erase(items.begin() + (i - 1));
    --count;
    for (int k = i; k <= count; ++k)
        items[static_cast<std::size_t>(k - 1)]->index = k;
    if (activeIndex == i)
        activeIndex = -1;
    else if (activeIndex > i)
        --activeIndex;
    return 1;
}

int CWaypointList::RemoveLast(int n)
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
    return 1;
}

void CWaypointList::RemoveAll()
{
    items.clear();
    count = 0;
    activeIndex = -1;
}

int CWaypointList::Move(int from, int to)
{
    if (!GetAt(from) || !GetAt(to))
        return 0;
    auto moving = std::move(items[static_cast<std::size_t>(from - 1)]);
    items.erase(items.begin() + (from - 1));
    items.insert(items.begin() + (to - 1), std::move(moving));
    for (int k = 1; k <= count; ++k)
        items[static_cast<std::size_t>(k - 1)]->index = k;
    if (activeIndex == from)
        activeIndex = to;
    else if (from < activeIndex && activeIndex <= to)
        --activeIndex;
    else if (to <= activeIndex && activeIndex < from)
        ++activeIndex;
    return 1;
}

CWaypoint* CWaypointList::GetActiveWaypoint() const { return GetAt(activeIndex); }

void CWaypointList::SetActiveWaypoint(int i)
{
    if (CWaypoint* previous = GetAt(activeIndex))
        previous->SetActive(false);
    activeIndex = i;
    if (CWaypoint* next = GetAt(i))
        next->SetActive(true);
}

std::string FirstFreeNumberedName(const std::string& prefix, int start, const std::vector<std::string>& taken)
{
    for (int n = start;; ++n) {
        std::string candidate = prefix + std::to_string(n);
        bool used = false;
        for (const auto& t : taken)
            if (t == candidate) {
                used = true;
                break;
            }
        if (!used)
            return candidate;
    }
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
        if (w.name.size() >= 3 && w.name.compare(0, 2, "WP") == 0 && w.name[2] >= '0' && w.name[2] <= '9')
            w.name = "WP" + std::to_string(p);
    }
}

bool CWaypointList::ReadSettings()
{
    CConfigFile file;
    if (!file.OpenForRead(kSettingsOwner)) {
        name.clear();
        symbolSize = 2;
        return false;
    }
    name = file.ReadText();
    symbolSize = file.ReadShort(0);
    if (symbolSize < 0 || symbolSize > 4)
        symbolSize = 2;
    file.Close();
    return true;
}

bool CWaypointList::WriteSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsOwner))
        return false;
    file.WriteText("File Name", name);
    file.WriteShort("Symbol Size", static_cast<std::int16_t>(symbolSize));
    return file.Close();
}

void CWaypointList::SetFileName(const std::string& fileName)
{
    name = fileName;
    if (!name.empty())
        WriteSettings();
}

std::string CWaypointList::GetDatabasePath() const
{
    if (name.empty())
        return {};
    return GetWaypointDatabaseFolder() + platform::SafeFileNameComponent(name) + ".WPT";
}

int CWaypointList::Read(const char* path)
{
    CWaypointFile file;
    if (path)
        return file.ImportText(path, *this);
    if (name.empty())
        return 0;
    return file.ReadDatabase(GetDatabasePath(), *this);
}

int CWaypointList::Write(const char* path) const
{
    CWaypointFile file;
    if (path)
        return file.ExportText(path, *this);
    if (name.empty())
        return 0;
    return file.WriteDatabase(GetDatabasePath(), *this);
}

int CWaypointList::ExportToCSV(std::string* path) const
{
    if (count == 0)
        return 0;
    const std::string file = GetMyOutputFolder() + platform::SafeFileNameComponent(name) + ".CSV";
    if (path)
        *path = file;
    std::string bytes;
    for (const auto& w : items)
        bytes += FormatWaypointCsvLine(*w);
    return platform::SaveFileAtomically(file, bytes) ? 1 : kFileCannotOpen;
}

std::string MakeNumberedDatabaseName(const std::string& folder, const char* extension, const std::string& prefix)
{
    std::vector<std::string> titles;
    const int files = ListFolderFiles(folder, extension, titles);
    if (files <= 0)
        return prefix + "1";
    return FirstFreeNumberedName(prefix, files + 1, titles);
}

void MakeWaypointDatabaseName(std::string& out) { out = MakeNumberedDatabaseName(GetWaypointsFolder(), "WPT", "WDB"); }

void SetWaypointDatabaseFolder(const std::string& folder)
{
    std::lock_guard lock(FolderMutex());
    FolderText() = folder;
}

std::string GetWaypointDatabaseFolder()
{
    std::lock_guard lock(FolderMutex());
    return FolderText();
}

CWaypointList& GetWaypointList()
{
    static CWaypointList list;
    return list;
}
