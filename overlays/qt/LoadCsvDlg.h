#pragma once
// "Load and Display" of the CSV overlay: a file previewed as a table of lettered columns, the
// latitude, longitude and label columns chosen (each with the first line's field beside it),
// and on OK the choice stored for the file and its positions read.

#include <functional>

#include "controls/ColourDialogEx.h"
#include "foundation/TextCells.h"

#include <string>
#include <vector>

class CCsvLatLon;
class CColourButton;
class CTextCellsModel;
class QComboBox;
class QLabel;
class QTableView;

class CLoadCSVDlg : public CColourDialogEx {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 556;

    explicit CLoadCSVDlg(CCsvLatLon& overlay, QWidget* parent = nullptr);

    // "Load": asks for a file and previews it.
    void OnLoad();
    // Previews a chosen file (what "Load" does once the file is chosen).
    void ChooseFile(const std::string& path);
    // Stores the columns for the file, reads it into the overlay and closes with OK.
    void OnOk();

    // The preview: the view and its model (a cell made only when the view shows it).
    QTableView* Preview() const { return preview_; }
    CTextCellsModel* PreviewModel() const { return model_; }
    QComboBox* LatitudeCombo() const { return combos_[0]; }
    QComboBox* LongitudeCombo() const { return combos_[1]; }
    QComboBox* LabelCombo() const { return combos_[2]; }
    QLabel* FieldPreview(int combo) const { return fields_[combo]; }

private:
    void FillPreview();
    void ShowField(int combo);

    CCsvLatLon& overlay_;
    std::string title_;
    std::string path_;
    int columns_ = 0;
    QLabel* pathText_ = nullptr;
    CTextCells cells_;                   // the file's lines that have fields
    std::vector<std::string> firstLine_;  // the fields of its first line
    QTableView* preview_ = nullptr;
    CTextCellsModel* model_ = nullptr;
    QComboBox* combos_[3] = {};
    QLabel* fields_[3] = {};
};

// The Overlays menu's "Load and Display" of CSV files: runs the dialog and, after OK, redraws
// every chart view so the positions show at once. The dialog's result.
int OnLoadCsvOverlay(CCsvLatLon& overlay, const std::function<void()>& redraw, QWidget* parent = nullptr);
