#pragma once
// The model of a table view that shows text cells (CTextCells) under column titles: a cell's
// text is made only when the view asks for it, so a file of a million lines shows at once and
// costs no more than its cells. Texts are Windows-1252. The cells are the owner's (not copied):
// after changing them the owner shows them again.

#include "foundation/TextCells.h"

#include <QAbstractTableModel>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class QTableView;

class CTextCellsModel : public QAbstractTableModel {
public:
    // A cell shows at most its first kShownCellBytes and an ellipsis: a file of one long line
    // (a spreadsheet saved without line ends, another kind of file) may hold a cell of
    // megabytes, which would take seconds to measure and minutes to paint whole. Its tooltip
    // gives its first kTooltipCellBytes and its length; the whole text is kWholeTextRole.
    static constexpr std::size_t kShownCellBytes = 256;
    static constexpr std::size_t kTooltipCellBytes = 4096;
    static constexpr int kWholeTextRole = Qt::UserRole;

    explicit CTextCellsModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows `cells` (kept by the owner while shown) under `titles`, one column a title; with
    // `lastRowFirst` the table's last row shows at the top.
    void Show(const CTextCells* cells, std::vector<std::string> titles, bool lastRowFirst = false);
    // The table's row shown at a view row.
    int TableRow(int viewRow) const;
    // The cells' alignment (left and centred vertically unless set).
    void SetAlignment(Qt::Alignment alignment) { alignment_ = alignment; }
    // Each column as wide as its title and the cells of the first rows (a sample: a long table
    // sizes as quickly as a short one) as they show (a long cell by its shown prefix); with
    // `fillLast` the last column takes the rest of the view's width.
    void FitColumns(QTableView& view, bool fillLast = false) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // What a cell shows: its text, or its first kShownCellBytes and an ellipsis.
    static QString Shown(std::string_view cell);

private:
    const CTextCells* cells_ = nullptr;
    std::vector<std::string> titles_;
    bool lastRowFirst_ = false;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};
