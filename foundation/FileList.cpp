#include "foundation/FileList.h"

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "platform/Drives.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include <sys/stat.h>

namespace {

bool StoredFileExists(const std::string& stored)
{
    const auto local = platform::TranslateStoredPath(stored);
    return local && platform::FindIgnoringCase(*local).has_value();
}

// Bytes from the current position to the end of a regular file; -1 when unknown (a pipe).
long long BytesLeft(std::FILE* file)
{
    struct stat info {};
    const long long position = ::ftello(file);
    if (position < 0 || ::fstat(::fileno(file), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return std::max<long long>(0, static_cast<long long>(info.st_size) - position);
}

}  // namespace

CFileList::CFileList() : folder(GetDocumentsFolder()) {}

CFileList::~CFileList()
{
    clear();
}

int CFileList::Load(std::string_view settingsName)
{
    name = settingsName;
    clear();
    CConfigFile config;
    if (config.OpenForRead(name, "FLS")) {
        std::vector<std::string> entries;
        config.ReadSection(entries);
        // An entry listed again is the same file (compared as stored, as adding compares):
        // the owner would read it once more for each repetition.
        std::unordered_set<std::string> seen;
        for (std::string& entry : entries)
            if (seen.insert(entry).second)
                push_back(std::move(entry));
    }
    std::erase_if(*this, [](const std::string& entry) { return !StoredFileExists(entry); });
    if (!empty())
        folder = GetFolderOfEntry(size() - 1);
    return static_cast<int>(size());
}

void CFileList::AddFileType(std::string_view extensionOrName)
{
    std::string type(extensionOrName);
    const auto dot = type.find_last_of('.');
    if (dot != std::string::npos)
        type.erase(0, dot + 1);
    if (extensionOrName.empty() || type == "*") {
        fileTypes.clear();
        return;
    }
    fileTypes.push_back("*." + type);
}

std::string CFileList::GetFolderOfEntry(std::size_t index) const
{
    const std::string& path = at(index);
    const auto slash = path.find_last_of("\\/");
    return slash != std::string::npos && slash > 0 ? path.substr(0, slash) : path;
}

std::string CFileList::ReadScrambledString(std::FILE* file)
{
    unsigned char prefix[4];
    if (std::fread(prefix, 1, sizeof prefix, file) != sizeof prefix)
        return {};
    const std::uint32_t length = prefix[0] | (prefix[1] << 8) | (prefix[2] << 16) |
                                 (static_cast<std::uint32_t>(prefix[3]) << 24);
    if (length == 0)
        return {};
    const long long left = BytesLeft(file);
    if (left >= 0 && length > left) {
        // A short read: move to the end as reading would have, without the allocation.
        std::fseek(file, 0, SEEK_END);
        std::fgetc(file);
        return {};
    }
    // Where the size is unknown the bytes are taken in pieces, so memory follows what the
    // file really holds rather than what its length field claims.
    std::string text;
    char chunk[65536];
    while (text.size() < length) {
        const std::size_t want = std::min<std::size_t>(sizeof chunk, length - text.size());
        const std::size_t got = std::fread(chunk, 1, want, file);
        text.append(chunk, got);
        if (got != want)
            return {};
    }
    for (char& c : text)
        c = static_cast<char>(~static_cast<unsigned char>(c));
    const auto end = text.find('\0');
    if (end != std::string::npos)
        text.erase(end);
    return text;
}
