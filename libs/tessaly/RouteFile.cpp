// The route's two files in the routes folder:
//
// Point file "<title>.RTA": one line a point, CR LF ended, fields split at commas on reading:
//   2 fields   latitude, longitude (degrees; the point is named "Wpt <n>")
//   3 fields   name, latitude, longitude
//   4 fields   name, latitude, longitude, turning radius (nautical miles)
//   5 or more  name, latitude, longitude; the rest ignored
// Written lines hold name, latitude and longitude with 16 decimals, and a fourth field only
// for a point whose own turning radius differs from the route's default, so that a radius
// set on one point survives a save (a 3-field line takes the default again when read).
//
// Properties file "<title>.INI": 27 settings lines in a fixed order, read back by position.

#include <cfloat>
#include <cstdio>
#include <filesystem>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/DelimitedText.h"
#include "foundation/FileHelpers.h"
#include "foundation/TextHelpers.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/NewPosition.h"
#include "libs/tessaly/Route.h"
#include "libs/tessaly/RouteFiles.h"
#include "platform/Drives.h"
#include "platform/Files.h"
#include "routes/DatabaseBytes.h"
#include "routes/DatabaseLimits.h"

namespace tessaly {

// ---- Names and paths ------------------------------------------------------------------------

std::string ResolveDataFilePath(const std::string& stored, const std::string& dataFolder)
{
    const auto translated = platform::TranslateStoredPath(stored);
    if (translated) {
        if (const auto found = platform::FindIgnoringCase(*translated))
            return *found;
    }
    // Lists written on another machine, or before the data folder moved, hold paths that no
    // longer exist: the file of the same name in the data folder is the one meant.
    if (!dataFolder.empty()) {
        const std::string name = platform::FileNameOf(platform::TranslateStoredPath(stored).value_or(stored));
        if (!name.empty()) {
            if (const auto found = platform::FindIgnoringCase(dataFolder + name))
                return *found;
        }
    }
    return translated.value_or(stored);
}

void AppendDouble16(CDelimitedText& line, double value)
{
    line.AppendDouble(value, 16);
}

bool CRoute::IsRtzRoute() const
{
    return EqualsNoCase(m_extension, "RTZ");
}

void CRoute::SetFileName(const std::string& title)
{
    m_folder = GetRoutesFolder();
    m_fileTitle = platform::SafeFileNameComponent(title);
    m_extension = "RTA";
    m_filePath = m_folder + m_fileTitle + "." + m_extension;
    if (m_name.empty())
        m_name = title;
}

std::string CRoute::GetPropertiesPath() const
{
    if (m_folder.empty())
        return m_fileTitle + ".INI";
    return m_folder + m_fileTitle + ".INI";
}

bool CRoute::Open(const std::string& path)
{
    RemoveAll();
    m_hostState[0] = -2;
    m_hostState[1] = -1;
    m_hostState[2] = -1;
    if (path.empty()) {
        m_filePath.clear();
        m_folder.clear();
        m_fileTitle.clear();
        m_extension.clear();
        return false;
    }
    m_filePath = ResolveDataFilePath(path, GetRoutesFolder());
    SplitFilePath(m_filePath, m_folder, m_fileTitle, m_extension);
    if (m_name.empty())
        m_name = m_fileTitle;
    bool read = false;
    if (EqualsNoCase(m_extension, "RTA")) {
        read = ReadPointFile();
    } else if (IsRtzRoute()) {
        read = ReadRTZ();
        // An exchange file carries no display settings: such a route shows as a new one does.
        if (read) {
            const std::string name = m_name;
            SetDefaultProperties();
            m_name = name.empty() ? m_fileTitle : name;
        }
    }
    if (read)
        Recalculate();
    return read;
}

// ---- Point file -----------------------------------------------------------------------------

bool CRoute::ReadPointFile()
{
    std::string bytes;
    if (!routes::ReadWholeFile(m_filePath, bytes, routes::kMostRoutePointFileBytes, routes::kRoutePointFile))
        return false;
    double lastLon = DBL_MAX;
    double lastLat = DBL_MAX;
    CDelimitedText line;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        line.SetText(std::string_view(bytes).substr(start, end - start));
        start = end + 1;

        const int fields = line.CountFields();
        if (fields == 0)
            continue;
        std::string name;
        double radius = DBL_MAX;
        if (fields != 2)
            name = line.ReadText();
        const double latitude = line.ReadDouble();
        const double longitude = line.ReadDouble();
        if (fields == 4)
            radius = line.ReadDouble();

        RouteDef point;
        if (!SetPositionFromDegrees(point.Longitude, point.Latitude, latitude, longitude))
            continue;
        if (point.Longitude == lastLon && point.Latitude == lastLat)
            continue;
        point.Name = fields == 2 ? "Wpt " + std::to_string(GetSize() + 1) : name;
        if (radius != DBL_MAX)
            point.TurnRadius = radius * kMetresPerNauticalMile;
        Add(point);
        lastLon = point.Longitude;
        lastLat = point.Latitude;
    }
    if (GetSize() == 0)
        return false;
    ReadProperties();
    return true;
}

