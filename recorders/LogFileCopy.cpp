/*
 * Brings a folder tree up to date elsewhere in two passes: the first walks the source, leaves out
 * files whose counterpart matches and adds up the remaining sizes, the second copies what is left
 * under a temporary name and renames it. A file that fails becomes a line in the result and the
 * next one is tried, while a cancel ends the second pass. The worker class runs this on its own
 * thread: one atomic flag carries the cancel in, another tells whether a copy runs, and progress
 * and the result leave as posted messages.
 */
#include "recorders/LogFileCopy.h"

#include "foundation/FileReadLimit.h"
#include "foundation/RegisteredMessages.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Also the most that is read and written between two looks at the cancel flag.
constexpr std::size_t kPieceBytes = 1 << 20;

// A log is copied a piece at a time, so only what the drive takes bounds it: the sticks the
// logs go to are FAT32, where a file holds at most 4 GiB less a byte.
constexpr std::uint64_t kMaxLogFileBytes = (std::uint64_t{4} << 30) - 1;
constexpr FileKind kLogFile{"log file", "It is not copied, and is left as it is."};

// Compares size and write time, not content. Any doubt, such as a missing target or an error,
// answers false, so the file is copied again rather than passed over.
bool SameFile(const fs::path& from, const fs::path& to, std::chrono::nanoseconds resolution)
{
    std::error_code e1, e2, e3, e4;
    if (!fs::is_regular_file(to, e1))
        return false;
    // file_size gives the same value for each side that fails, so equal sizes count only when
    // neither call reported an error.
    if (fs::file_size(from, e2) != fs::file_size(to, e3) || e2 || e3)
        return false;
    const fs::file_time_type a = fs::last_write_time(from, e4), b = fs::last_write_time(to, e1);
    if (e4 || e1)
        return false;
    // The difference is taken larger minus smaller, since either side may be later. With a
    // resolution of 2 s, a source at 11.7 s and a copy at 10 s are 1.7 s apart and match; exactly
    // 2 s apart they do not.
    const auto apart = a > b ? a - b : b - a;
    return resolution.count() <= 0 ? apart.count() == 0 : apart < resolution;
}

struct Pending {
    fs::path source;
    fs::path relative;
    std::uintmax_t size = 0;
};

// Copies one file to `partial` piece by piece. False with the error, or with `stopped` set
// when the copy was cancelled.
bool CopyPieces(const fs::path& source, const fs::path& partial, LogCopyProgress& progress,
                const LogCopyOptions& options, std::vector<char>& buffer, bool& stopped, std::error_code& error)
{
    // Tells a file refused for its size from one that could not be opened, so that each gets its
    // own error text.
    WholeRead opened = WholeRead::Missing;
    const ReadingFile in = OpenFileWithin(source.string(), kMaxLogFileBytes, kLogFile, &opened);
    if (!in) {
        error = std::make_error_code(opened == WholeRead::Refused ? std::errc::file_too_large : std::errc::io_error);
        return false;
    }
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = std::make_error_code(std::errc::permission_denied);
        return false;
    }
    for (;;) {
        // Looked at before each read, so a cancel during the last piece comes too late and the
        // file is completed.
        if (options.cancel && options.cancel->load()) {
            stopped = true;
            return false;
        }
        // A short count is normal at the end: 3 MiB and 123 bytes come as three full pieces and
        // one of 123. A file of exactly 1 MiB may need a second read, giving 0, before the end
        // shows.
        const auto got = static_cast<std::streamsize>(std::fread(buffer.data(), 1, buffer.size(), in.get()));
        if (got > 0 && !out.write(buffer.data(), got)) {
            error = std::make_error_code(std::errc::no_space_on_device);
            return false;
        }
        progress.bytesDone += static_cast<std::uint64_t>(got);
        if (options.progress && got > 0)
            options.progress(progress);
        if (std::ferror(in.get())) {
            error = std::make_error_code(std::errc::io_error);
            return false;
        }
        if (std::feof(in.get()))
            break;
    }
    // The stream may still hold bytes in its buffer, so a full or removed drive can show itself
    // first here; without this check a cut file would be renamed as whole.
    out.close();
    if (!out) {
        error = std::make_error_code(std::errc::io_error);
        return false;
    }
    return true;
}

}  // namespace

