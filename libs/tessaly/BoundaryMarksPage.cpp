/*
 * Runs the commands on a boundary's marks and builds the table and menu shown for them. Adding,
 * inserting and editing share one path: check the boundary and the selection, hand a mark to the
 * edit callback, and touch the boundary only after it returns true. A command returns true when it
 * was carried out and then also moves the current row. The boundary is held by pointer and may be
 * null, in which case the table is empty and the commands do nothing.
 */
#include "libs/tessaly/BoundaryMarksPage.h"
#include "libs/tessaly/RemovalOrder.h"

#include <algorithm>

#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "libs/tessaly/NewPosition.h"
#include "outside/notifex/Notifex.h"

namespace tessaly {

namespace {

// A new mark to be placed before `index`: named "BM<number>", between its neighbours on the
// boundary's ring.
WptDef ProposedMark(const CBoundary& boundary, int index, int number)
{
    WptDef mark;
    mark.Name = "BM" + std::to_string(number);
    // Longitude comes first in the pair, the same order as the two results ProposeNewPosition
    // fills in below.
    const auto at = [&boundary](int i) {
        const WptDef& m = boundary.GetAt(i);
        return std::make_pair(m.Longitude, m.Latitude);
    };
    ProposeNewPosition(index, boundary.GetSize(), at, true, mark.Longitude, mark.Latitude);
    return mark;
}

}  // namespace

std::vector<std::vector<std::string>> BoundaryMarksPage::Rows() const
{
    std::vector<std::vector<std::string>> rows;
    const int style = GetGeographicalsPreference();
    for (int i = 0; m_boundary && i < m_boundary->GetSize(); ++i) {
        const WptDef& mark = m_boundary->GetAt(i);
        rows.push_back({mark.Name, FormatAngle(mark.Latitude, ANGLE_LATITUDE, style),
                        FormatAngle(mark.Longitude, ANGLE_LONGITUDE, style)});
    }
    return rows;
}

bool BoundaryMarksPage::Add()
{
    if (!m_boundary)
        return false;
    // The index one past the last mark asks for a place after it; with 4 marks the proposal is BM5
    // at index 4.
    WptDef mark = ProposedMark(*m_boundary, m_boundary->GetSize(), m_boundary->GetSize() + 1);
    if (!m_edit || !m_edit(mark))
        return false;
    // A mark left without a position would be dropped by the next load.
    if (!HasPosition(mark.Longitude, mark.Latitude))
        return false;
    m_currentRow = m_boundary->Add(mark);
    return true;
}

bool BoundaryMarksPage::Insert(const std::vector<int>& selected)
{
    if (!m_boundary || selected.size() != 1 || selected.front() < 0 || selected.front() >= m_boundary->GetSize())
        return false;
    const int row = selected.front();
    // With row 2 selected the proposal is BM3, the number that place has once the marks behind it
    // move down one.
    WptDef mark = ProposedMark(*m_boundary, row, row + 1);
    if (!m_edit || !m_edit(mark))
        return false;
    if (!HasPosition(mark.Longitude, mark.Latitude))
        return false;
    m_boundary->InsertAt(row, mark);
    m_boundary->RenameDefaultMarks();
    m_currentRow = row;
    return true;
}

bool BoundaryMarksPage::Properties(const std::vector<int>& selected)
{
    if (!m_boundary || selected.size() != 1 || selected.front() < 0 || selected.front() >= m_boundary->GetSize())
        return false;
    const int row = selected.front();
    // The edit works on a copy, so a cancelled dialog leaves the boundary's mark as it was.
    WptDef copy = m_boundary->GetAt(row);
    if (!m_edit || !m_edit(copy))
        return false;
    m_boundary->ElementAt(row) = copy;
    m_currentRow = row;
    return true;
}

bool BoundaryMarksPage::Remove(const std::vector<int>& selected)
{
    if (!m_boundary || m_boundary->GetSize() == 0 || selected.empty())
        return false;
    const std::string question = selected.size() == 1
                                     ? "Do you want to delete Mark " + m_boundary->GetAt(selected.front()).Name
                                     : std::string("Do you want to delete all selected marks");
    if (GetYN(question, m_questionParent, notifex::kQuestionStyle) != notifex::kYes)
        return false;
    // Taking out one mark changes the index of those behind it, so the selection goes through
    // RemovalOrder before the loop uses its row numbers.
    const std::vector<int> rows = RemovalOrder(selected);
    for (const int row : rows)
        m_boundary->RemoveAt(row);
    m_boundary->RenameDefaultMarks();
    m_currentRow = -1;
    return true;
}

std::vector<std::string> BoundaryMarksPage::MenuItems(int selectedCount)
{
    std::vector<std::string> items;
    if (selectedCount == 1)
        items = {"Properties", "Add       ", "Insert", "Remove"};
    else if (selectedCount == 0)
        items = {"Add       "};
    else
        items = {"Add       ", "Remove"};
    items.emplace_back("Export to CSV");
    items.emplace_back("Print");
    return items;
}

std::vector<ListMenuItem> BoundaryMarksPage::ContextMenu(int selectedCount)
{
    std::vector<ListMenuItem> items;
    for (const std::string& text : MenuItems(selectedCount)) {
        // Add is matched by its first letters because its menu text carries trailing blanks; a
        // text that matches none of these becomes Print.
        const int command = text == "Properties" ? kProperties
                            : text.starts_with("Add") ? kAdd
                            : text == "Insert"        ? kInsert
                            : text == "Remove"        ? kRemove
                            : text == "Export to CSV" ? kExportCsv
                                                      : kPrint;
        items.push_back({command, text});
    }
    return items;
}

}  // namespace tessaly
