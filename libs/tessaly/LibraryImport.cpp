#include "libs/tessaly/LibraryImport.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Utf8Text.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryText.h"
#include "libs/tessaly/Route.h"
#include "libs/tessaly/RouteFiles.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/Waypoint.h"
#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "foundation/ImportJournal.h"
#include "foundation/TextHelpers.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"
#include "routes/DatabaseLimits.h"

namespace tessaly {

bool WrittenSaying(const CWaypoint& waypoint)
{
    return SaidUnlessWritten(waypoint.WriteFile(), CWaypoint::GetFilePath(waypoint.m_fileTitle));
}

bool WrittenSaying(const CRoute& route) { return SaidUnlessWritten(route.WriteFile(), route.m_filePath); }

bool WrittenSaying(const CBoundary& boundary)
{
    return SaidUnlessWritten(boundary.WriteFile(), CBoundary::GetMarksPath(boundary.m_fileTitle));
}

bool WrittenSaying(const CWaypointList& list) { return SaidUnlessWritten(list.WriteDatabase(), list.GetDatabasePath()); }

bool WrittenSaying(const CRouteList& list) { return SaidUnlessWritten(list.WriteDatabase(), list.GetDatabasePath()); }

bool WrittenSaying(const CBoundaryList& list) { return SaidUnlessWritten(list.WriteDatabase(), list.GetDatabasePath()); }

bool ImportFits(const ImportedDatabases& databases)
{
    if (const CWaypointList* list = databases.waypoints;
        list && !ListFileFits(list->GetDatabasePath(), list->DatabaseLines()))
        return false;
    if (const CRouteList* list = databases.routes) {
        for (int i = 0; i < list->GetSize(); ++i)
            if (!list->GetAt(i)->FileFits())
                return false;
        if (!ListFileFits(list->GetDatabasePath(), list->DatabaseLines()))
            return false;
    }
    if (const CBoundaryList* list = databases.boundaries) {
        for (int i = 0; i < list->GetSize(); ++i)
            if (!list->GetAt(i)->FileFits())
                return false;
        if (!ListFileFits(list->GetDatabasePath(), list->DatabaseLines()))
            return false;
    }
    return true;
}

namespace {

// An import writes at most a list of each kind, and per list line an object's file or two (a
// route's or a boundary's points and properties).
constexpr int kMostImportFiles = 3 + 5 * static_cast<int>(routes::kMostDatabaseListLines);
// Each file a place, a staged and a replaced path: a journal past 64 MiB is none an import wrote.
constexpr std::uint64_t kMostImportJournalBytes = std::uint64_t{64} << 20;

// The files an import of the library writes: each kind's object files and list in its own
// folder, under its own extensions.
struct FolderKind {
    std::string folder;
    std::vector<const char*> extensions;
};

bool IsLibraryFile(const std::string& path, const std::vector<FolderKind>& kinds)
{
    for (const FolderKind& kind : kinds) {
        if (kind.folder.empty() || kind.folder.front() != '/' || path.size() <= kind.folder.size() ||
            path.compare(0, kind.folder.size(), kind.folder) != 0)
            continue;
        const std::string name = path.substr(kind.folder.size());
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos || dot == 0 || name != platform::SafeFileNameComponent(name))
            continue;
        for (const char* extension : kind.extensions)
            if (EqualsNoCase(std::string_view(name).substr(dot + 1), extension))
                return true;
    }
    return false;
}

// Why the places and dropped files are not what an import of the library stages: each a
// waypoint, route or boundary file or list in its folder, named once.
std::vector<FolderKind> LibraryFolders()
{
    return {{GetWaypointsFolder(), {"WAY", "WPL"}},
            {GetRoutesFolder(), {"RTA", "INI", "RFL"}},
            {GetBoundariesFolder(), {"BDA", "INI", "BDL"}}};
}

std::string Doubt(const ImportJournalContents& journal)
{
    const std::vector<FolderKind> kinds = LibraryFolders();
    std::set<std::string> named;
    for (const ImportJournalFile& entry : journal.files) {
        if (!IsLibraryFile(entry.place, kinds))
            return "\"" + entry.place + "\" is no waypoint, route or boundary file of the library's data folders";
        if (!named.insert(entry.place).second)
            return "it names \"" + entry.place + "\" twice";
    }
    for (const std::string& path : journal.dropped) {
        if (!IsLibraryFile(path, kinds))
            return "\"" + path + "\" is no waypoint, route or boundary file of the library's data folders";
        if (!named.insert(path).second)
            return "it names \"" + path + "\" twice";
    }
    return {};
}

const ImportJournalKind& LibraryImportKind()
{
    static const ImportJournalKind kind{
        "Library Import",
        "library import",
        "The library's waypoint, route and boundary databases stay as they are.",
        "No file it names is renamed or deleted and the library's waypoint, route and boundary databases stay as "
        "they are; move it away to have the library's imports finished or undone again.",
        {},
        kMostImportFiles,
        kMostImportJournalBytes,
        Doubt,
        {}};
    return kind;
}

// One file of an import: its place and what writes its contents to a path (its staging name).
struct StagedWrite {
    std::string place;
    std::function<SaveOutcome(const std::string&)> write;
};

class ImportWrites {
public:
    // A later write to a place already written replaces the earlier one, as writing both in
    // turn would.
    void Add(const std::string& place, std::function<SaveOutcome(const std::string&)> write)
    {
        if (const auto found = index_.find(place); found != index_.end()) {
            writes_[found->second].write = std::move(write);
            return;
        }
        index_[place] = writes_.size();
        writes_.push_back({place, std::move(write)});
    }
    const std::vector<StagedWrite>& All() const { return writes_; }

private:
    std::vector<StagedWrite> writes_;
    std::map<std::string, std::size_t> index_;
};

template <class List>
void AddListWrite(ImportWrites& writes, const List& list)
{
    writes.Add(list.GetDatabasePath(), [lines = list.DatabaseLines()](const std::string& path) {
        return WriteListFile(path, lines);
    });
}

// A file of the library's data folders as it is on disk (any case), for comparing; empty when
// there is none or it is no file of a database (never a file elsewhere a list may name, such
// as the user's RTZ file).
std::string LibraryFileOnDisk(const std::string& path, const std::vector<FolderKind>& kinds)
{
    const std::optional<std::string> found = platform::FindIgnoringCase(path);
    return found && IsLibraryFile(*found, kinds) ? *found : std::string();
}

std::string Upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string WithExtension(const std::string& path, const char* extension)
{
    const std::size_t dot = path.rfind('.');
    return (dot == std::string::npos ? path : path.substr(0, dot)) + "." + extension;
}

// The object files one line of a list of the kind names.
std::vector<std::string> ObjectFilesOfLine(const CWaypointList*, const std::string& line)
{
    return {ResolveDataFilePath(CWaypoint::GetFilePath(line), GetWaypointsFolder())};
}

std::vector<std::string> ObjectFilesOfLine(const CRouteList*, const std::string& line)
{
    const std::string points = ResolveDataFilePath(line, GetRoutesFolder());
    if (!EqualsNoCase(GetFileExtension(points), "RTA"))
        return {};
    return {points, WithExtension(points, "INI")};
}

std::vector<std::string> ObjectFilesOfLine(const CBoundaryList*, const std::string& line)
{
    const std::string marks = ResolveDataFilePath(CBoundary::GetMarksPath(line), GetBoundariesFolder());
    return {marks, WithExtension(marks, "INI")};
}

// The object files the database of the list's name on disk names that the list does not and
// no other database of its kind names: the files a list replacing that database leaves behind.
// Another database's lists are read only when there is such a file.
template <class List>
void AddFilesLeftBehind(const List& list, const char* listExtension, const std::string& folder,
                        std::vector<std::string>& dropped)
{
    const std::vector<FolderKind> kinds = LibraryFolders();
    // The object files the lines name, as found on disk, by their paths in upper case.
    const auto onDisk = [&list, &kinds](const std::vector<std::string>& lines) {
        std::map<std::string, std::string> files;
        for (const std::string& line : lines)
            for (const std::string& file : ObjectFilesOfLine(&list, line))
                if (const std::string found = LibraryFileOnDisk(file, kinds); !found.empty())
                    files[Upper(found)] = found;
        return files;
    };
    std::vector<std::string> before;
    const std::string own = LibraryFileOnDisk(list.GetDatabasePath(), kinds);
    if (own.empty() || !ReadListFile(own, before))
        return;
    std::map<std::string, std::string> left = onDisk(before);
    for (const auto& [upper, file] : onDisk(list.DatabaseLines()))
        left.erase(upper);
    std::vector<std::string> lists;
    if (!left.empty())
        ListFolderFiles(folder, listExtension, lists);
    for (const std::string& title : lists) {
        std::vector<std::string> lines;
        if (!EqualsNoCase(title, list.m_databaseName) && ReadListFile(folder + title + "." + listExtension, lines))
            for (const auto& [upper, file] : onDisk(lines))
                left.erase(upper);
    }
    for (const auto& [upper, file] : left)
        dropped.push_back(file);
}

}  // namespace

