#pragma once
// The import dialogs of shape files ("Import Shape File") and CSV tables (the route, waypoint
// and boundary members, one class): the table shown, the object choices, and Import over the
// logic of ShapeFileImport.h and CsvImport.h.

#include "libs/tessaly/CsvImport.h"
#include "libs/tessaly/Export.h"
#include "libs/tessaly/ShapeFileImport.h"
#include "libs/tessaly/qt/LibraryColourControls.h"

class CColourPickerComboBoxEx;
class CFillComboBoxEx;
class CWaypointComboBoxEx;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class CTextCellsModel;

namespace tessaly {

class CMyListCtrl;

class CImportShapeFileDlg : public CColourDialogEx {
public:
    static constexpr int kTemplateId = 438;
    CImportShapeFileDlg(CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries,
                        QWidget* parent = nullptr);

    void SelectFile();
    // Takes a chosen file: the settings saved with its path, the table shown.
    void TakeFile(const std::string& path);
    void ShowShapeFile();
    void OnImport();

    const ImportShapeOptions& Options() const { return m_options; }
    CMyListCtrl* Table() const { return m_table; }
    QPushButton* ImportButton() const { return m_import; }

private:
    void ReadChoices();
    CWaypointList* m_waypoints;
    CRouteList* m_routes;
    CBoundaryList* m_boundaries;
    ImportShapeOptions m_options;
    QLabel* m_path = nullptr;                        // 7177
    CMyListCtrl* m_table = nullptr;                  // 7101
    QPushButton* m_import = nullptr;                 // 7175
    QComboBox* m_display = nullptr;                  // 1006
    CWaypointComboBoxEx* m_symbol = nullptr;         // 1008
    CColourPickerComboBoxEx* m_routeColour = nullptr;  // 210
    QComboBox* m_lineWidth = nullptr;                // 7108
    QCheckBox* m_filled = nullptr;                   // 254
    CFillComboBoxEx* m_pattern = nullptr;            // 346
    CColourPickerComboBoxEx* m_fillColour = nullptr;   // 169
};

class CImportFromCsvDlg : public CColourDialogEx {
public:
    CImportFromCsvDlg(CsvImportKind kind, CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries,
                      QWidget* parent = nullptr);

    void SelectFile();
    // A chosen file: the route member refuses a title already used by a listed route.
    bool TakeFile(const std::string& path);
    void FillTable();
    // The column menu's choice for a column: a role number, or the commands 100 (Clear),
    // 200 (Delete) and 201 (Insert).
    void OnColumnCommand(int column, int command);
    void OnImport();

    CsvImportTable& Table() { return m_table; }
    // The table as shown: the view and its model (a cell made only when the view shows it).
    QTableView* List() const { return m_list; }
    CTextCellsModel* Model() const { return m_model; }

private:
    void ReadChoices();
    void ShowColumnMenu(int column);
    void ShowDataMenu();
    CsvImportKind m_kind;
    CWaypointList* m_waypoints;
    CRouteList* m_routes;
    CBoundaryList* m_boundaries;
    CsvImportTable m_table;
    QLabel* m_path = nullptr;                       // 7177
    QTableView* m_list = nullptr;                   // 7101
    CTextCellsModel* m_model = nullptr;
    QComboBox* m_display = nullptr;                 // 1006
    CWaypointComboBoxEx* m_symbol = nullptr;        // 1008
    CWaypointComboBoxEx* m_startEnd = nullptr;      // 1009
    CColourPickerComboBoxEx* m_colour = nullptr;    // 210 or 169
    QComboBox* m_lineWidth = nullptr;               // 7108
    QCheckBox* m_filled = nullptr;                  // 254
    CFillComboBoxEx* m_pattern = nullptr;           // 346
};

TESSALY_EXPORT bool ImportShapeFile(CWaypointList* waypoints, CRouteList* routes, CBoundaryList* boundaries);
TESSALY_EXPORT bool ImportRouteFromCSV(CRouteList* routes);
TESSALY_EXPORT bool ImportWaypoints(CWaypointList* waypoints);
TESSALY_EXPORT bool ImportBoundary(CBoundaryList* boundaries);

}  // namespace tessaly
