#pragma once
// The PLN load dialog: Load chooses a Dolphin Maritime route file and lists its waypoints, OK
// makes it the route list's database (one route of those waypoints), Cancel changes nothing.

#include <string>

#include "libs/tessaly/PlnFile.h"
#include "libs/tessaly/qt/LibraryColourControls.h"

class CMyListCtrl;
class QLineEdit;

namespace tessaly {

class CDolphinDlg : public CColourDialogEx {
public:
    static constexpr int kTemplateId = 434;

    // Works on the host's list, which it changes only on OK.
    explicit CDolphinDlg(CRouteList* list, QWidget* parent = nullptr);

    // Button 1001: the file dialog, then the file's title, description and waypoints shown.
    void OnLoad();
    // Button 1: with waypoints read, the list becomes the file's database (MakeRouteDatabase,
    // which writes over no other database's files); then closes with OK. A database that could
    // not be written is said, and the dialog closes as cancelled.
    void OnOK();

    const CDolphinMaritime& Pln() const { return m_pln; }
    CMyListCtrl* List() const { return m_listCtrl; }
    QLineEdit* TitleField() const { return m_title; }
    QLineEdit* DescriptionField() const { return m_description; }

private:
    void Fill();

    CRouteList* m_list;
    CDolphinMaritime m_pln;
    std::string m_fileTitle;
    QLineEdit* m_title = nullptr;        // 32155
    QLineEdit* m_description = nullptr;  // 1003
    CMyListCtrl* m_listCtrl = nullptr;   // 7101
};

}  // namespace tessaly
