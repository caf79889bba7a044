#pragma once
// The "Waypoint Properties" sheet: General (name, label, symbol, position in latitude and
// longitude and, with a grid, easting and northing), Arrival (the arrival alarm circle) and,
// for waypoints of the waypoint database, Description. The pages edit CWaypointSheetModel's
// copy; EditWaypoint copies it back on "Ok".

#include <memory>

#include "controls/ColourPropertyPage.h"
#include "routes/qt/DialogResults.h"
#include "routes/WaypointSheetModel.h"

class CColourPickerComboBoxEx;
class CDisplayModeComboBox;
class CEditDouble;
class CEditLat;
class CEditLon;
class CLineStyleComboBoxEx;
class CLineWidthComboBox;
class CSymbolSizeComboBox;
class CWaypointSymbolButton;
class CWaypointSymbolLabel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
namespace platform::qt {
class MessageMap;
}

class CWptGeneralPP : public CColourPropertyPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 610;
    explicit CWptGeneralPP(CWaypointSheetModel& model, QWidget* parent = nullptr);
    ~CWptGeneralPP() override;

    QLineEdit* NameEdit() const { return name_; }
    CDisplayModeComboBox* LabelCombo() const { return label_; }
    CEditLat* LatitudeEdit() const { return latitude_; }
    CEditLon* LongitudeEdit() const { return longitude_; }
    CEditDouble* EastingEdit() const { return easting_; }
    CEditDouble* NorthingEdit() const { return northing_; }
    CSymbolSizeComboBox* SymbolSizeCombo() const { return symbolSize_; }
    CWaypointSymbolButton* SymbolButton() const { return symbol_; }

    void OnNameEdited();
    void OnLatitudeEdited();
    void OnLongitudeEdited();
    void OnGridEdited(CEditDouble* edit);
    void OnSymbolPicked(int symbol);
    bool OnKillActive() override;

private:
    void ShowGrid();

    CWaypointSheetModel& model_;
    QLineEdit* name_ = nullptr;
    CDisplayModeComboBox* label_ = nullptr;
    CEditLat* latitude_ = nullptr;
    CEditLon* longitude_ = nullptr;
    CEditDouble* easting_ = nullptr;
    CEditDouble* northing_ = nullptr;
    CSymbolSizeComboBox* symbolSize_ = nullptr;
    CWaypointSymbolButton* symbol_ = nullptr;
    CWaypointSymbolLabel* symbolName_ = nullptr;
    std::unique_ptr<platform::qt::MessageMap> messages_;
};

class CWptArrivalRadiusPP : public CColourPropertyPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 607;
    explicit CWptArrivalRadiusPP(CWaypointSheetModel& model, QWidget* parent = nullptr);

    CEditDouble* RadiusEdit() const { return radius_; }
    QCheckBox* ShowCircleBox() const { return show_; }
    CColourPickerComboBoxEx* ColourCombo() const { return colour_; }
    CLineWidthComboBox* WidthCombo() const { return width_; }
    CLineStyleComboBoxEx* StyleCombo() const { return style_; }
    QLabel* StyleCaption() const { return styleCaption_; }

    void OnRadiusEdited();
    bool OnKillActive() override;

private:
    void ShowStyle();

    CWaypointSheetModel& model_;
    CEditDouble* radius_ = nullptr;
    QCheckBox* show_ = nullptr;
    CColourPickerComboBoxEx* colour_ = nullptr;
    CLineWidthComboBox* width_ = nullptr;
    CLineStyleComboBoxEx* style_ = nullptr;
    QLabel* styleCaption_ = nullptr;
};

class CWptDescriptionPP : public CColourPropertyPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 611;
    static constexpr int kMaxText = 4096;
    explicit CWptDescriptionPP(CWaypointSheetModel& model, QWidget* parent = nullptr);

    QPlainTextEdit* DescriptionEdit() const { return text_; }
    bool OnKillActive() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Store();

    CWaypointSheetModel& model_;
    QPlainTextEdit* text_ = nullptr;
};

// Edits a waypoint in the sheet. `full`: a waypoint of the waypoint database (with label,
// symbol and description); otherwise a route point's. The symbol size behind `symbolSize`
// (may be null) changes at once. 1 (IDOK) when confirmed, the waypoint then overwritten by
// the edited copy; 2 (IDCANCEL) otherwise.
int EditWaypoint(CWaypoint& waypoint, bool full, CDatum* datum, SYMBOL_SIZE* symbolSize, QWidget* parent = nullptr);
