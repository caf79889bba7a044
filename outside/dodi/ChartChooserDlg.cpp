#include "outside/dodi/ChartChooserDlg.h"

#include "charts/ChartCatalogue.h"
#include "outside/dodi/Dodi.h"
#include "platform/qt/Text1252.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CChartChooserDlg::CChartChooserDlg(const std::string& title, const std::vector<CCatalogueEntry*>& entries,
                                   const std::string& preselected, QWidget* parent)
    : CColourDialogEx(parent), list_(new QListWidget(this))
{
    setWindowTitle(platform::qt::FromWindows1252(title));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    int preselectedRow = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) continue;
        auto* item = new QListWidgetItem(platform::qt::FromWindows1252(ChartListText(*entries[i])), list_);
        item->setData(Qt::UserRole, static_cast<int>(i));
        if (preselectedRow < 0 && entries[i]->m_number == preselected) preselectedRow = list_->count() - 1;
    }
    SelectRow(preselectedRow >= 0 ? preselectedRow : 0);
    // OK means a chart; without one only Cancel is left.
    auto updateOk = [this, buttons] { buttons->button(QDialogButtonBox::Ok)->setEnabled(SelectedRow() >= 0); };
    connect(list_, &QListWidget::currentRowChanged, this, updateOk);
    updateOk();
    resize(520, 360);
}

int CChartChooserDlg::SelectedRow() const
{
    const QListWidgetItem* item = list_->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void CChartChooserDlg::SelectRow(int row)
{
    if (row >= 0 && row < list_->count()) list_->setCurrentRow(row);
}
