#include "platform/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // 64 KiB; nothing past them is read. A pipe or device in its place is not read at all (a
    // pipe no program writes would hold the start for ever): the usual folders are taken.
    constexpr std::size_t kMostBytes = 64 * 1024;
    std::string head;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // read-bounded: the desktop's own small list, no more than its first 64 KiB read, and only from a file
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        head.resize(kMostBytes);
        std::size_t got = 0;
        while (got < kMostBytes) {
            const ssize_t n = ::read(fd, head.data() + got, kMostBytes - got);
            if (n > 0)
                got += static_cast<std::size_t>(n);
            else if (n == 0 || errno != EINTR)
                break;
        }
        head.resize(got);
    }
    if (fd >= 0)
        ::close(fd);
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
