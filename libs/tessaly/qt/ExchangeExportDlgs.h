#pragma once
// The export dialogs of the exchange formats: "Export Data to GPX and KML" (GPX and KML
// presses) and "OLEX Exporter" (OLEX, Maxsea and Sodena presses, and the recolouring of a
// route or boundary). Each press writes one complete file; the lists lent by the host are not
// changed, except that a colour picked for a route or boundary row is given to that object
// and saved at once.

#include <ctime>
#include <functional>

#include "libs/tessaly/ExchangeExport.h"
#include "libs/tessaly/Export.h"
#include "libs/tessaly/OlexExport.h"
#include "libs/tessaly/qt/LibraryColourControls.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tessaly {

class CMyListCtrl;

// Rows of a report list with check boxes: one per object, name and count, every row ticked.
void FillExchangeList(CMyListCtrl* list, const CRouteList* routes, const CBoundaryList* boundaries);
std::vector<bool> TickedRows(const CMyListCtrl* list);

class CExportToGPX : public CColourDialogEx {
public:
    static constexpr int kTemplateId = 468;
    CExportToGPX(CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries, QWidget* parent = nullptr);

    void OnGpx();  // 7316
    void OnKml();  // 1043
    // What the controls say now (the file name, symbols and flags also go into the settings).
    ExchangeChoice Choice() const;
    void ReadControls();

    const ExportGpxSettings& Settings() const { return m_settings; }
    QCheckBox* WaypointBox() const { return m_waypoints; }
    CMyListCtrl* RouteList() const { return m_routeList; }
    CMyListCtrl* BoundaryList() const { return m_boundaryList; }
    QLineEdit* FileNameEdit() const { return m_fileName; }
    // The moment written into the GPX metadata (now unless a test fixes it).
    std::function<std::time_t()> clock = [] { return std::time(nullptr); };

private:
    CWaypointList* m_waypointList;
    CRouteList* m_routesList;
    CBoundaryList* m_boundariesList;
    ExportGpxSettings m_settings;
    QCheckBox* m_waypoints = nullptr;          // 7311
    QComboBox* m_waypointSymbol = nullptr;     // 7313
    CMyListCtrl* m_routeList = nullptr;        // 7312
    QComboBox* m_routeSymbol = nullptr;        // 7314
    QCheckBox* m_routeNames = nullptr;         // 1054
    CMyListCtrl* m_boundaryList = nullptr;     // 7103
    QComboBox* m_boundarySymbol = nullptr;     // 7315
    QCheckBox* m_boundaryNames = nullptr;      // 1055
    QLineEdit* m_fileName = nullptr;           // 7317
};

class CExportToOLEX : public CColourDialogEx {
public:
    static constexpr int kTemplateId = 142;
    CExportToOLEX(CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries, QWidget* parent = nullptr);

    void ReadControls();
    void OnOlex();    // 1064
    void OnMaxsea();  // 1063
    void OnSodena();  // 1043
    void OnRouteClick(int row);
    void OnBoundaryClick(int row);
    void OnRouteColour();
    void OnBoundaryColour();

    const ExportOlexSettings& Settings() const { return m_settings; }
    CMyListCtrl* RouteList() const { return m_routeList; }
    CMyListCtrl* BoundaryList() const { return m_boundaryList; }
    QComboBox* RouteColour() const { return m_routeColour; }
    QComboBox* BoundaryColour() const { return m_boundaryColour; }
    QComboBox* WaypointColour() const { return m_waypointColour; }
    QLineEdit* CompanyEdit() const { return m_company; }
    std::function<std::time_t()> clock = [] { return std::time(nullptr); };

private:
    CWaypointList* m_waypointList;
    CRouteList* m_routesList;
    CBoundaryList* m_boundariesList;
    ExportOlexSettings m_settings;
    QCheckBox* m_waypoints = nullptr;        // 7311
    QLineEdit* m_waypointType = nullptr;     // 1059
    QComboBox* m_waypointSymbol = nullptr;   // 7313
    QComboBox* m_waypointColour = nullptr;   // 1060
    CMyListCtrl* m_routeList = nullptr;      // 7312
    QLineEdit* m_routeType = nullptr;        // 1056
    QComboBox* m_routeSymbol = nullptr;      // 7314
    QComboBox* m_routeColour = nullptr;      // 1055
    CMyListCtrl* m_boundaryList = nullptr;   // 7103
    QLineEdit* m_boundaryType = nullptr;     // 1057
    QComboBox* m_boundarySymbol = nullptr;   // 7315
    QComboBox* m_boundaryColour = nullptr;   // 1058
    QLineEdit* m_company = nullptr;          // 1061
};

// The ten OLEX colours as swatches with their names.
void FillOlexColourCombo(QComboBox* combo);

// Run the dialogs modally without a parent; true when closed with "Exit".
TESSALY_EXPORT bool ExportGPXFile(CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries);
TESSALY_EXPORT bool ExportOLEXFile(CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries);

}  // namespace tessaly
