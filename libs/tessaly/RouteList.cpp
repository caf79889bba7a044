#include "libs/tessaly/RouteList.h"

#include <cmath>
#include <filesystem>
#include <numbers>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "foundation/TextHelpers.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/LibraryText.h"
#include "libs/tessaly/RouteFiles.h"
#include "platform/Files.h"
#include "routes/DatabaseBytes.h"
#include "routes/DatabaseLimits.h"
#include "routes/RouteFile.h"
#include "routes/WaypointFile.h"

namespace tessaly {

namespace {

constexpr const char* kSettingsName = "Route List";
constexpr const char* kDefaultDatabaseName = "Routes";
constexpr const char* kDatabaseExtension = "RFL";

// A route file at the path past its kind's limit: it was refused when opened (and said so), so
// no new route takes its place.
bool IsRefusedRouteFile(const std::string& path)
{
    std::error_code error;
    const std::uint64_t size = std::filesystem::file_size(path, error);
    if (error)
        return false;
    const std::string extension = GetFileExtension(path);
    if (EqualsNoCase(extension, "RTA"))
        return size > routes::kMostRoutePointFileBytes;
    if (EqualsNoCase(extension, "RTZ"))
        return size > routes::kMostRtzRouteBytes;
    return false;
}

}  // namespace

CRouteList::CRouteList() = default;
CRouteList::~CRouteList() = default;

int CRouteList::Add(CRoute* route)
{
    m_routes.push_back(route);
    return GetSize() - 1;
}

CRoute* CRouteList::Detach(int index)
{
    CRoute* route = GetAt(index);
    if (route)
        m_routes.erase(m_routes.begin() + index);
    return route;
}

void CRouteList::RemoveAll()
{
    for (CRoute* route : m_routes)
        delete route;
    std::vector<CRoute*>().swap(m_routes);
}

bool CRouteList::LoadSettings()
{
    CConfigFile file;
    if (!file.OpenForRead(kSettingsName)) {
        m_databaseName = kDefaultDatabaseName;
        m_activeRoute = -1;
        return false;
    }
    m_databaseName = file.ReadText();
    m_activeRoute = file.ReadInt(0);
    return true;
}

void CRouteList::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName))
        return;
    file.WriteText("Name", m_databaseName);
    file.WriteInt("Active Route", m_activeRoute);
    SayUnlessWritten(file.Save(), file.GetFilePath());
}

std::string CRouteList::GetDatabasePath() const
{
    return DatabaseListPath(GetRoutesFolder(), m_databaseName, kDatabaseExtension);
}

bool CRouteList::ReadDatabase()
{
    // A file is looked for for each line, beside all the others: the folders are read once.
    const platform::FolderReadsOnce reads;
    // No database is read half imported.
    RecoverLibraryImport();
    RemoveAll();
    // The list is read as the waypoint and boundary lists are, its lines bounded as well as its
    // bytes: a route file is looked for for each line.
    std::vector<std::string> paths;
    if (m_databaseName.empty() || !ReadListFile(GetDatabasePath(), paths))
        return false;
    for (const std::string& path : paths) {
        auto* route = new CRoute;
        if (route->Open(path))
            Add(route);
        else
            delete route;
    }
    return GetSize() > 0;
}

SaveOutcome CRouteList::WriteDatabase() const
{
    SaveSettings();
    // Without a name the database would be a file named only by its extension.
    if (m_databaseName.empty())
        return SaveOutcome::kFailed;
    return WriteListFile(GetDatabasePath(), DatabaseLines());
}

std::vector<std::string> CRouteList::DatabaseLines() const
{
    std::vector<std::string> paths;
    for (const CRoute* route : m_routes)
        paths.push_back(route->m_filePath);
    std::vector<std::string> lines = paths;
    // A route whose file was refused for its size is not in the list, but its file is still
    // there: it stays named, or it would be lost from the database for good.
    for (const std::string& path : ListedButRefused(GetDatabasePath(), paths, [](const std::string& listed) {
             const std::string file = ResolveDataFilePath(listed, GetRoutesFolder());
             const std::string extension = GetFileExtension(file);
             if (EqualsNoCase(extension, "RTA"))
                 return CheckFileWithin(file, routes::kMostRoutePointFileBytes, routes::kRoutePointFile) ==
                        WholeRead::Refused;
             return EqualsNoCase(extension, "RTZ") &&
                    CheckFileWithin(file, routes::kMostRtzRouteBytes, routes::kRtzRouteFile) == WholeRead::Refused;
         }))
        lines.push_back(path);
    return lines;
}

