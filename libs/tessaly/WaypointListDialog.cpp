/*
 * Turns a waypoint list into the text, images and menu of a list window and carries out the
 * commands on its selected rows. The list belongs to the caller and is changed in place; the
 * tables are built from it on each call, so they must be fetched again after a command.
 * Properties, New and Remove write the database, Activate saves only the settings, and Display
 * changes memory alone. The current row is the dialog's own state: Click sets it, while Remove and
 * a successful Import clear it because row numbers may then mean other waypoints.
 */
#include "libs/tessaly/WaypointListDialog.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/FileReadLimit.h"
#include "foundation/Utf8Text.h"
#include "geodesy/Datum.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/RemovalOrder.h"
#include "platform/Files.h"
#include "routes/DatabaseLimits.h"

namespace tessaly {

// The list and datum are borrowed and must outlive the dialog. Either may be null: without a datum
// there are no grid columns.
WaypointListDialog::WaypointListDialog(CWaypointList* list, CDatum* datum, EditSheet edit)
    : m_list(list), m_datum(datum), m_edit(std::move(edit))
{
    m_currentRow = m_list && m_list->GetSize() > 0 ? 0 : -1;
}

std::string WaypointListDialog::Caption() const
{
    return "Waypoint Database - " + (m_list ? FileNameAsText(m_list->m_databaseName) : std::string());
}

std::vector<std::string> WaypointListDialog::Columns() const
{
    std::vector<std::string> columns = {"Number", "Name", "Latitude", "Longitude"};
    // Rows makes the same test, and the two must agree or cells would slip under the wrong
    // headings. There are 8 columns with a grid and 6 without.
    if (m_datum && m_datum->GetDatumType() != -1) {
        columns.emplace_back("Easting");
        columns.emplace_back("Northing");
    }
    // These two must stay last, in this order, because RowImages finds them by counting back from
    // the end.
    columns.emplace_back("Active");
    columns.emplace_back("Display");
    return columns;
}

std::vector<std::vector<std::string>> WaypointListDialog::Rows() const
{
    std::vector<std::vector<std::string>> rows;
    const int style = GetGeographicalsPreference();
    const bool grid = m_datum && m_datum->GetDatumType() != -1;
    for (int i = 0; m_list && i < m_list->GetSize(); ++i) {
        const CWaypoint& waypoint = *m_list->GetAt(i);
        char number[16];
        // Row 0 reads "00001". Five digits is a minimum width, so row 99999 reads "100000" and
        // still fits the buffer.
        std::snprintf(number, sizeof number, "%05d", i + 1);
        std::vector<std::string> row = {number, waypoint.m_name, FormatAngle(waypoint.m_latitude, ANGLE_LATITUDE, style),
                                        FormatAngle(waypoint.m_longitude, ANGLE_LONGITUDE, style)};
        if (grid) {
            // Longitude goes in first here, although the latitude column comes first in the table.
            const tagXY xy = GetGridFromGeog(waypoint.m_longitude, waypoint.m_latitude, m_datum);
            char text[64];
            std::snprintf(text, sizeof text, "%.3f", xy.x);
            row.emplace_back(text);
            std::snprintf(text, sizeof text, "%.3f", xy.y);
            row.emplace_back(text);
        }
        row.emplace_back(i == m_list->m_activeWaypoint ? "Yes" : "No");
        row.emplace_back(waypoint.m_display ? "Yes" : "No");
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::vector<int>> WaypointListDialog::RowImages() const
{
    const std::size_t columns = Columns().size();
    std::vector<std::vector<int>> images = SymbolCellImages(m_list, columns);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int row = static_cast<int>(i);
        // Counting from the end works with or without a grid: the state cells are 4 and 5 of 6
        // columns, or 6 and 7 of 8.
        images[i][columns - 2] = row == m_list->m_activeWaypoint ? kYesImage : kNoImage;
        images[i][columns - 1] = m_list->GetAt(row)->m_display ? kYesImage : kNoImage;
    }
    return images;
}

void WaypointListDialog::Click(int row)
{
    // A click outside the list leaves the current row as it was.
    if (m_list && row >= 0 && row < m_list->GetSize())
        m_currentRow = row;
}

std::string WaypointListDialog::ActivateText() const
{
    // The test for a row of 0 or more matters: with no current row and no active waypoint both
    // numbers are -1, and they would match as "Deactivate".
    return m_list && m_currentRow >= 0 && m_currentRow == m_list->m_activeWaypoint ? "Deactivate" : "Activate";
}

void WaypointListDialog::Properties(const std::vector<int>& selected)
{
    if (!m_list || selected.empty() || !m_edit)
        return;
    // Only the first selected row is edited, however many are selected.
    CWaypoint* waypoint = m_list->GetAt(selected.front());
    if (!waypoint)
        return;
    // The sheet takes an int by reference while the list stores 16 bits, so the size travels
    // through a local and is stored only after OK.
    int size = m_list->m_symbolSize;
    // The second argument fixes the position, so the active waypoint cannot be moved from the
    // sheet.
    if (m_edit(*waypoint, selected.front() == m_list->m_activeWaypoint, size)) {
        m_list->m_symbolSize = static_cast<std::int16_t>(size);
        WriteSaying(*m_list);
    }
}

void WaypointListDialog::Display(const std::vector<int>& selected)
{
    // Each row is flipped by itself, so a mixed selection swaps shown and hidden instead of
    // becoming uniform. Rows without a waypoint are skipped.
    for (const int row : selected) {
        if (CWaypoint* waypoint = m_list ? m_list->GetAt(row) : nullptr)
            waypoint->m_display = !waypoint->m_display;
    }
}

void WaypointListDialog::Activate(const std::vector<int>& selected)
{
    if (!m_list || selected.empty() || !m_list->GetAt(selected.front()))
        return;
    const int row = selected.front();
    // Works as a toggle on the first selected row: choosing the active waypoint again leaves none
    // active, which is stored as -1.
    if (row == m_list->m_activeWaypoint) {
        m_list->m_activeWaypoint = -1;
    } else {
        m_list->m_activeWaypoint = row;
        m_list->GetAt(row)->m_blink = false;
    }
    m_list->SaveSettings();
}

bool WaypointListDialog::New()
{
    if (!m_list || !m_edit)
        return false;
    // Owned here until it is added to the list, so the cancelled path has to delete it.
    auto* waypoint = new CWaypoint;
    waypoint->SetDefaults();
    // With 3 waypoints this proposes "Wpt 4". It is only a suggestion, as uniqueness is enforced
    // on the file title and not on the name.
    waypoint->m_name = "Wpt " + std::to_string(m_list->GetSize() + 1);
    waypoint->m_rangeRings.SetDefaults();
    int size = m_list->m_symbolSize;
    if (!m_edit(*waypoint, false, size)) {
        delete waypoint;
        return false;
    }
    // Titles come from the folder and from the list, since a waypoint in the list need not have a
    // file there. This runs after the sheet because the user may have changed the name that the
    // title is made from.
    std::vector<std::string> taken = ListFolderTitles(GetWaypointsFolder(), "WAY");
    for (int i = 0; i < m_list->GetSize(); ++i)
        taken.push_back(m_list->GetAt(i)->m_fileTitle);
    waypoint->m_fileTitle = UniqueFileTitle(waypoint->m_name.empty() ? "Wpt" : waypoint->m_name, taken);
    // The waypoint's own file is written before the database that names it.
    WriteSaying(*waypoint);
    m_list->Add(waypoint);
    m_list->m_symbolSize = static_cast<std::int16_t>(size);
    WriteSaying(*m_list);
    return true;
}

void WaypointListDialog::Remove(const std::vector<int>& selected)
{
    if (!m_list)
        return;
    // Remembered because removing rows can shift or clear the active index; the comparison below
    // tells whether the settings need saving.
    const int active = m_list->m_activeWaypoint;
    // The order matters, because each removal shifts the rows below it: for rows 0 and 2, taking 0
    // first would turn old row 2 into row 1.
    const std::vector<int> rows = RemovalOrder(selected);
    for (const int row : rows)
        m_list->RemoveAt(row);
    WriteSaying(*m_list);
    // The settings' index named the active waypoint's old place in the database just written.
    if (m_list->m_activeWaypoint != active)
        m_list->SaveSettings();
    m_currentRow = -1;
}

bool WaypointListDialog::Import(const std::function<bool(CWaypointList*)>& import)
{
    if (!import || !import(m_list))
        return false;
    m_currentRow = -1;
    return true;
}

std::vector<ListMenuItem> WaypointListDialog::ContextMenu(const std::vector<int>& selected) const
{
    std::vector<ListMenuItem> items;
    const bool any = m_list && m_list->GetSize() > 0;
    // Stays null for several rows, and also for a single row that has no waypoint. In that last
    // case the menu offers neither the row commands nor any Remove entry.
    const CWaypoint* one = selected.size() == 1 && m_list ? m_list->GetAt(selected.front()) : nullptr;
    if (one) {
        items.push_back({kProperties, "Properties"});
        items.push_back({kDisplay, "Display", true, one->m_display});
        items.push_back({kActivate, selected.front() == m_list->m_activeWaypoint ? "Deactivate" : "Activate"});
    }
    items.push_back({kNew, "New Waypoint"});
    if (any)
        items.push_back({kAdd, "Add"});
    items.push_back({kImport, "Import"});
    if (one)
        items.push_back({kRemove, "Remove " + one->m_name});
    else if (selected.size() > 1)
        items.push_back({kRemove, "Remove Selected"});
    if (any) {
        items.push_back({kExportCsv, "Export to CSV"});
        items.push_back({kPrint, "Print"});
    }
    return items;
}

std::string WaypointListDialog::PrintTitle() const
{
    return GetProgramNameForSettings() + " Waypoint Database " + (m_list ? FileNameAsText(m_list->m_databaseName) : std::string());
}

std::string WaypointListDialog::PrintHeader() const
{
    return "File Name: " + (m_list ? FileNameAsText(m_list->m_databaseName) : std::string());
}

std::string WaypointListDialog::CopyToDrive(const std::string& driveRoot, const std::string& volumeName) const
{
    // An empty report means there was nothing to copy, and no file has been touched.
    if (!m_list || m_list->GetSize() == 0)
        return {};
    const std::filesystem::path root(driveRoot);
    // Copies one file under a cleaned name, sized against its kind's limit; false when it was
    // not copied (a refusal for its size has been said by then).
    const auto copy = [&root](const std::string& from, const std::string& name, std::uint64_t mostBytes,
                              std::string_view kind) {
        return CopyFileToDrive(from, (root / platform::SafeFileNameComponent(name)).string(), mostBytes, kind) ==
               DriveCopy::Copied;
    };
    std::string report = FileNameAsText(m_list->m_databaseName) + " copied to " + volumeName + " (" + driveRoot + ")\n";
    // A database that fails to copy adds a line to the report but does not stop the waypoint files
    // from being tried.
    if (!copy(m_list->GetDatabasePath(), m_list->m_databaseName + ".WPL", routes::kMostDatabaseListBytes,
              routes::kDatabaseList.name))
        report += "(the database file could not be copied)\n";
    for (int i = 0; i < m_list->GetSize(); ++i) {
        const CWaypoint& waypoint = *m_list->GetAt(i);
        // The file on disk may differ from the title in letter case, so it is looked up first. If
        // nothing is found, no copy is attempted and the waypoint counts as not copied.
        const auto found = platform::FindIgnoringCase(CWaypoint::GetFilePath(waypoint.m_fileTitle));
        const bool copied = found && copy(*found, waypoint.m_fileTitle + ".WAY", CConfigFile::kMostSettingsBytes,
                                          kSettingsFile.name);
        // The report shows the waypoint's name while the file is copied under its title: a
        // waypoint "A" with the title "A(2)" reads "copied A.WAY" and arrives as "A(2).WAY".
        report += "\ncopied " + waypoint.m_name + ".WAY";
        if (!copied)
            report += " - not copied";
    }
    return report;
}

}  // namespace tessaly
