#pragma once
// The casualty dialogs: one casualty (dialog 538, "Casualty") and the list of all of them
// (dialog 540, "Casullty List"). The rules live in tides/CasualtyEditor.h; these windows only
// show its texts and pass the user's edits on.

#include <functional>

#include "controls/ColourDialogEx.h"
#include "tides/CasualtyEditor.h"

class CDispGyro;
class CDispLat;
class CDispLon;
class CEditDouble;
class CEditLat;
class CEditLon;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;

class CCasualtyDlg : public CColourDialogEx {
public:
    static constexpr int kTemplateId = 538;
    static constexpr int kTimerMs = 1000;

    // `log` writes the logbook entry of an accepted casualty (may be empty).
    CCasualtyDlg(CCasualtyEditor& editor, CasualtyLogger log, QWidget* parent = nullptr);

    CCasualtyEditor& Editor() { return editor_; }
    bool Deleted() const { return editor_.Deleted(); }

    // The controls, for the owner's tests.
    QLineEdit* NameEdit() const { return name_; }
    CEditLat* LatitudeEdit() const { return latitude_; }
    CEditLon* LongitudeEdit() const { return longitude_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* DeleteButton() const { return delete_; }
    QWidget* GridGroup() const { return gridGroup_; }
    QLabel* DriftLabel() const { return drift_; }

    // Refreshes the predicted texts (the one-second timer does it while the tides are used).
    void ShowPrediction();
    void accept() override;

private:
    void ShowReport();
    void ShowGrid();
    void ShowOkVisibility();
    void OnPositionEdited();
    void OnGridEdited();

    CCasualtyEditor& editor_;
    CasualtyLogger log_;
    QLineEdit* name_ = nullptr;
    QComboBox* type_ = nullptr;
    QLabel* reportDate_ = nullptr;
    QLabel* reportTime_ = nullptr;
    CEditLat* latitude_ = nullptr;
    CEditLon* longitude_ = nullptr;
    QWidget* gridGroup_ = nullptr;
    CEditDouble* easting_ = nullptr;
    CEditDouble* northing_ = nullptr;
    QPlainTextEdit* comment_ = nullptr;
    QCheckBox* useTides_ = nullptr;
    CDispGyro* set_ = nullptr;
    QLabel* drift_ = nullptr;
    QLabel* updateDate_ = nullptr;
    QLabel* updateTime_ = nullptr;
    QLabel* sinceReported_ = nullptr;
    QLabel* predictedLatitude_ = nullptr;
    QLabel* predictedLongitude_ = nullptr;
    QLabel* predictedEasting_ = nullptr;
    QLabel* predictedNorthing_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* delete_ = nullptr;
    QTimer* timer_ = nullptr;
};

class CCasualtyListDlg : public CColourDialogEx {
public:
    static constexpr int kTemplateId = 540;

    // Runs the casualty dialog on one casualty; true when it was accepted. The program's
    // opener shows CCasualtyDlg modally; tests give their own.
    using Opener = std::function<bool(CCasualtyEditor& editor)>;

    CCasualtyListDlg(CCasualtyListEditor& editor, CasualtyLogger log, QWidget* parent = nullptr);
    void SetOpener(Opener opener) { opener_ = std::move(opener); }

    QTableWidget* List() const { return list_; }
    QPushButton* EditButton() const { return edit_; }
    QPushButton* DeleteButton() const { return delete_; }

    void Fill();
    void OnAdd();
    // Edit with nothing selected adds.
    void OnEdit();
    void OnDelete();

private:
    int SelectedRow() const;
    void ShowButtons();

    CCasualtyListEditor& editor_;
    CasualtyLogger log_;
    Opener opener_;
    QTableWidget* list_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
};

// The main frame's casualty commands with these dialogs (the frame checks the program mode):
// the casualty button, and a new casualty at a position. True when the views should be redrawn.
bool OpenCasualtyButton(CCasualty& list, CDatum* datum, CasualtyLogger log, QWidget* parent);
bool OpenNewCasualtyAt(CCasualty& list, CDatum* datum, const tagXY& position, CasualtyLogger log, QWidget* parent);
