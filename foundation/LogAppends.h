#pragma once
// The logs the program appends to by itself while it runs (the raw log, the logbook): nobody
// asks for a line, so no command reports it, but a log that stops being written is never lost
// unseen, and the program goes on whatever becomes of it. A record that would take the file
// past the limit its own reader applies is refused before anything is written, said as
// WithinWriteLimit says it; a record that cannot be written (a file where the log's folder
// goes, a full disk) is said by the file's name, kind and the reason. Each is said once per
// file and run, not once a line: a log written many times a second would otherwise bury the
// chart under boxes.
#include "foundation/FileReadLimit.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct LogAppend {
    std::uint64_t mostBytes = 0;  // the limit the log's reader applies
    FileKind kind;
    std::string_view refusedThen;  // what the program does once the file is full
    std::string_view failedThen;   // what the program does while the file cannot be written
    // Bytes that begin a new or empty file (a header row), given the file's length.
    std::string (*header)(std::int64_t length) = nullptr;
    // A file cut in a line by a kill first gets a line end.
    bool endCutLine = false;
};

// Says, once per path and run, that the log at `path` (a file, or the folder a recorder writes
// its files in) cannot be written and why: "The raw log "..." cannot be written: the disk is
// full." and `then`, what the program does meanwhile.
void SayLogNotWritten(const std::string& path, const FileKind& kind, std::string_view reason, std::string_view then);

// The same for a log that has no file at all, as no folder for the logs can be found or made
// (no drive to make it on): said once per run, naming the logs' folder, with why the drive's
// own folder cannot be made when the system said why.
void SayNoLogsFolder(const FileKind& kind, std::string_view then);

// Why a recorder could not write its file in `folder`: where the folder is not there, why it
// cannot be made, in the system's words (platform::FolderNotMadeReason); else `otherwise`, the
// writer's own reason.
std::string LogWriteReason(const std::string& folder, std::string_view otherwise);

// Where SayLogNotWritten says it instead of where refusals are said (SayReadRefusal): the main
// frame, which says the first log of its run that cannot be written and shows every log that
// is not written on its status bar, so that logging on a failing disk is one box, not one per
// recorder. Gives back the one it replaces; an empty one restores SayReadRefusal.
using LogFailureSink = std::function<void(const std::string& text)>;
LogFailureSink SetLogFailureSink(LogFailureSink sink);

// Appends `record` to the log at `path`; the file's length after it goes to `newLength` when
// given. kRefused and kFailed have been said (once per file and run) when they are returned.
SaveOutcome AppendToLog(const std::string& path, std::string_view record, const LogAppend& log,
                        std::int64_t* newLength = nullptr);
