#pragma once
// "Select Waypoint": one waypoint file of the waypoints folder chosen, by OK or a double
// click; "Remove" deletes the selected waypoint file at once; a right click edits the
// waypoint of that file in its property sheet, the dialog staying open.

#include <string>
#include <vector>

#include "libs/tessaly/qt/LibraryColourControls.h"

class CDatum;
class QListWidget;
class QListWidgetItem;

namespace tessaly {

class CWaypointSelectDlg : public CColourDialogEx {
public:
    static constexpr int kTemplateId = 132;

    explicit CWaypointSelectDlg(QWidget* parent = nullptr);

    void OnDoubleClick(int row);
    // With a selected item its title is chosen and the dialog ends with OK; without one it
    // ends as cancelled.
    void OnOK();
    void OnRemove();
    // Right click on an item: the waypoint of its file in the sheet, position editable, all
    // pages; OK rewrites the file and the item shows the symbol it now has.
    void OnRightClick(int row);

    // The datum for the grid fields and the symbol size the sheet shows and changes.
    CDatum* m_datum = nullptr;
    int* m_symbolSize = nullptr;

    const std::string& ChosenTitle() const { return m_chosen; }
    QListWidget* List() const { return m_list; }

private:
    void Fill();
    // The item's picture: the symbol drawn as a route point.
    static void ShowSymbol(QListWidgetItem& item, int symbolType);

    std::string m_chosen;
    QListWidget* m_list = nullptr;  // 7101
};

}  // namespace tessaly
