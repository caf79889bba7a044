#include "overlays/ShapeImportJournal.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "foundation/ConfigFile.h"
#include "foundation/FileReadLimit.h"
#include "platform/Files.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

constexpr const char* kOwner = "Shape Import";
constexpr const char* kExtension = "JNL";
// An import changes at most the waypoint, route and boundary databases; a journal naming more
// files is no journal of this program's.
constexpr int kMostFiles = 3;
// Three places with their staged and replaced names, each a path of at most 4,096 bytes, and
// the three database names take under 40 KB; a journal past 1 MiB is none an import wrote.
constexpr std::uint64_t kMostJournalBytes = std::uint64_t{1} << 20;
constexpr FileKind kJournalKind{
    "shape import journal",
    "No file it names is renamed or deleted and the waypoint, route and boundary databases stay as they are; "
    "move it away to have shape files imported again."};

std::function<void()>& StepHook()
{
    static std::function<void()> hook;
    return hook;
}

void Step()
{
    if (StepHook())
        StepHook()();
}

std::string JournalPath() { return CConfigFile().MakeFilePath(kOwner, kExtension); }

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

struct JournalFile {
    std::string place, staging, aside;
};

struct Journal {
    std::string state;
    std::string waypoints, routes, boundaries;
    int count = 0;  // as the journal gives it
    std::vector<JournalFile> files;
};

bool ReadJournal(Journal& journal)
{
    CConfigFile file;
    if (!file.OpenPathForRead(JournalPath(), kMostJournalBytes, kJournalKind))
        return false;
    journal.state = file.ReadText();
    journal.waypoints = file.ReadText();
    journal.routes = file.ReadText();
    journal.boundaries = file.ReadText();
    journal.count = file.ReadInt(0);
    for (int i = 0; i < journal.count && i < kMostFiles; ++i) {
        JournalFile entry;
        entry.place = file.ReadText();
        entry.staging = file.ReadText();
        entry.aside = file.ReadText();
        journal.files.push_back(std::move(entry));
    }
    return true;
}

// The databases an import changes: each kind in its own folder, under its own extension, as
// the lists name their files.
struct DatabaseKind {
    const char* extension;
    std::string folder;
    const std::string* name;  // the journal's new name of this kind's database
};

