#pragma once
// The "Boundary" property sheet's pages: "General" (BoundaryGeneralPage.h) and "Marks"
// (BoundaryMarksPage.h); the widgets only show their models.

#include "controls/ColourPropertyPage.h"
#include "libs/tessaly/BoundaryGeneralPage.h"
#include "libs/tessaly/BoundaryMarksPage.h"

class CColourPickerComboBoxEx;
class CDisplayModeComboBox;
class CFillComboBoxEx;
class CMyListCtrl;
class CVertexSymbolComboEx;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrinter;
class QPlainTextEdit;
class QRadioButton;

namespace tessaly {

class CBoundaryGeneralPP : public CColourPropertyPage {
public:
    CBoundaryGeneralPP(CBoundary* boundary, bool alarmOptions);

    // The name field left: its warning, the boundary's name shown again for a taken one.
    void OnNameKillFocus();
    // A colour picked: the pattern and symbol samples are drawn again in it.
    void OnColourChanged();
    bool OnKillActive() override;

    QLineEdit* NameEdit() const { return m_name; }
    QCheckBox* FilledCheck() const { return m_filled; }
    CFillComboBoxEx* PatternBox() const { return m_pattern; }
    CColourPickerComboBoxEx* ColourBox() const { return m_colour; }
    CVertexSymbolComboEx* SymbolBox() const { return m_symbol; }
    QRadioButton* EntryRadio() const { return m_entry; }

private:
    BoundaryGeneralPage m_model;
    QLineEdit* m_name = nullptr;            // 315
    QCheckBox* m_label = nullptr;           // 7161
    QCheckBox* m_filled = nullptr;          // 254
    CFillComboBoxEx* m_pattern = nullptr;       // 346
    CColourPickerComboBoxEx* m_colour = nullptr;  // 169
    CDisplayModeComboBox* m_display = nullptr;  // 1044
    CVertexSymbolComboEx* m_symbol = nullptr;   // 1045
    QPlainTextEdit* m_description = nullptr;  // 202
    QRadioButton* m_entry = nullptr;        // 103
    QRadioButton* m_exit = nullptr;         // 106
    QCheckBox* m_logAIS = nullptr;          // 7132
    bool m_colourPicked = false;
};

class CBoundaryMarksPP : public CColourPropertyPage {
public:
    explicit CBoundaryMarksPP(CBoundary* boundary);

    // A click on the list: that row, or none beside the rows, becomes the current one. The
    // selection stays as the click made it, so rows picked with Ctrl or Shift stay picked
    // for "Remove".
    void OnClick(int row);
    void OnAdd();
    void OnInsert();
    void OnProperties();
    void OnRemove();
    void OnExportToCsv();
    // The printer question, then the table.
    void OnPrint();
    bool PrintTable(QPrinter& printer) const;
    // Runs a command of the context menu (BoundaryMarksPage::Command); the current row is
    // reselected afterwards.
    void RunCommand(int command);

    CMyListCtrl* List() const { return m_list; }
    const BoundaryMarksPage& Model() const { return m_model; }

private:
    void Fill();
    void Reselect();

    CBoundary* m_boundary;
    BoundaryMarksPage m_model;
    CMyListCtrl* m_list = nullptr;  // 1023
};

}  // namespace tessaly
