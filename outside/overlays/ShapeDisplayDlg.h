#pragma once
// The display settings of shown shape files, edited from the list of shape files: one dialog
// per file (visible, colour, line width, fill) and the list dialog that keeps the edits until
// OK saves them with the list.

#include <string>
#include <vector>

#include "controls/ColourDialogEx.h"
#include "outside/overlays/OverlayFileLists.h"
#include "overlays/ShapeDisplay.h"

class CColourPickerComboBoxEx;
class CShapeFileList;
class QCheckBox;
class QSpinBox;

// One file's settings. OK makes Result() the values shown; after Cancel it stays the values given.
class CShapeDisplayDlg : public CColourDialogEx {
public:
    explicit CShapeDisplayDlg(const ShapeDisplayDef& def, QWidget* parent = nullptr);
    void accept() override;
    const ShapeDisplayDef& Result() const { return result_; }

    QCheckBox* Visible() const { return visible_; }
    QCheckBox* Filled() const { return filled_; }
    QSpinBox* Width() const { return width_; }
    CColourPickerComboBoxEx* Colour() const { return colour_; }

private:
    ShapeDisplayDef result_;
    bool colourChosen_ = false;  // a colour outside the palette stays unless one is picked
    QCheckBox* visible_ = nullptr;
    QCheckBox* filled_ = nullptr;
    QSpinBox* width_ = nullptr;
    CColourPickerComboBoxEx* colour_ = nullptr;
};

// The list of shape files with a "Display" button for the selected file.
class CShapeFileListDlg : public COverlayFileListDlg {
public:
    explicit CShapeFileListDlg(const CShapeFileList& list, QWidget* parent = nullptr);

    // The settings of the file at `row` (defaults for a new file).
    ShapeDisplayDef DisplayOf(int row) const;
    // Keeps new settings for def.path until Save.
    void SetDisplay(const ShapeDisplayDef& def);
    // Runs CShapeDisplayDlg on the file at `row`; OK keeps its settings.
    void EditDisplay(int row);
    // Saves the list and the settings of the files in it; false (with nothing of the settings
    // saved) when the list could not be saved.
    [[nodiscard]] bool Save() const;

private:
    std::vector<ShapeDisplayDef> display_;
};
