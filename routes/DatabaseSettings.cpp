/*
 * Stores the open database's name and symbol size, and works out where database files lie and what
 * new ones are called. DatabaseFolder guards the shared folder text with a mutex and builds paths
 * through DatabaseFilePath. Default names come from counting the files already in a folder.
 */
#include "routes/DatabaseSettings.h"

#include "foundation/ConfigFile.h"
#include "foundation/FileHelpers.h"
#include "platform/Files.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

bool ReadDatabaseSettings(const char* owner, std::string& name, int& symbolSize)
{
    CConfigFile file;
    if (!file.OpenForRead(owner))
        return false;
    // Read without labels, so the order must match the one WriteDatabaseSettings writes: name,
    // then size.
    name = file.ReadText();
    symbolSize = file.ReadShort(0);
    return true;
}

bool WriteDatabaseSettings(const char* owner, const std::string& name, int symbolSize)
{
    CConfigFile file;
    if (!file.OpenForWrite(owner))
        return false;
    file.WriteText("File Name", name);
    file.WriteShort("Symbol Size", static_cast<std::int16_t>(symbolSize));
    return file.Close();
}

void DatabaseFolder::Set(const std::string& folder)
{
    std::lock_guard lock(mutex_);
    folder_ = folder;
}

std::string DatabaseFolder::Get() const
{
    // The copy is made under the lock, so a later Set cannot alter what the caller holds.
    std::lock_guard lock(mutex_);
    return folder_;
}

std::string DatabaseFilePath(const std::string& folder, const std::string& name, std::string_view extension)
{
    const std::string title = platform::SafeFileNameComponent(name);
    const std::string path = folder + title + "." + std::string(extension);
    std::error_code error;
    // symlink_status does not follow links, so even a link whose target is gone counts as present.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return path;
    // Only the extension may differ: a title in other letters is another database's.
    const std::optional<std::string> found = platform::FindIgnoringCase(path);
    // For "Trip.WPT" this accepts "Trip.wpt" but not "TRIP.wpt".
    if (found && std::filesystem::path(*found).filename().string().starts_with(title + "."))
        return *found;
    return path;
}

std::string DatabaseFolder::PathOf(const std::string& name, const char* extension) const
{
    if (name.empty())
        return {};
    return DatabaseFilePath(Get(), name, extension);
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

std::string MakeNumberedDatabaseName(const std::string& folder, const char* extension, const std::string& prefix)
{
    std::vector<std::string> titles;
    const int files = ListFolderFiles(folder, extension, titles);
    if (files <= 0)
        return prefix + "1";
    // Starting past the count can leave gaps: with titles 1 and 3 taken, the search starts at 3
    // and gives 4, not 2.
    return FirstFreeNumberedName(prefix, files + 1, titles);
}
