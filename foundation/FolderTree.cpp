/*
 * Path helpers that report failure through their return value: the filesystem calls use the
 * error_code overloads. CreateParentFolder cuts the file name off and hands the rest to
 * CreateFolderTree.
 */
#include "foundation/FolderTree.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string WithTrailingSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

bool CreateFolderTree(const std::string& folder)
{
    if (folder.empty())
        return false;
    std::error_code ec;
    if (fs::exists(folder, ec))
        return fs::is_directory(folder, ec);
    fs::create_directories(folder, ec);
    // Judged by what is there now, not by what create_directories returned, which is also false
    // when the folder already exists by then.
    return fs::is_directory(folder, ec);
}

bool CreateParentFolder(const std::string& filePath)
{
    const auto slash = filePath.find_last_of('/');
    if (slash == std::string::npos)
        return false;
    if (slash == 0)
        return true;  // the root folder
    return CreateFolderTree(filePath.substr(0, slash));
}

bool ResolvesInsideFolder(const std::string& folder, const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, ec);
    if (ec)
        return false;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
    if (ec)
        return false;
    // Compared part by part, not as text: "/a/bc" is not inside "/a/b", while "/a/b" itself counts
    // as inside.
    const auto [rootEnd, unused] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    return rootEnd == root.end();
}
