#include "charts/NoticeText.h"

#include "charts/NoticeFiles.h"
#include "foundation/DataFolders.h"
#include "platform/Files.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace {

constexpr double kDegreesToRadians = 0.017453292519943;
// A position is read from at most this many characters from two before its degree sign.
constexpr std::size_t kPositionWindow = 30;

struct CategoryRow {
    std::vector<std::string_view> words;
    int category;
};

// Tried in this order: a text about a buoyed wreck is a buoy, "WRECKED FOUL GROUND" a wreck.
const std::array<CategoryRow, 34>& CategoryRows()
{
    static const std::array<CategoryRow, 34> rows = {{
        {{"BUOY"}, 1},
        {{"BEACON"}, 6},
        {{"EXPLOSIVE", "FIRING PRACTICE"}, 3},
        {{"WRECK"}, 2},
        {{"RADIO REPORTING", "PILOT"}, 8},
        {{"SPOIL GROUND"}, 9},
        {{"INSTRUMENT", "SCIENTIFIC", "CURRENT METER", "MEASURING"}, 4},
        {{"RESTRICTED AREA", "PRECAUTIONARY", "DANGER"}, 10},
        {{"RECLAMATION AREA"}, 11},
        {{"OBSTRUCTION", "FOUL", "GROUND TACKLE"}, 12},
        {{"ROCK"}, 33},
        {{"JETTY", "PIER"}, 5},
        {{"BRIDGE"}, 17},
        {{"FISH", "MARINE FARM"}, 13},
        {{"DREDGE", "DREDGING"}, 29},
        {{"CHANNEL"}, 20},
        {{"CABLE"}, 14},
        {{"PIPELINE", "OUTFALL"}, 15},
        {{"PLATFORM", "OFFSHORE INSTALLATION"}, 18},
        {{"TURBINE"}, 19},
        {{"DEVELOPMENT", "MARINA", "BERTHS"}, 26},
        {{"GENERAL INFORMATION", "LEGEND"}, 23},
        {{"NATURE RESERVE"}, 24},
        {{"MARITIME LIMIT"}, 27},
        {{"VESSEL TRAFFIC SERVICE"}, 28},
        {{"LIGHT"}, 7},
        {{"COASTLINE", "ISLET"}, 25},
        {{"ANCHOR", "MOORING"}, 30},
        {{"VIRTUAL AID TO NAVIGATION", "VIRTUAL AIDS TO NAVIGATION", "LEADING LINES"}, 21},
        {{"AUTOMATIC IDENTIFICATION SYSTEM"}, 22},
        {{"ROUTE"}, 16},
        {{"WORKS"}, 31},
        {{"DEPTH", "VERTICAL CLEARANCE", "LESS WATER", "SWEPT AREA"}, 32},
        {{"DATA"}, 4},
    }};
    return rows;
}

constexpr std::array<std::string_view, 15> kChartPrefixes = {"ZQ", "UK", "AR", "BE", "HR", "IS", "MT", "NL",
                                                             "OM", "PT", "ZA", "ES", "WC", "NH", "SH"};

// The decimal value at the start of a text (leading blanks skipped), 0 when there is none.
long LeadingInteger(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }
double LeadingReal(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// The hemisphere letter after the number at the start of `text` (".30N, ..." gives 'N').
char HemisphereAfterNumber(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
    while (i < text.size() && text[i] == ' ') ++i;
    return i < text.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))) : '\0';
}

// Minutes and their fraction of one half of a position, from the text after its degrees;
// false when the minute sign or the decimal point is missing. `text` is left at the fraction.
bool ReadMinutes(std::string& text, double& minutes)
{
    const std::size_t m = text.find('\'');
    if (m == std::string::npos) return false;
    // The minutes belong to this degree sign only when nothing but blanks and digits lies
    // between the two; otherwise a bearing ("045<F8> then 51<F8> 57'") would borrow the minutes
    // of the position that follows it and give a wrong position.
    const std::size_t degree = text.find(kNoticeDegreeByte);
    if (degree == std::string::npos || degree > m) return false;
    for (std::size_t i = degree + 1; i < m; ++i)
        if (text[i] != ' ' && !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    text = MidText(text, static_cast<long long>(m) - 2);
    const long whole = LeadingInteger(text);
    const std::size_t d = text.find(kNoticeMiddleDotByte);
    if (d == std::string::npos) return false;
    text[d] = '.';
    text = MidText(text, static_cast<long long>(d));
    minutes = static_cast<double>(whole) + LeadingReal(text);
    return true;
}

// The display form of a line: the publishers' degree sign and decimal point in the program's.
std::string DisplayLine(std::string line)
{
    for (char& c : line)
        if (c == kNoticeDegreeByte) c = kProgramDegreeByte;
    const std::string spaced = std::string("' ") + kNoticeMiddleDotByte;
    for (std::size_t at = line.find(spaced); at != std::string::npos; at = line.find(spaced, at + 2))
        line.replace(at, spaced.size(), "'.");
    for (char& c : line)
        if (c == kNoticeMiddleDotByte) c = '.';
    return line;
}

// Number, year, title parts, place, subject and category from the title line.
void ReadTitle(const std::string& line, CNTM& note)
{
    std::string rest;
    const std::size_t slash = line.find('/');
    if (slash != std::string::npos) {
        note.m_number = line.substr(0, slash);
        note.m_year = MidText(line, static_cast<long long>(slash) + 1, 4);
        const long long afterYear = static_cast<long long>(slash) + 5;
        const std::size_t dash = line.rfind('-');
        if (dash != std::string::npos) {
            note.m_subject = MidText(line, static_cast<long long>(dash) + 1);
            TrimTrailingFullStop(note.m_subject);
            note.m_category = GetNoteCategory(note.m_subject);
            rest = MidText(line, afterYear, static_cast<long long>(dash) - afterYear);
        } else {
            rest = MidText(line, afterYear);
        }
        rest = TrimBlanks(rest);
    }
    std::string place;
    const std::size_t first = rest.find('-');
    if (first == std::string::npos) {
        place = rest;
    } else {
        note.m_title1 = rest.substr(0, first);
        TrimTrailingFullStop(note.m_title1);
        const std::string after = rest.substr(first + 1);
        const std::size_t second = after.find('-');
        if (second == std::string::npos) {
            place = after;
        } else {
            note.m_title2 = after.substr(0, second);
            TrimTrailingFullStop(note.m_title2);
            place = after.substr(second + 1);
        }
    }
    TrimTrailingFullStop(place);
    note.m_place = place;
}

}  // namespace

