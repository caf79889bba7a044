#include "foundation/FolderTree.h"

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