bool CRouteList::AddRoute(const std::string& path)
{
    for (const CRoute* route : m_routes) {
        if (EqualsNoCase(route->m_filePath, path))
            return false;
    }
    auto* route = new CRoute;
    if (!route->Open(path)) {
        if (IsRefusedRouteFile(route->m_filePath)) {
            delete route;
            return false;
        }
        // A new route file: set up empty with its path and a first point for the user to move.
        const std::string title = route->m_fileTitle;
        route->SetDefaultProperties();
        route->m_name = title;
        route->RemoveAll();
        route->Add(RouteDef());
    }
    for (const CRoute* listed : m_routes) {
        if (EqualsNoCase(listed->m_filePath, route->m_filePath)) {
            delete route;
            return false;
        }
    }
    Add(route);
    WriteSaying(*this);
    return true;
}

bool CRouteList::IsActiveRouteFile(const std::string& path) const
{
    const CRoute* active = GetAt(m_activeRoute);
    return active && EqualsNoCase(active->m_filePath, path);
}

std::string CRouteList::MakeNewDatabaseName() const
{
    std::vector<std::string> titles;
    const int count = ListFolderFiles(GetRoutesFolder(), kDatabaseExtension, titles);
    if (count <= 0)
        return "RDB1";
    // Titles are compared ignoring case: files are found ignoring case here, so "rdb4.rfl"
    // and "RDB4.RFL" would be one database.
    return FirstFreeName("RDB", count + 1, titles, true);
}

// ---- The program's binary route database ------------------------------------------------------

namespace {

// The default corridor of a route whose corridor record is missing.
struct CorridorRecord {
    bool display = false;
    std::uint32_t colour = ::corblock::kDefaultColour;
    double port = ::corblock::kDefaultWidth;
    double starboard = ::corblock::kDefaultWidth;
};

bool IsValidRadians(double lon, double lat)
{
    return std::isfinite(lon) && std::isfinite(lat) && std::fabs(lat) <= std::numbers::pi / 2.0 &&
           std::fabs(lon) <= std::numbers::pi && !(lon == 0.0 && lat == 0.0);
}

}  // namespace

bool CRoute::ReadLegacyRoute(routes::ByteReader& file, const std::string& databaseName)
{
    const auto cutShort = [&file]() {
        file.Skip(file.Remaining());
        return false;
    };
    std::string name, description;
    if (!file.Text(name) || !file.Text(description))
        return cutShort();
    std::string_view block;
    if (!file.Bytes(::rteblock::kSize, block))
        return cutShort();

    SetFileName(databaseName + "-" + name);
    m_name = name;
    m_description = description;
    m_displayStatus = block[::rteblock::kDisplay] != 0;
    // The program keeps its leg-label switch in the second byte (the third and fourth are
    // reserved); it has no automatic advance, which keeps its default.
    m_displayLegDistanceAndBearing = block[::rteblock::kShowLegLabels] != 0;
    m_autoAdvanceWaypoint = true;
    m_computeMode = routes::Int32At(block, ::rteblock::kSailingMethod);
    m_deviationTolerance = routes::DoubleAt(block, ::rteblock::kCrossTrackTolerance);
    m_normalColour = routes::UInt32At(block, ::rteblock::kNormalColour);
    m_activeColour = routes::UInt32At(block, ::rteblock::kActiveColour);
    m_lineWidth = routes::UInt16At(block, ::rteblock::kLineWidth);
    m_flags = routes::UInt16At(block, ::rteblock::kSpare);

    std::int32_t count = 0;
    if (!file.Int32(count))
        return cutShort();
    for (std::int32_t i = 0; i < count; ++i) {
        std::string pointName, dropped;
        std::string_view waypoint;
        if (!file.Text(pointName) || !file.Text(dropped) || !file.Text(dropped) ||
            !file.Bytes(wptblock::kSize, waypoint)) {
            cutShort();
            break;
        }
        RouteDef point;
        point.Name = pointName;
        point.Longitude = routes::DoubleAt(waypoint, wptblock::kLongitude);
        point.Latitude = routes::DoubleAt(waypoint, wptblock::kLatitude);
        if (!IsValidRadians(point.Longitude, point.Latitude))
            continue;
        if (i == 0) {
            m_labelMode = routes::Int32At(waypoint, wptblock::kLabelMode);
            m_startEndSymbolType = routes::Int32At(waypoint, wptblock::kSymbol);
        } else {
            m_symbolType = routes::Int32At(waypoint, wptblock::kSymbol);
        }
        Add(point);
    }
    if (m_labelMode < 0 || m_labelMode > 7)
        m_labelMode = 0;
    if (GetSize() == 0)
        return false;
    Recalculate();
    return true;
}

