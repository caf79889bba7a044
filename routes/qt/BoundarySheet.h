#pragma once
// The boundary property sheet: the General page, the Marks page (latitudes and longitudes) and,
// when the datum has a grid, the Grid Marks page (eastings and northings). EditBoundary runs
// it on a working copy; what the pages do is BoundaryGeneralPageModel's and
// BoundaryMarksPageModel's.

#include <functional>
#include <memory>

#include "controls/ColourPropertyPage.h"
#include "routes/qt/BoundarySheetModel.h"

class CBoundaryList;
class CColourButton;
class CColourPickerComboBoxEx;
class CDatum;
class CFillComboBoxEx;
class CMyListCtrl;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

class CBoundaryGeneralPP : public CColourPropertyPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 502;
    explicit CBoundaryGeneralPP(QWidget* parent = nullptr);
    void SetBoundary(CBoundary* boundary, const CBoundaryList* list);

    bool OnKillActive() override;
    void OnOK() override { OnKillActive(); }

    void OnNameLeft();
    void OnFilledClicked();
    void OnColourChanged();

    QLineEdit* NameEdit() const { return name_; }
    QCheckBox* FilledCheck() const { return filled_; }
    CFillComboBoxEx* PatternCombo() const { return pattern_; }
    CColourPickerComboBoxEx* ColourCombo() const { return colour_; }
    QRadioButton* EntryRadio() const { return entry_; }
    QRadioButton* ExitRadio() const { return exit_; }
    QCheckBox* LogAisCheck() const { return logAis_; }
    QCheckBox* LabelCheck() const { return label_; }
    QPlainTextEdit* DescriptionEdit() const { return description_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();

    CBoundary* boundary_ = nullptr;
    std::unique_ptr<BoundaryGeneralPageModel> model_;
    QLineEdit* name_ = nullptr;
    QCheckBox* filled_ = nullptr;
    CFillComboBoxEx* pattern_ = nullptr;
    CColourPickerComboBoxEx* colour_ = nullptr;
    QRadioButton* entry_ = nullptr;
    QRadioButton* exit_ = nullptr;
    QCheckBox* logAis_ = nullptr;
    QCheckBox* label_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
};

class CBoundaryMarksPP : public CColourPropertyPage {
    Q_OBJECT
public:
    // `grid`: the Grid Marks page (template 534) instead of the Marks page (503).
    explicit CBoundaryMarksPP(bool grid = false, QWidget* parent = nullptr);
    void SetBoundary(CBoundary* boundary, CDatum* datum, EditBoundaryMarkFn editMark);

    void OnSetActive() override;
    void OnAdd();
    void OnProperties();
    void OnRemove();
    void OnPrint();
    void OnCsvListing();
    void OnSelectionChanged();
    void OnContextMenu(const QPoint& position);

    const BoundaryMarksPageModel* Model() const { return model_.get(); }
    CMyListCtrl* List() const { return list_; }
    CColourButton* AddButton() const { return add_; }
    CColourButton* PropertiesButton() const { return properties_; }
    CColourButton* RemoveButton() const { return remove_; }

private:
    void Show();

    bool grid_;
    std::unique_ptr<BoundaryMarksPageModel> model_;
    CMyListCtrl* list_ = nullptr;
    CColourButton* add_ = nullptr;
    CColourButton* properties_ = nullptr;
    CColourButton* remove_ = nullptr;
    CColourButton* print_ = nullptr;
    CColourButton* csv_ = nullptr;
    bool showing_ = false;
};

// Replaces the boundary mark sheet the mark pages open (tests); none set: EditBoundaryMark.
void SetBoundaryMarkEditor(EditBoundaryMarkFn editor);
EditBoundaryMarkFn GetBoundaryMarkEditor();

// Shows the boundary in the sheet. 1 (IDOK) when the user confirmed and the boundary (at
// least 3 marks) was updated; otherwise the sheet's result or 2 (IDCANCEL), and the boundary
// unchanged. `sheetHook` (tests) is called with each sheet before it runs.
int EditBoundary(CBoundary& boundary, CBoundaryList& list, CDatum* datum, QWidget* parent,
                 const std::function<void(class CColourPropertySheet&)>& sheetHook = {});
