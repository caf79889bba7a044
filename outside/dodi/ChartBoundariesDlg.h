#pragma once
// The chart-boundaries dialog: whether the catalogue outlines are drawn, thick, labelled, and
// per scale band whether it is drawn and its colour. Works on the lent object in place: OK
// stores the choices and saves the settings; Cancel leaves the object as it was.

#include "controls/ColourDialogEx.h"

#include <array>

class CChartBoundary;
class CColourPickerComboBoxEx;
class QCheckBox;

class CChartBoundariesDlg : public CColourDialogEx {
    Q_OBJECT
public:
    explicit CChartBoundariesDlg(CChartBoundary* boundary, QWidget* parent = nullptr);

    QCheckBox* ShowBox() const { return show_; }
    QCheckBox* ThickBox() const { return thick_; }
    QCheckBox* LabelBox() const { return label_; }
    QCheckBox* UseBox(int band) const { return use_[static_cast<size_t>(band)]; }
    CColourPickerComboBoxEx* ColourBox(int band) const { return colour_[static_cast<size_t>(band)]; }

public slots:
    void accept() override;

private:
    CChartBoundary* boundary_;
    QCheckBox* show_;
    QCheckBox* thick_;
    QCheckBox* label_;
    std::array<QCheckBox*, 4> use_{};
    std::array<CColourPickerComboBoxEx*, 4> colour_{};
    std::array<int, 4> initialColourRow_{};
};
