#include "libs/tessaly/RtzLoading.h"

#include "foundation/ConfigFile.h"
#include "foundation/FileHelpers.h"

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
            Load(path);
    }
}

void RtzLoading::Load(const std::string& path)
{
    m_path = path;
    if (!m_list)
        return;
    m_list->RemoveAll();
    auto* route = new CRoute;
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
    for (int i = 0; m_list && i < m_list->GetSize(); ++i)
        rows.push_back({m_list->GetAt(i)->m_name, std::to_string(m_list->GetAt(i)->GetSize())});
    return rows;
}

void RtzLoading::Ok()
{
    CConfigFile file;
    if (file.OpenForWrite(kSettingsName)) {
        file.WriteText("RTZ Path", m_path);
        file.Close();
    }
    if (!m_list)
        return;
    m_list->m_activeRoute = -1;
    if (m_list->GetSize() == 0) {
        m_list->m_databaseName.clear();
        m_list->SaveSettings();
        return;
    }
    m_list->GetAt(0)->WriteFile();
    m_list->WriteDatabase();
}

void RtzLoading::Cancel()
{
    if (!m_list)
        return;
    m_list->LoadSettings();
    m_list->ReadDatabase();
}

}  // namespace tessaly
