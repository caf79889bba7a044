#include "foundation/FileReadLimit.h"
#include "foundation/FileCountLimit.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/TextHelpers.h"
#include "foundation/Utf8Text.h"
#include "platform/Files.h"

namespace {

std::atomic<ReadRefusalSink> gSink{nullptr};
std::atomic<ReadObserver> gObserver{nullptr};

// What stands at a path that is no file and could hold its reader for ever: a named pipe waits
// for a writer (at its opening, then at each read), a device for what it gives, a socket
// cannot be opened at all. Empty for a file, or a folder (which opens and fails its read).
std::string_view NoFileThere(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return {};
}

// What an open gave: the file, or what stands in its place instead (nothing opened then).
struct Opened {
    std::FILE* file = nullptr;
    std::string_view noFile;
};

// Every read of this file opens through here: `path` alone, or `name` in the open folder
// `folder` (`path` then names it for the observer). What is no file is looked at and never
// opened; the open itself does not wait, so that a pipe put there after the look is told by
// what was opened, and refused the same way.
Opened OpenForReading(const std::string& path, int folder = -1, const std::string* name = nullptr)
{
    Opened opened;
    struct stat info {};
    const int looked = name ? ::fstatat(folder, name->c_str(), &info, 0) : ::stat(path.c_str(), &info);
    if (looked == 0 && !(opened.noFile = NoFileThere(info.st_mode)).empty())
        return opened;
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    const int fd = name ? ::openat(folder, name->c_str(), flags) : ::open(path.c_str(), flags);
    if (fd < 0)
        return opened;
    if (const ReadObserver observer = gObserver.load())
        observer(path);
    if (::fstat(fd, &info) != 0 || !(opened.noFile = NoFileThere(info.st_mode)).empty()) {
        if (opened.noFile.empty())
            opened.noFile = "something other than a file";
        ::close(fd);
        return opened;
    }
    // A file's reads never wait; the flag is taken off all the same, for the reader's stream.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    opened.file = ::fdopen(fd, "rb");
    if (!opened.file)
        ::close(fd);
    return opened;
}

// Said as a refusal for its size is, once per path and run: what stands there and that it is
// no file of the kind.
void RefuseNoFile(const std::string& path, std::string_view what, const FileKind& kind);

ReadingFile OpenSized(const Opened& opened, const std::string& path, std::uint64_t mostBytes, const FileKind& kind,
                      WholeRead* result)
{
    const auto say = [result](WholeRead what) {
        if (result)
            *result = what;
    };
    if (!opened.noFile.empty()) {
        RefuseNoFile(path, opened.noFile, kind);
        say(WholeRead::Refused);
        return nullptr;
    }
    ReadingFile file(opened.file);
    if (!file) {
        say(WholeRead::Missing);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(::fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode) &&
        !WithinReadLimit(path, static_cast<std::uint64_t>(info.st_size), mostBytes, kind)) {
        say(WholeRead::Refused);
        return nullptr;
    }
    say(WholeRead::Read);
    return file;
}

// The files whose refusal was said in this run: each is said once, however often its owner
// reads it.
std::mutex gRefusedLock;
std::set<std::string>& RefusedFiles()
{
    static std::set<std::string> files;
    return files;
}

// The key of a file refused for its count among the refused files.
std::string CountedKey(const std::string& path)
{
    return "counted " + path;
}

std::string SizeText(std::uint64_t bytes, int decimals = 0)
{
    const auto inUnit = [bytes, decimals](int shift, const char* unit) {
        if (decimals == 0)
            return std::to_string(bytes >> shift) + unit;
        // Cut, not rounded: a size just past the limit never reads as the limit.
        std::uint64_t scale = 1;
        for (int i = 0; i < decimals; ++i)
            scale *= 10;
        const std::uint64_t whole = bytes >> shift;
        const std::uint64_t part = static_cast<std::uint64_t>(
            (static_cast<unsigned __int128>(bytes - (whole << shift)) * scale) >> shift);
        std::string fraction = std::to_string(part);
        fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
        return std::to_string(whole) + "." + fraction + unit;
    };
    if (bytes >= (std::uint64_t{1} << 30))
        return inUnit(30, " GiB");
    if (bytes >= (std::uint64_t{1} << 20))
        return inUnit(20, " MiB");
    return std::to_string(bytes) + " bytes";
}

// The size a file holds and the most it may hold, each as short as it can be while the two
// still differ: a file a few bytes past its limit must not read as holding the limit.
std::pair<std::string, std::string> DifferingSizeTexts(std::uint64_t size, std::uint64_t mostBytes)
{
    for (int decimals = 0; decimals <= 3; ++decimals) {
        std::string held = SizeText(size, decimals), most = SizeText(mostBytes, decimals);
        if (held != most)
            return {held, most};
    }
    return {std::to_string(size) + " bytes", std::to_string(mostBytes) + " bytes"};
}

// Every write refusal is said here, where the read refusals go.
void SayWriteRefusal(const std::string& text)
{
    if (const ReadRefusalSink sink = gSink.load())
        sink(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace

bool WithinReadLimit(const std::string& path, std::uint64_t size, std::uint64_t mostBytes, const FileKind& kind)
{
    if (size <= mostBytes)
        return true;
    {
        std::lock_guard<std::mutex> lock(gRefusedLock);
        if (!RefusedFiles().insert(path).second)
            return false;
    }
    const auto [heldText, mostText] = DifferingSizeTexts(size, mostBytes);
    const std::string held = size == kFileSizeUnknown ? "" : heldText + ", ";
    const std::string name(kind.name);
    const std::string text = "The " + name + " " + QuotedFileName(path) + " holds " + held + "more than a " + name +
                             " may hold (" + (size == kFileSizeUnknown ? SizeText(mostBytes) : mostText) +
                             "): it is damaged or is no " + name + ". " +
                             std::string(kind.effect);
    SayReadRefusal(text);
    return false;
}

bool WithinCountLimit(const std::string& path, std::uint64_t count, std::uint64_t mostCount, std::string_view things,
                      const FileKind& kind)
{
    if (count <= mostCount)
        return true;
    {
        std::lock_guard<std::mutex> lock(gRefusedLock);
        if (!RefusedFiles().insert(CountedKey(path)).second)
            return false;
    }
    const std::string name(kind.name);
    const bool vowel = !name.empty() && std::string_view("AEIOUaeiou").find(name.front()) != std::string_view::npos;
    const std::string text = "The " + name + " " + QuotedFileName(path) + " holds more " + std::string(things) + " than " +
                             (vowel ? "an " : "a ") + name +
                             " may hold (" + std::to_string(mostCount) + "): it is damaged or is no " + name + ". " +
                             std::string(kind.effect);
    SayReadRefusal(text);
    return false;
}

WholeRead ReadWholeLinesWithin(const std::string& path, std::uint64_t mostBytes, std::uint64_t mostLines,
                               const FileKind& kind, std::string& bytes)
{
    const WholeRead read = ReadWholeFileWithin(path, mostBytes, kind, bytes);
    if (read != WholeRead::Read || WithinCountLimit(path, static_cast<std::uint64_t>(CountLines(bytes)), mostLines, "lines", kind))
        return read;
    bytes.clear();
    bytes.shrink_to_fit();
    return WholeRead::Refused;
}

namespace {

void RefuseNoFile(const std::string& path, std::string_view what, const FileKind& kind)
{
    {
        std::lock_guard<std::mutex> lock(gRefusedLock);
        if (!RefusedFiles().insert(path).second)
            return;
    }
    const std::string name(kind.name);
    SayReadRefusal("The " + name + " " + QuotedFileName(path) + " is " + std::string(what) + ", not a file: it is no " + name +
                   ". " + std::string(kind.effect));
}

}  // namespace

bool WithinWriteLimit(const std::string& path, std::uint64_t size, std::uint64_t mostBytes, const FileKind& kind,
                      SayRefusal say, std::string_view then)
{
    if (size <= mostBytes)
        return true;
    if (say == SayRefusal::kOnce) {
        std::lock_guard<std::mutex> lock(gRefusedLock);
        // Apart from the reads' refusals: a file refused for reading is not the file refused here.
        if (!RefusedFiles().insert("written " + path).second)
            return false;
    }
    const auto [heldText, mostText] = DifferingSizeTexts(size, mostBytes);
    const std::string name(kind.name);
    const bool vowel = !name.empty() && std::string_view("AEIOUaeiou").find(name.front()) != std::string_view::npos;
    std::string text = "The " + name + " " + QuotedFileName(path) + " would hold " + heldText + ", more than " +
                       (vowel ? "an " : "a ") + name +
                       " may hold (" + mostText + "): nothing of it is written and the file keeps what it held.";
    if (!then.empty())
        text += " " + std::string(then);
    SayWriteRefusal(text);
    return false;
}

bool WithinWriteCount(const std::string& path, std::uint64_t records, std::uint64_t mostRecords,
                      std::string_view recordsName, const FileKind& kind)
{
    if (records <= mostRecords)
        return true;
    const std::string name(kind.name);
    const bool vowel = !name.empty() && std::string_view("AEIOUaeiou").find(name.front()) != std::string_view::npos;
    SayWriteRefusal("The " + name + " " + QuotedFileName(path) + " would hold " + std::to_string(records) + " " +
                    std::string(recordsName) + ", more than " + (vowel ? "an " : "a ") + name + " may hold (" +
                    std::to_string(mostRecords) + "): nothing of it is written and the file keeps what it held.");
    return false;
}

SaveOutcome SaveFileWithin(const std::string& path, std::string_view bytes, std::uint64_t mostBytes,
                           const FileKind& kind, std::string_view then)
{
    if (!WithinWriteLimit(path, bytes.size(), mostBytes, kind, SayRefusal::kEveryTime, then))
        return SaveOutcome::kRefused;
    return platform::SaveFileAtomically(path, bytes) ? SaveOutcome::kWritten : SaveOutcome::kFailed;
}

RefusalFigures FiguresOf(std::uint64_t size, std::uint64_t mostBytes)
{
    auto [held, most] = DifferingSizeTexts(size, mostBytes);
    return {std::move(held), std::move(most)};
}

bool MayWriteOver(const std::string& path, std::uint64_t mostBytes, const FileKind& kind)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return true;
    if (const std::string_view noFile = NoFileThere(info.st_mode); !noFile.empty()) {
        RefuseNoFile(path, noFile, kind);
        return false;
    }
    if (!S_ISREG(info.st_mode))
        return true;
    {
        // A file refused for the count of its lines is left as it is too, for the user to look at.
        std::lock_guard<std::mutex> lock(gRefusedLock);
        if (RefusedFiles().contains(CountedKey(path)))
            return false;
    }
    return WithinReadLimit(path, static_cast<std::uint64_t>(info.st_size), mostBytes, kind);
}

WholeRead ReadWholeFileWithin(const std::string& path, std::uint64_t mostBytes, const FileKind& kind,
                              std::string& bytes)
{
    bytes.clear();
    WholeRead opened = WholeRead::Missing;
    const ReadingFile file = OpenFileWithin(path, mostBytes, kind, &opened);
    if (!file)
        return opened;
    struct stat info {};
    if (::fstat(::fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode))
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    std::size_t got = 0;
    bool beyond = false;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        if (bytes.size() + got > mostBytes) {
            beyond = true;
            break;
        }
        bytes.append(chunk, got);
    }
    const bool failed = std::ferror(file.get()) != 0;
    if (beyond || failed) {
        std::string().swap(bytes);
        if (beyond)
            WithinReadLimit(path, kFileSizeUnknown, mostBytes, kind);
        return beyond ? WholeRead::Refused : WholeRead::Failed;
    }
    return WholeRead::Read;
}

WholeRead ReadFirstLineWithin(const std::string& path, std::uint64_t mostBytes, const FileKind& kind,
                              std::string& line)
{
    line.clear();
    WholeRead opened = WholeRead::Missing;
    const ReadingFile held = OpenFileWithin(path, ~std::uint64_t{0}, kind, &opened);
    if (!held)
        return opened;
    std::FILE* file = held.get();
    // One byte past the limit tells a line that ends exactly there from one that runs on.
    char chunk[4096];
    bool ended = false;
    while (!ended && line.size() <= mostBytes) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(sizeof chunk, mostBytes + 1 - line.size()));
        const std::size_t got = std::fread(chunk, 1, want, file);
        if (got == 0)
            break;
        const std::string_view read(chunk, got);
        const std::size_t end = read.find_first_of("\r\n");
        ended = end != std::string_view::npos;
        line.append(read.substr(0, end));
    }
    const bool failed = !ended && std::ferror(file) != 0;
    if (line.size() > mostBytes) {
        std::string().swap(line);
        WithinReadLimit(path, kFileSizeUnknown, mostBytes, kind);
        return WholeRead::Refused;
    }
    if (failed) {
        line.clear();
        return WholeRead::Failed;
    }
    return WholeRead::Read;
}

