/*
 * Splits and classifies file names, lists folders, reads file times and picks the newest dated
 * data file. Paths that reach the disk first go through LocalPath, whose empty result the callers
 * treat as a missing file or folder. SearchFolder does the matching and sorting for both
 * ListFolderFiles and FindNewestDatedFile; the latter reads a month and year out of each title
 * with ParseTitleMonthYear. The pure string helpers accept both slash and backslash and never
 * touch the disk.
 */
#include "foundation/FileHelpers.h"

#include "foundation/DataFolders.h"
#include "platform/Drives.h"
#include "platform/RemovableDrives.h"
#include "platform/Shell.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Extensions here and in the next table must be upper case and without a dot, because they are
// compared with the output of Upper.
constexpr std::array<std::string_view, 6> kPictureExtensions = {"BMP", "TIF", "GIF",
                                                                 "JPG", "JPEG", "PNG"};

// Documents the desktop may open besides pictures: viewers for these do not run the file.
constexpr std::array<std::string_view, 13> kDocumentExtensions = {
    "PDF", "HTM", "HTML", "TXT", "RTF", "DOC", "DOCX", "XLS", "XLSX", "ODT", "ODS", "CSV", "XPS"};

// The position gives the month number: index 0 is month 1.
constexpr std::array<std::string_view, 12> kMonthAbbreviations = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

struct KindName {
    int kind;
    const char* name;
};
constexpr KindName kKindNames[] = {
    {2, "Point"},          {3, "Divider"},        {4, "Waypoint"},
    {5, "Waypoint"},       {6, "Route"},          {7, "EBL"},
    {8, "AIS Target"},     {9, "Vessel"},         {10, "Mark"},
    {11, "Boundary"},      {12, "Boundary"},      {13, "Tidal Port"},
    {14, "Tidal Diamond"}, {15, "Notice To Mariners"}, {16, "Manual NTM"},
    {17, "Manual NTM"},    {18, "Manual NTM"},    {21, "Wreck"},
    {22, "Wind Farm"},     {26, "Casualty"},      {27, "Buoy"},
};

std::string Upper(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 can be where char is signed.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && Upper(text.substr(0, start.size())) == Upper(start);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && Upper(text.substr(text.size() - end.size())) == Upper(end);
}

// Cuts at the last dot only, so "a.b.txt" becomes "a.b".
std::string TitleOf(const std::string& name)
{
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string LocalPath(std::string_view path)
{
    const auto local = platform::TranslateStoredPath(std::string(path));
    return local ? *local : std::string();
}

// The entries of a folder matching "<prefix>*.<extension>" (letter case ignored), or every
// entry with "." and ".." when no extension is given, sorted by name ignoring case.
std::vector<std::string> SearchFolder(std::string_view folder, std::string_view prefix,
                                      std::string_view extension)
{
    std::vector<std::string> names;
    const std::string local = LocalPath(folder);
    std::error_code ec;
    if (local.empty() || !fs::is_directory(local, ec))
        return names;
    const std::string dotExtension = "." + std::string(extension);
    for (const auto& entry : fs::directory_iterator(local, ec)) {
        const std::string name = entry.path().filename().string();
        if (!StartsWithIgnoringCase(name, prefix))
            continue;
        // The length test keeps prefix and extension from sharing characters: the prefix "A.TXT"
        // with the extension "TXT" does not match the name "A.TXT", as 5 is less than 5 + 4.
        if (!extension.empty() &&
            (name.size() < prefix.size() + dotExtension.size() ||
             !EndsWithIgnoringCase(name, dotExtension)))
            continue;
        names.push_back(name);
    }
    // Directory order is unspecified, so the names are sorted; those equal but for letter case
    // fall back to a plain comparison, which keeps the result repeatable.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = Upper(a), ub = Upper(b);
        return ua != ub ? ua < ub : a < b;
    });
    // directory_iterator leaves out the two dot entries, so they are put in front after the sort.
    // A root folder has an empty relative path and gets none.
    if (extension.empty() && prefix.empty() && !fs::path(local).relative_path().empty())
        names.insert(names.begin(), {".", ".."});
    return names;
}

