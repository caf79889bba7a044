#pragma once
// The "Route Properties" sheet: the route's waypoints page, its passage plan and the table of
// its waypoint positions, over a working copy that EditRoute copies back on "Ok"
// (CRouteSheetModel).

#include <functional>
#include <mutex>

#include "controls/ColourPropertyPage.h"
#include "foundation/XY.h"
#include "routes/RouteSheetModel.h"
#include "routes/RouteWaypointPositions.h"
#include "routes/qt/DialogResults.h"

class CDatum;
class CEditInt;
class CMagHdgDevnGraph;
class CMagVar;
class CMyListCtrl;
class CNP159;
class CTidalDiamond;
class QCheckBox;
class QComboBox;
class QImage;
class QPrinter;
class QPushButton;

// The table of the route's waypoint positions, with its layout in blocks of columns, printing
// and the JPEG picture.
class CRoutePositionListPP : public CColourPropertyPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 436;

    // Reads the settings "Route PositionList PP".
    explicit CRoutePositionListPP(QWidget* parent = nullptr);
    // The route copy, whether a position lies inside the active chart (may be empty) and the
    // datum; none owned. Lays out and fills the table.
    void SetData(CRoute* route, std::function<bool(const tagXY&)> insideChart, CDatum* datum);

    void OnColumns(int entry);
    void OnRows();
    void OnChartOnly(bool on);
    void OnIncludeHeader(bool on);
    void OnPrint();
    // Draws the picture and saves it in the user's Pictures folder; the path, empty when
    // nothing was saved.
    std::string OnJpeg();
    // The picture of the table (empty without points).
    QImage MakePicture() const;

    // The printer question; tests replace it.
    std::function<bool(QPrinter&)> askPrinter;

    const RouteWaypointPositionsSettings& Settings() const { return settings_; }
    int OnChartCount() const { return onChartCount_; }
    CMyListCtrl* Table() const { return table_; }
    QComboBox* ColumnsCombo() const { return columns_; }
    CEditInt* RowsEdit() const { return rows_; }
    QCheckBox* ChartOnlyCheck() const { return chartOnly_; }
    QCheckBox* IncludeHeaderCheck() const { return includeHeader_; }

private:
    void Layout();
    void Fill();
    int ShownCount() const;

    CRoute* route_ = nullptr;
    std::function<bool(const tagXY&)> insideChart_;
    CDatum* datum_ = nullptr;
    RouteWaypointPositionsSettings settings_;
    int onChartCount_ = 0;
    CMyListCtrl* table_ = nullptr;
    QComboBox* columns_ = nullptr;
    CEditInt* rows_ = nullptr;
    QCheckBox* chartOnly_ = nullptr;
    QCheckBox* includeHeader_ = nullptr;
    bool filling_ = false;
};

struct RouteSheetContext {
    ActivationContext& activation;
    std::mutex* lock = nullptr;
    CDatum* datum = nullptr;
    CNP159* tides = nullptr;
    CTidalDiamond* diamonds = nullptr;
    CMagVar* magVar = nullptr;
    CMagHdgDevnGraph* deviation = nullptr;
    // Whether a position lies inside the chart of the active chart window; may be empty.
    std::function<bool(const tagXY&)> insideChart;
    // Makes the route waypoints page over the working copy (the first page); may be empty.
    std::function<CColourPropertyPage*(CRoute& working, int routeIndex)> waypointsPage;
    // Shows the refusal of a route of fewer than two waypoints; the Notifex error box when
    // empty.
    std::function<void(const std::string&)> showError;
};

// Edits a route in the sheet. 1 when confirmed (the route replaced by the copy and the route
// database written); 2 when cancelled or refused.
int EditRoute(RouteSheetContext& context, CRoute& route, int routeIndex, QWidget* parent = nullptr);
