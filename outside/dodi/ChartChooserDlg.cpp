#include "outside/dodi/ChartChooserDlg.h"

#include "charts/ChartCatalogue.h"
#include "outside/dodi/Dodi.h"
#include "platform/qt/Text1252.h"

#include <QAbstractListModel>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace chartchooser {

// The rows of the list: the entries given, but for their empty places, each row's line made
// from its entry when the view asks for it.
class Rows : public QAbstractListModel {
public:
    Rows(const std::vector<CCatalogueEntry*>& entries, QObject* parent) : QAbstractListModel(parent)
    {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i]) continue;
            rows_.push_back(entries[i]);
            places_.push_back(static_cast<int>(i));
        }
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
        return platform::qt::FromWindows1252(ChartListText(*rows_[static_cast<size_t>(index.row())]));
    }

    // The row's entry and its place in the entries given.
    const CCatalogueEntry& Entry(int row) const { return *rows_[static_cast<size_t>(row)]; }
    int Place(int row) const { return places_[static_cast<size_t>(row)]; }

private:
    std::vector<const CCatalogueEntry*> rows_;
    std::vector<int> places_;
};

}  // namespace chartchooser

CChartChooserDlg::CChartChooserDlg(const std::string& title, const std::vector<CCatalogueEntry*>& entries,
                                   const std::string& preselected, QWidget* parent)
    : CColourDialogEx(parent), list_(new QListView(this)), rows_(new chartchooser::Rows(entries, list_))
{
    setWindowTitle(platform::qt::FromWindows1252(title));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListView::doubleClicked, this, &QDialog::accept);

    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setUniformItemSizes(true);  // one line each: the view need not make every line to lay them out
    list_->setModel(rows_);
    int preselectedRow = -1;
    for (int row = 0; row < rows_->rowCount() && preselectedRow < 0; ++row)
        if (rows_->Entry(row).m_number == preselected) preselectedRow = row;
    SelectRow(preselectedRow >= 0 ? preselectedRow : 0);
    // OK means a chart; without one only Cancel is left.
    auto updateOk = [this, buttons] { buttons->button(QDialogButtonBox::Ok)->setEnabled(SelectedRow() >= 0); };
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, updateOk);
    updateOk();
    resize(520, 360);
}

int CChartChooserDlg::SelectedRow() const
{
    const QModelIndex current = list_->currentIndex();
    return current.isValid() ? rows_->Place(current.row()) : -1;
}

void CChartChooserDlg::SelectRow(int row)
{
    if (row >= 0 && row < rows_->rowCount()) list_->setCurrentIndex(rows_->index(row, 0));
}
