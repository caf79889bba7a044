#pragma once
// The "Route Database" window: the routes of the database in a sortable list, with Properties,
// Display, Activate, Add, Remove, Copy and Export To GPS. What it does is RouteListDialogModel's.

#include <memory>

#include "controls/ColourDialogEx.h"
#include "routes/qt/RouteListDialogModel.h"

class CColourButton;
class CMyListCtrl;

class CRteListDlg : public CColourDialogEx {
    Q_OBJECT
public:
    CRteListDlg(ActivationContext& context, RouteWindowEnvironment environment, int sortMode,
                QWidget* parent = nullptr);

    const RouteListDialogModel& Model() const { return *model_; }
    CMyListCtrl* List() const { return list_; }
    CColourButton* PropertiesButton() const { return properties_; }
    CColourButton* DisplayButton() const { return display_; }
    CColourButton* ActivateButton() const { return activate_; }
    CColourButton* AddButton() const { return add_; }
    CColourButton* RemoveButton() const { return remove_; }
    CColourButton* CopyButton() const { return copy_; }
    CColourButton* ExportCsvButton() const { return exportCsv_; }
    CColourButton* ExportGpsButton() const { return exportGps_; }

    void OnProperties();
    void OnDisplay();
    void OnActivate();
    void OnAdd();
    void OnRemove();
    void OnCopy();
    void OnExportToGps();
    void OnColumnClick(int column);
    void OnSelectionChanged();
    void OnListClick(int row);
    void OnContextMenu(const QPoint& position);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show();
    void ShowButtons();

    std::unique_ptr<RouteListDialogModel> model_;
    CMyListCtrl* list_ = nullptr;
    CColourButton* properties_ = nullptr;
    CColourButton* display_ = nullptr;
    CColourButton* activate_ = nullptr;
    CColourButton* add_ = nullptr;
    CColourButton* remove_ = nullptr;
    CColourButton* copy_ = nullptr;
    CColourButton* exportCsv_ = nullptr;
    CColourButton* exportGps_ = nullptr;
    bool showing_ = false;
};

// The Routes menu's "View Database": the window over the program's lists, run modally; the
// caller saves the database and redraws the views afterwards.
int ViewRouteDatabase(ActivationContext& context, RouteWindowEnvironment environment, QWidget* parent = nullptr);
