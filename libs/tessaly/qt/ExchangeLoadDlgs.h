#pragma once
// The load dialogs of GPX and KML files ("Load GPX Data", "Load  KML/KMZ Data") over the load
// sessions of ExchangeImport.h, and the file selectors of the host's GPX and KML overlay lists
// ("GPX File Selector", "KML File Selector"), one class for both.

#include <functional>
#include <string>
#include <vector>

#include "libs/tessaly/ExchangeImport.h"
#include "libs/tessaly/Export.h"
#include "libs/tessaly/qt/LibraryColourControls.h"

class QLabel;
class QPushButton;

namespace tessaly {

class CMyListCtrl;

class CLoadGpxDlg : public CColourDialogEx {
public:
    static constexpr int kTemplateId = 151;
    CLoadGpxDlg(CGPX* gpx, CWaypointList* waypoints, CRouteList* routes, QWidget* parent = nullptr);

    void OnLoad();    // 1072
    void OnOK();      // 1
    void OnCancel();  // 2
    void FillLists();
    CMyListCtrl* WaypointList() const { return m_waypointRows; }
    CMyListCtrl* RouteList() const { return m_routeRows; }
    QLabel* DatabaseName() const { return m_name; }

private:
    GpxLoadSession m_session;
    CWaypointList* m_waypoints;
    CRouteList* m_routes;
    QLabel* m_name = nullptr;               // 1073
    CMyListCtrl* m_waypointRows = nullptr;  // 1076
    CMyListCtrl* m_routeRows = nullptr;     // 1075
};

class CLoadKMLDlg : public CColourDialogEx {
public:
    static constexpr int kTemplateId = 22122;
    CLoadKMLDlg(CKML* kml, CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries,
                QWidget* parent = nullptr);

    void OnLoad();  // 1000
    void OnOK();
    void OnCancel();
    void FillLists();
    CMyListCtrl* RouteList() const { return m_routeRows; }

private:
    KmlLoadSession m_session;
    CWaypointList* m_waypoints;
    CRouteList* m_routes;
    CBoundaryList* m_boundaries;
    QLabel* m_name = nullptr;                // 1001
    CMyListCtrl* m_waypointRows = nullptr;   // 1002
    CMyListCtrl* m_routeRows = nullptr;      // 1003
    CMyListCtrl* m_boundaryRows = nullptr;   // 1078
};

// What a selector shows and does for its kind of overlay list.
struct FileSelectorFamily {
    int templateId;
    const char* caption;
    int selectId, deleteId;
    std::vector<const char*> countColumns;
    const char* defaultExtension;
    const char* filter;
    const char* menuTitle;
    std::function<int()> count;
    std::function<std::string(int)> path;
    std::function<std::vector<int>(int)> counts;
    std::function<bool(const std::string&)> add;
    std::function<void(int)> remove;
};

class CFileSelectorDlg : public CColourDialogEx {
public:
    CFileSelectorDlg(FileSelectorFamily family, QWidget* parent = nullptr);

    void FillList();
    void OnSelectFile();
    void RemoveSelectedFiles();
    CMyListCtrl* List() const { return m_list; }
    QPushButton* DeleteButton() const { return m_delete; }

protected:
    // A double click on the list's empty space adds a file.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowDeleteButton();
    FileSelectorFamily m_family;
    CMyListCtrl* m_list = nullptr;
    QPushButton* m_delete = nullptr;
};

FileSelectorFamily GpxSelectorFamily(CGPXFileList* list);
FileSelectorFamily KmlSelectorFamily(CKMLFileList* list);

TESSALY_EXPORT bool LoadGpxData(CGPX* gpx, CWaypointList* waypoints, CRouteList* routes);
TESSALY_EXPORT bool GPXLoad(CGPXFileList* list);
TESSALY_EXPORT bool LoadKMLData(CKML* kml, CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries);
TESSALY_EXPORT bool KMLLoad(CKMLFileList* list);

}  // namespace tessaly
