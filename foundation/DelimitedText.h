#pragma once
// One line of separated fields, and the NMEA 0183 checksum, hexadecimal, token and AIS
// six-bit helpers that every received sentence passes through.
//
// Writing appends typed fields to the end of the line; reading takes fields from the front,
// so the line shrinks while it is read. A value that is not set travels as an empty field:
//
//   type       written as an empty field                read back from an empty field or "?"
//   double     DBL_MAX, or the smallest normal double    DBL_MAX
//   float      -                                         FLT_MAX
//   int        INT_MAX or INT_MIN                        INT_MAX (ReadInt), -1 (ReadIntOrNone)
//   long       INT_MAX or INT_MIN (32 bits)              INT_MAX
//   unsigned   0xFFFFFFFF                                0xFFFFFFFF
//   short      -                                         0x7FFF, also for values out of range
//   char       -                                         127 for an empty field
//   text       null or empty                             empty
//
// Inside text fields CR, LF and the separator are written as the escapes «CR>», «LF>» and
// «COMMA>» (guillemets as the Windows-1252 bytes 0xAB and 0xBB). These are not the escapes
// of the settings files, which have no '>'. A double quote inside a quoted text field is
// written twice, as CSV does, so that it reads back whole; a text that begins with a double
// quote is always written quoted.
//
// Bytes are taken as they come: a line may hold any byte, including NUL when it is handed
// over as a string_view. Numbers are read and written in the "C" locale whatever the user's.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CDelimitedText {
public:
    CDelimitedText();

    void SetSeparator(char separator);
    char GetSeparator() const { return m_separator; }

    // The line to read: replaces the line, removes CR and LF, tests and cuts an NMEA checksum
    // ("$" sentences only), clears the end-reached flag.
    void SetText(std::string_view text);
    void SetText(const char* text);
    // The same, but the line is borrowed rather than copied: the caller keeps `text` alive and
    // unchanged while it is read, so that a line of megabytes (a file's one long line) is not
    // held twice. A line with a line end inside it is copied, as SetText copies it; writing
    // after it copies the part not yet read.
    void BorrowText(std::string_view text);
    void CheckSentence();

    // The line built so far, or the part not yet read.
    std::string_view GetText() const { return Text().substr(m_pos, m_end - m_pos); }
    bool IsChecksumValid() const { return m_checksumValid; }
    // Set by a read that found the line already empty.
    bool IsEndReached() const { return m_endReached; }

    // Writing. Each returns the whole line.
    const std::string& AppendBool(bool value);
    const std::string& AppendInt(int value);
    const std::string& AppendLong(std::int32_t value);
    const std::string& AppendUInt(std::uint32_t value);
    const std::string& AppendDouble(double value, int decimals);
    const std::string& AppendText(std::string_view text, bool quote = false);
    const std::string& AppendText(const char* text, bool quote = false);
    // Append CR LF (or LF) when the line is not empty, then give the line.
    const std::string& GetTextCrLf();
    const std::string& GetTextLf();

    // 0 for an empty line, else 1 + the separators left in it (quoted ones too).
    int CountFields() const;

    // Reading, field by field from the front.
    std::string ReadText();
    // The next text field as ReadText gives it, without copying it: a view into the line, or
    // into the reader's own buffer for a field whose escapes or doubled quotes were undone.
    // Valid until the next read, the next line or the next write.
    std::string_view ReadTextView();
    std::string ReadNumberText();
    double ReadDouble();
    float ReadFloat();
    int ReadInt();
    int ReadIntOrNone();
    std::int32_t ReadLong();
    std::int16_t ReadShort();
    std::uint32_t ReadUInt();
    bool ReadFlag();
    char ReadChar();
    void SkipFields(int count);

private:
    // The line being read: the reader's own, or the one borrowed.
    std::string_view Text() const { return m_borrowing ? m_borrowed : std::string_view(m_line); }
    void Compact();
    void BeginAppend();
    void EndAppendNotSet();
    const std::string& AppendNumber(std::string_view digits);
    // Skips leading white space; false (and end reached) when nothing is left.
    bool StartField();
    // Takes the next field's raw bytes (quotes removed, escapes kept) and its separator.
    std::string_view TakeField(bool& quoted);
    void DropLeadingSpace();
    void DropTrailingSpace();
    // The number text of the next field, without copying; empty for an empty field.
    std::string_view TakeNumber();

    std::string m_line;
    std::string_view m_borrowed;  // the line read in place of m_line after BorrowText
    bool m_borrowing = false;
    std::string m_unescaped;      // a field read with its escapes undone
    // Reading moves these instead of erasing: the part not yet read is [m_pos, m_end).
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    char m_separator = ',';
    std::string m_separatorText;
    std::string m_joinText;
    bool m_endReached = false;
    bool m_checksumValid = false;
};

// Where the first CR or LF of `text` stands, npos when it has none.
std::size_t FindLineEnd(std::string_view text);

// NMEA 0183 checksum: XOR of the bytes after a leading '$' or '!' (from the first byte when
// neither leads) up to the first '*' or the end; 0 when nothing lies in between.
int CalcNmeaChecksum(std::string_view text);
int CalcNmeaChecksum(const char* text);
// 0 unless the text begins with '$' or '!'; else CalcNmeaChecksum.
int CalcSentenceChecksum(std::string_view text);
// "*" and the value as two (or more) upper-case hexadecimal digits.
std::string FormatNmeaChecksum(int value);
// Appends "*HH\r\n"; nothing for an empty text (returns false).
bool AppendNmeaChecksum(std::string& text);
// True when the three bytes from the first '*' are exactly FormatNmeaChecksum of the text's
// checksum (lower-case digits fail); false without a '*'.
bool IsNmeaChecksumValid(std::string_view text);
bool IsNmeaChecksumValid(const char* text);
// Cuts the zero-terminated text in buffer at its first '*', then appends "*HH\r\n" within the
// buffer's size (what does not fit is left out; the result is always zero-terminated).
void AppendNmeaChecksumToBuffer(char* buffer, std::size_t size);

// 0-9, A-F, a-f give their value; any other byte 0.
int HexDigitValue(char c);
// Two hexadecimal digits to a byte (a NUL first digit is not read past).
std::uint8_t HexPairToByte(const char* digits);
bool IsDecimalDigit(char c);

// Takes the token before the nearer of two separators (the second when both are at the same
// place), copies it into destination (zero-terminated, cut to size - 1 bytes so that a line of
// any length never overruns it), moves the cursor past the separator and returns the number
// of bytes copied. Without a separator ahead the cursor goes to the end, the destination is
// emptied and 0 is returned: a last token without a separator behind it is never returned.
std::size_t NextToken(const char*& cursor, char* destination, std::size_t size, char first,
                      char second);

// AIS payload armouring (ITU-R M.1371): '0'..'W' give 0..39, '`'..'w' give 40..63, anything
// else 255.
std::uint8_t AisCharToSixBit(char c);
// The reverse for 0..63 (higher bits are ignored).
char SixBitToAisChar(std::uint8_t value);
