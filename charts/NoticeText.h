#pragma once
// One notice to mariners or note on a chart, as the chart view draws it and the notice window
// lists it, and the reading of printed-style notice texts.
//
// Notice text files ("<name>.TXT" in the NTM folder) are written in the DOS code page of their
// publishers: the degree sign is the byte 0xF8 and the point of the decimal minutes is the
// middle dot 0xF9 after the minute sign ("50<F8> 45'<F9>30N" is 50 degrees 45.30 minutes north).
// The first line is the title, "1234/2019 ENGLAND - South Coast - Solent - Hamble - Wreck.",
// the second names the source after "Source:".

#include "foundation/XY.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CNTM {
public:
    CNTM() = default;

    // Reads "<name>.TXT" of the NTM folder (the name made one safe file-name component); false
    // when the file cannot be opened, the note then stays empty.
    bool ReadNoticeFile(const std::string& name);
    // The same for a file given by its path.
    bool ReadNoticeFileAt(const std::string& path);

    std::string m_number;   // "1234", or the shape layer's letter and record number ("P1")
    std::string m_year;
    std::string m_title1;
    std::string m_title2;
    std::string m_place;
    std::string m_subject;
    std::string m_source;
    std::vector<std::string> m_lines;  // the text as shown, in Windows-1252
    CXYArray m_points;                 // x longitude, y latitude (radians)
    std::uint8_t m_area = 0;           // an area note (hatched) rather than point symbols
    std::int32_t m_category = 0;       // symbol category from GetNoteCategory
};

// Reads a position as notices to mariners write it ("50<F8> 45'<F9>30N, 001<F8> 20'<F9>50W"),
// from a text of at most 30 characters; false when it holds none. The position is x longitude,
// y latitude in radians. The hemisphere is the letter that follows the minutes.
bool ParseNoticePosition(std::string_view text, tagXY& position);

// Blanks trimmed at both ends, then one final "." removed.
void TrimTrailingFullStop(std::string& text);

// The symbol category of a notice's subject or a note's text: the first of the key word rows
// (upper case, found anywhere in the text) that occurs; 0 when none does.
int GetNoteCategory(std::string_view text);

// The chart key without one of the national prefixes of the notice index ("UK", "AR", ...),
// which are compared with their exact letter case.
std::string StripChartPrefix(std::string_view chartKey);

// Bytes of the publishers' code page and the program's.
inline constexpr char kNoticeDegreeByte = '\xF8';
inline constexpr char kNoticeMiddleDotByte = '\xF9';
inline constexpr char kProgramDegreeByte = '\xB0';
