#pragma once
// The dialog "Create Route From Waypoint Database": the waypoints of the waypoint database on
// the left, the points of the route on the right, with ">>", "<<", "Up" and "Down" between
// them. What the buttons do is CWaypointSelectionModel's; the dialog shows it.

#include <functional>

#include "controls/ColourDialogEx.h"
#include "routes/WaypointSelectionModel.h"

class CColourButton;
class CMyListCtrl;
class CRouteList;

class CWptSelectionDlg : public CColourDialogEx {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 602;

    CWptSelectionDlg(const CWaypointList& waypoints, CRoute& route, CDatum* datum, QWidget* parent = nullptr);

    CMyListCtrl* DatabaseList() const { return database_; }
    CMyListCtrl* RouteList() const { return route_; }
    CColourButton* AddButton() const { return add_; }
    CColourButton* RemoveButton() const { return remove_; }
    CColourButton* UpButton() const { return up_; }
    CColourButton* DownButton() const { return down_; }
    CColourButton* OkButton() const { return ok_; }

    void OnAdd();
    void OnRemove();
    void OnUp();
    void OnDown();
    void OnDatabaseColumnClick(int column);
    void ShowButtons();
    // Ends the dialog only with a route the route database takes (at least 2 points).
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillRoute();
    std::vector<int> Selected(const CMyListCtrl* list) const;

    CWaypointSelectionModel model_;
    CMyListCtrl* database_ = nullptr;
    CMyListCtrl* route_ = nullptr;
    CColourButton* add_ = nullptr;
    CColourButton* remove_ = nullptr;
    CColourButton* up_ = nullptr;
    CColourButton* down_ = nullptr;
    CColourButton* ok_ = nullptr;
};

// Shows the dialog on a working copy of the route; on "Ok" (1) the copy replaces the route.
// The dialog's result (1 Ok, 2 Cancel).
int SelectRouteWaypoints(CRoute& route, const CWaypointList& waypoints, CDatum* datum, QWidget* parent = nullptr);

// The menu command "Create Route From Waypoint Database": a new route named by the route
// list, made in the dialog; on "Ok" it is added to the route database, which is written, and
// the charts are redrawn (`redraw`, may be empty). The dialog's result.
int CreateRouteFromWaypointDatabase(CRouteList& routes, const CWaypointList& waypoints, CDatum* datum,
                                    const std::function<void()>& redraw, QWidget* parent = nullptr);
