#include "libs/tessaly/ExchangeImport.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <utility>

#include "foundation/ConfigFile.h"
#include "foundation/FileHelpers.h"
#include "foundation/FileReadLimit.h"
#include "foundation/TextHelpers.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/ExchangeFileLimits.h"
#include "libs/tessaly/LibraryText.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"
#include "platform/Files.h"

namespace tessaly {

namespace {

std::string Upper(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return Upper(a) == Upper(b);
}

bool StartsWithWpt(const std::string& name)
{
    return name.size() >= 3 && Upper(name.substr(0, 3)) == "WPT";
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A title not yet used by a waypoint of the list (nor earlier in this import): "<title>",
// else "<title>_2", "<title>_3", ...
std::string UniqueTitle(const std::string& wanted, std::set<std::string>& used)
{
    const std::string base = platform::SafeFileNameComponent(wanted.empty() ? std::string("Wpt") : wanted);
    std::string title = base;
    for (int n = 2; used.count(Upper(title)) != 0; ++n)
        title = base + "_" + std::to_string(n);
    used.insert(Upper(title));
    return title;
}

// The titles a new waypoint may not take: the list's and those of every waypoint file of the
// folder, whichever database it belongs to.
std::set<std::string> TitlesOf(const CWaypointList& list)
{
    std::set<std::string> titles;
    for (const std::string& title : WaypointTitlesInUse(list))
        titles.insert(Upper(title));
    return titles;
}

// The route file titles an import may not take: every route file of the folder (an import
// never writes over another route's files, an earlier import of the same file's included).
std::set<std::string> RouteTitlesOnDisk()
{
    std::set<std::string> titles;
    for (const std::string& title : RouteFileTitlesInUse())
        titles.insert(Upper(title));
    return titles;
}

// Files titled after the file and the route's name (route `number` of the file when it has
// none), unique among the routes folder's files and the titles this import has given.
void GiveRouteFiles(CRoute& route, const std::string& fileTitle, int number, std::set<std::string>& used)
{
    const std::string name = route.m_name.empty() ? "Route" + std::to_string(number) : route.m_name;
    std::string wanted = platform::SafeFileNameComponent(fileTitle + "_" + name);
    std::string title = wanted;
    for (int n = 2; used.count(Upper(title)) != 0; ++n)
        title = wanted + "_" + std::to_string(n);
    used.insert(Upper(title));
    const std::string keepName = route.m_name;
    route.SetFileName(title);
    route.m_name = keepName;
}

// Whether the file starts as a zip archive does. A file named as an archive is sized as one,
// any other as a document; nothing past its first two bytes is read.
bool IsZipFile(const std::string& path, bool& refused)
{
    const bool archive = EqualsNoCase(GetFileExtension(path), "KMZ");
    WholeRead opened = WholeRead::Missing;
    const ReadingFile file = OpenFileWithin(path, archive ? kMostKmzArchiveBytes : kMaxKmlBytes,
                                            archive ? kKmzArchive : kKmlFile, &opened);
    refused = opened == WholeRead::Refused;
    if (!file)
        return false;
    char magic[2] = {0, 0};
    return std::fread(magic, 1, 2, file.get()) == 2 && magic[0] == 'P' && magic[1] == 'K';
}

// Writes the lists that hold something, all or nothing (WriteImport); an empty list then names
// no database. The lists that hold something were named after the file: one that replaces
// the database of its name takes that database's objects with it. False when nothing was
// imported (said already).
bool WriteLoadedDatabases(CWaypointList& waypoints, CRouteList& routes, CBoundaryList* boundaries)
{
    ImportedDatabases databases{.replacesTheDatabaseOfItsName = true};
    if (waypoints.GetSize() > 0)
        databases.waypoints = &waypoints;
    if (routes.GetSize() > 0)
        databases.routes = &routes;
    if (boundaries && boundaries->GetSize() > 0)
        databases.boundaries = boundaries;
    if (WriteImport(databases) != SaveOutcome::kWritten)
        return false;
    if (waypoints.GetSize() == 0) {
        waypoints.m_databaseName.clear();
        waypoints.ReadDatabase();
    }
    waypoints.SaveSettings();
    if (routes.GetSize() == 0)
        routes.m_databaseName.clear();
    routes.SaveSettings();
    if (boundaries && boundaries->GetSize() == 0) {
        boundaries->m_databaseName.clear();
        boundaries->ReadDatabase();
        boundaries->SaveSettings();
    }
    return true;
}

// Reads a GPX file; one refused is said by its reason, one read only as far as it can be by
// where it stops.
// Reads a GPX file for the library, without making it the host's GPX overlay in its settings;
// a refusal or a damage is said.
bool ReadGpxFile(CGPX& gpx, const std::string& path)
{
    if (!gpx.Read(path, false)) {
        if (!gpx.GetError().empty())
            SayReadRefusal(gpx.GetError());
        return false;
    }
    if (!gpx.GetWarning().empty())
        SayReadRefusal(gpx.GetWarning());
    return true;
}

}  // namespace

std::string FileTitleOf(const std::string& path)
{
    return GetFileBaseName(path);
}

namespace {

// What opening a GPX file came to.
enum class GpxOpened { kLoaded, kNothingLoaded, kRefusalSaid, kCancelled };

// How the lists are named after the file: as the user answers for a database of the file's
// name (NameAfterFile), or, for the file shown again when the load dialog opens, which is
// never written, by the title alone and without a question.
enum class GpxNaming { kAsked, kShownOnly };

GpxOpened OpenGpxFile(std::string path, CGPX* gpx, CWaypointList* waypoints, CRouteList* routes,
                      GpxNaming naming = GpxNaming::kAsked)
{
    path = Trim(path);
    if (path.empty() || !gpx || !waypoints || !routes)
        return GpxOpened::kNothingLoaded;
    if (!ReadGpxFile(*gpx, path))
        return GpxOpened::kRefusalSaid;
    const std::string title = FileTitleOf(path);
    // The databases the file's data become, asked for before the lists change: cancelled, the
    // lists keep what they held. A database of the file's title on disk is another one the user
    // keeps (an earlier load of this file's included): replaced or kept beside, as answered.
    CWaypointList namedWaypoints;
    CRouteList namedRoutes;
    if (naming == GpxNaming::kShownOnly) {
        namedWaypoints.m_databaseName = platform::SafeFileNameComponent(title);
        namedRoutes.m_databaseName = namedWaypoints.m_databaseName;
    } else if ((!gpx->waypoints.empty() && !NameAfterFile(namedWaypoints, title)) ||
               (!gpx->routes.empty() && !NameAfterFile(namedRoutes, title))) {
        return GpxOpened::kCancelled;
    }
    waypoints->RemoveAll();
    routes->RemoveAll();
    bool loaded = false;
    if (!gpx->waypoints.empty()) {
        loaded = true;
        waypoints->m_activeWaypoint = -1;
        // The file shown again is not loaded: the settings keep the active waypoint.
        if (naming == GpxNaming::kAsked)
            waypoints->SaveSettings();
        waypoints->m_databaseName = namedWaypoints.m_databaseName;
        std::set<std::string> used = TitlesOf(*waypoints);
        for (const GpxWaypointDef& def : gpx->waypoints) {
            auto waypoint = std::make_unique<CWaypoint>();
            waypoint->m_name = def.name;
            // Default names ("Wpt001") repeat from file to file: their files carry the GPX
            // file's title so that one import never rewrites another's waypoint.
            waypoint->m_fileTitle = UniqueTitle(StartsWithWpt(def.name) ? title + "_" + def.name : def.name, used);
            waypoint->m_longitude = def.longitude;
            waypoint->m_latitude = def.latitude;
            waypoint->m_description = def.description;
            waypoint->m_labelMode = 1;
            waypoint->m_display = true;
            waypoints->Add(waypoint.release());
        }
    }
    if (!gpx->routes.empty()) {
        loaded = true;
        routes->m_databaseName = namedRoutes.m_databaseName;
        std::set<std::string> used = RouteTitlesOnDisk();
        int number = 0;
        for (const auto& def : gpx->routes) {
            auto route = std::make_unique<CRoute>();
            route->SetDefaultProperties();
            route->m_displayLegDistanceAndBearing = false;
            route->m_name = def->name;
            for (const GpxRtePtDef& p : def->points) {
                RouteDef point;
                point.Name = p.name;
                point.Longitude = p.longitude;
                point.Latitude = p.latitude;
                route->Add(point);
            }
            route->Recalculate();
            GiveRouteFiles(*route, title, ++number, used);
            routes->Add(route.release());
        }
    }
    return loaded ? GpxOpened::kLoaded : GpxOpened::kNothingLoaded;
}

}  // namespace

bool OpenGPX(std::string path, CGPX* gpx, CWaypointList* waypoints, CRouteList* routes)
{
    return OpenGpxFile(std::move(path), gpx, waypoints, routes) == GpxOpened::kLoaded;
}

bool CloseGPX(CGPX* gpx, CWaypointList* waypoints, CRouteList* routes)
{
    if (!gpx || !gpx->HasData())
        return false;
    const std::string title = FileTitleOf(gpx->path);
    // Cleared without forgetting the host's GPX overlay in its settings.
    gpx->RemoveAll();
    if (waypoints && NamedAfterFile(waypoints->m_databaseName, title)) {
        waypoints->RemoveAll();
        waypoints->m_activeWaypoint = -1;
        waypoints->SaveSettings();
        waypoints->m_databaseName.clear();
        waypoints->ReadDatabase();
        waypoints->SaveSettings();
    }
    if (routes && NamedAfterFile(routes->m_databaseName, title)) {
        routes->RemoveAll();
        routes->m_activeRoute = -1;
        routes->SaveSettings();
        routes->m_databaseName.clear();
        routes->SaveSettings();
    }
    return false;
}

bool ReadKmlOrKmz(CKML& kml, const std::string& path)
{
    bool refused = false;
    bool read = false;
    if (IsZipFile(path, refused)) {
        read = kml.Read(path);
    } else {
        kml.RemoveAll();
        kml.path = path;
        kml.pastBound = false;
        if (refused)
            return false;
        // Streamed from the disk, never held whole; a larger file is refused before a byte is read.
        read = kml.ReadDocumentFile(path, kKmlFile);
    }
    // A file refused, or read only as far as it can be, is said by its name and the reason.
    if (!kml.refusals.empty())
        SayReadRefusal(kml.refusals);
    return read;
}

std::unique_ptr<CRoute> MakeRouteFromKml(const CKML& kml)
{
    if (kml.lines.empty())
        return nullptr;
    auto route = std::make_unique<CRoute>();
    route->SetDefaultProperties();
    route->m_displayLegDistanceAndBearing = false;
    for (const KMLLineDef& line : kml.lines) {
        route->m_name = line.name;
        for (const tagXY& xy : line.points) {
            RouteDef point;
            point.Longitude = xy.x;
            point.Latitude = xy.y;
            route->Add(point);
        }
    }
    route->Recalculate();
    std::set<std::string> used = RouteTitlesOnDisk();
    GiveRouteFiles(*route, FileTitleOf(kml.path), 1, used);
    return route;
}

// ---- GPX load session --------------------------------------------------------------------

GpxLoadSession::GpxLoadSession(CGPX* gpx, CWaypointList* waypoints, CRouteList* routes)
    : waypointDatabase_(waypoints->m_databaseName), routeDatabase_(routes->m_databaseName),
      activeWaypoint_(waypoints->m_activeWaypoint), activeRoute_(routes->m_activeRoute), gpx_(gpx),
      waypoints_(waypoints), routes_(routes)
{
}

void GpxLoadSession::Start()
{
    const SaveFailuresSaidTogether action;  // what fails is said once, as the action ends
    waypoints_->RemoveAll();
    routes_->RemoveAll();
    CConfigFile file;
    if (file.OpenForRead("GPXFile")) {
        // Shown, not chosen: the file an earlier OK loaded is there already, as its database
        // or one the user has changed since, and OK writes nothing of it again.
        const std::string path = file.ReadText();
        OpenGpxFile(path, gpx_, waypoints_, routes_, GpxNaming::kShownOnly);
    }
}

bool GpxLoadSession::Load(const std::string& path)
{
    const SaveFailuresSaidTogether action;  // what fails is said once, as the action ends
    const GpxOpened opened = OpenGpxFile(path, gpx_, waypoints_, routes_);
    refusalSaid_ = opened == GpxOpened::kRefusalSaid;
    cancelled_ = opened == GpxOpened::kCancelled;
    if (opened == GpxOpened::kLoaded)
        chosenPath_ = gpx_->path;
    else if (opened == GpxOpened::kNothingLoaded)
        chosenPath_.clear();  // the lists were emptied: nothing chosen is left to load
    return opened == GpxOpened::kLoaded;
}

bool GpxLoadSession::Ok()
{
    const SaveFailuresSaidTogether action;  // what fails is said once, as the action ends
    // Nothing newly chosen: the databases and the host's lists stay as they were.
    if (chosenPath_.empty()) {
        PutBack();
        return true;
    }
    if (!WriteLoadedDatabases(*waypoints_, *routes_, nullptr)) {
        Cancel();
        return false;
    }
    CConfigFile file;
    if (file.OpenForWrite("GPXFile")) {
        file.WriteText("GPX Path", chosenPath_);
        SayUnlessWritten(file.Save(), file.GetFilePath());
    }
    return true;
}

void GpxLoadSession::Cancel()
{
    const SaveFailuresSaidTogether action;  // what fails is said once, as the action ends
    // Closing the file's data names the lists' settings after no database; the databases open
    // before the session are the ones that come back.
    CloseGPX(gpx_, waypoints_, routes_);
    PutBack();
}

void GpxLoadSession::PutBack()
{
    waypoints_->LoadSettings();
    waypoints_->m_databaseName = waypointDatabase_;
    waypoints_->ReadDatabase();
    waypoints_->m_activeWaypoint = activeWaypoint_;
    waypoints_->SaveSettings();
    routes_->LoadSettings();
    routes_->m_databaseName = routeDatabase_;
    routes_->ReadDatabase();
    routes_->m_activeRoute = activeRoute_;
    routes_->SaveSettings();
}

// ---- KML load session --------------------------------------------------------------------

KmlLoadSession::KmlLoadSession(CKML* kml, CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries)
    : kml_(kml), waypoints_(waypoints), routes_(routes), boundaries_(boundaries)
{
}

void KmlLoadSession::Start()
{
    const SaveFailuresSaidTogether action;  // what fails is said once, as the action ends
    waypoints_->RemoveAll();
    routes_->RemoveAll();
    boundaries_->RemoveAll();
}

bool KmlLoadSession::Load(const std::string& path)
{
    const SaveFailuresSaidTogether action;  // what fails is said once, as the action ends
    std::unique_ptr<CRoute> route = ReadKmlOrKmz(*kml_, path) ? MakeRouteFromKml(*kml_) : nullptr;
    if (!route) {
        routes_->RemoveAll();
        chosenPath_.clear();
        return false;
    }
    // The route becomes a database of its own, named after the file: the database open before
    // keeps its routes, and another of the file's title is replaced or kept beside, as the user
    // answers (NameAfterFile); cancelled, the list keeps what it held.
    if (!NameAfterFile(*routes_, FileTitleOf(path)))
        return false;
    routes_->RemoveAll();
    routes_->m_activeRoute = -1;
    routes_->Add(route.release());
    chosenPath_ = kml_->path;
    return true;
}

bool KmlLoadSession::Ok()
{
    const SaveFailuresSaidTogether action;  // what fails is said once, as the action ends
    // Nothing loaded: the databases and the host's lists stay as they were.
    if (chosenPath_.empty()) {
        Cancel();
        return true;
    }
    if (!WriteLoadedDatabases(*waypoints_, *routes_, boundaries_)) {
        Cancel();
        return false;
    }
    CConfigFile file;
    if (file.OpenForWrite("KML File")) {
        file.WriteText("KML Path", chosenPath_);
        SayUnlessWritten(file.Save(), file.GetFilePath());
    }
    return true;
}

void KmlLoadSession::Cancel()
{
    const SaveFailuresSaidTogether action;  // what fails is said once, as the action ends
    waypoints_->LoadSettings();
    waypoints_->ReadDatabase();
    routes_->LoadSettings();
    routes_->ReadDatabase();
    boundaries_->LoadSettings();
    boundaries_->ReadDatabase();
}

// ---- Overlay file lists ------------------------------------------------------------------

CGPXFileList::CGPXFileList()
{
    m_fileList.name = "GPX Files";
    m_fileList.AddFileType("GPX");
}

CGPXFileList::~CGPXFileList() = default;

CGPX* CGPXFileList::GetAt(int index) const
{
    return index < 0 || index >= GetSize() ? nullptr : m_files[static_cast<std::size_t>(index)].get();
}

bool CGPXFileList::AddFile(const std::string& path)
{
    for (const std::string& listed : m_fileList) {
        if (EqualNoCase(listed, path))
            return false;
    }
    auto gpx = std::make_unique<CGPX>();
    // One file of the host's list; the host's single GPX overlay in its settings stays.
    if (!ReadGpxFile(*gpx, path))
        return false;
    m_files.push_back(std::move(gpx));
    m_changed = true;
    m_fileList.AddPath(path);
    SayUnlessWritten(m_fileList.Save(), m_fileList.name);
    return true;
}

bool CGPXFileList::RemoveAt(int index)
{
    if (index < 0 || index >= GetSize())
        return false;
    m_files.erase(m_files.begin() + index);
    if (static_cast<std::size_t>(index) < m_fileList.size())
        m_fileList.erase(m_fileList.begin() + index);
    if (!m_fileList.empty())
        m_fileList.folder = m_fileList.GetFolderOfEntry(m_fileList.size() - 1);
    m_changed = true;
    SayUnlessWritten(m_fileList.Save(), m_fileList.name);
    return true;
}

bool AddKmlFile(CKMLFileList& list, const std::string& path)
{
    for (const std::string& listed : list.files) {
        if (EqualNoCase(listed, path))
            return false;
    }
    auto kml = std::make_unique<CKML>();
    if (!ReadKmlOrKmz(*kml, path))
        return false;
    list.push_back(std::move(kml));
    list.changed = true;
    CFileList::AddPathTo(list.files, path);
    SayUnlessWritten(CFileList::SaveList(list.files), list.files.name);
    return true;
}

bool RemoveKmlFile(CKMLFileList& list, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return false;
    list.erase(list.begin() + index);
    if (static_cast<std::size_t>(index) < list.files.size())
        list.files.erase(list.files.begin() + index);
    if (!list.files.empty())
        list.files.folder = list.files.GetFolderOfEntry(list.files.size() - 1);
    list.changed = true;
    SayUnlessWritten(CFileList::SaveList(list.files), list.files.name);
    return true;
}

}  // namespace tessaly
