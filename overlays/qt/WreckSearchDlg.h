#pragma once
// "Wreck Search": the wrecks and obstructions within a waypoint's arrival radius, inside a
// route's or route position list's corridor, or inside a boundary, listed with their ranges or
// kilometre posts. The work is WreckSearchDialogModel's (overlays/WreckSearch.h).

#include <functional>
#include <vector>

#include "controls/ColourDialogEx.h"
#include "outside/overlays/WrecksImageList.h"
#include "overlays/WreckSearch.h"

class CMyListCtrl;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QCheckBox;

class CWreckSearchDlg : public CColourDialogEx {
    Q_OBJECT
public:
    CWreckSearchDlg(const WreckSearchSources& sources, CWreckList& wrecks, CWreckList& search, QWidget* parent = nullptr);

    void SetKind(int kind);
    void SetObjectIndex(int index);
    void SetGridMode(bool on);
    // "Search": runs the search and lists the matches.
    void Search();
    // OK: the settings are written.
    void accept() override;

    // A double click on a row hands its record here: the wreck's property window of the
    // overlays layer unless the owner sets another; nothing happens while it is empty.
    std::function<void(WreckDef&)> showProperties;

    // The record shown in a row of the table (null outside it).
    WreckDef* RecordOfRow(int row) const;
    WreckSearchDialogModel& Model() { return model_; }
    CMyListCtrl* Table() const { return table_; }
    QRadioButton* KindButton(int kind) const { return kinds_[kind]; }
    QLabel* ValueText() const { return value_; }

private:
    void FillObjects();
    void FillTable();

    WreckSearchDialogModel model_;
    CWrecksImageList images_;
    CWreckList& search_;
    std::vector<WreckDef*> rowRecords_;
    QRadioButton* kinds_[5] = {};
    QComboBox* objects_ = nullptr;
    QLabel* valueLabel_ = nullptr;
    QLabel* value_ = nullptr;
    QRadioButton* grid_ = nullptr;
    QRadioButton* geographical_ = nullptr;
    CMyListCtrl* table_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* csv_ = nullptr;
    QCheckBox* wrecks_ = nullptr;
    QCheckBox* obstructions_ = nullptr;
    QLabel* wreckCount_ = nullptr;
    QLabel* obstructionCount_ = nullptr;
};
