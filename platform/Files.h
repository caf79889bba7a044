#pragma once
// File-system habits every part of the program shares: saving whole or not at all, finding a
// file whose stored name differs in letter case, and turning names from data into one safe
// file-name component.

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

namespace platform {

// Writes bytes to `path` through a temporary file in the same folder that is flushed to disk
// and renamed over the old file only when everything was written. The previous file survives
// any failure or crash, and the new file keeps the old one's permissions. A `path` that is a
// symbolic link saves to the file the link names (ResolveSaveTarget), so the link stays.
// Temporary files that earlier saves of the same file left behind when killed are removed
// first. False when the file could not be written; the failure is noted with its reason
// (FailedSaveRecord).
[[nodiscard]] bool SaveFileAtomically(const std::string& path, std::string_view bytes);

// As above, with a writer that streams into the temporary file; a writer returning false
// abandons the save and leaves the old file in place.
[[nodiscard]] bool SaveFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& writer);

// A save that failed: the file, and why in the program's words ("the disk is full").
struct FailedSave {
    std::string path;
    std::string reason;
};

// Notes every save that fails while it is in force, on any thread: each failed
// SaveFileAtomically, and what the savers that refuse before writing note themselves
// (NoteFailedSave). A caller that runs many saves (the shut-down) says each failure by file
// and reason, and a save added to it later is covered without handing its reason back.
class FailedSaveRecord {
public:
    FailedSaveRecord();
    ~FailedSaveRecord();
    FailedSaveRecord(const FailedSaveRecord&) = delete;
    FailedSaveRecord& operator=(const FailedSaveRecord&) = delete;
    // The failures noted so far, in the order they came, each file once; the record is emptied.
    std::vector<FailedSave> Take();
    // Why the save of `path` failed, as noted so far: its own failure, else the first noted
    // (a file it was made of), else that it could not be written whole. The record is emptied.
    std::string TakeReason(const std::string& path);

private:
    friend bool NoteFailedSave(const std::string& path, std::string reason);
    std::vector<FailedSave> noted_;
};

// Notes a save of `path` that failed with every record in force; nothing without one. True
// when a record took it: whoever keeps the record says it, so a saver that would say its
// failure itself need not.
bool NoteFailedSave(const std::string& path, std::string reason);
// The same with the reason of an errno value (0: the file could not be written whole).
void NoteFailedSaveError(const std::string& path, int error);
// Why the last failure noted on this thread (NoteFailedSave, with or without a record in force)
// failed, when it was a save of `path`; empty otherwise. For a box said after the save has
// returned, by a caller that kept no record.
std::string LastFailureReason(const std::string& path);
// Why a save failed, for an errno value: "a folder stands where the file goes", "the disk is
// full", ...; the system's own words for the rare ones.
std::string SaveFailureReason(int error);
// The same for a save to `path`: where its folder is missing (ENOENT) or a file stands in the
// way of it (ENOTDIR), why that folder cannot be made, as FolderNotMadeReason says it, naming
// the folder, rather than only that it is missing.
std::string SaveFailureReasonAt(const std::string& path, int error);
// Why `folder` cannot be made, in the system's own words: a file standing where one of the
// folders of its path goes is named ("a file stands where its folder "/data/LOGS" goes");
// else each missing folder of its path is made in turn, and the first the system refuses is
// named with the reason it gave ("its folder "/data/LOGS" cannot be made: Permission denied").
// Empty when the folder stands or can be made; folders made to find out are removed again, so
// that asking leaves the disk as it was.
std::string FolderNotMadeReason(const std::string& folder);

// The file a save to `path` replaces: `path` itself, or, when it is a symbolic link, the file
// the link (and any link it names in turn) leads to, which need not exist yet. A relative link
// is taken from the link's folder. `path` itself after 40 links (a loop).
std::string ResolveSaveTarget(const std::string& path);

