#include "foundation/DataFolders.h"
#include "foundation/FolderRedirects.h"

#include "foundation/FileReadLimit.h"
#include "platform/Drives.h"
#include "platform/Files.h"
#include "platform/UserFolders.h"

#include <array>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::array<char, 3> kDrives = {'C', 'D', 'E'};

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

std::mutex gProgramNameMutex;

// Made on first use: libraries set the name from their own static initialisers, which may run
// before this file's globals are built, and a global string built afterwards would wipe it.
std::string& ProgramName()
{
    static std::string name = "Quorl";
    return name;
}

bool FolderExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// A sub-folder or name level: one safe file-name component, so that no caller's text can
// climb out of the folder it is put into.
std::string Level(std::string_view name)
{
    return platform::SafeFileNameComponent(name) + '/';
}

// "<drive root><name>/", or empty when the drive does not exist (only C: always exists).
std::string FolderOnDrive(char drive, std::string_view name)
{
    const auto root = platform::DriveRoot(drive);
    return root ? *root + Level(name) : std::string();
}

// The first drive on which the folder exists; empty when none holds it.
std::string ExistingFolderOnDrives(std::string_view name)
{
    for (char drive : kDrives) {
        std::string folder = FolderOnDrive(drive, name);
        if (FolderExists(folder))
            return folder;
    }
    return {};
}

// The base folder of the "MyCharts" sub-folder getters and of the logs: the redirect, else the
// folder where it exists, else the folder created where it can be. Empty when all fail.
std::string BaseFolder(std::string_view name)
{
    std::string out;
    if (GetRedirectedFolder(out, name))
        return out;
    out = ExistingFolderOnDrives(name);
    if (!out.empty())
        return out;
    if (CreateDataFolder(name, out))
        return out;
    return {};
}

std::string SubFolderOf(std::string_view base, std::string_view subFolder)
{
    const std::string folder = BaseFolder(base);
    // With no base there is no folder: a bare relative sub-folder would make callers read and
    // write in whatever the current folder is; an empty result fails cleanly.
    if (folder.empty())
        return {};
    std::string out = folder + Level(subFolder);
    CreateFolderPath(out);
    return out;
}

std::string RedirectedOrFound(std::string_view name, std::string_view subFolder)
{
    std::string out;
    if (GetRedirectedFolder(out, name, subFolder))
        return out;
    FindDataFolder(out, name, subFolder);
    return out;
}

std::string UserFolderWith(const std::string& folder, std::string_view name)
{
    std::string out = folder + '/';
    if (!name.empty()) {
        out += Level(name);
        CreateFolderPath(out);
    }
    return out;
}

}  // namespace

void SetProgramPathForSettings(const std::string& executablePath)
{
    // The file title of the executable: no folder, no extension, no quotes.
    std::string name = platform::FileNameOf(executablePath);
    std::erase(name, '"');
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    std::lock_guard lock(gProgramNameMutex);
    ProgramName() = name.empty() ? "Quorl" : name;
}

void SetProgramPathFromCommandLine()
{
    // Only the program's own path is wanted: the bytes before the first NUL, a path's most.
    std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);  // read-bounded: the kernel's list of this program's arguments, read no further than a path may run
    std::string first;
    std::getline(cmdline, first, '\0');
    if (first.size() >= PATH_MAX)
        first.clear();
    if (!first.empty())
        SetProgramPathForSettings(first);
}

std::string GetProgramNameForSettings()
{
    std::lock_guard lock(gProgramNameMutex);
    return ProgramName();
}

