/*
 * Reads a comma-separated file into a table, ties its columns to roles such as name or latitude,
 * and turns the rows into a route, waypoints or one boundary. LoadTable fills the rows, the role
 * functions link column titles with role numbers and save them, and the row readers use the roles
 * to get positions in radians. The three import functions then build the items, add them to the
 * host's list and write the files; when the writing fails they take the added items out again. A
 * table belongs to one import kind, which decides its roles, defaults and settings file.
 */
#include "libs/tessaly/CsvImport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string_view>

#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "foundation/CsvFileLimit.h"
#include "foundation/DelimitedText.h"
#include "foundation/FileCountLimit.h"
#include "foundation/FileHelpers.h"
#include "foundation/FileReadLimit.h"
#include "foundation/NumberText.h"
#include "foundation/SettingsSaves.h"
#include "foundation/Utf8Text.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/LibraryText.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"
#include "platform/Files.h"
#include "routes/DatabaseLimits.h"

namespace tessaly {

namespace {

// The place in this list is the role's number: it indexes the roles vector and sets the order in
// the settings file. Place 0 is the name, and places 2 to 13 are shared with the other two kinds,
// so moving an entry changes all three.
const std::vector<CsvRole> kRouteRoles = {
    {"Waypoint", "Waypoint Name/Number"}, {"Lat and Lon", "Latitude and Longitude DMS"},
    {"Lat DMS", "DD MM SS.SSS Q"},        {"Lat Deg", "Degrees"},
    {"Lat Min", "Minutes"},               {"Lat Sec", "Second"},
    {"N/S", "N/S"},                       {"Lat NMEA", "NMEA (DDMM.MMM)"},
    {"Lon DMS", "DDD MM SS.SSS Q"},       {"Lon Deg", "Degrees"},
    {"Lon Min", "Minutes"},               {"Lon Sec", "Second"},
    {"E/W", "E/W"},                       {"Lon NMEA", "NMEA (DDDMM.MMM)"},
    {"Radius", "Radius"},
};

std::vector<CsvRole> WithoutCombinedAndRadius(const char* nameRole, const char* nameEntry)
{
    std::vector<CsvRole> roles = {{nameRole, nameEntry}};
    // Leaves out place 1, the combined position, and place 14, the radius. The result has 13
    // roles, and Lat DMS has number 1 here but 2 for a route, so roles are looked up by short
    // name.
    for (std::size_t i = 2; i < 14; ++i)
        roles.push_back(kRouteRoles[i]);
    return roles;
}

// Changes only the 26 plain letters, whatever the locale; accented bytes of Windows-1252 names
// stay as they are, so names that differ only in the case of such a letter count as different.
std::string Upper(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The search goes on behind the inserted text, so one pass does not squeeze long runs: three
// blanks replaced pairwise leave two. The text searched for must not be empty, or the loop would
// go on finding matches without end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
    return text;
}

// A thousands separator would end the number early: 1,852 would be read as 1, and becomes 1852
// here.
std::string WithoutCommas(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return text;
}

// The number at the start of a text (blanks skipped), 0 without one; "C" locale.
double LeadingNumber(const std::string& text, bool* negative = nullptr)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (negative)
        *negative = start != std::string::npos && text[start] == '-';
    return ParseDoublePrefix(text);
}

std::string TrimLeft(const std::string& text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : text.substr(start);
}

std::string Trim(const std::string& text)
{
    const std::string left = TrimLeft(text);
    const std::size_t end = left.find_last_not_of(" \t\r\n");
    return end == std::string::npos ? std::string() : left.substr(0, end + 1);
}

bool StartsWithWpt(const std::string& name)
{
    return name.size() >= 3 && Upper(name.substr(0, 3)) == "WPT";
}

bool IsHemisphereLetter(char c, bool latitude)
{
    return latitude ? (c == 'N' || c == 'n' || c == 'S' || c == 's') : (c == 'E' || c == 'e' || c == 'W' || c == 'w');
}

// "N50 30.5" read as "50 30.5 N": a hemisphere letter written in front goes behind.
std::string HemisphereBehind(std::string text, bool latitude)
{
    const std::string trimmed = Trim(text);
    // S12 30 becomes 12 30 S. A text without a letter in front is returned as it came, outer
    // blanks included.
    if (!trimmed.empty() && IsHemisphereLetter(trimmed[0], latitude))
        return trimmed.substr(1) + " " + trimmed[0];
    return text;
}

}  // namespace

