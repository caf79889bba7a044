/*
 * Cuts comma-separated text into a grid, lets columns be given a kind such as a name or a part of
 * a position, and makes routes, boundaries or waypoints from the rows. Three members must stay in
 * step: headers holds the titles shown, columnMap the column of each kind, firstLineTexts the
 * file's own titles. headerIsFirstLine must be set before loading, because it decides whether the
 * first line becomes a row, and AssignAutomatically needs the loaded columns. ImportCsvRows then
 * reads the rows' positions, adds the objects to a database list, has it written and reports the
 * counts.
 */
#include "overlays/CsvImport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "foundation/CsvFileLimit.h"
#include "foundation/DelimitedText.h"
#include "foundation/FileCountLimit.h"
#include "foundation/FileHelpers.h"
#include "foundation/NumberText.h"
#include "foundation/SettingsSaves.h"
#include "foundation/Utf8Text.h"
#include "platform/Files.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseLimits.h"
#include "routes/DatabaseSaves.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

// Header texts pass through a buffer of 256 characters in the list control of earlier
// versions; longer first-line texts are cut to fit it.
constexpr std::size_t kMaxHeaderText = 255;
// Far beyond any table of positions; a damaged file cannot make the grid endless sideways.
constexpr int kMaxColumns = 1000;

// Groups are compared by address in ExcludedBy and HeaderMenu, so a kind must use these constants;
// a literal with the same text need not be equal.
constexpr const char* kNames = "Zadov Names";
constexpr const char* kCombined = "Combined Column";
constexpr const char* kLatitudes = "Zadov Latitude";
constexpr const char* kLongitudes = "Zadov Longitude";

// The twelve position kinds the three tables share. The first text of each is the key that
// ColumnOf, the column titles and the settings go by, the second is the menu text. "Degrees"
// stands in both halves, so only the group heading tells latitude from longitude there. Kinds of
// one group must stay together, or HeaderMenu repeats the heading.
#define QUORL_CSV_POSITION_KINDS                                                              \
    {"Lat DMS", "DD MM SS.SSS Q", kLatitudes}, {"Lat Deg", "Degrees", kLatitudes},            \
        {"Lat Min", "Minutes", kLatitudes}, {"Lat Sec", "Second", kLatitudes},                 \
        {"N/S", "N/S", kLatitudes}, {"Lat NMEA", "NMEA (DDMM.MMM)", kLatitudes},               \
        {"Lon DMS", "DDD MM SS.SSS Q", kLongitudes}, {"Lon Deg", "Degrees", kLongitudes},      \
        {"Lon Min", "Minutes", kLongitudes}, {"Lon Sec", "Second", kLongitudes},               \
        {"E/W", "E/W", kLongitudes}, {                                                         \
        "Lon NMEA", "NMEA (DDDMM.MMM)", kLongitudes                                            \
    }

// A kind's place in its table is its number: it indexes columnMap, gives the menu command and
// fixes the order of the saved settings. Here Route is 0, Lat DMS 3 and Lon DMS 9. Moving or
// inserting an entry makes saved settings land on other kinds, since ReadSettings reads them by
// place.
const std::vector<CsvColumnKind> kRouteKinds = {
    {"Route", "Route Name/ID", kNames},
    {"Waypoint", "Waypoint Name/Number", kNames},
    {"Lat and Lon", "Latitude and Longitude DMS", kCombined},
    QUORL_CSV_POSITION_KINDS,
};
const std::vector<CsvColumnKind> kBoundaryKinds = {
    {"Boundary", "Boundary Name/ID", kNames},
    {"Waypoint", "Waypoint Name/Number", kNames},
    QUORL_CSV_POSITION_KINDS,
};
// As in the other two tables, the kind that names the object comes first: AutomaticCsvColumnKind
// returns 0 for a title with "NAME" in it.
const std::vector<CsvColumnKind> kWaypointKinds = {
    {"Waypoint", "Waypoint Name/Number", kNames},
    QUORL_CSV_POSITION_KINDS,
};

// The kinds whose other columns lose their kind when one is assigned in the route dialog.
std::vector<std::string_view> ExcludedBy(std::string_view kind)
{
    static const std::vector<std::string_view> latitudeParts = {"Lat Deg", "Lat Min", "Lat Sec", "N/S"};
    static const std::vector<std::string_view> longitudeParts = {"Lon Deg", "Lon Min", "Lon Sec", "E/W"};
    // One column with both angles replaces all twelve separate position kinds, so the list is
    // gathered by group and follows the table.
    if (kind == "Lat and Lon") {
        std::vector<std::string_view> all;
        for (const CsvColumnKind& k : kRouteKinds)
            if (k.group == kLatitudes || k.group == kLongitudes)
                all.push_back(k.header);
        return all;
    }
    if (kind == "Lat DMS")
        return {"Lat and Lon", "Lat Deg", "Lat Min", "Lat Sec", "N/S", "Lat NMEA"};
    if (kind == "Lat NMEA")
        return {"Lat and Lon", "Lat Deg", "Lat Min", "Lat Sec", "N/S", "Lat DMS"};
    // A part excludes the whole-angle kinds but not the other parts, because degrees, minutes,
    // seconds and hemisphere columns are read together.
    if (std::find(latitudeParts.begin(), latitudeParts.end(), kind) != latitudeParts.end())
        return {"Lat and Lon", "Lat DMS", "Lat NMEA"};
    if (kind == "Lon DMS")
        return {"Lat and Lon", "Lon Deg", "Lon Min", "Lon Sec", "E/W", "Lon NMEA"};
    if (kind == "Lon NMEA")
        return {"Lat and Lon", "Lon Deg", "Lon Min", "Lon Sec", "E/W", "Lon DMS"};
    if (std::find(longitudeParts.begin(), longitudeParts.end(), kind) != longitudeParts.end())
        return {"Lat and Lon", "Lon DMS", "Lon NMEA"};
    return {};
}

