#include "libs/tessaly/BoundaryGeneralPage.h"

#include <algorithm>

#include "foundation/DataFolders.h"
#include "foundation/DisplayMode.h"
#include "foundation/TextHelpers.h"
#include "libs/tessaly/LibraryDatabase.h"

namespace tessaly {

std::uint32_t BoundaryGeneralPage::EntryColour(int entry)
{
    return entry >= 0 && entry < kStandardColourCount ? GetStandardColour(entry) : 0;
}

BoundaryGeneralPage::Fields BoundaryGeneralPage::Open() const
{
    Fields fields;
    if (!m_boundary)
        return fields;
    fields.name = m_boundary->m_name;
    fields.description = m_boundary->m_description;
    fields.label = m_boundary->m_showLabels;
    fields.filled = m_boundary->m_fill;
    fields.pattern = m_boundary->m_fillStyle + 2;
    fields.colour = std::max(GetStandardColourIndex(m_boundary->m_colour), 0);
    fields.displayMode = m_boundary->m_displayMode;
    fields.symbolType = m_boundary->m_symbolType;
    fields.alarmOnEntry = m_boundary->m_alarmOnEntry;
    fields.logAIS = m_boundary->m_logAIS;
    return fields;
}

std::string BoundaryGeneralPage::CheckName(const std::string& typed) const
{
    if (typed.empty())
        return "You must specify a Boundary Name";
    // The files are named after the cleaned name, so that is what may clash; the boundary's
    // own files are no clash.
    const std::string title = CleanTypedName(typed);
    if (m_boundary && !EqualsNoCase(typed, m_boundary->m_name) && !title.empty() &&
        !EqualsNoCase(title, m_boundary->m_fileTitle) &&
        ContainsNoCase(ListFolderTitles(GetBoundariesFolder(), "BDA"), title))
        return "Boundary with this Name already Exists";
    return {};
}

void BoundaryGeneralPage::KillActive(const Fields& fields)
{
    if (!m_boundary)
        return;
    // A picker showing no entry (a value from a damaged file it does not offer) leaves the
    // boundary's value as it was rather than storing the "nothing chosen" index.
    if (fields.pattern >= 0)
        m_boundary->m_fillStyle = static_cast<std::int16_t>(fields.pattern - 2);
    const std::uint32_t colour = m_boundary->m_colour;
    const bool keepColour = !fields.colourPicked && GetStandardColour(GetStandardColourIndex(colour)) != colour;
    m_boundary->SetColour(keepColour ? colour : EntryColour(fields.colour));
    m_boundary->m_fill = fields.filled;
    if (m_alarmOptions) {
        m_boundary->m_alarmOnEntry = fields.alarmOnEntry;
        std::fill(std::begin(m_boundary->m_alarmState), std::end(m_boundary->m_alarmState), false);
        m_boundary->m_logAIS = fields.logAIS;
    }
    m_boundary->m_showLabels = fields.label;
    m_boundary->m_name = fields.name;
    m_boundary->m_description = fields.description;
    if (fields.displayMode >= 0)
        m_boundary->m_displayMode = fields.displayMode;
    if (fields.symbolType >= 0)
        m_boundary->m_symbolType = fields.symbolType;
    m_boundary->RebuildDrawingResources();
}

}  // namespace tessaly