bool CreateFolderPath(const std::string& path)
{
    if (path.size() < 4)
        return false;
    // A network share ("\\server\share") has no drive letter and is not created.
    if ((path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/'))
        return false;
    const bool driveLetter = path.size() >= 2 && path[1] == ':';
    if (!driveLetter && path[0] != '/')
        return false;
    const auto local = platform::TranslateStoredPath(path);
    if (!local)
        return false;
    std::error_code ec;
    fs::create_directories(*local, ec);
    return FolderExists(*local);
}

std::string GetMyDrivesFolder()
{
    std::string folder = FolderOnDrive(platform::WindowsDriveLetter(), kMyDrivesFolder);
    CreateFolderPath(folder);
    return folder;
}

namespace {

// The redirect file of a folder name; looking for it creates nothing.
std::string RedirectFileOf(std::string_view name)
{
    return FolderOnDrive(platform::WindowsDriveLetter(), kMyDrivesFolder) +
           platform::SafeFileNameComponent(name) + ".INI";
}

// A redirect file's line is one path: no longer than the longest path this system opens
// (PATH_MAX; a drive-letter path of earlier versions has at most 260 characters), with room
// for the blanks an editor may leave around it.
constexpr std::uint64_t kMostRedirectLineBytes = 4096 + 256;
constexpr FileKind kRedirectFile{
    "folder redirect file",
    "Its folder is asked for again at the start; the file is left as it is until a folder is chosen."};

}  // namespace

std::optional<std::string> StoredRedirect(std::string_view name)
{
    const auto file = platform::FindIgnoringCase(RedirectFileOf(name));
    if (!file)
        return std::nullopt;
    // Read at every start by every folder getter: only the first line is looked at, and
    // never more of it than a path can hold.
    std::string line;
    if (ReadFirstLineWithin(*file, kMostRedirectLineBytes, kRedirectFile, line) != WholeRead::Read)
        return std::nullopt;
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

std::optional<std::string> RedirectedFolderPath(std::string_view name)
{
    const auto stored = StoredRedirect(name);
    if (!stored)
        return std::nullopt;
    // The stored path must name a drive (or be an absolute path of this machine).
    const auto folder = platform::TranslateStoredPath(*stored);
    if (!folder || folder->empty() || (*folder)[0] != '/')
        return std::nullopt;
    return folder->back() == '/' ? *folder : *folder + '/';
}

bool GetRedirectedFolder(std::string& out, std::string_view name, std::string_view subFolder)
{
    const auto stored = StoredRedirect(name);
    if (!stored || !CreateFolderPath(*stored))
        return false;
    std::string folder = *platform::TranslateStoredPath(*stored);
    if (folder.back() != '/')
        folder += '/';
    if (!subFolder.empty()) {
        folder += Level(subFolder);
        if (!CreateFolderPath(folder))
            return false;
    }
    out = folder;
    return true;
}

bool CreateDataFolder(std::string_view name, std::string& out)
{
    // A folder that already exists on any drive is the one to use. (Looking only on C: before
    // creating on D: made a folder kept on E: invisible: a new empty one appeared on D:.)
    std::string existing = ExistingFolderOnDrives(name);
    if (!existing.empty()) {
        out = existing;
        return true;
    }
    for (char drive : {'D', 'E'}) {
        std::string folder = FolderOnDrive(drive, name);
        if (!folder.empty() && CreateFolderPath(folder)) {
            out = folder;
            return true;
        }
    }
    out = FolderOnDrive('C', name);
    return CreateFolderPath(out);
}

bool FindDataFolder(std::string& out, std::string_view name, std::string_view subFolder)
{
    for (char drive : kDrives) {
        const std::string folder = FolderOnDrive(drive, name);
        if (!FolderExists(folder))
            continue;
        if (subFolder.empty()) {
            out = folder;
            return true;
        }
        std::string withSub = folder + Level(subFolder);
        if (CreateFolderPath(withSub)) {
            out = withSub;
            return true;
        }
    }
    std::string folder;
    if (CreateDataFolder(name, folder)) {
        if (!subFolder.empty()) {
            folder += Level(subFolder);
            CreateFolderPath(folder);
        }
        if (FolderExists(folder)) {
            out = folder;
            return true;
        }
    }
    out.clear();
    return false;
}

bool DataFolderExists(std::string_view name)
{
    // Asking makes nothing: a redirected folder on a drive that is not there stays missing, so
    // that its chooser asks again at the next start instead of an empty folder taking its place.
    if (const auto redirected = RedirectedFolderPath(name); redirected && FolderExists(*redirected))
        return true;
    return !ExistingFolderOnDrives(name).empty();
}

std::string GetMyChartsFolder(std::string_view subFolder)
{
    return RedirectedOrFound(kMyChartsFolder, subFolder);
}

std::string GetMyOutputFolder(std::string_view subFolder)
{
    return RedirectedOrFound(kMyOutputFolder, subFolder);
}

std::string GetMySettingsFolder(std::string_view subFolder)
{
    std::string out;
    if (!CreateDataFolder(kMySettingsFolder, out))
        return out;
    out += Level(GetProgramNameForSettings());
    if (!subFolder.empty())
        out += Level(subFolder);
    CreateFolderPath(out);
    return out;
}

std::string GetYearMonthFolderName(std::time_t when)
{
    std::tm utc{};
    if (!gmtime_r(&when, &utc) || utc.tm_mon < 0 || utc.tm_mon > 11)
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%4d/%s/", utc.tm_year + 1900, kMonthNames[utc.tm_mon]);
    return text;
}

std::string GetYearMonthFolderName()
{
    return GetYearMonthFolderName(std::time(nullptr));
}

std::string GetLogsFolder()
{
    return BaseFolder(kLogsFolder);
}

std::string GetLogsFolder(std::string_view name)
{
    // Where the logs go even when their folder cannot be found or made (a file in its place, a
    // card turned read-only): the recorder's write then fails with the reason and says so, and
    // the folder is tried again at its next write.
    std::string base;
    if (!GetRedirectedFolder(base, kLogsFolder))
        static_cast<void>(CreateDataFolder(kLogsFolder, base));  // on failure `base` is where it was tried
    const std::string yearMonth = GetYearMonthFolderName();
    if (base.empty() || yearMonth.empty())
        return {};
    std::string out = base + yearMonth;
    if (!name.empty())
        out += Level(name);
    CreateFolderPath(out);
    return out;
}

std::string GetGlobalDataFolder() { return RedirectedOrFound(kMyDataFolder, "Global"); }
std::string GetWaypointsFolder() { return RedirectedOrFound(kMyDataFolder, "Waypoints"); }
std::string GetBuoysFolder() { return RedirectedOrFound(kMyDataFolder, "Buoys"); }
std::string GetRoutesFolder() { return RedirectedOrFound(kMyDataFolder, "Routes"); }
std::string GetBoundariesFolder() { return RedirectedOrFound(kMyDataFolder, "Boundaries"); }
std::string GetMagneticVariationFolder() { return RedirectedOrFound(kMyDataFolder, "Magnetic Variation"); }
std::string GetOverlaysFolder() { return RedirectedOrFound(kMyDataFolder, "Overlays"); }

std::string GetChartsFolder() { return SubFolderOf(kMyChartsFolder, "Charts"); }
std::string GetFoliosFolder() { return SubFolderOf(kMyChartsFolder, "Folios"); }
std::string GetSketchPlansFolder() { return SubFolderOf(kMyChartsFolder, "SketchPlans"); }
std::string GetNtmFolder() { return SubFolderOf(kMyChartsFolder, "NTM"); }
std::string GetNoticesToMarinersFolder() { return SubFolderOf(kMyChartsFolder, "Notice To Mariners"); }
std::string GetPhotographsFolder() { return SubFolderOf(kMyChartsFolder, "Photographs"); }
std::string GetPlansFolder() { return SubFolderOf(kMyChartsFolder, "Plans"); }

std::string GetDocumentsFolder(std::string_view name)
{
    return UserFolderWith(platform::UserDocumentsFolder(), name);
}

std::string GetPicturesFolder(std::string_view name)
{
    return UserFolderWith(platform::UserPicturesFolder(), name);
}
