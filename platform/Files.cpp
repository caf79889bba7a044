#include "platform/Files.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <atomic>
#include <map>
#include <random>
#include <set>
#include <unordered_map>
#include <mutex>
#include <thread>
#include <utility>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit on a chain of links

bool IsTemporaryNameOf(const std::string& name, const std::string& stem)
{
    if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0)
        return false;
    const std::size_t digits = name.size() - stem.size();
    return (digits == 12 || digits == 16) &&
           name.find_first_not_of("0123456789abcdef", stem.size()) == std::string::npos;
}

std::atomic<std::uint64_t> entriesRead{0};

// What tells whether a folder changed since it was read: any name added, removed or renamed
// in it moves its times.
struct FolderState {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{}, changed{};
};

bool StateOf(const fs::path& folder, FolderState& state)
{
    struct stat info {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &info) != 0)
        return false;
    state = {info.st_dev, info.st_ino, info.st_mtim, info.st_ctim};
    return true;
}

bool SameState(const FolderState& a, const FolderState& b)
{
    return a.device == b.device && a.inode == b.inode && a.modified.tv_sec == b.modified.tv_sec &&
           a.modified.tv_nsec == b.modified.tv_nsec && a.changed.tv_sec == b.changed.tv_sec &&
           a.changed.tv_nsec == b.changed.tv_nsec;
}

// True when the folder's times lie further back than the file system's clock can blur: files
// are stamped from a clock that moves a tick at a time (a few milliseconds), so a change within
// the tick of the last one leaves the times as they were.
bool Settled(const FolderState& state)
{
    timespec tick{}, now{};
    if (::clock_getres(CLOCK_REALTIME_COARSE, &tick) != 0 || ::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return false;
    const auto nanos = [](const timespec& t) { return static_cast<long double>(t.tv_sec) * 1e9L + t.tv_nsec; };
    const long double margin = std::max<long double>(2 * nanos(tick), 10e6L);
    return nanos(state.modified) + margin < nanos(now) && nanos(state.changed) + margin < nanos(now);
}

std::string FolderKey(const fs::path& folder)
{
    return folder.empty() ? std::string(".") : folder.lexically_normal().string();
}

std::string LowerName(const std::string& name)
{
    std::string lower = name;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

void SyncFolderOf(const std::string& path)
{
    const fs::path folder = fs::path(path).parent_path();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

struct FolderReadsOnce::Memory {
    ~Memory()
    {
        if (watcher >= 0)
            ::close(watcher);
    }
    // By folder: the save leftovers its reading found that are still there.
    std::map<std::string, std::set<std::string>> leftovers;
    // By folder: its names by their lower-case spelling (all that differ only in letter case,
    // in name order: a lookup takes the first), and the folder's state when they were read.
    // A folder the system watches for this reading (`watch`) has its names kept up to date
    // from the changes it reports, the thread's own saves and anyone else's alike, so it is
    // read once however often it changes; another is read again once its times moved.
    struct Names {
        FolderState state;
        std::unordered_map<std::string, std::set<std::string>> byLower;
        int watch = -1;
    };
    std::map<std::string, Names> names;
    // The system's reports of changes to the watched folders (-1 before the first folder is
    // read, -2 when the system gives none: the folders' times are relied on then), and which
    // folder each watch is of.
    int watcher = -1;
    std::unordered_map<int, std::string> watched;
};

namespace {

thread_local FolderReadsOnce::Memory* readsOnce = nullptr;

}  // namespace

FolderReadsOnce::FolderReadsOnce()
{
    if (!readsOnce) {
        owned_ = new Memory;
        readsOnce = owned_;
    }
}

FolderReadsOnce::~FolderReadsOnce()
{
    if (owned_ && readsOnce == owned_)
        readsOnce = nullptr;
    delete owned_;
}

std::uint64_t FolderEntriesRead() { return entriesRead.load(); }

std::string ResolveSaveTarget(const std::string& path)
{
    fs::path current(path);
    std::error_code ec;
    for (int i = 0; i < kMaxLinks; ++i) {
        if (!fs::is_symlink(fs::symlink_status(current, ec)))
            return current.string();
        const fs::path next = fs::read_symlink(current, ec);
        if (ec)
            return path;
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return path;
}

int CreateLockedTemporary(const std::string& target, std::string& tempPath)
{
    static thread_local std::mt19937_64 gen{std::random_device{}()};
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".tmp%016llx", static_cast<unsigned long long>(gen()));
        const std::string name = target + suffix;
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);  // read-bounded: a temporary made here, empty
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // A cleaner may have taken the fresh file for a leftover between the open and the lock;
        // it unlinks what it locked, so a file without a name is given up and another made.
        struct stat info {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &info) != 0 || info.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        tempPath = name;
        // The thread's saves change the folder: names read before are read again, unless the
        // system reports the changes to them (TakeReportedChanges).
        if (readsOnce)
            if (const auto kept = readsOnce->names.find(FolderKey(fs::path(target).parent_path()));
                kept != readsOnce->names.end() && kept->second.watch < 0)
                readsOnce->names.erase(kept);
        return fd;
    }
    return -1;
}

namespace {

// A temporary file of a save of any file: "<file>.tmp" and 12 or 16 hex digits.
bool IsTemporaryName(const std::string& name)
{
    for (const std::size_t digits : {std::size_t{12}, std::size_t{16}}) {
        const std::size_t suffix = 4 + digits;
        if (name.size() > suffix && name.compare(name.size() - suffix, 4, ".tmp") == 0 &&
            IsTemporaryNameOf(name, name.substr(0, name.size() - digits)))
            return true;
    }
    return false;
}

// Removes a save's leftover unless a live save holds it locked.
void RemoveIfStale(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);  // read-bounded: opened only to lock and remove a save's leftover, nothing of it is read
    if (fd < 0)
        return;
    struct stat held {}, named {};
    // Only a regular file that no save holds locked, still under the name looked at.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev)
        ::unlink(path.c_str());
    ::close(fd);
}

}  // namespace

