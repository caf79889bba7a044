#include "foundation/ConfigFile.h"

#include "foundation/ConfigValues.h"
#include "foundation/DataFolders.h"
#include "foundation/FileCountLimit.h"
#include "foundation/FileReadLimit.h"
#include "platform/Drives.h"
#include "platform/Files.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <limits>
#include <locale.h>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A section is a list of files (the recent files, the route position lists): a few thousand
// paths. Each entry is kept as a string, and a file of line ends alone within the settings limit
// would give sixteen million of them: past this many the file is refused by name as one past
// its limit is, and the section read as empty.
constexpr std::size_t kMostSectionEntries = std::size_t{1} << 16;

// The escapes, byte for byte: « (0xAB), the letters, » (0xBB).
constexpr std::string_view kEscapedCr = "\xAB" "CR" "\xBB";
constexpr std::string_view kEscapedLf = "\xAB" "LF" "\xBB";
constexpr std::string_view kEscapedComma = "\xAB" "COMMA" "\xBB";

std::atomic<CConfigFile::CommitHook> gCommitHook{nullptr};
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

using configvalues::IsCSpace;
using configvalues::ParseInteger;
using configvalues::ParseReal;

// Truncation toward zero into a signed integer type, saturating (NaN gives 0).
template <typename Int>
Int TruncateSaturating(double value)
{
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    if (t <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (t >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(t);
}

// A real number kept as the low 32 bits of its 64-bit truncation, so that 4294967295 and -1
// both give 0xFFFFFFFF (colours and bit patterns written by either signed or unsigned code).
std::uint32_t RealToLow32(std::string_view text)
{
    return static_cast<std::uint32_t>(TruncateSaturating<std::int64_t>(ParseReal(text)));
}

std::int16_t Low16(std::int32_t value)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}

template <typename T>
std::string NumberText(T value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

CConfigFile::CConfigFile() = default;

CConfigFile::~CConfigFile()
{
    // A writing its owner did not close is saved here; a refusal is said and a failure noted
    // (FailedSaveRecord) as for any save, but nobody is left to report it: writers close.
    if (mode_ == Mode::Writing && std::uncaught_exceptions() > 0)
        Abandon();
    else
        static_cast<void>(Close());
}

std::string CConfigFile::MakeFilePath(std::string_view name, std::string_view extension) const
{
    std::string file(name);
    for (char& c : file)
        if (c == ' ')
            c = '_';
    return GetMySettingsFolder() + platform::SafeFileNameComponent(file) + '.' +
           platform::SafeFileNameComponent(extension.empty() ? "INI" : extension);
}

bool CConfigFile::OpenForWrite(std::string_view name, std::string_view extension)
{
    return OpenPathForWrite(MakeFilePath(name, extension));
}

bool CConfigFile::OpenForWriteIn(std::string_view folder, std::string_view name)
{
    const std::string file = platform::SafeFileNameComponent(name) + ".INI";
    if (folder.empty())
        return OpenPathForWrite(file);
    const auto local = platform::TranslateStoredPath(std::string(folder));
    return local && OpenPathForWrite(*local + file);
}

bool CConfigFile::OpenForRead(std::string_view name, std::string_view extension)
{
    return OpenPathForRead(MakeFilePath(name, extension));
}

bool CConfigFile::Remove(std::string_view name, std::string_view extension)
{
    return std::remove(MakeFilePath(name, extension).c_str()) == 0;
}

bool CConfigFile::OpenPathForWrite(const std::string& path, std::uint64_t mostBytes, const FileKind& kind)
{
    static_cast<void>(Close());  // an earlier opening ends as the destructor ends it
    // The file tried, for whoever says that it could not be opened.
    path_ = path;
    // The lock lives on the settings file itself. The save renames a new file over it, so a
    // writer that opens the path after that rename locks the new file; by then the first
    // writer has finished, and lines never interleave.
    // Each failure is noted with its reason for whoever is recording the saves (the shut-down
    // says them); a file refused for its size was said when it was read.
    struct stat info {};
    const bool existed = ::stat(path.c_str(), &info) == 0;
    if (existed && S_ISDIR(info.st_mode)) {
        platform::NoteFailedSave(path, platform::SaveFailureReason(EISDIR));
        return false;
    }
    if (existed && ::access(path.c_str(), W_OK) != 0) {
        platform::NoteFailedSave(path, "the file is read-only");
        return false;
    }
    // A file refused for its size, or a pipe or device in its place (refused when it was to
    // be read), stays as it is: it may be what the user put there by mistake, and the
    // settings are saved again once it is moved away.
    if (existed && !MayWriteOver(path, mostBytes, kind))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);  // read-bounded: the lock of a save, nothing of the file is read through it
    if (fd < 0) {
        platform::NoteFailedSaveError(path, errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        platform::NoteFailedSaveError(path, error);
        return false;
    }
    // Leftovers of saves of this file that were killed go now; the save removes them too.
    platform::RemoveStaleTemporaries(path);
    lockFd_ = fd;
    createdForLock_ = !existed;
    mostBytes_ = mostBytes;
    kind_ = kind;
    path_ = path;
    buffer_.clear();
    position_ = 0;
    mode_ = Mode::Writing;
    return true;
}

bool CConfigFile::OpenPathForRead(const std::string& path, std::uint64_t mostBytes, const FileKind& kind)
{
    static_cast<void>(Close());  // an earlier opening ends as the destructor ends it
    std::string bytes;
    if (ReadWholeFileWithin(path, mostBytes, kind, bytes) != WholeRead::Read)
        return false;
    path_ = path;
    buffer_ = std::move(bytes);
    position_ = 0;
    mode_ = Mode::Reading;
    return true;
}

CConfigFile::RefusalSink CConfigFile::SetRefusalSink(RefusalSink sink)
{
    return SetReadRefusalSink(sink);
}

void CConfigFile::ReleaseLock()
{
    if (lockFd_ >= 0) {
        ::flock(lockFd_, LOCK_UN);
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

bool CConfigFile::Close()
{
    return Save() == SaveOutcome::kWritten;
}

SaveOutcome CConfigFile::Save()
{
    SaveOutcome outcome = SaveOutcome::kWritten;
    if (mode_ == Mode::Writing) {
        // A file its next reading would refuse is not written: the previous one stays, and the
        // refusal is said by the file's name, kind and figures (and noted for the shut-down's
        // list, whose exit status it sets).
        const bool within = WithinWriteLimit(path_, buffer_.size(), mostBytes_, kind_);
        if (!within)
            platform::NoteFailedSave(path_, "it would hold more than such a file may");
        const bool ok = within && platform::SaveFileAtomically(path_, [this](std::FILE* file) {
            if (std::fwrite(buffer_.data(), 1, buffer_.size(), file) != buffer_.size())
                return false;
            if (std::fflush(file) != 0)
                return false;
            if (const CommitHook hook = gCommitHook.load())
                hook();
            return true;
        });
        if (!ok && createdForLock_) {
            // Leave no empty file behind where there was none before.
            struct stat info {};
            if (::stat(path_.c_str(), &info) == 0 && info.st_size == 0)
                std::remove(path_.c_str());
        }
        ReleaseLock();
        outcome = !within ? SaveOutcome::kRefused : ok ? SaveOutcome::kWritten : SaveOutcome::kFailed;
    }
    mode_ = Mode::Closed;
    buffer_.clear();
    position_ = 0;
    return outcome;
}

void CConfigFile::Abandon()
{
    if (mode_ == Mode::Writing && createdForLock_)
        std::remove(path_.c_str());
    ReleaseLock();
    mode_ = Mode::Closed;
    buffer_.clear();
    position_ = 0;
}

void CConfigFile::SetCommitHookForTests(CommitHook hook)
{
    gCommitHook.store(hook);
}

void CConfigFile::WriteString(std::string_view text)
{
    if (mode_ != Mode::Writing)
        return;
    for (char c : text) {
        if (c == '\n')
            buffer_ += '\r';
        buffer_ += c;
    }
}

bool CConfigFile::ReadString(std::string& line)
{
    if (mode_ != Mode::Reading || position_ >= buffer_.size())
        return false;
    const std::size_t end = buffer_.find('\n', position_);
    const std::size_t stop = end == std::string::npos ? buffer_.size() : end;
    line.assign(buffer_, position_, stop - position_);
    position_ = end == std::string::npos ? buffer_.size() : end + 1;
    if (end != std::string::npos && !line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

void CConfigFile::Seek(std::size_t position)
{
    position_ = std::min(position, buffer_.size());
}

// --- writes ---------------------------------------------------------------------------------

void CConfigFile::WriteLine(std::string_view key, std::string_view value)
{
    std::string line;
    line.reserve(key.size() + value.size() + 4);
    line.append(key).append(" = ").append(value).append("\n");
    WriteString(line);
}

void CConfigFile::WriteInt(std::string_view key, std::int32_t value)
{
    WriteLine(key, NumberText(value));
}

void CConfigFile::WriteShort(std::string_view key, std::int16_t value)
{
    WriteLine(key, NumberText(static_cast<std::int32_t>(value)));
}

void CConfigFile::WriteUInt(std::string_view key, std::uint32_t value)
{
    WriteLine(key, NumberText(value));
}

void CConfigFile::WriteBool(std::string_view key, bool value)
{
    WriteLine(key, value ? "1" : "0");
}

void CConfigFile::WriteDouble(std::string_view key, double value, int decimals)
{
    // "%.*lf": a negative precision means the default of six decimals.
    if (decimals < 0)
        decimals = 6;
    std::string text(400 + static_cast<std::size_t>(decimals), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, decimals);
    text.resize(result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - text.data()) : 0);
    WriteLine(key, text);
}

void CConfigFile::WriteChar(std::string_view key, char value)
{
    WriteLine(key, std::string_view(&value, 1));
}

void CConfigFile::WriteText(std::string_view key, std::string_view text)
{
    WriteLine(key, EscapeText(text));
}

void CConfigFile::WritePen(std::string_view key, const tagPen& pen)
{
    WriteLine(key, NumberText(pen.colour) + ", " + NumberText(std::int32_t{pen.style}) + ", " +
                       NumberText(std::int32_t{pen.width}) + ", " +
                       NumberText(std::int32_t{pen.fill}));
}

void CConfigFile::WriteSection(std::string_view name, const std::vector<std::string>& entries)
{
    WriteString("[" + std::string(name) + "]\n");
    for (const auto& entry : entries)
        WriteString(entry + "\n");
}

std::string CConfigFile::EscapeText(std::string_view text)
{
    std::string out(text);
    ReplaceAll(out, "\r", kEscapedCr);
    ReplaceAll(out, "\n", kEscapedLf);
    ReplaceAll(out, ",", kEscapedComma);
    return out;
}

std::string CConfigFile::UnescapeText(std::string_view text)
{
    std::string out(text);
    ReplaceAll(out, kEscapedCr, "\r");
    ReplaceAll(out, kEscapedLf, "\n");
    ReplaceAll(out, kEscapedComma, ",");
    return out;
}

// --- reads ----------------------------------------------------------------------------------

bool CConfigFile::NextValue(std::string& value)
{
    std::string line;
    return ReadString(line) && configvalues::ValueOfLine(line, value);
}

std::int32_t CConfigFile::ReadInt(std::int32_t def)
{
    std::string value;
    return NextValue(value) ? ParseInteger(value) : def;
}

std::int16_t CConfigFile::ReadShort(std::int16_t def)
{
    std::string value;
    return NextValue(value) ? Low16(ParseInteger(value)) : def;
}

std::int32_t CConfigFile::ReadRealAsInt(std::int32_t def)
{
    std::string value;
    return NextValue(value) ? TruncateSaturating<std::int32_t>(ParseReal(value)) : def;
}

std::uint32_t CConfigFile::ReadUInt(std::uint32_t def)
{
    std::string value;
    return NextValue(value) ? RealToLow32(value) : def;
}

bool CConfigFile::ReadBool(bool def)
{
    std::string value;
    return NextValue(value) ? ParseInteger(value) != 0 : def;
}

double CConfigFile::ReadDouble(double def)
{
    std::string value;
    return NextValue(value) ? ParseReal(value) : def;
}

char CConfigFile::ReadChar(char def)
{
    std::string value;
    if (!NextValue(value))
        return def;
    for (char c : value)
        if (!IsCSpace(c))
            return c;
    return def;
}

std::string CConfigFile::ReadText(std::string_view def)
{
    std::string value;
    if (!NextValue(value))
        return std::string(def);
    // Only the blank the writer puts after "=": further blanks belong to the value.
    if (!value.empty() && value.front() == ' ')
        value.erase(0, 1);
    return UnescapeText(value);
}

tagPen CConfigFile::ReadPen(const tagPen& def)
{
    tagPen pen = def;
    std::string rest;
    if (!NextValue(rest))
        return pen;
    pen.colour = RealToLow32(rest);
    std::int16_t* const fields[] = {&pen.style, &pen.width, &pen.fill};
    for (std::int16_t* field : fields) {
        const auto comma = rest.find(',');
        if (comma == std::string::npos)
            break;
        rest.erase(0, comma + 1);
        *field = Low16(ParseInteger(rest));
    }
    return pen;
}

std::string CConfigFile::ReadSection(std::vector<std::string>& entries)
{
    entries.clear();
    std::size_t mark = GetPosition();
    std::string line;
    if (!ReadString(line))
        return {};
    if (line.empty() || line.front() != '[') {
        Seek(mark);
        return {};
    }
    const auto close = line.find(']');
    std::string name = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    mark = GetPosition();
    while (ReadString(line)) {
        if ((!line.empty() && line.front() == '[') || line.find('=') != std::string::npos) {
            Seek(mark);
            break;
        }
        if (entries.size() == kMostSectionEntries) {
            std::vector<std::string>().swap(entries);
            WithinCountLimit(path_, kMostSectionEntries + 1, kMostSectionEntries, "entries", kSettingsFile);
            return name;
        }
        entries.push_back(line);
        mark = GetPosition();
    }
    return name;
}
