#pragma once
// Tests and cuts on single lines of GPX and KML text, for files written one element per line.
// Every tag comparison ignores letter case. Tags are given with their angle brackets ("<name>")
// or bare ("name"); brackets and slashes are removed where a function says so.
//
// Element text is escaped when written (EscapeXmlText) and unescaped when read back
// (GetXmlElementText), so names holding & or < survive the trip and the files stay well formed
// for other programs.

#include <cstdint>
#include <string>
#include <string_view>

// "<name" of the tag with every '<' and '>' removed: an open start tag, which also matches a
// start tag that carries attributes.
std::string MakeXmlStartTag(std::string_view tag);
// "</name>" of the tag with every '<', '>' and '/' removed.
std::string MakeXmlEndTag(std::string_view tag);

bool StartsWithNoCase(std::string_view line, std::string_view prefix);
bool StartsWithXmlTag(std::string_view line, std::string_view tag);
bool StartsWithXmlEndTag(std::string_view line, std::string_view tag);
// True when the line, blanks at its end removed, ends with the tag's end tag.
bool EndsWithXmlEndTag(std::string_view line, std::string_view tag);

// When the line begins with "<coordinates", removes its first 13 characters (the length of
// "<coordinates>") and gives true; else false with the line unchanged.
bool StartsWithCoordinatesTag(std::string& line);
// Removes blanks from the end of the line; when it then ends with "</coordinates>", removes
// that too and gives true.
bool EndsWithCoordinatesEndTag(std::string& line);

// The text of an element that stands on the line ("<name>Wreck of the Ann</name>" with the tag
// "<name>"), unescaped, its letter case kept. False when the line does not begin with the
// start tag or holds no end tag. A start tag with attributes is read past its '>'.
bool GetXmlElementText(std::string_view line, std::string_view tag, std::string& text);

// A KML colour element ("<color>aabbggrr</color>": alpha, blue, green, red in hexadecimal) as
// a Windows colour (red in the low byte); alpha is ignored. False when the element is absent
// or its text is shorter than eight characters.
bool GetXmlColourElement(std::string_view line, std::string_view tag, std::uint32_t& colour);
// The same for the colour text alone ("aabbggrr", leading blanks skipped; a character that is
// no hexadecimal digit counts as 0). False when it is shorter than eight characters.
bool ParseKmlColour(std::string_view text, std::uint32_t& colour);

// Text made fit for an element's content or an attribute value: & < > " ' become entities, CR
// and LF character references (so a value stays on its line), and the other control bytes,
// which XML 1.0 cannot carry, are left out. Bytes from 0x80 up pass unchanged: the file's
// declaration names their character set.
std::string EscapeXmlText(std::string_view text);
// The reverse: the five entities and character references up to 0xFF (bar 0x80 to 0x9F, which
// Windows-1252 uses for other characters) become their byte; anything else stays as it is.
std::string UnescapeXmlText(std::string_view text);
