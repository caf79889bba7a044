/*
 * Backs a boundary list window without widgets: it turns the list into a caption, columns, cell
 * texts, images and button states, and carries out commands on the rows passed in as selected. A
 * command changes the boundaries in memory first and then writes them; the list is written too
 * when a title or the membership may have changed. Commands on a single boundary find it through
 * One, which needs exactly one selected row and a current row. Remove resets the current row to
 * -1, so those commands do nothing until Click sets a row again.
 */
#include "libs/tessaly/BoundaryListDialog.h"

#include <algorithm>

#include "foundation/DataFolders.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf8Text.h"
#include "libs/tessaly/LibraryDatabase.h"
#include "libs/tessaly/LibraryImport.h"
#include "libs/tessaly/RemovalOrder.h"
#include "outside/notifex/Notifex.h"

namespace tessaly {

namespace {

// Used after showing a boundary or changing its alarm settings, so that states gathered under the
// old setting do not carry over.
void ClearAlarmState(CBoundary& boundary)
{
    std::fill(std::begin(boundary.m_alarmState), std::end(boundary.m_alarmState), false);
}

}  // namespace

// Settles the title before the boundary is written, since its files are named after it. A name
// that cleans to nothing gets a generated title, one that differs from the title only in letter
// case keeps it, and any other is made unique within the folder.
void TitleBoundaryFromName(CBoundary& boundary)
{
    const std::string named = CleanTypedName(boundary.m_name);
    if (named.empty()) {
        boundary.m_fileTitle = MakeNewBoundaryName();
    } else if (!EqualsNoCase(named, boundary.m_fileTitle)) {
        // The boundary's own title is left out, so its existing files do not count as a clash with
        // itself.
        std::vector<std::string> taken;
        for (std::string& title : ListFolderTitles(GetBoundariesFolder(), "BDA"))
            if (!EqualsNoCase(title, boundary.m_fileTitle))
                taken.push_back(std::move(title));
        boundary.m_fileTitle = UniqueFileTitle(named, taken);
    }
    // Must come after the title is settled. Properties turns away empty names beforehand, so this
    // matters for Add.
    if (boundary.m_name.empty())
        boundary.m_name = boundary.m_fileTitle;
}

BoundaryListDialog::BoundaryListDialog(CBoundaryList* list, bool alarmOptions, EditSheet edit)
    : m_list(list), m_alarmOptions(alarmOptions), m_edit(std::move(edit))
{
    // -1 stands for no current row.
    m_currentRow = m_list && m_list->GetSize() > 0 ? 0 : -1;
}

std::string BoundaryListDialog::Caption() const
{
    return "Boundary Database - " + (m_list ? FileNameAsText(m_list->m_databaseName) : std::string());
}

std::vector<std::string> BoundaryListDialog::Columns() const
{
    // RowImages addresses columns by position (2 for Display, 4 for Log AIS), so a column inserted
    // before these would shift the images.
    std::vector<std::string> columns = {"  Name  ", "  Marks  ", " Display "};
    if (m_alarmOptions) {
        columns.emplace_back(" Vessel Alarm ");
        columns.emplace_back(" Log AIS ");
    }
    return columns;
}

std::vector<std::vector<std::string>> BoundaryListDialog::Rows() const
{
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; m_list && i < m_list->GetSize(); ++i) {
        const CBoundary& boundary = *m_list->GetAt(i);
        std::vector<std::string> row = {boundary.m_name, std::to_string(boundary.GetSize()),
                                        boundary.m_displayStatus ? "Yes" : "No"};
        if (m_alarmOptions) {
            row.emplace_back(boundary.m_alarmOnEntry ? "On Entry" : "On Exit");
            row.emplace_back(boundary.m_logAIS ? "Yes" : "No");
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::vector<int>> BoundaryListDialog::RowImages() const
{
    std::vector<std::vector<int>> images;
    const auto image = [](bool yes) { return yes ? kYesImage : kNoImage; };
    for (int i = 0; m_list && i < m_list->GetSize(); ++i) {
        const CBoundary& boundary = *m_list->GetAt(i);
        // -1 leaves a cell without an image. With alarm options, a displayed boundary that does
        // not log gives {-1, -1, kYesImage, -1, kNoImage}; without them the row has three entries
        // and index 4 does not exist.
        std::vector<int> row(Columns().size(), -1);
        row[2] = image(boundary.m_displayStatus);
        if (m_alarmOptions)
            row[4] = image(boundary.m_logAIS);
        images.push_back(std::move(row));
    }
    return images;
}

void BoundaryListDialog::Click(int row)
{
    if (m_list && row >= 0 && row < m_list->GetSize())
        m_currentRow = row;
}

// Not const, because a call without a valid current row hides Print for good. Availability follows
// the current row, while the green states follow the selection and need exactly one row.
BoundaryListDialog::Buttons BoundaryListDialog::ButtonsFor(const std::vector<int>& selected)
{
    Buttons buttons;
    buttons.alarm = buttons.logAIS = m_alarmOptions;
    if (m_list && m_currentRow >= 0 && m_currentRow < m_list->GetSize()) {
        buttons.properties = buttons.display = buttons.remove = true;
        if (selected.size() == 1) {
            if (const CBoundary* boundary = m_list->GetAt(selected.front())) {
                buttons.displayGreen = boundary->m_displayStatus;
                buttons.logAISGreen = boundary->m_logAIS;
            }
        }
    } else {
        // Once hidden, "Print" stays hidden while the window is open.
        m_printGone = true;
    }
    buttons.print = !m_printGone;
    return buttons;
}

CBoundary* BoundaryListDialog::One(const std::vector<int>& selected) const
{
    if (!m_list || selected.size() != 1 || m_currentRow == -1)
        return nullptr;
    return m_list->GetAt(selected.front());
}

void BoundaryListDialog::Properties(const std::vector<int>& selected)
{
    CBoundary* boundary = One(selected);
    // The order matters: the editor opens only once a boundary is found, and the name is checked
    // after editing. A declined edit or an emptied name ends here, before anything is retitled or
    // written.
    if (!boundary || !m_edit || !m_edit(*boundary, m_alarmOptions) || boundary->m_name.empty())
        return;
    // The files follow the name; the database lists the new title at once, so it never names
    // a title whose files are gone.
    TitleBoundaryFromName(*boundary);
    WriteSaying(*boundary);
    WriteSaying(*m_list);
}

void BoundaryListDialog::Display(const std::vector<int>& selected)
{
    if (CBoundary* boundary = One(selected)) {
        boundary->m_displayStatus = !boundary->m_displayStatus;
        // Hiding a boundary keeps its alarm state; only showing it starts afresh.
        if (boundary->m_displayStatus)
            ClearAlarmState(*boundary);
        WriteSaying(*boundary);
    }
}

void BoundaryListDialog::VesselAlarm(const std::vector<int>& selected)
{
    if (CBoundary* boundary = One(selected)) {
        boundary->m_alarmOnEntry = !boundary->m_alarmOnEntry;
        ClearAlarmState(*boundary);
        WriteSaying(*boundary);
    }
}

void BoundaryListDialog::LogAIS(const std::vector<int>& selected)
{
    if (CBoundary* boundary = One(selected)) {
        boundary->m_logAIS = !boundary->m_logAIS;
        ClearAlarmState(*boundary);
        WriteSaying(*boundary);
    }
}

void BoundaryListDialog::Add()
{
    if (!m_list)
        return;
    auto* boundary = new CBoundary;
    boundary->Reset();
    // A provisional name, so that the editor does not open with an empty field.
    boundary->m_name = MakeNewBoundaryName();
    if (!m_edit || !m_edit(*boundary, m_alarmOptions)) {
        // Until it joins the list the boundary belongs to this method, so a declined edit has to
        // delete it. After m_list->Add the pointer must not be deleted here.
        delete boundary;
        return;
    }
    TitleBoundaryFromName(*boundary);
    // Written before the list, so that the stored list does not name a boundary whose files are
    // still to come.
    WriteSaying(*boundary);
    m_list->Add(boundary);
    WriteSaying(*m_list);
}

void BoundaryListDialog::Remove(const std::vector<int>& selected)
{
    if (m_list && !selected.empty()) {
        const CBoundary* first = m_list->GetAt(selected.front());
        const std::string question = selected.size() == 1 && first
                                         ? "Are you sure you want to remove " + first->m_name
                                         : std::string("Are you sure you want to remove selected boundaries");
        if (GetYN(question, m_questionParent, notifex::kQuestionStyle) == notifex::kYes) {
            // The selected numbers refer to the list before any removal. Taking out row 1 first
            // would turn old row 3 into row 2, so the rows go through RemovalOrder instead of
            // being used as they come.
            const std::vector<int> rows = RemovalOrder(selected);
            for (const int row : rows)
                m_list->RemoveAt(row);
            WriteSaying(*m_list);
        }
    }
    // Reached even when the question is declined or nothing was selected.
    m_currentRow = -1;
}

std::vector<ListMenuItem> BoundaryListDialog::ContextMenu(const std::vector<int>& selected) const
{
    std::vector<ListMenuItem> items;
    // The selection alone decides what is offered; m_currentRow is not consulted, unlike in One.
    const CBoundary* one = selected.size() == 1 && m_list ? m_list->GetAt(selected.front()) : nullptr;
    if (one) {
        items.push_back({kProperties, "Properties"});
        items.push_back({kDisplay, "Display", true, one->m_displayStatus});
        if (m_alarmOptions) {
            // The text itself shows the present setting, where Display and Log AIS pass their
            // state as a flag; choosing the item switches to the other setting.
            items.push_back({kVesselAlarm, one->m_alarmOnEntry ? "Alarm On Entry" : "Alarm on Exit"});
            items.push_back({kLogAIS, "Log AIS", true, one->m_logAIS});
        }
    }
    items.push_back({kAdd, "Add New Boundary"});
    if (!selected.empty())
        items.push_back({kRemove, "Remove"});
    items.push_back({kImport, "Import"});
    if (one)
        items.push_back({kPrint, "Print"});
    return items;
}

std::string BoundaryListDialog::PrintTitle() const
{
    return m_list ? FileNameAsText(m_list->m_databaseName) : std::string();
}

std::vector<std::string> BoundaryListDialog::PrintHeader(const std::string& time, const std::string& date) const
{
    return PrintHeaderOf(PrintTitle(), time, date);
}

std::vector<std::string> BoundaryListDialog::PrintHeaderOf(const std::string& name, const std::string& time,
                                                          const std::string& date)
{
    return {name, time + "    " + date};
}

}  // namespace tessaly
