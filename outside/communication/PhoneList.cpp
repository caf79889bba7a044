/*
 * Keeps the phone list in a table widget, which is the only store while the user edits. AddRow
 * turns a phone into three cells and Phones turns the rows back into phones, converting the text
 * between Windows-1252 and Qt strings. The buttons call the same AddPhone and RemoveChosen that
 * other code can call. The list passed to the constructor is only read, so the caller must fetch
 * the result with Phones.
 */
#include "outside/communication/PhoneList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

#include "platform/qt/Text1252.h"

using platform::qt::FromWindows1252;
using platform::qt::ToWindows1252;

CPhoneListEditor::CPhoneListEditor(const std::vector<MobilePhoneDef>& phones, QWidget* parent)
    : QWidget(parent), table_(new QTableWidget(0, 3, this)), add_(new QPushButton(QStringLiteral("Add"), this)),
      remove_(new QPushButton(QStringLiteral("Remove"), this))
{
    // The object names let the widgets be found with findChild, so they must not change alone.
    table_->setObjectName(QStringLiteral("Phones"));
    add_->setObjectName(QStringLiteral("Add Phone"));
    remove_->setObjectName(QStringLiteral("Remove Phone"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Active"), QStringLiteral("Name"), QStringLiteral("Number")});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (const MobilePhoneDef& phone : phones) AddRow(phone);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    layout->addLayout(buttons);
    connect(add_, &QPushButton::clicked, this, [this] { AddPhone(); });
    connect(remove_, &QPushButton::clicked, this, [this] { RemoveChosen(); });
}

void CPhoneListEditor::AddRow(const MobilePhoneDef& phone)
{
    const int row = table_->rowCount();
    table_->insertRow(row);
    auto* active = new QTableWidgetItem;
    // Qt::ItemIsEditable is left out, so this cell can be ticked but not typed in.
    active->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    active->setCheckState(phone.m_active ? Qt::Checked : Qt::Unchecked);
    // The table owns the items from here on. All three cells get one, which Phones relies on when
    // it uses item() without a null check.
    table_->setItem(row, kActive, active);
    table_->setItem(row, kName, new QTableWidgetItem(FromWindows1252(phone.m_name)));
    table_->setItem(row, kNumber, new QTableWidgetItem(FromWindows1252(phone.m_number)));
}

int CPhoneListEditor::AddPhone()
{
    // The row starts blank; if the user types nothing, Phones leaves it out again.
    AddRow({true, {}, {}});
    const int row = table_->rowCount() - 1;
    table_->setCurrentCell(row, kName);
    table_->editItem(table_->item(row, kName));
    return row;
}

int CPhoneListEditor::RemoveChosen()
{
    // Several chosen cells can lie in one row; the set keeps each row number once and in rising
    // order.
    std::set<int> rows;
    for (const QTableWidgetItem* item : table_->selectedItems()) rows.insert(item->row());
    // Goes from the bottom up because removing a row shifts those below it. With rows 1 and 3
    // chosen, 3 goes first and 1 still names the right row.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) table_->removeRow(*row);
    return static_cast<int>(rows.size());
}

std::vector<MobilePhoneDef> CPhoneListEditor::Phones() const
{
    std::vector<MobilePhoneDef> phones;
    for (int row = 0; row < table_->rowCount(); ++row) {
        MobilePhoneDef phone;
        phone.m_active = table_->item(row, kActive)->checkState() == Qt::Checked;
        phone.m_name = ToWindows1252(table_->item(row, kName)->text().trimmed());
        phone.m_number = ToWindows1252(table_->item(row, kNumber)->text().trimmed());
        // The texts are already trimmed, so a row of spaces counts as empty, even when it is
        // ticked as active.
        if (!phone.m_name.empty() || !phone.m_number.empty()) phones.push_back(std::move(phone));
    }
    return phones;
}
