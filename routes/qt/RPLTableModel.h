#pragma once
// The table of the route position list dialog as a model over the selected list: a row's
// texts are made from the list's points only when the view asks for them, so a list of a
// quarter of a million points (a million rows) costs the view nothing per row. The list is
// the owner's (not copied); after changing it or its points the owner shows it again.

#include <QAbstractTableModel>

class CRPL;

class CRPLTableModel : public QAbstractTableModel {
public:
    explicit CRPLTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows `list` (null: no rows), kept by the owner while shown.
    void Show(const CRPL* list);
    const CRPL* Shown() const { return list_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const CRPL* list_ = nullptr;
};
