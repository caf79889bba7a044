#pragma once
// "Extract Waypoints": copies route points of any route database of the routes folder into the
// waypoint database, where they can be reordered and removed. OK writes the waypoint database;
// Cancel drops every change. The work is ExtractWaypointsModel's (overlays/ExtractWaypoints.h).

#include "controls/ColourDialogEx.h"
#include "overlays/ExtractWaypoints.h"

class CMyListCtrl;
class QComboBox;
class QLabel;
class QPushButton;

class CExtractWaypointsDlg : public CColourDialogEx {
    Q_OBJECT
public:
    CExtractWaypointsDlg(CWaypointList& waypoints, CDatum* datum, QWidget* parent = nullptr);

    void SelectDatabase(int index);
    void SelectRoute(int index);
    void Add();
    void Up();
    void Down();
    void Remove();
    void UpdateButtons();
    void accept() override;
    void reject() override;

    ExtractWaypointsModel& Model() { return model_; }
    CMyListCtrl* RouteList() const { return routeList_; }
    CMyListCtrl* WaypointList() const { return waypointList_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* UpButton() const { return up_; }
    QPushButton* DownButton() const { return down_; }
    QPushButton* RemoveButton() const { return remove_; }
    QPushButton* OkButton() const { return ok_; }

private:
    void ListRoute();
    void ListWaypoints(int select = -1);
    std::vector<int> SelectedWaypoints() const;

    ExtractWaypointsModel model_;
    QComboBox* databases_ = nullptr;
    QComboBox* routes_ = nullptr;
    QLabel* routeCount_ = nullptr;
    QLabel* waypointDatabase_ = nullptr;
    QLabel* waypointCount_ = nullptr;
    CMyListCtrl* routeList_ = nullptr;
    CMyListCtrl* waypointList_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* ok_ = nullptr;
    CWaypointList& waypoints_;
};
