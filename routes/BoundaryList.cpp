/*
 * Holds boundaries in order, owns them, and hands file work to CBoundaryFile. Callers count from 1
 * while the vector counts from 0, and count must stay equal to the vector's size, so both change
 * together. Removals announce the items to the departure handler while these still exist and only
 * then free them. The database path joins a folder shared by all lists with the list's own name,
 * which is kept in a settings file.
 */
#include "routes/BoundaryList.h"
#include "foundation/CsvFileLimit.h"

#include <new>

#include "foundation/ConfigFile.h"
#include "foundation/SettingsSaves.h"
#include "foundation/DataFolders.h"
#include "platform/Files.h"
#include "routes/BoundaryFile.h"
#include "routes/DatabaseSettings.h"
#include "routes/OwnedList.h"
#include "routes/WaypointFile.h"

namespace {

constexpr const char* kSettingsOwner = "Boundary File";

// Created at the first call, so it can be used however early that comes.
DatabaseFolder& Folder()
{
    static DatabaseFolder folder;
    return folder;
}

}  // namespace

CBoundary* CBoundaryList::GetAt(int i) const { return routes::OwnedAt(items, count, i); }

int CBoundaryList::Add(const CBoundary& boundary)
{
    try {
        items.push_back(std::make_unique<CBoundary>(boundary));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // Reached only after push_back succeeded, so a failed allocation leaves count and items in
    // step.
    ++count;
    return 1;
}

int CBoundaryList::Append(std::unique_ptr<CBoundary> boundary)
{
    // A null item must not get in: HasName, FindContaining and others dereference items unchecked.
    if (!boundary)
        return -1;
    try {
        items.push_back(std::move(boundary));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    ++count;
    return 1;
}

int CBoundaryList::RemoveAt(int i)
{
    // The announcement covers the zero-based range from i - 1 up to but not including i, and must
    // precede the removal, which frees the object.
    if (GetAt(i))
        routes::AnnounceDepartures(departureHandler_, items, i - 1, i, &ListDepartures::boundaries);
    if (!routes::RemoveOwnedAt(items, count, i, {&editIndex}))
        return 0;
    // Position i now holds the item that followed the removed one. After removing 2 from BNDRY1,
    // BNDRY2, Harbour, BNDRY4, the loop leaves Harbour alone at 2 and turns BNDRY4 into BNDRY3.
    for (int k = i; k <= count; ++k) {
        std::string& text = items[static_cast<std::size_t>(k - 1)]->name;
        // The length test guards text[5]. Whatever follows the first digit is dropped, so "BNDRY4
        // north" at position 3 becomes "BNDRY3".
        if (text.size() >= 6 && text.compare(0, 5, "BNDRY") == 0 && text[5] >= '0' && text[5] <= '9')
            text = "BNDRY" + std::to_string(k);
    }
    return 1;
}

void CBoundaryList::RemoveAll()
{
    routes::AnnounceDepartures(departureHandler_, items, 0, count, &ListDepartures::boundaries);
    routes::RemoveAllOwned(items, count, {&editIndex});
}

void CBoundaryList::ReplaceAll(CBoundaryList&& fresh)
{
    // The old items must be announced and freed before the new ones move in.
    RemoveAll();
    routes::TakeOwned(items, count, fresh.items, fresh.count);
}

bool CBoundaryList::HasName(const std::string& text) const
{
    for (const auto& b : items)
        if (b->name == text)
            return true;
    return false;
}

void CBoundaryList::MakeDefaultBoundaryName(std::string& out) const
{
    std::vector<std::string> taken;
    for (const auto& b : items)
        taken.push_back(b->name);
    // With two boundaries named A and BNDRY3, the search starts at 3, finds it taken and gives
    // BNDRY4.
    out = FirstFreeNumberedName("BNDRY", count + 1, taken);
}

int CBoundaryList::FindContaining(const tagXY& position) const
{
    // Where boundaries overlap, the one earliest in the list wins.
    for (int i = 1; i <= count; ++i)
        if (items[static_cast<std::size_t>(i - 1)]->Contains(position))
            return i;
    return 0;
}

std::string CBoundaryList::GetDatabasePath() const { return Folder().PathOf(name, "BDY"); }

int CBoundaryList::Read(const char* path) { return ReadDatabaseOrText<CBoundaryFile>(path, GetDatabasePath(), *this); }

int CBoundaryList::Write(const char* path) const
{
    return WriteDatabaseOrText<CBoundaryFile>(path, GetDatabasePath(), *this);
}

bool CBoundaryList::ReadFileName()
{
    CConfigFile file;
    if (!file.OpenForRead(kSettingsOwner)) {
        name.clear();
        return false;
    }
    name = file.ReadText();
    return true;
}

void CBoundaryList::SetFileName(const std::string& fileName)
{
    // Set before the settings are opened, so the list uses the new name even when they cannot be
    // written.
    name = fileName;
    if (name.empty()) {
        CConfigFile file;
        file.Remove(kSettingsOwner);
        return;
    }
    CConfigFile file;
    if (file.OpenForWrite(kSettingsOwner)) {
        file.WriteText("File Name", name);
        CloseSettings(file);
    }
}

int CBoundaryList::ExportCsv(std::vector<std::string>* paths, int* refused) const
{
    int written = 0;
    if (refused)
        *refused = 0;
    const std::string folder = GetMyOutputFolder();
    for (const auto& b : items) {
        if (!b->IsStored())
            continue;
        // The two names are joined before being made a file-name component, so a separator in
        // either is dealt with; folder and extension stay outside that step.
        const std::string path = folder + platform::SafeFileNameComponent(name + "_" + b->name) + ".CSV";
        std::string bytes;
        for (const auto& mark : b->StoredMarks())
            bytes += FormatPositionCsvLine(mark.name, mark.position);
        bool tooLarge = false;
        if (!SaveCsvFile(path, bytes, &tooLarge)) {
            // Other failures are skipped without being counted, so refused can be less than the
            // number of files missing.
            if (tooLarge && refused)
                ++*refused;
            continue;
        }
        ++written;
        if (paths)
            paths->push_back(path);
    }
    return written;
}

void MakeBoundaryDatabaseName(std::string& out) { out = MakeNumberedDatabaseName(GetBoundariesFolder(), "BDY", "BDB"); }

void SetBoundaryFolder(const std::string& folder) { Folder().Set(folder); }
std::string GetBoundaryFolder() { return Folder().Get(); }

CBoundaryList& GetBoundaryList()
{
    static CBoundaryList list;
    return list;
}
