// Reading route position list files (three CSV layouts and the RLX route file) and writing a
// list's coordinate list.
//
// Every line is split at commas; a numeric field that is empty or holds "?" is the no-value
// marker, a word reads as 0. A position is valid when both coordinates are finite numbers,
// neither is the marker and they are not both 0; other rows (headers among them) are skipped.

#include <cctype>
#include "foundation/CsvFileLimit.h"
#include <cmath>
#include <cstdio>
#include <sstream>

#include "foundation/DataFolders.h"
#include "foundation/DelimitedText.h"
#include "foundation/FileCountLimit.h"
#include "foundation/FileHelpers.h"
#include "platform/Files.h"
#include "routes/DatabaseLimits.h"
#include "routes/RoutePositionList.h"

namespace {

// Splits bytes into lines at LF; a CR before the LF is dropped by CDelimitedText.
std::vector<std::string_view> SplitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string Trimmed(const std::string& s)
{
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

bool IsNumber(double v) { return std::isfinite(v) && v != kRPLNoValue; }

bool IsValidPosition(double e, double n) { return IsNumber(e) && IsNumber(n) && !(e == 0.0 && n == 0.0); }

bool HasExtensionNoCase(const std::string& path, std::string_view extension)
{
    const std::size_t dot = path.rfind('.');
    const std::string_view ext = dot == std::string::npos ? std::string_view{} : std::string_view(path).substr(dot + 1);
    if (ext.size() != extension.size())
        return false;
    for (std::size_t i = 0; i < ext.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(ext[i])) != std::toupper(static_cast<unsigned char>(extension[i])))
            return false;
    return true;
}

// Two fields: the start point, pairs of tangent points (first, second) for each turn, and
// the end point.
void ReadTangentPointRows(const std::vector<std::string_view>& lines, CRPL& list)
{
    RPLDef record;
    int valid = 0;
    bool lastWasPairEnd = false;
    tagXY last;
    for (std::string_view line : lines) {
        CDelimitedText text;
        text.SetText(line);
        const double e = text.ReadDouble();
        const double n = text.ReadDouble();
        if (!IsValidPosition(e, n))
            continue;
        record.easting = e;
        record.northing = n;
        last = {e, n};
        if (valid == 0) {
            record.turn.tp2Easting = e;
            record.turn.tp2Northing = n;
            list.push_back(record);
            lastWasPairEnd = false;
        } else if ((valid - 1) % 2 == 0) {
            record.turn.tp1Easting = e;
            record.turn.tp1Northing = n;
            lastWasPairEnd = false;
        } else {
            record.turn.tp2Easting = e;
            record.turn.tp2Northing = n;
            list.push_back(record);
            lastWasPairEnd = true;
        }
        ++valid;
    }
    if (valid == 0 || lastWasPairEnd)
        return;
    record.easting = record.turn.tp1Easting = last.x;
    record.northing = record.turn.tp1Northing = last.y;
    list.push_back(record);
}

// Three fields: one row per point with its turn radius.
void ReadRadiusRows(const std::vector<std::string_view>& lines, CRPL& list)
{
    for (std::string_view line : lines) {
        CDelimitedText text;
        text.SetText(line);
        const double e = text.ReadDouble();
        const double n = text.ReadDouble();
        const double r = text.ReadDouble();
        if (!IsValidPosition(e, n))
            continue;
        RPLDef record;
        record.easting = e;
        record.northing = n;
        record.turn.radius = IsNumber(r) ? r : 0.0;
        list.push_back(record);
    }
}

// Five fields, the layout of the list's own table: "Start", "TP n", "IP n", "CP n" (with the
// radius), "End". A point row is added once a radius has been read on it or on a following
// "TP" or "CP" row; "Start" is added at once.
void ReadTableRows(const std::vector<std::string_view>& lines, CRPL& list)
{
    RPLDef record;
    bool radiusSeen = true;
    bool pointPending = false;
    for (std::string_view line : lines) {
        CDelimitedText text;
        text.SetText(line);
        std::string name = Trimmed(text.ReadText());
        if (name.size() > 2)
            name.resize(2);
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        (void)text.ReadDouble();  // KP: recomputed from the positions
        const double e = text.ReadDouble();
        const double n = text.ReadDouble();
        const double r = text.ReadDouble();
        if (IsNumber(r)) {
            radiusSeen = true;
            record.turn.radius = r;
        }
        if (name != "TP" && name != "CP") {
            pointPending = false;
            record.easting = record.northing = 0.0;
            if (IsValidPosition(e, n)) {
                record.easting = e;
                record.northing = n;
                pointPending = true;
            }
        }
        if (pointPending && radiusSeen) {
            list.push_back(record);
            pointPending = radiusSeen = false;
            record.turn.radius = 0.0;
        }
    }
    if (pointPending)
        list.push_back(record);
}

}  // namespace

