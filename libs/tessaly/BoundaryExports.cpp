#include "libs/tessaly/BoundaryExports.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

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

constexpr const char* kDatabaseExtension = "BDL";
constexpr const char* kMarksExtension = "BDA";

std::vector<std::string> FolderTitles(const char* extension)
{
    return ListFolderTitles(GetBoundariesFolder(), extension);
}

std::string DatabasePath(const std::string& name)
{
    return GetBoundariesFolder() + name + "." + kDatabaseExtension;
}

// Writes the list as the database `name`, with every boundary's files when `withObjects`
// (an import: all or nothing). A database file of the name in another letter case is the one
// written over (the list's path finds it), so the folder never lists the database twice; it
// then takes the spelling the user gave. False, said already, when it was not written.
bool WriteAsDatabase(CBoundaryList& list, const std::string& name, bool withObjects = false)
{
    list.m_databaseName = name;
    const bool written = withObjects ? WriteImport({.boundaries = &list}) == SaveOutcome::kWritten
                                     : WrittenSaying(list);
    if (const std::string at = list.GetDatabasePath(); written && at != DatabasePath(name)) {
        std::error_code error;  // not renamed: the database keeps its old spelling, written all the same
        std::filesystem::rename(at, DatabasePath(name), error);
    }
    return written;
}

void SwitchDatabase(CBoundaryList& list, const std::string& name)
{
    list.m_databaseName = name;
    list.m_currentBoundary = -1;
    list.ReadDatabase();
}

}  // namespace

bool NewBoundaryDatabase(CBoundaryList* list)
{
    if (!list)
        return false;
    std::string name = FirstFreeName("BOUNDARY", 1, FolderTitles(kDatabaseExtension), true);
    if (!AskTypedFileName("Boundary Database File", name))
        return false;
    if (const auto existing = platform::FindIgnoringCase(DatabasePath(name))) {
        if (GetYNC("Boundary database " + FileNameAsText(name) + " already exists\nare you sure you want to overwrite?", nullptr,
                   notifex::kQuestionStyle) != notifex::kYes)
            return false;
        std::remove(existing->c_str());
        list->RemoveAll();
    }
    SwitchDatabase(*list, name);
    return true;
}

bool OpenBoundaryDatabase(CBoundaryList* list)
{
    return list && OpenChosenDatabase(*list, FolderTitles(kDatabaseExtension), "Select Boundary Database to Open", SwitchDatabase);
}

bool CloseBoundaryDatabase(CBoundaryList* list)
{
    return list && CloseListDatabase(*list, SwitchDatabase);
}

bool SaveBoundaryDatabaseAs(const char* name, CBoundaryList* list)
{
    if (!name || !list)
        return false;
    const std::string cleaned = CleanTypedName(name);
    if (cleaned.empty())
        return false;
    if (ContainsNoCase(FolderTitles(kDatabaseExtension), cleaned) &&
        GetYN(FileNameAsText(cleaned) + " already Exists do you wish to overwrite", nullptr, notifex::kQuestionStyle) != notifex::kYes)
        return false;
    return WriteAsDatabase(*list, cleaned);
}

void ReadDatabaseBDYFile()
{
    CBoundaryList imported;
    imported.LoadSettings();
    imported.m_currentBoundary = -1;
    OpenFileRequest request;
    request.filter = "Keelora Boundary File (*.bdy)|*.bdy||";
    request.defaultExtension = "*.BDY";
    std::string path;
    if (!AskOpenFileName(request, path))
        return;
    std::string folder, title, extension;
    SplitFilePath(path, folder, title, extension);
    const std::string fileTitle = extension.empty() ? title : title + "." + extension;
    const std::string name = CleanTypedName(GetFileBaseName(path));
    // Asked before anything is read: the import writes the files of every boundary it reads,
    // and a declined overwrite must leave the folder as it was.
    if (!name.empty() && ContainsNoCase(FolderTitles(kDatabaseExtension), name) &&
        GetYN(FileNameAsText(name) + " already Exists do you wish to overwrite", nullptr, notifex::kQuestionStyle) != notifex::kYes)
        return;
    WholeRead read = WholeRead::Read;
    const int count = name.empty() ? 0 : imported.ReadLegacyFile(path, &read);
    // A file refused for its size has been named by its refusal: no second box calls it empty.
    if (read == WholeRead::Refused) {
        imported.RemoveAll();
        return;
    }
    if (count <= 0) {
        ErrorMessage("No Boundaries found in " + fileTitle, nullptr, notifex::kErrorStyle);
        imported.RemoveAll();
        return;
    }
    if (!WriteAsDatabase(imported, name, true)) {
        imported.RemoveAll();
        return;
    }
    MyMessageBox("Boundaries Found", std::to_string(count) + " Boundaries found in " + fileTitle, nullptr, 0);
    imported.RemoveAll();
}

