/*
 * Lets the user pick, create, rename or delete a chart folio, as a thin view over choice_, which
 * does the work on the folios themselves. Fill lists the names once, at construction, and from
 * then on a list row is used directly as the index into choice_, so the two must stay in the same
 * order. Names are converted on the way in and out, because file names and the program's text
 * differ in encoding.
 */
#include "charts/qt/SelectChartFolio.h"

#include "charts/ChartFavourites.h"
#include "controls/ColourButton.h"
#include "controls/ColourListBox.h"
#include "foundation/Utf8Text.h"
#include "outside/notifex/Notifex.h"
#include "outside/zadov/Zadov.h"
#include "platform/qt/Text1252.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr const char* kNameTitle = "Chart Folio";
}

// favourites is dereferenced to build choice_, so it must not be null.
CSelectChartFolio::CSelectChartFolio(CChartFavourites* favourites, QWidget* parent)
    : CColourDialogEx(parent, kTemplateId), favourites_(favourites), choice_(*favourites),
      list_(new CColourListBox(this)), new_(new CColourButton(QStringLiteral("New"), this)),
      cancel_(new CColourButton(QStringLiteral("Cancel"), this)), ok_(new CColourButton(QStringLiteral("OK"), this)),
      delete_(new CColourButton(QStringLiteral("Delete"), this)),
      rename_(new CColourButton(QStringLiteral("Rename"), this))
{
    setWindowTitle(QStringLiteral("Select Chart Folio"));
    list_->setObjectName(QStringLiteral("7101"));
    new_->setObjectName(QStringLiteral("7331"));
    delete_->setObjectName(QStringLiteral("7332"));
    rename_->setObjectName(QStringLiteral("7333"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    for (CColourButton* button : {new_, delete_, rename_, cancel_, ok_}) buttons->addWidget(button);
    layout->addLayout(buttons);
    ok_->setDefault(true);
    resize(530, 352);  // 265 x 176 dialog units

    connect(ok_, &QPushButton::clicked, this, &CSelectChartFolio::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(new_, &QPushButton::clicked, this, &CSelectChartFolio::OnNew);
    connect(delete_, &QPushButton::clicked, this, &CSelectChartFolio::OnDelete);
    connect(rename_, &QPushButton::clicked, this, &CSelectChartFolio::OnRename);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    Fill();
}

void CSelectChartFolio::Fill()
{
    choice_.Scan();
    list_->clear();
    // A folio is named by its file: the name reads as the file system holds it.
    for (const std::string& name : choice_.Names()) list_->addItem(platform::qt::FromFileName(name));
    list_->setCurrentRow(choice_.InitialSelection());
    // With no folios there is nothing to delete or rename, so just New, Cancel and OK are offered.
    const bool any = !choice_.Names().empty();
    delete_->setVisible(any);
    rename_->setVisible(any);
}

void CSelectChartFolio::accept()
{
    // currentRow is -1 when nothing is selected. A choice that fails closes the dialog as
    // rejected, so the caller does not take it for a changed folio.
    if (choice_.Choose(list_->currentRow()))
        QDialog::accept();
    else
        QDialog::reject();
}

void CSelectChartFolio::OnNew()
{
    std::string text;
    if (DoGetFileName(kNameTitle, text, this) != 1) return;
    // QDialog::accept is called directly: this class's own accept would go on to choose the row
    // still selected in the list instead of the new folio. If StartNew fails, the dialog stays
    // open.
    if (choice_.StartNew(TextAsFileName(text))) QDialog::accept();
}

void CSelectChartFolio::OnDelete()
{
    const int row = list_->currentRow();
    if (row < 0) return;
    choice_.Delete(row);
    // takeItem hands ownership of the item to the caller, so it has to be deleted here.
    delete list_->takeItem(row);
}

void CSelectChartFolio::OnRename()
{
    const int row = list_->currentRow();
    if (row < 0) return;
    // The name entry's text is the program's Windows-1252; the file is named in the file system's.
    std::string text = FileNameAsText(choice_.Names()[static_cast<std::size_t>(row)]);
    if (DoGetFileName(kNameTitle, text, this) != 1) return;
    // The name shown is read back from choice_ at the same row, which relies on Rename leaving the
    // folio at its index.
    if (choice_.Rename(row, TextAsFileName(text)))
        list_->item(row)->setText(platform::qt::FromFileName(choice_.Names()[static_cast<std::size_t>(row)]));
    else
        WarningMessage("The chart folio cannot be renamed to \"" + text +
                           "\": another folio has that name, or the file cannot be renamed.",
                       this);
}
