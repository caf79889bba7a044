#pragma once
// "Create Route From Waypoint Database": waypoints of the waypoint files made route points of
// the route given. What it does is in WaypointSelection.h; the widgets only show it.

#include "libs/tessaly/WaypointSelection.h"
#include "libs/tessaly/qt/LibraryColourControls.h"

class CMyListCtrl;

namespace tessaly {

class CWptSelectionDlg : public CColourDialogEx {
public:
    explicit CWptSelectionDlg(CRoute* route, QWidget* parent = nullptr);

    void OnWaypointListClick();
    void OnRouteListClick();
    void OnAdd();
    void OnRemove();
    void OnUp();
    void OnDown();
    void OnOK();

    CMyListCtrl* WaypointList() const { return m_waypointList; }
    CMyListCtrl* RouteList() const { return m_routeList; }
    CColourButton* AddButton() const { return m_add; }
    CColourButton* RemoveButton() const { return m_remove; }
    CColourButton* UpButton() const { return m_up; }
    CColourButton* DownButton() const { return m_down; }
    CColourButton* OkButton() const { return m_ok; }

private:
    // Up or Down on the one selected route row, which stays selected where it went.
    void MoveSelected(int (WaypointSelection::*move)(int));
    void FillRouteList();
    void UpdateButtons();

    WaypointSelection m_model;
    CMyListCtrl* m_waypointList = nullptr;  // 1070
    CMyListCtrl* m_routeList = nullptr;     // 1071
    CColourButton* m_add = nullptr;         // 15 ">>"
    CColourButton* m_remove = nullptr;      // 14 "<<"
    CColourButton* m_up = nullptr;          // 12
    CColourButton* m_down = nullptr;        // 16
    CColourButton* m_ok = nullptr;          // 1
};

}  // namespace tessaly
