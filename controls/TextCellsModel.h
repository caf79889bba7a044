#pragma once
// The model of a table view that shows text cells (CTextCells) under column titles: a cell's
// text is made only when the view asks for it, so a file of a million lines shows at once and
// costs no more than its cells. Texts are Windows-1252. The cells are the owner's (not copied):
// after changing them the owner shows them again.

#include "foundation/TextCells.h"

#include <QAbstractTableModel>
#include <string>
#include <vector>

class QTableView;

class CTextCellsModel : public QAbstractTableModel {
public:
    explicit CTextCellsModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows `cells` (kept by the owner while shown) under `titles`, one column a title; with
    // `lastRowFirst` the table's last row shows at the top.
    void Show(const CTextCells* cells, std::vector<std::string> titles, bool lastRowFirst = false);
    // The table's row shown at a view row.
    int TableRow(int viewRow) const;
    // The cells' alignment (left and centred vertically unless set).
    void SetAlignment(Qt::Alignment alignment) { alignment_ = alignment; }
    // Each column as wide as its title and the cells of the first rows (a sample: a long table
    // sizes as quickly as a short one); with `fillLast` the last column takes the rest of the
    // view's width.
    void FitColumns(QTableView& view, bool fillLast = false) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const CTextCells* cells_ = nullptr;
    std::vector<std::string> titles_;
    bool lastRowFirst_ = false;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};
