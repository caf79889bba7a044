#include "libs/tessaly/WaypointExports.h"

#include <cstdio>
#include <memory>

#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf8Text.h"
#include "libs/tessaly/DatabaseChoice.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/OpenFileDialog.h"
#include "outside/gridlane/Gridlane.h"
#include "outside/notifex/Notifex.h"
#include "outside/zadov/Zadov.h"
#include "platform/Files.h"

namespace tessaly {

namespace {

constexpr const char* kDatabaseExtension = "WPL";

std::vector<std::string> DatabaseTitles()
{
    return ListFolderTitles(GetWaypointsFolder(), kDatabaseExtension);
}

std::string DatabasePath(const std::string& name)
{
    return GetWaypointsFolder() + name + "." + kDatabaseExtension;
}

// Makes `name` the list's database, read from its file (empty when there is none).
void SwitchDatabase(CWaypointList& list, const std::string& name)
{
    list.m_databaseName = name;
    list.m_activeWaypoint = -1;
    list.ReadDatabase();
}

std::string OverwriteQuestion(const std::string& name)
{
    return FileNameAsText(name) + " already Exists do you wish to overwrite";
}

}  // namespace

bool NewWaypointDatabase(CWaypointList* list)
{
    if (!list)
        return false;
    std::string name = CWaypointList::MakeNewDatabaseName();
    if (!AskTypedFileName("Waypoint Database File", name))
        return false;
    if (const auto existing = platform::FindIgnoringCase(DatabasePath(name))) {
        if (GetYNC("Waypoint database already exists\nare you sure you want to overwrite?", nullptr,
                   notifex::kQuestionStyle) != notifex::kYes)
            return false;
        std::remove(existing->c_str());
        list->RemoveAll();
    }
    SwitchDatabase(*list, name);
    return true;
}

bool OpenWaypointDatabase(CWaypointList* list)
{
    return list && OpenChosenDatabase(*list, DatabaseTitles(), "Select Waypoint Database to Open", SwitchDatabase);
}

bool CloseWaypointDataBase(CWaypointList* list)
{
    return list && CloseListDatabase(*list, SwitchDatabase);
}

bool SaveWaypointListAs(const std::string& name, CWaypointList& list)
{
    if (ContainsNoCase(DatabaseTitles(), name) && GetYN(OverwriteQuestion(name), nullptr, notifex::kQuestionStyle) != notifex::kYes)
        return false;
    return SaidUnlessWritten(list.SaveAs(name), list.GetDatabasePath());
}

bool SaveWaypointDatabaseAs(CWaypointList* list)
{
    return list && SaveWaypointListAs(CWaypointList::MakeNewDatabaseName(), *list);
}

bool DeleteWaypointDatabase()
{
    const std::vector<std::string> titles = DatabaseTitles();
    std::vector<int> chosen;
    if (!DoListSelect("Select Waypoint Database to Delete", titles, chosen, true) || chosen.empty())
        return false;
    const std::string& title = titles[static_cast<std::size_t>(chosen.front())];
    const auto existing = platform::FindIgnoringCase(DatabasePath(title));
    if (!existing)
        return false;
    if (GetYN("Are you sure you want to DELETE " + title + "?", nullptr, notifex::kQuestionStyle) != notifex::kYes)
        return false;
    return std::remove(existing->c_str()) == 0;
}

bool ExportToCSV(CWaypointList* list)
{
    if (list && list->ExportToCSV()) {
        InformationBox("Export to CSV", "CSV Data\n\nWritten to " + GetFileBaseName(list->GetCsvPath()) +
                                            ".CSV\n\nin Folder " + GetMyOutputFolder());
        return true;
    }
    ErrorMessage("No Data to Export", nullptr, notifex::kErrorStyle);
    return false;
}

void ReadWaypointWPTFile()
{
    CWaypointList imported;
    imported.LoadSettings();
    OpenFileRequest request;
    request.filter = "Keelora Waypoint File (*.wpt)|*.wpt||";
    request.defaultExtension = "*.WPT";
    std::string path;
    if (!AskOpenFileName(request, path))
        return;
    std::string folder, title, extension;
    SplitFilePath(path, folder, title, extension);
    const std::string fileTitle = extension.empty() ? title : title + "." + extension;
    const std::string name = CleanTypedName(GetFileBaseName(path));
    if (name.empty()) {
        ErrorMessage("No Waypoints found in " + fileTitle, nullptr, notifex::kErrorStyle);
        return;
    }
    // Asked before anything is read: the import writes a waypoint file for every record, and
    // a declined overwrite must leave the folder as it was.
    if (ContainsNoCase(DatabaseTitles(), name) &&
        GetYN(OverwriteQuestion(name), nullptr, notifex::kQuestionStyle) != notifex::kYes)
        return;
    WholeRead read = WholeRead::Read;
    const int count = imported.ReadLegacyFile(path, &read);
    // A file refused for its size has been named by its refusal: no second box calls it empty.
    if (read == WholeRead::Refused)
        return;
    if (count <= 0) {
        ErrorMessage("No Waypoints found in " + fileTitle, nullptr, notifex::kErrorStyle);
        return;
    }
    // The settings now name the imported database: the old active index named another one's
    // waypoint.
    imported.m_activeWaypoint = -1;
    imported.m_databaseName = platform::SafeFileNameComponent(name);
    // All or nothing: the database and every waypoint's file are measured before any is
    // written; a refusal or failure is said, and nothing is reported found.
    if (WriteImport({.waypoints = &imported}) != SaveOutcome::kWritten)
        return;
    imported.SaveSettings();
    MyMessageBox("Waypoints Found", std::to_string(count) + " Waypoints found in " + fileTitle, nullptr, 0);
}

}  // namespace tessaly
