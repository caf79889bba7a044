#pragma once
// Notices to Mariners as the chart information sheet lists them and the notice window shows
// them: the notice record read from its text file, its path under the ARCS root, the list row
// of a notice and the window's caption and text.

#include "foundation/XY.h"
#include "libs/duzoduzoz/Export.h"

#include <cstdint>
#include <string>
#include <vector>

namespace duzoduzoz {

// One notice as read from its text file.
struct NtMDef {
    std::string Number;   // the text before the "/" of the first line
    std::string Year;     // the four characters after it
    std::string Part1;    // the pieces of the heading
    std::string Part2;
    std::string Part3;
    std::string Subject;  // after the heading's last "-"
    std::string Source;   // after "Source:" on the second line
    std::vector<std::string> Lines;  // every line, in Windows-1252 with the degree sign 0xB0
    CXYArray Positions;              // x longitude, y latitude (radians)
    std::int32_t Reserved = 0;
    std::int32_t Category = 0;       // the note category of the subject
};

// One notice that affects a chart.
struct ARCS_NoticeDef {
    std::int32_t Year;
    std::int32_t Number;
};

// Reads a notice text file; 1 when read, 0 (with the record emptied) when it cannot be opened.
DUZODUZOZ_EXPORT int ReadNtmText(const std::string& path, NtMDef* notice);

// The notice's text file: `root` + "TEMP_NM/" + "yy_nnnnn" (year modulo 100, number) + ".TXT".
std::string GetNtmTextPath(const std::string& root, int year, long number);

// The area and description of a notice from the first line of its file: the line is cut at
// each "-" that is not a hyphen inside a word; the last part is the description, the last
// non-empty part before it the area (empty when there is none).
struct NoticeRowText {
    std::string area;
    std::string description;
};
NoticeRowText SplitNoticeHeading(const std::string& firstLine);

// The first line of a notice's text file; false when it cannot be opened.
bool ReadNoticeFirstLine(const std::string& path, std::string& line);

// The notice window's caption for position `index` of the notice: "Notice to Mariners :  lat
// long" when the notice has that position, else "Notice to Mariners".
std::string NtmCaption(const NtMDef& notice, int index);

// The notice window's text: the lines from the third on, leading empty lines skipped, each
// followed by CR LF.
std::string NtmBodyText(const NtMDef& notice);

}  // namespace duzoduzoz
