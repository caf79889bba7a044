#pragma once
// One limit for the files the program reads whole.
//
// Every kind of file the program reads has a most it can hold: settings a few kilobytes, the
// chart index what its charts need, a buoy database what its most buoys need. A file beyond
// that is damaged or is not a file of that kind (a wrong copy, a disk fault); reading it whole
// would hold the start for minutes and take gigabytes. It is refused before any of it is read:
// its reader goes on without it, the refusal is said once per file and run naming the file and
// its kind, and the file is left as it is, so that the user can look at it.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// The words a refusal uses for one kind of file.
struct FileKind {
    std::string_view name;    // "settings file": "The settings file "..." holds ..."
    std::string_view effect;  // what the program does without it, a whole sentence or more
};

inline constexpr FileKind kSettingsFile{
    "settings file",
    "The program goes on with the default settings and leaves the file as it is; move it away to have "
    "these settings saved again."};

// The size a file cannot be looked at for (a pipe or device in its place, or a file that grew
// while it was read).
inline constexpr std::uint64_t kFileSizeUnknown = ~std::uint64_t{0};

// True when `size` is within `mostBytes`; otherwise the refusal is said (once per path and run)
// and false.
bool WithinReadLimit(const std::string& path, std::uint64_t size, std::uint64_t mostBytes, const FileKind& kind);

// False, and the refusal said, when a file is at the path and beyond `mostBytes`: a writer
// does not write over a file refused for its size (the user may want to look at it), and
// writes again once it is moved away.
bool MayWriteOver(const std::string& path, std::uint64_t mostBytes, const FileKind& kind);

// True when `size` bytes, the whole of a file about to be written, stay within `mostBytes`, the
// most its reader takes; otherwise the refusal is said (each time: it answers something the
// user did) by the file's name, kind and figures, and false: the writer then writes nothing,
// so the file keeps what it held and the next read of it is not refused.
bool WithinWriteLimit(const std::string& path, std::uint64_t size, std::uint64_t mostBytes, const FileKind& kind);

enum class WholeRead {
    Read,     // `bytes` holds the file
    Missing,  // the file cannot be opened
    Refused,  // beyond the limit: nothing of it was kept, the refusal said
    Failed,   // a read error
};

// Reads the file whole when it is within `mostBytes`. Its size is looked at before anything
// is read; the read itself stops past the limit too, for a file that grows meanwhile or a
// pipe or device in its place. `bytes` is empty unless the result is Read.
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

// For a library that opens the file itself (an archive, a shape file's parts): Read when the
// library may open it, Missing when there is nothing there to open, Refused (and said) when
// it is beyond `mostBytes`. The read is recorded as if this reader had made it.
WholeRead CheckFileWithin(const std::string& path, std::uint64_t mostBytes, const FileKind& kind);

// Where refusals are said; the program shows them in a box. Without one, the text goes to the
// standard error. Refusals may be said on any thread. Returns the sink it replaces.
using ReadRefusalSink = void (*)(const std::string& text);
ReadRefusalSink SetReadRefusalSink(ReadRefusalSink sink);

// Called with the path of every file this reader opens, on the thread that opens it: lets a
// check see that no file the program reads goes past the limits. None in the program.
using ReadObserver = void (*)(const std::string& path);
ReadObserver SetReadObserver(ReadObserver observer);