void RemoveStaleTemporaries(const std::string& target)
{
    const fs::path file(target);
    const std::string stem = file.filename().string() + ".tmp";
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    if (readsOnce) {
        const auto [found, fresh] = readsOnce->leftovers.try_emplace(FolderKey(folder));
        std::set<std::string>& leftovers = found->second;
        if (fresh)
            for (const auto& entry : fs::directory_iterator(folder, ec)) {
                ++entriesRead;
                if (std::string name = entry.path().filename().string(); IsTemporaryName(name))
                    leftovers.insert(std::move(name));
            }
        for (auto it = leftovers.lower_bound(stem); it != leftovers.end() && it->compare(0, stem.size(), stem) == 0;) {
            if (!IsTemporaryNameOf(*it, stem)) {
                ++it;
                continue;
            }
            const fs::path path = folder / *it;
            RemoveIfStale(path);
            it = fs::symlink_status(path, ec).type() == fs::file_type::not_found ? leftovers.erase(it) : std::next(it);
        }
        return;
    }
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        ++entriesRead;
        if (IsTemporaryNameOf(entry.path().filename().string(), stem))
            RemoveIfStale(entry.path());
    }
}

void RemoveStaleTemporariesIn(const std::string& folder, bool subFolders)
{
    if (folder.empty())
        return;
    std::error_code ec;
    std::vector<fs::path> stale;
    const auto look = [&stale](const fs::directory_entry& entry) {
        ++entriesRead;
        if (IsTemporaryName(entry.path().filename().string()))
            stale.push_back(entry.path());
    };
    if (subFolders)
        for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            look(*it);
    else
        for (const auto& entry : fs::directory_iterator(folder, ec))
            look(entry);
    for (const fs::path& path : stale)
        RemoveIfStale(path);
}

