/*
 * Builds the modal picker and reads the selection back as row numbers. The rows are added in the
 * order of the names given, so a row number is also an index into the caller's vector. The dialog
 * keeps no result of its own: Chosen() reads the list widget at the time of the call, whether or
 * not OK was pressed.
 */
#include "outside/gridlane/ListSelectDlg.h"

#include "platform/qt/Text1252.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

CListSelectDlg::CListSelectDlg(const std::string& title, const std::vector<std::string>& names, bool single,
                               QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this))
{
    setWindowTitle(platform::qt::FromWindows1252(title));
    list_->setSelectionMode(single ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    // The names are file and folder names (databases, route files, chart packs), as the file
    // system holds them.
    for (const std::string& name : names)
        list_->addItem(platform::qt::FromFileName(name));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // Nothing is selected at first, so OK starts disabled and follows each change of the
    // selection; the button cannot confirm an empty choice.
    ok->setEnabled(false);
    connect(list_, &QListWidget::itemSelectionChanged, this, [this, ok] { ok->setEnabled(!list_->selectedItems().isEmpty()); });
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

std::vector<int> CListSelectDlg::Chosen() const
{
    std::vector<int> chosen;
    for (const QListWidgetItem* item : list_->selectedItems())
        chosen.push_back(list_->row(item));
    // Qt does not promise selectedItems() in row order. Selecting row 2 and then row 0 must still
    // give {0, 2}.
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}
