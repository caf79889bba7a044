#include "platform/Files.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

std::string TemporaryNameBeside(const std::string& path)
{
    static thread_local std::mt19937_64 gen{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".tmp%016llx", static_cast<unsigned long long>(gen()));
    return path + suffix;
}

}  // namespace

bool SaveFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& writer)
{
    const std::string temp = TemporaryNameBeside(path);
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file)
        return false;
    // The new copy keeps the old one's permissions: a settings file the user made private
    // stays private after the next save.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0)
        ::fchmod(::fileno(file), old.st_mode & 07777);
    bool ok = writer(file);
    ok = (std::fflush(file) == 0) && ok;
    ok = ok && ::fsync(::fileno(file)) == 0;
    ok = (std::fclose(file) == 0) && ok;
    if (ok)
        ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const fs::path folder = fs::path(path).parent_path();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool SaveFileAtomically(const std::string& path, std::string_view bytes)
{
    return SaveFileAtomically(path, [bytes](std::FILE* file) {
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    });
}

std::optional<std::string> FindIgnoringCase(const std::string& path)
{
    std::error_code ec;
    if (fs::exists(path, ec))
        return path;
    fs::path p(path);
    fs::path built = p.is_absolute() ? p.root_path() : fs::path(".");
    bool relative = !p.is_absolute();
    for (const auto& part : p.relative_path()) {
        if (part.empty())
            continue;
        fs::path exact = built / part;
        if (fs::exists(exact, ec)) {
            built = exact;
            continue;
        }
        const std::string want = part.string();
        // When several entries differ only in letter case, the first in name order is taken,
        // so the answer does not depend on the order the folder lists its entries in.
        std::optional<fs::path> match;
        for (const auto& entry : fs::directory_iterator(built, ec)) {
            const std::string have = entry.path().filename().string();
            if (have.size() != want.size())
                continue;
            bool same = true;
            for (size_t i = 0; i < have.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(have[i])) ==
                       std::tolower(static_cast<unsigned char>(want[i]));
            if (same && (!match || entry.path().filename() < match->filename()))
                match = entry.path();
        }
        if (!match)
            return std::nullopt;
        built = *match;
    }
    std::string result = built.lexically_normal().string();
    if (relative && result.rfind("./", 0) == 0)
        result.erase(0, 2);
    if (!path.empty() && path.back() == '/' && (result.empty() || result.back() != '/'))
        result += '/';
    return result;
}

std::string SafeFileNameComponent(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (unsigned char c : name) {
        const bool bad = c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' ||
                         c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
        out += bad ? '_' : static_cast<char>(c);
    }
    if (out.find_first_not_of('.') == std::string::npos)
        out.assign(1, '_');
    return out;
}

}  // namespace platform
