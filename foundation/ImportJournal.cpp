#include "foundation/ImportJournal.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "foundation/ConfigFile.h"
#include "foundation/FileReadLimit.h"
#include "foundation/Utf8Text.h"
#include "platform/Files.h"

namespace {

constexpr const char* kExtension = "JNL";

std::function<void()>& StepHook()
{
    static std::function<void()> hook;
    return hook;
}

// The file kind of a kind's journal in refusals: "<what> journal".
struct JournalKindText {
    std::string name, effect;
    FileKind Kind() const { return FileKind{name, effect}; }
};

JournalKindText KindText(const ImportJournalKind& kind)
{
    return {kind.what + " journal", kind.effect};
}

// True when the path names a file of its own (not a link, a folder or a device): the only
// kind of file a step of the recovery renames or removes.
bool IsPlainFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error));
}

// True when nothing at all is at the path (not even a link that leads nowhere).
bool IsAbsent(const std::string& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found;
}

// Removes the import's own file at the path, and the temporaries its saves left beside it.
void RemoveQuietly(const std::string& path)
{
    if (path.empty())
        return;
    if (IsPlainFile(path)) {
        std::error_code error;
        std::filesystem::remove(path, error);
    }
    platform::RemoveStaleTemporaries(path);
}

bool ReadJournal(const ImportJournalKind& kind, ImportJournalContents& journal)
{
    const JournalKindText text = KindText(kind);
    CConfigFile file;
    if (!file.OpenPathForRead(ImportJournalPath(kind), kind.mostBytes, text.Kind()))
        return false;
    journal.state = file.ReadText();
    for (std::size_t i = 0; i < kind.nameKeys.size(); ++i)
        journal.names.push_back(file.ReadText());
    journal.count = file.ReadInt(0);
    for (int i = 0; i < journal.count && i < kind.mostFiles; ++i) {
        ImportJournalFile entry;
        entry.place = file.ReadText();
        entry.staging = file.ReadText();
        entry.aside = file.ReadText();
        journal.files.push_back(std::move(entry));
    }
    // Journals that drop nothing end with the files.
    const int dropped = file.ReadInt(0);
    for (int i = 0; i < dropped && i < kind.mostFiles; ++i)
        journal.dropped.push_back(file.ReadText());
    if (dropped < 0 || dropped > kind.mostFiles)
        journal.dropped.push_back({});  // no file: the doubt names it
    return true;
}

// Why the places, dropped files and names are not what an import of the kind stages, as the
// kind says; empty when they are. The kind is handed a name for each of its keys, whatever the
// journal gave, so that no kind reads past its names.
std::string KindDoubt(const ImportJournalKind& kind, const ImportJournalContents& journal)
{
    if (journal.names.size() != kind.nameKeys.size())
        return "it gives " + std::to_string(journal.names.size()) + " names, where a " + kind.what + " journal gives " +
               std::to_string(kind.nameKeys.size());
    return kind.doubt ? kind.doubt(journal) : std::string();
}

// Why the journal is not one an import of this kind wrote, or empty when it is: what an import
// stages is, for each file it changes, "<file>.importing" beside it and the copy
// "<file>.replaced" of the one it replaces, and nothing else. A journal that names anything
// else (a file outside the kind's places, a staged file that is not a file of its own) would
// have the recovery rename or delete files the import never made; it is not acted on at all.
std::string Doubt(const ImportJournalKind& kind, const ImportJournalContents& journal)
{
    if (journal.state != "Prepared" && journal.state != "Forward" && journal.state != "Back")
        return "it is in no state an import leaves";
    if (journal.count < 0 || journal.count > kind.mostFiles || static_cast<int>(journal.files.size()) != journal.count)
        return "it names " + std::to_string(journal.count) + " files, where an import changes at most " +
               std::to_string(kind.mostFiles);
    if (const std::string why = KindDoubt(kind, journal); !why.empty())
        return why;
    for (const ImportJournalFile& entry : journal.files) {
        if (entry.staging != entry.place + ".importing")
            return QuotedFileName(entry.staging) + " is not where an import stages " + QuotedFileName(entry.place);
        if (!entry.aside.empty() && entry.aside != entry.place + ".replaced")
            return QuotedFileName(entry.aside) + " is not where an import keeps the file " + QuotedFileName(entry.place) + " it replaces";
        for (const std::string* path : {&entry.staging, &entry.aside})
            if (!path->empty() && !IsAbsent(*path) && !IsPlainFile(*path))
                return QuotedFileName(*path) + " is not a file of its own";
    }
    for (const std::string& path : journal.dropped)
        if (path.empty() || (!IsAbsent(path) && !IsPlainFile(path)))
            return QuotedFileName(path) + " is not a file of its own that an import may remove";
    return {};
}

