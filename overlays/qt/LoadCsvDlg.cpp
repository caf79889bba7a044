/*
 * Lets the user pick a CSV file, see its cells and say which columns hold latitude, longitude and
 * label. ChooseFile records the path and runs FillPreview, which reads the cells, refills the
 * three combo boxes and gives the table model its data. A later change in a combo box goes through
 * ShowField, which puts the first line's field beside it. The overlay is left as it was until
 * OnOk, which copies the choice into it, stores the settings, loads the file and closes the
 * dialog.
 */
#include "overlays/qt/LoadCsvDlg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "controls/ColourButton.h"
#include "controls/TextCellsModel.h"
#include "foundation/DataFolders.h"
#include "foundation/FileHelpers.h"
#include "foundation/qt/FileDialogStart.h"
#include "overlays/CsvLatLon.h"
#include "platform/qt/Text1252.h"
#include "foundation/SettingsSaves.h"

CLoadCSVDlg::CLoadCSVDlg(CCsvLatLon& overlay, QWidget* parent) : CColourDialogEx(parent, kTemplateId), overlay_(overlay)
{
    setWindowTitle(QStringLiteral("Dialog"));
    auto* load = new CColourButton(QStringLiteral("Load"), this);
    pathText_ = new QLabel(platform::qt::FromWindows1252(overlay_.path), this);
    preview_ = new QTableView(this);
    preview_->setObjectName(QStringLiteral("7101"));
    model_ = new CTextCellsModel(preview_);
    preview_->setModel(model_);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setShowGrid(true);
    auto* grid = new QGridLayout;
    const char* captions[3] = {"Latitude", "Longitude", "Label"};
    for (int i = 0; i < 3; ++i) {
        combos_[i] = new QComboBox(this);
        fields_[i] = new QLabel(this);
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), this), i, 0);
        grid->addWidget(combos_[i], i, 1);
        grid->addWidget(fields_[i], i, 2);
        // The index is captured by value, since the loop variable is gone by the time the signal
        // fires.
        connect(combos_[i], &QComboBox::currentIndexChanged, this, [this, i] { ShowField(i); });
    }
    auto* ok = new CColourButton(QStringLiteral("OK"), this);
    auto* cancel = new CColourButton(QStringLiteral("Cancel"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(load);
    top->addWidget(pathText_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addWidget(preview_, 1);
    layout->addLayout(buttons);
    resize(560, 420);

    connect(load, &QPushButton::clicked, this, &CLoadCSVDlg::OnLoad);
    connect(ok, &QPushButton::clicked, this, &CLoadCSVDlg::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // path_ is still empty here, so the combo boxes get "n/a" alone and the table no rows.
    FillPreview();
}

void CLoadCSVDlg::OnLoad()
{
    const QString chosen = QFileDialog::getOpenFileName(
        this, QString(), FileDialogStart(path_.empty() ? overlay_.path : path_, GetOverlaysFolder()),
        QStringLiteral("CSV Files (*.CSV *.csv);;Text Files (*.txt);;All Files (*)"));
    // Cancelling the file dialog gives an empty string, and the current preview then stays.
    if (!chosen.isEmpty())
        ChooseFile(chosen.toStdString());
}

void CLoadCSVDlg::ChooseFile(const std::string& path)
{
    path_ = path;
    title_ = GetFileBaseName(path);
    pathText_->setText(platform::qt::FromWindows1252(path_));
    FillPreview();
}

void CLoadCSVDlg::FillPreview()
{
    for (QComboBox* combo : combos_) {
        // Clearing and refilling a combo box changes its current index, which would call ShowField
        // while firstLine_ and the lists do not yet belong to the same file.
        combo->blockSignals(true);
        combo->clear();
        combo->addItem(QStringLiteral("n/a"));
    }
    // Without a path the reader is not called, so the old fields have to be dropped here.
    firstLine_.clear();
    cells_ = path_.empty() ? CTextCells() : ReadCsvPreviewCells(path_, &firstLine_);
    // The columns are those of the first line with fields.
    columns_ = cells_.CellCount(0);
    std::vector<std::string> letters;
    for (int i = 0; i < columns_; ++i) {
        letters.push_back(CsvColumnLetter(i));
        for (QComboBox* combo : combos_)
            combo->addItem(platform::qt::FromWindows1252(letters.back()));
    }
    // The file's last line shows first.
    model_->Show(&cells_, std::move(letters), true);
    model_->FitColumns(*preview_);
    for (int i = 0; i < 3; ++i) {
        // Back to "n/a" for a new file. With the signals still blocked ShowField does not run, so
        // the field labels are cleared by hand below.
        combos_[i]->setCurrentIndex(0);
        combos_[i]->blockSignals(false);
        fields_[i]->clear();
    }
}

void CLoadCSVDlg::ShowField(int combo)
{
    // Entry 0 is "n/a", so entry n stands for field n - 1. With a first line of
    // Name,Latitude,Longitude, entry 2 shows firstLine_[1], "Latitude". The upper bound covers a
    // first line with fewer fields than there are entries.
    const int column = combos_[combo]->currentIndex();
    const bool has = column > 0 && column <= static_cast<int>(firstLine_.size());
    fields_[combo]->setText(has ? platform::qt::FromWindows1252(firstLine_[static_cast<std::size_t>(column - 1)]) : QString());
}

void CLoadCSVDlg::OnOk()
{
    // Columns are stored as combo box entries: 0 for "n/a", 1 for column A. They must be set
    // before WriteColumnSettings, which is given no arguments and works from the overlay.
    overlay_.latColumn = combos_[0]->currentIndex();
    overlay_.lonColumn = combos_[1]->currentIndex();
    overlay_.labelColumn = combos_[2]->currentIndex();
    overlay_.path = path_;
    overlay_.title = GetFileBaseName(path_);
    SayIfSettingsNotSaved("CSV overlay column settings", [&] { return overlay_.WriteColumnSettings(); });
    overlay_.Load(path_);
    accept();
}

int OnLoadCsvOverlay(CCsvLatLon& overlay, const std::function<void()>& redraw, QWidget* parent)
{
    CLoadCSVDlg dialog(overlay, parent);
    const int result = dialog.exec();
    // An empty redraw function is allowed. By now OnOk has called Load, so the redraw comes after
    // the overlay's new contents.
    if (result == QDialog::Accepted && redraw)
        redraw();
    return result;
}