void TrimTrailingFullStop(std::string& text)
{
    text = TrimBlanks(text);
    if (!text.empty() && text.back() == '.') text.pop_back();
}

int GetNoteCategory(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const CategoryRow& row : CategoryRows())
        for (std::string_view word : row.words)
            if (upper.find(word) != std::string::npos) return row.category;
    return 0;
}

std::string StripChartPrefix(std::string_view chartKey)
{
    for (std::string_view prefix : kChartPrefixes)
        if (chartKey.substr(0, 2) == prefix) return std::string(chartKey.substr(2));
    return std::string(chartKey);
}

bool ParseNoticePosition(std::string_view text, tagXY& position)
{
    std::string w(text.substr(0, kPositionWindow));
    if (w.empty()) return false;
    if (!std::isdigit(static_cast<unsigned char>(w[0]))) w[0] = '0';
    const long latDegrees = LeadingInteger(w);
    double latMinutes = 0;
    if (!ReadMinutes(w, latMinutes)) return false;
    double latitude = (latMinutes / 60 + static_cast<double>(latDegrees)) * kDegreesToRadians;
    if (HemisphereAfterNumber(w) == 'S') latitude = -latitude;

    const std::size_t comma = w.find(',');
    if (comma == std::string::npos) return false;
    w = w.substr(comma + 1);
    if (w.find(kNoticeDegreeByte) == std::string::npos) return false;
    const long lonDegrees = LeadingInteger(w);
    double lonMinutes = 0;
    if (!ReadMinutes(w, lonMinutes)) return false;
    double longitude = (lonMinutes / 60 + static_cast<double>(lonDegrees)) * kDegreesToRadians;
    if (HemisphereAfterNumber(w) == 'W') longitude = -longitude;

    position.x = longitude;
    position.y = latitude;
    return true;
}

bool CNTM::ReadNoticeFile(const std::string& name)
{
    const std::string path = GetNtmFolder() + platform::SafeFileNameComponent(name) + ".TXT";
    return ReadNoticeFileAt(platform::FindIgnoringCase(path).value_or(path));
}

bool CNTM::ReadNoticeFileAt(const std::string& path)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    m_category = 0;
    std::string joined;  // the lines, trimmed, run together: positions may break across lines
    int index = 0;
    for (const std::string& line : SplitNoticeLines(bytes)) {
        m_lines.push_back(DisplayLine(line));
        if (index == 0) ReadTitle(line, *this);
        if (index == 1) {
            const std::size_t source = line.find("Source:");
            if (source != std::string::npos) {
                m_source = line.substr(source + 7);
                TrimTrailingFullStop(m_source);
            }
        }
        joined += TrimBlanks(line);
        ++index;
    }
    // Each degree sign may start a latitude two characters before it; after a position is read
    // the search goes on past its longitude's degree sign, after a failure from the next sign.
    for (std::size_t o = joined.find(kNoticeDegreeByte); o != std::string::npos; o = joined.find(kNoticeDegreeByte)) {
        joined = MidText(joined, static_cast<long long>(o) - 2);
        const std::string window = joined.substr(0, kPositionWindow);
        joined = MidText(joined, 3);
        tagXY position;
        if (ParseNoticePosition(window, position)) {
            m_points.push_back(position);
            const std::size_t longitudeSign = joined.find(kNoticeDegreeByte);
            if (longitudeSign != std::string::npos) joined = joined.substr(longitudeSign + 1);
        }
    }
    return true;
}
