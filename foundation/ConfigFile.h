#pragma once
// Settings files: one small text file per owner in the settings folder, read by position.
//
// Each line is "key = value"; the key is only for people reading the file, the program never
// compares it. A read takes the next line whatever its key says, so the order in which an
// owner writes its settings is that owner's file format and it reads them back in the same
// order. A missing line or a line without "=" gives the caller's default, which is how new
// settings appended to an owner's list keep their defaults in old files.
//
// Files hold Windows-1252 bytes with CR LF line ends; readers accept CR LF and LF. Numbers are
// written and read in the "C" locale whatever the user's locale.
//
// Saving is whole or nothing: the lines go to memory and Close() writes them through a
// temporary file renamed over the old one, so a crash or a full disk mid-save leaves the
// previous settings intact. While a file is open for writing, a second writer (in this process
// or another) is refused.

#include "foundation/FileReadLimit.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A drawn line and the fill of an area, passed by value (also across library interfaces).
struct tagPen {
    std::int16_t style = 0;    // pen style number of the Windows drawing interface
    std::int16_t width = 1;    // pixels
    std::uint32_t colour = 0;  // Windows colour value: red in the low byte, then green, blue
    std::int16_t fill = -2;    // -1 solid in the colour, -2 hollow, else a hatch style number
};

class CConfigFile {
public:
    CConfigFile();
    // Closes the file when it is open; an open writing is saved unless an exception is
    // unwinding the stack (a half-written sequence is then dropped, not saved).
    virtual ~CConfigFile();
    CConfigFile(const CConfigFile&) = delete;
    CConfigFile& operator=(const CConfigFile&) = delete;

    // The settings folder followed by the name with every blank turned into "_", a point and
    // the extension ("INI" when empty). The name becomes one safe file-name component, as
    // names may come from captions or data.
    virtual std::string MakeFilePath(std::string_view name, std::string_view extension = {}) const;

    // Opens the file of MakeFilePath for writing (replacing its contents when saved).
    bool OpenForWrite(std::string_view name, std::string_view extension = {});
    // Opens folder + name + ".INI" (name + ".INI" when the folder is empty) for writing; blanks
    // in the name stay blanks.
    bool OpenForWriteIn(std::string_view folder, std::string_view name);
    // Settings files hold a few kilobytes; the longest, a file list of a few thousand paths,
    // some hundred. A file beyond this is damaged or is no settings file (a wrong copy, a disk
    // fault): reading it whole would hold the start for minutes and take gigabytes. It is
    // refused: the owner keeps its defaults, the refusal is said once per run naming the file,
    // and the file is never written over, so that the user can look at it.
    static constexpr std::uint64_t kMostSettingsBytes = std::uint64_t{16} << 20;

    // Opens the file of MakeFilePath for reading.
    bool OpenForRead(std::string_view name, std::string_view extension = {});
    // Deletes the file of MakeFilePath; true when it was deleted.
    bool Remove(std::string_view name, std::string_view extension = {});

    // The same for a full path of this machine. A data file kept in this format may be larger
    // than settings are and passes its own limit and the words for its kind.
    bool OpenPathForWrite(const std::string& path, std::uint64_t mostBytes = kMostSettingsBytes,
                          const FileKind& kind = kSettingsFile);
    bool OpenPathForRead(const std::string& path, std::uint64_t mostBytes = kMostSettingsBytes,
                         const FileKind& kind = kSettingsFile);

    bool IsOpen() const { return mode_ != Mode::Closed; }
    const std::string& GetFilePath() const { return path_; }

    // Ends the opening. For a writing this saves the file whole; false when it could not be
    // saved or is beyond the limit of its opening (the previous file is then untouched). A
    // writing beyond its limit is refused before anything is written, said by the file's name,
    // its kind and the figures (WithinWriteLimit), so that its caller only has to report
    // nothing done. Always true for a reading.
    [[nodiscard]] bool Close();
    // Close, with what became of a writing (kWritten for a reading).
    SaveOutcome Save();
    // Ends a writing without saving anything.
    void Abandon();

    // Writes text unchanged apart from line ends ("\n" goes to disk as CR LF).
    void WriteString(std::string_view text);
    // Reads the next line without its end; false at the end of the file.
    bool ReadString(std::string& line);
    // Byte position in the file being read, and moving it back to a position given earlier.
    std::size_t GetPosition() const { return position_; }
    void Seek(std::size_t position);

    // Typed writes: each writes exactly one line "key = value". The key holds no "=".
    void WriteInt(std::string_view key, std::int32_t value);
    void WriteShort(std::string_view key, std::int16_t value);
    void WriteUInt(std::string_view key, std::uint32_t value);
    void WriteBool(std::string_view key, bool value);
    void WriteDouble(std::string_view key, double value, int decimals);
    void WriteChar(std::string_view key, char value);
    void WriteText(std::string_view key, std::string_view text);
    // "key = colour, style, width, fill".
    void WritePen(std::string_view key, const tagPen& pen);
    // "[name]" then one line per entry.
    void WriteSection(std::string_view name, const std::vector<std::string>& entries);

    // Typed reads: each consumes one line (nothing at the end of the file) and returns the
    // default at the end of the file or when the line holds no "=".
    std::int32_t ReadInt(std::int32_t def);
    std::int16_t ReadShort(std::int16_t def);        // the integer cut to its low 16 bits
    std::int32_t ReadRealAsInt(std::int32_t def);    // a real number truncated toward zero
    std::uint32_t ReadUInt(std::uint32_t def);       // real, to 64 bits, low 32 bits kept
    bool ReadBool(bool def);                         // integer value not 0
    double ReadDouble(double def);
    char ReadChar(char def);                         // first character after leading blanks
    std::string ReadText(std::string_view def = {}); // one leading blank dropped, escapes undone
    tagPen ReadPen(const tagPen& def);               // fields that cannot be read keep def's
    // Reads a "[name]" line and its entry lines into `entries`; returns the name. Empty name
    // (and nothing consumed) when the next line is not a section line. Stops before a line
    // that starts a section or holds "=".
    std::string ReadSection(std::vector<std::string>& entries);

    // The text escape of values: CR, LF and comma as «CR», «LF», «COMMA» (Windows-1252
    // guillemets 0xAB and 0xBB around the letters).
    static std::string EscapeText(std::string_view text);
    static std::string UnescapeText(std::string_view text);

    // Called after a save has written the temporary file and before it replaces the old one;
    // lets a test stop a writer at the worst moment. Null in the program.
    using CommitHook = void (*)();
    static void SetCommitHookForTests(CommitHook hook);

    // Where the refusal of a file beyond its limit is said (once per file and run); the same
    // sink as every other file read whole (SetReadRefusalSink).
    using RefusalSink = ReadRefusalSink;
    static RefusalSink SetRefusalSink(RefusalSink sink);

private:
    enum class Mode { Closed, Reading, Writing };

    // The value text of the next line ("=" found), false when the default applies.
    bool NextValue(std::string& value);
    void WriteLine(std::string_view key, std::string_view value);
    void ReleaseLock();

    Mode mode_ = Mode::Closed;
    std::string path_;
    std::string buffer_;        // the file's bytes when reading, the new bytes when writing
    std::size_t position_ = 0;  // reading position in buffer_
    int lockFd_ = -1;           // held while writing, to keep other writers out
    bool createdForLock_ = false;
    std::uint64_t mostBytes_ = kMostSettingsBytes;  // of the file open for writing
    FileKind kind_ = kSettingsFile;                 // its words in a refusal
};
