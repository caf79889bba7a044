#pragma once
// The chart list dialog: catalogue entries, one line each, under a title; double-click or OK
// chooses. DoChartOnlyList and DoChartList run it.

#include "controls/ColourDialogEx.h"

#include <string>
#include <vector>

class CCatalogueEntry;
class QListWidget;

class CChartChooserDlg : public CColourDialogEx {
    Q_OBJECT
public:
    CChartChooserDlg(const std::string& title, const std::vector<CCatalogueEntry*>& entries,
                     const std::string& preselected, QWidget* parent = nullptr);

    // The row selected now, -1 when none.
    int SelectedRow() const;
    void SelectRow(int row);
    QListWidget* List() const { return list_; }

private:
    QListWidget* list_;
};
