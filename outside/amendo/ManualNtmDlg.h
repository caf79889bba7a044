#pragma once
// The manual notice dialog of the Amendo layer: name, text and how the notice is labelled and
// drawn, and whether it shows on every chart or only on the chart it was entered on. It edits
// the caller's record in place on OK; Delete ends the dialog with a delete request, which the
// caller answers by removing the notice from its list.

#include "controls/ColourDialogEx.h"

#include <cstdint>
#include <string>

struct ManualNtmDef;
class CDatum;
class CColourButton;
class CColourPickerComboBoxEx;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class CManualNtmDlg : public CColourDialogEx {
    Q_OBJECT
public:
    // The result of exec() when the user asked to delete the notice.
    static constexpr int kDeleteRequest = 3;

    explicit CManualNtmDlg(QWidget* parent = nullptr);

    // The notice to edit, with its number in the list, the datum positions are shown in, and the
    // display number and panel suffix of the chart the notice would be kept to.
    void SetData(std::int16_t number, ManualNtmDef* notice, CDatum* datum, const std::string& chartLabel,
                 const std::string& chartSuffix);

    QLineEdit* NameEdit() const { return name_; }
    QPlainTextEdit* TextEdit() const { return text_; }
    QCheckBox* ShowTextBox() const { return showText_; }
    QCheckBox* ThisChartOnlyBox() const { return thisChartOnly_; }
    QComboBox* LabelStyleBox() const { return labelStyle_; }
    QComboBox* SymbolSizeBox() const { return symbolSize_; }
    QComboBox* FillBox() const { return fill_; }
    CColourPickerComboBoxEx* ColourBox() const { return colour_; }
    CColourButton* OkButton() const { return ok_; }
    CColourButton* DeleteButton() const { return delete_; }

public slots:
    void accept() override;
    void OnDelete();

private:
    ManualNtmDef* notice_ = nullptr;
    std::string chartLabel_;
    std::string chartSuffix_;
    int initialColourRow_ = -1;
    QLineEdit* name_;
    QPlainTextEdit* text_;
    QCheckBox* showText_;
    QCheckBox* thisChartOnly_;
    QComboBox* labelStyle_;
    QComboBox* symbolSize_;
    QComboBox* fill_;
    CColourPickerComboBoxEx* colour_;
    CColourButton* ok_;
    CColourButton* cancel_;
    CColourButton* delete_;
};
