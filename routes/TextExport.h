#pragma once
// The text exports of the databases share one family: a 211-character banner, the writing
// program's version in double quotes, texts between the bytes 0xAB and 0xBB with 0xB6
// standing for a line break inside a text, and CR LF line ends in the file. The reader drops
// the CR of each CR LF, so files written here and by earlier versions read alike.

#include <cstdint>
#include <string>
#include <string_view>

namespace routes {

inline constexpr char kTextOpen = '\xAB';   // «
inline constexpr char kTextClose = '\xBB';  // »
inline constexpr char kLineBreak = '\xB6';  // ¶

// The three banner lines (211 characters with their line feeds).
const std::string& ExportBanner();
// "«text»", with every CR LF of the text turned into ¶.
std::string QuoteExportText(std::string_view text);
// The text of a scanned field without its leading «.
std::string WithoutTextOpen(std::string text);
// ¶ back to CR LF.
std::string RestoreLineBreaks(std::string_view text);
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
