#include "libs/tessaly/qt/ReportLists.h"

#include <QAbstractItemView>

#include "controls/ListCtrl.h"

namespace tessaly {

::CMyListCtrl* MakeReportList(QWidget* parent, const char* id, const std::vector<std::string>& columns)
{
    auto* list = new ::CMyListCtrl(parent);
    list->setObjectName(QString::fromLatin1(id));
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setShowGrid(true);
    for (const std::string& column : columns)
        list->AddColumn(column);
    return list;
}

void FillReportList(::CMyListCtrl* list, const std::vector<std::vector<std::string>>& rows, bool fillLast)
{
    list->DeleteAllItems();
    int row = 0;
    for (const auto& cells : rows) {
        if (cells.empty())
            continue;
        list->InsertItem(row, cells[0]);
        for (int column = 1; column < static_cast<int>(cells.size()); ++column)
            list->SetItemText(row, column, cells[static_cast<std::size_t>(column)]);
        ++row;
    }
    list->AutoSizeColumns(fillLast);
}

std::vector<int> SelectedRows(const ::CMyListCtrl* list)
{
    std::vector<int> rows;
    list->GetSelectedItems(rows);
    return rows;
}

}  // namespace tessaly
