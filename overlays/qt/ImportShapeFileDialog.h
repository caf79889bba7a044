#pragma once
// The shape-file import dialog: choose a file, see its records, and turn them into waypoints,
// routes and boundaries of the lists the caller gives (see ImportShapeFile). Run modally by
// the main frame's command "Convert Shape File to Waypoint, Routes and Boundaries".

#include <memory>

#include "controls/ColourDialogEx.h"
#include "overlays/ShapeImport.h"

class CBoundaryList;
class CColourPickerComboBoxEx;
class CFillComboBoxEx;
class CMyListCtrl;
class CRouteList;
class CRouteWaypointComboBoxEx;
class CWaypointList;
class CWaypointSymbolButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace platform::qt {
class MessageMap;
}

class CImportShapeFileDlg : public CColourDialogEx {
public:
    // Reads the "Import Shape" settings; previews the remembered file.
    CImportShapeFileDlg(CWaypointList& waypoints, CRouteList& routes, CBoundaryList& boundaries,
                        QWidget* parent = nullptr);
    ~CImportShapeFileDlg() override;

    // "Select File": asks for a file; a chosen one is remembered and previewed.
    void SelectFile();
    // What choosing `path` does: the settings are written and the file previewed.
    void ChooseFile(const std::string& path);
    // "Import": the records into the lists; a refusal is reported. The dialog stays open.
    ShapeImportResult Import();

    QPushButton* ImportButton() const { return import_; }
    CMyListCtrl* Preview() const { return preview_; }
    CWaypointSymbolButton* WaypointSymbolButton() const { return waypointSymbol_; }
    int WaypointSymbol() const { return settings_.waypointSymbol; }

private:
    void ShowPreview();
    void TakeOptions();

    CWaypointList& waypoints_;
    CRouteList& routes_;
    CBoundaryList& boundaries_;
    ImportShapeSettings settings_;
    QLabel* path_ = nullptr;
    CMyListCtrl* preview_ = nullptr;
    QPushButton* import_ = nullptr;
    QComboBox* labelMode_ = nullptr;
    CWaypointSymbolButton* waypointSymbol_ = nullptr;
    CColourPickerComboBoxEx* routeColour_ = nullptr;
    QComboBox* lineWidth_ = nullptr;
    CRouteWaypointComboBoxEx* routeSymbol_ = nullptr;
    CColourPickerComboBoxEx* boundaryColour_ = nullptr;
    CFillComboBoxEx* fill_ = nullptr;
    QCheckBox* filled_ = nullptr;
    std::unique_ptr<platform::qt::MessageMap> messages_;
};