bool CRPL::ReadCsvText(std::string_view bytes)
{
    clear();
    const std::vector<std::string_view> lines = SplitLines(bytes);
    if (lines.empty())
        return false;
    CDelimitedText first;
    first.SetText(lines.front());
    switch (first.CountFields()) {
    case 2:
        ReadTangentPointRows(lines, *this);
        ComputeTurnsFromTangentPoints();
        break;
    case 3:
        ReadRadiusRows(lines, *this);
        ComputeTurnsFromRadii();
        break;
    case 5:
        ReadTableRows(lines, *this);
        ComputeTurnsFromRadii();
        break;
    default:
        return false;
    }
    ComputeCorridors();
    return true;
}

bool CRPL::ReadRlxText(std::string_view bytes)
{
    clear();
    const std::vector<std::string_view> lines = SplitLines(bytes);
    if (lines.size() < 2)
        return false;
    std::vector<RLXDef> segments;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        CDelimitedText text;
        text.SetText(lines[i]);
        RLXDef s;
        s.startEasting = text.ReadDouble();
        s.startNorthing = text.ReadDouble();
        s.endEasting = text.ReadDouble();
        s.endNorthing = text.ReadDouble();
        s.unused1 = text.ReadDouble();
        s.unused2 = text.ReadDouble();
        s.radius = text.ReadDouble();
        // A blank or damaged line (a trailing empty line is common) holds no segment; taken as
        // one it would end the line at a point of no-value coordinates.
        if (!IsNumber(s.startEasting) || !IsNumber(s.startNorthing) || !IsNumber(s.endEasting) ||
            !IsNumber(s.endNorthing))
            continue;
        if (!IsNumber(s.radius))
            s.radius = 0.0;
        segments.push_back(s);
    }
    if (segments.empty())
        return false;

    RPLDef record;
    const RLXDef& first = segments.front();
    record.easting = record.turn.tp2Easting = first.startEasting;
    record.northing = record.turn.tp2Northing = first.startNorthing;
    ComputeRPLLeg(first.startEasting, first.startNorthing, first.endEasting, first.endNorthing, &record);
    record.turn.tp1KP = record.legLength / 1000.0;
    record.kp = 0.0;
    push_back(record);
    double runningKP = record.legLength / 1000.0;
    double runningBearing = record.legBearing;
    for (std::size_t i = 1; i < segments.size(); ++i) {
        const RLXDef& s = segments[i];
        const bool lastSegment = i + 1 == segments.size();
        if (s.radius == 0.0) {
            // The running record may hold the turn of the arc added before; a straight
            // segment ending the line must not hand that turn to the end point.
            record.turn = RPLTurnDef{};
        }
        ComputeRLXSegment(s, runningKP, runningBearing, record);
        if (lastSegment) {
            record.easting = s.endEasting;
            record.northing = s.endNorthing;
            // A final arc ends the line: the end point's KP is the line's length.
            if (s.radius != 0.0)
                record.kp = record.turn.tp2KP;
        }
        if (s.radius != 0.0 || lastSegment)
            push_back(record);
    }
    // A single straight segment ends where it ends.
    if (segments.size() == 1) {
        RPLDef end;
        end.easting = first.endEasting;
        end.northing = first.endNorthing;
        end.kp = runningKP;
        end.turn.tp1KP = runningKP;
        push_back(end);
    }
    // Each segment record holds the leg that arrives at it; give every point the straight
    // part that leaves it, as the other layouts do, so the corridor at the end of the line
    // runs across the last straight part and not across the one before.
    const std::vector<Part> parts = StraightParts();
    for (std::size_t k = 0; k < parts.size(); ++k)
        ComputeRPLLeg(parts[k].start.x, parts[k].start.y, parts[k].end.x, parts[k].end.y, &(*this)[k]);
    ComputeCorridors();
    return true;
}

bool CRPL::Read(const std::string& filePath, WholeRead* result)
{
    clear();
    path = filePath;
    ReadSettings();
    std::string bytes;
    const WholeRead read = ReadWholeLinesWithin(filePath, routes::kMostRoutePositionListBytes,
                                                routes::kMostRoutePositionListLines, routes::kRoutePositionList, bytes);
    if (result)
        *result = read;
    if (read != WholeRead::Read)
        return false;
    return HasExtensionNoCase(filePath, "RLX") ? ReadRlxText(bytes) : ReadCsvText(bytes);
}

bool CRPL::WriteCoordinateList(std::string* writtenTo) const
{
    if (size() < 2)
        return false;
    const std::string folder = GetRoutesFolder();
    if (folder.empty())
        return false;
    std::string text;
    for (const tagXY& p : CoordinatePoints()) {
        char line[96];
        std::snprintf(line, sizeof line, "%.3f,%.3f\r\n", p.x, p.y);
        text += line;
    }
    const std::string name = platform::SafeFileNameComponent(GetFileBaseName(path) + "_CoordList.CSV");
    if (!SaveCsvFile(folder + name, text))
        return false;
    if (writtenTo)
        *writtenTo = folder;
    return true;
}

std::string CRPL::CoordinateListMessage(const std::string& folder) const
{
    return "CO-ORDINATE LIST\nFile: " + GetFileBaseName(path) + "_CoordList.CSV\nWritten to\n" + folder;
}