const std::vector<CsvRole>& CsvRoles(CsvImportKind kind)
{
    static const std::vector<CsvRole> waypointRoles = WithoutCombinedAndRadius("Waypoint", "Waypoint Name/Number");
    static const std::vector<CsvRole> boundaryRoles = WithoutCombinedAndRadius("Mark", "Mark Name/Number");
    switch (kind) {
    case CsvImportKind::Route: return kRouteRoles;
    case CsvImportKind::Waypoints: return waypointRoles;
    default: return boundaryRoles;
    }
}

CsvImportTable::CsvImportTable(CsvImportKind kind) : kind_(kind)
{
    // -1 marks a role that no column has. The size follows the kind, which the functions that
    // index this vector with a result of RoleIndex rely on.
    roles.assign(CsvRoles(kind).size(), -1);
    if (kind == CsvImportKind::Waypoints)
        iconMode = 0;
    if (kind == CsvImportKind::Boundary)
        colour = 0x0000FF;
}

const char* CsvImportTable::SettingsName() const
{
    switch (kind_) {
    case CsvImportKind::Route: return "Route CSV";
    case CsvImportKind::Waypoints: return "Waypoints CSV";
    default: return "Boundary CSV";
    }
}

void CsvImportTable::ReadSettings()
{
    // Values are read by position, without their names, so the order here must match SaveSettings
    // line for line. Without a settings file the constructor's values stay; the arguments stand in
    // for values the file does not have.
    CConfigFile file;
    if (!file.OpenForRead(SettingsName()))
        return;
    for (auto& role : roles)
        role = file.ReadShort(-1);
    header = file.ReadInt(0) != 0;
    switch (kind_) {
    case CsvImportKind::Route:
        lineWidth = file.ReadInt(0);
        colour = file.ReadUInt(0);
        displayMode = file.ReadInt(0);
        iconMode = file.ReadInt(0);
        break;
    case CsvImportKind::Waypoints:
        displayMode = file.ReadInt(0);
        iconMode = file.ReadInt(0);
        break;
    case CsvImportKind::Boundary:
        filled = file.ReadInt(0) != 0;
        fillStyle = file.ReadInt(0);
        colour = file.ReadUInt(0);
        break;
    }
}

void CsvImportTable::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(SettingsName()))
        return;
    // Roles come first in list order, then the header flag, then the kind's own values. A setting
    // added here must be added at the same place in ReadSettings.
    const auto& names = CsvRoles(kind_);
    for (std::size_t i = 0; i < names.size(); ++i)
        file.WriteInt(names[i].shortName, roles[i]);
    file.WriteInt("First Row Is Header", header ? 1 : 0);
    switch (kind_) {
    case CsvImportKind::Route:
        file.WriteInt("Line Width", lineWidth);
        file.WriteUInt("Pen Colour", colour);
        file.WriteInt("Display Mode", displayMode);
        file.WriteInt("Icon Mode", iconMode);
        break;
    case CsvImportKind::Waypoints:
        file.WriteInt("Display Mode", displayMode);
        file.WriteInt("Icon Mode", iconMode);
        break;
    case CsvImportKind::Boundary:
        file.WriteInt("Filled Flag", filled ? 1 : 0);
        file.WriteInt("Fill Style", fillStyle);
        file.WriteUInt("Pen Colour", colour);
        break;
    }
    // Settings the dialog keeps by itself: a save that fails is said once, and the import
    // goes on with them.
    CloseSettings(file);
}