std::string Upper(std::string_view text)
{
    std::string out(text);
    // The cast matters: toupper is undefined for negative values, which bytes above 127 can be
    // where char is signed.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int more = 0;
        if (c < 0x80)
            more = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            more = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            more = 3;
        else
            return false;
        if (more > 0 && i + more >= text.size())
            return false;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

bool HasDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool DigitsAllZero(std::string_view text)
{
    // Also true for a text without any digit, so AngleOrNone asks HasDigit as well.
    return std::all_of(text.begin(), text.end(), [](char c) { return c < '1' || c > '9'; });
}

// An angle parser's 0 stands both for "no angle" and for an angle of 0; a text holding
// digits that are all zeros really says 0.
std::optional<double> AngleOrNone(double value, std::string_view text)
{
    if (value != 0.0)
        return value;
    // "00 00.0 N" gives a real 0. "N/A" holds no digit and gives none, as does a text with a digit
    // from 1 to 9 that the parser still turned into 0.
    if (HasDigit(text) && DigitsAllZero(text))
        return 0.0;
    return std::nullopt;
}

// Position texts of the route dialog lose the signs some programs write around degrees,
// minutes and seconds: a doubled double quote, the degree sign and the apostrophe become
// blanks, and double blanks one.
std::string CleanPositionText(std::string text)
{
    // 50°30'15""N becomes "50 30 15 N". A double quote standing alone is kept as it is.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            out += ' ';
            ++i;
        } else if (text[i] == kDegreeSign || text[i] == '\'') {
            out += ' ';
        } else {
            out += text[i];
        }
    }
    // A second pass is needed because a replaced sign may stand beside a blank already there: "50°
    // 30" first becomes "50", two blanks, "30".
    std::string collapsed;
    for (char c : out)
        if (!(c == ' ' && !collapsed.empty() && collapsed.back() == ' '))
            collapsed += c;
    return collapsed;
}

std::string RemoveLineBreaks(std::string text)
{
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }), text.end());
    return text;
}

}  // namespace

const std::vector<CsvColumnKind>& CsvColumnKinds(CsvImportTarget target)
{
    switch (target) {
    case CsvImportTarget::kRoutes:
        return kRouteKinds;
    case CsvImportTarget::kBoundaries:
        return kBoundaryKinds;
    case CsvImportTarget::kWaypoints:
        break;
    }
    return kWaypointKinds;
}

int FindCsvColumnKind(CsvImportTarget target, std::string_view header)
{
    const auto& kinds = CsvColumnKinds(target);
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (header == kinds[i].header)
            return static_cast<int>(i);
    return -1;
}

int AutomaticCsvColumnKind(CsvImportTarget target, std::string_view firstLineText)
{
    // The order of the tests decides when a title fits several. "Waypoint Name" is taken by NAME
    // before anything else, as kind 0 of the target. "Latitude" gives Lat DMS, which is 3 for
    // routes, 2 for boundaries and 1 for waypoints.
    const std::string text = Upper(firstLineText);
    if (text.find("NAME") != std::string::npos)
        return 0;
    // A waypoint table has no second name kind, so there an index column is left unassigned unless
    // a later test fits it.
    if (target != CsvImportTarget::kWaypoints && text.find("INDEX") != std::string::npos)
        return FindCsvColumnKind(target, "Waypoint");
    if (text.find("LAT") != std::string::npos)
        return FindCsvColumnKind(target, "Lat DMS");
    if (text.find("LON") != std::string::npos || text.find("LGN") != std::string::npos)
        return FindCsvColumnKind(target, "Lon DMS");
    return -1;
}

// columnMap gets one entry for each kind of the target, holding the number of the column with that
// kind or -1 for none.
CsvImportGrid::CsvImportGrid(CsvImportTarget target)
    : columnMap(CsvColumnKinds(target).size(), -1), target_(target)
{
    if (target == CsvImportTarget::kBoundaries)
        options.colour = 255;
    if (target == CsvImportTarget::kWaypoints) {
        options.displayMode = 1;  // names shown, as new waypoints of the program are
        options.symbol = 8;
    }
}

const char* CsvImportGrid::SettingsOwner() const
{
    switch (target_) {
    case CsvImportTarget::kRoutes:
        return "Route CSV";
    case CsvImportTarget::kBoundaries:
        return "Boundary CSV";
    case CsvImportTarget::kWaypoints:
        break;
    }
    return "Waypoints CSV";
}

void CsvImportGrid::ReadSettings()
{
    // Starting from a fresh grid of the same target keeps values of an earlier call from surviving
    // when there is no settings file.
    const CsvImportGrid defaults(target_);
    columnMap = defaults.columnMap;
    headerIsFirstLine = false;
    options = defaults.options;
    CConfigFile config;
    if (!config.OpenForRead(SettingsOwner()))
        return;
    // The reads carry no names, only defaults, so they must follow the order of WriteSettings
    // exactly: the map, the header flag, then the target's own options.
    for (int& column : columnMap)
        column = config.ReadInt(-1);
    headerIsFirstLine = config.ReadBool(false);
    switch (target_) {
    case CsvImportTarget::kRoutes:
        options.lineWidth = config.ReadInt(0);
        options.colour = config.ReadUInt(0);
        options.displayMode = config.ReadInt(0);
        options.symbol = config.ReadInt(0);
        break;
    case CsvImportTarget::kBoundaries:
        options.filled = config.ReadBool(false);
        options.fillStyle = config.ReadInt(0);
        options.colour = config.ReadUInt(255);
        break;
    case CsvImportTarget::kWaypoints:
        options.displayMode = config.ReadInt(0);
        options.symbol = config.ReadInt(0);
        break;
    }
    // The file may hold anything, so only -1 and columns 0 to 999 are let through. A column beyond
    // the loaded file can still be in the map, which is why later code compares it with
    // ColumnCount.
    for (int& column : columnMap)
        if (column < -1 || column >= kMaxColumns)
            column = -1;
}

