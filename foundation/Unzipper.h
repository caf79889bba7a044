#pragma once
// Reading zip archives (KMZ files are zip archives of KML files) through minizip.
//
// Archives come from outside: an entry whose name would land outside the target folder (a
// ".." part, an absolute name, a drive letter) is refused, and so is one whose parent folder
// leads outside through a symbolic link. An extracted file replaces an existing one only when
// it was read whole and its CRC matched. Entries of one archive whose data overlap (the
// directory of a zip bomb lists one deflated block again and again) are refused, the second
// and every later one; an entry read again is the same entry, not an overlap.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "foundation/FileReadLimit.h"

// The words of an archive's refusal when its reader gives none of its own.
inline constexpr FileKind kZipArchive{"zip archive", "Nothing of it is read; the file is left as it is."};

// Room for the records of an archive's entries (their names, comments and extra fields) beside
// what they inflate to: tens of thousands of entries with long names take a few megabytes.
inline constexpr std::uint64_t kZipRecordsRoom = std::uint64_t{64} << 20;

// The record of one entry.
struct UnzipEntryInfo {
    std::string fileName;  // path inside the archive, separators written as '/'
    std::string comment;
    std::uint32_t version = 0;
    std::uint32_t versionNeeded = 0;
    std::uint32_t flags = 0;
    std::uint32_t compressionMethod = 0;
    std::uint32_t dosDate = 0;  // MS-DOS date (high 16 bits) and time (low 16 bits), local
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint32_t internalAttributes = 0;
    std::uint32_t externalAttributes = 0;
    bool isFolder = false;  // the folder attribute (0x10) is set, or the name ends with '/'
};

class CUnzipper {
public:
    CUnzipper() = default;
    // Opens the archive when a path is given.
    explicit CUnzipper(const std::string& archivePath);
    virtual ~CUnzipper();
    CUnzipper(const CUnzipper&) = delete;
    CUnzipper& operator=(const CUnzipper&) = delete;

    // Opens the archive; the first entry is current and the output folder becomes a folder
    // beside the archive named after it without its extension. False when it is not a zip
    // archive or cannot be read. The archive is sized first, through the one reader: it may
    // hold what its entries may inflate to together (the archive's budget, below) and room for
    // their records; and the sizes its directory declares for its entries must fit that budget
    // together. An archive past either is refused by name and kind (see SetArchiveKind) before
    // any entry is read.
    bool Open(const std::string& archivePath);
    // Closes the archive and empties the output folder; true when it closed without error.
    bool Close();
    bool IsOpen() const { return archive_ != nullptr; }

    // Makes `folder` the output folder, creating it; false when the path is an existing file.
    bool SetDestination(const std::string& folder);
    // The output folder, ending with '/'; empty while no archive is open.
    const std::string& OutputFolder() const { return outputFolder_; }

    // Number of entries; 0 when none is open.
    int GetFileCount() const;
    // The current entry's record; false when no archive is open or it cannot be read.
    bool GetFileInfo(UnzipEntryInfo& info) const;
    // Moves to the next entry; with an extension (without its point, any letter case) on to the
    // next entry that has it. The current entry is never examined. False at the end.
    bool GotoNextFile(const std::string& extension = {});
    // Where the current entry's record is, to come back to it with GoToEntry.
    struct EntryPosition {
        std::uint64_t directoryOffset = 0;
        std::uint64_t number = 0;
    };
    bool GetEntryPosition(EntryPosition& position) const;
    bool GoToEntry(const EntryPosition& position);
    // With an empty name moves to the next entry; with a name moves on to the next entry whose
    // path inside the archive, or whose file name, equals it (any letter case). The current
    // entry is never examined. False at the end.
    bool FindFile(const std::string& name = {});
    // Writes the current entry below `folder` (empty: the output folder), keeping the entry's
    // sub-folders unless `ignorePath` is set, and gives the file the entry's date. A folder
    // entry creates that folder. False when the entry is refused or cannot be written.
    // An entry that inflates past the limit (its declared size, or the bytes actually
    // inflated) is refused with the reason in LastError, and nothing of it is kept; so is one
    // whose inflated size or CRC is not what its record says.
    bool ExtractCurrentFile(const std::string& folder = {}, bool ignorePath = false);

    // Reads the current entry into `bytes` without writing anything. False for a folder entry,
    // a name that would land outside a folder (see above), an entry past the inflate limit
    // (reason in LastError) or one that is damaged (its inflated size or CRC not those its
    // record gives; reason in LastError); `bytes` is then empty. Room for the declared size
    // is taken at once, up to the limit.
    bool ReadCurrentFile(std::string& bytes);
    // The same, the entry handed to `take` a piece at a time as it inflates (with the room the
    // whole entry may take), so that the caller keeps only what it makes of it; `take` returns
    // false to stop (the result is then false, LastError empty). What was handed over is the
    // entry's only when the result is true: damage shows only at its end.
    bool ReadCurrentFileInPieces(const std::function<bool(std::string_view piece, std::uint64_t room)>& take);

    // Extraction stops with an error once an entry inflates past this many bytes; 0 (the
    // default) takes the limit of the settings (ArchiveInflateLimit) at each extraction.
    void SetInflateLimit(std::uint64_t bytes) { limitOverride_ = bytes; }
    // What the reader takes from one entry (0: no limit of its own); below the inflate limit
    // it applies instead, refusing larger entries with a message of its own.
    void SetContentLimit(std::uint64_t bytes) { contentLimit_ = bytes; }
    // What every entry read or extracted from the open archive may inflate to together; 0 (the
    // default) takes the inflate limit (the settings', or SetInflateLimit's), so that a zip
    // bomb of many entries, each within the limit, is held to it as a whole. Each entry is
    // still held to the limits above; an entry past what is left of the budget is refused,
    // with the reason in LastError.
    void SetArchiveBudget(std::uint64_t bytes) { budget_ = bytes; }
    // The bytes inflated from the open archive so far, whole entries and refused ones alike.
    std::uint64_t InflatedSoFar() const { return inflated_; }
    // The words a refusal of the archive uses; set before Open.
    void SetArchiveKind(const FileKind& kind) { kind_ = kind; }
    // True when the last Open was refused for the archive's size: the refusal, naming the
    // archive and its kind, has been said, and the caller says nothing more of it.
    bool Refused() const { return refused_; }
    // Why the last extraction failed, when it failed for a reason of its own; else empty.
    const std::string& LastError() const { return lastError_; }

private:
    // The bytes the current entry may inflate to (the inflate limit, or what is left of the
    // budget) and the reason given when it goes past them.
    std::uint64_t LimitForEntry(const UnzipEntryInfo& info, std::string& error) const;
    // After the current entry was opened: false, and the reason in LastError, when its data
    // overlap those of another entry read before.
    bool ClaimDataRange(const UnzipEntryInfo& info);

    void* archive_ = nullptr;  // minizip's unzFile
    std::string outputFolder_;
    std::uint64_t limitOverride_ = 0;
    std::uint64_t contentLimit_ = 0;
    std::string lastError_;
    std::uint64_t budget_ = 0;
    std::uint64_t inflated_ = 0;
    FileKind kind_ = kZipArchive;
    bool refused_ = false;
    // The data ranges of the entries read: start -> end and the entry's directory offset.
    struct DataRange {
        std::uint64_t end = 0;
        std::uint64_t directoryOffset = 0;
    };
    std::map<std::uint64_t, DataRange> ranges_;
};
