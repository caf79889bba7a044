/*
 * Shows the chart-boundary settings as check boxes and colour pickers and writes them back on OK.
 * The constructor builds all the widgets first and then fills them from the lent object, noting
 * the picker row each band starts on. accept() copies the boxes back, compares each picker with
 * its noted row, and asks for a save once every field is set. The object is not owned and must
 * outlive the dialog.
 */
#include "outside/dodi/ChartBoundariesDlg.h"
#include "controls/AskedSaves.h"

#include "charts/ChartBoundary.h"
#include "controls/ColourPickerComboBox.h"
#include "foundation/SettingsSaves.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

CChartBoundariesDlg::CChartBoundariesDlg(CChartBoundary* boundary, QWidget* parent)
    : CColourDialogEx(parent), boundary_(boundary), show_(new QCheckBox(tr("Show chart boundaries"), this)),
      thick_(new QCheckBox(tr("Thick lines"), this)), label_(new QCheckBox(tr("Chart numbers"), this))
{
    setWindowTitle(tr("Chart Boundaries"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(show_);
    layout->addWidget(thick_);
    layout->addWidget(label_);
    auto* bands = new QGroupBox(tr("Scale bands"), this);
    auto* grid = new QGridLayout(bands);
    for (int band = 0; band < kScaleBandCount; ++band) {
        // The band number serves as both grid row and array place; the arrays hold four places, so
        // kScaleBandCount must not exceed 4.
        const auto b = static_cast<size_t>(band);
        use_[b] = new QCheckBox(QString::fromLatin1(ScaleBandName(band)), bands);
        colour_[b] = new CColourPickerComboBoxEx(bands);
        grid->addWidget(use_[b], band, 0);
        grid->addWidget(colour_[b], band, 1);
    }
    layout->addWidget(bands);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CChartBoundariesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Without an object the dialog still opens complete, with its boxes unchecked, and OK then
    // stores nothing.
    if (!boundary_) return;
    show_->setChecked(boundary_->m_showRaster != 0);
    thick_->setChecked(boundary_->m_thick != 0);
    label_->setChecked(boundary_->m_label != 0);
    for (size_t b = 0; b < use_.size(); ++b) {
        use_[b]->setChecked(boundary_->m_bands[b].use != 0);
        // accept() compares with this row, so it has to be taken before the user can move the
        // selection.
        initialColourRow_[b] = colour_[b]->SelectColour(boundary_->m_bands[b].colour);
    }
}

void CChartBoundariesDlg::accept()
{
    if (boundary_) {
        boundary_->m_showRaster = show_->isChecked() ? 1 : 0;
        boundary_->m_thick = thick_->isChecked() ? 1 : 0;
        boundary_->m_label = label_->isChecked() ? 1 : 0;
        for (size_t b = 0; b < use_.size(); ++b) {
            boundary_->m_bands[b].use = use_[b]->isChecked() ? 1 : 0;
            // A colour outside the 28 of the picker shows as its first entry; it is kept
            // unless the user chose another.
            if (colour_[b]->currentIndex() != initialColourRow_[b])
                boundary_->m_bands[b].colour = colour_[b]->GetSelectedColour();
        }
        // Saving comes after every field is stored, and its outcome does not keep the dialog open.
        SaveAskedFor("chart boundary settings", [this] { return boundary_->SaveSettings(); }, this);
    }
    QDialog::accept();
}
