#pragma once
// Putting the databases of one import (a shape file, a GPX file) in place all together or not
// at all, across a crash as well as a failed rename.
//
// The import writes each changed database beside its place under a staging name
// ("<database>.importing"). Before any of them takes its place, a journal in the settings
// folder ("Shape_Import.JNL", saved whole or not at all) names every staged file, its place,
// the copy of the database it replaces ("<database>.replaced") and the database names the
// waypoint, route and boundary settings must take. Whatever stops the import, the next start
// (or the next import) reads the journal and finishes the work: before the journal says
// "Forward" every file is removed and nothing changed; from then on every staged file still
// there takes its place and the settings name the new databases; after a rename failed
// ("Back") every place gets its old database again. Leftover copies and staged files go in
// every case, and the journal last.
//
// The journal is trusted only with what an import stages: "<database>.importing" and
// "<database>.replaced" beside the waypoint, route and boundary databases it names, each in its
// own data folder, one database of each kind, each a file of its own. A journal that names
// anything else (a damaged disk, a file copied over it) is set aside under another name, said
// once, and nothing it names is touched.

#include <functional>
#include <string>

#include "foundation/ImportJournal.h"

// The program's imports' kind of journal: the waypoint, route and boundary databases.
const ImportJournalKind& ShapeImportJournalKind();

class ShapeImportJournal {
public:
    ShapeImportJournal() = default;
    ShapeImportJournal(const ShapeImportJournal&) = delete;
    ShapeImportJournal& operator=(const ShapeImportJournal&) = delete;

    // The journal's file, which an import that cannot save it names.
    static std::string Path();

    // The staging name of the database at `place`; the journal names it from now on, so that
    // a crash while it is written leaves nothing behind. Empty when the journal cannot be
    // saved (nothing was written).
    std::string Stage(const std::string& place) { return journal_.Stage(place); }

    // The database names the settings take once every staged file is in place (empty: that
    // list's settings stay as they are).
    void SetNames(const std::string& waypoints, const std::string& routes, const std::string& boundaries)
    {
        journal_.SetNames({waypoints, routes, boundaries});
    }

    // Puts every staged file in place and writes the settings; false, with the place that
    // could not be reached (or the journal itself), when every database is as it was.
    bool PutInPlace(std::string& failedPlace) { return journal_.PutInPlace(failedPlace); }

private:
    // Removes what an import that did not reach PutInPlace left (staged files, the journal).
    ImportJournal journal_{ShapeImportJournalKind()};
};

// Finishes or undoes an import that a crash stopped (see above). Called at start before the
// databases are read (once their folders are set), and before every import. False when there
// was nothing to recover, or the journal was set aside. An empty journal (what a program
// stopped during the first save of an import's journal leaves, before anything was staged) is
// nothing to recover and goes without a word; a journal larger than any import writes is set
// aside unread.
bool RecoverShapeImport();

// Called before every step of an import that changes a file (and once after the last), in
// order; lets a test stop the import at each of them. Empty in the program.
void SetShapeImportStepHook(std::function<void()> hook);