std::string FolderWithSeparator(std::string_view folder)
{
    std::string out(folder);
    // An empty folder stays empty; adding a separator would turn it into the root.
    if (!out.empty() && !IsSeparator(out.back()))
        out += '/';
    return out;
}

}  // namespace

void SplitFilePath(std::string_view path, std::string& folder, std::string& title,
                   std::string& extension)
{
    // The path is copied before any output is written, so it may be a view of one of the output
    // strings.
    std::string copy(path);
    std::erase(copy, '"');
    std::string rest = copy;
    folder.clear();
    const auto slash = copy.find_last_of("\\/");
    // The folder keeps its closing separator: "C:\Charts\a.b.txt" gives "C:\Charts\", "a.b" and
    // "txt". A separator at position 0 does not count as a folder and stays in the title.
    if (slash != std::string::npos && slash != 0) {
        folder = copy.substr(0, slash + 1);
        rest = copy.substr(slash + 1);
    }
    const auto dot = rest.find_last_of('.');
    if (dot == std::string::npos) {
        extension.clear();
        title = rest;
    } else {
        extension = rest.substr(dot + 1);
        title = rest.substr(0, dot);
    }
}

std::string GetFileBaseName(std::string_view path)
{
    std::string name(path);
    const auto slash = name.find_last_of("\\/");
    if (slash != std::string::npos && slash != 0)
        name = name.substr(slash + 1);
    name = TitleOf(name);
    // Blanks are trimmed after the extension is cut, so "dir/ plan .txt" gives "plan"; a name of
    // blanks alone gives an empty string.
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

bool IsPictureFile(std::string_view path)
{
    const auto dot = path.find_last_of('.');
    // Text without a dot is taken as an extension itself, so a bare "png" counts as a picture.
    const std::string extension = Upper(dot == std::string_view::npos ? path : path.substr(dot + 1));
    return std::find(kPictureExtensions.begin(), kPictureExtensions.end(), extension) !=
           kPictureExtensions.end();
}

bool IsSafeToOpenWithShell(std::string_view target)
{
    if (StartsWithIgnoringCase(target, "http://") || StartsWithIgnoringCase(target, "https://"))
        return target.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
    const std::string local = LocalPath(target);
    std::error_code ec;
    if (local.empty() || !fs::is_regular_file(local, ec))
        return false;
    const auto dot = local.find_last_of('.');
    const auto slash = local.find_last_of('/');
    // The dot must lie in the last path component: in "/a.png/tool" it belongs to the folder, so
    // the file has no extension. IsPictureFile does not make this check.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    const std::string extension = Upper(std::string_view(local).substr(dot + 1));
    return IsPictureFile(local) ||
           std::find(kDocumentExtensions.begin(), kDocumentExtensions.end(), extension) !=
               kDocumentExtensions.end();
}

bool OpenWithShell(std::string_view target, const void* /*ownerWindow*/)
{
    if (!IsSafeToOpenWithShell(target))
        return false;
    const bool web = StartsWithIgnoringCase(target, "http");
    return platform::OpenWithDesktop(web ? std::string(target) : LocalPath(target));
}

int CountRemovableDrives()
{
    return platform::CountRemovableVolumes();
}

int ListFolderFiles(std::string_view folder, std::string_view extension,
                    std::vector<std::string>& names)
{
    // With an extension the titles are cut after the sort, so "a.txt" and "a.TXT" both appear as
    // "a". Without one, whole names are returned and any dot entries are counted too.
    names = SearchFolder(folder, {}, extension);
    if (!extension.empty())
        for (auto& name : names)
            name = TitleOf(name);
    return static_cast<int>(names.size());
}

bool GetFileLastWriteTime(std::string_view path, SystemTimeRecord& out, bool local)
{
    // Cleared first, so a failed call leaves a record of zeros rather than an earlier time.
    out = SystemTimeRecord{};
    const std::string file = LocalPath(path);
    struct stat info {};
    if (file.empty() || ::stat(file.c_str(), &info) != 0)
        return false;
    const std::time_t seconds = info.st_mtim.tv_sec;
    std::tm fields{};
    if (!(local ? localtime_r(&seconds, &fields) : gmtime_r(&seconds, &fields)))
        return false;
    out.wYear = static_cast<std::uint16_t>(fields.tm_year + 1900);
    out.wMonth = static_cast<std::uint16_t>(fields.tm_mon + 1);
    out.wDayOfWeek = static_cast<std::uint16_t>(fields.tm_wday);
    out.wDay = static_cast<std::uint16_t>(fields.tm_mday);
    out.wHour = static_cast<std::uint16_t>(fields.tm_hour);
    out.wMinute = static_cast<std::uint16_t>(fields.tm_min);
    // The C library allows 60 for a leap second; the record gets 59 at most.
    out.wSecond = static_cast<std::uint16_t>(std::min(fields.tm_sec, 59));
    out.wMilliseconds = static_cast<std::uint16_t>(info.st_mtim.tv_nsec / 1000000);
    return true;
}

std::string GetObjectKindName(int kind)
{
    for (const auto& entry : kKindNames)
        if (entry.kind == kind)
            return entry.name;
    return {};
}

bool ParseTitleMonthYear(std::string_view title, int& month, int& year)
{
    const std::string upper = Upper(title);
    // Months are tried in calendar order, not in the order they stand in the title, and the first
    // one found decides. Its month and year are written even when the year is outside 2016-2100
    // and the result is false.
    for (int m = 1; m <= 12; ++m) {
        const std::string_view abbreviation = kMonthAbbreviations[m - 1];
        std::size_t at = upper.find("_" + std::string(abbreviation) + "_");
        if (at == std::string::npos)
            at = upper.find(" " + std::string(abbreviation) + " ");
        if (at == std::string::npos)
            continue;
        // The year is the decimal number right after the closing underscore or blank, as
        // the C library reads it (sign and leading blanks allowed, 0 when there is none).
        const std::string rest = at + 5 <= upper.size() ? upper.substr(at + 5) : std::string();
        std::size_t i = rest.find_first_not_of(" \t");
        long value = 0;
        bool negative = false;
        if (i != std::string::npos && (rest[i] == '+' || rest[i] == '-'))
            negative = rest[i++] == '-';
        // The cap keeps a long run of digits from overflowing, and still lies far beyond the
        // accepted years.
        for (; i != std::string::npos && i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])); ++i)
            value = std::min(value * 10 + (rest[i] - '0'), 1000000L);
        month = m;
        year = static_cast<int>(negative ? -value : value);
        return year >= 2016 && year <= 2100;
    }
    return false;
}

bool FindNewestDatedFile(std::string_view folder, std::string_view prefix,
                         std::string_view extension, std::string& out)
{
    const std::string base = FolderWithSeparator(folder);
    bool found = false;
    int bestKey = 0;
    for (const auto& name : SearchFolder(base, prefix, extension)) {
        int month = 0, year = 0;
        if (!ParseTitleMonthYear(TitleOf(name), month, year))
            continue;
        // Counts months so that later dates compare higher across a year's end: December 2020
        // gives 24251 and January 2021 gives 24252.
        const int key = month + 12 * year - 1;
        // On equal dates the earlier name in the sorted list stays. When no title holds an
        // accepted date, the output is left untouched.
        if (!found || key > bestKey) {
            found = true;
            bestKey = key;
            out = base + name;
        }
    }
    return found;
}

bool FindNewestDataFile(std::string_view prefix, std::string& out)
{
    const std::string folder = GetOverlaysFolder();
    // An empty folder name ends the search here, before any path is built from it.
    return !folder.empty() && FindNewestDatedFile(folder, prefix, "OVL", out);
}