namespace {

// The point file's lines of the placed points: a point still at 0, 0 has not been placed, and
// every reader drops it, so it is not written.
std::string PointFileBytes(const std::vector<RouteDef>& points)
{
    std::string bytes;
    for (const RouteDef& point : points) {
        if (!HasPosition(point.Longitude, point.Latitude))
            continue;
        CDelimitedText line;
        line.AppendText(point.Name);
        AppendDouble16(line, point.Latitude * kRadiansToDegrees);
        AppendDouble16(line, point.Longitude * kRadiansToDegrees);
        // Only a radius the point owns is written; the default lives in the properties file.
        if (point.TurnRadius > 0.0)
            AppendDouble16(line, point.TurnRadius / kMetresPerNauticalMile);
        bytes += line.GetTextCrLf();
    }
    return bytes;
}

}  // namespace

bool CRoute::FileFits() const
{
    if (!EqualsNoCase(m_extension, "RTA") || m_filePath.empty())
        return true;
    return MayWriteOver(m_filePath, routes::kMostRoutePointFileBytes, routes::kRoutePointFile) &&
           WithinWriteLimit(m_filePath, PointFileBytes(m_points).size(), routes::kMostRoutePointFileBytes,
                            routes::kRoutePointFile);
}

bool CRoute::HasPointFileToWrite() const
{
    return EqualsNoCase(m_extension, "RTA") && !m_filePath.empty() && GetSize() > 0 && !PointFileBytes(m_points).empty();
}

SaveOutcome CRoute::WritePointFileTo(const std::string& path) const
{
    return SaveFileWithin(path, PointFileBytes(m_points), routes::kMostRoutePointFileBytes, routes::kRoutePointFile);
}

SaveOutcome CRoute::WriteFile() const
{
    // A point file refused for its size is the user's to look at: neither replaced nor deleted.
    if (EqualsNoCase(m_extension, "RTA") && !m_filePath.empty() &&
        !MayWriteOver(m_filePath, routes::kMostRoutePointFileBytes, routes::kRoutePointFile))
        return SaveOutcome::kRefused;
    if (GetSize() == 0) {
        // Only the library's own point file goes; an RTZ exchange file is the user's source.
        if (EqualsNoCase(m_extension, "RTA") && !m_filePath.empty())
            std::remove(m_filePath.c_str());
        return SaveOutcome::kWritten;
    }
    if (!EqualsNoCase(m_extension, "RTA"))
        return SaveOutcome::kWritten;
    // A route with no placed point replaces no file.
    const std::string bytes = PointFileBytes(m_points);
    if (bytes.empty())
        return SaveOutcome::kWritten;
    // A point file its next read would refuse is not written: the refusal is said and the file
    // keeps what it held.
    const SaveOutcome saved = SaveFileWithin(m_filePath, bytes, routes::kMostRoutePointFileBytes, routes::kRoutePointFile);
    if (saved == SaveOutcome::kWritten)
        WriteProperties();
    return saved;
}

// ---- Properties file ------------------------------------------------------------------------

void CSymbol::WriteSettings(CConfigFile& file) const
{
    file.WriteInt("Symbol Type", m_symbolType);
    file.WriteInt("Symbol", m_symbol);
    file.WriteUInt("Colour", m_colour);
    file.WriteInt("Size", m_size);
    file.WriteInt("Symbol Label Mode", m_labelMode);
    file.WriteInt("Label Position", m_labelPosition);
}

