#pragma once
// The "Extract Waypoints" dialog: a route of a route database beside the host's waypoint
// database, route points taken over as waypoints. What it does is in WaypointExtraction.h;
// the widgets only show it.

#include <QIcon>
#include <vector>

#include "libs/tessaly/WaypointExtraction.h"
#include "libs/tessaly/qt/LibraryColourControls.h"

class CMyListCtrl;
class QComboBox;
class QLabel;

namespace tessaly {

class CExtractWaypointsDlg : public CColourDialogEx {
public:
    CExtractWaypointsDlg(CWaypointList* waypoints, CDatum* datum, QWidget* parent = nullptr);

    void OnDatabaseChanged(int index);
    void OnRouteChanged(int index);
    // A click or focus in one list clears the other's selection.
    void OnRouteListClick();
    void OnWaypointListClick();
    void OnAdd();
    void OnRemove();
    void OnUp();
    void OnDown();
    void OnOK();
    void OnCancel();
    void reject() override { OnCancel(); }

    CMyListCtrl* RouteList() const { return m_routeList; }
    CMyListCtrl* WaypointList() const { return m_waypointList; }
    QComboBox* DatabaseBox() const { return m_databaseBox; }
    QComboBox* RouteBox() const { return m_routeBox; }
    QLabel* RouteCount() const { return m_routeCount; }
    CColourButton* AddButton() const { return m_add; }
    CColourButton* RemoveButton() const { return m_remove; }
    CColourButton* UpButton() const { return m_up; }
    CColourButton* DownButton() const { return m_down; }
    CColourButton* OkButton() const { return m_ok; }

private:
    void FillRouteChoice();
    void FillRouteTable();
    void FillWaypointTable();
    void UpdateButtons();
    void SelectWaypointRow(int row);

    WaypointExtraction m_model;
    QComboBox* m_databaseBox = nullptr;     // 7444
    QComboBox* m_routeBox = nullptr;        // 7395
    QLabel* m_routeCount = nullptr;         // 7443
    CMyListCtrl* m_routeList = nullptr;     // 1071
    QLabel* m_waypointName = nullptr;       // 7441
    QLabel* m_waypointCount = nullptr;      // 7442
    CMyListCtrl* m_waypointList = nullptr;  // 1070
    CColourButton* m_up = nullptr;          // 12
    CColourButton* m_remove = nullptr;      // 14
    CColourButton* m_add = nullptr;         // 15
    CColourButton* m_down = nullptr;        // 16
    CColourButton* m_ok = nullptr;          // 1
    bool m_filling = false;
    std::vector<QIcon> m_images;  // the waypoint symbols
};

}  // namespace tessaly
