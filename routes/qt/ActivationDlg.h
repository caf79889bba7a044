#pragma once
// The dialogs "Activate Route" and "Activate Waypoint": a list of routes, of the active route's
// points or of the database's waypoints; OK or a double click activates the row, "Deactivate"
// ends the activation and keeps the dialog open. What they do is ActivationDialogModel's.

#include <functional>
#include <mutex>

#include "controls/ColourDialogEx.h"
#include "routes/ActivationDialogModel.h"

class CColourButton;
class CMyListCtrl;

class CActivationListDlg : public CColourDialogEx {
    Q_OBJECT
public:
    CActivationListDlg(ActivationContext& context, ActivationDialogModel::Kind kind, std::mutex* lock,
                       std::function<void()> redraw, QWidget* parent);

    const ActivationDialogModel& Model() const { return model_; }
    CMyListCtrl* List() const { return list_; }
    CColourButton* DeactivateButton() const { return deactivate_; }

    // The first selected row is activated and the dialog ends with OK; without a selection
    // (or when the row cannot be activated) it ends as cancelled.
    void OnOk();
    void OnDeactivate();
    // A click on the list: row -1 is the empty area below the rows.
    void OnListClick(int row);
    void OnDoubleClick(int row);
    // Fills the list again and shows the current activation (done when the dialog is shown).
    void ShowActivation();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();

    ActivationDialogModel model_;
    CMyListCtrl* list_ = nullptr;
    CColourButton* deactivate_ = nullptr;
};

class CActivateRouteDlg : public CActivationListDlg {
    Q_OBJECT
public:
    CActivateRouteDlg(ActivationContext& context, std::mutex* lock = nullptr, std::function<void()> redraw = {},
                      QWidget* parent = nullptr);
};

class CActivateWaypointDlg : public CActivationListDlg {
    Q_OBJECT
public:
    // `routeMode`: the points of the active route; otherwise the waypoints of the database.
    CActivateWaypointDlg(ActivationContext& context, bool routeMode, std::mutex* lock = nullptr,
                         std::function<void()> redraw = {}, QWidget* parent = nullptr);
};

// The menu commands that open them. `redraw` redraws every chart view; `loadLegs` loads the
// active route's legs into the rolling-road pane after the route dialog (may be empty).
struct ActivationCommandContext {
    ActivationContext& activation;
    std::mutex* lock = nullptr;
    std::function<void()> redraw;
    std::function<void()> loadLegs;
    QWidget* parent = nullptr;
};

// "Activate Route" of the Routes menu: the route dialog when the database holds more than one
// route. The dialog's result; -1 when it was not opened.
int OnActivateRoute(ActivationCommandContext& c);
// "Activate Waypoint" of the Routes menu: the route dialog first when there is more than one
// route and none is active, then the points of the active route.
int OnActivateRouteWaypoint(ActivationCommandContext& c);
// "Activate Waypoint" of the Waypoints menu: the database's waypoints when it holds any.
int OnActivateDatabaseWaypoint(ActivationCommandContext& c);
