#pragma once
// The "Activate Route" and "Activate Waypoint" dialogs: a list of the routes (or waypoints, or
// points of the active route) and OK, Cancel and "Deactivate". What they do is in
// RouteActivation.h; the dialogs post the chart refresh message to the host's window.

#include <memory>

#include "libs/tessaly/RouteActivation.h"
#include "libs/tessaly/qt/LibraryColourControls.h"

class CMyListCtrl;

namespace tessaly {

class CActivationDlgBase : public CColourDialogEx {
public:
    CMyListCtrl* List() const { return m_listCtrl; }
    CColourButton* DeactivateButton() const { return m_deactivate; }

    // The list's click on a row (true) or on empty space (false).
    void OnListClick(bool onRow);
    // A double click on a row activates it and ends with OK.
    void OnListDoubleClick(int row);
    // OK: without a selection the dialog ends as cancelled; else the first selected row is
    // activated and the dialog ends with OK.
    void OnOK();
    void OnDeactivate();

protected:
    CActivationDlgBase(int templateId, const char* title, QWidget* parent);
    void Build(const std::vector<std::string>& columns, const std::vector<std::vector<std::string>>& rows,
               int activeRow);
    virtual void ActivateRow(int row) = 0;
    virtual void DeactivateActive() = 0;

    CMyListCtrl* m_listCtrl = nullptr;  // 7101
    CColourButton* m_deactivate = nullptr;  // 7386
};

class CActivateRouteDlg : public CActivationDlgBase {
public:
    CActivateRouteDlg(QWidget* window, CRouteList* routes, CWaypointList* waypoints, QWidget* parent = nullptr);

private:
    void ActivateRow(int row) override { m_model.Activate(row); }
    void DeactivateActive() override { m_model.Deactivate(); }
    RouteActivation m_model;
};

class CActivateWaypointDlg : public CActivationDlgBase {
public:
    CActivateWaypointDlg(QWidget* window, WaypointActivation::Mode mode, CRouteList* routes,
                         CWaypointList* waypoints, QWidget* parent = nullptr);
    void ActivateIndex(int row) { m_model.ActivateIndex(row); }

private:
    void ActivateRow(int row) override { m_model.ActivateIndex(row); }
    void DeactivateActive() override { m_model.Deactivate(); }
    WaypointActivation m_model;
};

}  // namespace tessaly
