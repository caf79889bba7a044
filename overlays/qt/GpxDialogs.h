#pragma once
// The three dialogs around GPX files: the export of waypoints, chosen routes and chosen
// boundaries (CExportToGPX), the choice of the GPX overlay's tracks shown with their colour
// and dots (CGpxTracksDlg), and the point table of one track (CGpxTracksDisplayDlg). Each is
// run modally by its caller on the stack after the lists or the overlay are given.

#include "controls/ColourDialogEx.h"

class CBoundaryList;
class CColourPickerComboBoxEx;
class CGPX;
class CMyListCtrl;
class CRouteList;
class CWaypointList;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CExportToGPX : public CColourDialogEx {
public:
    // Reads the "ExportGPX" settings and fills the controls from the lists.
    CExportToGPX(CWaypointList& waypoints, CRouteList& routes, CBoundaryList& boundaries, QWidget* parent = nullptr);

    // The Export button: writes the settings and the file, then tells the user where it went.
    // The dialog stays open. False when the file could not be written (the user is told).
    bool Export();

    QCheckBox* WaypointsBox() const { return waypointsBox_; }
    QTreeWidget* RouteList() const { return routeList_; }
    QTreeWidget* BoundaryList() const { return boundaryList_; }
    QComboBox* SymbolBox(int which) const { return symbols_[which]; }  // 0 waypoint, 1 route, 2 boundary
    QLineEdit* FileNameEdit() const { return fileName_; }

private:
    CWaypointList& waypoints_;
    CRouteList& routes_;
    CBoundaryList& boundaries_;
    QCheckBox* waypointsBox_ = nullptr;
    QTreeWidget* routeList_ = nullptr;
    QTreeWidget* boundaryList_ = nullptr;
    QComboBox* symbols_[3] = {};
    QLineEdit* fileName_ = nullptr;
};

class CGpxTracksDlg : public CColourDialogEx {
public:
    explicit CGpxTracksDlg(CGPX& gpx, QWidget* parent = nullptr);

    // "Select ALL" when any track is hidden: shows them all; else hides them all.
    void SelectOrClearAll();

    QTreeWidget* TrackList() const { return list_; }
    QPushButton* SelectAllButton() const { return selectAll_; }
    QCheckBox* ShowDotsBox() const { return showDots_; }
    CColourPickerComboBoxEx* ColourPicker() const { return colour_; }

private:
    void UpdateSelectAllText();

    CGPX& gpx_;
    QTreeWidget* list_ = nullptr;
    QPushButton* selectAll_ = nullptr;
    QCheckBox* showDots_ = nullptr;
    CColourPickerComboBoxEx* colour_ = nullptr;
    bool filling_ = false;
};

class CGpxTracksDisplayDlg : public CColourDialogEx {
public:
    explicit CGpxTracksDisplayDlg(CGPX& gpx, QWidget* parent = nullptr);

    void ShowTrack(int index);
    QComboBox* TrackBox() const { return tracks_; }
    CMyListCtrl* Table() const { return table_; }

private:
    CGPX& gpx_;
    QComboBox* tracks_ = nullptr;
    CMyListCtrl* table_ = nullptr;
};