// Creates a new temporary file beside `target` ("<target>.tmp" and 16 hex digits) and locks it
// (flock) for as long as the returned descriptor stays open; the temporary file's name goes to
// `tempPath`. -1 when it cannot be created. A save keeps the descriptor open until its file
// has been renamed into place, which is how RemoveStaleTemporaries tells a save under way from
// one that was killed.
int CreateLockedTemporary(const std::string& target, std::string& tempPath);

// Deletes the temporary files beside `target` that saves of it left behind when they were
// killed: names "<target>.tmp" followed by 12 or 16 hex digits that no live save holds locked.
void RemoveStaleTemporaries(const std::string& target);

// The same for every file of the folder (and, with `subFolders`, of the folders below it, not
// through links): every "<file>.tmp" and 12 or 16 hex digits that no live save holds locked,
// whatever file it was saving. For the start, after a save or an import was killed.
void RemoveStaleTemporariesIn(const std::string& folder, bool subFolders = false);

// Finds an existing file or folder whose name matches `path` ignoring letter case in every
// component after the first existing folder. The exact path when it exists; nullopt when no
// match exists. Within a FolderReadsOnce a folder's names are read once and looked up again
// while the folder stays as it was.
std::optional<std::string> FindIgnoringCase(const std::string& path);

// A stretch of work that looks at many files of the same folders (an import of many files, the
// reading of a database that names a file for each of its objects): while one lives on a
// thread, each folder that thread cleans of save leftovers (RemoveStaleTemporaries) or looks
// up names in ignoring case (FindIgnoringCase) is read once, not once for every file, so
// that every file costs what its own name costs, however many files stand beside it. The
// system is asked to report every change to a folder read so (inotify): the names kept are
// brought up to date from its reports, the thread's own saves and another program's alike,
// so that a stretch that saves file after file beside thousands still reads the folder once.
// Where the system reports nothing, a folder's names are read again once the folder changed
// (its times say so, or the thread saved a file in it). The leftovers are those the first
// reading found, a save killed in another program meanwhile leaving its own for the next
// start. Scopes nest: the outermost keeps what was read, until it ends.
class FolderReadsOnce {
public:
    FolderReadsOnce();
    ~FolderReadsOnce();
    FolderReadsOnce(const FolderReadsOnce&) = delete;
    FolderReadsOnce& operator=(const FolderReadsOnce&) = delete;

    struct Memory;

private:
    Memory* owned_ = nullptr;
};

// The folder entries this process has read so far to look for leftovers or names (for tests
// and benchmarks).
std::uint64_t FolderEntriesRead();

// Turns a name taken from data, a caption or a user into one safe file-name component: path
// separators, control characters and characters Windows forbids become '_', a name of only
// dots ("." or "..") becomes "_", and the result is never empty.
std::string SafeFileNameComponent(std::string_view name);

// The size and the last write time of a regular file (or what a link leads to), read in one
// look at the file: the time as std::filesystem::last_write_time gives it. False, with the
// error, when the file cannot be looked at.
bool FileSizeAndWriteTime(const std::string& path, std::uintmax_t& size, std::filesystem::file_time_type& time,
                          std::error_code& error);

// A regular file found below a folder: its path from the folder ('/' between names), its
// size and last write time as FileSizeAndWriteTime gives them, or why it could not be looked at.
struct FileBelow {
    std::string relativePath;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    std::error_code error;
};

// Every regular file below `folder` whose name `wanted` accepts, in order of relative path:
// files in sub-folders at any depth, and what a link leads to when that is a regular file.
// Folders reached through links are not entered, a sub-folder that cannot be opened is left
// out, and a link that leads nowhere is not a file. Each file is looked at once, by name
// within its open folder, and the sub-folders of `folder` are shared among a few threads: a
// chart folder has thousands of files and is walked at every start. Empty when the folder
// cannot be opened.
std::vector<FileBelow> FilesBelow(const std::string& folder, const std::function<bool(std::string_view)>& wanted);

}  // namespace platform
