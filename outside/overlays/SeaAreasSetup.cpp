/*
 * Shows the sea areas' switches, highlighted area and colours in a modal dialog, and copies them
 * back on OK. The constructor only reads from the list; accept() is the one place that changes it,
 * so Cancel needs no undo. The dialog holds a reference to the list, which must therefore outlive
 * it. The combo box has "None" ahead of the areas, so its index runs one above the area index in
 * both directions.
 */
#include "outside/overlays/SeaAreasSetup.h"
#include "controls/AskedSaves.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "controls/ColourPickerComboBox.h"
#include "outside/notifex/Notifex.h"
#include "overlays/SeaAreas.h"
#include "platform/qt/Text1252.h"

CSeaAreasSetupDlg::CSeaAreasSetupDlg(CSeaAreas& areas, QWidget* parent) : CColourDialogEx(parent), areas_(areas)
{
    setWindowTitle(QStringLiteral("Sea Areas"));
    auto* layout = new QVBoxLayout(this);
    showAreas_ = new QCheckBox(QStringLiteral("Show Sea Areas"), this);
    showAreas_->setChecked(areas.showAreas);
    showNames_ = new QCheckBox(QStringLiteral("Show Names"), this);
    showNames_->setChecked(areas.showNames);
    layout->addWidget(showAreas_);
    layout->addWidget(showNames_);
    auto* form = new QFormLayout;
    selected_ = new QComboBox(this);
    selected_->addItem(QStringLiteral("None"));
    for (const SeaAreaDef& area : areas)
        selected_->addItem(platform::qt::FromWindows1252(area.name));
    const int selected = areas.selectedArea;
    // Area 4 becomes row 5. A negative index, or one past the end of the list, falls back to row
    // 0, "None".
    selected_->setCurrentIndex(selected >= 0 && selected < static_cast<int>(areas.size()) ? selected + 1 : 0);
    areaColour_ = new CColourPickerComboBoxEx(this);
    areaColour_->SelectColour(areas.areaColour);
    highlightColour_ = new CColourPickerComboBoxEx(this);
    highlightColour_->SelectColour(areas.highlightColour);
    form->addRow(QStringLiteral("Highlight"), selected_);
    form->addRow(QStringLiteral("Colour:"), areaColour_);
    form->addRow(QStringLiteral("Highlight Colour:"), highlightColour_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSeaAreasSetupDlg::accept);
    // Cancel goes straight to QDialog::reject, which leaves the areas untouched.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The areas are updated before saving because WriteSettings() takes its values from them, not from
// the controls.
void CSeaAreasSetupDlg::accept()
{
    areas_.showAreas = showAreas_->isChecked();
    areas_.showNames = showNames_->isChecked();
    // Undoes the constructor's shift: row 5 gives area 4, and "None" gives -1.
    areas_.selectedArea = static_cast<std::int16_t>(selected_->currentIndex() - 1);
    areas_.areaColour = areaColour_->GetSelectedColour();
    areas_.highlightColour = highlightColour_->GetSelectedColour();
    // The outcome is not tested here: the dialog closes with OK either way, and the new choices
    // stay in the areas for this session.
    SaveAskedFor("sea-area settings", [this] { return areas_.WriteSettings(); }, this);
    QDialog::accept();
}

bool SeaAreasSetup(QWidget* mainWindow, CSeaAreas& areas)
{
    CSeaAreasSetupDlg dialog(areas, mainWindow);
    return dialog.exec() == QDialog::Accepted;
}