// The kind whose database the path is, with the database's name; none when the path is no
// database file of the program's folders (another folder, a name with a folder in it).
const DatabaseKind* KindOf(const std::string& place, const std::vector<DatabaseKind>& kinds, std::string& name)
{
    for (const DatabaseKind& kind : kinds) {
        const std::string suffix = std::string(".") + kind.extension;
        if (kind.folder.empty() || kind.folder.front() != '/' || place.size() <= kind.folder.size() + suffix.size() ||
            place.compare(0, kind.folder.size(), kind.folder) != 0 ||
            place.compare(place.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        name = place.substr(kind.folder.size(), place.size() - kind.folder.size() - suffix.size());
        if (name == platform::SafeFileNameComponent(name))
            return &kind;
    }
    return nullptr;
}

// Why the journal is not one an import of this program wrote, or empty when it is: what an
// import stages is, for each database it changes, "<database>.importing" beside it and the
// copy "<database>.replaced" of the one it replaces, and nothing else. A journal that names
// anything else (a file outside the database folders, one file in two places, a staged file
// that is not a file of its own) would have the recovery rename or delete files the import
// never made; it is not acted on at all.
std::string Doubt(const Journal& journal)
{
    if (journal.state != "Prepared" && journal.state != "Forward" && journal.state != "Back")
        return "it is in no state an import leaves";
    if (journal.count < 0 || journal.count > kMostFiles || static_cast<int>(journal.files.size()) != journal.count)
        return "it names " + std::to_string(journal.count) + " files, where an import changes at most " +
               std::to_string(kMostFiles);
    const std::vector<DatabaseKind> kinds = {{"WPT", GetWaypointDatabaseFolder(), &journal.waypoints},
                                             {"RTE", GetRouteDatabaseFolder(), &journal.routes},
                                             {"BDY", GetBoundaryFolder(), &journal.boundaries}};
    std::vector<const DatabaseKind*> named;
    for (const JournalFile& entry : journal.files) {
        std::string name;
        const DatabaseKind* kind = KindOf(entry.place, kinds, name);
        if (!kind)
            return "\"" + entry.place + "\" is no waypoint, route or boundary database in the data folders";
        for (const DatabaseKind* other : named)
            if (other == kind)
                return "it names two " + std::string(kind->extension) + " databases";
        named.push_back(kind);
        if (entry.staging != entry.place + ".importing")
            return "\"" + entry.staging + "\" is not where an import stages \"" + entry.place + "\"";
        if (!entry.aside.empty() && entry.aside != entry.place + ".replaced")
            return "\"" + entry.aside + "\" is not where an import keeps the database \"" + entry.place + "\" it replaces";
        for (const std::string* path : {&entry.staging, &entry.aside})
            if (!path->empty() && !IsAbsent(*path) && !IsPlainFile(*path))
                return "\"" + *path + "\" is not a file of its own";
        if (!kind->name->empty() && *kind->name != name)
            return "the new " + std::string(kind->extension) + " database \"" + *kind->name +
                   "\" is not the one staged, \"" + entry.place + "\"";
    }
    for (const DatabaseKind& kind : kinds) {
        bool staged = false;
        for (const DatabaseKind* other : named)
            staged = staged || other == &kind;
        if (!kind.name->empty() && !staged)
            return "the new " + std::string(kind.extension) + " database \"" + *kind.name + "\" was not staged";
    }
    return {};
}

// The journal goes out of the way under a name no start reads, so that it is said once and
// kept for whoever wants to look at it; nothing it names is touched.
void SetAside(const std::string& why)
{
    const std::string journal = JournalPath();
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
    SayReadRefusal("The shape import journal \"" + journal + "\" is not one a shape import leaves: " + why +
                   ". No file it names was renamed or deleted" +
                   (moved ? "; it is kept as \"" + aside + "\"."
                          : "; it could not be moved out of the way and is looked at again at the next start.") +
                   " The waypoint, route and boundary databases stay as they are.");
}

// The settings of each list named take its new database name; the rest of each list's
// settings stay as they are.
void WriteNames(const Journal& journal)
{
    if (!journal.waypoints.empty()) {
        Step();
        CWaypointList list;
        list.ReadSettings();
        list.SetFileName(journal.waypoints);
    }
    if (!journal.routes.empty()) {
        Step();
        CRouteList list;
        list.ReadSettings();
        list.SetFileName(journal.routes);
    }
    if (!journal.boundaries.empty()) {
        Step();
        CBoundaryList list;
        list.SetFileName(journal.boundaries);
    }
}

// Every place gets the database it held before the import again. A place that held none loses
// the database the import put there only when this run's import did it (`ownImport`): a
// journal read at the next start is trusted with the files it stages, not with a database
// that may be the user's, which stays unopened instead.
void PutBack(const Journal& journal, bool ownImport)
{
    for (auto it = journal.files.rbegin(); it != journal.files.rend(); ++it) {
        Step();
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
void RemoveLeftovers(const Journal& journal)
{
    for (const JournalFile& entry : journal.files) {
        Step();
        RemoveQuietly(entry.staging);
        RemoveQuietly(entry.aside);
    }
    Step();
    RemoveQuietly(JournalPath());
}

// Ends the import the journal describes as its state says; false when a staged file that
// must take its place cannot (the journal stays for the next attempt).
bool Finish(const Journal& journal)
{
    if (journal.state == "Forward") {
        for (const JournalFile& entry : journal.files) {
            std::error_code error;
            if (!IsPlainFile(entry.staging))
                continue;  // already in place
            Step();
            std::filesystem::rename(entry.staging, entry.place, error);
            if (error)
                return false;
        }
        WriteNames(journal);
    } else if (journal.state == "Back") {
        PutBack(journal, false);
    }
    RemoveLeftovers(journal);
    return true;
}

}  // namespace

void SetShapeImportStepHook(std::function<void()> hook) { StepHook() = std::move(hook); }

std::string ShapeImportJournal::Path() { return JournalPath(); }

ShapeImportJournal::~ShapeImportJournal()
{
    if (finished_ || files_.empty())
        return;
    Journal journal;
    for (const File& f : files_)
        journal.files.push_back({f.place, f.staging, f.aside});
    RemoveLeftovers(journal);
}

bool ShapeImportJournal::Save(const char* state) const
{
    Step();
    CConfigFile file;
    if (!file.OpenPathForWrite(JournalPath(), kMostJournalBytes, kJournalKind))
        return false;
    file.WriteText("State", state);
    file.WriteText("Waypoint File", waypoints_);
    file.WriteText("Route File", routes_);
    file.WriteText("Boundary File", boundaries_);
    file.WriteInt("Files", static_cast<int>(files_.size()));
    for (const File& f : files_) {
        file.WriteText("Place", f.place);
        file.WriteText("Staged", f.staging);
        file.WriteText("Replaced", f.aside);
    }
    return file.Close();
}

std::string ShapeImportJournal::Stage(const std::string& place)
{
    std::error_code missing;  // a place not there yet is no error
    const bool replaces = std::filesystem::is_regular_file(place, missing);
    files_.push_back({place, place + ".importing", replaces ? place + ".replaced" : std::string()});
    if (!Save("Prepared")) {
        files_.pop_back();
        return {};
    }
    Step();
    return files_.back().staging;
}

void ShapeImportJournal::SetNames(const std::string& waypoints, const std::string& routes,
                                  const std::string& boundaries)
{
    waypoints_ = waypoints;
    routes_ = routes;
    boundaries_ = boundaries;
}

bool ShapeImportJournal::PutInPlace(std::string& failedPlace)
{
    Journal journal{"Forward", waypoints_, routes_, boundaries_, {}};
    for (const File& f : files_)
        journal.files.push_back({f.place, f.staging, f.aside});
    // Each database replaced is first kept aside (a second name for the same file where the
    // file system allows, else a copy), so that a rename that fails can give it back.
    for (const File& f : files_) {
        if (f.aside.empty())
            continue;
        Step();
        std::error_code error;
        std::filesystem::remove(f.aside, error);
        std::filesystem::create_hard_link(f.place, f.aside, error);
        if (error && !std::filesystem::copy_file(f.place, f.aside, std::filesystem::copy_options::overwrite_existing, error))  // read-bounded: the database being replaced, kept aside where it cannot take a second name; copied by the kernel a piece at a time, nothing of it held
            error = std::make_error_code(std::errc::io_error);
        if (error) {
            failedPlace = f.place;
            platform::NoteFailedSave(f.place, platform::SaveFailureReason(error.value()));
            return false;  // the destructor removes every staged file and copy
        }
    }
    // From here on the import is finished even when the program stops before the end.
    if (!Save("Forward")) {
        failedPlace = JournalPath();
        return false;
    }
    for (const File& f : files_) {
        Step();
        std::error_code error;
        std::filesystem::rename(f.staging, f.place, error);
        if (error) {
            failedPlace = f.place;
            platform::NoteFailedSave(f.place, platform::SaveFailureReason(error.value()));
            journal.state = "Back";
            Save("Back");
            PutBack(journal, true);
            RemoveLeftovers(journal);
            finished_ = true;
            return false;
        }
    }
    WriteNames(journal);
    RemoveLeftovers(journal);
    Step();
    finished_ = true;
    return true;
}

bool RecoverShapeImport()
{
    const std::string path = JournalPath();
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
        if (!error && size > kMostJournalBytes) {
            const RefusalFigures figures = FiguresOf(size, kMostJournalBytes);
            SetAside("it holds " + figures.held + ", more than a " + std::string(kJournalKind.name) + " may hold (" +
                     figures.most + ")");
            return false;
        }
    }
    Journal journal;
    if (!ReadJournal(journal))
        return false;
    if (const std::string why = Doubt(journal); !why.empty()) {
        SetAside(why);
        return false;
    }
    return Finish(journal);
}
