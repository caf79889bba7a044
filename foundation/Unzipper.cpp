#include "foundation/Unzipper.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include <minizip/unzip.h>

#include "foundation/ArchiveLimits.h"
#include "foundation/DosTime.h"
#include "foundation/FolderTree.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kReadChunk = 2048;

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

// The entry's name as a path relative to the target folder, or nullopt when it would land
// outside it: an absolute name ("/x", "\x"), a drive letter ("C:x"), or any ".." part.
// Backslashes count as separators (archives made on Windows use them); "." parts and empty
// parts are dropped.
std::optional<std::string> SafeRelativeName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\')
        return std::nullopt;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return std::nullopt;
    std::string result;
    std::size_t begin = 0;
    while (begin <= name.size()) {
        std::size_t end = name.find_first_of("/\\", begin);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(begin, end - begin);
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".") {
            if (!result.empty())
                result += '/';
            result += part;
        }
        begin = end + 1;
    }
    if (result.empty())
        return std::nullopt;
    return result;
}

// How the archive is opened: through the one reader, which sizes it against the limit first.
struct ArchiveOpening {
    std::uint64_t mostBytes = 0;
    const FileKind* kind = nullptr;
    WholeRead result = WholeRead::Read;
};

voidpf ZCALLBACK OpenArchiveWithin(voidpf opaque, const void* path, int mode)
{
    auto* opening = static_cast<ArchiveOpening*>(opaque);
    if (!path || (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
        return nullptr;
    return OpenFileWithin(static_cast<const char*>(path), opening->mostBytes, *opening->kind, &opening->result)
        .release();
}

// The uncompressed sizes the directory declares for all the archive's entries, added up to
// one past `most` at the latest; the first entry is current again afterwards.
std::uint64_t DeclaredTotal(unzFile archive, std::uint64_t most)
{
    std::uint64_t total = 0;
    for (int at = unzGoToFirstFile(archive); at == UNZ_OK && total <= most; at = unzGoToNextFile(archive)) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        total += std::min<std::uint64_t>(info.uncompressed_size, most + 1);
    }
    unzGoToFirstFile(archive);
    return total;
}

}  // namespace

CUnzipper::CUnzipper(const std::string& archivePath)
{
    if (!archivePath.empty())
        Open(archivePath);
}

CUnzipper::~CUnzipper()
{
    Close();
}

bool CUnzipper::Open(const std::string& archivePath)
{
    Close();
    refused_ = false;
    if (archivePath.empty())
        return false;
    std::error_code ec;
    const fs::path full = fs::absolute(archivePath, ec);
    if (ec)
        return false;
    // A sound archive holds no more than its entries inflate to (stored ones keep their size,
    // deflated ones shrink) and their records.
    const std::uint64_t budget = budget_ ? budget_ : InflateLimitFor(limitOverride_, 0).bytes;
    ArchiveOpening opening{budget + kZipRecordsRoom, &kind_};
    zlib_filefunc64_def hooks{};
    fill_fopen64_filefunc(&hooks);
    hooks.zopen64_file = &OpenArchiveWithin;
    hooks.opaque = &opening;
    archive_ = unzOpen2_64(full.c_str(), &hooks);  // read-bounded: opened by OpenArchiveWithin, through the one reader
    if (!archive_) {
        refused_ = opening.result == WholeRead::Refused;
        return false;
    }
    if (!WithinReadLimit(full.string(), DeclaredTotal(archive_, budget), budget, kind_)) {
        refused_ = true;
        unzClose(archive_);
        archive_ = nullptr;
        return false;
    }
    inflated_ = 0;
    ranges_.clear();
    fs::path folder = full;
    folder.replace_extension();
    outputFolder_ = WithTrailingSlash(folder.string());
    return true;
}

bool CUnzipper::Close()
{
    outputFolder_.clear();
    ranges_.clear();
    if (!archive_)
        return false;
    unzCloseCurrentFile(archive_);
    const bool ok = unzClose(archive_) == UNZ_OK;
    archive_ = nullptr;
    return ok;
}

