#pragma once
// The waypoint property sheet's pages: "General" (name, position, symbol size and label mode),
// "Arrival" (the arrival alarm circle) and "Description". Each stores its fields in the
// waypoint when it is left or the sheet closes with OK.

#include "controls/ColourPropertyPage.h"
#include "libs/tessaly/Waypoint.h"

class CDatum;
class CEditLat;
class CEditLon;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;

namespace tessaly {

class CWptGeneralPP : public CColourPropertyPage {
public:
    CWptGeneralPP(CWaypoint* waypoint, bool positionFixed, bool allPages, int* symbolSize);
    bool OnKillActive() override;

    QLineEdit* NameEdit() const { return m_name; }
    CEditLat* LatitudeEdit() const { return m_latitude; }
    QComboBox* SizeBox() const { return m_size; }

private:
    CWaypoint* m_waypoint;
    int* m_symbolSize;
    QLineEdit* m_name = nullptr;      // 1018
    CEditLat* m_latitude = nullptr;   // 1019
    CEditLon* m_longitude = nullptr;  // 1020
    QComboBox* m_size = nullptr;      // 7452
    QComboBox* m_label = nullptr;     // 1006
};

class CWptArrivalRadiusPP : public CColourPropertyPage {
public:
    explicit CWptArrivalRadiusPP(CWaypoint* waypoint);
    bool OnKillActive() override;

    QCheckBox* ShowCheck() const { return m_show; }
    QDoubleSpinBox* RadiusBox() const { return m_radius; }

private:
    CWaypoint* m_waypoint;
    QCheckBox* m_show = nullptr;         // 1033
    QDoubleSpinBox* m_radius = nullptr;  // 1017
    QComboBox* m_width = nullptr;        // 7410
};

class CWptDescriptionPP : public CColourPropertyPage {
public:
    explicit CWptDescriptionPP(CWaypoint* waypoint);
    bool OnKillActive() override;

    QPlainTextEdit* Edit() const { return m_text; }

private:
    CWaypoint* m_waypoint;
    QPlainTextEdit* m_text = nullptr;  // 1009
};

}  // namespace tessaly