bool SaveFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& writer)
{
    const std::string target = ResolveSaveTarget(path);
    RemoveStaleTemporaries(target);
    std::string temp;
    const int fd = CreateLockedTemporary(target, temp);
    if (fd < 0) {
        NoteFailedSaveError(path, errno);
        return false;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        const int error = errno;
        ::unlink(temp.c_str());
        ::close(fd);
        NoteFailedSaveError(path, error);
        return false;
    }
    // The new copy keeps the old one's permissions: a settings file the user made private
    // stays private after the next save.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    // The first step that fails gives the reason; a writer that gave up without an error of
    // the stream's gives none (0).
    int error = 0;
    const auto step = [&error](bool done) {
        if (!done && error == 0)
            error = errno != 0 ? errno : -1;
        return done;
    };
    errno = 0;
    bool ok = writer(file);
    if (!ok)
        error = std::ferror(file) && errno != 0 ? errno : -1;
    ok = step(std::fflush(file) == 0) && ok;
    ok = ok && step(::fsync(fd) == 0);
    // Renamed while the lock is still held, so no cleaner takes it for a leftover.
    ok = ok && step(std::rename(temp.c_str(), target.c_str()) == 0);
    if (!ok)
        ::unlink(temp.c_str());
    ok = step(std::fclose(file) == 0) && ok;
    if (!ok) {
        NoteFailedSaveError(path, error < 0 ? 0 : error);
        return false;
    }
    // Make the rename itself durable.
    SyncFolderOf(target);
    return true;
}

namespace {

struct FailedSaveRecords {
    std::mutex lock;
    std::vector<FailedSaveRecord*> inForce;
};

FailedSaveRecords& Records()
{
    static FailedSaveRecords records;
    return records;
}

}  // namespace

FailedSaveRecord::FailedSaveRecord()
{
    FailedSaveRecords& records = Records();
    std::lock_guard<std::mutex> guard(records.lock);
    records.inForce.push_back(this);
}

FailedSaveRecord::~FailedSaveRecord()
{
    FailedSaveRecords& records = Records();
    std::lock_guard<std::mutex> guard(records.lock);
    records.inForce.erase(std::remove(records.inForce.begin(), records.inForce.end(), this), records.inForce.end());
}

std::vector<FailedSave> FailedSaveRecord::Take()
{
    FailedSaveRecords& records = Records();
    std::lock_guard<std::mutex> guard(records.lock);
    return std::exchange(noted_, {});
}

std::string FailedSaveRecord::TakeReason(const std::string& path)
{
    const std::vector<FailedSave> noted = Take();
    for (const FailedSave& failed : noted)
        if (failed.path == path)
            return failed.reason;
    return noted.empty() ? SaveFailureReason(0) : noted.front().reason;
}

namespace {

FailedSave& LastFailure()
{
    thread_local FailedSave last;
    return last;
}

}  // namespace

std::string LastFailureReason(const std::string& path)
{
    const FailedSave& last = LastFailure();
    return last.path == path ? last.reason : std::string();
}

bool NoteFailedSave(const std::string& path, std::string reason)
{
    LastFailure() = {path, reason};
    FailedSaveRecords& records = Records();
    std::lock_guard<std::mutex> guard(records.lock);
    for (FailedSaveRecord* record : records.inForce) {
        const auto same = [&path](const FailedSave& noted) { return noted.path == path; };
        if (std::none_of(record->noted_.begin(), record->noted_.end(), same))
            record->noted_.push_back({path, reason});
    }
    return !records.inForce.empty();
}

void NoteFailedSaveError(const std::string& path, int error)
{
    NoteFailedSave(path, SaveFailureReasonAt(path, error));
}

std::string SaveFailureReasonAt(const std::string& path, int error)
{
    if (error == ENOENT || error == ENOTDIR) {
        const fs::path folder = fs::path(ResolveSaveTarget(path)).parent_path();
        if (!folder.empty()) {
            std::string reason = FolderNotMadeReason(folder.string());
            if (!reason.empty())
                return reason;
        }
    }
    return SaveFailureReason(error);
}

