#pragma once
// The database commands that the Routes, Waypoints and Boundaries menus share (new, open,
// close, save, save as, delete, export, import), the route CSV export and the enable and text
// rules of those menus' items. No widgets: every question goes through Notifex, Zadov and
// Gridlane, the file dialogs and the frame's work through hooks, so the commands run headless
// with scripted answers.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandRules.h"

class CBoundaryList;
class CRouteList;
class CWaypointList;
class QWidget;
namespace routes {
struct ImportReport;
}

namespace dbcommands {

enum class Kind { Routes, Waypoints, Boundaries };

// The texts and values in which the three kinds differ.
struct KindTexts {
    const char* extension;        // "RTE"
    const char* word;             // "route": in the questions
    const char* kindWord;         // "Routes": in the success messages
    const char* newTitle;         // "New Route Database"
    const char* openTitle;
    const char* saveAsTitle;
    const char* deleteTitle;
    const char* alternativeTitle; // the import's prompt for another name
    const char* noValidText;      // "No Valid Routes Database"
};
const KindTexts& TextsOf(Kind kind);

// The items of a kind's menu, in menu order.
enum class Item { New, Open, Close, Save, SaveAs, Delete, View, Export, Import, ImportCsv, ExportCsv };
inline constexpr Item kItems[] = {Item::New,    Item::Open,   Item::Close,  Item::Save,      Item::SaveAs,   Item::Delete,
                                  Item::View,   Item::Export, Item::Import, Item::ImportCsv, Item::ExportCsv};
// The command number of an item of a kind; Item of a command number (false when it is none).
int CommandOf(Kind kind, Item item);
bool ItemOf(int command, Kind& kind, Item& item);
// The menu text of an item (View's changes with the database).
const char* MenuTextOf(Item item);

// The state of an item for the open database's name and object count.
menurules::ItemState ItemRule(Kind kind, Item item, const std::string& openName, int objects);

// One open database of a kind as the commands see it.
class Database {
public:
    virtual ~Database() = default;
    virtual Kind GetKind() const = 0;
    virtual std::string Name() const = 0;
    virtual int Count() const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual void Empty() = 0;
    // Without a path the database file of the name; with one the text import or export.
    virtual int Read(const char* path) = 0;
    [[nodiscard]] virtual int Write(const char* path) const = 0;
    // Reads into a fresh list (without a path the database file of `name`, with one the text
    // import of that file) and gives the read's result. Only a complete read (1) replaces the
    // open database: when `written` is given the fresh list must first be written as the
    // database `name` (its result in *written, nothing replaced unless 1; 0 when the read gave
    // no objects, so that an empty import never deletes a database); then `replacing`
    // runs (the vessel lets go of the objects about to go), the list takes the fresh objects and
    // the name. Any failure leaves the open database, its objects and its name as they were.
    // `report`, when given with a path, says what the text import made of the file's records.
    virtual int ReadReplacing(const std::string& name, const char* path, int* written,
                              const std::function<void()>& replacing, routes::ImportReport* report = nullptr) = 0;
    // The database folder, with its separator, and the next free default name.
    virtual std::string Folder() const = 0;
    virtual std::string DefaultName() const = 0;
};
std::unique_ptr<Database> MakeDatabase(CRouteList& list);
std::unique_ptr<Database> MakeDatabase(CWaypointList& list);
std::unique_ptr<Database> MakeDatabase(CBoundaryList& list);

// The file of a database name of the kind, and the titles of the kind's database files
// (sorted ignoring letter case, extension matched without regard to it).
std::string DatabaseFileOf(const Database& db, const std::string& name);
std::vector<std::string> ListDatabases(const Database& db);

// What the commands ask of the main frame. Empty hooks do nothing.
struct Hooks {
    std::function<void()> cancelTool;          // end the active chart view's mouse tool
    std::function<void()> redraw;              // redraw every chart view
    std::function<void()> clearActiveObject;   // the kind's active route or waypoint
    std::function<void()> beforeImport;        // extra work before an import replaces the list
    std::function<void(bool)> busy;            // the wait cursor on (true) and off around file work
    // The export and import file dialogs: true with the chosen path.
    std::function<bool(const std::string& initialName, std::string& path)> chooseExportFile;
    std::function<bool(std::string& path)> chooseImportFile;
    QWidget* parent = nullptr;
};

// The commands. Each returns true when it changed the list or its name.
bool NewDatabase(Database& db, const Hooks& hooks);
bool OpenDatabase(Database& db, const Hooks& hooks);
bool CloseDatabase(Database& db, const Hooks& hooks);
bool SaveDatabase(Database& db, const Hooks& hooks);
bool SaveDatabaseAs(Database& db, const Hooks& hooks);
bool DeleteDatabases(Database& db, const Hooks& hooks);
bool ExportDatabase(Database& db, const Hooks& hooks);
bool ImportDatabase(Database& db, const Hooks& hooks);

// Before the tool bar adds an object: true when the kind's database is open or the user
// opened one (read) or named a new one (nothing emptied or written), or went on without one.
// With no database files the name of a new one is asked at once.
bool EnsureDatabaseOpen(Database& db, const Hooks& hooks);

// The text Delete asks with for the chosen names.
std::string DeleteQuestion(Kind kind, const std::vector<std::string>& chosen, const std::string& openName);

// The database name an imported file gives: its title (the name without folder and last
// extension) made a safe file-name component; "Imported" for a file without a usable title.
std::string ImportedDatabaseName(const std::string& path);

// The route CSV export: one "<output folder><open name>_<route name>.CSV" per route (the name
// made a safe file-name component), one line per route point. Reports the result as a box;
// true when every file was written. Nothing for an empty list.
bool ExportRoutesToCsv(const CRouteList& list, const std::string& outputFolder, std::vector<std::string>* written = nullptr);

}  // namespace dbcommands
