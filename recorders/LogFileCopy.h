#pragma once
// Copying the voyage's log files (raw logs, logbooks, snapshot archives, screen recordings)
// to a removable drive, keeping their folders, so that they can be taken ashore.

#include <string>
#include <vector>

struct LogCopyResult {
    int copied = 0;
    int unchanged = 0;                // already on the drive with the same size and time
    std::vector<std::string> failed;  // "<file>: <reason>" for each file not copied
};

// Copies every file below `logsFolder` to the same place below `destination` (both ending with
// a separator; the folders are created). A file already there with the same size and
// last-write time is left alone. Each file is written to a temporary name first and renamed
// over its target, so a drive pulled out mid-copy never leaves a cut file under the real name.
LogCopyResult CopyLogFiles(const std::string& logsFolder, const std::string& destination);

// "12 files copied to /media/STICK/LOGS/." with the unchanged and failed files when any.
std::string LogCopyReport(const LogCopyResult& result, const std::string& destination);
