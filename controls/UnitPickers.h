#pragma once
// Ready-made pickers for the property pages and dialogs: the distance unit (which stores the
// user's choice at once), the label mode of marks and waypoints, symbol sizes, line widths and
// the port list. Each fills itself on first use, so the owner only selects and reads.

#include <QComboBox>

#include <string>

class CDatum;

class CDistanceComboBox : public QComboBox {
public:
    explicit CDistanceComboBox(QWidget* parent = nullptr);
    // Adds the four unit names when the list is empty and selects the stored unit.
    void Fill();
    // A picked unit 0-3 is stored as the user's distance unit; false when nothing was written
    // (another index, or the settings file could not be saved).
    bool OnSelEndOk();
};

class CDisplayModeComboBox : public QComboBox {
public:
    explicit CDisplayModeComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}
    // Fills the four (geographic positions only) or eight (with a grid) label modes, rebuilt
    // when the datum's kind changed, and selects the index.
    void SelectMode(int index);
    int GetMode() const { return currentIndex(); }

    const CDatum* datum = nullptr;  // not owned; set by the owner before SelectMode
};

class CSymbolSizeComboBox : public QComboBox {
public:
    explicit CSymbolSizeComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}
    void SelectSize(int index);
};

class CLineWidthComboBox : public QComboBox {
public:
    explicit CLineWidthComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}
    // Entry 1 for width 2, entry 2 for width 4, entry 0 for any other width.
    void SelectWidth(int width);
    // 2, 4, or 1 (also with no selection).
    int GetWidth() const;
};

class CUKLocationComboBox : public QComboBox {
public:
    explicit CUKLocationComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}
    // Fills the port names when the list is empty and selects the port nearest to the
    // position (radians); the selected index.
    int SelectNearest(double latitude, double longitude);
    // The selected port's position in radians, longitude first; false with no port selected
    // or a port whose position is not known.
    bool GetPosition(double& longitude, double& latitude) const;
    // What the owner tells the user when the selected port has no known position ("No
    // position is known for Fair Isle."); empty when it has one or nothing is selected.
    std::string MissingPositionText() const;
};
