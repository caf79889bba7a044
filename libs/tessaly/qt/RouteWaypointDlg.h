#pragma once
// The "Route Waypoint" dialog: one route point's name, position, radius and cross-track limits
// (RouteWaypointEditing.h). The legs page lends it a copy and keeps it only on OK.

#include "libs/tessaly/RouteWaypointEditing.h"
#include "libs/tessaly/qt/LibraryColourControls.h"

class CEditLat;
class CEditLon;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace tessaly {

class CEditNM;

class CRouteWaypointDlg : public CColourDialogEx {
public:
    CRouteWaypointDlg(RouteDef* point, CDatum* datum, QWidget* parent = nullptr);

    // The fields' focus-loss handlers (they act on a changed field only).
    void OnLatitudeLeft();
    void OnLongitudeLeft();
    void OnGridLeft();
    void OnOK();

    QLineEdit* NameField() const { return m_name; }
    CEditLat* LatitudeField() const { return m_latitude; }
    CEditLon* LongitudeField() const { return m_longitude; }
    CEditNM* RadiusField() const { return m_radius; }
    QDoubleSpinBox* EastingField() const { return m_easting; }
    QDoubleSpinBox* NorthingField() const { return m_northing; }

private:
    void ShowPosition();

    RouteWaypointEditing m_editing;
    QLineEdit* m_name = nullptr;          // 1018
    CEditLat* m_latitude = nullptr;       // 1019
    CEditLon* m_longitude = nullptr;      // 1020
    CEditNM* m_radius = nullptr;       // 1021
    CEditNM* m_port = nullptr;         // 1022
    CEditNM* m_starboard = nullptr;    // 1023
    QDoubleSpinBox* m_easting = nullptr;  // 1024
    QDoubleSpinBox* m_northing = nullptr; // 1025
    double m_shownLatitude = 0.0;
    double m_shownLongitude = 0.0;
    double m_shownEasting = 0.0;
    double m_shownNorthing = 0.0;
};

}  // namespace tessaly