LogCopyResult CopyLogFiles(const std::string& logsFolder, const std::string& destination, const LogCopyOptions& options)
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
    // First what needs copying, so that the progress knows the whole.
    std::vector<Pending> pending;
    LogCopyProgress progress;
    for (const fs::recursive_directory_iterator end; walk != end; walk.increment(error)) {
        if (error) {
            result.failed.push_back(logsFolder + ": " + error.message());
            break;
        }
        std::error_code e;
        if (!walk->is_regular_file(e))
            continue;
        const fs::path relative = fs::relative(walk->path(), source, e);
        if (SameFile(walk->path(), fs::path(destination) / relative, options.timeResolution)) {
            ++result.unchanged;
            continue;
        }
        const std::uintmax_t size = walk->file_size(e);
        // A file whose size cannot be read is still tried; it just adds nothing to the total.
        pending.push_back({walk->path(), relative, e ? 0 : size});
        progress.bytesTotal += pending.back().size;
    }
    progress.filesTotal = static_cast<int>(pending.size());

    std::vector<char> buffer(kPieceBytes);
    for (const Pending& file : pending) {
        const fs::path target = fs::path(destination) / file.relative;
        // In the same folder as the target, so the rename stays within one file system.
        const fs::path partial = target.string() + ".partial";
        progress.file = file.relative.generic_string();
        if (options.progress)
            options.progress(progress);
        std::error_code e;
        bool stopped = false;
        fs::create_directories(target.parent_path(), e);
        if (!e && CopyPieces(file.source, partial, progress, options, buffer, stopped, e)) {
            // The source's time goes with the copy: the next export knows it unchanged.
            const fs::file_time_type written = fs::last_write_time(file.source, e);
            // Time before rename: the file gets its real name only when its content and time are
            // both in place. If the time cannot be set, the copy counts as failed.
            if (!e)
                fs::last_write_time(partial, written, e);
            if (!e)
                fs::rename(partial, target, e);
        } else if (!e && !stopped) {
            e = std::make_error_code(std::errc::io_error);
        }
        if (stopped || e) {
            // A separate error code, so that removing the partial file does not overwrite the
            // reason reported below.
            std::error_code ignored;
            fs::remove(partial, ignored);
        }
        if (stopped) {
            result.cancelled = true;
            break;
        }
        if (e) {
            result.failed.push_back(file.relative.generic_string() + ": " + e.message());
            continue;
        }
        ++result.copied;
        ++progress.filesDone;
    }
    return result;
}

std::string LogCopyReport(const LogCopyResult& result, const std::string& destination)
{
    std::string text = std::to_string(result.copied) + (result.copied == 1 ? " file" : " files") + " copied to " +
                       destination + ".";
    if (result.cancelled)
        text += "\nThe copy was cancelled; the file under way was not kept.";
    if (result.unchanged > 0)
        text += "\n" + std::to_string(result.unchanged) + " already there unchanged.";
    if (!result.failed.empty()) {
        text += "\nNot copied:";
        for (const std::string& line : result.failed)
            text += "\n" + line;
    }
    return text;
}

// The worker uses the two flags of this object, and they are declared after thread_, so they would
// be destroyed before it. Joining here keeps them alive until the worker has ended.
CLogCopyThread::~CLogCopyThread()
{
    cancel_ = true;
    if (thread_.joinable())
        thread_.join();
}

// Must not be called on the worker itself, as it may join it. The receiver may be null, and
// otherwise must outlive the copy.
bool CLogCopyThread::Start(std::string logsFolder, std::string destination, std::chrono::nanoseconds timeResolution,
                           platform::MessagePort* receiver)
{
    if (running_)
        return false;
    if (thread_.joinable())
        thread_.join();  // a finished copy
    // Both flags are set before the thread exists; set afterwards, running_ could overwrite the
    // false of a copy that had already ended, and refuse later starts.
    cancel_ = false;
    running_ = true;
    try {
        thread_ = std::jthread([this, logsFolder = std::move(logsFolder), destination = std::move(destination),
                                timeResolution, receiver] {
            LogCopyOptions options;
            options.timeResolution = timeResolution;
            options.cancel = &cancel_;
            options.progress = [receiver](const LogCopyProgress& progress) {
                // With nothing but empty files the total is 0, so 1 stands in to avoid dividing by
                // zero. One piece of 1048576 bytes out of 3145851 gives 333.
                const std::uint64_t total = progress.bytesTotal ? progress.bytesTotal : 1;
                const auto permille = static_cast<std::uintptr_t>(progress.bytesDone * 1000 / total);
                if (receiver)
                    receiver->Post({UM_PROGRESS_BAR, permille, 1000, progress});
            };
            LogCopyResult result = CopyLogFiles(logsFolder, destination, options);
            // Not running from here on: a receiver may start the next copy as soon as it hears.
            running_ = false;
            if (receiver)
                receiver->Post({UM_END_THREAD, 0, 0, std::move(result)});
        });
    } catch (const std::system_error&) {
        running_ = false;
        return false;
    }
    return true;
}
