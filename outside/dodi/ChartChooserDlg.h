#pragma once
// The chart list dialog: catalogue entries, one line each, under a title; double-click or OK
// chooses. DoChartOnlyList and DoChartList run it.

#include "controls/ColourDialogEx.h"

#include <string>
#include <vector>

class CCatalogueEntry;
class QListView;
namespace chartchooser { class Rows; }

class CChartChooserDlg : public CColourDialogEx {
    Q_OBJECT
public:
    // The entries stay the caller's and must outlive the dialog: a row's line is made from its
    // entry when the row is shown, so that a list of the whole catalogue (tens of thousands of
    // charts, offered at a start that opens no chart) holds no line of its own per chart.
    CChartChooserDlg(const std::string& title, const std::vector<CCatalogueEntry*>& entries,
                     const std::string& preselected, QWidget* parent = nullptr);

    // The entry of the row selected now, -1 when none.
    int SelectedRow() const;
    // Selects the list's row (rows skip the empty places of the entries).
    void SelectRow(int row);
    QListView* List() const { return list_; }

private:
    QListView* list_;
    chartchooser::Rows* rows_;  // the list's, owned by it
};
