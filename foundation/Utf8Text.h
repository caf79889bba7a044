#pragma once
// Windows-1252 text (how the program keeps names and descriptions) to and from UTF-8 (how
// exchange formats such as GPX carry them), without Qt so the file readers can use it.

#include <string>
#include <string_view>

// Every byte becomes its character; the five bytes Windows-1252 leaves undefined keep their
// Latin-1 code points, so nothing is lost on the way back.
std::string Cp1252ToUtf8(std::string_view text);
// Each character becomes its Windows-1252 byte; a character the set cannot hold becomes '?'
// and a malformed UTF-8 sequence is taken byte by byte as Windows-1252 (text written by an
// older program that did not convert).
std::string Utf8ToCp1252(std::string_view text);
// Appends the UTF-8 of one character; a code point that is no character (a surrogate, past
// U+10FFFF) as U+FFFD, which Utf8ToCp1252 takes as '?'.
void AppendUtf8(std::string& out, char32_t c);
// The bytes of the well-formed UTF-8 character that begins at `at` (1 for a byte below 0x80);
// 0 when none begins there (a byte of another encoding, or a character the text's end cuts).
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at);
// The same over the text itself (a character never takes more bytes in Windows-1252 than in
// UTF-8): a file's megabytes are not held twice.
void Utf8ToCp1252InPlace(std::string& text);

// File and folder names are kept as the file system holds them (UTF-8); every other text of the
// program is Windows-1252. A name put into a text the user reads (a box, a caption, a report
// line) goes through FileNameAsText, once; a name typed into a text field becomes the file name
// it names through TextAsFileName. A name whose bytes are no UTF-8 (a file named by an earlier
// version from a typed Windows-1252 name) reads byte for byte as Windows-1252, as it was typed.
std::string FileNameAsText(std::string_view name);
std::string TextAsFileName(std::string_view text);
// A file's path in double quotes as the user reads it in a box: "/home/ola/Tromsø.WPL". The
// reason a save failed for (platform::FailedSave), which may name a folder, is shown through
// FileNameAsText alike.
std::string QuotedFileName(std::string_view path);

// A text file's bytes (a CSV file) as the program holds texts, in place: a UTF-8 byte-order
// mark left out, and a file whose bytes are UTF-8 throughout, beyond plain ASCII, turned into
// Windows-1252 (a spreadsheet's "Tromsø"); any other file is Windows-1252 byte for byte, as
// files of earlier versions and of Windows programs are.
void TextFileAsHeld(std::string& bytes);