bool CUnzipper::SetDestination(const std::string& folder)
{
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
        return false;
    outputFolder_ = WithTrailingSlash(folder);
    return CreateFolderTree(folder);
}

int CUnzipper::GetFileCount() const
{
    if (!archive_)
        return 0;
    unz_global_info global{};
    if (unzGetGlobalInfo(archive_, &global) != UNZ_OK)
        return 0;
    return static_cast<int>(global.number_entry);
}

bool CUnzipper::GetFileInfo(UnzipEntryInfo& info) const
{
    info = {};
    if (!archive_)
        return false;
    unz_file_info raw{};
    if (unzGetCurrentFileInfo(archive_, &raw, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // Sized from the entry itself, so a long name is never cut short into another name.
    std::vector<char> name(raw.size_filename + 1, '\0');
    std::vector<char> comment(raw.size_file_comment + 1, '\0');
    if (unzGetCurrentFileInfo(archive_, &raw, name.data(), name.size(), nullptr, 0, comment.data(),
                              comment.size()) != UNZ_OK)
        return false;
    info.fileName.assign(name.data(), raw.size_filename);
    info.comment.assign(comment.data(), raw.size_file_comment);
    std::replace(info.fileName.begin(), info.fileName.end(), '\\', '/');
    info.version = static_cast<std::uint32_t>(raw.version);
    info.versionNeeded = static_cast<std::uint32_t>(raw.version_needed);
    info.flags = static_cast<std::uint32_t>(raw.flag);
    info.compressionMethod = static_cast<std::uint32_t>(raw.compression_method);
    info.dosDate = static_cast<std::uint32_t>(raw.dosDate);
    info.crc = static_cast<std::uint32_t>(raw.crc);
    info.compressedSize = static_cast<std::uint32_t>(raw.compressed_size);
    info.uncompressedSize = static_cast<std::uint32_t>(raw.uncompressed_size);
    info.internalAttributes = static_cast<std::uint32_t>(raw.internal_fa);
    info.externalAttributes = static_cast<std::uint32_t>(raw.external_fa);
    info.isFolder = (info.externalAttributes & 0x10) != 0 ||
                    (!info.fileName.empty() && info.fileName.back() == '/');
    return true;
}

bool CUnzipper::GotoNextFile(const std::string& extension)
{
    if (!archive_)
        return false;
    if (extension.empty())
        return unzGoToNextFile(archive_) == UNZ_OK;
    const std::string wanted = extension.front() == '.' ? extension.substr(1) : extension;
    for (;;) {
        if (unzGoToNextFile(archive_) != UNZ_OK)
            return false;
        UnzipEntryInfo info;
        if (!GetFileInfo(info))
            return false;
        const std::string fileName = fs::path(info.fileName).filename().string();
        const auto dot = fileName.find_last_of('.');
        if (dot != std::string::npos && EqualNoCase(fileName.substr(dot + 1), wanted))
            return true;
    }
}

bool CUnzipper::GetEntryPosition(EntryPosition& position) const
{
    unz64_file_pos raw{};
    if (!archive_ || unzGetFilePos64(archive_, &raw) != UNZ_OK)
        return false;
    position = {raw.pos_in_zip_directory, raw.num_of_file};
    return true;
}

bool CUnzipper::GoToEntry(const EntryPosition& position)
{
    const unz64_file_pos raw{position.directoryOffset, position.number};
    return archive_ && unzGoToFilePos64(archive_, &raw) == UNZ_OK;
}

std::uint64_t CUnzipper::LimitForEntry(const UnzipEntryInfo& info, std::string& error) const
{
    const InflateLimitInForce inForce = InflateLimitFor(limitOverride_, contentLimit_);
    const std::string entry = "The entry \"" + info.fileName + "\"";
    // The archive's budget: its reader's own, or the inflate limit for the archive as a whole
    // (an entry past that limit on its own is refused as such).
    const std::uint64_t budget = budget_ ? budget_ : InflateLimitFor(limitOverride_, 0).bytes;
    const std::uint64_t left = budget > inflated_ ? budget - inflated_ : 0;
    if (left < inForce.bytes && (budget_ || info.uncompressedSize <= inForce.bytes)) {
        const std::uint64_t megabytes = (budget + (1u << 20) - 1) >> 20;
        error = entry + " was not read: with it the entries of the archive inflate to more than " +
                std::to_string(megabytes) + " MB, " +
                (budget_ ? "more than such an archive holds." : "the limit set by \"Max Inflated MB\" in the \"Archives\" settings.");
        return left;
    }
    error = inForce.Error(entry);
    return inForce.bytes;
}

bool CUnzipper::ClaimDataRange(const UnzipEntryInfo& info)
{
    const std::uint64_t start = unzGetCurrentFileZStreamPos64(archive_);
    const std::uint64_t end = start + info.compressedSize;
    unz64_file_pos raw{};
    unzGetFilePos64(archive_, &raw);
    if (end == start)
        return true;
    auto next = ranges_.lower_bound(start);
    // The same entry again (its data start here and its record is the same) is no overlap.
    if (next != ranges_.end() && next->first == start && next->second.directoryOffset == raw.pos_in_zip_directory &&
        next->second.end == end)
        return true;
    const bool overlapsNext = next != ranges_.end() && next->first < end;
    const bool overlapsPrevious = next != ranges_.begin() && std::prev(next)->second.end > start;
    if (overlapsNext || overlapsPrevious) {
        lastError_ = "The entry \"" + info.fileName +
                     "\" shares its data with another entry of the archive, as no sound archive does; it was "
                     "not read.";
        return false;
    }
    ranges_.emplace(start, DataRange{end, raw.pos_in_zip_directory});
    return true;
}

bool CUnzipper::FindFile(const std::string& name)
{
    if (name.empty())
        return GotoNextFile();
    if (!archive_)
        return false;
    for (;;) {
        if (unzGoToNextFile(archive_) != UNZ_OK)
            return false;
        UnzipEntryInfo info;
        if (!GetFileInfo(info))
            return false;
        if (EqualNoCase(info.fileName, name) ||
            EqualNoCase(fs::path(info.fileName).filename().string(), name))
            return true;
    }
}

bool CUnzipper::ExtractCurrentFile(const std::string& folder, bool ignorePath)
{
    if (!archive_)
        return false;
    const std::string target = WithTrailingSlash(folder.empty() ? outputFolder_ : folder);
    if (!CreateFolderTree(target))
        return false;
    UnzipEntryInfo info;
    lastError_.clear();
    if (!GetFileInfo(info))
        return false;

    const std::optional<std::string> relative = SafeRelativeName(info.fileName);
    if (!relative)
        return false;
    if (info.isFolder) {
        const std::string created = target + *relative;
        return ResolvesInsideFolder(target, created) && CreateFolderTree(created);  // checked first
    }
    const std::string name = ignorePath ? fs::path(*relative).filename().string() : *relative;
    const std::string output = target + name;
    // The save writes through a link at the output's name, so the file it leads to must lie
    // inside the target folder too.
    if (!ResolvesInsideFolder(target, output) ||
        !ResolvesInsideFolder(target, platform::ResolveSaveTarget(output)) || !CreateParentFolder(output))
        return false;
    std::string tooLarge;
    const std::uint64_t limit = LimitForEntry(info, tooLarge);
    if (info.uncompressedSize > limit) {
        lastError_ = tooLarge;
        return false;
    }

    if (unzOpenCurrentFile(archive_) != UNZ_OK)  // read-bounded: an entry of the archive opened through the one reader; what it inflates to is counted against the budget
        return false;
    if (!ClaimDataRange(info)) {
        unzCloseCurrentFile(archive_);
        return false;
    }
    // The file replaces an existing one only when the entry was read to its end and closing
    // it confirmed the CRC.
    // The declared size is not trusted: the bytes inflated are counted against the limit.
    bool closed = false;
    std::uint64_t inflated = 0;
    const std::string damaged = "The entry \"" + info.fileName + "\" is damaged: it does not inflate to the size and CRC its record gives";
    const bool written = platform::SaveFileAtomically(output, [&](std::FILE* file) {
        std::array<char, kReadChunk> buffer;
        for (;;) {
            const int got = unzReadCurrentFile(archive_, buffer.data(), buffer.size());
            if (got == 0) {
                closed = true;
                // minizip stops at the declared size and checks the CRC only there.
                if (unzCloseCurrentFile(archive_) != UNZ_OK || inflated != info.uncompressedSize) {
                    lastError_ = damaged;
                    return false;
                }
                return true;
            }
            if (got < 0) {
                lastError_ = damaged;
                return false;
            }
            inflated += static_cast<std::uint64_t>(got);
            inflated_ += static_cast<std::uint64_t>(got);
            if (inflated > limit) {
                lastError_ = tooLarge;
                return false;
            }
            if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(got), file) !=
                static_cast<std::size_t>(got))
                return false;
        }
    });
    if (!closed)
        unzCloseCurrentFile(archive_);
    if (!written)
        return false;
    SetFileTimeFromDos(output, info.dosDate);
    return true;
}

