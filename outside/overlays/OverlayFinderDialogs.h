#pragma once
// The overlay library's finders and wind-farm display settings, called by the Overlays menu and
// the chart view's menus. Each runs modally; the lists it is given are changed in place.

#include "controls/ColourDialogEx.h"
#include "foundation/XY.h"
#include "outside/overlays/OverlayFinders.h"

#include <functional>
#include <string>
#include <vector>

class CDatum;
class COffshoreStructures;
class CTurbineList;
class CWindFarmBoundaryList;
class CWreckList;
class QCheckBox;
class QLineEdit;
class QListWidget;

// A list of places with a filter; OK gives the chosen place's position.
class COverlayFinderDlg : public CColourDialogEx {
public:
    COverlayFinderDlg(const std::string& caption, std::function<std::vector<overlaylists::Place>(const std::string&)> places,
                      QWidget* parent = nullptr);
    void Filter(const std::string& text);
    bool Chosen(tagXY& position) const;
    QListWidget* List() const { return list_; }
    QLineEdit* FilterEdit() const { return filter_; }

private:
    std::function<std::vector<overlaylists::Place>(const std::string&)> source_;
    std::vector<overlaylists::Place> shown_;
    QLineEdit* filter_ = nullptr;
    QListWidget* list_ = nullptr;
};

// Which wind-farm objects are shown; OK writes both lists' settings.
class CWindFarmSettingsDlg : public CColourDialogEx {
public:
    CWindFarmSettingsDlg(CTurbineList& turbines, CWindFarmBoundaryList& boundaries, QWidget* parent = nullptr);
    void accept() override;
    QCheckBox* Box(int which) const { return boxes_[which]; }  // turbines, turbine labels, boundaries, names

private:
    CTurbineList& turbines_;
    CWindFarmBoundaryList& boundaries_;
    QCheckBox* boxes_[4] = {};
};

// The offshore structures' display switches; OK writes their settings.
class COffshoreSettingsDlg : public CColourDialogEx {
public:
    explicit COffshoreSettingsDlg(COffshoreStructures& structures, QWidget* parent = nullptr);
    void accept() override;
    QCheckBox* Box(int which) const { return boxes_[which]; }  // flags A, B, C

private:
    COffshoreStructures& structures_;
    QCheckBox* boxes_[3] = {};
};

// The calls. The settings return true after OK (the caller then redraws); the finders true
// with the chosen position.
bool FindWindFarm(CTurbineList* turbines, tagXY& position);
bool WindFarmSettings(CTurbineList* turbines, CWindFarmBoundaryList* boundaries);
bool FindOffshoreStructure(COffshoreStructures* structures, tagXY& position);
bool OffshoreStructuresSettings(COffshoreStructures* structures);
bool WreckFinder(CWreckList* wrecks, CWreckList* display, CDatum* datum, tagXY& position);
