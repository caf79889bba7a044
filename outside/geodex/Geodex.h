#pragma once
// The Geodex operations the program calls with its datum: the datum and grid selector, which
// edits the datum (and the grid and ellipsoid lent to it) in place, and the test computation
// of a WGS 84 position in the selected grid. Both are modal dialogs on the caller's thread.

#include "controls/ColourDialogEx.h"

#include "outside/geodex/GeodeticSelection.h"

class CDatum;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// True when the user chose OK: the datum then holds the choice and the settings groups are
// written, so that it holds after a restart too.
bool GeodeticSelector(CDatum* datum, QWidget* parent = nullptr);
// Shows the grid position of a WGS 84 latitude and longitude the user types, and back.
void WGS84GeogToGrid(CDatum* datum, QWidget* parent = nullptr);

class CGeodeticSelectorDlg : public CColourDialogEx {
    Q_OBJECT
public:
    CGeodeticSelectorDlg(CDatum& datum, QWidget* parent = nullptr);

    QComboBox* TypeBox() const { return type_; }
    QComboBox* EntryBox() const { return entry_; }
    QCheckBox* ReverseBox() const { return reverse_; }
    QComboBox* FamilyBox() const { return family_; }
    QComboBox* GridBox() const { return grid_; }

    void accept() override;

private:
    void FillEntries();
    void FillGrids();

    CDatum& datum_;
    GeodeticSelection selection_;
    QComboBox* type_;
    QComboBox* entry_;
    QCheckBox* reverse_;
    QComboBox* family_;
    QComboBox* grid_;
};

class CWgs84GeogToGridDlg : public CColourDialogEx {
    Q_OBJECT
public:
    CWgs84GeogToGridDlg(CDatum& datum, QWidget* parent = nullptr);

    QLineEdit* LatitudeEdit() const { return latitude_; }
    QLineEdit* LongitudeEdit() const { return longitude_; }
    QLabel* ResultLabel() const { return result_; }
    // Converts the typed position (decimal degrees) and shows the grid point and the position
    // it converts back to, or why there is none.
    void Compute();

private:
    CDatum& datum_;
    QLineEdit* latitude_;
    QLineEdit* longitude_;
    QLabel* result_;
};
