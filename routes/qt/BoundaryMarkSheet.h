#pragma once
// The boundary mark sheet: General (name, label mode, symbol, position in latitude and
// longitude and, with a grid, easting and northing) and Description, over a copy of the mark
// that EditBoundaryMark copies back on "Ok".

#include "controls/ColourPropertyPage.h"
#include "routes/BoundaryMarkSheetModel.h"
#include "routes/qt/DialogResults.h"

class CDisplayModeComboBox;
class CEditDouble;
class CEditLat;
class CEditLon;
class CVertexSymbolComboEx;
class QLineEdit;
class QPlainTextEdit;

class CBoundaryMarkGeneralPP : public CColourPropertyPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 608;
    explicit CBoundaryMarkGeneralPP(CBoundaryMarkSheetModel& model, QWidget* parent = nullptr);

    QLineEdit* NameEdit() const { return name_; }
    CDisplayModeComboBox* LabelCombo() const { return label_; }
    CVertexSymbolComboEx* SymbolCombo() const { return symbol_; }
    CEditLat* LatitudeEdit() const { return latitude_; }
    CEditLon* LongitudeEdit() const { return longitude_; }
    CEditDouble* EastingEdit() const { return easting_; }
    CEditDouble* NorthingEdit() const { return northing_; }

    void OnLatitudeEdited();
    void OnLongitudeEdited();
    void OnGridEdited(CEditDouble* edit);
    // Refuses an empty or duplicate name (the page stays); otherwise stores the page's values.
    bool OnKillActive() override;

private:
    void ShowGrid();

    CBoundaryMarkSheetModel& model_;
    QLineEdit* name_ = nullptr;
    CDisplayModeComboBox* label_ = nullptr;
    CVertexSymbolComboEx* symbol_ = nullptr;
    CEditLat* latitude_ = nullptr;
    CEditLon* longitude_ = nullptr;
    CEditDouble* easting_ = nullptr;
    CEditDouble* northing_ = nullptr;
};

class CBoundaryMarkDescriptionPP : public CColourPropertyPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 609;
    static constexpr int kMaxText = 4096;
    explicit CBoundaryMarkDescriptionPP(std::string& description, QWidget* parent = nullptr);

    QPlainTextEdit* DescriptionEdit() const { return text_; }
    bool OnKillActive() override;

private:
    std::string& description_;
    QPlainTextEdit* text_ = nullptr;
};

// Edits a mark of a boundary (an existing one, or a new record the caller appends on Ok).
// 1 (IDOK) with the mark record holding the edited values; 2 (IDCANCEL) and the record as it
// was otherwise.
int EditBoundaryMark(const CBoundary& boundary, BoundaryMarkDef& mark, CDatum* datum, QWidget* parent = nullptr);