// The journal goes out of the way under a name no start reads, so that it is said once and
// kept for whoever wants to look at it; nothing it names is touched but the files it staged that
// went before (`stagedGone` of them).
void SetAside(const ImportJournalKind& kind, const std::string& why, int stagedGone = 0)
{
    const std::string journal = ImportJournalPath(kind);
    std::string aside;
    for (int n = 1; n <= 100 && aside.empty(); ++n) {
        const std::string candidate = journal + ".set-aside" + (n == 1 ? std::string() : std::to_string(n));
        if (IsAbsent(candidate))
            aside = candidate;
    }
    std::error_code error;
    if (!aside.empty())
        std::filesystem::rename(journal, aside, error);
    const bool moved = !aside.empty() && !error;
    SayReadRefusal("The " + kind.what + " journal " + QuotedFileName(journal) + " is not one a " + kind.what + " leaves: " + why +
                   (stagedGone > 0 ? ". The files it staged (\"<file>.importing\") were deleted; no other file it "
                                     "names was renamed or deleted"
                                   : ". No file it names was renamed or deleted") +
                   (moved ? "; it is kept as " + QuotedFileName(aside) + "."
                          : "; it could not be moved out of the way and is looked at again at the next start.") +
                   " " + kind.untouched);
}

// The files a journal that is set aside staged: each "<place>.importing" beside a place of the
// kind, a file of its own. Nothing but an import makes such a file, and none is ever anything's
// only copy (the journal is saved before the first is written, and a staged file that took its
// place is no longer there), so they go, while the places and the copies kept aside stay. A
// staged file whose place is none of the kind's (another data folder than the one in use, a
// damaged name) stays. How many went.
int RemoveStagedFilesOf(const ImportJournalKind& kind, const ImportJournalContents& journal)
{
    int removed = 0;
    for (const ImportJournalFile& entry : journal.files) {
        if (entry.place.empty() || entry.staging != entry.place + ".importing" || !IsPlainFile(entry.staging))
            continue;
        // The file alone, without the names, which name the databases of the whole import.
        ImportJournalContents one;
        one.state = journal.state;
        one.names.assign(kind.nameKeys.size(), std::string());
        one.count = 1;
        one.files = {entry};
        if (!KindDoubt(kind, one).empty())
            continue;
        std::error_code error;
        if (std::filesystem::remove(entry.staging, error))
            ++removed;
    }
    return removed;
}

// Every place gets the file it held before the import again. A place that held none loses the
// file the import put there only when this run's import did it (`ownImport`): a journal read
// at the next start is trusted with the files it stages, not with a file at a place that may
// be the user's, which stays unopened instead.
void PutBack(const ImportJournalContents& journal, bool ownImport)
{
    for (auto it = journal.files.rbegin(); it != journal.files.rend(); ++it) {
        ImportStep();
        std::error_code error;
        if (it->aside.empty()) {
            // Only a file this import put there goes; whatever stood in its way stays.
            if (ownImport && IsPlainFile(it->place))
                std::filesystem::remove(it->place, error);
        }
        else if (IsPlainFile(it->aside))
            std::filesystem::rename(it->aside, it->place, error);
    }
}

// What every ending shares: no staged file, copy or journal is left.
void RemoveLeftovers(const ImportJournalKind& kind, const ImportJournalContents& journal)
{
    for (const ImportJournalFile& entry : journal.files) {
        ImportStep();
        RemoveQuietly(entry.staging);
        RemoveQuietly(entry.aside);
    }
    ImportStep();
    RemoveQuietly(ImportJournalPath(kind));
}

// What a finished import does after every file is in place: the files it drops go and the
// names are written.
void Complete(const ImportJournalKind& kind, const ImportJournalContents& journal)
{
    for (const std::string& path : journal.dropped) {
        ImportStep();
        RemoveQuietly(path);
    }
    if (kind.writeNames)
        kind.writeNames(journal.names);
}

// Ends the import the journal describes as its state says; false when a staged file that
// must take its place cannot (the journal stays for the next attempt).
bool Finish(const ImportJournalKind& kind, const ImportJournalContents& journal)
{
    if (journal.state == "Forward") {
        for (const ImportJournalFile& entry : journal.files) {
            std::error_code error;
            if (!IsPlainFile(entry.staging))
                continue;  // already in place
            ImportStep();
            std::filesystem::rename(entry.staging, entry.place, error);
            if (error)
                return false;
        }
        Complete(kind, journal);
    } else if (journal.state == "Back") {
        PutBack(journal, false);
    }
    RemoveLeftovers(kind, journal);
    return true;
}

}  // namespace

void SetImportStepHook(std::function<void()> hook) { StepHook() = std::move(hook); }

void ImportStep()
{
    if (StepHook())
        StepHook()();
}

std::string ImportJournalPath(const ImportJournalKind& kind) { return CConfigFile().MakeFilePath(kind.owner, kExtension); }

ImportJournal::~ImportJournal()
{
    if (finished_ || files_.empty())
        return;
    ImportJournalContents journal;
    journal.files = files_;
    RemoveLeftovers(kind_, journal);
}