bool CsvImportGrid::WriteSettings() const
{
    CConfigFile config;
    if (!config.OpenForWrite(SettingsOwner()))
        return false;
    const auto& kinds = CsvColumnKinds(target_);
    // A change of order or number here needs the same change in ReadSettings.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        config.WriteInt(kinds[i].header, columnMap[i]);
    config.WriteBool("First Row Is Header", headerIsFirstLine);
    switch (target_) {
    case CsvImportTarget::kRoutes:
        config.WriteInt("Line Width", options.lineWidth);
        config.WriteUInt("Pen Colour", options.colour);
        config.WriteInt("Display Mode", options.displayMode);
        config.WriteInt("Icon Mode", options.symbol);
        break;
    case CsvImportTarget::kBoundaries:
        config.WriteBool("Filled Flag", options.filled);
        config.WriteInt("Fill Style", options.fillStyle);
        config.WriteUInt("Pen Colour", options.colour);
        break;
    case CsvImportTarget::kWaypoints:
        config.WriteInt("Display Mode", options.displayMode);
        config.WriteInt("Icon Mode", options.symbol);
        break;
    }
    // The result of closing is passed on, so that a failure at the end of the write also reaches
    // ImportCsvRows.
    return config.Close();
}

void CsvImportGrid::SetPath(const std::string& newPath)
{
    path = newPath;
    std::string extension;
    SplitFilePath(newPath, folder, title, extension);
}

bool CsvImportGrid::Load(const std::string& newPath)
{
    // An empty path loads the current one again, for example after headerIsFirstLine has changed.
    if (!newPath.empty())
        SetPath(newPath);
    std::string bytes;
    if (path.empty() ||
        ReadWholeLinesWithin(path, kMostCsvFileBytes, kMostCsvFileLines, kCsvImportFile, bytes) != WholeRead::Read) {
        // The path is already the new one, so the old rows are dropped rather than shown under it.
        // columnMap and the options stay.
        LoadText({});
        return false;
    }
    // The file is turned and cut into cells where it lies: it is held once beside its cells.
    TextFileAsHeld(bytes);
    LoadCp1252(bytes);
    return true;
}

void CsvImportGrid::LoadText(std::string_view text)
{
    // TextFileAsHeld works on the string it is given, so the caller's text is copied first.
    std::string held(text);
    TextFileAsHeld(held);
    LoadCp1252(held);
}

// Cuts the text into lines at CR, LF or CRLF and the lines into fields, and rebuilds headers, rows
// and firstLineTexts from nothing. columnMap is not touched; AssignAutomatically brings it
// together with the new columns. The text must stay in place during the call, because lines and
// fields are views into it.
void CsvImportGrid::LoadCp1252(std::string_view text)
{
    headers.clear();
    rows.Clear();
    firstLineTexts.clear();

    bool first = true;
    CDelimitedText line;
    line.SetSeparator(',');
    // The added 1 counts a last line that has no line end.
    rows.Reserve(text.size(), static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    while (!text.empty()) {
        std::size_t end = FindLineEnd(text);
        std::string_view lineText = text.substr(0, end);
        if (end == std::string_view::npos) {
            text = {};
        } else {
            // CRLF is one line end: without this step its LF would be met again as an empty line.
            if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
                ++end;
            text.remove_prefix(end + 1);
        }
        // The line is read where it lies and each field goes to the table as it is read: a
        // line or a field of megabytes is never copied on its way.
        line.BorrowText(lineText);
        // first stays true over leading empty lines, so the header is the first line with a field,
        // not necessarily line one of the file.
        const bool headerLine = first && headerIsFirstLine;
        std::size_t fields = 0;
        // Fields after the first 1000 of a line are dropped.
        while (!line.GetText().empty() && fields < static_cast<std::size_t>(kMaxColumns)) {
            const std::string_view field = line.ReadTextView();
            if (line.IsEndReached())
                break;
            // Only as much of each as a title shows: a field of megabytes is not kept twice.
            if (first)
                firstLineTexts.emplace_back(field.substr(0, kMaxHeaderText));
            if (!headerLine) {
                // The row is opened with its first field, so an empty line leaves no empty row
                // behind.
                if (fields == 0)
                    rows.AddRow();
                rows.AddCell(field);
            }
            ++fields;
        }
        if (fields == 0)
            continue;
        // With a header line its texts become the titles at once. Otherwise the titles start empty
        // and only their number grows with the widest line: lines of 3, 5 and 4 fields give 5
        // columns. The same growth covers data lines wider than the header.
        if (headerLine)
            headers = firstLineTexts;
        else if (headers.size() < fields)
            headers.resize(fields);
        first = false;
    }
}

// Recognised titles of a header line override the map kept from the settings, while kinds that no
// title fits keep their saved column. Call it after loading, because it writes into headers. The
// result only tells whether a header line was looked at, not whether a kind was found.
bool CsvImportGrid::AssignAutomatically()
{
    const auto& kinds = CsvColumnKinds(target_);
    if (headerIsFirstLine) {
        for (int c = 0; c < static_cast<int>(firstLineTexts.size()); ++c) {
            const int kind = AutomaticCsvColumnKind(target_, firstLineTexts[static_cast<std::size_t>(c)]);
            // When two titles fit the same kind, the column further right wins.
            if (kind >= 0)
                columnMap[static_cast<std::size_t>(kind)] = c;
        }
    }
    // A saved column may lie beyond this file: with column 7 in the map and 4 columns loaded, the
    // kind stays in the map but no title is written.
    for (std::size_t k = 0; k < kinds.size(); ++k)
        if (columnMap[k] >= 0 && columnMap[k] < ColumnCount())
            headers[static_cast<std::size_t>(columnMap[k])] = kinds[k].header;
    return headerIsFirstLine;
}

std::vector<CsvMenuItem> CsvImportGrid::HeaderMenu(int column) const
{
    const auto& kinds = CsvColumnKinds(target_);
    std::vector<CsvMenuItem> menu;
    const char* group = nullptr;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        // A change of group starts a new heading. Headings carry command 0, which HeaderCommand
        // does not act on.
        if (kinds[k].group != group) {
            group = kinds[k].group;
            menu.push_back({0, group, false});
        }
        // Commands are the kind's number plus 1, because 0 marks headings; HeaderCommand takes the
        // 1 off again.
        menu.push_back({static_cast<int>(k) + 1, kinds[k].menuText, columnMap[k] == column});
    }
    menu.push_back({0, "Header Assignments", false});
    menu.push_back({kClear, "Clear", false});
    // Column changes are offered only while there are rows, unlike assigning and clearing.
    if (RowCount() > 0) {
        menu.push_back({0, "Columns", false});
        menu.push_back({kDeleteColumn, "Delete", false});
        menu.push_back({kInsertColumn, "Insert", false});
    }
    return menu;
}

