#pragma once
// Opening and closing a database of one of the library's lists (waypoints, routes, boundaries):
// the same questions and the same steps whatever the list holds. `switchTo(list, name)` makes
// `name` the list's database and reads it (an empty name leaves the list without one).

#include <string>
#include <vector>

#include "foundation/TextHelpers.h"
#include "foundation/Utf8Text.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "outside/gridlane/Gridlane.h"
#include "outside/notifex/Notifex.h"

namespace tessaly {

// The path of the database `name` of the list's kind.
template <class List>
std::string DatabasePathOf(List& list, const std::string& name)
{
    const std::string open = list.m_databaseName;
    list.m_databaseName = name;
    std::string path = list.GetDatabasePath();
    list.m_databaseName = open;
    return path;
}

// Asks which of `titles` to open under `caption`; false when nothing is chosen, the chosen
// one is open already (which is said) or its list is refused for its size (said by the refusal).
template <class List, class Switch>
bool OpenChosenDatabase(List& list, const std::vector<std::string>& titles, const char* caption, Switch switchTo)
{
    std::vector<int> chosen;
    if (!DoListSelect(caption, titles, chosen, true) || chosen.empty())
        return false;
    // The title as listed is the database's name: the extension is off already, and a load
    // names a database after its file with every dot of the file's title ("2024.06.15 Solent").
    const std::string& picked = titles[static_cast<std::size_t>(chosen.front())];
    if (EqualsNoCase(picked, list.m_databaseName)) {
        ErrorMessage(FileNameAsText(picked) + " is already open", nullptr, notifex::kErrorStyle);
        return false;
    }
    // A database whose list is refused for its size is not opened: the one open stays, with
    // everything loaded from it, and the refusal is all the user is told.
    if (DatabaseListRefused(DatabasePathOf(list, picked)))
        return false;
    switchTo(list, picked);
    list.SaveSettings();
    return true;
}

// Empties the list and leaves it without a database; false when it held nothing.
template <class List, class Switch>
bool CloseListDatabase(List& list, Switch switchTo)
{
    if (list.GetSize() == 0)
        return false;
    list.RemoveAll();
    switchTo(list, std::string());
    list.SaveSettings();
    return true;
}

}  // namespace tessaly