bool ImportJournal::Save(const char* state) const
{
    ImportStep();
    const JournalKindText text = KindText(kind_);
    CConfigFile file;
    if (!file.OpenPathForWrite(ImportJournalPath(kind_), kind_.mostBytes, text.Kind()))
        return false;
    file.WriteText("State", state);
    for (std::size_t i = 0; i < kind_.nameKeys.size(); ++i)
        file.WriteText(kind_.nameKeys[i], i < names_.size() ? names_[i] : std::string());
    file.WriteInt("Files", static_cast<int>(files_.size()));
    for (const ImportJournalFile& f : files_) {
        file.WriteText("Place", f.place);
        file.WriteText("Staged", f.staging);
        file.WriteText("Replaced", f.aside);
    }
    if (!dropped_.empty()) {
        file.WriteInt("Dropped", static_cast<int>(dropped_.size()));
        for (const std::string& path : dropped_)
            file.WriteText("Drop", path);
    }
    return file.Close();
}

std::string ImportJournal::Stage(const std::string& place)
{
    const std::vector<std::string> staged = StageAll({place});
    return staged.empty() ? std::string() : staged.front();
}

std::vector<std::string> ImportJournal::StageAll(const std::vector<std::string>& places)
{
    const std::size_t before = files_.size();
    for (const std::string& place : places) {
        std::error_code missing;  // a place not there yet is no error
        const bool replaces = std::filesystem::is_regular_file(place, missing);
        files_.push_back({place, place + ".importing", replaces ? place + ".replaced" : std::string()});
    }
    if (static_cast<int>(files_.size()) > kind_.mostFiles || !Save("Prepared")) {
        files_.resize(before);
        return {};
    }
    ImportStep();
    std::vector<std::string> staged;
    for (std::size_t i = before; i < files_.size(); ++i)
        staged.push_back(files_[i].staging);
    return staged;
}

bool ImportJournal::PutInPlace(std::string& failedPlace)
{
    ImportJournalContents journal{"Forward", names_, static_cast<int>(files_.size()), files_, dropped_};
    journal.names.resize(kind_.nameKeys.size());
    // Each file replaced is first kept aside (a second name for the same file where the file
    // system allows, else a copy), so that a rename that fails can give it back.
    for (const ImportJournalFile& f : files_) {
        if (f.aside.empty())
            continue;
        ImportStep();
        std::error_code error;
        std::filesystem::remove(f.aside, error);
        std::filesystem::create_hard_link(f.place, f.aside, error);
        if (error && !std::filesystem::copy_file(f.place, f.aside, std::filesystem::copy_options::overwrite_existing, error))  // read-bounded: the file being replaced, kept aside where it cannot take a second name; copied by the kernel a piece at a time, nothing of it held
            error = std::make_error_code(std::errc::io_error);
        if (error) {
            failedPlace = f.place;
            platform::NoteFailedSave(f.place, platform::SaveFailureReason(error.value()));
            return false;  // the destructor removes every staged file and copy
        }
    }
    // From here on the import is finished even when the program stops before the end.
    if (!Save("Forward")) {
        failedPlace = ImportJournalPath(kind_);
        return false;
    }
    for (const ImportJournalFile& f : files_) {
        ImportStep();
        std::error_code error;
        std::filesystem::rename(f.staging, f.place, error);
        if (error) {
            failedPlace = f.place;
            platform::NoteFailedSave(f.place, platform::SaveFailureReason(error.value()));
            journal.state = "Back";
            static_cast<void>(Save("Back"));  // a journal not saved says "Forward": the next start then finishes the import instead
            PutBack(journal, true);
            RemoveLeftovers(kind_, journal);
            finished_ = true;
            return false;
        }
    }
    Complete(kind_, journal);
    RemoveLeftovers(kind_, journal);
    ImportStep();
    finished_ = true;
    return true;
}

bool RecoverImport(const ImportJournalKind& kind)
{
    const platform::FolderReadsOnce reads;
    const std::string path = ImportJournalPath(kind);
    std::error_code error;
    if (IsPlainFile(path)) {
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        // The first save of an import's journal locks the journal's name before anything is
        // staged, and the lock makes an empty file there: a program stopped during that save
        // leaves it empty, with nothing staged. There is nothing to recover.
        if (!error && size == 0) {
            RemoveQuietly(path);
            return false;
        }
        // No import writes a journal this large: it is set aside unread, out of the way of the
        // next import.
        if (!error && size > kind.mostBytes) {
            const RefusalFigures figures = FiguresOf(size, kind.mostBytes);
            SetAside(kind, "it holds " + figures.held + ", more than a " + kind.what + " journal may hold (" +
                               figures.most + ")");
            return false;
        }
    }
    ImportJournalContents journal;
    if (!ReadJournal(kind, journal))
        return false;
    if (const std::string why = Doubt(kind, journal); !why.empty()) {
        // The staged files go first: a stop in between leaves the journal to be set aside again.
        SetAside(kind, why, RemoveStagedFilesOf(kind, journal));
        return false;
    }
    return Finish(kind, journal);
}