bool CsvImportGrid::HeaderCommand(int column, int command)
{
    if (column < 0 || column >= ColumnCount())
        return false;
    // Routes have 15 kinds and so use commands 1 to 15. The fixed commands below must lie outside
    // that range, or they would be taken for an assignment.
    const int kinds = static_cast<int>(columnMap.size());
    if (command >= 1 && command <= kinds) {
        AssignKind(command - 1, column);
        return true;
    }
    switch (command) {
    case kClear:
        ClearColumn(column);
        return true;
    // False here does not mean failure: true is returned for a changed assignment, false for a
    // changed column layout and for commands not known here.
    case kDeleteColumn:
        DeleteColumn(column);
        return false;
    case kInsertColumn:
        InsertColumn(column);
        return false;
    default:
        return false;
    }
}

std::vector<CsvMenuItem> CsvImportGrid::RowMenu(int selectedRows) const
{
    std::vector<CsvMenuItem> menu = {
        {0, "Import Data", false},
        {kLoadFile, "Load CSV File", false},
        {kHeaderToggle, "First Line is the Header", headerIsFirstLine},
    };
    if (RowCount() > 0 && selectedRows > 0) {
        menu.push_back({0, "Remove Data", false});
        menu.push_back({kDeleteRows, selectedRows == 1 ? "Delete Row" : "Delete Selected Rows", false});
    }
    // Only routes and boundaries offer the export.
    if (target_ != CsvImportTarget::kWaypoints && RowCount() > 0) {
        menu.push_back({0, "Export Data", false});
        menu.push_back({kSaveToCsv, "Save to CSV", false});
    }
    return menu;
}

void CsvImportGrid::DeleteRows(std::vector<int> selected)
{
    rows.DeleteRows(std::move(selected));
}

// Gives a kind to one column and takes it from the others. In a route grid with Lat DMS on column
// 2, putting Lat NMEA on column 4 also returns column 2 to its first-line text, and the rebuilt
// map holds -1 for Lat DMS and 4 for Lat NMEA. The other targets do not exclude rival kinds, and
// Angle decides by its own order.
void CsvImportGrid::AssignKind(int kind, int column)
{
    const auto& kinds = CsvColumnKinds(target_);
    if (kind < 0 || kind >= static_cast<int>(kinds.size()) || column < 0 || column >= ColumnCount())
        return;
    const std::string_view chosen = kinds[static_cast<std::size_t>(kind)].header;
    std::vector<std::string_view> reset = {chosen};
    if (target_ == CsvImportTarget::kRoutes) {
        const auto more = ExcludedBy(chosen);
        reset.insert(reset.end(), more.begin(), more.end());
    }
    for (int c = 0; c < ColumnCount(); ++c) {
        if (c == column)
            continue;
        std::string& header = headers[static_cast<std::size_t>(c)];
        // firstLineTexts is only as wide as the first line, so a column that came from a longer
        // line goes back to an empty title.
        if (std::find(reset.begin(), reset.end(), header) != reset.end())
            header = c < static_cast<int>(firstLineTexts.size()) ? firstLineTexts[static_cast<std::size_t>(c)] : std::string();
    }
    headers[static_cast<std::size_t>(column)] = chosen;
    RebuildMapFromHeaders();
}

void CsvImportGrid::RebuildMapFromHeaders()
{
    // The titles are the source here and the map is derived from them. Where two columns carry the
    // same kind title, the one further right ends in the map.
    std::fill(columnMap.begin(), columnMap.end(), -1);
    for (int c = 0; c < ColumnCount(); ++c) {
        const int kind = FindCsvColumnKind(target_, headers[static_cast<std::size_t>(c)]);
        if (kind >= 0)
            columnMap[static_cast<std::size_t>(kind)] = c;
    }
}

