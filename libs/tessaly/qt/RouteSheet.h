#pragma once
// The route sheet that EditRoute runs: the legs page, the passage planning page, the best
// departure time page and the position list page, each showing its headless model.

#include <functional>

#include "controls/ColourPropertyPage.h"
#include "foundation/DateTime.h"
#include "libs/tessaly/PassagePlanning.h"
#include "libs/tessaly/PositionListLayout.h"
#include "libs/tessaly/RouteLegsModel.h"
#include "libs/tessaly/qt/LibraryColourControls.h"

class CColourPickerComboBoxEx;
class CEditClock;
class CFillComboBoxEx;
class CRouteWaypointComboBoxEx;
class CSymbolSizeComboBox;
class CNP159;
class CTidalDiamond;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QImage;
class QPrinter;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

namespace tessaly {

class CEditNM;
class CMyListCtrl;

// The first page: the route's general properties and its points.
class CRouteWaypointsPP : public CColourPropertyPage {
public:
    CRouteWaypointsPP(CRoute* route, CDatum* datum, CMagVar* magVar, const CMagHdgDevnGraph* deviation);

    void FillTable();
    void OnProperties();
    void OnActivate();
    void OnAdd();
    void InsertPoint(int index);
    void OnRemove();
    void OnReverse();
    void OnNameLeft();
    // The context menu's commands (1 to 8, RouteLegsModel::ContextMenu).
    void RunMenuCommand(int command);
    // "&Print": the printer question, then PrintTable.
    void OnPrint();
    bool PrintTable(QPrinter& printer) const;
    // "Table to CSV": the file question, then TableToCsv; "No Data in Table" for no rows.
    void OnTableToCsv();
    bool TableToCsv(const std::string& path) const;
    void OnSetActive() override;
    bool OnKillActive() override;

    // Edits a point record; the route waypoint dialog unless a test replaces it.
    std::function<bool(RouteDef&, CDatum*)> editPoint;

    // The corridor and symbol-size controls store their value in the route at once.
    void OnCorridorWidthsLeft();
    void OnCorridorColourChosen();
    void OnCorridorDisplayClicked();
    void OnSymbolSizeChosen();

    RouteLegsModel& Model() { return m_model; }
    CMyListCtrl* Table() const { return m_table; }
    CColourPickerComboBoxEx* NormalColour() const { return m_normalColour; }
    CColourPickerComboBoxEx* CorridorColour() const { return m_corridorColour; }
    CEditNM* PortWidth() const { return m_portWidth; }
    QCheckBox* CorridorDisplay() const { return m_corridorDisplay; }
    QLineEdit* NameField() const { return m_name; }

private:
    std::vector<int> Selected() const;
    void UpdateButtons(const LegsButtons& buttons);

    RouteLegsModel m_model;
    CDatum* m_datum;
    QLineEdit* m_name = nullptr;               // 1072
    CColourPickerComboBoxEx* m_normalColour = nullptr;  // 210
    CColourPickerComboBoxEx* m_activeColour = nullptr;  // 211
    CSymbolSizeComboBox* m_symbolSize = nullptr;        // 1025
    CRouteWaypointComboBoxEx* m_symbol = nullptr;       // 1008
    CRouteWaypointComboBoxEx* m_startEnd = nullptr;     // 1009
    QCheckBox* m_corridorDisplay = nullptr;             // 1012
    CColourPickerComboBoxEx* m_corridorColour = nullptr;  // 7239
    CFillComboBoxEx* m_fill = nullptr;                  // 1013
    CEditNM* m_portWidth = nullptr;              // 7247
    CEditNM* m_starboardWidth = nullptr;         // 7248
    QComboBox* m_lineWidth = nullptr;          // 7108
    QComboBox* m_labelMode = nullptr;          // 1006
    QRadioButton* m_rhumbLine = nullptr;       // 1077
    QRadioButton* m_greatCircle = nullptr;     // 1078
    QCheckBox* m_legLabels = nullptr;          // 462
    QCheckBox* m_autoAdvance = nullptr;        // 464
    QCheckBox* m_useRadius = nullptr;          // 1011
    CEditNM* m_radius = nullptr;        // 7249
    QPlainTextEdit* m_description = nullptr;   // 202
    CMyListCtrl* m_table = nullptr;            // 1070
    CColourButton* m_properties = nullptr;     // 352
    CColourButton* m_activate = nullptr;       // 1069
    CColourButton* m_remove = nullptr;         // 198
    CColourButton* m_reverse = nullptr;        // 354
};

// What the planning and best departure pages share with the sheet's owner, who reads and
// writes it in the "Passage Plan" settings.
struct PassagePlanState {
    DateTimeDef start;
    double speedKnots = 5.0;
    int tideMode = 0;
    double setRadians = 0.0;
    double driftKnots = 0.0;
};

// The second page: the passage timed leg by leg.
class CRoutePassagePlanningPP : public CColourPropertyPage {
public:
    CRoutePassagePlanningPP(CRoute* route, CMagVar* magVar, const CMagHdgDevnGraph* deviation, CNP159* tides,
                            CTidalDiamond* diamonds, PassagePlanState* state);

