#pragma once
// Copying the voyage's log files (raw logs, logbooks, snapshot archives, screen recordings)
// to a removable drive, keeping their folders, so that they can be taken ashore.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Messages.h"

struct LogCopyResult {
    int copied = 0;
    int unchanged = 0;                // already on the drive with the same size and time
    std::vector<std::string> failed;  // "<file>: <reason>" for each file not copied
    bool cancelled = false;           // the user stopped the copy; the file under way was dropped
};

// How far a copy has come: bytes of the files that need copying, and the file under way.
struct LogCopyProgress {
    std::uint64_t bytesDone = 0;
    std::uint64_t bytesTotal = 0;
    int filesDone = 0;
    int filesTotal = 0;
    std::string file;  // relative to the logs folder
};

struct LogCopyOptions {
    // How finely the target's file system keeps write times (2 s on FAT): a file whose size
    // matches and whose time lies within this of the source's is the same file. Zero: exact.
    std::chrono::nanoseconds timeResolution{0};
    // Called on the copying thread at the start of each file and after each piece written.
    std::function<void(const LogCopyProgress&)> progress;
    // Set by another thread to stop the copy after the piece being written.
    const std::atomic<bool>* cancel = nullptr;
};

// Copies every file below `logsFolder` to the same place below `destination` (both ending with
// a separator; the folders are created). A file already there with the same size and
// last-write time is left alone. Each file is written to a temporary name first and renamed
// over its target, so a drive pulled out mid-copy, or a copy cancelled, never leaves a cut
// file under the real name.
LogCopyResult CopyLogFiles(const std::string& logsFolder, const std::string& destination,
                           const LogCopyOptions& options = {});

// "12 files copied to /media/STICK/LOGS/." with the unchanged and failed files when any.
std::string LogCopyReport(const LogCopyResult& result, const std::string& destination);

// The copy on a worker thread, so that the chart, reception and alarms go on while a gigabyte
// of screen recordings goes to the stick. The worker posts UM_PROGRESS_BAR (wParam: thousandths
// done, payload LogCopyProgress) as it goes and UM_END_THREAD (payload LogCopyResult) when it
// ends, cancelled or not. The object owns its thread: the destructor cancels and joins it.
class CLogCopyThread {
public:
    CLogCopyThread() = default;
    ~CLogCopyThread();
    CLogCopyThread(const CLogCopyThread&) = delete;
    CLogCopyThread& operator=(const CLogCopyThread&) = delete;

    // Starts the copy unless one runs (false then, or when no thread could be made).
    bool Start(std::string logsFolder, std::string destination, std::chrono::nanoseconds timeResolution,
               platform::MessagePort* receiver);
    // Asks the copy to stop; its end is still posted.
    void Cancel() { cancel_ = true; }
    bool IsRunning() const { return running_.load(); }

private:
    std::jthread thread_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> running_{false};
};
