/*
 * Reads notice text files and turns them into the record, list row, caption and body text that the
 * pages show. ReadNtmText takes the full path through the program's notice reader, while
 * ReadNoticeFirstLine and SplitNoticeHeading take a lighter one that needs only the heading. Both
 * expect a path of the form GetNtmTextPath builds, and both look it up ignoring case. NtmCaption
 * and NtmBodyText then work on a filled record and touch no file.
 */
#include "libs/duzoduzoz/NoticeToMariners.h"

#include "charts/NoticeFiles.h"
#include "charts/NoticeText.h"
#include "foundation/AngleText.h"
#include "libs/duzoduzoz/ArcsCatalogue.h"
#include "platform/Files.h"

#include <cctype>
#include <cstdio>

namespace duzoduzoz {

int ReadNtmText(const std::string& path, NtMDef* notice)
{
    // A null record is refused before anything is written; otherwise the record is emptied first,
    // so a failed read cannot leave an earlier notice's fields behind.
    if (!notice) return 0;
    *notice = NtMDef{};
    // The program's own notice reader reads the same files the same way (heading parts,
    // source, display lines, positions from the publishers' degree signs).
    CNTM read;
    // When no file matches in any case, the path is tried as given, and the open then fails in the
    // reader.
    if (!read.ReadNoticeFileAt(platform::FindIgnoringCase(path).value_or(path))) return 0;
    notice->Number = read.m_number;
    notice->Year = read.m_year;
    notice->Part1 = read.m_title1;
    notice->Part2 = read.m_title2;
    notice->Part3 = read.m_place;
    notice->Subject = read.m_subject;
    notice->Source = read.m_source;
    // `read` is a local about to go, so its lines and points are moved out instead of copied.
    notice->Lines = std::move(read.m_lines);
    notice->Positions = std::move(read.m_points);
    notice->Category = read.m_category;
    return 1;
}

std::string GetNtmTextPath(const std::string& root, int year, long number)
{
    char name[32];
    // Year 2014 and number 23 give "14_00023"; a number of more than five digits is printed whole.
    std::snprintf(name, sizeof name, "%02d_%05ld", year % 100, number);
    return root + "TEMP_NM/" + name + ".TXT";
}

namespace {

// The next "-" that separates parts of a heading; a hyphen inside a word ("Light-buoy") does not.
std::size_t NextSeparator(const std::string& line)
{
    auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = line.find('-'); at != std::string::npos; at = line.find('-', at + 1)) {
        // Both neighbours must be letters or digits for the dash to stay, so one at either end of
        // the line, or with a blank on one side, separates.
        const bool inWord = at > 0 && at + 1 < line.size() && isWordChar(line[at - 1]) && isWordChar(line[at + 1]);
        if (!inWord) return at;
    }
    return std::string::npos;
}

}  // namespace

NoticeRowText SplitNoticeHeading(const std::string& firstLine)
{
    NoticeRowText row;
    std::string line = firstLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    std::size_t dash;
    // "SCOTLAND - - Buoy" sets the area to SCOTLAND, then meets an empty piece that leaves it
    // alone, and ends with "Buoy" as the description. Each pass drops at least the dash, so the
    // loop ends.
    while ((dash = NextSeparator(line)) != std::string::npos) {
        const std::string before = TrimBlanksCopy(line.substr(0, dash));
        if (!before.empty()) row.area = before;
        line = TrimBlanksCopy(line.substr(dash + 1));
    }
    row.description = TrimBlanksCopy(line);
    return row;
}

bool ReadNoticeFirstLine(const std::string& path, std::string& line)
{
    std::string bytes;
    if (!ReadWholeFile(platform::FindIgnoringCase(path).value_or(path), bytes)) return false;
    const std::vector<std::string> lines = SplitNoticeLines(bytes);
    // An empty file still counts as read and gives an empty line.
    line = lines.empty() ? std::string() : lines.front();
    return true;
}

std::string NtmCaption(const NtMDef& notice, int index)
{
    // An index past the notice's positions shows the plain caption rather than reading beyond
    // them.
    if (index < 0 || static_cast<std::size_t>(index) >= notice.Positions.size()) return "Notice to Mariners";
    const tagXY& at = notice.Positions[static_cast<std::size_t>(index)];
    return "Notice to Mariners :  " + FormatAngle(at.y, ANGLE_LATITUDE, ANGLE_DM) + "   " +
           FormatAngle(at.x, ANGLE_LONGITUDE, ANGLE_DM);
}

std::string NtmBodyText(const NtMDef& notice)
{
    std::string text;
    bool started = false;
    for (std::size_t i = 2; i < notice.Lines.size(); ++i) {
        std::string line = notice.Lines[i];
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        // Only blank lines before the first text are dropped; later ones are kept as paragraph
        // breaks.
        if (!started && line.empty()) continue;
        started = true;
        text += line + "\r\n";
    }
    return text;
}

}  // namespace duzoduzoz
