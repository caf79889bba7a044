/*
 * Carries rows of text into a report list and its selection in and out. Both fill functions build
 * all rows first, hand them over in one SetRows call and only then select, since the selection is
 * given as row numbers of the new content.
 */
#include "routes/qt/ListWindowView.h"

#include <string>

#include <QHeaderView>

#include "controls/ListCtrl.h"
#include "routes/ListWindowRows.h"

void SetUpListWindowList(CMyListCtrl& list)
{
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.setShowGrid(true);
    list.gridLines = true;
    list.editLabels = false;
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    list.horizontalHeader()->setSectionsClickable(true);
}

void ShowListWindowRows(CMyListCtrl& list, const ListWindowRows& rows, int columns)
{
    std::vector<CListModel::Row> shown;
    shown.reserve(static_cast<std::size_t>(rows.RowCount()));
    for (int r = 0; r < rows.RowCount(); ++r) {
        CListModel::Row row;
        for (int c = 0; c < columns; ++c)
            row.cells.push_back(rows.Text(r, c));
        // Ties the row to its object, whose position can differ from the row number.
        row.data = static_cast<std::uint32_t>(rows.ObjectAt(r));
        shown.push_back(std::move(row));
    }
    list.SetRows(std::move(shown));
    SelectListRows(list, rows.Selection());
}

void ShowTextRows(CMyListCtrl& list, const std::vector<std::vector<std::string>>& rows,
                  const std::vector<int>& selection)
{
    std::vector<CListModel::Row> shown;
    for (const auto& cells : rows) {
        CListModel::Row row;
        row.cells = cells;
        // The size before the push is this row's own index: 0 for the first.
        row.data = static_cast<std::uint32_t>(shown.size());
        shown.push_back(std::move(row));
    }
    list.SetRows(std::move(shown));
    SelectListRows(list, selection);
}

void SelectListRows(CMyListCtrl& list, const std::vector<int>& rows)
{
    // Without this, rows selected earlier would stay selected beside the new ones.
    list.ClearSelection();
    for (int r : rows)
        list.SelectItem(r, true);
}

std::vector<int> SelectedListRows(const CMyListCtrl& list)
{
    std::vector<int> rows;
    list.GetSelectedItems(rows);
    return rows;
}
