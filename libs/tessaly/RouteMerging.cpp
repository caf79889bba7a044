/*
 * Joins two route files by appending one route's points to the other and rewriting the latter. The
 * constructor lists the titles and loads both routes, the two Select methods reload one side, and
 * Merge works on whatever is loaded at that moment. Both route pointers stay set throughout, so
 * the counts can be read even when the folder is empty.
 */
#include "libs/tessaly/RouteMerging.h"

#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "libs/tessaly/LibraryImport.h"

namespace tessaly {

RouteMerging::RouteMerging()
{
    ListFolderFiles(GetRoutesFolder(), "RTA", m_titles);
    if (!m_titles.empty())
        m_baseSelection = m_appendSelection = 0;
    // Both sides start from the same title but as separate objects; with equal selections
    // MergeVisible stays false until one side changes.
    m_base = Load(m_titles.empty() ? std::string() : m_titles.front());
    m_append = Load(m_titles.empty() ? std::string() : m_titles.front());
}

// Returns a route in every case: an empty one for an empty title.
std::unique_ptr<CRoute> RouteMerging::Load(const std::string& title)
{
    auto route = std::make_unique<CRoute>();
    if (title.empty())
        return route;
    route->SetFileName(title);
    if (!route->Open(route->m_filePath)) {
        // An unreadable file gives an empty route with defined properties, so a merge into it
        // writes a complete properties file.
        route->SetDefaultProperties();
        route->m_name = title;
    }
    return route;
}

void RouteMerging::SelectBase(int index)
{
    if (index < 0 || index >= static_cast<int>(m_titles.size()))
        return;
    m_baseSelection = index;
    m_base = Load(m_titles[static_cast<std::size_t>(index)]);
}

void RouteMerging::SelectAppend(int index)
{
    if (index < 0 || index >= static_cast<int>(m_titles.size()))
        return;
    m_appendSelection = index;
    m_append = Load(m_titles[static_cast<std::size_t>(index)]);
}

bool RouteMerging::MergeVisible() const
{
    return m_baseSelection != m_appendSelection && m_append->GetSize() > 0;
}

bool RouteMerging::Merge()
{
    if (!MergeVisible())
        return false;
    for (int i = 0; i < m_append->GetSize(); ++i)
        m_base->Add(m_append->GetAt(i));
    // In a base of three points, an appended "Wpt 1" becomes "Wpt 4". Renaming and recalculating
    // come before the write so that the files hold the final names and legs.
    m_base->RenameDefaultPoints();
    m_base->Recalculate();
    WriteSaying(*m_base);
    return true;
}

}  // namespace tessaly
