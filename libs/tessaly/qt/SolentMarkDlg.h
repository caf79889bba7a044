#pragma once
// The "Solent Marks" dialog: the host's waypoint list as the marks database, a file loaded
// into it, OK to keep and Cancel to go back to the database the list had. What it does
// is in SolentMarks.h; the widgets only show it.

#include <QIcon>
#include <vector>

#include "libs/tessaly/SolentMarks.h"
#include "libs/tessaly/qt/LibraryColourControls.h"

class CMyListCtrl;
class QLabel;

namespace tessaly {

class CSolentMarkDlg : public CColourDialogEx {
public:
    // The page the marks file is published from.
    static constexpr const char* kWebsite = "https://www.scra.org.uk/";

    explicit CSolentMarkDlg(CWaypointList* list, QWidget* parent = nullptr);

    // "Load": the file dialog, then the chosen file read.
    void OnLoad();
    void OnWebsite();
    void OnOK();
    void OnCancel();
    void reject() override { OnCancel(); }

    CMyListCtrl* List() const { return m_listCtrl; }
    QLabel* NameLabel() const { return m_name; }

private:
    void FillList();

    SolentMarks m_model;
    QLabel* m_name = nullptr;           // 1071
    CMyListCtrl* m_listCtrl = nullptr;  // 1070
    std::vector<QIcon> m_images;        // the symbols, drawn as route points
};

}  // namespace tessaly
