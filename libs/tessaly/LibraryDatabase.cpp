#include "libs/tessaly/LibraryDatabase.h"

#include <cstdio>

#include "foundation/ConfigFile.h"
#include "foundation/FileHelpers.h"
#include "foundation/TextHelpers.h"
#include "platform/Files.h"
#include "libs/tessaly/TextTrim.h"
#include "routes/DatabaseBytes.h"

namespace tessaly {

namespace {

// No list a person keeps comes near this; a larger file is not one of ours.
constexpr std::size_t kMaxListBytes = std::size_t(64) << 20;

}  // namespace

bool ReadListFile(const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    const std::string found = platform::FindIgnoringCase(path).value_or(path);
    std::string bytes;
    if (!routes::ReadWholeFile(found, bytes, kMaxListBytes))
        return false;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    return true;
}

bool WriteListFile(const std::string& path, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    return platform::SaveFileAtomically(path, bytes);
}

std::string FirstFreeName(std::string_view prefix, int first, const std::vector<std::string>& taken,
                          bool ignoreCase)
{
    for (int n = first;; ++n) {
        const std::string candidate = std::string(prefix) + std::to_string(n);
        bool used = false;
        for (const std::string& title : taken)
            used = used || (ignoreCase ? EqualsNoCase(title, candidate) : title == candidate);
        if (!used)
            return candidate;
    }
}

std::string UniqueFileTitle(std::string_view wanted, std::vector<std::string>& taken)
{
    const std::string safe = platform::SafeFileNameComponent(wanted);
    std::string title = safe;
    for (int n = 2;; ++n) {
        bool used = false;
        for (const std::string& t : taken)
            used = used || EqualsNoCase(t, title);
        if (!used)
            break;
        title = safe + "(" + std::to_string(n) + ")";
    }
    taken.push_back(title);
    return title;
}

std::string CutToField(std::string text, std::size_t size)
{
    if (text.size() > size)
        text.resize(size);
    return text;
}

std::string CleanTypedName(const std::string& typed)
{
    const std::string trimmed = TrimCopy(typed);
    return trimmed.empty() ? std::string() : platform::SafeFileNameComponent(trimmed);
}

std::vector<std::string> ListFolderTitles(const std::string& folder, std::string_view extension)
{
    std::vector<std::string> titles;
    ListFolderFiles(folder, extension, titles);
    return titles;
}

bool ContainsNoCase(const std::vector<std::string>& titles, std::string_view name)
{
    for (const std::string& title : titles) {
        if (EqualsNoCase(title, name))
            return true;
    }
    return false;
}

KeepSettingsFile::KeepSettingsFile(std::string_view owner)
{
    CConfigFile config;
    path_ = config.MakeFilePath(owner);
    existed_ = routes::ReadWholeFile(path_, bytes_);
}

KeepSettingsFile::~KeepSettingsFile()
{
    if (existed_)
        platform::SaveFileAtomically(path_, bytes_);
    else
        std::remove(path_.c_str());
}

}  // namespace tessaly