void AddBoundaryByMouse(CBoundaryList* list)
{
    if (!list)
        return;
    auto* boundary = new CBoundary;
    boundary->Reset();
    // Its mark has no position until the host places it, so its file is not written yet: the
    // name is kept free of the list's titles as well as of the folder's files.
    std::vector<std::string> titles = FolderTitles(kMarksExtension);
    for (int i = 0; i < list->GetSize(); ++i)
        titles.push_back(list->GetAt(i)->m_fileTitle);
    boundary->m_fileTitle = FirstFreeName("BOUNDARY", 1, titles, true);
    boundary->m_name = boundary->m_fileTitle;
    const int index = list->Add(boundary);
    WptDef mark;
    mark.Name = "BM" + std::to_string(boundary->GetSize() + 1);
    boundary->Add(mark);
    list->m_currentBoundary = index;
    boundary->m_currentMark = 0;
    WriteSaying(*boundary);
    WriteSaying(*list);
}

bool AppendBoundary(CBoundaryList* list)
{
    if (!list)
        return false;
    // Boundaries are known by their file titles: a boundary renamed, or imported under a title
    // made from its database's name, is still the same file and is not offered again.
    std::vector<std::string> titles;
    for (const std::string& title : FolderTitles(kMarksExtension)) {
        bool listed = false;
        for (int i = 0; i < list->GetSize() && !listed; ++i)
            listed = EqualsNoCase(list->GetAt(i)->m_fileTitle, title);
        if (!listed)
            titles.push_back(title);
    }
    if (titles.empty()) {
        ErrorMessage("No New Boundary Files to Append", nullptr, notifex::kErrorStyle);
        return false;
    }
    std::vector<int> chosen;
    if (!DoListSelect("Select Boundary files to append", titles, chosen, false) || chosen.empty())
        return false;
    for (const int index : chosen) {
        if (index < 0 || index >= static_cast<int>(titles.size()))
            continue;
        auto* boundary = new CBoundary;
        boundary->Open(titles[static_cast<std::size_t>(index)]);
        list->Add(boundary);
    }
    WriteSaying(*list);
    return true;
}

bool SaveBoundaryAs(CBoundaryList* list)
{
    if (!list)
        return false;
    for (;;) {
        std::string name = list->m_databaseName;
        if (!AskTypedFileName("Save Boundary Database As", name))
            return false;
        if (const auto existing = platform::FindIgnoringCase(DatabasePath(name))) {
            const int answer = GetYNC("Database with the name " + FileNameAsText(name) +
                                          " already exists\nare you sure you want to overwrite?",
                                      nullptr, notifex::kQuestionStyle);
            if (answer == notifex::kNo)
                continue;
            if (answer != notifex::kYes)
                return false;
            std::remove(existing->c_str());
        }
        list->m_databaseName = name;
        WriteSaying(*list);
        list->SaveSettings();
        return true;
    }
}

bool BoundaryListFilesAvailable()
{
    return !FolderTitles(kDatabaseExtension).empty();
}

bool DeleteBoundaryList(CBoundaryList* list)
{
    if (!list)
        return false;
    const std::vector<std::string> titles = FolderTitles(kDatabaseExtension);
    std::vector<int> chosen;
    if (!DoListSelect("Select Boundary files to delete", titles, chosen, false) || chosen.empty())
        return false;
    std::vector<std::string> doomed;
    for (const int index : chosen) {
        if (index >= 0 && index < static_cast<int>(titles.size()))
            doomed.push_back(titles[static_cast<std::size_t>(index)]);
    }
    if (doomed.empty())
        return false;
    std::string question;
    if (doomed.size() == 1) {
        question = "Are you sure you want to delete " + doomed.front();
    } else {
        question = "Are you sure you want to delete the following Databases ?\n";
        for (const std::string& title : doomed)
            question += " - " + title + "\n";
    }
    if (GetYN(question, nullptr, notifex::kQuestionStyle) != notifex::kYes)
        return false;
    for (const std::string& title : doomed) {
        if (const auto existing = platform::FindIgnoringCase(DatabasePath(title)))
            std::remove(existing->c_str());
        if (title == list->m_databaseName)
            list->RemoveAll();
    }
    WriteSaying(*list);
    return true;
}

}  // namespace tessaly
