#include "app/DatabaseCommands.h"
#include "foundation/CsvFileLimit.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/FileHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf8Text.h"
#include "outside/gridlane/Gridlane.h"
#include "outside/notifex/Notifex.h"
#include "outside/zadov/Zadov.h"
#include "platform/Files.h"
#include "routes/BoundaryFile.h"
#include "routes/BoundaryList.h"
#include "routes/DatabaseSaves.h"
#include "routes/DatabaseSettings.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"
#include "routes/TextExport.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"

namespace dbcommands {
namespace {

constexpr unsigned kInformationIcon = 0x40;
constexpr unsigned kExclamationIcon = 0x30;
constexpr int kCannotReplace = -13;

constexpr KindTexts kTexts[] = {
    {"RTE", "route", "Routes", "New Route Database", "Select Route Database To Open", "Save Route Database As",
     "Select Route Database(s) To Delete", "Enter an alternative route database name", "No Valid Routes Database"},
    {"WPT", "waypoint", "Waypoints", "New Waypoint Database", "Select Waypoint Database To Open",
     "Save Waypoint Database As", "Select Waypoint Database(s) To Delete",
     "Enter an alternative waypoint database name", "No Valid Waypoint Database"},
    {"BDY", "boundary", "Boundaries", "New Boundary Database", "Select Boundary Database To Open",
     "Save Boundary Database As", "Select Boundary Database(s) To Delete",
     "Enter an alternative boundary database name", "No Valid Boundary Database"},
};

// Command numbers by kind, in the order of kItems.
constexpr int kCommands[3][11] = {
    {32815, 32816, 32817, 32818, 32819, 32820, 32814, 32885, 32884, 33052, 33049},
    {32889, 32890, 32891, 32892, 32893, 32894, 32888, 32898, 32897, 33051, 33050},
    {32782, 32783, 32784, 32785, 32786, 32787, 32781, 32886, 32887, 33068, 33070},
};

constexpr const char* kMenuTexts[] = {"New Database",    "Open Database",   "Close Database", "Save Database",
                                      "Save As...",      "Delete Database", "View Database",  "Export Database",
                                      "Import Database", "Import From CSV", "Export To CSV"};

void Run(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// The wait cursor for as long as a read, write or deletion runs.
class Busy {
public:
    explicit Busy(const Hooks& hooks) : hooks_(hooks)
    {
        if (hooks_.busy)
            hooks_.busy(true);
    }
    ~Busy()
    {
        if (hooks_.busy)
            hooks_.busy(false);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    const Hooks& hooks_;
};

// A database's name is its file's title, as the file system holds it; in a text it reads as the
// program's Windows-1252.
std::string Quoted(const std::string& name) { return "\"" + FileNameAsText(name) + "\""; }

bool FileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// -13 when an existing file stays.
bool RemoveFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::remove(path, error) || !FileExists(path);
}

// The text import of each kind, saying what it made of the file's records.
int ImportText(CRouteList& list, const char* path, routes::ImportReport* report)
{
    return CRouteFile().ImportText(path, list, report);
}
int ImportText(CWaypointList& list, const char* path, routes::ImportReport* report)
{
    return CWaypointFile().ImportText(path, list, report);
}
int ImportText(CBoundaryList& list, const char* path, routes::ImportReport* report)
{
    return CBoundaryFile().ImportText(path, list, report);
}

// A name typed by the user or taken from a file names a file in the database folder: one safe
// file-name component, so that the list, the file and the database list agree.
std::string CleanName(const std::string& name) { return platform::SafeFileNameComponent(name); }

// Asks for a database name under `title`, proposing `name`: false when the user gave none;
// otherwise the text typed (Windows-1252) as the file name it names.
bool AskName(std::string_view title, std::string& name, QWidget* parent)
{
    std::string text = FileNameAsText(name);
    if (DoGetFileName(title, text, parent) != 1)
        return false;
    name = CleanName(TextAsFileName(text));
    return true;
}

template <class List>
class ListDatabase final : public Database {
public:
    ListDatabase(List& list, Kind kind, std::string (*folder)(), void (*makeName)(std::string&))
        : list_(list), kind_(kind), folder_(folder), makeName_(makeName)
    {
    }
    Kind GetKind() const override { return kind_; }
    std::string Name() const override { return list_.name; }
    int Count() const override { return list_.GetCount(); }
    void SetName(const std::string& name) override { list_.SetFileName(name); }
    void Empty() override { list_.RemoveAll(); }
    int Read(const char* path) override { return list_.Read(path); }
    int Write(const char* path) const override { return list_.Write(path); }
    int ReadReplacing(const std::string& name, const char* path, int* written, const std::function<void()>& replacing,
                      routes::ImportReport* report) override
    {
        List fresh;
        fresh.name = name;
        const int result = path ? ImportText(fresh, path, report) : fresh.Read(nullptr);
        if (result != 1)
            return result;
        if (written) {
            // An import of no objects would write an empty database, which deletes the file
            // it was to replace: 0, nothing written.
            if (fresh.GetCount() == 0) {
                *written = 0;
                return result;
            }
            *written = fresh.Write(nullptr);
            if (*written != 1)
                return result;
        }
        Run(replacing);
        list_.ReplaceAll(std::move(fresh));
        list_.SetFileName(name);
        return result;
    }
    std::string Folder() const override { return folder_(); }
    std::string DefaultName() const override
    {
        std::string name;
        makeName_(name);
        return name;
    }

private:
    List& list_;
    Kind kind_;
    std::string (*folder_)();
    void (*makeName_)(std::string&);
};

}  // namespace

const KindTexts& TextsOf(Kind kind) { return kTexts[static_cast<int>(kind)]; }

int CommandOf(Kind kind, Item item) { return kCommands[static_cast<int>(kind)][static_cast<int>(item)]; }

bool ItemOf(int command, Kind& kind, Item& item)
{
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 11; ++i)
            if (kCommands[k][i] == command) {
                kind = static_cast<Kind>(k);
                item = static_cast<Item>(i);
                return true;
            }
    return false;
}

const char* MenuTextOf(Item item) { return kMenuTexts[static_cast<int>(item)]; }

menurules::ItemState ItemRule(Kind kind, Item item, const std::string& openName, int objects)
{
    const bool open = !openName.empty(), any = objects > 0;
    menurules::ItemState state;
    switch (item) {
    case Item::New:
    case Item::Open:
    case Item::Import:
        break;
    case Item::Close:
    case Item::Delete:
    case Item::ImportCsv:
        state.enabled = open;
        break;
    case Item::Save:
    case Item::SaveAs:
        state.enabled = open && any;
        break;
    case Item::Export:
        state.enabled = any && (open || kind != Kind::Waypoints);
        break;
    case Item::ExportCsv:
        state.enabled = any && (open || kind != Kind::Boundaries);
        break;
    case Item::View:
        // An open database that holds nothing yet is still a valid one: it is named, with
        // nothing to view.
        state.enabled = open && any;
        state.text = open ? "View " + openName + " Database" : TextsOf(kind).noValidText;
        break;
    }
    return state;
}

std::unique_ptr<Database> MakeDatabase(CRouteList& list)
{
    return std::make_unique<ListDatabase<CRouteList>>(list, Kind::Routes, &GetRouteDatabaseFolder, &MakeRouteDatabaseName);
}

std::unique_ptr<Database> MakeDatabase(CWaypointList& list)
{
    return std::make_unique<ListDatabase<CWaypointList>>(list, Kind::Waypoints, &GetWaypointDatabaseFolder,
                                                         &MakeWaypointDatabaseName);
}

std::unique_ptr<Database> MakeDatabase(CBoundaryList& list)
{
    return std::make_unique<ListDatabase<CBoundaryList>>(list, Kind::Boundaries, &GetBoundaryFolder,
                                                         &MakeBoundaryDatabaseName);
}

std::string DatabaseFileOf(const Database& db, const std::string& name)
{
    return DatabaseFilePath(db.Folder(), name, TextsOf(db.GetKind()).extension);
}

std::vector<std::string> ListDatabases(const Database& db)
{
    std::vector<std::string> titles;
    ListFolderFiles(db.Folder(), TextsOf(db.GetKind()).extension, titles);
    return titles;
}

namespace {

// The database on disk that `name` names, as the lists find databases (ignoring letter case,
// as on the Windows media the files travel on): its name as spelled there, the exact spelling
// first; empty when there is none. A database written under another spelling beside it would
// be a second one of the same name in every list.
std::string NameOnDisk(const Database& db, const std::string& name)
{
    const std::string wanted = CleanName(name);
    std::string found;
    for (const std::string& title : ListDatabases(db)) {
        if (!EqualsNoCase(title, wanted) || !FileExists(DatabaseFileOf(db, title)))
            continue;
        if (title == wanted)
            return title;
        if (found.empty())
            found = title;
    }
    return found;
}

// Asks the name of a new database, proposing the default one, until the user enters a name no
// file has or agrees to overwrite the file of that name (which is then deleted, so that the
// new database never takes over what the file held). False when the user gives up or the
// file cannot be deleted (said).
bool AskNewDatabaseName(Database& db, const Hooks& hooks, std::string& name)
{
    const KindTexts& texts = TextsOf(db.GetKind());
    for (;;) {
        name = db.DefaultName();
        if (!AskName(texts.newTitle, name, hooks.parent))
            return false;
        const std::string existing = NameOnDisk(db, name);
        if (existing.empty())
            return true;
        // The question and the file it deletes are the database's as spelled on disk.
        name = existing;
        const std::string path = DatabaseFileOf(db, name);
        const std::string question =
            name == db.Name() ? Quoted(name) + " - Is the active " + texts.word + " database.\nAre you sure you want to overwrite the active " +
                                    texts.word + " database?"
                              : "A database with the name - " + Quoted(name) +
                                    " already exists.\nAre you sure you want to overwrite the existing database?";
        const int answer = GetYNC(question, hooks.parent);
        if (answer == notifex::kNo)
            continue;
        if (answer != notifex::kYes)
            return false;
        if (!RemoveFile(path)) {
            FileErrorMessage(kCannotReplace, name, hooks.parent);
            return false;
        }
        return true;
    }
}

}  // namespace

bool NewDatabase(Database& db, const Hooks& hooks)
{
    Run(hooks.cancelTool);
    std::string name;
    if (!AskNewDatabaseName(db, hooks, name))
        return false;
    Run(hooks.clearActiveObject);
    db.Empty();
    db.SetName(name);
    Run(hooks.redraw);
    return true;
}

bool OpenDatabase(Database& db, const Hooks& hooks)
{
    Run(hooks.cancelTool);
    const std::vector<std::string> titles = ListDatabases(db);
    std::vector<int> chosen;
    if (!DoListSelect(TextsOf(db.GetKind()).openTitle, titles, chosen, true, hooks.parent) || chosen.empty())
        return false;
    const std::string name = titles.at(static_cast<std::size_t>(chosen.front()));
    if (name == db.Name()) {
        UserMessage("Database: " + Quoted(name) + " is already open.", hooks.parent);
        return false;
    }
    int result = 0;
    {
        Busy busy(hooks);
        result = db.ReadReplacing(name, nullptr, nullptr, hooks.clearActiveObject);
    }
    // A database that cannot be read is not opened: the one open before stays open under its
    // own name, so that no later save writes a part of the damaged file over it.
    if (result != 1)
        FileErrorMessage(result, name, hooks.parent);
    Run(hooks.redraw);
    return result == 1;
}

bool CloseDatabase(Database& db, const Hooks& hooks)
{
    Run(hooks.cancelTool);
    Run(hooks.clearActiveObject);
    db.Empty();
    db.SetName("");
    Run(hooks.redraw);
    return true;
}

namespace {

// Writes the database of `name` (`write`, the writer's result) and says a write that failed
// by its file and why; a refusal was said by its writer. The writer's result.
int WriteSaying(const Database& db, const std::string& name, const std::function<int()>& write,
                std::string_view then, QWidget* parent)
{
    const std::string path = DatabaseFileOf(db, name);
    std::string reason;
    const int result = WriteNotingReason(path, write, reason);
    if (!reason.empty())
        SayDatabaseNotWritten(std::string(TextsOf(db.GetKind()).word) + " database", path, reason, then, parent);
    else if (result < 0)
        FileErrorMessage(result, name, parent);
    return result;
}

}  // namespace

bool SaveDatabase(Database& db, const Hooks& hooks)
{
    Run(hooks.cancelTool);
    static_cast<void>(WriteSaying(  // a failure is said; the command reports nothing either way
        db, db.Name(),
        [&] {
            Busy busy(hooks);
            return db.Write(nullptr);
        },
        "The objects stay in the list for this run; Save As can write them elsewhere.", hooks.parent));
    return false;
}

bool SaveDatabaseAs(Database& db, const Hooks& hooks)
{
    Run(hooks.cancelTool);
    const std::string old = db.Name();
    std::string name;
    for (;;) {
        name = old;
        if (!AskName(TextsOf(db.GetKind()).saveAsTitle, name, hooks.parent))
            return false;
        const std::string existing = NameOnDisk(db, name);
        if (existing.empty())
            break;
        name = existing;  // asked about, and written over, as spelled on disk
        const int answer = GetYNC("A database with the name - " + Quoted(name) +
                                      " already exists.\nAre you sure you want to overwrite the existing database?",
                                  hooks.parent);
        if (answer == notifex::kNo)
            continue;
        if (answer != notifex::kYes)
            return false;
        // The existing file is not deleted first: the save replaces it only once the new file
        // is complete, so a failed save leaves it as it was.
        break;
    }
    db.SetName(name);
    std::string reason;
    const int result = WriteNotingReason(DatabaseFileOf(db, name), [&db] { return db.Write(nullptr); }, reason);
    if (result == 1) {
        db.SetName(name);
        return true;
    }
    db.SetName(old);
    if (!reason.empty())
        SayDatabaseNotWritten(std::string(TextsOf(db.GetKind()).word) + " database", DatabaseFileOf(db, name), reason,
                              "The database keeps its name " + Quoted(old) + ".", hooks.parent);
    else
        FileErrorMessage(result, name, hooks.parent);
    return false;
}

bool EnsureDatabaseOpen(Database& db, const Hooks& hooks)
{
    if (!db.Name().empty())
        return true;
    const KindTexts& texts = TextsOf(db.GetKind());
    const std::vector<std::string> titles = ListDatabases(db);
    static const char* const kKindNames[] = {"Route", "Waypoint", "Boundary"};
    const int answer = titles.empty() ? notifex::kNo
                                      : DoConfirmDatabaseOpen(std::string("No ") + kKindNames[static_cast<int>(db.GetKind())] +
                                                              " database open");
    if (answer == notifex::kYes) {
        std::vector<int> chosen;
        if (!DoListSelect(texts.openTitle, titles, chosen, true, hooks.parent) || chosen.empty())
            return false;
        const std::string name = titles.at(static_cast<std::size_t>(chosen.front()));
        int result = 0;
        {
            Busy busy(hooks);
            result = db.ReadReplacing(name, nullptr, nullptr, hooks.clearActiveObject);
        }
        if (result != 1) {
            FileErrorMessage(result, name, hooks.parent);
            return false;
        }
        return true;
    }
    if (answer == notifex::kNo) {
        // A name taken by a database on disk is asked about as New asks: the next object
        // added would otherwise write this list over it.
        std::string name;
        if (!AskNewDatabaseName(db, hooks, name))
            return false;
        db.SetName(name);
        return true;
    }
    return answer != notifex::kCancel;
}

std::string DeleteQuestion(Kind kind, const std::vector<std::string>& chosen, const std::string& openName)
{
    const std::string word = TextsOf(kind).word;
    if (chosen.size() == 1) {
        if (!openName.empty() && chosen.front() == openName)
            return FileNameAsText(chosen.front()) + " is the active " + word + " database.\nAre you sure you want to delete this database?";
        return "Are you sure you want to delete the database " + FileNameAsText(chosen.front()) + "?";
    }
    const bool openAmong = !openName.empty() && std::find(chosen.begin(), chosen.end(), openName) != chosen.end();
    std::string text = openAmong ? "The list includes the active " + word + " database - " + FileNameAsText(openName) +
                                       ".\nAre you sure you want to delete the following databases?\n\n"
                                 : "Are you sure you want to delete the following databases?\n\n";
    for (const std::string& name : chosen)
        text += " - " + FileNameAsText(name) + "\n";
    return text;
}

bool DeleteDatabases(Database& db, const Hooks& hooks)
{
    Run(hooks.cancelTool);
    const std::vector<std::string> titles = ListDatabases(db);
    std::vector<int> indices;
    if (!DoListSelect(TextsOf(db.GetKind()).deleteTitle, titles, indices, false, hooks.parent) || indices.empty())
        return false;
    std::vector<std::string> chosen;
    for (int i : indices)
        chosen.push_back(titles.at(static_cast<std::size_t>(i)));
    const std::string open = db.Name();
    if (GetYN(DeleteQuestion(db.GetKind(), chosen, open), hooks.parent) != notifex::kYes)
        return false;
    Busy busy(hooks);
    bool openDeleted = false;
    for (const std::string& name : chosen) {
        RemoveFile(DatabaseFileOf(db, name));
        openDeleted = openDeleted || (!open.empty() && name == open);
    }
    if (openDeleted) {
        Run(hooks.clearActiveObject);
        db.SetName("");
        db.Empty();
        Run(hooks.redraw);
    }
    return openDeleted;
}

bool ExportDatabase(Database& db, const Hooks& hooks)
{
    Run(hooks.cancelTool);
    const KindTexts& texts = TextsOf(db.GetKind());
    const std::string initial = db.GetKind() == Kind::Waypoints ? "Exported " + db.Name() : db.Name();
    std::string path;
    if (!hooks.chooseExportFile || !hooks.chooseExportFile(initial, path))
        return false;
    int result = 0;
    {
        Busy busy(hooks);
        result = db.Write(path.c_str());
    }
    if (result == 1)
        MyMessageBox("Database Export",
                     std::string(texts.kindWord) + " Database Export Success!\nYour database has been successfully exported.",
                     hooks.parent, kInformationIcon);
    else
        FileErrorMessage(result, initial, hooks.parent);
    return false;
}

namespace {

std::string CountOf(std::size_t count, const std::string& one, const std::string& many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "2 records of the file could not be read (lines 5 and 9)": the records an import skipped and
// where they begin, the first ten of them.
std::string SkippedRecordsText(const routes::ImportReport& report)
{
    constexpr std::size_t kMostNamed = 10;
    const std::vector<int>& lines = report.skippedLines;
    std::vector<std::string> places;
    for (std::size_t i = 0; i < lines.size() && i < kMostNamed; ++i)
        places.push_back(lines[i] > 0 ? "line " + std::to_string(lines[i]) : "the end of the file");
    if (lines.size() > kMostNamed)
        places.push_back(CountOf(lines.size() - kMostNamed, "other", "others"));
    std::string where;
    for (std::size_t i = 0; i < places.size(); ++i)
        where += (i == 0 ? "" : i + 1 == places.size() ? " and " : ", ") + places[i];
    return CountOf(lines.size(), "record", "records") + " of the file could not be read (" + where + ")";
}

}  // namespace

std::string ImportedDatabaseName(const std::string& path)
{
    std::string title = path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
    const std::size_t dot = title.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        title.erase(dot);
    while (!title.empty() && (title.back() == ' ' || title.back() == '.'))
        title.pop_back();
    if (title.empty())
        return "Imported";
    return CleanName(title);
}

bool ImportDatabase(Database& db, const Hooks& hooks)
{
    Run(hooks.cancelTool);
    const KindTexts& texts = TextsOf(db.GetKind());
    std::string path;
    if (!hooks.chooseImportFile || !hooks.chooseImportFile(path))
        return false;
    std::string name = ImportedDatabaseName(path);
    for (std::string existing; !(existing = NameOnDisk(db, name)).empty();) {
        name = existing;  // asked about, and replaced, as spelled on disk
        const int answer = GetYNC(std::string("A ") + texts.word + " database with the name - " + Quoted(name) +
                                      " already exists.\nDo you want to replace the existing " + texts.word + " database?",
                                  hooks.parent);
        if (answer == notifex::kYes)
            break;
        if (answer != notifex::kNo)
            return false;
        name = db.DefaultName();
        if (!AskName(texts.alternativeTitle, name, hooks.parent))
            return false;
    }
    int result = 0, written = 0;
    std::string reason;
    routes::ImportReport report;
    {
        Busy busy(hooks);
        // The new database holds the file's objects only; they replace the open database only
        // when the file was read whole and the new database file was written.
        written = WriteNotingReason(
            DatabaseFileOf(db, name),
            [&] {
                result = db.ReadReplacing(
                    name, path.c_str(), &written,
                    [&hooks] {
                        Run(hooks.clearActiveObject);
                        Run(hooks.beforeImport);
                    },
                    &report);
                return written;
            },
            reason);
    }
    if (!reason.empty()) {
        SayDatabaseNotWritten(std::string(texts.word) + " database", DatabaseFileOf(db, name), reason, kNothingKept,
                              hooks.parent);
        return false;
    }
    std::string kinds = texts.kindWord;
    kinds[0] = static_cast<char>(kinds[0] - 'A' + 'a');
    const bool skipped = !report.skippedLines.empty();
    if (skipped && (result != 1 || written == 0)) {
        // Nothing was imported: a route file imports whole or not at all, and a file of which
        // no object read leaves the database as it was.
        ErrorMessage(path + "\n\n" + SkippedRecordsText(report) + ", so nothing was imported" +
                         (report.read > 0 ? "; the file's other " +
                                                CountOf(static_cast<std::size_t>(report.read), texts.word, kinds) +
                                                " read whole, and its " + kinds + " are imported all together or not at all."
                                          : "."),
                     hooks.parent);
        return false;
    }
    if (result == 1 && written == 0) {
        ErrorMessage(FileNameAsText(path) + "\n\nThe file holds no " + kinds + ": nothing was imported.", hooks.parent);
        return false;
    }
    if (result != 1 || written != 1) {
        FileErrorMessage(result != 1 ? result : written, name, hooks.parent);
        return false;
    }
    Run(hooks.redraw);
    if (skipped) {
        // What was read is the database now; what was not is said, never called a success.
        const std::size_t count = report.skippedLines.size();
        MyMessageBox("Database Import",
                     std::string(texts.kindWord) + " Database Import Incomplete!\n" + path + "\n\n" +
                         CountOf(static_cast<std::size_t>(report.read), texts.word, kinds) +
                         (report.read == 1 ? " was" : " were") + " imported into the database " + Quoted(name) + "; " +
                         SkippedRecordsText(report) + (count == 1 ? " and was" : " and were") + " left out.",
                     hooks.parent, kExclamationIcon);
        return true;
    }
    MyMessageBox("Database Import",
                 std::string(texts.kindWord) + " Database Import Success!\nYour database has been successfully imported.",
                 hooks.parent, kInformationIcon);
    return true;
}

bool ExportRoutesToCsv(const CRouteList& list, const std::string& outputFolder, std::vector<std::string>* written)
{
    if (list.GetCount() == 0)
        return false;
    bool allWritten = true, failed = false;
    for (int i = 1; i <= list.GetCount(); ++i) {
        const CRoute& route = *list.GetAt(i);
        // A route being drawn is written as far as it is placed: never the point that follows
        // the mouse, nor a route whose only point still does, as every other writer.
        if (!route.IsStored())
            continue;
        const std::string path = outputFolder + CleanName(list.name + "_" + route.name) + ".CSV";
        std::string bytes;
        for (int p = route.FirstStoredPoint(); p <= route.LastStoredPoint(); ++p) {
            const CWaypoint& point = *route.PlacedWaypoint(p);
            bytes += FormatPositionCsvLine(point.name, point.position);
        }
        bool refused = false;
        if (!SaveCsvFile(path, bytes, &refused)) {
            allWritten = false;
            failed = failed || !refused;
            continue;
        }
        if (written)
            written->push_back(path);
    }
    // A route refused for its size was said by its name; only a failed write is said here.
    if (allWritten)
        InformationBox("Export to CSV", FileNameAsText(list.name) + "_\xAB" "Route_Name\xBB.CSV\nWritten to\n" + outputFolder);
    else if (failed)
        ErrorMessage("Export Failed");
    return allWritten;
}

}  // namespace dbcommands
