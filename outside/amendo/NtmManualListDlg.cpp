/*
 * Shows the caller's manual notices as rows and applies edits and deletions directly to that list.
 * Fill rebuilds the rows and tags each with its notice's index; OnEdit and OnDelete turn the
 * selection back into indices through those tags. After a change both set changed_ and call Fill
 * again, because an erase shifts the later indices and makes the old tags wrong. SetChart should
 * be called before editing, since its values are handed on to the notice dialog.
 */
#include "outside/amendo/NtmManualListDlg.h"

#include "charts/ManualNotices.h"
#include "controls/ColourButton.h"
#include "controls/ListCtrl.h"
#include "foundation/AngleText.h"
#include "outside/amendo/ManualNtmDlg.h"
#include "outside/notifex/Notifex.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Must keep the same order and number as the texts returned by ManualNoticeRow, which Fill places
// by position.
constexpr const char* kColumns[] = {"Name", "Week", "Year", "Latitude", "Longitude", "Charts", "Text"};
}

std::vector<std::string> ManualNoticeRow(const ManualNtmDef& notice)
{
    std::string charts = "All";
    if (notice.m_allCharts == 0) charts = notice.m_chartDisplayNumber + notice.m_chartPanelSuffix;
    std::string text = notice.m_text;
    // Line ends become spaces so that the text stays on one row; a CR LF pair leaves two spaces.
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return {notice.m_name,
            std::to_string(notice.m_week),
            std::to_string(notice.m_year),
            FormatAngle(notice.m_latitude, ANGLE_LATITUDE, ANGLE_PREFERRED),
            FormatAngle(notice.m_longitude, ANGLE_LONGITUDE, ANGLE_PREFERRED),
            charts,
            text};
}

CNtmManualListDlg::CNtmManualListDlg(CDatum* datum, CManualNtmList* notices, QWidget* parent)
    : CColourDialogEx(parent), datum_(datum), notices_(notices), list_(new CMyListCtrl(this)),
      edit_(new CColourButton(QStringLiteral("Edit"), this)), delete_(new CColourButton(QStringLiteral("Delete"), this)),
      close_(new CColourButton(QStringLiteral("Close"), this))
{
    setWindowTitle(QStringLiteral("Manual Notices to Mariners"));
    for (const char* column : kColumns) list_->AddColumn(column);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(edit_);
    buttons->addWidget(delete_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    layout->addLayout(buttons);
    resize(640, 360);
    connect(edit_, &QPushButton::clicked, this, &CNtmManualListDlg::OnEdit);
    connect(delete_, &QPushButton::clicked, this, &CNtmManualListDlg::OnDelete);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    connect(list_, &QAbstractItemView::doubleClicked, this, [this] { OnEdit(); });
    // Comes last because the rows need the columns, and Fill also sets the state of the buttons.
    Fill();
}

// Does not refresh anything: the values are read at the next OnEdit. If both stay empty, the
// notice dialog offers "This chart only" just for notices already kept to a chart.
void CNtmManualListDlg::SetChart(const std::string& chartLabel, const std::string& chartSuffix)
{
    chartLabel_ = chartLabel;
    chartSuffix_ = chartSuffix;
}

void CNtmManualListDlg::Fill()
{
    list_->DeleteAllItems();
    if (!notices_) return;
    for (std::size_t i = 0; i < notices_->size(); ++i) {
        const std::vector<std::string> row = ManualNoticeRow(*(*notices_)[i]);
        const int item = list_->InsertItem(static_cast<int>(i), row.front());
        for (std::size_t column = 1; column < row.size(); ++column)
            list_->SetItemText(item, static_cast<int>(column), row[column]);
        // The index is read back from here rather than assumed from the row's position.
        list_->SetItemData(item, static_cast<std::uint32_t>(i));
    }
    const bool any = !notices_->empty();
    edit_->setEnabled(any);
    delete_->setEnabled(any);
}

void CNtmManualListDlg::OnEdit()
{
    std::vector<int> selected;
    if (!notices_ || list_->GetSelectedItems(selected) == 0) return;
    // With several rows selected, only the first one reported is edited.
    const int index = static_cast<int>(list_->GetItemData(selected.front()));
    if (index < 0 || index >= static_cast<int>(notices_->size())) return;
    CManualNtmDlg dialog(this);
    // The title number counts from 1, so index 0 is shown as notice 1. The dialog gets a pointer
    // to the record inside the list, so the list must not lose that entry while the dialog is
    // running.
    dialog.SetData(static_cast<std::int16_t>(index + 1), (*notices_)[static_cast<std::size_t>(index)].get(), datum_,
                   chartLabel_, chartSuffix_);
    const int result = dialog.exec();
    if (result == CManualNtmDlg::kDeleteRequest) {
        // Erasing waits until exec() has returned, when the dialog no longer uses the record.
        notices_->erase(notices_->begin() + index);
    } else if (result == QDialog::Accepted) {
        // Called after accept has written the new values into the record.
        notices_->ComputeCentre(index);
    } else {
        // Cancel changed nothing, so the rows and changed_ stay as they are.
        return;
    }
    changed_ = true;
    Fill();
}

void CNtmManualListDlg::OnDelete()
{
    std::vector<int> selected;
    if (!notices_ || list_->GetSelectedItems(selected) == 0) return;
    const std::string question = selected.size() == 1 ? "Delete the selected notice to mariners?"
                                                       : "Delete the " + std::to_string(selected.size()) +
                                                             " selected notices to mariners?";
    if (GetYN(question, this) != notifex::kYes) return;
    std::vector<int> indices;
    // All tags are collected before the first erase.
    for (int item : selected) indices.push_back(static_cast<int>(list_->GetItemData(item)));
    // Sorting through reverse iterators gives descending order, so each erase leaves the remaining
    // smaller indices valid. For 1 and 3, notice 3 goes first and then 1; the other way round,
    // index 3 would by then hold the former notice 4.
    std::sort(indices.rbegin(), indices.rend());
    for (int index : indices)
        if (index >= 0 && index < static_cast<int>(notices_->size())) notices_->erase(notices_->begin() + index);
    changed_ = true;
    Fill();
}
