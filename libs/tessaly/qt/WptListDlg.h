#pragma once
// The "Waypoint Database" window over WaypointListDialog.h; the widgets only show it.

#include "libs/tessaly/WaypointListDialog.h"
#include "libs/tessaly/qt/LibraryColourControls.h"

class CMyListCtrl;

namespace tessaly {

class CWptListDlg : public CColourDialogEx {
public:
    CWptListDlg(CWaypointList* list, CDatum* datum, QWidget* parent = nullptr);

    void OnClick(int row);
    void OnProperties();
    void OnDisplay();
    void OnActivate();
    void OnNew();
    void OnAdd();
    void OnRemove();
    void OnImport();

    CMyListCtrl* List() const { return m_list; }
    CColourButton* ActivateButton() const { return m_activate; }

private:
    void Fill();
    void Reselect();

    CWaypointList* m_waypoints;
    CDatum* m_datum;
    WaypointListDialog m_model;
    CMyListCtrl* m_list = nullptr;           // 1070
    CColourButton* m_activate = nullptr;     // 1069
};

}  // namespace tessaly