void CsvImportGrid::ClearColumn(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    std::string& header = headers[static_cast<std::size_t>(column)];
    // The kind is looked up by the title, so this must come before the title is overwritten.
    const int kind = FindCsvColumnKind(target_, header);
    if (kind >= 0)
        columnMap[static_cast<std::size_t>(kind)] = -1;
    if (target_ == CsvImportTarget::kRoutes && column < static_cast<int>(firstLineTexts.size()))
        header = firstLineTexts[static_cast<std::size_t>(column)];
    else
        header.clear();
}

void CsvImportGrid::DeleteColumn(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    headers.erase(headers.begin() + column);
    rows.DeleteColumn(column);
    if (column < static_cast<int>(firstLineTexts.size()))
        firstLineTexts.erase(firstLineTexts.begin() + column);
    // Columns to the right move one place left and the map follows: deleting column 3 turns
    // entries 1, 3 and 4 into 1, -1 and 3.
    for (int& c : columnMap) {
        if (c == column)
            c = -1;
        else if (c > column)
            --c;
    }
}

void CsvImportGrid::InsertColumn(int column)
{
    // A column equal to ColumnCount is allowed and appends at the right. The limit is the one
    // loading uses.
    if (column < 0 || column > ColumnCount() || ColumnCount() >= kMaxColumns)
        return;
    headers.insert(headers.begin() + column, std::string());
    rows.InsertColumn(column);
    // Beyond the end of the first-line texts there is nothing to shift, and inserting there would
    // be out of range.
    if (column <= static_cast<int>(firstLineTexts.size()))
        firstLineTexts.insert(firstLineTexts.begin() + column, std::string());
    // Inserting at 2 turns entries 1, 2 and 5 into 1, 3 and 6. Unassigned kinds stay at -1, which
    // is below any valid column.
    for (int& c : columnMap)
        if (c >= column)
            ++c;
}

std::string CsvImportGrid::Cell(int row, int column) const
{
    return std::string(rows.Cell(row, column));
}

// Writes the grid as shown: the titles, which may be kind names by now, then the rows. The title
// line is left out when all titles are empty.
std::string CsvImportGrid::ToCsv() const
{
    std::string out;
    const auto appendLine = [&out](const std::vector<std::string>& fields) {
        CDelimitedText line;
        line.SetSeparator(',');
        // Only fields with a comma or a double quote are quoted, since those would otherwise be
        // cut differently when read back.
        for (const std::string& f : fields)
            line.AppendText(f, f.find_first_of(",\"") != std::string::npos);
        out += line.GetTextCrLf();
        // A line without text gets its line end here.
        if (fields.empty() || line.GetText().empty())
            out += "\r\n";
    };
    if (std::any_of(headers.begin(), headers.end(), [](const std::string& h) { return !h.empty(); }))
        appendLine(headers);
    // Every row as wide as the grid, its missing cells empty.
    std::vector<std::string> cells(headers.size());
    for (int r = 0; r < RowCount(); ++r) {
        for (int c = 0; c < ColumnCount(); ++c)
            cells[static_cast<std::size_t>(c)] = Cell(r, c);
        appendLine(cells);
    }
    return out;
}

std::string CsvImportGrid::CellText(int row, int column) const { return Cell(row, column); }

