#pragma once
// GPX and KML files taken into the library's lists: a GPX file's waypoints and routes as the
// current waypoint and route databases named after the file (OpenGPX, CloseGPX and the load
// session behind the "Load GPX Data" dialog), a KML or KMZ file's line strings as one route
// (the session behind "Load KML/KMZ Data"), and the host's lists of GPX and KML overlay files.
//
// The files are read with the program's own GPX and KML readers (overlays/Gpx.h, Kml.h). Names
// from a file become file names only as one safe file-name component, made unique in the list.

#include <memory>
#include <string>
#include <vector>

#include "libs/tessaly/Export.h"
#include "libs/tessaly/LibraryFileList.h"
#include "overlays/Gpx.h"
#include "overlays/Kml.h"

namespace tessaly {

class CBoundaryList;
class CRoute;
class CRouteList;
class CWaypointList;

// The file name of a path without folder and extension.
std::string FileTitleOf(const std::string& path);

// Reads the file into the reader and, when it holds waypoints or routes, makes them the
// content of the two lists (both emptied first), each a database named after the file: where
// a database of that name is on disk, the user is asked whether to replace it or keep both,
// the load's then "<title>(2)", ... (NameAfterFile); no load writes over it unasked.
// False, lists untouched, for an empty path, a file that cannot be read or a question
// cancelled; false, lists emptied, for a file without waypoints and routes (tracks only).
TESSALY_EXPORT bool OpenGPX(std::string path, CGPX* gpx, CWaypointList* waypoints, CRouteList* routes);
// Clears the reader and closes the lists that hold its file's data (named after it, any case,
// or a numbered name of it, NamedAfterFile):
// the waypoint list reopens the database of no name, the route list is emptied. Always false.
TESSALY_EXPORT bool CloseGPX(CGPX* gpx, CWaypointList* waypoints, CRouteList* routes);

// Reads a KMZ archive or, when the file is not a zip archive, a plain KML document.
bool ReadKmlOrKmz(CKML& kml, const std::string& path);
// One route through the points of every line string in file order, named after the last line
// string, with the default properties, its legs and total length; its files are titled
// "<file title>_<route name>" in the routes folder. Null when the reader holds no line string.
std::unique_ptr<CRoute> MakeRouteFromKml(const CKML& kml);

// What the load dialogs do with the host's lists, without the dialogs.
class GpxLoadSession {
public:
    GpxLoadSession(CGPX* gpx, CWaypointList* waypoints, CRouteList* routes);
    // Empties both lists and shows the file remembered in "GPXFile" when there is one, named
    // by its title; it is not chosen: OK loads it again only when Load chooses it.
    void Start();
    // Opens a file the user chose, asking first for each database of the file's name on disk
    // (NameAfterFile); false when nothing was loaded: the caller warns "Requires a file name"
    // unless the file's refusal has been said (RefusalSaid), so that one refusal is one box,
    // or the user cancelled the question (Cancelled), the lists then as they were.
    bool Load(const std::string& path);
    // Whether the last Load found a file it could not read, its reason said.
    bool RefusalSaid() const { return refusalSaid_; }
    // Whether the last Load was cancelled at the question of a database of the file's name.
    bool Cancelled() const { return cancelled_; }
    // Remembers the file, writes every object's files and the two databases, and makes them
    // current. An empty list is closed (no database file of an empty name is written).
    // Writes the loaded lists all or nothing; false, said already, when nothing was written
    // and the lists were put back as Cancel puts them. With no file chosen by Load, writes
    // nothing and reopens the databases that were open when the session began.
    [[nodiscard]] bool Ok();
    // Closes the file's data and reopens the databases that were open when the session began.
    void Cancel();

private:
    // Reopens the databases that were open when the session began.
    void PutBack();

    std::string waypointDatabase_;
    std::string routeDatabase_;
    int activeWaypoint_;
    int activeRoute_;
    CGPX* gpx_;
    CWaypointList* waypoints_;
    CRouteList* routes_;
    std::string chosenPath_;  // the file Load last loaded; empty until one is
    bool refusalSaid_ = false;
    bool cancelled_ = false;
};

class KmlLoadSession {
public:
    KmlLoadSession(CKML* kml, CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries);
    // Empties the three lists.
    void Start();
    // Empties the route list and adds the route made of the file's line strings, naming the
    // route list after the file (NameAfterFile, which asks about a database of that name on
    // disk). True when a route was made; false, the list as it was, when the user cancelled
    // the question.
    bool Load(const std::string& path);
    // Writes the loaded lists all or nothing; false, said already, when nothing was written
    // and the lists were put back as Cancel puts them. With no route loaded, writes nothing
    // and puts the lists back as Cancel does.
    [[nodiscard]] bool Ok();
    void Cancel();

private:
    std::string chosenPath_;  // the file whose route the list holds; empty while none
    CKML* kml_;
    CWaypointList* waypoints_;
    CRouteList* routes_;
    CBoundaryList* boundaries_;
};

// The host's GPX overlay files: the readers and their paths, kept in step.
class TESSALY_EXPORT CGPXFileList {
public:
    CGPXFileList();
    ~CGPXFileList();
    CGPXFileList(const CGPXFileList&) = delete;
    CGPXFileList& operator=(const CGPXFileList&) = delete;

    int GetSize() const { return static_cast<int>(m_files.size()); }
    CGPX* GetAt(int index) const;
    // Reads the file and appends it, adds its path and saves the path list. False for a path
    // already listed (any case) or a file that cannot be read.
    bool AddFile(const std::string& path);
    // Removes the file at the index with its path and saves the path list.
    bool RemoveAt(int index);

    std::vector<std::unique_ptr<CGPX>> m_files;
    CFileList m_fileList;
    bool m_changed = false;
};

// The same for the host's KML overlay list (the program's own list type).
bool AddKmlFile(CKMLFileList& list, const std::string& path);
bool RemoveKmlFile(CKMLFileList& list, int index);

}  // namespace tessaly
