#pragma once
// What the library's report lists share: made with full-row selection, grid lines and their
// columns; filled from rows of texts; their selected rows.

#include <functional>
#include <string>
#include <vector>

#include "libs/tessaly/ListMenuItem.h"

class CMyListCtrl;
class QIcon;
class QWidget;

namespace tessaly {

// The alignment of a report list's columns (the list's column formats).
constexpr int kLeftColumns = 0, kCentredColumns = 2;
// A report list named by its control id, with these columns.
::CMyListCtrl* MakeReportList(QWidget* parent, const char* id, const std::vector<std::string>& columns,
                              int alignment = kLeftColumns);
// Replaces the rows (the first text of a row is its item, the rest its columns) and fits the
// columns; with `fillLast` the last column takes the rest of the width.
void FillReportList(::CMyListCtrl* list, const std::vector<std::vector<std::string>>& rows, bool fillLast = false);
// The same with images in the cells: per row, per column an index into the list's images
// (-1 none); rows without images get none.
void FillReportList(::CMyListCtrl* list, const std::vector<std::vector<std::string>>& rows,
                    const std::vector<std::vector<int>>& cellImages, bool fillLast = false);
// The two state images of the lists' "Yes"/"No" columns: a red cross and a green tick.
QIcon CrossImage();
QIcon TickImage();
// The pictures of the 32 waypoint symbols (image i is symbol i) drawn as `kind` (BUOYS_...),
// the images a list's symbol cells index.
std::vector<QIcon> SymbolImages(int kind);
// Shows a context menu of these items at the cursor; the command chosen, 0 for none.
int ExecListMenu(QWidget* parent, const std::vector<ListMenuItem>& items);
std::vector<int> SelectedRows(const ::CMyListCtrl* list);
// Calls `onClick` with the row of each click on the list, and with -1 for a press beside the
// rows (which the list reports as no click of its own).
void ConnectRowClicks(::CMyListCtrl* list, std::function<void(int)> onClick);
// Calls `onFocus` each time the list gets the keyboard focus (a click or Tab into it).
void ConnectFocusIn(::CMyListCtrl* list, std::function<void()> onFocus);

}  // namespace tessaly
