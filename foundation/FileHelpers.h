#pragma once
// Small helpers on file names, folders and drives shared across the program: splitting a
// path, base names, picture files, opening a file with its associated program, removable
// drives, folder listings, last-write times, the display names of chart object kinds, and the
// newest dated overlay data file.
//
// Paths may use '\' (stored Windows paths) or '/' (paths of this machine); both count as the
// folder separator.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The calendar fields of a moment, laid out as the Windows system-time record.
struct SystemTimeRecord {
    std::uint16_t wYear = 0;
    std::uint16_t wMonth = 0;      // 1 to 12
    std::uint16_t wDayOfWeek = 0;  // 0 Sunday to 6 Saturday
    std::uint16_t wDay = 0;
    std::uint16_t wHour = 0;
    std::uint16_t wMinute = 0;
    std::uint16_t wSecond = 0;
    std::uint16_t wMilliseconds = 0;
};

// Folder (up to and including the last separator; empty when there is none or it is the first
// character), title and extension (without the point) of a path, double quotes removed.
void SplitFilePath(std::string_view path, std::string& folder, std::string& title,
                   std::string& extension);

// The file name without folder and extension, blanks trimmed at both ends.
std::string GetFileBaseName(std::string_view path);

// True for the extensions BMP, TIF, GIF, JPG, JPEG and PNG in any letter case ("TIFF" is not
// one of them).
bool IsPictureFile(std::string_view path);

// Whether OpenWithShell would hand the target on: an http or https address, or an existing
// file with a known document or picture extension. Anything else (programs, scripts, desktop
// entries, unknown types) could run code when "opened" and is refused.
bool IsSafeToOpenWithShell(std::string_view target);

// Opens a web address or a document or picture file with the desktop's associated program.
// True when the opener was started; false for a refused target or when nothing could start.
// The owner window is not needed here; it is kept for the callers' sake.
bool OpenWithShell(std::string_view target, const void* ownerWindow = nullptr);

// The number of removable drives (mounted removable media).
int CountRemovableDrives();

// Lists a folder (ending with a separator). With an extension: the titles of the entries
// matching "*.<extension>" (letter case ignored); without: the full names of all entries,
// including "." and "..". Folders are listed too. Entries come sorted by name ignoring case,
// the order a Windows file system gives. Returns the number of entries.
int ListFolderFiles(std::string_view folder, std::string_view extension,
                    std::vector<std::string>& names);

// The last-write time of a file, in local time when `local` is set, else in universal time.
// False (and an all-zero record) when the file does not exist.
bool GetFileLastWriteTime(std::string_view path, SystemTimeRecord& out, bool local);

// The display name of a chart object kind ("Waypoint" for 4 and 5, ...); empty for unknown.
std::string GetObjectKindName(int kind);

// Finds the month ("_MAR_" or " MAR ", letter case ignored) in a file title and the year that
// follows it. True when both were found and the year is 2016 to 2100; the month and year found
// are written out in any case once a month is found.
bool ParseTitleMonthYear(std::string_view title, int& month, int& year);

// The file "<folder><prefix>*.<extension>" whose title carries the latest month and year; on
// equal dates the first in listing order. False (out unchanged) when no title carries a date.
bool FindNewestDatedFile(std::string_view folder, std::string_view prefix,
                         std::string_view extension, std::string& out);

// The newest dated "<prefix>*.OVL" in the "Overlays" sub-folder of "MyData".
bool FindNewestDataFile(std::string_view prefix, std::string& out);
