#pragma once
// The three dialogs that import routes, boundaries and waypoints from comma-separated files:
// the file in a grid, a click on a column header to say what the column holds, a right click
// for loading, the header line and deleting rows, and the Import button. The work is done by
// CsvImportGrid and ImportCsvRows (overlays/CsvImport.h); the dialog shows it.

#include "controls/ColourDialogEx.h"
#include "overlays/CsvImport.h"

class CBoundaryList;
class CColourPickerComboBoxEx;
class CFillComboBoxEx;
class CRouteList;
class CRouteWaypointComboBoxEx;
class CWaypointComboBoxEx;
class CWaypointList;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class CTextCellsModel;
class QTableView;

class CImportFromCSVFileDlg : public CColourDialogEx {
    Q_OBJECT
public:
    // Reads the dialog's settings and shows its options; the grid stays empty until a file is
    // chosen.
    CImportFromCSVFileDlg(CsvImportTarget target, QWidget* parent = nullptr);

    // The list the rows go into (not owned); set by the caller before exec().
    void SetRouteList(CRouteList* list) { routes_ = list; }
    void SetBoundaryList(CBoundaryList* list) { boundaries_ = list; }
    void SetWaypointList(CWaypointList* list) { waypoints_ = list; }

    // "Select File": asks for a file and loads it.
    void SelectFile();
    // Loads `path` (the remembered file when empty) and assigns the columns automatically.
    void LoadFile(const std::string& path = {});
    // Carries out a header-menu command on a column, or a row-menu command.
    void HeaderMenuCommand(int column, int command);
    void RowMenuCommand(int command);
    // Import: the rows into the list, the report shown; the dialog stays open.
    CsvImportReport Import();

    CsvImportGrid& Grid() { return grid_; }
    // The grid as shown: the view and its model (a cell made only when the view shows it).
    QTableView* Table() const { return table_; }
    CTextCellsModel* Model() const { return model_; }

private:
    void ShowGrid();
    void TakeOptions();
    void ShowHeaderMenu(int column);
    void ShowRowMenu(const QPoint& at);

    CsvImportGrid grid_;
    CRouteList* routes_ = nullptr;
    CBoundaryList* boundaries_ = nullptr;
    CWaypointList* waypoints_ = nullptr;
    QLabel* path_ = nullptr;
    QTableView* table_ = nullptr;
    CTextCellsModel* model_ = nullptr;
    QComboBox* lineWidth_ = nullptr;
    QComboBox* displayMode_ = nullptr;
    CColourPickerComboBoxEx* colour_ = nullptr;
    CRouteWaypointComboBoxEx* routeSymbol_ = nullptr;
    CWaypointComboBoxEx* waypointSymbol_ = nullptr;
    QCheckBox* filled_ = nullptr;
    CFillComboBoxEx* fill_ = nullptr;
};

class CImportRoutesFromCSVFile : public CImportFromCSVFileDlg {
public:
    explicit CImportRoutesFromCSVFile(QWidget* parent = nullptr)
        : CImportFromCSVFileDlg(CsvImportTarget::kRoutes, parent)
    {
    }
};

class CImportBoundariesFromCSVFile : public CImportFromCSVFileDlg {
public:
    explicit CImportBoundariesFromCSVFile(QWidget* parent = nullptr)
        : CImportFromCSVFileDlg(CsvImportTarget::kBoundaries, parent)
    {
    }
};

class CImportWaypointsFromCSVFile : public CImportFromCSVFileDlg {
public:
    explicit CImportWaypointsFromCSVFile(QWidget* parent = nullptr)
        : CImportFromCSVFileDlg(CsvImportTarget::kWaypoints, parent)
    {
    }
};