    void OnSetActive() override;
    void UpdateTideMode();
    void FillPlanTable();
    // The header menus' choices: the user's geographical style (0, 1, 2 or 4, for the whole
    // program), and the unit of the total distance only (3, 0, 1, 2).
    void SetGeographicalStyle(int style);
    void SetTotalDistanceUnit(int unit);
    // "Print": "No Data in Table" without rows, else the printer question and PrintTable.
    void OnPrint();
    bool PrintTable(QPrinter& printer) const;
    QLabel* TotalDistance() const { return m_totalDistance; }
    QLabel* SpeedUnit() const { return m_speedUnit; }
    QLabel* DistanceUnitName() const { return m_distanceUnitName; }

    CMyListCtrl* Table() const { return m_table; }
    QCheckBox* TidesBox() const { return m_useTides; }
    QRadioButton* ManualBox() const { return m_manual; }
    QDoubleSpinBox* SpeedField() const { return m_speed; }
    QLabel* TotalTime() const { return m_totalTime; }
    QLabel* ArrivalTime() const { return m_arrivalTime; }

private:
    void FillPointRows();
    // The route's length in a unit, and the unit's name beside it.
    void ShowTotalDistance(int unit);

    CRoute* m_route;
    CMagVar* m_magVar;
    const CMagHdgDevnGraph* m_deviation;
    CNP159* m_tides;
    CTidalDiamond* m_diamonds;
    PassagePlanState* m_state;
    CRoute m_work;
    CEditClock* m_date = nullptr;        // 7106
    CEditClock* m_time = nullptr;        // 7107
    QDoubleSpinBox* m_speed = nullptr;   // 1165
    QLabel* m_totalDistance = nullptr;   // 4048
    QLabel* m_speedUnit = nullptr;       // 6024
    QLabel* m_distanceUnitName = nullptr;  // 6004
    QLabel* m_arrivalDate = nullptr;     // 7136
    QLabel* m_arrivalTime = nullptr;     // 7137
    QLabel* m_totalTime = nullptr;       // 4051
    QLabel* m_gain = nullptr;            // 4052
    QCheckBox* m_useTides = nullptr;     // 1158
    QRadioButton* m_manual = nullptr;    // 7087
    QRadioButton* m_automatic = nullptr; // 7089
    QDoubleSpinBox* m_set = nullptr;     // 1068
    QDoubleSpinBox* m_drift = nullptr;   // 1069
    QWidget* m_setDrift = nullptr;
    CMyListCtrl* m_table = nullptr;      // 6022
    bool m_filling = false;
    int m_distanceUnit = -1;             // of the total distance; -1 the user's
    double m_totalGain = 0.0;
};

// The third page: 25 departures around the planned one, the quickest selected.
class CBestDepartureTimeSelectPP : public CColourPropertyPage {
public:
    CBestDepartureTimeSelectPP(CRoute* route, CNP159* tides, CTidalDiamond* diamonds, PassagePlanState* state);

    void OnSetActive() override;
    void FillDepartureTable();

    CMyListCtrl* List() const { return m_list; }
    QLabel* Note() const { return m_note; }
    QLabel* StreamNote() const { return m_streamNote; }
    int BestRow() const { return m_best; }

private:
    CRoute* m_route;
    CNP159* m_tides;
    CTidalDiamond* m_diamonds;
    PassagePlanState* m_state;
    CMyListCtrl* m_list = nullptr;  // 1139
    QLabel* m_note = nullptr;       // 7187
    QLabel* m_streamNote = nullptr;  // legs without a known stream
    int m_best = 0;
};

// The fourth page: the positions in blocks side by side, saved as a picture.
class CRoutePositionListPP : public CColourPropertyPage {
public:
    explicit CRoutePositionListPP(CRoute* route);

    void FillList();
    void OnColumnsChanged(int index);
    void OnRowsLeft();
    // Draws the table as a picture: a blue title row with the route's name, blue
    // "Latitude" / "Longitude" headers over each block, the positions in framed white cells.
    QImage Picture() const;
    // Saves the picture in the user's pictures folder and says where; false when nothing
    // could be drawn or saved.
    bool SaveJpeg();
    void OnPrint();
    bool PrintTable(QPrinter& printer) const;

    const PositionListLayout& Layout() const { return m_layout; }
    CMyListCtrl* List() const { return m_list; }
    QComboBox* ColumnsBox() const { return m_columns; }
    QSpinBox* RowsField() const { return m_rows; }

private:
    void ShowLayout();

    CRoute* m_route;
    PositionListLayout m_layout;
    CMyListCtrl* m_list = nullptr;  // 7101
    QSpinBox* m_rows = nullptr;     // 7269
    QComboBox* m_columns = nullptr; // 7265
};

}  // namespace tessaly