bool CRouteList::ReadLegacyFile(const std::string& path)
{
    std::string bytes;
    if (!routes::ReadWholeFile(path, bytes, routes::kMostRouteDatabaseBytes, routes::kImportedRouteDatabase))
        return false;
    const std::string databaseBefore = m_databaseName;
    const int activeBefore = m_activeRoute;
    RemoveAll();
    routes::ByteReader file(bytes);
    std::string_view header;
    std::int32_t count = 0;
    if (!file.Bytes(32, header) || !file.Int32(count) || count <= 0)
        return false;
    // Only format 1 holds route records; format 3 (a single route of fixed-size points) read
    // as records would give nonsense names and counts.
    if (header[0] != '1')
        return false;

    // A new database of the file's name: one of that name on disk is replaced or kept beside,
    // as the user answers; cancelled, the list gets back the database it had.
    if (!NameAfterFile(*this, GetFileBaseName(path))) {
        m_databaseName = databaseBefore;
        m_activeRoute = activeBefore;
        ReadDatabase();
        return false;
    }
    m_activeRoute = -1;
    std::vector<int> recordOfRoute;
    // Never another route's files, an earlier import's of this file included.
    std::vector<std::string> titles = RouteFileTitlesInUse();
    std::int32_t record = 0;
    for (; record < count && !file.AtEnd(); ++record) {
        auto* route = new CRoute;
        route->SetDefaultProperties();
        if (route->ReadLegacyRoute(file, m_databaseName)) {
            route->SetFileName(UniqueFileTitle(route->m_fileTitle, titles));
            Add(route);
            recordOfRoute.push_back(record);
        } else {
            delete route;
        }
    }

    // Only the records the file really held: a damaged count must not size anything.
    std::vector<CorridorRecord> corridors(static_cast<std::size_t>(record));
    std::int32_t corridorCount = 0;
    if (file.Int32(corridorCount) && corridorCount == count) {
        for (CorridorRecord& corridor : corridors) {
            std::string_view block;
            if (!file.Bytes(::corblock::kSize, block))
                break;
            corridor.display = block[::corblock::kShow] != 0;
            corridor.colour = routes::UInt32At(block, ::corblock::kColour);
            corridor.port = routes::DoubleAt(block, ::corblock::kPortWidth);
            corridor.starboard = routes::DoubleAt(block, ::corblock::kStarboardWidth);
        }
    }
    for (int i = 0; i < GetSize(); ++i) {
        CRoute& route = *m_routes[static_cast<std::size_t>(i)];
        // Records are matched by their place in the file, so a route dropped for having no
        // points does not shift the corridors of the routes after it.
        const CorridorRecord& corridor = corridors[static_cast<std::size_t>(recordOfRoute[static_cast<std::size_t>(i)])];
        route.m_displayCorridor = corridor.display;
        route.m_corridorColour = corridor.colour;
        route.m_portCorridorWidth = corridor.port;
        route.m_starboardCorridorWidth = corridor.starboard;
        route.m_corridorFill = 0;
        route.ComputeCorridors();
    }
    // All or nothing: every route's file and the database are measured before any is written.
    // A refusal or failure, said already, gives the list back the database it had.
    if (GetSize() > 0 && WriteImport({.routes = this, .replacesTheDatabaseOfItsName = true}) != SaveOutcome::kWritten) {
        RemoveAll();
        m_databaseName = databaseBefore;
        m_activeRoute = activeBefore;
        ReadDatabase();
        return false;
    }
    return GetSize() > 0;
}

}  // namespace tessaly
