#pragma once
// One limit for the files the program reads whole.
//
// Every kind of file the program reads has a most it can hold: settings a few kilobytes, the
// chart index what its charts need, a buoy database what its most buoys need. A file beyond
// that is damaged or is not a file of that kind (a wrong copy, a disk fault); reading it whole
// would hold the start for minutes and take gigabytes. It is refused before any of it is read:
// its reader goes on without it, the refusal is said once per file and run naming the file and
// its kind, and the file is left as it is, so that the user can look at it.
//
// What stands in a file's place but is no file (a named pipe, a device, a socket) is refused
// the same way, by its name and kind, before anything could wait on it: a pipe that no program
// writes would hold its reader, and the start, for ever. It is looked at before it is opened,
// and opened without waiting, so that one put there meanwhile is told apart by what was opened.
// A folder in a file's place opens, and its read fails.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The words a refusal uses for one kind of file.
struct FileKind {
    std::string_view name;    // "settings file": "The settings file "..." holds ..."
    std::string_view effect;  // what the program does without it, a whole sentence or more
};

inline constexpr FileKind kSettingsFile{
    "settings file",
    "The program goes on with the default settings and leaves the file as it is; move it away to have "
    "these settings saved again."};

// The size a file cannot be looked at for (a file that grew while it was read).
inline constexpr std::uint64_t kFileSizeUnknown = ~std::uint64_t{0};

// True when `size` is within `mostBytes`; otherwise the refusal is said (once per path and run)
// and false.
bool WithinReadLimit(const std::string& path, std::uint64_t size, std::uint64_t mostBytes, const FileKind& kind);

// False, and the refusal said, when a file is at the path and beyond `mostBytes`, or when a
// pipe, device or socket stands there: a writer does not write over a file refused for its
// size or for being no file (the user may want to look at it), and writes again once it is
// moved away.
bool MayWriteOver(const std::string& path, std::uint64_t mostBytes, const FileKind& kind);

// A write that would make a file larger than its kind's limit is refused before anything is
// written: the next read would refuse the file, so the program never writes what it cannot read
// back. The refusal names the file, its kind, the size it would have had and the limit, and says
// that the file keeps what it held (`then`, when given, says what the program does instead).
// Said every time for a write the user asked for; once per file and run (`kOnce`) for a file
// the program writes by itself again and again (a dictionary, a logbook).
enum class SayRefusal { kEveryTime, kOnce };
[[nodiscard]] bool WithinWriteLimit(const std::string& path, std::uint64_t size, std::uint64_t mostBytes, const FileKind& kind,
                      SayRefusal say = SayRefusal::kEveryTime, std::string_view then = {});

// The same for a file whose reader takes at most `mostRecords` records (the buoys of a buoy
// database): "would hold 100001 buoys, more than a buoy database may hold (100000)".
[[nodiscard]] bool WithinWriteCount(const std::string& path, std::uint64_t records, std::uint64_t mostRecords,
                                    std::string_view recordsName, const FileKind& kind);

// What became of a save: written; refused past its file's limit, said already by the file's
// name, kind and figures (the caller says nothing more and reports nothing done); or failed,
// the file kept as it was (the caller says it).
enum class [[nodiscard]] SaveOutcome { kWritten, kRefused, kFailed };

// Writes `bytes` to `path` when they keep to `mostBytes`, the limit the file's own reader
// applies, so that the program never writes a file it would refuse to read back. Past the
// limit nothing is written and the refusal is said as WithinWriteLimit says it (every time:
// the user asked for this write). An older file is replaced only once everything is written.
// A failure, the older file as it was, is not said: the caller says it.
SaveOutcome SaveFileWithin(const std::string& path, std::string_view bytes, std::uint64_t mostBytes,
                           const FileKind& kind, std::string_view then = {});

