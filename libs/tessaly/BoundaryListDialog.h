#pragma once
// What the "Boundary List" window does, without widgets: one row per boundary of the host's
// list and the commands on the selected ones. The sheet and the question go through callbacks
// and Notifex so the commands test headless.

#include <functional>
#include <string>
#include <vector>

#include "libs/tessaly/ListMenuItem.h"
#include "libs/tessaly/Boundary.h"

class QWidget;

namespace tessaly {

// Gives a boundary edited in the sheet the file title its name asks for: the name as one safe
// file-name component, or, when it has no usable name, the first free default name (which an
// empty name then takes too). A title whose marks file belongs to another boundary gets
// "(2)", "(3)"... so another boundary's files are never overwritten. A name that differs
// from the current title only in letter case keeps the title (and so its files).
void TitleBoundaryFromName(CBoundary& boundary);

class BoundaryListDialog {
public:
    static constexpr int kTemplateId = 501;
    // Runs the boundary sheet; true on OK.
    using EditSheet = std::function<bool(CBoundary&, bool alarmOptions)>;

    BoundaryListDialog(CBoundaryList* list, bool alarmOptions, EditSheet edit);

    std::string Caption() const;
    std::vector<std::string> Columns() const;
    // Name, marks, display (and, with the alarm options, "On Entry"/"On Exit" and log AIS).
    std::vector<std::vector<std::string>> Rows() const;
    // The images of the rows' cells: the no/yes image beside "No"/"Yes" of the display and
    // log AIS columns, none elsewhere (-1).
    static constexpr int kNoImage = 0, kYesImage = 1;
    std::vector<std::vector<int>> RowImages() const;
    int CurrentRow() const { return m_currentRow; }
    CBoundaryList* List() const { return m_list; }
    void Click(int row);
    // The window the "Remove" question belongs to (the dialog showing this list).
    void SetQuestionParent(QWidget* parent) { m_questionParent = parent; }

    struct Buttons {
        bool properties = false, display = false, remove = false, print = false;
        bool alarm = false, logAIS = false;
        bool displayGreen = false, logAISGreen = false;
        bool operator==(const Buttons&) const = default;
    };
    Buttons ButtonsFor(const std::vector<int>& selected);

    // (one): exactly one row selected and a current row.
    void Properties(const std::vector<int>& selected);
    void Display(const std::vector<int>& selected);
    void VesselAlarm(const std::vector<int>& selected);
    void LogAIS(const std::vector<int>& selected);
    void Add();
    // Asks, removes on yes; in any case no row is current afterwards.
    void Remove(const std::vector<int>& selected);

    // The commands of the buttons and the context menu.
    enum Command { kProperties = 1, kDisplay, kVesselAlarm, kLogAIS, kAdd, kRemove, kImport, kPrint };
    // The context menu for these selected rows: the one row's Properties, Display (ticked when
    // shown) and, with the alarm options, "Alarm On Entry"/"Alarm on Exit" and Log AIS (ticked
    // when logging); Add New Boundary; Remove with a selection; Import; Print for one row.
    std::vector<ListMenuItem> ContextMenu(const std::vector<int>& selected) const;
    // The printout's title (the list's name) and its two header lines: the name, and the
    // local time and date given.
    std::string PrintTitle() const;
    std::vector<std::string> PrintHeader(const std::string& time, const std::string& date) const;
    // The two header lines of the boundary printouts: a name, then the time and date.
    static std::vector<std::string> PrintHeaderOf(const std::string& name, const std::string& time,
                                                  const std::string& date);

private:
    CBoundary* One(const std::vector<int>& selected) const;

    CBoundaryList* m_list;
    bool m_alarmOptions;
    EditSheet m_edit;
    int m_currentRow = -1;
    bool m_printGone = false;
    QWidget* m_questionParent = nullptr;
};

}  // namespace tessaly
