#include "charts/ChartFolios.h"

#include "charts/ChartFavourites.h"
#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "foundation/TextHelpers.h"
#include "platform/Files.h"
#include "foundation/SettingsSaves.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

CChartFolioChoice::CChartFolioChoice(CChartFavourites& favourites) : m_favourites(favourites) {}

void CChartFolioChoice::Scan()
{
    m_names.clear();
    m_paths.clear();
    const std::string folder = GetFoliosFolder();
    std::vector<std::string> files;
    ListFolderFiles(folder, {}, files);  // every entry, sorted by name ignoring case
    for (const std::string& file : files) {
        std::string at, title, extension;
        SplitFilePath(file, at, title, extension);
        std::error_code ec;
        if (!EqualsNoCase(extension, kChartFolioExtension) || !fs::is_regular_file(folder + file, ec)) continue;
        m_paths.push_back(folder + file);
        m_names.push_back(title);
    }
}

int CChartFolioChoice::InitialSelection() const
{
    if (m_names.empty()) return -1;
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == m_favourites.GetName()) return static_cast<int>(i);
    return 0;
}

bool CChartFolioChoice::Choose(int index)
{
    if (index < 0 || index >= static_cast<int>(m_names.size())) return false;
    m_favourites.SetName(m_names[index]);
    m_favourites.Load();
    return true;
}

bool CChartFolioChoice::StartNew(const std::string& name)
{
    if (name.empty()) return false;
    m_favourites.SetName(name);
    m_favourites.Load();
    return true;
}

bool CChartFolioChoice::Delete(int index)
{
    if (index < 0 || index >= static_cast<int>(m_names.size())) return false;
    std::error_code ec;
    const bool removed = fs::remove(m_paths[index], ec);
    // The current folio deleted: its charts go from the favourites too, so that the next chart
    // added does not write the deleted folio back.
    if (removed && m_names[index] == m_favourites.GetName()) m_favourites.clear();
    m_paths.erase(m_paths.begin() + index);
    m_names.erase(m_names.begin() + index);
    return removed;
}

bool CChartFolioChoice::Rename(int index, const std::string& newName)
{
    if (index < 0 || index >= static_cast<int>(m_names.size()) || newName.empty()) return false;
    std::string folder, title, extension;
    SplitFilePath(m_paths[index], folder, title, extension);
    const std::string safeName = platform::SafeFileNameComponent(newName);
    const std::string target = folder + safeName + "." + extension;
    std::error_code ec;
    // Renaming onto another folio's file would overwrite it (Linux rename replaces); a change
    // of letter case alone names the same folio on a Windows disk and is allowed.
    const auto existing = platform::FindIgnoringCase(target);
    if (existing && !fs::equivalent(*existing, m_paths[index], ec)) return false;
    fs::rename(m_paths[index], target, ec);
    if (ec) return false;
    const bool wasCurrent = m_names[index] == m_favourites.GetName();
    m_paths[index] = target;
    m_names[index] = safeName;
    if (wasCurrent) {
        m_favourites.SetName(safeName);
        SayIfSettingsNotSaved("chart favourites settings", [&] { return m_favourites.SaveSettings(); });
    }
    return true;
}