// The figures of a refusal: the size a file holds (or would hold) and the most its kind may
// hold, each as short as it can be while the two still differ ("2 GiB" and "1 MiB"; a file a
// few bytes past its limit never reads as holding the limit).
struct RefusalFigures {
    std::string held, most;
};
RefusalFigures FiguresOf(std::uint64_t size, std::uint64_t mostBytes);

enum class WholeRead {
    Read,     // `bytes` holds the file
    Missing,  // the file cannot be opened
    Refused,  // beyond the limit: nothing of it was kept, the refusal said
    Failed,   // a read error
};

// Reads the file whole when it is within `mostBytes`. Its size is looked at before anything
// is read; the read itself stops past the limit too, for a file that grows meanwhile.
// `bytes` is empty unless the result is Read.
WholeRead ReadWholeFileWithin(const std::string& path, std::uint64_t mostBytes, const FileKind& kind,
                              std::string& bytes);

// Reads the first line of a file (the bytes before its first carriage return or line feed)
// when it ends within `mostBytes`; what follows the line is never read. A file whose first
// line runs past `mostBytes` (a file of one kind with another's bytes, a disk fault) is
// refused as a file past its limit. `line` is empty unless the result is Read.
WholeRead ReadFirstLineWithin(const std::string& path, std::uint64_t mostBytes, const FileKind& kind,
                              std::string& line);

// A file read a piece at a time (a log replayed, a stream parsed as it comes): its reader
// bounds what it keeps, so the limit may be as large as the kind allows. The size is looked
// at before anything is read; beyond `mostBytes` the file is refused as above and nothing is
// opened. `result` (when given) says why no file came back.
struct ReadingFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using ReadingFile = std::unique_ptr<std::FILE, ReadingFileCloser>;
ReadingFile OpenFileWithin(const std::string& path, std::uint64_t mostBytes, const FileKind& kind,
                           WholeRead* result = nullptr);

// The same for the file `name` in a folder held open (`folder`, a descriptor as openat takes
// it), for a reader that opens many files of one folder without walking its path again each
// time. `path` is the file's full name, by which it is said and recorded.
ReadingFile OpenFileWithinAt(int folder, const std::string& name, const std::string& path, std::uint64_t mostBytes,
                             const FileKind& kind, WholeRead* result = nullptr);

// For a library that opens the file itself (an archive, a shape file's parts): Read when the
// library may open it, Missing when there is nothing there to open, Refused (and said) when
// it is beyond `mostBytes`. The read is recorded as if this reader had made it.
WholeRead CheckFileWithin(const std::string& path, std::uint64_t mostBytes, const FileKind& kind);

// Where refusals are said; the program shows them in a box. Without one, the text goes to the
// standard error. Refusals may be said on any thread. Returns the sink it replaces.
using ReadRefusalSink = void (*)(const std::string& text);
ReadRefusalSink SetReadRefusalSink(ReadRefusalSink sink);

// Says a refusal where the size refusals go, for a reader that refuses a file for what it
// holds rather than for its size; the text is the reader's own, a whole message.
void SayReadRefusal(const std::string& text);

// While one is in force on a thread, the refusals said on that thread come to it instead of
// going to the sink: for a window that says a refusal itself before it asks the user anything
// (the folder chooser asking for the folder whose redirect file was refused).
class ReadRefusalsHere {
public:
    ReadRefusalsHere();
    ~ReadRefusalsHere();
    ReadRefusalsHere(const ReadRefusalsHere&) = delete;
    ReadRefusalsHere& operator=(const ReadRefusalsHere&) = delete;
    // The refusals said so far, in order; they are said nowhere else. Those not taken go on
    // where they would have gone when this ends.
    std::vector<std::string> Take();

private:
    friend void SayReadRefusal(const std::string& text);
    std::vector<std::string> said_;
    ReadRefusalsHere* outer_;
};

// Called with the path of every file this reader opens, on the thread that opens it: lets a
// check see that no file the program reads goes past the limits. None in the program.
using ReadObserver = void (*)(const std::string& path);
ReadObserver SetReadObserver(ReadObserver observer);
