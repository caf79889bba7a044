#pragma once
// The dialog "RPL (Route Position List)": load and remove route position lists, see the points
// of one list as a table, set its corridor widths and colours, print the table, write its
// coordinate list and choose the datum and grid in which list coordinates are read. A thin
// view over RPLDialogModel; the main frame opens it with its lists and datum (menu command
// "RPL").

#include <functional>
#include <string>
#include <vector>

#include "controls/ColourDialogEx.h"
#include "routes/RoutePositionListDialogModel.h"

class CColourButton;
class CColourPickerComboBoxEx;
class CDatum;
class CEditDouble;
class CRPLTableModel;
class QComboBox;
class QPrinter;
class QTableView;

class CRPLDlg : public CColourDialogEx {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 415;
    static constexpr int kMenuCommand = 33079;

    CRPLDlg(CRPLList& lists, CDatum& datum, QWidget* parent = nullptr);
    ~CRPLDlg() override;

    // The file chooser and the printer question; tests replace them. Empty: cancelled.
    std::function<std::vector<std::string>()> askFiles;
    std::function<bool(QPrinter&)> askPrinter;
    std::function<bool(CDatum&)> askDatum;

    void OnLoad();
    void OnRemove();
    void OnSelChangeList(int index);
    void OnPrint();
    void OnSave();
    void OnGeodetic();
    void OnCorridorColour();
    void OnPipelineColour();
    void OnKillFocusPortCorridor();
    void OnKillFocusStbdCorridor();
    void FillTable();

    RPLDialogModel& Model() { return model_; }
    QComboBox* ListCombo() const { return listCombo_; }
    // The selected list's points, its rows made as they are shown.
    QTableView* Table() const { return table_; }
    CEditDouble* PortWidthEdit() const { return portWidth_; }
    CEditDouble* StbdWidthEdit() const { return stbdWidth_; }
    CColourPickerComboBoxEx* CorridorPicker() const { return corridorPicker_; }
    CColourPickerComboBoxEx* PipelinePicker() const { return pipelinePicker_; }

private:
    void FillListCombo();
    void ShowFields();

    RPLDialogModel model_;
    CDatum& datum_;
    QComboBox* listCombo_ = nullptr;
    QTableView* table_ = nullptr;
    CRPLTableModel* tableModel_ = nullptr;
    CColourPickerComboBoxEx* pipelinePicker_ = nullptr;
    CColourPickerComboBoxEx* corridorPicker_ = nullptr;
    CEditDouble* portWidth_ = nullptr;
    CEditDouble* stbdWidth_ = nullptr;
    bool filling_ = false;
};
