#pragma once
// The "Route Waypoints" page of the route property sheet: the route's settings and the table
// of its points and legs with their commands. What it does is RouteWaypointsPageModel's.

#include <functional>
#include <memory>

#include "controls/ColourPropertyPage.h"
#include "routes/qt/RouteWaypointsPageModel.h"

class CColourButton;
class CColourPickerComboBoxEx;
class CDisplayModeComboBox;
class CEditDouble;
class CEditInt;
class CLineWidthComboBox;
class CMyListCtrl;
class CRouteWaypointComboBoxEx;
class CSymbolSizeComboBox;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QRadioButton;

class CRouteWaypointsPP : public CColourPropertyPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = RouteWaypointsPageModel::kTemplateId;

    explicit CRouteWaypointsPP(QWidget* parent = nullptr);

    // The route the page edits (the sheet's), the program's lists and vessel, the GPS and
    // sheet services, the route's 1-based index in the route list, the datum and the heading
    // sources. Nothing is owned.
    void SetObjects(CRoute* route, ActivationContext* context, RouteWindowEnvironment environment, int routeIndex,
                    CDatum* datum, CMagVar* magVar, CMagHdgDevnGraph* deviation,
                    RouteWaypointsPageModel::EditWaypointFn editWaypoint);

    bool OnKillActive() override;
    void OnOK() override { OnKillActive(); }

    void OnProperties();
    void OnActivate();
    void OnAdd();
    void OnInsertBefore();
    void OnInsertAfter();
    void OnRemove();
    void OnReverse();
    void OnPrint();
    void OnExportCsv();
    void OnTableToCsv();
    void OnExportToGps();
    void OnSelectionChanged();
    void OnNameLeft();
    void OnContextMenu(const QPoint& position);

    // The file question of "Table to CSV" and the printer question; tests replace them.
    std::function<std::string()> askCsvPath;
    std::function<bool(QPrinter&)> askPrinter;

    RouteWaypointsPageModel* Model() const { return model_.get(); }
    CMyListCtrl* Table() const { return table_; }
    QLineEdit* NameEdit() const { return name_; }
    CLineWidthComboBox* LineWidthCombo() const { return lineWidth_; }
    CRouteWaypointComboBoxEx* SymbolCombo() const { return symbol_; }
    CDisplayModeComboBox* LabelCombo() const { return label_; }
    QRadioButton* RhumbRadio() const { return rhumb_; }
    QRadioButton* GreatCircleRadio() const { return greatCircle_; }
    CColourButton* PropertiesButton() const { return properties_; }
    CColourButton* ActivateButton() const { return activate_; }
    CColourButton* AddButton() const { return add_; }
    CColourButton* RemoveButton() const { return remove_; }
    CColourButton* ReverseButton() const { return reverse_; }
    CColourButton* ExportGpsButton() const { return exportGps_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();
    void ShowTable();
    void ShowButtons();
    void AfterInsert(bool inserted);

    std::unique_ptr<RouteWaypointsPageModel> model_;
    CRoute* route_ = nullptr;
    CDatum* datum_ = nullptr;
    bool showing_ = false;

    QLineEdit* name_ = nullptr;
    CColourPickerComboBoxEx* colour_ = nullptr;
    CColourPickerComboBoxEx* activeColour_ = nullptr;
    CLineWidthComboBox* lineWidth_ = nullptr;
    CRouteWaypointComboBoxEx* symbol_ = nullptr;
    CDisplayModeComboBox* label_ = nullptr;
    CSymbolSizeComboBox* size_ = nullptr;
    QRadioButton* rhumb_ = nullptr;
    QRadioButton* greatCircle_ = nullptr;
    CEditDouble* tolerance_ = nullptr;
    QCheckBox* legLabels_ = nullptr;
    QCheckBox* corridor_ = nullptr;
    CColourPickerComboBoxEx* corridorColour_ = nullptr;
    CEditInt* portWidth_ = nullptr;
    CEditInt* starboardWidth_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    CMyListCtrl* table_ = nullptr;
    CColourButton* properties_ = nullptr;
    CColourButton* activate_ = nullptr;
    CColourButton* add_ = nullptr;
    CColourButton* remove_ = nullptr;
    CColourButton* print_ = nullptr;
    CColourButton* reverse_ = nullptr;
    CColourButton* exportGps_ = nullptr;
    CColourButton* exportCsv_ = nullptr;
    CColourButton* tableCsv_ = nullptr;
};

// The route sheet's first page over the sheet's working copy of a route.
CColourPropertyPage* MakeRouteWaypointsPage(CRoute& working, int routeIndex, ActivationContext& context,
                                            RouteWindowEnvironment environment, CDatum* datum, CMagVar* magVar,
                                            CMagHdgDevnGraph* deviation,
                                            RouteWaypointsPageModel::EditWaypointFn editWaypoint);
