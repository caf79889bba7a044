#pragma once
// The "Boundary List" window: the boundaries of the database in a sortable list, with
// Properties, Display, Add and Remove. What it does is BoundaryListDialogModel's; the boundary
// sheet is EditBoundary.

#include <functional>
#include <memory>

#include "controls/ColourDialogEx.h"
#include "routes/qt/BoundaryListDialogModel.h"

class CBoundaryList;
class CColourButton;
class CDatum;
class CMyListCtrl;

class CBoundaryListDlg : public CColourDialogEx {
    Q_OBJECT
public:
    // `edit` replaces the boundary sheet (tests); empty: EditBoundary with this window.
    CBoundaryListDlg(CBoundaryList& list, CDatum* datum, int sortMode, QWidget* parent = nullptr,
                     BoundaryListDialogModel::EditBoundaryFn edit = {});

    const BoundaryListDialogModel& Model() const { return *model_; }
    CMyListCtrl* List() const { return list_; }
    CColourButton* PropertiesButton() const { return properties_; }
    CColourButton* DisplayButton() const { return display_; }
    CColourButton* AddButton() const { return add_; }
    CColourButton* RemoveButton() const { return remove_; }

    void OnProperties();
    void OnDisplay();
    void OnAdd();
    void OnRemove();
    void OnColumnClick(int column);
    void OnSelectionChanged();
    void OnContextMenu(const QPoint& position);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Show();
    void ShowButtons();

    std::unique_ptr<BoundaryListDialogModel> model_;
    CMyListCtrl* list_ = nullptr;
    CColourButton* properties_ = nullptr;
    CColourButton* display_ = nullptr;
    CColourButton* add_ = nullptr;
    CColourButton* remove_ = nullptr;
    bool showing_ = false;
};

// The Boundaries menu's "View Database": the window over the list, run modally.
int ViewBoundaryDatabase(CBoundaryList& list, CDatum* datum, QWidget* parent = nullptr);
