/*
 * Maps drive letters onto folders named by environment variables and rewrites stored paths to
 * match. TranslateStoredPath takes off the letter and asks DriveRoot for its folder, which is
 * created for C but must already exist for other letters. The variables are read at each call, so
 * a change counts from the next one.
 */
#include "platform/Drives.h"

#include "platform/Files.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// Where drive C: is, made or not.
std::string DriveCFolder()
{
    // A variable that is set but empty counts as unset, here and for HOME.
    const char* value = std::getenv("QUORL_DRIVE_C");
    if (value && *value)
        return value;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/Quorl";
}

}  // namespace

std::string WindowsDriveNotMadeReason()
{
    return FolderNotMadeReason(DriveCFolder());
}

std::optional<std::string> DriveRoot(char letter)
{
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    const std::string variable = std::string("QUORL_DRIVE_") + up;
    const char* value = std::getenv(variable.c_str());
    if (up == 'C') {
        const std::string root = DriveCFolder();
        std::error_code ec;
        // The error code is ignored because the folder check that follows decides.
        std::filesystem::create_directories(root, ec);
        if (!IsFolder(root))
            return std::nullopt;
        return WithSlash(root);
    }
    if (!value || !*value || !IsFolder(value))
        return std::nullopt;
    return WithSlash(value);
}

bool DriveExists(char letter)
{
    // Asking about C creates its folder if it can, as DriveRoot does.
    return DriveRoot(letter).has_value();
}

std::optional<std::string> TranslateStoredPath(const std::string& stored)
{
    if (stored.size() >= 2 && std::isalpha(static_cast<unsigned char>(stored[0])) && stored[1] == ':') {
        auto root = DriveRoot(stored[0]);
        if (!root)
            return std::nullopt;
        std::string rest = stored.substr(2);
        for (char& c : rest)
            if (c == '\\')
                c = '/';
        // The root already ends in a slash, so leading ones go: with D at /d/, "D:\Charts\a"
        // becomes "/Charts/a", then "Charts/a", then "/d/Charts/a".
        while (!rest.empty() && rest.front() == '/')
            rest.erase(rest.begin());
        return *root + rest;
    }
    if (!stored.empty() && stored.front() == '/')
        return stored;
    std::string out = stored;
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

std::string FolderOf(const std::string& path)
{
    // Either separator counts, so "C:\a\b.txt" splits into "C:\a\" and "b.txt".
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNameOf(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace platform