std::string FolderNotMadeReason(const std::string& folder)
{
    fs::path at = fs::path(folder).lexically_normal();
    if (!at.empty() && at.filename().empty())
        at = at.parent_path();
    // The folders of the path that are not there, deepest first; a link that leads nowhere, or
    // a path through a file, is one of them, and the system says why it cannot be made.
    std::vector<fs::path> missing;
    struct stat found {};
    bool stands = false;
    for (; !at.empty(); at = at.parent_path()) {
        if (::stat(at.c_str(), &found) == 0) {
            stands = true;
            break;
        }
        if (errno != ENOENT && errno != ENOTDIR)
            return "its folder \"" + at.string() + "\" cannot be reached: " + std::generic_category().message(errno);
        missing.push_back(at);
        if (at == at.parent_path())
            break;
    }
    // The deepest of its folders that stands is a file: nothing can be made there or below it.
    if (stands && !S_ISDIR(found.st_mode))
        return "a file stands where its folder \"" + at.string() + "\" goes";
    std::string reason;
    std::vector<fs::path> made;
    for (auto step = missing.rbegin(); step != missing.rend(); ++step) {
        if (::mkdir(step->c_str(), 0777) != 0) {
            reason = "its folder \"" + step->string() + "\" cannot be made: " + std::generic_category().message(errno);
            break;
        }
        made.push_back(*step);
    }
    for (auto step = made.rbegin(); step != made.rend(); ++step)
        ::rmdir(step->c_str());
    return reason;
}

std::string SaveFailureReason(int error)
{
    switch (error) {
    case 0: return "it could not be written whole";
    case EISDIR: return "a folder stands where the file goes";
    case ENOTDIR: return "a file stands where one of its folders goes";
    case ENOENT: return "its folder does not exist";
    case ENOSPC: return "the disk is full";
    case EDQUOT: return "the user's disk quota is used up";
    case EACCES:
    case EPERM: return "the program may not write in its folder";
    case EROFS: return "the disk is read-only";
    case EIO: return "the disk reported a fault";
    case EWOULDBLOCK: return "another save of it is under way";
    case ENAMETOOLONG: return "its name is too long";
    default: return "the system said \"" + std::generic_category().message(error) + "\"";
    }
}

bool SaveFileAtomically(const std::string& path, std::string_view bytes)
{
    return SaveFileAtomically(path, [bytes](std::FILE* file) {
        // Empty bytes may have no storage at all, and fwrite's buffer must never be null.
        return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    });
}

namespace {

constexpr std::uint32_t kReportedChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// Asks the system to report every change to the folder from now on: the watch, or -1 when it
// gives none (the folder's times are relied on then).
int WatchFolder(FolderReadsOnce::Memory& memory, const fs::path& folder, const std::string& key)
{
    if (memory.watcher == -1) {
        memory.watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (memory.watcher < 0)
            memory.watcher = -2;
    }
    if (memory.watcher < 0)
        return -1;
    const int watch = ::inotify_add_watch(memory.watcher, folder.empty() ? "." : folder.c_str(), kReportedChanges);
    if (watch < 0)
        return -1;
    // The same folder under two names: its reports are kept for the first.
    const auto [slot, added] = memory.watched.try_emplace(watch, key);
    return added || slot->second == key ? watch : -1;
}

// Brings the names kept for the watched folders up to date with the changes reported since:
// a name added or taken away, in the order made. A folder removed or moved, or reports lost,
// has its names read again.
void TakeReportedChanges(FolderReadsOnce::Memory& memory)
{
    if (memory.watcher < 0)
        return;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(memory.watcher, buffer, sizeof buffer);
        if (got <= 0)
            return;
        for (std::size_t at = 0; at + sizeof(inotify_event) <= static_cast<std::size_t>(got);) {
            inotify_event event{};
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            at += sizeof event + event.len;
            if (event.mask & IN_Q_OVERFLOW) {
                for (const auto& [watch, key] : memory.watched)
                    memory.names.erase(key);
                continue;
            }
            const auto folder = memory.watched.find(event.wd);
            if (folder == memory.watched.end())
                continue;
            const auto kept = memory.names.find(folder->second);
            if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
                if (kept != memory.names.end() && kept->second.watch == event.wd)
                    memory.names.erase(kept);
                if (!(event.mask & IN_IGNORED))
                    ::inotify_rm_watch(memory.watcher, event.wd);
                else
                    memory.watched.erase(folder);
                continue;
            }
            if (kept == memory.names.end() || kept->second.watch != event.wd || event.len == 0)
                continue;
            const std::string changed(name, ::strnlen(name, event.len));
            const std::string lower = LowerName(changed);
            if (event.mask & (IN_CREATE | IN_MOVED_TO)) {
                kept->second.byLower[lower].insert(changed);
            } else if (event.mask & (IN_DELETE | IN_MOVED_FROM)) {
                if (const auto same = kept->second.byLower.find(lower); same != kept->second.byLower.end()) {
                    same->second.erase(changed);
                    if (same->second.empty())
                        kept->second.byLower.erase(same);
                }
            }
        }
    }
}

