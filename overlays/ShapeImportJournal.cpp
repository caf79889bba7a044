#include "overlays/ShapeImportJournal.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

namespace {

// An import changes at most the waypoint, route and boundary databases; a journal naming more
// files is no journal of this program's.
constexpr int kMostFiles = 3;
// Three places with their staged and replaced names, each a path of at most 4,096 bytes, and
// the three database names take under 40 KB; a journal past 1 MiB is none an import wrote.
constexpr std::uint64_t kMostJournalBytes = std::uint64_t{1} << 20;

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

// The journal's name of the kind's database at `index` (of "Waypoint File", "Route File",
// "Boundary File"); empty where it gives none.
const std::string& NameAt(const std::vector<std::string>& names, std::size_t index)
{
    static const std::string none;
    return index < names.size() ? names[index] : none;
}

// Why the places and names are not what an import of the program stages: one database of each
// kind at most, each in its own data folder, and the names those of the databases staged.
std::string Doubt(const ImportJournalContents& journal)
{
    if (!journal.dropped.empty())
        return "it names files to remove, which no import of the program does";
    const std::string& waypoints = NameAt(journal.names, 0);
    const std::string& routes = NameAt(journal.names, 1);
    const std::string& boundaries = NameAt(journal.names, 2);
    const std::vector<DatabaseKind> kinds = {{"WPT", GetWaypointDatabaseFolder(), &waypoints},
                                             {"RTE", GetRouteDatabaseFolder(), &routes},
                                             {"BDY", GetBoundaryFolder(), &boundaries}};
    std::vector<const DatabaseKind*> named;
    for (const ImportJournalFile& entry : journal.files) {
        std::string name;
        const DatabaseKind* kind = KindOf(entry.place, kinds, name);
        if (!kind)
            return "\"" + entry.place + "\" is no waypoint, route or boundary database in the data folders";
        for (const DatabaseKind* other : named)
            if (other == kind)
                return "it names two " + std::string(kind->extension) + " databases";
        named.push_back(kind);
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

// The settings of each list named take its new database name; the rest of each list's
// settings stay as they are.
void WriteNames(const std::vector<std::string>& names)
{
    if (const std::string& name = NameAt(names, 0); !name.empty()) {
        ImportStep();
        CWaypointList list;
        list.ReadSettings();
        list.SetFileName(name);
    }
    if (const std::string& name = NameAt(names, 1); !name.empty()) {
        ImportStep();
        CRouteList list;
        list.ReadSettings();
        list.SetFileName(name);
    }
    if (const std::string& name = NameAt(names, 2); !name.empty()) {
        ImportStep();
        CBoundaryList list;
        list.SetFileName(name);
    }
}

}  // namespace

const ImportJournalKind& ShapeImportJournalKind()
{
    static const ImportJournalKind kind{
        "Shape Import",
        "shape import",
        "The waypoint, route and boundary databases stay as they are.",
        "No file it names is renamed or deleted and the waypoint, route and boundary databases stay as they are; "
        "move it away to have shape files imported again.",
        {"Waypoint File", "Route File", "Boundary File"},
        kMostFiles,
        kMostJournalBytes,
        Doubt,
        WriteNames};
    return kind;
}

void SetShapeImportStepHook(std::function<void()> hook) { SetImportStepHook(std::move(hook)); }

std::string ShapeImportJournal::Path() { return ImportJournalPath(ShapeImportJournalKind()); }

bool RecoverShapeImport() { return RecoverImport(ShapeImportJournalKind()); }
