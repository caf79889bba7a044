#pragma once
// The "Route Database" dialog (RouteListDialogModel.h): the host's routes with their buttons
// and context menu; "Copy to USB" shows while a removable drive is present.

#include <functional>
#include <vector>

#include "libs/tessaly/RemovableDriveWatch.h"
#include "libs/tessaly/RouteListDialogModel.h"
#include "libs/tessaly/qt/LibraryColourControls.h"

class CDatum;
class CMagVar;
class CMagHdgDevnGraph;
class CNP159;
class CTidalDiamond;
class QTimer;

namespace tessaly {

class CMyListCtrl;

class CRouteListDlg : public CColourDialogEx {
public:
    CRouteListDlg(CRouteList* list, CDatum* datum, CMagVar* magVar, CMagHdgDevnGraph* deviation, CNP159* tides,
                  CTidalDiamond* diamonds, QWidget* parent = nullptr);

    void FillList();
    // Runs a command of the buttons or the context menu: 1 Properties, 2 Display, 3 Activate,
    // 4 New, 5 Add, 6 Remove, 7 Import, 8 Export to CSV.
    void RunCommand(int command);
    void OnCopyToUsb();
    void OnExit();
    // A look at the drives: "Copy to USB" is shown while a removable drive is present, again
    // only when a drive came or went (a click beside the rows hides it until then).
    void OnDrivesLooked(int removableDrives);

    // "Import" runs this on the list (the route CSV import unless a test replaces it); the
    // list is shown again when it returns true.
    std::function<bool(CRouteList*)> importRoutes;

    RouteListDialogModel& Model() { return m_model; }
    CMyListCtrl* List() const { return m_listCtrl; }
    CColourButton* ActivateButton() const { return m_activate; }
    CColourButton* UsbButton() const { return m_usb; }

private:
    std::vector<int> Selected() const;
    void RestoreSelection();
    void UpdateStateColours();

    RouteListDialogModel m_model;
    CRouteList* m_list;
    CMyListCtrl* m_listCtrl = nullptr;   // 1071
    CColourButton* m_activate = nullptr; // 1069
    CColourButton* m_display = nullptr;  // 209
    CColourButton* m_usb = nullptr;      // 7221
    QTimer* m_drives = nullptr;
    RemovableDriveWatch m_driveWatch;
};

}  // namespace tessaly