std::optional<fs::path> MatchIn(const FolderReadsOnce::Memory::Names& names, const fs::path& folder,
                                const std::string& want)
{
    const auto found = names.byLower.find(LowerName(want));
    if (found == names.byLower.end() || found->second.empty())
        return std::nullopt;
    return folder / *found->second.begin();
}

// The entry of `folder` whose name is `want` ignoring letter case, from the names kept for the
// folder: kept up to date from the system's reports where it watches the folder, else read
// again when the folder changed since.
std::optional<fs::path> KeptMatch(FolderReadsOnce::Memory& memory, const fs::path& folder, const std::string& want)
{
    TakeReportedChanges(memory);
    const std::string key = FolderKey(folder);
    auto kept = memory.names.find(key);
    if (kept != memory.names.end() && kept->second.watch >= 0)
        return MatchIn(kept->second, folder, want);
    FolderState state;
    if (!StateOf(folder, state))
        return std::nullopt;
    if (kept == memory.names.end() || !SameState(kept->second.state, state)) {
        // Watched before it is read, so that no change after the reading goes unreported.
        FolderReadsOnce::Memory::Names names{state, {}, WatchFolder(memory, folder, key)};
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            ++entriesRead;
            std::string have = entry.path().filename().string();
            names.byLower[LowerName(have)].insert(std::move(have));
        }
        // A folder changed within the last tick of the file system's clock may change again
        // without its times moving: unless the system reports its changes, its names are not
        // kept until it has been still a while.
        if (names.watch < 0 && !Settled(state)) {
            memory.names.erase(key);
            return MatchIn(names, folder, want);
        }
        kept = memory.names.insert_or_assign(key, std::move(names)).first;
    }
    return MatchIn(kept->second, folder, want);
}

}  // namespace

std::optional<std::string> FindIgnoringCase(const std::string& path)
{
    std::error_code ec;
    if (fs::exists(path, ec))
        return path;
    fs::path p(path);
    fs::path built = p.is_absolute() ? p.root_path() : fs::path(".");
    bool relative = !p.is_absolute();
    for (const auto& part : p.relative_path()) {
        if (part.empty())
            continue;
        fs::path exact = built / part;
        if (fs::exists(exact, ec)) {
            built = exact;
            continue;
        }
        const std::string want = part.string();
        // When several entries differ only in letter case, the first in name order is taken,
        // so the answer does not depend on the order the folder lists its entries in.
        std::optional<fs::path> match;
        if (readsOnce) {
            match = KeptMatch(*readsOnce, built, want);
            if (!match)
                return std::nullopt;
            built = *match;
            continue;
        }
        for (const auto& entry : fs::directory_iterator(built, ec)) {
            ++entriesRead;
            const std::string have = entry.path().filename().string();
            if (have.size() != want.size())
                continue;
            bool same = true;
            for (size_t i = 0; i < have.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(have[i])) ==
                       std::tolower(static_cast<unsigned char>(want[i]));
            if (same && (!match || entry.path().filename() < match->filename()))
                match = entry.path();
        }
        if (!match)
            return std::nullopt;
        built = *match;
    }
    std::string result = built.lexically_normal().string();
    if (relative && result.rfind("./", 0) == 0)
        result.erase(0, 2);
    if (!path.empty() && path.back() == '/' && (result.empty() || result.back() != '/'))
        result += '/';
    return result;
}

std::string SafeFileNameComponent(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (unsigned char c : name) {
        const bool bad = c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' ||
                         c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
        out += bad ? '_' : static_cast<char>(c);
    }
    if (out.find_first_not_of('.') == std::string::npos)
        out.assign(1, '_');
    return out;
}

