#include "overlays/ShapeImportJournal.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "foundation/ConfigFile.h"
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

void RemoveQuietly(const std::string& path)
{
    if (path.empty())
        return;
    std::error_code error;
    std::filesystem::remove(path, error);
    platform::RemoveStaleTemporaries(path);
}

struct JournalFile {
    std::string place, staging, aside;
};

struct Journal {
    std::string state;
    std::string waypoints, routes, boundaries;
    std::vector<JournalFile> files;
};

bool ReadJournal(Journal& journal)
{
    CConfigFile file;
    if (!file.OpenForRead(kOwner, kExtension))
        return false;
    journal.state = file.ReadText();
    journal.waypoints = file.ReadText();
    journal.routes = file.ReadText();
    journal.boundaries = file.ReadText();
    const int count = file.ReadInt(0);
    for (int i = 0; i < count && i < kMostFiles; ++i) {
        JournalFile entry;
        entry.place = file.ReadText();
        entry.staging = file.ReadText();
        entry.aside = file.ReadText();
        journal.files.push_back(std::move(entry));
    }
    file.Close();
    return true;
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

// Every place gets the database it held before the import again, or none where it held none.
void PutBack(const Journal& journal)
{
    for (auto it = journal.files.rbegin(); it != journal.files.rend(); ++it) {
        Step();
        std::error_code error;
        if (it->aside.empty()) {
            // Only a file this import put there goes; whatever stood in its way stays.
            if (std::filesystem::is_regular_file(it->place, error))
                std::filesystem::remove(it->place, error);
        }
        else if (std::filesystem::exists(it->aside, error))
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
            if (!std::filesystem::exists(entry.staging, error))
                continue;  // already in place
            Step();
            std::filesystem::rename(entry.staging, entry.place, error);
            if (error)
                return false;
        }
        WriteNames(journal);
    } else if (journal.state == "Back") {
        PutBack(journal);
    }
    RemoveLeftovers(journal);
    return true;
}

}  // namespace

void SetShapeImportStepHook(std::function<void()> hook) { StepHook() = std::move(hook); }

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
    if (!file.OpenForWrite(kOwner, kExtension))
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
            journal.state = "Back";
            Save("Back");
            PutBack(journal);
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
    Journal journal;
    if (!ReadJournal(journal))
        return false;
    return Finish(journal);
}
