#include "recorders/LogFileCopy.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool SameFile(const fs::path& from, const fs::path& to)
{
    std::error_code e1, e2, e3, e4;
    if (!fs::is_regular_file(to, e1))
        return false;
    return fs::file_size(from, e2) == fs::file_size(to, e3) && !e2 && !e3 &&
           fs::last_write_time(from, e4) == fs::last_write_time(to, e1) && !e4 && !e1;
}

}  // namespace

LogCopyResult CopyLogFiles(const std::string& logsFolder, const std::string& destination)
{
    LogCopyResult result;
    std::error_code error;
    const fs::path source(logsFolder);
    if (!fs::is_directory(source, error)) {
        result.failed.push_back(logsFolder + ": the logs folder cannot be read");
        return result;
    }
    fs::recursive_directory_iterator walk(source, fs::directory_options::skip_permission_denied, error);
    if (error) {
        result.failed.push_back(logsFolder + ": " + error.message());
        return result;
    }
    for (const fs::recursive_directory_iterator end; walk != end; walk.increment(error)) {
        if (error) {
            result.failed.push_back(logsFolder + ": " + error.message());
            break;
        }
        std::error_code e;
        if (!walk->is_regular_file(e))
            continue;
        const fs::path relative = fs::relative(walk->path(), source, e);
        const fs::path target = fs::path(destination) / relative;
        if (SameFile(walk->path(), target)) {
            ++result.unchanged;
            continue;
        }
        const fs::path partial = target.string() + ".partial";
        fs::create_directories(target.parent_path(), e);
        if (!e)
            fs::copy_file(walk->path(), partial, fs::copy_options::overwrite_existing, e);
        if (!e)
            fs::last_write_time(partial, fs::last_write_time(walk->path(), e), e);
        if (!e)
            fs::rename(partial, target, e);
        if (e) {
            std::error_code ignored;
            fs::remove(partial, ignored);
            result.failed.push_back(relative.generic_string() + ": " + e.message());
            continue;
        }
        ++result.copied;
    }
    return result;
}

std::string LogCopyReport(const LogCopyResult& result, const std::string& destination)
{
    std::string text = std::to_string(result.copied) + (result.copied == 1 ? " file" : " files") + " copied to " +
                       destination + ".";
    if (result.unchanged > 0)
        text += "\n" + std::to_string(result.unchanged) + " already there unchanged.";
    if (!result.failed.empty()) {
        text += "\nNot copied:";
        for (const std::string& line : result.failed)
            text += "\n" + line;
    }
    return text;
}
