#pragma once
// The "Waypoint Database" window over WaypointListDialog.h; the widgets only show it. The
// table shows each waypoint's symbol and a cross or tick in the state columns; "Copy" shows
// while a removable drive is present.

#include <QIcon>
#include <vector>

#include "libs/tessaly/WaypointListDialog.h"
#include "libs/tessaly/qt/LibraryColourControls.h"

class CMyListCtrl;
class QPrinter;
class QTimer;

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
    // Runs a command of the context menu (WaypointListDialog::Command).
    void RunCommand(int command);
    std::vector<ListMenuItem> ContextMenu() const;
    // "No Data in Table" for an empty table; otherwise the printer question, then the table.
    void OnPrint();
    bool PrintTable(QPrinter& printer) const;
    void OnCopy();
    // The drives looked at (`removableDrives` of them): "Copy" shown or hidden again only when
    // their number changed, so a click beside the rows keeps it hidden until then.
    void OnDrivesLooked(int removableDrives);

    CMyListCtrl* List() const { return m_list; }
    CColourButton* ActivateButton() const { return m_activate; }
    CColourButton* DisplayButton() const { return m_display; }
    CColourButton* CopyButton() const { return m_copy; }

private:
    void Fill();
    void Reselect();
    void UpdateStateButtons();

    CWaypointList* m_waypoints;
    CDatum* m_datum;
    WaypointListDialog m_model;
    CMyListCtrl* m_list = nullptr;           // 1070
    CColourButton* m_activate = nullptr;     // 1069
    CColourButton* m_display = nullptr;      // 209
    CColourButton* m_copy = nullptr;         // 7221
    QTimer* m_drives = nullptr;
    std::vector<QIcon> m_images;  // the symbols, then the cross and the tick
};

}  // namespace tessaly