bool CUnzipper::ReadCurrentFile(std::string& bytes)
{
    bytes.clear();
    bool reserved = false;
    const bool read = ReadCurrentFileInPieces([&](std::string_view piece, std::uint64_t room) {
        // Room for the declared size at once; past it the text grows geometrically, and never
        // past the limit.
        if (!reserved) {
            bytes.reserve(static_cast<std::size_t>(room));
            reserved = true;
        }
        bytes.append(piece);
        return true;
    });
    if (!read) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    return read;
}

bool CUnzipper::ReadCurrentFileInPieces(const std::function<bool(std::string_view piece, std::uint64_t room)>& take)
{
    if (!archive_)
        return false;
    UnzipEntryInfo info;
    lastError_.clear();
    if (!GetFileInfo(info) || info.isFolder || !SafeRelativeName(info.fileName))
        return false;
    std::string tooLarge;
    const std::uint64_t limit = LimitForEntry(info, tooLarge);
    if (info.uncompressedSize > limit) {
        lastError_ = tooLarge;
        return false;
    }
    if (unzOpenCurrentFile(archive_) != UNZ_OK)  // read-bounded: an entry of the archive opened through the one reader; what it inflates to is counted against the budget
        return false;
    if (!ClaimDataRange(info)) {
        unzCloseCurrentFile(archive_);
        return false;
    }
    const std::string damaged = "The entry \"" + info.fileName + "\" is damaged: it does not inflate to the size and CRC its record gives";
    // The declared size is not trusted: the bytes inflated are counted. Deflate gives at most
    // some 1032 bytes for one, which bounds a lying declaration.
    const std::uint64_t possible = std::uint64_t{info.compressedSize} * 1032 + 1024;
    const std::uint64_t room = std::min({std::uint64_t{info.uncompressedSize}, limit, possible});
    std::array<char, kReadChunk> buffer;
    std::uint64_t inflated = 0;
    for (;;) {
        const int got = unzReadCurrentFile(archive_, buffer.data(), buffer.size());
        if (got == 0)
            break;
        if (got > 0)
            inflated_ += static_cast<std::uint64_t>(got);
        if (got < 0 || inflated + static_cast<std::uint64_t>(got) > limit) {
            lastError_ = got > 0 ? tooLarge : damaged;
            unzCloseCurrentFile(archive_);
            return false;
        }
        inflated += static_cast<std::uint64_t>(got);
        if (!take(std::string_view(buffer.data(), static_cast<std::size_t>(got)), room)) {
            unzCloseCurrentFile(archive_);
            return false;
        }
    }
    // Closing checks the CRC of what was read; minizip stops at the declared size, so an
    // entry that inflates to more (or less) than its record says fails here.
    if (unzCloseCurrentFile(archive_) != UNZ_OK || inflated != info.uncompressedSize) {
        lastError_ = damaged;
        return false;
    }
    return true;
}
