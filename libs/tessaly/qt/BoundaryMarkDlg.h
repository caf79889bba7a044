#pragma once
// "Boundary Mark Position": one boundary mark's name and position. OK stores them in the mark.

#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/qt/LibraryColourControls.h"

class CEditLat;
class CEditLon;
class QLineEdit;

namespace tessaly {

class CBoundaryMarkDlg : public CColourDialogEx {
public:
    static constexpr int kTemplateId = 107;

    explicit CBoundaryMarkDlg(WptDef* mark, QWidget* parent = nullptr);

    void OnOK();

    QLineEdit* NameEdit() const { return m_name; }
    CEditLat* LatitudeEdit() const { return m_latitude; }
    CEditLon* LongitudeEdit() const { return m_longitude; }

private:
    WptDef* m_mark;
    QLineEdit* m_name = nullptr;     // 1043
    CEditLat* m_latitude = nullptr;  // 1029
    CEditLon* m_longitude = nullptr; // 1030
};

}  // namespace tessaly
