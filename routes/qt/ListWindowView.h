#pragma once
// Showing the rows of a list window's model in the report list: the rows' texts, the
// selection, and the selection read back from the list.

#include <string>
#include <vector>

class CMyListCtrl;
class ListWindowRows;

// A report list for a list window: full-row selection, grid lines, no in-place editing.
void SetUpListWindowList(CMyListCtrl& list);
// Puts the rows' texts into the list (item data: the row's object position) and selects the
// model's selection.
void ShowListWindowRows(CMyListCtrl& list, const ListWindowRows& rows, int columns);
// Fills the list with plain rows of texts and selects the given rows.
void ShowTextRows(CMyListCtrl& list, const std::vector<std::vector<std::string>>& rows,
                  const std::vector<int>& selection);
void SelectListRows(CMyListCtrl& list, const std::vector<int>& rows);
std::vector<int> SelectedListRows(const CMyListCtrl& list);
