/*
 * Appends records to log files and tells of a log that cannot be written once per path in a run.
 * AppendToLog tries the write and sorts a miss into refused or failed; failures go through
 * SayLogNotWritten to the sink set by SetLogFailureSink, or to SayReadRefusal when none is set.
 */
#include "foundation/LogAppends.h"

#include "platform/AppendFile.h"
#include "platform/Drives.h"
#include "platform/Files.h"
#include "foundation/DataFolders.h"
#include "foundation/OncePerRun.h"
#include "foundation/Utf8Text.h"

#include <mutex>
#include <utility>

namespace {

// True the first time the failure of `path` is to be said in this run.
bool FirstFailure(const std::string& path) { return FirstTimeInRun("log not written", path); }

struct FailureSink {
    std::mutex lock;
    LogFailureSink sink;
};

FailureSink& TheFailureSink()
{
    static FailureSink failureSink;
    return failureSink;
}

}  // namespace

void SayLogNotWritten(const std::string& path, const FileKind& kind, std::string_view reason, std::string_view then)
{
    // A later failure of the same path stays silent even when its reason differs.
    if (!FirstFailure(path))
        return;
    std::string text = "The " + std::string(kind.name) + " " + QuotedFileName(path) + " cannot be written: " + FileNameAsText(reason) + ".";
    if (!then.empty())
        text += " " + std::string(then);
    // The sink is copied under the lock and called after it is released, so a sink that calls
    // SetLogFailureSink does not deadlock.
    LogFailureSink sink;
    {
        FailureSink& failureSink = TheFailureSink();
        const std::lock_guard<std::mutex> guard(failureSink.lock);
        sink = failureSink.sink;
    }
    if (sink)
        sink(text);
    else
        SayReadRefusal(text);
}

void SayNoLogsFolder(const FileKind& kind, std::string_view then)
{
    // No drive to make the logs' folder on: the drive's own folder could not be made, and the
    // system said why.
    const std::string why = platform::WindowsDriveNotMadeReason();
    // The folder stands in for the path, so this is said once for all kinds of log together.
    SayLogNotWritten(kLogsFolder, kind, why.empty() ? "no folder for the logs can be found or made" : why, then);
}

std::string LogWriteReason(const std::string& folder, std::string_view otherwise)
{
    std::string reason = platform::FolderNotMadeReason(folder);
    return reason.empty() ? std::string(otherwise) : reason;
}

// Gives back the sink it replaces, so that a caller can restore it; an empty one brings
// SayReadRefusal back.
LogFailureSink SetLogFailureSink(LogFailureSink sink)
{
    FailureSink& failureSink = TheFailureSink();
    const std::lock_guard<std::mutex> guard(failureSink.lock);
    return std::exchange(failureSink.sink, std::move(sink));
}

SaveOutcome AppendToLog(const std::string& path, std::string_view record, const LogAppend& log,
                        std::int64_t* newLength)
{
    // Stays -1 unless the append was refused, which is how a refusal is told from a failure below.
    std::int64_t refused = -1;
    int error = 0;
    if (platform::AppendToFile(path, record, log.header, newLength, log.endCutLine,
                               static_cast<std::int64_t>(log.mostBytes), &refused, &error))
        return SaveOutcome::kWritten;
    if (refused >= 0) {
        // Said, once: the refusal is this function's result.
        static_cast<void>(WithinWriteLimit(path, static_cast<std::uint64_t>(refused), log.mostBytes, log.kind,
                                           SayRefusal::kOnce, log.refusedThen));
        return SaveOutcome::kRefused;
    }
    SayLogNotWritten(path, log.kind, platform::SaveFailureReasonAt(path, error), log.failedThen);
    return SaveOutcome::kFailed;
}
