#pragma once
// The "Boundary List" window over BoundaryListDialog.h; the widgets only show it.

#include "libs/tessaly/BoundaryListDialog.h"
#include "libs/tessaly/qt/LibraryColourControls.h"

#include <QIcon>
#include <vector>

class CMyListCtrl;
class QPrinter;

namespace tessaly {

class CBoundaryListDlg : public CColourDialogEx {
public:
    CBoundaryListDlg(CBoundaryList* list, bool alarmOptions, QWidget* parent = nullptr);

    void OnClick(int row);
    void OnProperties();
    void OnDisplay();
    void OnVesselAlarm();
    void OnLogAIS();
    void OnAdd();
    void OnRemove();
    // Runs a command of the context menu (BoundaryListDialog::Command).
    void RunCommand(int command);
    std::vector<ListMenuItem> ContextMenu() const;
    // The printer question, then the table.
    void OnPrint();
    bool PrintTable(QPrinter& printer) const;

    CMyListCtrl* List() const { return m_list; }
    CColourButton* PrintButton() const { return m_print; }
    CColourButton* AlarmButton() const { return m_alarm; }

private:
    void Fill();
    void Reselect();
    void UpdateButtons();

    BoundaryListDialog m_model;
    std::vector<QIcon> m_images;  // the no (0) and yes (1) images
    CMyListCtrl* m_list = nullptr;                                // 144
    CColourButton *m_properties = nullptr, *m_display = nullptr;  // 352, 209
    CColourButton *m_alarm = nullptr, *m_logAIS = nullptr;        // 1046, 1045
    CColourButton *m_remove = nullptr, *m_print = nullptr;        // 198, 353
};

}  // namespace tessaly