void CSymbol::ReadSettings(CConfigFile& file)
{
    m_symbolType = file.ReadInt(0);
    m_symbol = static_cast<std::int16_t>(file.ReadInt(0));
    m_colour = file.ReadUInt(0x00FFFF);
    m_size = file.ReadInt(0);
    m_labelMode = file.ReadInt(0);
    if (m_labelMode < 0 || m_labelMode > 7)
        m_labelMode = 0;
    m_labelPosition = file.ReadInt(0);
    if (m_labelPosition < 0 || m_labelPosition > 5)
        m_labelPosition = 0;
}

void CCorridor::WriteSettings(CConfigFile& file) const
{
    file.WriteBool("Display Corridor", m_displayCorridor);
    file.WriteDouble("Port Corridor Width", m_portCorridorWidth, 3);
    file.WriteDouble("Starboard Corridor Width", m_starboardCorridorWidth, 3);
    file.WriteUInt("Corridor Colour", m_corridorColour);
    file.WriteInt("Corridor Fill", m_corridorFill);
}

void CCorridor::ReadSettings(CConfigFile& file)
{
    m_displayCorridor = file.ReadBool(false);
    m_portCorridorWidth = file.ReadDouble(0.0);
    m_starboardCorridorWidth = file.ReadDouble(0.0);
    m_corridorColour = file.ReadUInt(0xFFFF00);
    m_corridorFill = static_cast<std::int16_t>(file.ReadInt(4));
}

void CRoute::ReadProperties()
{
    CConfigFile file;
    if (!file.OpenPathForRead(ResolveDataFilePath(GetPropertiesPath(), m_folder))) {
        const std::string title = m_fileTitle;
        SetDefaultProperties();
        m_name = title;
        ClearActiveWaypoint();
        return;
    }
    m_name = file.ReadText();
    m_activeWaypoint = file.ReadInt(0);
    m_displayStatus = file.ReadBool(false);
    m_displayLegDistanceAndBearing = file.ReadBool(false);
    m_autoAdvanceWaypoint = file.ReadBool(false);
    m_computeMode = file.ReadInt(0);
    m_normalColour = file.ReadUInt(0xFF0000);
    m_activeColour = file.ReadUInt(0x0000FF);
    m_lineWidth = static_cast<std::uint16_t>(file.ReadInt(0));
    CSymbol::ReadSettings(file);
    m_startEndSymbolType = file.ReadInt(0);
    m_useRadius = file.ReadBool(false);
    m_defaultRadius = file.ReadDouble(0.0);
    m_deviationTolerance = file.ReadDouble(0.0);
    m_startKP = file.ReadDouble(0.0);
    CCorridor::ReadSettings(file);
    m_flags = static_cast<std::uint16_t>(file.ReadInt(0));
    m_description = file.ReadText();
}

void CRoute::WriteProperties() const
{
    const std::string path = GetPropertiesPath();
    SayUnlessWritten(WritePropertiesTo(path), path);
}

SaveOutcome CRoute::WritePropertiesTo(const std::string& path) const
{
    CConfigFile file;
    if (!file.OpenPathForWrite(path))
        return SaveOutcome::kFailed;
    file.WriteText("Name", m_name);
    file.WriteInt("Active Waypoint", m_activeWaypoint);
    file.WriteBool("Display Status", m_displayStatus);
    file.WriteBool("Display Leg Distance And Bearing", m_displayLegDistanceAndBearing);
    file.WriteBool("Auto Advance Waypoint", m_autoAdvanceWaypoint);
    file.WriteInt("Compute Mode", m_computeMode);
    file.WriteUInt("Normal Colour", m_normalColour);
    file.WriteUInt("Active Colour", m_activeColour);
    file.WriteInt("Line Width", m_lineWidth);
    CSymbol::WriteSettings(file);
    file.WriteInt("Start End Symbol Type", m_startEndSymbolType);
    file.WriteBool("Use Radius", m_useRadius);
    file.WriteDouble("Default Radius", m_defaultRadius, 3);
    file.WriteDouble("Deviation Tolerance", m_deviationTolerance, 3);
    file.WriteDouble("Start KP", m_startKP, 3);
    CCorridor::WriteSettings(file);
    file.WriteInt("Flags", m_flags);
    file.WriteText("Description", m_description);
    return file.Save();
}

}  // namespace tessaly