void CsvImportTable::LoadTable(const std::string& filePath)
{
    // The old table goes before the file is read, so a file that cannot be read whole leaves an
    // empty table and not the previous one. The path is kept for ToggleHeader.
    titles.clear();
    rows.Clear();
    keptNames.clear();
    path = filePath;
    std::string extension;
    SplitFilePath(filePath, folder, title, extension);
    std::string content;
    if (ReadWholeLinesWithin(filePath, kMostCsvFileBytes, kMostCsvFileLines, kCsvImportFile, content) != WholeRead::Read)
        return;
    // Names are kept as Windows-1252, as the program's CSV import keeps them.
    TextFileAsHeld(content);

    rows.Reserve(content.size(), static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')) + 1);
    bool first = true;
    bool firstData = true;
    std::size_t pos = 0;
    while (pos < content.size()) {
        std::size_t end = content.find('\n', pos);
        if (end == std::string::npos)
            end = content.size();
        // The line is read where it lies; only the route's clean-up makes a copy of it.
        std::string_view line(content.data() + pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Declared outside the branch because line points into it once the clean-up has run; it
        // has to live until the fields are read.
        std::string cleaned;
        if (kind_ == CsvImportKind::Route) {
            // Degree, minute and doubled second marks become blanks, so 50°30'15""N reads 50 30 15
            // N. Pairs of blanks are then reduced to one.
            cleaned = ReplaceAll(std::string(line), "\"\"", " ");
            std::replace(cleaned.begin(), cleaned.end(), '\xB0', ' ');
            std::replace(cleaned.begin(), cleaned.end(), '\'', ' ');
            cleaned = ReplaceAll(cleaned, "  ", " ");
            line = cleaned;
        }
        CDelimitedText fields;
        fields.SetSeparator(',');
        fields.SetText(line);
        std::vector<std::string> values;
        while (!fields.GetText().empty() && static_cast<int>(values.size()) < kMostColumns)
            values.push_back(fields.ReadText());
        const bool isHeader = first && header;
        // AssignRolesFromHeader reads these names, and a route's column gets its name back when it
        // loses its role. The header's values go in first and the first data row's behind them, so
        // a column finds the header's text when there is a header and the first row's when there
        // is none.
        if (isHeader || firstData)
            keptNames.insert(keptNames.end(), values.begin(), values.end());
        if (isHeader) {
            titles = values;
        } else {
            // A row wider than the titles so far adds untitled columns, so the table ends up at
            // least as wide as its widest row.
            for (std::size_t c = 0; c < values.size(); ++c) {
                if (c >= titles.size())
                    titles.emplace_back();
            }
            // A blank line makes no row, though it still ends the wait for the first data row.
            if (!values.empty() || !line.empty()) {
                rows.AddRow();
                for (const std::string& value : values)
                    rows.AddCell(value);
            }
            firstData = false;
        }
        first = false;
    }
}

std::string CsvImportTable::Cell(int row, int column) const
{
    // Rows with fewer fields than the table leave their last cells empty.
    return std::string(rows.Cell(row, column));
}

int CsvImportTable::RoleIndex(const char* shortName) const
{
    const auto& names = CsvRoles(kind_);
    // The match is exact, letter case included; a header cell of a route file that happens to read
    // Radius therefore counts as that role.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (std::strcmp(names[i].shortName, shortName) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int CsvImportTable::RoleColumn(const char* shortName) const
{
    const int index = RoleIndex(shortName);
    return index < 0 ? -1 : roles[static_cast<std::size_t>(index)];
}

std::string CsvImportTable::KeptName(int column) const
{
    return column >= 0 && static_cast<std::size_t>(column) < keptNames.size() ? keptNames[static_cast<std::size_t>(column)]
                                                                              : std::string();
}

void CsvImportTable::AssignRolesFromHeader()
{
    const auto& names = CsvRoles(kind_);
    if (header) {
        // NAME is tested first, so a header Lat Name is taken as the name column. When two columns
        // match the same role the later one wins, and a role no header matches keeps the column it
        // had before.
        for (int c = 0; c < ColumnCount(); ++c) {
            const std::string name = Upper(KeptName(c));
            if (name.find("NAME") != std::string::npos)
                roles[0] = static_cast<std::int16_t>(c);
            else if (name.find("LAT") != std::string::npos)
                roles[static_cast<std::size_t>(RoleIndex("Lat DMS"))] = static_cast<std::int16_t>(c);
            else if (name.find("LON") != std::string::npos || name.find("LGN") != std::string::npos)
                roles[static_cast<std::size_t>(RoleIndex("Lon DMS"))] = static_cast<std::int16_t>(c);
        }
        SaveSettings();
    }
    // Roles from the settings may point beyond a narrower file; these keep their number but title
    // no column.
    for (std::size_t r = 0; r < roles.size(); ++r) {
        if (roles[r] >= 0 && roles[r] < ColumnCount())
            titles[static_cast<std::size_t>(roles[r])] = names[r].shortName;
    }
}

void CsvImportTable::ReadRolesFromTitles()
{
    // The titles decide here: the roles are rebuilt from nothing, so a role that no title names
    // becomes unassigned, and of two equal titles the rightmost column counts.
    std::fill(roles.begin(), roles.end(), -1);
    for (int c = 0; c < ColumnCount(); ++c) {
        const int role = RoleIndex(titles[static_cast<std::size_t>(c)].c_str());
        if (role >= 0)
            roles[static_cast<std::size_t>(role)] = static_cast<std::int16_t>(c);
    }
    SaveSettings();
}

void CsvImportTable::ClearConflictingRoles(int column, int role)
{
    if (kind_ != CsvImportKind::Route || role < 0 || role >= static_cast<int>(roles.size()))
        return;
    // A latitude can come from a DMS column, an NMEA column or the separate parts, and only one of
    // these ways may be in use. The parts do not exclude each other: giving Lat Min to a column
    // leaves Lat Deg alone but takes the title from Lat DMS.
    static const std::vector<std::string> latitudeParts = {"Lat Deg", "Lat Min", "Lat Sec", "N/S"};
    static const std::vector<std::string> longitudeParts = {"Lon Deg", "Lon Min", "Lon Sec", "E/W"};
    const std::string name = CsvRoles(kind_)[static_cast<std::size_t>(role)].shortName;
    std::vector<std::string> conflicts;
    auto add = [&conflicts](std::initializer_list<const char*> names) { conflicts.insert(conflicts.end(), names.begin(), names.end()); };
    if (name == "Lat and Lon")
        add({"Lat DMS", "Lat Deg", "Lat Min", "Lat Sec", "N/S", "Lat NMEA", "Lon DMS", "Lon Deg", "Lon Min", "Lon Sec",
             "E/W", "Lon NMEA"});
    else if (name == "Lat DMS")
        add({"Lat and Lon", "Lat Deg", "Lat Min", "Lat Sec", "N/S", "Lat NMEA"});
    else if (name == "Lat NMEA")
        add({"Lat and Lon", "Lat Deg", "Lat Min", "Lat Sec", "N/S", "Lat DMS"});
    else if (std::find(latitudeParts.begin(), latitudeParts.end(), name) != latitudeParts.end())
        add({"Lat and Lon", "Lat DMS", "Lat NMEA"});
    else if (name == "Lon DMS")
        add({"Lat and Lon", "Lon Deg", "Lon Min", "Lon Sec", "E/W", "Lon NMEA"});
    else if (name == "Lon NMEA")
        add({"Lat and Lon", "Lon Deg", "Lon Min", "Lon Sec", "E/W", "Lon DMS"});
    else if (std::find(longitudeParts.begin(), longitudeParts.end(), name) != longitudeParts.end())
        add({"Lat and Lon", "Lon DMS", "Lon NMEA"});
    // The role's own name is in the list too, so another column that held it before gives it up.
    conflicts.push_back(name);
    for (int c = 0; c < ColumnCount(); ++c) {
        if (c == column)
            continue;
        std::string& t = titles[static_cast<std::size_t>(c)];
        if (std::find(conflicts.begin(), conflicts.end(), t) != conflicts.end())
            t = KeptName(c);
    }
}

void CsvImportTable::AssignRole(int column, int role)
{
    if (column < 0 || column >= ColumnCount() || role < 0 || role >= static_cast<int>(roles.size()))
        return;
    // The title is set first because the roles are read back from the titles. Clearing a route's
    // conflicts must come before that reading, or two ways of giving a latitude would both be
    // saved.
    titles[static_cast<std::size_t>(column)] = CsvRoles(kind_)[static_cast<std::size_t>(role)].shortName;
    if (kind_ == CsvImportKind::Route)
        ClearConflictingRoles(column, role);
    ReadRolesFromTitles();
}

void CsvImportTable::ClearRole(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    std::string& t = titles[static_cast<std::size_t>(column)];
    // The role is found through the title, so the title is changed only afterwards.
    const int role = RoleIndex(t.c_str());
    if (role >= 0)
        roles[static_cast<std::size_t>(role)] = -1;
    SaveSettings();
    t = kind_ == CsvImportKind::Route ? KeptName(column) : std::string();
}

void CsvImportTable::DeleteColumn(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    // Titles and cells must lose the same column, or the cells to the right would stand under the
    // wrong titles.
    titles.erase(titles.begin() + column);
    rows.DeleteColumn(column);
}

void CsvImportTable::InsertColumn()
{
    // The new column is the last: every row's cell in it reads as empty.
    titles.emplace_back();
}

void CsvImportTable::DeleteRows(std::vector<int> selected)
{
    rows.DeleteRows(std::move(selected));
}

void CsvImportTable::ToggleHeader()
{
    // Whether the first line is titles or data is settled while loading, so the file is read
    // again; rows or columns deleted since then come back.
    header = !header;
    LoadTable(path);
    AssignRolesFromHeader();
}

// ---- Row readers ---------------------------------------------------------------------------

bool CsvImportTable::ReadCombinedPosition(int row, double& latitude, double& longitude) const
{
    // False sends ReadPosition on to the separate columns: either no column has this role, or its
    // text has no N or S.
    const int column = RoleColumn("Lat and Lon");
    if (column < 0)
        return false;
    const std::string text = Cell(row, column);
    const std::size_t letter = text.find_first_of("NnSs");
    if (letter == std::string::npos)
        return false;
    std::string latitudeText, longitudeText;
    const std::size_t digit = text.find_first_of("0123456789");
    // A digit before the letter means that the letter ends the latitude: 50 30.5N 001 12.2W is cut
    // after the N.
    if (digit != std::string::npos && digit < letter) {
        latitudeText = text.substr(0, letter + 1);
        longitudeText = text.substr(letter + 1);
    } else {
        // The hemisphere letter in front ("N50 30.5 W001 12.2"): the latitude runs to the
        // longitude's letter.
        const std::size_t split = text.find_first_of("EeWw", letter + 1);
        latitudeText = HemisphereBehind(text.substr(0, split), true);
        longitudeText = split == std::string::npos ? std::string() : HemisphereBehind(text.substr(split), false);
    }
    latitude = ParseAngleText(latitudeText, ANGLE_LATITUDE);
    longitude = ParseAngleText(longitudeText, ANGLE_LONGITUDE);
    return true;
}

double CsvImportTable::ReadNmeaAngle(int row, int column, bool latitude) const
{
    // The hemisphere letter is expected in the column to the right of the number, as NMEA
    // sentences have it.
    return ParseNmeaAngle(Cell(row, column), Cell(row, column + 1), latitude ? ANGLE_LATITUDE : ANGLE_LONGITUDE);
}

double CsvImportTable::ReadDmsAngle(int row, int degreesColumn, int minutesColumn, int secondsColumn,
                                    int hemisphereColumn, bool latitude) const
{
    bool negative = false;
    double degrees = LeadingNumber(WithoutCommas(Cell(row, degreesColumn)), &negative);
    // Minutes and seconds count by size only; the sign of the whole angle comes from the degrees
    // or the hemisphere.
    const double minutes = minutesColumn < 0 ? 0.0 : std::abs(LeadingNumber(WithoutCommas(Cell(row, minutesColumn))));
    const double seconds = secondsColumn < 0 ? 0.0 : std::abs(LeadingNumber(WithoutCommas(Cell(row, secondsColumn))));
    // The sign is that of the text, so "-0" degrees and 30 minutes is half a degree south.
    double sign = negative || degrees < 0 ? -1.0 : 1.0;
    degrees = std::abs(degrees);
    // South or west makes the angle negative once, even when the degrees already carry a minus; N
    // or E leaves the sign of the degrees as it is.
    if (hemisphereColumn >= 0) {
        const std::string hemisphere = TrimLeft(Cell(row, hemisphereColumn));
        if (!hemisphere.empty()) {
            const char c = hemisphere[0];
            if (latitude ? (c == 'S' || c == 's') : (c == 'W' || c == 'w'))
                sign = -1.0;
        }
    }
    const double limit = latitude ? 90.0 : 180.0;
    // A part out of range gives 0, the same value as an angle not given. A valid one such as 50,
    // 30, 36 and S is 50 + 0.5 + 0.01 = 50.51 degrees, made negative and turned into radians.
    if (degrees > limit || minutes >= 60.0 || seconds >= 60.0)
        return 0.0;
    return (degrees + minutes / 60.0 + seconds / 3600.0) * sign * kDegreesToRadians;
}

double CsvImportTable::ReadLatitude(int row) const
{
    // The first format that has a column wins: DMS, then NMEA, then the parts. The order matters
    // for waypoints and boundaries, where conflicting roles are not cleared.
    if (const int c = RoleColumn("Lat DMS"); c >= 0)
        return ParseAngleText(HemisphereBehind(Cell(row, c), true), ANGLE_LATITUDE);
    if (const int c = RoleColumn("Lat NMEA"); c >= 0)
        return ReadNmeaAngle(row, c, true);
    if (const int c = RoleColumn("Lat Deg"); c >= 0)
        return ReadDmsAngle(row, c, RoleColumn("Lat Min"), RoleColumn("Lat Sec"), RoleColumn("N/S"), true);
    return 0.0;
}

double CsvImportTable::ReadLongitude(int row) const
{
    // The formats are tried in the same order as for the latitude, but independently, so the two
    // angles may come from different formats.
    if (const int c = RoleColumn("Lon DMS"); c >= 0)
        return ParseAngleText(HemisphereBehind(Cell(row, c), false), ANGLE_LONGITUDE);
    if (const int c = RoleColumn("Lon NMEA"); c >= 0)
        return ReadNmeaAngle(row, c, false);
    if (const int c = RoleColumn("Lon Deg"); c >= 0)
        return ReadDmsAngle(row, c, RoleColumn("Lon Min"), RoleColumn("Lon Sec"), RoleColumn("E/W"), false);
    return 0.0;
}

double CsvImportTable::ReadRadius(int row) const
{
    const int column = RoleColumn("Radius");
    return column < 0 ? 0.0 : LeadingNumber(WithoutCommas(Cell(row, column)));
}

std::string CsvImportTable::ReadName(int row) const
{
    return Cell(row, roles[0]);
}

void CsvImportTable::ReadPosition(int row, double& latitude, double& longitude) const
{
    // Only routes have the combined role. Both results are in radians, so the import functions
    // convert them to degrees for their position check.
    if (kind_ == CsvImportKind::Route && ReadCombinedPosition(row, latitude, longitude))
        return;
    latitude = ReadLatitude(row);
    longitude = ReadLongitude(row);
}

// ---- Imports -------------------------------------------------------------------------------

namespace {

// What a file of the library is, in an error's words.
std::string KindOfFile(const std::string& path)
{
    const std::string extension = Upper(GetFileExtension(path));
    if (extension == "RFL")
        return "route database";
    if (extension == "WPL")
        return "waypoint database";
    if (extension == "BDL")
        return "boundary database";
    if (extension == "WAY")
        return "waypoint file";
    if (extension == "BDA")
        return "boundary file";
    if (extension == "RTA")
        return "route file";
    if (extension == "INI")
        return "properties file";
    return "import journal";
}

// Writes what the import added, its databases' files all together or not at all, across a
// failure or a crash as well (WriteImport). Empty when written; else the one error the dialog
// shows: the refusals of files read meanwhile (each names its file, kind and figures), or the
// file that was not written and the system's reason. The caller then takes back what it added, so
// nothing is reported done.
std::string WrittenOrWhyNot(ImportedDatabases databases)
{
    // Both collectors are created before WriteImport so that they gather what it meets; their
    // texts are taken only when it did not succeed.
    ReadRefusalsHere refusals;
    platform::FailedSaveRecord failures;
    std::string failedFile;
    databases.failedFile = &failedFile;
    const SaveOutcome outcome = WriteImport(databases);
    if (outcome == SaveOutcome::kWritten)
        return {};
    std::string text;
    for (const std::string& refusal : refusals.Take())
        text += (text.empty() ? "" : "\n\n") + refusal;
    // A file refused for the size it would have was said by its writer, by its name, kind and
    // figures.
    if (text.empty() && outcome == SaveOutcome::kRefused)
        return "Nothing was imported.";
    if (text.empty()) {
        std::string reason = "it could not be written whole";
        // With several failures on record the last one gives the reason.
        for (const platform::FailedSave& failed : failures.Take())
            reason = failed.reason;
        text = "The " + KindOfFile(failedFile) + " \"" + failedFile + "\" could not be written: " + reason + ".";
    }
    return text + "\n\nNothing was imported.";
}

}  // namespace

CsvImportOutcome ImportRouteFromTable(const CsvImportTable& table, CRouteList& routes)
{
    const platform::FolderReadsOnce reads;  // each folder read once for the import
    CsvImportOutcome outcome;
    if (table.RowCount() == 0) {
        outcome.error = "No data in table";
        return outcome;
    }
    // Compares with the routes in the list, ignoring letter case. Files on disk that belong to no
    // route in the list do not stop the import; they only lead to a new title further down.
    for (int i = 0; i < routes.GetSize(); ++i) {
        if (Upper(GetFileBaseName(routes.GetAt(i)->m_filePath)) == Upper(table.title)) {
            outcome.error = table.title + " already being used!";
            return outcome;
        }
    }
    auto route = std::make_unique<CRoute>();
    route->m_name = table.title;
    route->m_displayLegDistanceAndBearing = false;
    route->m_lineWidth = static_cast<std::uint16_t>(table.lineWidth);
    route->m_normalColour = table.colour;
    route->m_labelMode = table.displayMode;
    route->m_symbolType = table.iconMode;
    route->m_startEndSymbolType = table.startEndSymbol;
    bool haveLast = false;
    double lastLon = 0, lastLat = 0;
    for (int r = 0; r < table.RowCount(); ++r) {
        double latitude = 0, longitude = 0;
        table.ReadPosition(r, latitude, longitude);
        RouteDef point;
        // A row without a usable position is skipped and does not end the import.
        if (!SetPositionFromDegrees(point.Longitude, point.Latitude, latitude * kRadiansToDegrees,
                                    longitude * kRadiansToDegrees))
            continue;
        // Only a point equal to the last one kept is dropped, as it would make a leg of no length;
        // a route may still come back to an earlier point, for example to its start.
        if (haveLast && point.Longitude == lastLon && point.Latitude == lastLat)
            continue;
        haveLast = true;
        lastLon = point.Longitude;
        lastLat = point.Latitude;
        point.Name = table.ReadName(r);
        point.TurnRadius = table.ReadRadius(r);
        route->Add(point);
    }
    std::string text = "NO Route Imported";
    // A single point makes no route. The import still counts as done then, with a report that says
    // so.
    if (route->GetSize() >= 2) {
        // Never another database's route: a title whose files are on disk gives the route's
        // files a new one, as the other imports do.
        std::vector<std::string> taken = RouteFileTitlesInUse();
        route->SetFileName(UniqueFileTitle(table.title, taken));
        route->ComputeLegs();
        route->ComputeCorridors();
        // From here the list holds the route; after a failed write Detach hands it back and the
        // unique_ptr deletes it.
        const int index = routes.Add(route.release());
        // A list the host opened no database for has none to write.
        if (std::string why = WrittenOrWhyNot({.routes = &routes, .unnamedRouteListUnwritten = true}); !why.empty()) {
            const std::unique_ptr<CRoute> takenBack(routes.Detach(index));
            outcome.error = std::move(why);
            return outcome;
        }
        text = table.title + " Imported";
    }
    if (routes.GetSize() > 1)
        text += "\n\nTotal Number of Routes " + std::to_string(routes.GetSize());
    table.SaveSettings();
    outcome.done = true;
    outcome.report = text;
    return outcome;
}

namespace {

std::string CountReport(int added, const char* one, const char* none, const char* many)
{
    if (added == 1)
        return one;
    if (added < 2)
        return none;
    // The format must hold exactly one %d; with it the texts used here stay well below the
    // buffer's 64 characters.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, many, added);
    return buffer;
}

}  // namespace

CsvImportOutcome ImportWaypointsFromTable(const CsvImportTable& table, CWaypointList& waypoints)
{
    const platform::FolderReadsOnce reads;  // each folder read once for the import
    CsvImportOutcome outcome;
    if (table.RowCount() == 0) {
        outcome.error = "No data in table";
        return outcome;
    }
    // A list the host opened no database for becomes a database named after the file; one the
    // user keeps under that name is replaced or kept beside, as answered (NameAfterFile), and a
    // cancelled question imports nothing.
    const bool namedAfterFile = waypoints.m_databaseName.empty();
    if (namedAfterFile && !NameAfterFile(waypoints, table.title))
        return outcome;
    // Marks where the import's own waypoints begin: naming, undoing and counting start from here.
    const int before = waypoints.GetSize();
    waypoints.m_activeWaypoint = -1;
    waypoints.SaveSettings();
    for (int r = 0; r < table.RowCount(); ++r) {
        double latitude = 0, longitude = 0;
        table.ReadPosition(r, latitude, longitude);
        // lon and lat serve only the check; the waypoint keeps the radians as read. The readers
        // give 0 for a missing angle, so a row with either coordinate at exactly 0 is left out,
        // one on the equator included.
        double lon = 0, lat = 0;
        // Both coordinates given and a position on the earth.
        if (latitude == 0.0 || longitude == 0.0 ||
            !SetPositionFromDegrees(lon, lat, latitude * kRadiansToDegrees, longitude * kRadiansToDegrees))
            continue;
        auto waypoint = std::make_unique<CWaypoint>();
        waypoint->m_symbolType = table.iconMode;
        waypoint->m_labelMode = table.displayMode;
        waypoint->m_name = table.ReadName(r);
        waypoint->m_latitude = latitude;
        waypoint->m_longitude = longitude;
        waypoints.Add(waypoint.release());
    }
    // Only the waypoints of this import are named and given files: those already in the
    // database keep their names and files.
    // Nor may they take the file of a waypoint of another database.
    std::set<std::string> used;
    // Titles are kept in capitals so that two which differ only in letter case count as the same
    // file.
    for (const std::string& title : WaypointTitlesInUse(waypoints))
        used.insert(Upper(title));
    for (int p = before; p < waypoints.GetSize(); ++p) {
        CWaypoint& waypoint = *waypoints.GetAt(p);
        const std::string trimmed = Trim(waypoint.m_name);
        // A blank name, or one that begins with Wpt, is numbered by its place in the list: with 4
        // waypoints there before, the first new one is Wpt 5.
        if (trimmed.empty() || StartsWithWpt(trimmed))
            waypoint.m_name = "Wpt " + std::to_string(p + 1);
        // Such numbered names can repeat from one database to the next, so their files carry the
        // table's title in front: Wpt 5 from Harbour gives Harbour_Wpt 5.
        const std::string wanted = platform::SafeFileNameComponent(
            StartsWithWpt(waypoint.m_name) ? table.title + "_" + waypoint.m_name : waypoint.m_name);
        std::string fileTitle = wanted;
        // A title in use gets _2, then _3, until one is free; entering it in the set at once keeps
        // two equal names of the same import apart.
        for (int n = 2; used.count(Upper(fileTitle)) != 0; ++n)
            fileTitle = wanted + "_" + std::to_string(n);
        used.insert(Upper(fileTitle));
        waypoint.m_fileTitle = fileTitle;
    }
    // The new waypoints' files and the database, all together or not at all.
    if (std::string notWritten =
            WrittenOrWhyNot({.waypoints = &waypoints, .replacesTheDatabaseOfItsName = namedAfterFile});
        !notWritten.empty()) {
        // Removal runs from the end, so the waypoints that were there before the import keep their
        // places.
        while (waypoints.GetSize() > before)
            waypoints.RemoveAt(waypoints.GetSize() - 1);
        outcome.error = notWritten;
        return outcome;
    }
    std::string text = CountReport(waypoints.GetSize() - before, "One Waypoint Imported", "NO Waypoint Imported",
                                   "%d Waypoints Imported");
    if (waypoints.GetSize() > 1)
        text += "\n\nTotal Number of Waypoints " + std::to_string(waypoints.GetSize());
    table.SaveSettings();
    outcome.done = true;
    outcome.report = text;
    return outcome;
}

CsvImportOutcome ImportBoundaryFromTable(const CsvImportTable& table, CBoundaryList& boundaries)
{
    const platform::FolderReadsOnce reads;  // each folder read once for the import
    CsvImportOutcome outcome;
    const bool namedAfterFile = boundaries.m_databaseName.empty();
    if (namedAfterFile && !NameAfterFile(boundaries, table.title))
        return outcome;  // the user cancelled: nothing imported
    const int before = boundaries.GetSize();
    auto boundary = std::make_unique<CBoundary>();
    boundary->Reset();
    boundary->m_colour = table.colour;
    boundary->m_fillStyle = static_cast<std::int16_t>(table.fillStyle);
    boundary->m_fill = table.filled;
    // The drawing resources are derived from the colour and the fill, so this follows their
    // assignment.
    boundary->RebuildDrawingResources();
    for (int r = 0; r < table.RowCount(); ++r) {
        double latitude = 0, longitude = 0;
        table.ReadPosition(r, latitude, longitude);
        WptDef mark;
        // Unlike in a route, equal neighbouring marks are kept here, and a file that repeats its
        // first mark at the end keeps that closing mark.
        if (!SetPositionFromDegrees(mark.Longitude, mark.Latitude, latitude * kRadiansToDegrees,
                                    longitude * kRadiansToDegrees))
            continue;
        mark.Name = table.ReadName(r);
        boundary->Add(mark);
    }
    // With fewer than two marks the boundary is deleted with its unique_ptr; the count below is
    // then 0 and the report says that nothing came in.
    if (boundary->GetSize() >= 2) {
        // Never another boundary's files, an earlier import's of this file included.
        std::vector<std::string> taken = BoundaryFileTitlesInUse();
        boundary->m_fileTitle = UniqueFileTitle(table.title, taken);
        if (boundary->m_name.empty())
            boundary->m_name = table.title;
        boundary->NameDefaultMarks();
        const int index = boundaries.Add(boundary.release());
        if (std::string why =
                WrittenOrWhyNot({.boundaries = &boundaries, .replacesTheDatabaseOfItsName = namedAfterFile});
            !why.empty()) {
            // Takes out just the boundary added above, by the index Add returned.
            boundaries.RemoveAt(index);
            outcome.error = std::move(why);
            return outcome;
        }
    }
    // One table gives at most one boundary, so the difference is 0 or 1.
    std::string text = CountReport(boundaries.GetSize() - before, "One Boundary Imported", "NO Boundary Imported",
                                   "%d Boundaries Imported");
    if (boundaries.GetSize() > 1)
        text += "\n\nTotal Number of Boundaries " + std::to_string(boundaries.GetSize());
    table.SaveSettings();
    outcome.done = true;
    outcome.report = text;
    return outcome;
}

}  // namespace tessaly
