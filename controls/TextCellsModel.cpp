/*
 * Feeds a table view from cells owned elsewhere, converting each one only when asked. Show swaps
 * in the cells, titles and row order together; after that data and FitColumns both go through
 * TableRow to find the row and through Shown to get the visible text, so columns are measured by
 * what is painted. Cells are held by pointer and must outlive their display.
 */
#include "controls/TextCellsModel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "platform/qt/Text1252.h"

namespace {

// Rows measured for the column widths.
constexpr int kSampledRows = 200;

}  // namespace

void CTextCellsModel::Show(const CTextCells* cells, std::vector<std::string> titles, bool lastRowFirst)
{
    // The reset makes attached views discard what they know of the old rows and columns. A null
    // table is allowed and gives no rows.
    beginResetModel();
    cells_ = cells;
    titles_ = std::move(titles);
    lastRowFirst_ = lastRowFirst;
    endResetModel();
}

int CTextCellsModel::TableRow(int viewRow) const
{
    // With 10 rows reversed, view row 0 is table row 9 and view row 9 is table row 0.
    return lastRowFirst_ ? rowCount() - 1 - viewRow : viewRow;
}

int CTextCellsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() || !cells_ ? 0 : cells_->RowCount();
}

int CTextCellsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant CTextCellsModel::data(const QModelIndex& index, int role) const
{
    if (!cells_ || !index.isValid())
        return {};
    // Alignment is the same for all cells, so it is answered without reading one.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignment_);
    const std::string_view cell = cells_->Cell(TableRow(index.row()), index.column());
    switch (role) {
    case Qt::DisplayRole: return Shown(cell);
    case kWholeTextRole: return platform::qt::FromWindows1252(cell);
    case Qt::ToolTipRole:
        // A cell that shows whole needs no tooltip.
        if (cell.size() <= kShownCellBytes)
            return {};
        // Windows-1252 uses one byte a character, so the cut cannot split one and the byte size is
        // the character count.
        return platform::qt::FromWindows1252(cell.substr(0, kTooltipCellBytes)) +
               (cell.size() > kTooltipCellBytes ? QStringLiteral("\u2026") : QString()) +
               QStringLiteral("\n(%1 characters)").arg(static_cast<qulonglong>(cell.size()));
    default: return {};
    }
}

QString CTextCellsModel::Shown(std::string_view cell)
{
    if (cell.size() <= kShownCellBytes)
        return platform::qt::FromWindows1252(cell);
    return platform::qt::FromWindows1252(cell.substr(0, kShownCellBytes)) + QStringLiteral("\u2026");
}

QVariant CTextCellsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Numbers follow the view, so the top row is 1 even when the table is reversed.
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < columnCount() ? platform::qt::FromWindows1252(titles_[static_cast<std::size_t>(section)])
                                                   : QVariant();
}

void CTextCellsModel::FitColumns(QTableView& view, bool fillLast) const
{
    const QFontMetrics cellMetrics(view.font());
    const QFontMetrics titleMetrics(view.horizontalHeader()->font());
    std::vector<int> widths;
    for (const std::string& title : titles_)
        widths.push_back(titleMetrics.horizontalAdvance(platform::qt::FromWindows1252(title)));
    // The sample is taken in view order, so it covers the rows at the top whichever way the table
    // runs.
    const int rows = std::min(rowCount(), kSampledRows);
    for (int r = 0; r < rows && cells_; ++r) {
        const std::vector<std::string_view> cells = cells_->Row(TableRow(r));
        // A row may have fewer or more cells than there are titles; extra cells have no column and
        // are passed over.
        for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], cellMetrics.horizontalAdvance(Shown(cells[c])));
    }
    int used = 0;
    for (int& width : widths) {
        width += 12;
        used += width;
    }
    // Text widths of 88 and 188 become 100 and 200 with the 12 added; in a viewport of 400 the
    // last column then grows by the remaining 100 to 300.
    if (const int rest = view.viewport()->width() - used; fillLast && !widths.empty() && rest > 0)
        widths.back() += rest;
    for (std::size_t c = 0; c < widths.size(); ++c)
        view.setColumnWidth(static_cast<int>(c), widths[c]);
}
