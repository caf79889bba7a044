#pragma once
// Putting the files of one import in place all together or not at all, across a crash as well
// as a failed rename.
//
// The import writes each changed file beside its place under a staging name
// ("<file>.importing"). Before any of them takes its place, a journal in the settings folder
// (saved whole or not at all) names every staged file, its place, the copy of the file it
// replaces ("<file>.replaced") and the names the import's kind writes once it is done (the
// databases its settings must name). Whatever stops the import, the next start (or the next
// import, or the next read of its databases) reads the journal and finishes the work: before
// the journal says "Forward" every staged file is removed and nothing changed; from then on
// every staged file still there takes its place, the files the import drops go and the names
// are written; after a rename failed ("Back") every place gets its old file again. Leftover
// copies and staged files go in every case, and the journal last.
//
// The journal is trusted only with what an import stages: "<file>.importing" and
// "<file>.replaced" beside the places its kind accepts (the kind says which), each a file of
// its own. A journal that names anything else (a damaged disk, a file copied over it, places in
// a data folder other than the one in use) is set aside under another name, said once, and
// nothing it names is touched but the files it staged beside the places in use, which go. A
// kind's doubt is always handed a name for each of its keys.
//
// Each kind of import has its own journal file; the program's shape and GPX imports share one,
// the Tessaly library's imports have theirs.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Files.h"

// One file of an import: where it goes, where it is staged, and where the file it replaces is
// kept meanwhile (empty: the place held no file).
struct ImportJournalFile {
    std::string place, staging, aside;
};

// A journal as it was read.
struct ImportJournalContents {
    std::string state;
    std::vector<std::string> names;  // one per name key of the kind
    int count = 0;                   // as the journal gives it
    std::vector<ImportJournalFile> files;
    std::vector<std::string> dropped;  // files the finished import removes
};

// What one kind of import stages and how its journal is told.
struct ImportJournalKind {
    std::string owner;      // the settings owner that names the journal file ("Shape Import")
    std::string what;       // the import in messages ("shape import")
    std::string untouched;  // what stays as it is when a journal is set aside, a whole sentence
    std::string effect;     // what becomes of a journal that cannot be read (a file kind's effect)
    std::vector<std::string> nameKeys;  // the keys of the names, in order
    int mostFiles = 0;
    std::uint64_t mostBytes = 0;
    // Why the places, the dropped files and the names are not what an import of this kind
    // stages; empty when they are. The staging and replaced names are checked apart.
    std::function<std::string(const ImportJournalContents&)> doubt;
    // Writes the names once every staged file is in place; none when empty.
    std::function<void(const std::vector<std::string>& names)> writeNames;
};

class ImportJournal {
public:
    // The kind outlives the journal.
    explicit ImportJournal(const ImportJournalKind& kind) : kind_(kind) {}
    ImportJournal(const ImportJournal&) = delete;
    ImportJournal& operator=(const ImportJournal&) = delete;
    // Removes what an import that did not reach PutInPlace left (staged files, the journal).
    ~ImportJournal();

    // The staging name of the file at `place`; the journal names it from now on, so that a
    // crash while it is written leaves nothing behind. Empty when the journal cannot be saved
    // (nothing was written).
    std::string Stage(const std::string& place);
    // The same for many places with one save of the journal: their staging names in order, or
    // none when the journal cannot be saved.
    std::vector<std::string> StageAll(const std::vector<std::string>& places);

    // The names written once every staged file is in place (as many as the kind's keys).
    void SetNames(std::vector<std::string> names) { names_ = std::move(names); }
    // Files that go once every staged file is in place (none of them a place).
    void SetDropped(std::vector<std::string> dropped) { dropped_ = std::move(dropped); }

    // Puts every staged file in place, removes the dropped files and writes the names; false,
    // with the place that could not be reached (or the journal itself), when every place is as
    // it was.
    bool PutInPlace(std::string& failedPlace);

private:
    bool Save(const char* state) const;

    // Every staged file's save and clean-up reads its folder once for the whole import.
    platform::FolderReadsOnce reads_;
    const ImportJournalKind& kind_;
    std::vector<ImportJournalFile> files_;
    std::vector<std::string> names_;
    std::vector<std::string> dropped_;
    bool finished_ = false;
};

// The journal file of the kind.
std::string ImportJournalPath(const ImportJournalKind& kind);

// Finishes or undoes an import of the kind that a crash stopped (see above). False when there
// was nothing to recover, or the journal was set aside. An empty journal (what a program
// stopped during the first save of an import's journal leaves, before anything was staged) is
// nothing to recover and goes without a word; a journal larger than any import writes is set
// aside unread.
bool RecoverImport(const ImportJournalKind& kind);

// Called before every step of an import that changes a file (and once after the last), in
// order; lets a test stop the import at each of them. Empty in the program.
void SetImportStepHook(std::function<void()> hook);
// One step: what a kind's name writer calls before each file it changes.
void ImportStep();
