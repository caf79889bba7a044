#pragma once
// The "Enter Position" dialog: latitude and longitude (and easting and northing when the datum
// has a grid), with pickers of an AIS target, a waypoint, a route point and a port. What a pick
// does is CPositionEntryModel's; the dialog shows it.

#include <string>

#include "controls/ColourDialogEx.h"
#include "foundation/XY.h"
#include "routes/PositionEntryModel.h"

class CAis;
class CEditDouble;
class CEditLat;
class CEditLon;
class CUKLocationComboBox;
class QComboBox;
class QGroupBox;
class QLabel;

class CPositionEntryDlg : public CColourDialogEx {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1551;

    CPositionEntryDlg(const std::string& title, const tagXY& position, CWaypointList* waypoints, CRouteList* routes,
                      CAis* ais, CDatum* datum, QWidget* parent = nullptr);

    // The position of the edits (x longitude, y latitude, radians), what "Ok" hands back.
    tagXY EnteredPosition() const;
    const CPositionEntryModel& Model() const { return model_; }

    CEditLat* LatitudeEdit() const { return latitude_; }
    CEditLon* LongitudeEdit() const { return longitude_; }
    CEditDouble* EastingEdit() const { return easting_; }
    CEditDouble* NorthingEdit() const { return northing_; }
    QComboBox* AisCombo() const { return aisCombo_; }
    QComboBox* WaypointCombo() const { return waypointCombo_; }
    QComboBox* RouteCombo() const { return routeCombo_; }
    QComboBox* RoutePointCombo() const { return routePointCombo_; }
    CUKLocationComboBox* LocationCombo() const { return location_; }
    QGroupBox* WaypointGroup() const { return waypointGroup_; }
    QGroupBox* RouteGroup() const { return routeGroup_; }

    // The handlers of the controls (the widgets' signals call them).
    void OnAisChanged(int entry);
    void OnWaypointChanged(int entry);
    void OnRouteChanged(int entry);
    void OnRoutePointChanged(int entry);
    void OnLocationChanged(int entry);
    void OnLatitudeEdited();
    void OnLongitudeEdited();
    void OnGridEdited(CEditDouble* edit);

private:
    void Refused(QComboBox* combo);
    void ShowPosition();
    void ShowGrid();
    void FillRoutePoints();

    CPositionEntryModel model_;
    CEditLat* latitude_ = nullptr;
    CEditLon* longitude_ = nullptr;
    CEditDouble* easting_ = nullptr;
    CEditDouble* northing_ = nullptr;
    QLabel* eastingLabel_ = nullptr;
    QLabel* northingLabel_ = nullptr;
    QComboBox* aisCombo_ = nullptr;
    QComboBox* waypointCombo_ = nullptr;
    QComboBox* routeCombo_ = nullptr;
    QComboBox* routePointCombo_ = nullptr;
    CUKLocationComboBox* location_ = nullptr;
    int locationEntry_ = 0;  // the port last picked, or the nearest one preselected
    QGroupBox* waypointGroup_ = nullptr;
    QGroupBox* routeGroup_ = nullptr;
    bool filling_ = false;
};

// Asks for a position (the chart view's "Go To" asks with "Enter Position"). On "Ok" the
// entered position is written to `position` and 1 (IDOK) returned; otherwise 0 and `position`
// stays as it was. Any list may be null.
int PositionEntry(const std::string& title, tagXY& position, CWaypointList* waypoints, CRouteList* routes, CAis* ais,
                  CDatum* datum, QWidget* parent = nullptr);
