#pragma once
// The text exports of the databases share one family: a 211-character banner, the writing
// program's version in double quotes, texts between the bytes 0xAB and 0xBB with 0xB6
// standing for a line break inside a text, and CR LF line ends in the file. The reader drops
// the CR of each CR LF, so files written here and by earlier versions read alike.
//
// A text may hold more than CR LF line breaks: a bare line feed (what a multi-line box and a
// GPX description give), a bare CR, the marks 0xBB and 0xB6 themselves. Each is written as the
// byte 0x7F and a letter, so that every text stays on its own line and inside its marks and
// reads back byte for byte; 0x7F is a byte no text of the program is typed with, so files of
// earlier versions, which never escaped anything, read as they always did.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace routes {

inline constexpr char kTextOpen = '\xAB';   // «
inline constexpr char kTextClose = '\xBB';  // »
inline constexpr char kLineBreak = '\xB6';  // ¶
inline constexpr char kTextEscape = '\x7F';  // followed by one of the letters below

// The three banner lines (211 characters with their line feeds).
const std::string& ExportBanner();
// "«text»": every CR LF of the text as ¶; a bare LF, a bare CR, ¶, » and 0x7F as 0x7F and
// 'n', 'r', 'p', 'c' or 0x7F.
std::string QuoteExportText(std::string_view text);
// The text of a scanned field: without its leading «, ¶ back to CR LF, every escape back to
// its byte (0x7F before any other byte stays as it is), cut to its first `keep` bytes.
std::string ExportTextField(std::string_view field, std::size_t keep);
// A text field's width for the scan: the whole field up to its », which ExportTextField cuts
// once its escapes are undone, so an escaped text keeps as many bytes as a plain one.
inline constexpr std::size_t kWholeField = std::string_view::npos;
// Every "\n" as CR LF, the way a text-mode file holds it.
std::string ToFileLineEnds(std::string_view text);

// Reads a text export the way a text-mode file is read: CR LF arrives as "\n".
class ExportTextReader {
public:
    explicit ExportTextReader(std::string_view fileBytes);
    // The next `count` characters; false (nothing consumed) when fewer remain.
    bool Chars(std::size_t count, std::string& out);
    // The next line without its line feed; false at the end.
    bool Line(std::string& out);

private:
    std::string text_;
    std::size_t position_ = 0;
};

// What an import made of a file's records: how many it read whole, and the line of the file
// (1-based) where each record it could not read begins; 0 for a record the file announces
// but ends before.
struct ImportReport {
    int read = 0;
    std::vector<int> skippedLines;
};

// The records of an export after its head lines, with their line numbers in the file.
class ExportRecords {
public:
    using Test = std::function<bool(std::string_view)>;
    // The lines left in `file`; the first of them is line `firstLine` of the file.
    ExportRecords(ExportTextReader& file, int firstLine);
    bool AtEnd() const { return next_ >= lines_.size(); }
    // The next record (false at the end): the next line when `reads` takes it, else that line
    // joined by line feeds to the lines after it until `reads` takes the joined text (a record
    // an earlier version split over lines where its text held a bare line feed) or a line that
    // `starts` a record of its own comes. `whole` is false for a record `reads` never took;
    // it then holds every line up to that next record, or nothing when the next line
    // `starts` a record that `reads` does not take (that line is left for its own reading).
    // `line` is the number of the record's first line.
    bool Next(const Test& reads, const Test& starts, std::string& record, int& line, bool& whole);
    // Passes over the lines up to the next one that `starts` a record.
    void SkipUntil(const Test& starts);

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    int firstLine_;
};

// The scan of one export line, field by field, with the semantics of the C scan the lines
// were first read with: a field that does not match ends the scan, and the number of fields
// converted tells the caller how far it got. Text fields are cut to their width.
class ExportLineScanner {
public:
    explicit ExportLineScanner(std::string_view line) : line_(line) {}
    // Up to `width` characters other than `stop`; at least one. Counts a field.
    bool Text(std::size_t width, char stop, std::string& out);
    // Skips one or more characters other than `stop`.
    bool SkipTo(char stop);
    // Skips any one character.
    bool SkipChar();
    bool Literal(char c);
    // Whitespace, then a whole number or a decimal number. Each counts a field.
    bool Int(long long& value);
    bool Double(double& value);
    int Converted() const { return converted_; }

private:
    template <typename T>
    bool Number(T& value);

    std::string_view line_;
    std::size_t position_ = 0;
    int converted_ = 0;
    bool failed_ = false;
};

}  // namespace routes