bool FileSizeAndWriteTime(const std::string& path, std::uintmax_t& size, fs::file_time_type& time,
                          std::error_code& error)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error.assign(errno, std::generic_category());
        return false;
    }
    error.clear();
    size = static_cast<std::uintmax_t>(st.st_size);
    using namespace std::chrono;
    const auto since =
        duration_cast<system_clock::duration>(seconds(st.st_mtim.tv_sec) + nanoseconds(st.st_mtim.tv_nsec));
    time = file_clock::from_sys(system_clock::time_point(since));
    return true;
}

namespace {

fs::file_time_type WriteTimeOf(const struct stat& st)
{
    using namespace std::chrono;
    const auto since =
        duration_cast<system_clock::duration>(seconds(st.st_mtim.tv_sec) + nanoseconds(st.st_mtim.tv_nsec));
    return file_clock::from_sys(system_clock::time_point(since));
}

using Wanted = std::function<bool(std::string_view)>;

// Lists the open folder `dir`: its wanted files, looked at by name within it, into `found`
// with paths starting `prefix`; the names of its sub-folders (not links to folders) into
// `folders`.
void ListFolder(DIR* dir, const std::string& prefix, const Wanted& wanted, std::vector<FileBelow>& found,
                std::vector<std::string>& folders)
{
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat own {};
            if (::fstatat(fd, entry->d_name, &own, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISDIR(own.st_mode) ? DT_DIR : S_ISLNK(own.st_mode) ? DT_LNK : S_ISREG(own.st_mode) ? DT_REG : 0;
        }
        if (type == DT_DIR) {
            folders.emplace_back(name);
            continue;
        }
        if ((type != DT_REG && type != DT_LNK) || !wanted(name)) continue;
        struct stat st {};
        FileBelow file;
        if (::fstatat(fd, entry->d_name, &st, 0) != 0) {
            if (type == DT_LNK) continue;  // a link to nothing is not a file
            file.error.assign(errno, std::generic_category());
        } else if (!S_ISREG(st.st_mode)) {
            continue;
        } else {
            file.size = static_cast<std::uintmax_t>(st.st_size);
            file.time = WriteTimeOf(st);
        }
        file.relativePath = prefix;
        file.relativePath += name;
        found.push_back(std::move(file));
    }
}

// The folder `name` in the open folder `parent`, and every folder below it.
void WalkFolder(int parent, const std::string& name, const std::string& prefix, const Wanted& wanted,
                std::vector<FileBelow>& found)
{
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    std::vector<std::string> folders;
    ListFolder(dir, prefix, wanted, found, folders);
    for (const std::string& sub : folders) WalkFolder(::dirfd(dir), sub, prefix + sub + "/", wanted, found);
    ::closedir(dir);
}

}  // namespace

std::vector<FileBelow> FilesBelow(const std::string& folder, const Wanted& wanted)
{
    std::vector<FileBelow> found;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return found;
    DIR* root = ::fdopendir(fd);
    if (!root) {
        ::close(fd);
        return found;
    }
    std::vector<std::string> folders;
    ListFolder(root, "", wanted, found, folders);

    // The sub-folders shared out in turn among up to four threads, this one among them.
    const size_t threads = std::min<size_t>({4, std::max(1u, std::thread::hardware_concurrency()), folders.size()});
    std::vector<std::vector<FileBelow>> shares(std::max<size_t>(threads, 1));
    const auto walk = [&](size_t share) {
        for (size_t i = share; i < folders.size(); i += shares.size())
            WalkFolder(::dirfd(root), folders[i], folders[i] + "/", wanted, shares[share]);
    };
    std::vector<std::thread> helpers;
    size_t started = 1;
    try {
        for (; started < shares.size(); ++started) helpers.emplace_back(walk, started);
    } catch (const std::system_error&) {
        // No more threads to be had: this one walks the shares not started.
    }
    walk(0);
    for (size_t share = started; share < shares.size(); ++share) walk(share);
    for (std::thread& helper : helpers) helper.join();
    ::closedir(root);

    for (std::vector<FileBelow>& share : shares)
        found.insert(found.end(), std::make_move_iterator(share.begin()), std::make_move_iterator(share.end()));
    std::sort(found.begin(), found.end(),
              [](const FileBelow& a, const FileBelow& b) { return a.relativePath < b.relativePath; });
    return found;
}

}  // namespace platform