ReadingFile OpenFileWithin(const std::string& path, std::uint64_t mostBytes, const FileKind& kind,
                           WholeRead* result)
{
    return OpenSized(OpenForReading(path), path, mostBytes, kind, result);
}

ReadingFile OpenFileWithinAt(int folder, const std::string& name, const std::string& path, std::uint64_t mostBytes,
                             const FileKind& kind, WholeRead* result)
{
    return OpenSized(OpenForReading(path, folder, &name), path, mostBytes, kind, result);
}

WholeRead CheckFileWithin(const std::string& path, std::uint64_t mostBytes, const FileKind& kind)
{
    WholeRead result = WholeRead::Missing;
    OpenFileWithin(path, mostBytes, kind, &result);
    return result;
}

ReadRefusalSink SetReadRefusalSink(ReadRefusalSink sink)
{
    return gSink.exchange(sink);
}

namespace {
thread_local ReadRefusalsHere* gHere = nullptr;
}  // namespace

ReadRefusalsHere::ReadRefusalsHere() : outer_(gHere) { gHere = this; }

ReadRefusalsHere::~ReadRefusalsHere()
{
    gHere = outer_;
    for (const std::string& text : said_)
        SayReadRefusal(text);
}

std::vector<std::string> ReadRefusalsHere::Take() { return std::exchange(said_, {}); }

void SayReadRefusal(const std::string& text)
{
    if (gHere) {
        gHere->said_.push_back(text);
        return;
    }
    if (const ReadRefusalSink sink = gSink.load())
        sink(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

ReadObserver SetReadObserver(ReadObserver observer)
{
    return gObserver.exchange(observer);
}
