#pragma once
// The manual notices list of the Amendo layer: every manual notice with its week, position,
// charts and text; Edit opens the notice dialog on the selected notice, Delete removes the
// selected notices after a question. It changes the caller's list in place; the caller saves
// the list and redraws the charts afterwards.

#include "controls/ColourDialogEx.h"

#include <string>
#include <vector>

class CDatum;
class CManualNtmList;
class CMyListCtrl;
class CColourButton;

class CNtmManualListDlg : public CColourDialogEx {
    Q_OBJECT
public:
    CNtmManualListDlg(CDatum* datum, CManualNtmList* notices, QWidget* parent = nullptr);

    // The chart the notice dialog may keep a notice to (display number and panel suffix).
    void SetChart(const std::string& chartLabel, const std::string& chartSuffix);

    CMyListCtrl* List() const { return list_; }
    CColourButton* EditButton() const { return edit_; }
    CColourButton* DeleteButton() const { return delete_; }
    // True when a notice was changed or removed.
    bool IsChanged() const { return changed_; }

public slots:
    void OnEdit();
    void OnDelete();

private:
    void Fill();

    CDatum* datum_;
    CManualNtmList* notices_;
    std::string chartLabel_;
    std::string chartSuffix_;
    bool changed_ = false;
    CMyListCtrl* list_;
    CColourButton* edit_;
    CColourButton* delete_;
    CColourButton* close_;
};

// Column texts of one notice: name, week, year, latitude, longitude, charts, text.
std::vector<std::string> ManualNoticeRow(const struct ManualNtmDef& notice);
