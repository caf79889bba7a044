/*
 * Turns a route list into the titles, rows, button states and context menu of a dialog, and
 * carries out the commands on it, without touching widgets. The list is borrowed and may be null,
 * in which case queries give empty or false results and commands do nothing. Commands take the
 * selected row numbers, which are also indexes into the list. A separate current row drives the
 * green state of the buttons; adding or removing routes moves it, while the commands on selected
 * rows otherwise leave it alone.
 */
#include "libs/tessaly/RouteListDialogModel.h"

#include <cctype>

#include "foundation/FileHelpers.h"
#include "foundation/Utf8Text.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/RouteExports.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"
#include "routes/DatabaseLimits.h"

namespace tessaly {

namespace {

// The text after the last dot in upper case, so "coast.rtz" gives "RTZ"; a path without a dot
// gives an empty string.
std::string FileType(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return {};
    std::string type = path.substr(dot + 1);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 become where char is signed.
    for (char& c : type)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return type;
}

}  // namespace

RouteListDialogModel::RouteListDialogModel(CRouteList* list) : m_list(list)
{
    if (m_list && m_list->GetSize() > 0)
        m_selection = 0;
}

std::string RouteListDialogModel::Title() const
{
    return (m_list ? FileNameAsText(m_list->m_databaseName) : std::string()) + " Route Database";
}

// The order of the titles must match the order of the cells that Rows builds.
const std::array<std::string, 5>& RouteListDialogModel::Columns()
{
    static const std::array<std::string, 5> columns = {"Name", "Type", "Points", "Active", "Display"};
    return columns;
}

std::vector<std::array<std::string, 5>> RouteListDialogModel::Rows() const
{
    std::vector<std::array<std::string, 5>> rows;
    for (int i = 0; m_list && i < m_list->GetSize(); ++i) {
        const CRoute* route = m_list->GetAt(i);
        rows.push_back({route->m_name, FileType(route->m_filePath), std::to_string(route->GetSize()),
                        i == m_list->m_activeRoute ? "Yes" : "No", route->m_displayStatus ? "Yes" : "No"});
    }
    return rows;
}

bool RouteListDialogModel::ActivateIsGreen() const
{
    return m_list && m_selection == m_list->m_activeRoute;
}

bool RouteListDialogModel::DisplayIsGreen() const
{
    const CRoute* route = m_list ? m_list->GetAt(m_selection) : nullptr;
    return route && route->m_displayStatus;
}

// Only the first selected row counts. With route 2 active, choosing row 2 stores -1 (none active),
// and choosing row 0 stores 0; a row outside the list also stores -1. The settings are saved at
// once.
void RouteListDialogModel::Activate(const std::vector<int>& selected)
{
    if (!m_list || selected.empty())
        return;
    const int row = selected.front();
    if (row == m_list->m_activeRoute)
        m_list->m_activeRoute = -1;
    else
        m_list->m_activeRoute = row >= 0 && row < m_list->GetSize() ? row : -1;
    m_list->SaveSettings();
}

void RouteListDialogModel::ToggleDisplay(const std::vector<int>& selected)
{
    // Each row is flipped on its own, so a mixed selection stays mixed: on and off become off and
    // on.
    for (int row : selected) {
        if (CRoute* route = m_list ? m_list->GetAt(row) : nullptr)
            route->m_displayStatus = !route->m_displayStatus;
    }
}

bool RouteListDialogModel::NewRoute()
{
    if (!m_list || !NewRouteFile(m_list))
        return false;
    m_selection = m_list->GetSize() - 1;
    return true;
}

bool RouteListDialogModel::AddDatabase()
{
    if (!m_list || !OpenRoutesDatabase(m_list))
        return false;
    // The last route becomes current; an empty list gives 0 - 1 = -1, no row.
    m_selection = m_list->GetSize() - 1;
    return true;
}

void RouteListDialogModel::Remove(const std::vector<int>& selected)
{
    if (!m_list || selected.empty())
        return;
    CUIntArray indexes(selected.begin(), selected.end());
    RemoveRoute(m_list, &indexes);
    // Removal shifts the indexes of later routes, so the old row could now mean a different route.
    m_selection = -1;
}

void RouteListDialogModel::ExportCsv(const std::vector<int>& selected)
{
    if (CRoute* route = m_list && !selected.empty() ? m_list->GetAt(selected.front()) : nullptr)
        ExportToCSV(route);
}

void RouteListDialogModel::CopyToUsb(const std::vector<int>& selected, const std::string& driveRoot,
                                     const std::string& volumeLabel)
{
    for (int row : selected) {
        const CRoute* route = m_list ? m_list->GetAt(row) : nullptr;
        if (!route)
            continue;
        std::string folder, title, extension;
        SplitFilePath(route->m_filePath, folder, title, extension);
        // The drive root is joined as it stands and must end with its separator: "E:\" and
        // "coast.rtz" give "E:\coast.rtz".
        const std::string target =
            driveRoot + platform::SafeFileNameComponent(GetFileBaseName(route->m_filePath) + "." + extension);
        // The route's file, sized against what a route of its kind holds.
        const bool rtz = route->IsRtzRoute();
        const DriveCopy copied =
            CopyFileToDrive(route->m_filePath, target, rtz ? routes::kMostRtzRouteBytes : routes::kMostRoutePointFileBytes,
                        rtz ? routes::kRtzRouteFile.name : routes::kRoutePointFile.name);
        // A refused copy shows no message here, and the loop goes on to the next route.
        if (copied == DriveCopy::Refused)
            continue;
        const std::string where = volumeLabel + " (" + driveRoot + ")";
        if (copied == DriveCopy::Copied)
            MyMessageBox("Copy to USB Stick", route->m_name + " copied to " + where);
        else
            MyMessageBox("Copy to USB Stick", route->m_name + " could not be copied to " + where, nullptr,
                         notifex::kErrorStyle);
    }
}

void RouteListDialogModel::Exit()
{
    if (m_list)
        WriteSaying(*m_list);
}

std::vector<RouteListMenuItem> RouteListDialogModel::ContextMenu(const std::vector<int>& selected) const
{
    std::vector<RouteListMenuItem> items;
    // Stays null unless exactly one row is selected and it lies in the list, so front() is never
    // called on an empty selection.
    const CRoute* one = selected.size() == 1 && m_list ? m_list->GetAt(selected.front()) : nullptr;
    if (one) {
        items.push_back({1, "Properties"});
        items.push_back({2, "Display", one->m_displayStatus});
        // The label as users of earlier versions know it.
        items.push_back({3, selected.front() == m_list->m_activeRoute ? "Dectivate" : "Activate"});
    }
    items.push_back({4, "New Route"});
    if (m_list && m_list->GetSize() > 0)
        items.push_back({5, "Add"});
    if (one) {
        items.push_back({6, "Remove " + one->m_name});
        items.push_back({7, "Import"});
        items.push_back({8, "Export to CSV"});
    } else {
        // Item 6 keeps its number under either label. Two rows selected in a list of three give
        // items 4, 5, 6 and 7; with nothing selected, 6 is left out.
        if (selected.size() > 1)
            items.push_back({6, "Remove ALL"});
        items.push_back({7, "Import"});
    }
    return items;
}

}  // namespace tessaly
