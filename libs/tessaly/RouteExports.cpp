/*
 * Carries out the host's route database commands by asking the user, then changing the route list,
 * its files and its settings. Most commands run in the same order: check the pointer, ask, and
 * change something only after a positive answer, so a cancelled dialog leaves the list as it was.
 * File names are compared without regard to letter case, and an existing file is handled under its
 * spelling on disk. The list's active route is an index, so code that unlists a route or swaps the
 * database must adjust or reset it, and several commands then save the settings to keep the stored
 * index in step.
 */
#include "libs/tessaly/RouteExports.h"

#include <algorithm>
#include <cstdio>

#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf8Text.h"
#include "libs/tessaly/DatabaseChoice.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/LibraryText.h"
#include "libs/tessaly/OpenFileDialog.h"
#include "libs/tessaly/TextTrim.h"
#include "outside/gridlane/Gridlane.h"
#include "outside/notifex/Notifex.h"
#include "outside/zadov/Zadov.h"
#include "platform/Files.h"

namespace tessaly {

namespace {

constexpr const char* kNameTitle = "Route File";
constexpr const char* kChooseTitle = "Select Route Database to Open";
// NewRouteFile asks with these two texts as well, so "database" in them may refer to a single
// route file.
constexpr const char* kActiveOverwrite = "This is the active route database\nare you sure you want to overwrite?";
constexpr const char* kOverwrite = "Route database already exists\nare you sure you want to overwrite?";

std::string AlreadyOpenText(const std::string& name)
{
    return FileNameAsText(name) + " is already open";
}

// Unlists route `index` (deleting the object) and keeps the active index on the active route.
void UnlistRoute(CRouteList& list, int index)
{
    // The list owns its routes as heap objects. Detach hands the object back, so it has to be
    // deleted here.
    delete list.Detach(index);
    // The active index follows its route when the routes behind the removed one move up. With
    // route 2 active, removing 1 makes it 1, removing 3 leaves it at 2, and removing 2 itself
    // gives -1.
    if (list.m_activeRoute == index)
        list.m_activeRoute = -1;
    else if (list.m_activeRoute > index)
        --list.m_activeRoute;
}

// The properties file of a route file: the extension (from the last '.') replaced by "INI".
std::string PropertiesPathOf(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot before the last slash belongs to a folder name and not to an extension: "my.dir/One"
    // becomes "my.dir/One.INI", while "my.dir/One.RTA" has its extension replaced. Both slash
    // kinds count as separators.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ".INI";
    return path.substr(0, dot + 1) + "INI";
}

}  // namespace

bool NewRouteDatabase(CRouteList* list)
{
    if (!list)
        return false;
    std::string name = list->MakeNewDatabaseName();
    if (!AskTypedFileName(kNameTitle, name))
        return false;
    const std::string path = GetRoutesFolder() + name + ".RFL";
    // The search ignores case and returns the name as it is on disk. Typing "COAST" therefore
    // finds Coast.RFL, and the removal below deletes that file even where the file system tells
    // the two spellings apart.
    if (const auto existing = platform::FindIgnoringCase(path)) {
        const char* question = EqualsNoCase(name, list->m_databaseName) ? kActiveOverwrite : kOverwrite;
        // No and Cancel both end the command here, before the file or the list has been touched.
        if (GetYNC(question, nullptr, notifex::kQuestionStyle) != notifex::kYes)
            return false;
        std::remove(existing->c_str());
    }
    // RemoveAll empties the list while the route files stay on disk, so the routes can be added to
    // another database later.
    list->RemoveAll();
    list->m_databaseName = name;
    // The old active index named a route of the old database.
    list->m_activeRoute = -1;
    // Saved last, so that the settings hold the new name together with the reset index.
    list->SaveSettings();
    return true;
}

bool NewRouteFile(CRouteList* list)
{
    if (!list)
        return false;
    const std::string folder = GetRoutesFolder();
    std::vector<std::string> titles;
    const int count = ListFolderFiles(folder, "RTA", titles);
    // The search for a free name starts at the file count plus one, not at 1. With RT1, RT2 and
    // RT5 present the count is 3, so RT4 is proposed; with RT1 and Other it is RT3.
    std::string name = count <= 0 ? "RT1" : FirstFreeName("RT", count + 1, titles, false);
    if (!AskTypedFileName(kNameTitle, name))
        return false;
    const std::string path = folder + name + ".RTA";
    const auto existing = platform::FindIgnoringCase(path);
    if (!existing) {
        list->AddRoute(path);
        return true;
    }

    const char* question = list->IsActiveRouteFile(*existing) ? kActiveOverwrite : kOverwrite;
    if (GetYNC(question, nullptr, notifex::kQuestionStyle) != notifex::kYes)
        return false;
    // The old file has to go before AddRoute sees the path: a path without a file gives a fresh
    // one-point route, whereas an existing file would bring the old points back.
    std::remove(existing->c_str());
    for (int i = 0; i < list->GetSize(); ++i) {
        if (EqualsNoCase(list->GetAt(i)->m_filePath, *existing)) {
            // The old entry is taken out so that the path is not listed twice. Detaching shifts
            // the later indexes, and the loop stops right after it.
            UnlistRoute(*list, i);
            WriteSaying(*list);
            break;
        }
    }
    // Uses the spelling found on disk, not the typed one. The replaced route goes to the end of
    // the list: replacing B in A, B, C gives A, C, B.
    list->AddRoute(*existing);
    return true;
}

bool OpenRoutesDatabase(CRouteList* list)
{
    return list && OpenChosenDatabase(*list, ListFolderTitles(GetRoutesFolder(), "RFL"), kChooseTitle,
                                      [](CRouteList& routes, const std::string& name) {
                                          // The name is set before ReadDatabase runs, because the
                                          // list finds its database file by that name.
                                          routes.m_databaseName = name;
                                          // The old active index named a route of the old database.
                                          routes.m_activeRoute = -1;
                                          routes.ReadDatabase();
                                      });
}

bool AddRouteDatabase(CRouteList* list)
{
    if (!list)
        return false;
    const std::string folder = GetRoutesFolder();
    std::vector<std::string> entries;
    ListFolderFiles(folder, {}, entries);
    std::vector<std::string> names;
    // Two passes over the same listing put the RTA files ahead of the RTZ files while keeping the
    // listing's order within each group. The extension test ignores case, so "Solent.rtz" is
    // included.
    for (const char* extension : {"RTA", "RTZ"}) {
        for (const std::string& entry : entries) {
            if (EqualsNoCase(GetFileExtension(entry), extension))
                names.push_back(entry);
        }
    }
    std::vector<int> chosen;
    if (!DoListSelect(kChooseTitle, names, chosen, true) || chosen.empty())
        return false;
    // The chosen numbers index `names`, the filtered list shown to the user, and not `entries`.
    // The dialog allows one choice, so the first is the whole answer.
    const std::string& name = names[static_cast<std::size_t>(chosen.front())];
    const std::string path = folder + name;
    for (int i = 0; i < list->GetSize(); ++i) {
        if (EqualsNoCase(list->GetAt(i)->m_filePath, path)) {
            ErrorMessage(AlreadyOpenText(name), nullptr, notifex::kErrorStyle);
            return false;
        }
    }
    // AddRoute comes first because it brings the new path into the database file, and ReadDatabase
    // then loads the list again from that file.
    list->AddRoute(path);
    list->SaveSettings();
    list->ReadDatabase();
    return true;
}

bool CloseRoutesDatabase(CRouteList* list)
{
    if (!list)
        return false;
    if (list->GetSize() > 0) {
        list->RemoveAll();
        list->m_databaseName.clear();
        list->m_activeRoute = -1;
        list->SaveSettings();
        return true;
    }
    // A database can be open with a name and no routes. Its name is still cleared and saved, but
    // the result stays false because no routes were closed. With neither name nor routes, nothing
    // is written.
    if (!list->m_databaseName.empty()) {
        list->m_databaseName.clear();
        list->m_activeRoute = -1;
        list->SaveSettings();
    }
    return false;
}

void RemoveRoute(CRouteList* list, CUIntArray* indexes)
{
    if (!list || !indexes)
        return;
    // Highest index first, each once: removing one then never moves another chosen route,
    // whatever order the host listed them in.
    std::vector<unsigned int> order(indexes->begin(), indexes->end());
    std::sort(order.begin(), order.end(), std::greater<>());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    for (const unsigned int chosen : order) {
        if (chosen > static_cast<unsigned int>(list->GetSize()))
            continue;
        const int index = static_cast<int>(chosen);
        CRoute* route = list->GetAt(index);
        if (!route)
            continue;
        // Compared afresh for each route, because an earlier removal in this loop may have reset
        // the active index.
        const bool active = index == list->m_activeRoute;
        const std::string question = std::string(active ? "Delete ACTIVE Route" : "Delete Route") + " " +
                                     route->m_name +
                                     "\n\n\nYes - Permanently\n\nNo  - Remove from list\n\nCancel - Skip Delete\n\n";
        const int answer = GetYNC(question, nullptr, notifex::kQuestionStyle);
        // An answer other than Yes or No counts as Cancel and leaves this route alone; the loop
        // goes on to the next one.
        if (answer != notifex::kYes && answer != notifex::kNo)
            continue;
        // The files are deleted while the route object still exists, since UnlistRoute frees it
        // and its path with it.
        if (answer == notifex::kYes && !route->m_filePath.empty()) {
            std::remove(route->m_filePath.c_str());
            std::remove(PropertiesPathOf(route->m_filePath).c_str());
        }
        const std::int32_t before = list->m_activeRoute;
        UnlistRoute(*list, index);
        // The settings hold the active index but not the routes, so they are saved when that index
        // moved. With route 2 active, removing 3 saves nothing, and removing 1 then saves the new
        // index 1.
        if (list->m_activeRoute != before)
            list->SaveSettings();
    }
}

bool ExportToCSV(CRoute* route)
{
    // A null route and a failed export lead to the same message and to false.
    if (route && route->ExportPointsToCSV()) {
        // The file name shown comes from the path written and not from the route's name, because
        // the two can differ: "Solent/East" is written as Solent_East.CSV.
        const std::string text = "CSV Data\n\nWritten to " + GetFileBaseName(route->GetCsvPath()) +
                                 ".CSV\n\nin Folder " + GetMyOutputFolder();
        InformationBox("Export to CSV", text);
        return true;
    }
    ErrorMessage("No Data to Export", nullptr, notifex::kErrorStyle);
    return false;
}

bool LoadRTEFile(CRouteList* list)
{
    if (!list)
        return false;
    OpenFileRequest request;
    request.filter = "Keelora Route File (*.rte)|*.rte||";
    request.defaultExtension = "*.RTE";
    request.initialName = list->m_databaseName;
    std::string path;
    if (!AskOpenFileName(request, path))
        return false;
    // A successful import changes the list's name and active index, so the settings are saved
    // then; a failed one leaves the stored settings alone.
    const bool imported = list->ReadLegacyFile(path);
    if (imported)
        list->SaveSettings();
    return imported;
}

}  // namespace tessaly
