#pragma once
// The set-up of the shipping-forecast sea areas ("Sea Areas" of the Overlays menu): whether the
// areas and their names are shown, which area is highlighted, and the two colours. OK writes
// the "Sea Areas" settings.

#include "controls/ColourDialogEx.h"

class CColourPickerComboBoxEx;
class CSeaAreas;
class QCheckBox;
class QComboBox;

class CSeaAreasSetupDlg : public CColourDialogEx {
    Q_OBJECT
public:
    CSeaAreasSetupDlg(CSeaAreas& areas, QWidget* parent = nullptr);
    // OK: the choices go into the areas and their settings are written.
    void accept() override;

    QCheckBox* ShowAreas() const { return showAreas_; }
    QCheckBox* ShowNames() const { return showNames_; }
    QComboBox* Selected() const { return selected_; }
    CColourPickerComboBoxEx* AreaColour() const { return areaColour_; }
    CColourPickerComboBoxEx* HighlightColour() const { return highlightColour_; }

private:
    CSeaAreas& areas_;
    QCheckBox* showAreas_ = nullptr;
    QCheckBox* showNames_ = nullptr;
    QComboBox* selected_ = nullptr;
    CColourPickerComboBoxEx* areaColour_ = nullptr;
    CColourPickerComboBoxEx* highlightColour_ = nullptr;
};

// Runs the set-up modally over the main window; true when it ended with OK (the views are then
// redrawn by the caller).
bool SeaAreasSetup(QWidget* mainWindow, CSeaAreas& areas);
