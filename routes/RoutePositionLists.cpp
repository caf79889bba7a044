/*
 * Keeps the loaded route position lists in step with the list file that names them. Load fills the
 * vector and missingPaths from that file, then saves what remains. AddFile and RemoveAt change
 * memory only, so their changes reach the disk at the next Save or in the destructor, which
 * compares Paths() with lastSaved_.
 */
#include "routes/RoutePositionLists.h"

#include <filesystem>
#include <system_error>

#include "foundation/ConfigFile.h"
#include "foundation/SettingsSaves.h"

namespace {
constexpr const char* kSectionName = "Route Position Lists";

bool FileExists(const std::string& path)
{
    // An error while asking counts as not there, so Load keeps the path instead of dropping it.
    std::error_code error;
    return std::filesystem::exists(path, error) && !error;
}
}  // namespace

CRPLList::~CRPLList()
{
    // Nobody is left to say a failure: a change not saved yet is noted for whoever records
    // the saves (platform::FailedSaveRecord).
    if (!saveTried_ || Paths() != lastSaved_)
        static_cast<void>(Save());
}

bool CRPLList::Load()
{
    RemoveAll();
    missingPaths.clear();
    std::vector<std::string> paths;
    {
        // The scope destroys the reader before Save below opens the same file for writing.
        CConfigFile file;
        if (!file.OpenForRead(kListFileName, kListFileExtension))
            return false;
        file.ReadSection(paths);
    }
    for (const std::string& path : paths) {
        auto list = std::make_unique<CRPL>();
        WholeRead read = WholeRead::Failed;
        if (list->Read(path, &read))
            push_back(std::move(list));
        else if (read == WholeRead::Refused || !FileExists(path))
            missingPaths.push_back(path);
    }
    SayIfSettingsNotSaved("list of route position lists", [&] { return Save(); });
    return !paths.empty() && !empty();
}

std::vector<std::string> CRPLList::Paths() const
{
    std::vector<std::string> paths;
    for (const auto& list : *this)
        paths.push_back(list->path);
    // Kept paths go last: a file naming A, missing B, C is saved as A, C, B.
    paths.insert(paths.end(), missingPaths.begin(), missingPaths.end());
    return paths;
}

bool CRPLList::Save() const
{
    const std::vector<std::string> paths = Paths();
    // Noted before the file is opened, so the destructor doesn't repeat a failed save unless the
    // paths have changed since.
    lastSaved_ = paths;
    saveTried_ = true;
    CConfigFile file;
    if (!file.OpenForWrite(kListFileName, kListFileExtension))
        return false;
    file.WriteSection(kSectionName, paths);
    return file.Close();
}

CRPL* CRPLList::FindPath(const std::string& path) const
{
    for (const auto& list : *this)
        if (list->path == path)
            return list.get();
    return nullptr;
}

bool CRPLList::AddFile(const std::string& path, WholeRead* result)
{
    if (result)
        *result = WholeRead::Read;
    if (FindPath(path))
        return false;
    auto list = std::make_unique<CRPL>();
    if (!list->Read(path, result))
        return false;
    // Otherwise Paths() would name the file twice, and the next Load would load it twice.
    std::erase(missingPaths, path);
    push_back(std::move(list));
    return true;
}

bool CRPLList::RemoveAt(int i)
{
    if (i < 0 || i >= static_cast<int>(size()))
        return false;
    // Destroys the list, so pointers to it from FindPath dangle, and later lists move down one
    // index.
    erase(begin() + i);
    return true;
}
