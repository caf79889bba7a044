#include "platform/UserFolders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace platform {
namespace {

std::string Home()
{
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/tmp";
}

// Reads one entry of the user-dirs file: a line KEY="$HOME/Folder" or KEY="/abs/Folder".
std::string UserDir(std::string_view key, const char* fallbackName)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string file =
        (config && *config ? std::string(config) : Home() + "/.config") + "/user-dirs.dirs";
    // The file is a few lines written by the desktop (xdg-user-dirs), well within its first
    // 64 KiB; nothing past them is read.
    constexpr std::streamsize kMostBytes = 64 * 1024;
    std::ifstream in(file, std::ios::binary);  // read-bounded: the desktop's own small list, no more than its first 64 KiB read
    std::string head(static_cast<std::size_t>(kMostBytes), '\0');
    in.read(head.data(), kMostBytes);
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::istringstream lines(std::move(head));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, key.size(), key) != 0 || line.size() <= key.size() ||
            line[key.size()] != '=')
            continue;
        std::string value = line.substr(key.size() + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0)
            value = Home() + value.substr(5);
        while (value.size() > 1 && value.back() == '/')
            value.pop_back();
        if (!value.empty() && value.front() == '/')
            return value;
    }
    return Home() + "/" + fallbackName;
}

}  // namespace

std::string UserDocumentsFolder()
{
    return UserDir("XDG_DOCUMENTS_DIR", "Documents");
}

std::string UserPicturesFolder()
{
    return UserDir("XDG_PICTURES_DIR", "Pictures");
}

}  // namespace platform
