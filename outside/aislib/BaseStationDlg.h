#pragma once
// The AIS library's base-station dialog: the fixed shore station's name, position (degrees on
// WGS 84), label and symbol size. OK writes the "Base Station" settings.

#include "controls/ColourDialogEx.h"

class CBaseStation;
class CDatum;
class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

class CBaseStationDlg : public CColourDialogEx {
public:
    CBaseStationDlg(CBaseStation& station, QWidget* parent = nullptr);
    void accept() override;

    QCheckBox* Active() const { return active_; }
    QLineEdit* Name() const { return name_; }
    QDoubleSpinBox* Latitude() const { return latitude_; }
    QDoubleSpinBox* Longitude() const { return longitude_; }
    QCheckBox* ShowLabel() const { return showLabel_; }
    QSpinBox* Size() const { return size_; }

private:
    CBaseStation& station_;
    QCheckBox* active_ = nullptr;
    QLineEdit* name_ = nullptr;
    QDoubleSpinBox* latitude_ = nullptr;
    QDoubleSpinBox* longitude_ = nullptr;
    QCheckBox* showLabel_ = nullptr;
    QSpinBox* size_ = nullptr;
};

// Modal over `parent`; true after OK. The position is entered on WGS 84, the datum of the
// station's stored position, whatever chart datum `datum` is.
bool EditBaseStation(CBaseStation& station, CDatum* datum, QWidget* parent);
