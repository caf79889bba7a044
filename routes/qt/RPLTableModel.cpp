/*
 * Serves the selected list to the table view cell by cell. Show swaps the list pointer, and the
 * view then asks for counts, titles and texts, each worked out on request and not stored.
 */
#include "routes/qt/RPLTableModel.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "platform/qt/Text1252.h"
#include "routes/RoutePositionList.h"
#include "routes/RoutePositionTable.h"

void CRPLTableModel::Show(const CRPL* list)
{
    // The reset makes the view drop its indexes and ask for the row count again.
    beginResetModel();
    list_ = list;
    endResetModel();
}

int CRPLTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no rows below them.
    return parent.isValid() || !list_ ? 0 : static_cast<int>(RPLTableRowCount(*list_));
}

int CRPLTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(RPLTableColumns().size());
}

QVariant CRPLTableModel::data(const QModelIndex& index, int role) const
{
    if (!list_ || !index.isValid() || role != Qt::DisplayRole || index.row() >= rowCount())
        return {};
    const RPLTableRow row = MakeRPLTableRow(*list_, static_cast<std::size_t>(index.row()));
    // The order has to match the titles of RPLTableColumns, which headerData shows above these
    // cells.
    const std::string* cells[] = {&row.point, &row.kp, &row.easting, &row.northing, &row.radius, &row.direction};
    if (index.column() < 0 || index.column() >= static_cast<int>(std::size(cells)))
        return {};
    return platform::qt::FromWindows1252(*cells[index.column()]);
}

QVariant CRPLTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const std::vector<std::string>& titles = RPLTableColumns();
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= static_cast<int>(titles.size()))
        return {};
    return platform::qt::FromWindows1252(titles[static_cast<std::size_t>(section)]);
}