// Reads a cell as a plain number, or gives none. Angle builds on the difference: missing degrees
// make the position unusable, while missing minutes or seconds count as 0.
std::optional<double> CsvImportGrid::CellNumber(int row, int column) const
{
    if (column < 0)
        return std::nullopt;
    std::string text = Cell(row, column);
    // Commas are dropped before parsing, so "1,013.5" reads as 1013.5.
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return std::nullopt;
    const char c = text[start];
    // The parser takes a leading number and ignores what follows, so a text like "abc" or "-" has
    // to be turned away here rather than read as 0.
    const bool numeric = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
    if (!numeric || !HasDigit(text))
        return std::nullopt;
    const double value = ParseDoublePrefix(text);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// Gives -1 both for a kind without a column and for a kind the target does not have. So
// ReadRowPosition can ask a boundary grid for "Lat and Lon" and simply go on.
int CsvImportGrid::ColumnOf(std::string_view kindHeader) const
{
    const int kind = FindCsvColumnKind(target_, kindHeader);
    return kind < 0 ? -1 : columnMap[static_cast<std::size_t>(kind)];
}

// Reads one angle in radians from the first form that has a column: DMS text, then NMEA, then
// separate parts. The choice is made by column, not by cell, so an empty DMS cell gives none even
// if the other columns are filled. refused is only ever set to true, which lets a caller share one
// flag between both angles.
std::optional<double> CsvImportGrid::Angle(int row, bool latitude, bool* refused) const
{
    const int type = latitude ? ANGLE_LATITUDE : ANGLE_LONGITUDE;
    // Only route grids strip degree, minute and second signs; the other targets hand the cell to
    // the parser unchanged.
    const bool clean = target_ == CsvImportTarget::kRoutes;
    const auto text = [&](int column) {
        std::string t = Cell(row, column);
        return clean ? CleanPositionText(t) : t;
    };
    const int dms = ColumnOf(latitude ? "Lat DMS" : "Lon DMS");
    if (dms >= 0) {
        const std::string t = text(dms);
        bool disagree = false;
        const double value = ParseAngleText(t, type, &disagree);
        // Contradicting hemisphere letters leave the sign open, so no value is given and the
        // caller learns why.
        if (disagree) {
            if (refused)
                *refused = true;
            return std::nullopt;
        }
        return AngleOrNone(value, t);
    }
    const int nmea = ColumnOf(latitude ? "Lat NMEA" : "Lon NMEA");
    if (nmea >= 0) {
        // The hemisphere stands just right of the value; the last column has none.
        const std::string t = text(nmea);
        const std::string hemisphere = nmea + 1 < ColumnCount() ? text(nmea + 1) : std::string();
        return AngleOrNone(ParseNmeaAngle(t, hemisphere, type), t);
    }
    const int degreesColumn = ColumnOf(latitude ? "Lat Deg" : "Lon Deg");
    if (degreesColumn < 0)
        return std::nullopt;
    const std::optional<double> degrees = CellNumber(row, degreesColumn);
    if (!degrees)
        return std::nullopt;
    double d = *degrees;
    // The sign is kept apart so that minutes and seconds add to the size of the angle: -50 with 30
    // minutes is -50.5, not -49.5.
    double sign = 1.0;
    if (d < 0) {
        sign = -1.0;
        d = -d;
    }
    // Without a column ColumnOf gives -1, CellNumber gives none, and the part counts as 0. A minus
    // sign in these cells is ignored.
    const double m = std::fabs(CellNumber(row, ColumnOf(latitude ? "Lat Min" : "Lon Min")).value_or(0.0));
    const double s = std::fabs(CellNumber(row, ColumnOf(latitude ? "Lat Sec" : "Lon Sec")).value_or(0.0));
    const int hemisphereColumn = ColumnOf(latitude ? "N/S" : "E/W");
    if (hemisphereColumn >= 0) {
        const std::string& h = Cell(row, hemisphereColumn);
        const std::size_t start = h.find_first_not_of(" \t");
        const char letter = start == std::string::npos ? '\0' : h[start];
        // S or W makes the angle negative whatever the sign of the degrees, so -50 with S stays
        // south. Other letters leave the sign from the degrees.
        if (latitude ? (letter == 'S' || letter == 's') : (letter == 'W' || letter == 'w'))
            sign = -1.0;
    }
    const double limit = latitude ? 90.0 : 180.0;
    // Minutes or seconds of 60 and more are refused, not carried over.
    if (!(d <= limit && m < 60.0 && s < 60.0))
        return std::nullopt;
    // 50, 30 and 36 with S give -(50 + 0.5 + 0.01), that is -50.51 degrees, then turned into
    // radians.
    const double value = (d + m / 60.0 + s / 3600.0) * sign * kRadiansPerDegree;
    // The first test looks at the degrees alone: 90 degrees 30 minutes passes it and is stopped
    // here.
    if (std::fabs(value) > limit * kRadiansPerDegree)
        return std::nullopt;
    return value;
}

std::optional<double> CsvImportGrid::Latitude(int row) const { return Angle(row, true); }
std::optional<double> CsvImportGrid::Longitude(int row) const { return Angle(row, false); }

std::string CsvImportReportText(CsvImportTarget target, int imported, int total)
{
    const char* one = "Route";
    const char* many = "Routes";
    if (target == CsvImportTarget::kBoundaries) {
        one = "Boundary";
        many = "Boundaries";
    } else if (target == CsvImportTarget::kWaypoints) {
        one = "Waypoint";
        many = "Waypoints";
    }
    std::string text;
    // Three routes imported into a list that then holds 12 read "3 Routes Imported", followed by
    // "Total Number of Routes 12". The total is left out while it is 0 or 1.
    if (imported == 1)
        text = std::string("One ") + one + " Imported";
    else if (imported <= 0)
        text = std::string("NO ") + one + " Imported";
    else
        text = std::to_string(imported) + " " + many + " Imported";
    if (total > 1)
        text += "\n\nTotal Number of " + std::string(many) + " " + std::to_string(total);
    return text;
}

namespace {

// The angles count only while found is true, and refused is a reason for found being false; both
// are never true together.
struct RowPosition {
    bool found = false;
    bool refused = false;  // hemisphere letters before and after a value disagree
    double latitude = 0.0;
    double longitude = 0.0;
};

// Finds a row's position for all three targets. A combined column is tried first, and once a
// latitude letter is found in its cell the answer comes from that cell alone. Only a cell without
// such a letter, or with a leading one and no longitude letter, falls through to the separate
// columns.
RowPosition ReadRowPosition(const CsvImportGrid& grid, int row)
{
    RowPosition p;
    const int combined = grid.ColumnOf("Lat and Lon");
    if (combined >= 0) {
        const std::string text = CleanPositionText(grid.Cell(row, combined));
        // The latitude letter marks the cut between the angles: "50 30.0N 001 30.0W" is cut after
        // index 7 into "50 30.0N" and " 001 30.0W".
        std::size_t letter = text.find_first_of("NnSs");
        // "N50 30.0 W001 30.0": with the letters in front, the longitude starts at its letter.
        const std::size_t first = text.find_first_not_of(' ');
        // A letter counts as leading only as the first non-blank character with no other letter
        // behind it, so the start of a word is not taken for a hemisphere.
        const bool leading = letter != std::string::npos && letter == first && letter + 1 < text.size() &&
                             !std::isalpha(static_cast<unsigned char>(text[letter + 1]));
        if (leading) {
            const std::size_t lonLetter = text.find_first_of("EeWw", letter + 1);
            // One less than the longitude letter, because the cut below falls after this index. In
            // "N50 30.0 W001 30.0" the W stands at 9, so letter becomes 8 and the halves are "N50
            // 30.0 " and "W001 30.0".
            letter = lonLetter == std::string::npos ? std::string::npos : lonLetter - 1;
        }
        if (letter != std::string::npos) {
            const std::string latText = text.substr(0, letter + 1);
            const std::string lonText = text.substr(letter + 1);
            bool latDisagree = false, lonDisagree = false;
            const auto lat = AngleOrNone(ParseAngleText(latText, ANGLE_LATITUDE, &latDisagree), latText);
            const auto lon = AngleOrNone(ParseAngleText(lonText, ANGLE_LONGITUDE, &lonDisagree), lonText);
            p.refused = latDisagree || lonDisagree;
            // Half a position is of no use, so both angles must be read.
            if (lat && lon && !p.refused) {
                p.found = true;
                p.latitude = *lat;
                p.longitude = *lon;
            }
            return p;
        }
    }
    bool refused = false;
    // Both calls share the flag: a contradiction in either angle refuses the row.
    const auto lat = grid.Angle(row, true, &refused);
    const auto lon = grid.Angle(row, false, &refused);
    p.refused = refused;
    if (lat && lon && !refused) {
        p.found = true;
        p.latitude = *lat;
        p.longitude = *lon;
    }
    return p;
}

// Rows grouped into objects by the name each row gives (line breaks removed): `begin(name)`
// starts an object whenever a row's name differs from the last row taken, `add(row, position)`
// adds the row's point to it. Rows without a position are counted as skipped.
template <class NameOfRow, class Begin, class Add>
void GroupRowsByName(const CsvImportGrid& grid, CsvImportReport& report, NameOfRow nameOf, Begin begin, Add add)
{
    std::string current;
    // Needed because the first name may be empty and would then equal the initial current, so that
    // begin would not run before add.
    bool started = false;
    for (int r = 0; r < grid.RowCount(); ++r) {
        const std::string name = RemoveLineBreaks(nameOf(r));
        const RowPosition p = ReadRowPosition(grid, r);
        // Skipped rows leave current alone: A, a B without position, then A again stay one object.
        if (!p.found) {
            ++report.rowsSkipped;
            // Refused rows are counted among the skipped ones too.
            report.rowsRefused += p.refused ? 1 : 0;
            continue;
        }
        // Only neighbouring rows are joined: the names A, A, B, A make three objects, the last one
        // a second A.
        if (!started || name != current) {
            begin(name);
            current = name;
            started = true;
        }
        add(r, p);
    }
}

}  // namespace

namespace {

// The list written under the file's name `name`: when that is another database's, only once
// the user agrees to replace it. Not written, or declined, `takeBack` puts the list back.
template <class List>
void WriteUnderName(List& list, const std::string& name, const std::function<void()>& takeBack,
                    const std::function<bool(const std::string&)>& ask, CsvImportReport& report)
{
    // An empty ask cannot be called, so without one the other database is replaced without a
    // question.
    if (NameTakenByAnotherDatabase(list, name) && ask && !ask(DatabaseNameQuestion(list, name))) {
        // The list is restored before the report is cleared. The callers count the total again
        // afterwards, because the list has shrunk.
        takeBack();
        report.imported = 0;
        report.written = false;
        report.declined = true;
        return;
    }
    list.SetFileName(name);
    report.Took(KeepOrTakeBack(list, takeBack));
}

}  // namespace

// Adds the grid's rows to the list that fits the grid's target; the other two lists are not used
// and may be null. If the needed list is null nothing is imported, but the report text is still
// made and the settings are still saved. Changes to the list stay only if it is written; otherwise
// it is put back as it was.
CsvImportReport ImportCsvRows(CsvImportGrid& grid, CRouteList* routes, CBoundaryList* boundaries,
                              CWaypointList* waypoints, const std::function<bool(const std::string& question)>& ask)
{
    CsvImportReport report;
    const CsvImportOptions& options = grid.options;
    const std::string fileTitle = grid.title;
    switch (grid.Target()) {
    case CsvImportTarget::kRoutes: {
        if (!routes)
            break;
        const int before = routes->GetCount();
        // The settings of every route made; each route is handed over to the database when its
        // rows end, not copied, so its legs are computed once, as its points are appended.
        CRoute style;
        style.showLegLabels = false;
        style.SetLineWidth(options.lineWidth);
        style.SetColour(options.colour, false);
        std::unique_ptr<CRoute> route;
        // Appends the finished route and leaves the pointer empty for the next. It runs when a new
        // name begins and once more after the last row; on the first call there is no route yet.
        const auto handOver = [&] {
            if (route && route->GetPointCount() >= 1)
                routes->Append(std::move(route));
            route.reset();
        };
        CWaypoint point;
        point.labelMode = options.displayMode;
        point.SetSymbol(options.symbol);
        const int routeColumn = grid.ColumnOf("Route");
        const int combined = grid.ColumnOf("Lat and Lon");
        GroupRowsByName(
            grid, report,
            [&](int r) {
                std::string rowName;
                // An assigned Route column decides alone: an empty cell there leads to the file's
                // title, not to the title of the combined column. That one is used only when no
                // Route column is assigned.
                if (routeColumn >= 0)
                    rowName = grid.CellText(r, routeColumn);
                else if (combined >= 0 && combined < static_cast<int>(grid.firstLineTexts.size()))
                    rowName = grid.firstLineTexts[static_cast<std::size_t>(combined)];
                return rowName.empty() ? fileTitle : rowName;
            },
            [&](const std::string& name) {
                handOver();
                route = std::make_unique<CRoute>(style);
                route->name = name;
            },
            [&](int r, const RowPosition& p) {
                point.name = grid.CellText(r, grid.ColumnOf("Waypoint"));
                point.position = {p.longitude, p.latitude};
                route->AppendPoint(point);
            });
        // No further name follows the last group, so its route has to be handed over here.
        handOver();
        report.imported = routes->GetCount() - before;
        report.total = routes->GetCount();
        if (report.imported > 0) {
            // Taken before WriteUnderName sets the new name, so that takeBack can restore it
            // together with the contents.
            const std::string previousName = routes->name;
            // A copy of its own, because the report's count may be reset while the callback still
            // needs the number to remove.
            const int imported = report.imported;
            WriteUnderName(
                *routes, platform::SafeFileNameComponent(fileTitle.empty() ? "CSV" : fileTitle),
                [&] {
                    routes->RemoveLast(imported);
                    routes->SetFileName(previousName);
                },
                ask, report);
            // Counted again, as the import may have been taken back.
            report.total = routes->GetCount();
        }
        break;
    }
    case CsvImportTarget::kBoundaries: {
        if (!boundaries)
            break;
        const int before = boundaries->GetCount();
        CBoundary boundary;
        boundary.colour = options.colour;
        boundary.fillStyle = options.fillStyle;
        boundary.filled = options.filled;
        BoundaryMarkDef mark;
        const int nameColumn = grid.ColumnOf("Boundary");
        GroupRowsByName(
            grid, report,
            [&](int r) {
                // Without a Boundary column this passes -1, so the cell lookup has to accept a
                // column outside the table.
                const std::string name = grid.CellText(r, nameColumn);
                return name.empty() ? fileTitle : name;
            },
            [&](const std::string& name) {
                // One boundary object is filled again and again. Style and fill stay, while marks
                // and name are replaced for each group. On the first call it has no marks and
                // nothing is added.
                if (boundary.GetMarkCount() >= 1)
                    boundaries->Add(boundary);
                boundary.RemoveAllMarks();
                boundary.name = name;
            },
            [&](int r, const RowPosition& p) {
                mark.name = grid.CellText(r, grid.ColumnOf("Waypoint"));
                mark.position = {p.longitude, p.latitude};
                boundary.AddMark(mark);
            });
        // Adds the last group, which no later name closes.
        if (boundary.GetMarkCount() >= 1)
            boundaries->Add(boundary);
        report.imported = boundaries->GetCount() - before;
        report.total = boundaries->GetCount();
        if (report.imported > 0) {
            const std::string previousName = boundaries->name;
            const int imported = report.imported;
            WriteUnderName(
                *boundaries, platform::SafeFileNameComponent(fileTitle.empty() ? "CSV" : fileTitle),
                [&] {
                    // The last boundaries go first: no name before them is renumbered.
                    for (int i = 0; i < imported; ++i)
                        boundaries->RemoveAt(boundaries->GetCount());
                    boundaries->SetFileName(previousName);
                },
                ask, report);
            report.total = boundaries->GetCount();
        }
        break;
    }
    case CsvImportTarget::kWaypoints: {
        if (!waypoints)
            break;
        const int before = waypoints->GetCount();
        // The names renumbering may change, given back when the database is not written.
        std::vector<std::string> previousNames;
        previousNames.reserve(static_cast<std::size_t>(before));
        for (int i = 1; i <= before; ++i)
            previousNames.push_back(waypoints->GetAt(i)->name);
        CWaypoint waypoint;
        waypoint.labelMode = options.displayMode;
        waypoint.SetSymbol(options.symbol);
        const int nameColumn = grid.ColumnOf("Waypoint");
        // Each row makes a waypoint of its own, so there is no grouping by name. The list also
        // keeps its file name, and no question about replacing another database arises.
        for (int r = 0; r < grid.RowCount(); ++r) {
            const RowPosition p = ReadRowPosition(grid, r);
            if (!p.found) {
                ++report.rowsSkipped;
                report.rowsRefused += p.refused ? 1 : 0;
                continue;
            }
            waypoint.name = grid.CellText(r, nameColumn);
            waypoint.position = {p.longitude, p.latitude};
            waypoints->Add(waypoint);
        }
        // Runs after all rows are in and before the write, so the written names are the final
        // ones.
        waypoints->RenumberDefaultNames();
        report.Took(KeepOrTakeBack(*waypoints, [&] {
            // The imported waypoints are the last ones; removing them first leaves places 1 to
            // before, to which the saved names belong.
            waypoints->RemoveLast(waypoints->GetCount() - before);
            for (int i = 1; i <= before; ++i)
                waypoints->GetAt(i)->name = previousNames[static_cast<std::size_t>(i - 1)];
        }));
        // Counted after the write, so an import that was taken back reports 0.
        report.imported = waypoints->GetCount() - before;
        report.total = waypoints->GetCount();
        break;
    }
    }
    // Built only now, because a declined or failed write changes the counts above.
    report.text = CsvImportReportText(grid.Target(), report.imported, report.total);
    // A row whose letters contradict themselves is not a row without a position: say so.
    if (report.rowsRefused == 1)
        report.text += "\n\nOne Row Refused: its hemisphere letters before and after the value disagree";
    else if (report.rowsRefused > 1)
        report.text += "\n\n" + std::to_string(report.rowsRefused) +
                       " Rows Refused: their hemisphere letters before and after the value disagree";
    // The column assignment is kept for next time even when no row was imported or the user
    // declined.
    SayIfSettingsNotSaved("CSV import settings", [&] { return grid.WriteSettings(); });
    return report;
}
