/*
 * Shows one RTZ file's route in a route list and, once accepted, makes it the list's database. The
 * constructor and Load both go through Show, which changes the list in memory only; Load alone
 * marks the file as chosen, and without that mark Ok just falls back to Cancel.
 */
#include "libs/tessaly/RtzLoading.h"

#include "foundation/ConfigFile.h"
#include "foundation/FileHelpers.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryImport.h"

namespace tessaly {

namespace {
constexpr const char* kSettingsName = "RTZFile";
}

RtzLoading::RtzLoading(CRouteList* list) : m_list(list)
{
    if (m_list)
        m_list->RemoveAll();
    CConfigFile file;
    if (file.OpenForRead(kSettingsName)) {
        const std::string path = file.ReadText();
        if (!path.empty())
            Show(path);
    }
}

void RtzLoading::Load(const std::string& path)
{
    Show(path);
    m_chosen = true;
}

void RtzLoading::Show(const std::string& path)
{
    m_path = path;
    if (!m_list)
        return;
    m_list->RemoveAll();
    auto* route = new CRoute;
    // A route that opens but is not an RTZ one is deleted too, which leaves the list empty; after
    // Add the pointer must not be deleted here.
    if (route->Open(path) && route->IsRtzRoute())
        m_list->Add(route);
    else
        delete route;
}

std::string RtzLoading::BaseName() const
{
    return GetFileBaseName(m_path);
}

std::vector<std::vector<std::string>> RtzLoading::Rows() const
{
    std::vector<std::vector<std::string>> rows;
    // Testing m_list first makes a null list give no rows.
    for (int i = 0; m_list && i < m_list->GetSize(); ++i)
        rows.push_back({m_list->GetAt(i)->m_name, std::to_string(m_list->GetAt(i)->GetSize())});
    return rows;
}

bool RtzLoading::Ok()
{
    // The file shown as the dialog opened was not chosen: the open database stays as it is.
    if (!m_chosen) {
        Cancel();
        return true;
    }
    CConfigFile file;
    if (file.OpenForWrite(kSettingsName)) {
        file.WriteText("RTZ Path", m_path);
        SayUnlessWritten(file.Save(), file.GetFilePath());
    }
    if (!m_list)
        return true;
    // The old index named a route of the database being replaced.
    m_list->m_activeRoute = -1;
    if (m_list->GetSize() == 0) {
        m_list->m_databaseName.clear();
        m_list->SaveSettings();
        return true;
    }
    if (WriteImport({.routes = m_list}) != SaveOutcome::kWritten) {
        Cancel();
        return false;
    }
    return true;
}

void RtzLoading::Cancel()
{
    if (!m_list)
        return;
    // Settings come first: they bring back the database name and active route that Ok may have
    // changed in memory.
    m_list->LoadSettings();
    m_list->ReadDatabase();
}

}  // namespace tessaly