bool RecoverLibraryImport() { return RecoverImport(LibraryImportKind()); }

std::string LibraryImportJournalPath() { return ImportJournalPath(LibraryImportKind()); }

namespace {

// An import that could not be written is said by the database it was to change (not by the
// journal or a staged file, which the user never sees), with the system's reason for the first
// write that failed.
void SayImportFailed(const std::string& path, const std::vector<platform::FailedSave>& noted)
{
    if (SaveFailuresSaidTogether::Gather(path, noted.empty() ? std::string() : noted.front().reason))
        return;
    std::string text = "The file " + QuotedFileName(path) + " could not be saved";
    if (!noted.empty())
        text += " (" + FileNameAsText(noted.front().reason) + ")";
    text += "; it keeps what it held.";
    ErrorMessage(text, nullptr, notifex::kErrorStyle);
}

// The first database list of the import: the file the user knows it by.
std::string ImportedDatabasePath(const ImportedDatabases& databases)
{
    if (databases.waypoints)
        return databases.waypoints->GetDatabasePath();
    if (databases.routes)
        return databases.routes->GetDatabasePath();
    return databases.boundaries ? databases.boundaries->GetDatabasePath() : LibraryImportJournalPath();
}

}  // namespace

SaveOutcome WriteImport(const ImportedDatabases& databases)
{
    // Each waypoint's file is looked for and written beside many others: the folders are read
    // once for the import.
    const platform::FolderReadsOnce reads;
    // An import a crash stopped is finished or undone before this one looks at the folders.
    RecoverLibraryImport();
    if (!ImportFits(databases))
        return SaveOutcome::kRefused;
    // Every write below that fails is noted with its reason. A refused write was said by its
    // refusal; a caller that says the failure itself (the CSV imports) is handed the file.
    platform::FailedSaveRecord record;
    const auto failed = [&databases, &record](const std::string& path, SaveOutcome outcome = SaveOutcome::kFailed) {
        if (outcome != SaveOutcome::kFailed)
            return outcome;
        if (databases.failedFile)
            *databases.failedFile = path;
        else
            SayImportFailed(path, record.Take());
        return outcome;
    };
    // Every file is staged beside its place and journalled before the first is written; only
    // when every one of them is written do they take their places, together (ImportJournal).
    ImportWrites writes;
    if (const CWaypointList* list = databases.waypoints) {
        for (int i = 0; i < list->GetSize(); ++i) {
            const CWaypoint* waypoint = list->GetAt(i);
            const std::string path = CWaypoint::GetFilePath(waypoint->m_fileTitle);
            if (waypoint->m_fileTitle.empty())
                return failed(path);
            if (!databases.renewObjectFiles && platform::FindIgnoringCase(path))
                continue;
            writes.Add(path, [waypoint](const std::string& to) { return waypoint->WriteFileTo(to); });
        }
    }
    if (const CRouteList* list = databases.routes) {
        for (int i = 0; i < list->GetSize(); ++i) {
            const CRoute* route = list->GetAt(i);
            if (!route->HasPointFileToWrite() ||
                (!databases.renewObjectFiles && platform::FindIgnoringCase(route->m_filePath)))
                continue;
            writes.Add(route->m_filePath, [route](const std::string& to) { return route->WritePointFileTo(to); });
            writes.Add(route->GetPropertiesPath(),
                       [route](const std::string& to) { return route->WritePropertiesTo(to); });
        }
    }
    if (const CBoundaryList* list = databases.boundaries) {
        for (int i = 0; i < list->GetSize(); ++i) {
            const CBoundary* boundary = list->GetAt(i);
            if (boundary->m_fileTitle.empty())
                return failed(CBoundary::GetMarksPath(boundary->m_fileTitle));
            if (!boundary->HasMarkFileToWrite() ||
                (!databases.renewObjectFiles && platform::FindIgnoringCase(CBoundary::GetMarksPath(boundary->m_fileTitle))))
                continue;
            writes.Add(CBoundary::GetMarksPath(boundary->m_fileTitle),
                       [boundary](const std::string& to) { return boundary->WriteMarkFileTo(to); });
            writes.Add(boundary->GetPropertiesPath(),
                       [boundary](const std::string& to) { return boundary->WritePropertiesTo(to); });
        }
    }
    // Without a name a database would be a file named only by its extension.
    if (const CWaypointList* list = databases.waypoints) {
        if (list->m_databaseName.empty())
            return failed(list->GetDatabasePath());
        AddListWrite(writes, *list);
    }
    if (const CRouteList* list = databases.routes;
        list && !(list->m_databaseName.empty() && databases.unnamedRouteListUnwritten)) {
        if (list->m_databaseName.empty())
            return failed(list->GetDatabasePath());
        AddListWrite(writes, *list);
    }
    if (const CBoundaryList* list = databases.boundaries) {
        if (list->m_databaseName.empty())
            return failed(list->GetDatabasePath());
        AddListWrite(writes, *list);
    }

    if (writes.All().empty())
        return SaveOutcome::kWritten;
    // An import only adds: it drops no file, not even one a list it writes over named before.
    // An object file may belong to several databases, and the file a list no longer names is
    // the user's to delete, as deleting a database deletes only its list. A load that replaces
    // the database of its file's name, as the user answered, is the one exception below.
    ImportJournal journal(LibraryImportKind());
    std::vector<std::string> places;
    for (const StagedWrite& write : writes.All())
        places.push_back(write.place);
    // A database replaced by a load named after its file leaves none of its objects behind.
    if (databases.replacesTheDatabaseOfItsName) {
        std::vector<std::string> dropped;
        if (const CWaypointList* list = databases.waypoints)
            AddFilesLeftBehind(*list, "WPL", GetWaypointsFolder(), dropped);
        if (const CRouteList* list = databases.routes; list && !list->m_databaseName.empty())
            AddFilesLeftBehind(*list, "RFL", GetRoutesFolder(), dropped);
        if (const CBoundaryList* list = databases.boundaries)
            AddFilesLeftBehind(*list, "BDL", GetBoundariesFolder(), dropped);
        std::erase_if(dropped, [&places](const std::string& file) {
            return std::any_of(places.begin(), places.end(), [&file](const std::string& place) {
                return EqualsNoCase(place, file);
            });
        });
        journal.SetDropped(std::move(dropped));
    }
    const std::vector<std::string> staged = journal.StageAll(places);
    if (staged.size() != places.size())
        return failed(ImportedDatabasePath(databases));
    for (std::size_t i = 0; i < staged.size(); ++i) {
        ImportStep();
        const SaveOutcome outcome = writes.All()[i].write(staged[i]);
        if (outcome != SaveOutcome::kWritten)
            // Said by the place's name, which keeps what it held; the journal takes every
            // staged file away again.
            return failed(writes.All()[i].place, outcome);
    }
    std::string failedPlace;
    if (!journal.PutInPlace(failedPlace))
        return failed(failedPlace);
    // The route and boundary lists' settings go with their databases, as their writers do.
    if (const CRouteList* list = databases.routes; list && !list->m_databaseName.empty())
        list->SaveSettings();
    if (const CBoundaryList* list = databases.boundaries)
        list->SaveSettings();
    return SaveOutcome::kWritten;
}

}  // namespace tessaly
