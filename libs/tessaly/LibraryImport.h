#pragma once
// Writing the library's databases: each object and list through the one path that says a
// failed save by its file's name (a refusal was said by its writer), and what one import of the library makes, across the waypoint, route and boundary
// databases, all together or not at all.
//
// An import (an exchange file, a shape file, a CSV file, extracted waypoints, an RTZ file) may fill more
// than one database, each a list file naming one object file a route, waypoint or boundary.
// Every file it would write, each list and each route's or boundary's point file, is measured
// against the limit its reader applies before the first of them is replaced: past a limit the
// refusal is said by the file's name, kind and figures and nothing at all is written, so that
// every database keeps what it held. (A waypoint file's fields are cut to their sizes when they
// are read in, so it never nears its limit and is not measured.)

#include <string>

#include "foundation/FileReadLimit.h"

namespace tessaly {

class CBoundary;
class CBoundaryList;
class CRoute;
class CRouteList;
class CWaypoint;
class CWaypointList;

// Writes the object's file or the list's database file; a failure is said by the file's name.
// True only when written: a command reports itself done only then.
[[nodiscard]] bool WrittenSaying(const CWaypoint& waypoint);
[[nodiscard]] bool WrittenSaying(const CRoute& route);
[[nodiscard]] bool WrittenSaying(const CBoundary& boundary);
[[nodiscard]] bool WrittenSaying(const CWaypointList& list);
[[nodiscard]] bool WrittenSaying(const CRouteList& list);
[[nodiscard]] bool WrittenSaying(const CBoundaryList& list);
// The same where no command reports the save done (a change kept in the list either way).
template <class T>
void WriteSaying(const T& written)
{
    static_cast<void>(WrittenSaying(written));  // said by WrittenSaying; nothing reports it done
}

// The databases of one import; a null list is not written.
struct ImportedDatabases {
    const CWaypointList* waypoints = nullptr;
    const CRouteList* routes = nullptr;
    const CBoundaryList* boundaries = nullptr;
    // Only the objects without a file are written: an object whose file is on disk is one the
    // import did not make (the open database's, which may be other databases' too), and its
    // file holds it already; rewritten, its positions would move by the conversions' rounding.
    // Set for a load that renews objects it made before (the Solent marks kept).
    bool renewObjectFiles = false;
    // A route list the host opened no database for has none to write: only its routes' files.
    bool unnamedRouteListUnwritten = false;
    // Set for a load whose lists were named after its file: a list that replaces the database
    // of its name on disk (the user answered to replace it) takes that database's objects with
    // it. The files of the objects the old list named, which the new one does not and no other
    // database of the kind names, go when the import's files take their places - in the same
    // journalled step, so that a crash leaves the old database whole or the new one.
    bool replacesTheDatabaseOfItsName = false;
    // When given, a failure is not said here: the file that was not written is put here for
    // the caller's one box (a refusal is said by its writer either way).
    std::string* failedFile = nullptr;
};

// Whether every file of the import keeps to its limit; false, with the first refusal said.
[[nodiscard]] bool ImportFits(const ImportedDatabases& databases);

// ImportFits, then every object file and every list, all together or not at all, across a
// crash as well: each is written beside its place under a staging name, journalled before the
// first is written, and only when all are written do they take their places together
// (foundation/ImportJournal.h). kRefused: said, nothing written. kFailed: said by the file's
// name; every file is as it was and no staged file is left. A caller reports the import done
// only for kWritten, and puts its lists back as their files hold them otherwise.
SaveOutcome WriteImport(const ImportedDatabases& databases);

// Finishes or undoes an import of the library that a crash stopped: called before every
// import and every read of a database, so that no database is read half imported and no file
// an interrupted import staged stays. False when there was nothing to recover.
bool RecoverLibraryImport();
// The library's import journal (in the settings folder).
std::string LibraryImportJournalPath();

}  // namespace tessaly
