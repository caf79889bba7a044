#pragma once
// The property grid of the Panes library, as the navigation console uses it: numbered groups
// of two-column rows, rows and groups hidden and shown, value rows that refuse editing, rows
// that show their text in an error or a warning colour, a row with a button whose press is
// reported with the row's data value, two-value rows, and a brief highlight of a group that
// has just been refreshed (Trigger) or refreshed with doubtful data (Warning).
#include "controls/MyPropertyGridCtrl.h"

#include <QString>
#include <cstdint>

namespace panes {

enum class ItemColour : std::uint8_t { None, Error, Warning };
enum class GroupHighlight : std::uint8_t { None, Trigger, Warning };

class CPropertyGrid : public CMyMFCPropertyGridCtrl {
    Q_OBJECT
public:
    // How long a group stays highlighted after Trigger or Warning.
    static constexpr int kHighlightMs = 400;

    explicit CPropertyGrid(QWidget* parent = nullptr);

    // Removes every group and row.
    void RemoveAll();
    // A group at the end; returns its index.
    int AddGroupItem(const QString& caption);
    // Rows at the end of a group; each returns the row's index in its group.
    int AddTextItem(int group, const QString& caption);
    int AddColourItem(int group, const QString& caption);
    int AddButtonItem(int group, const QString& caption, const QString& buttonText, int data, std::uint32_t buttonColour);

    int GroupCount() const { return topLevelItemCount(); }
    int ItemCount(int group) const;

    void SetGroupCaption(int group, const QString& caption);
    // A lasting colour of a group's caption (a lost source); a highlight shows over it.
    void SetGroupColour(int group, ItemColour colour);
    ItemColour GetGroupColour(int group) const;
    void ShowGroup(int group, bool show);
    void SetItemCaption(int group, int row, const QString& caption);
    // The shown value; a two-value row shows "first  name second".
    void SetItemValue(int group, int row, const QString& value);
    void ShowItem(int group, int row, bool show);
    void SetItemColour(int group, int row, ItemColour colour);

    QString GroupCaption(int group) const;
    bool IsGroupShown(int group) const;
    QString ItemCaption(int group, int row) const;
    QString ItemValue(int group, int row) const;
    bool IsItemShown(int group, int row) const;
    ItemColour GetItemColour(int group, int row) const;

    // The brief highlight of a group; the grid clears it by itself.
    void Trigger(int group);
    void Warning(int group);
    // The highlight a group shows now.
    GroupHighlight GetGroupHighlight(int group) const;

    // Presses the button of a row (as a click does).
    void PressButton(int group, int row);

signals:
    // A button row was pressed; `data` is the row's data value.
    void ButtonPressed(int data);

private:
    QTreeWidgetItem* Item(int group, int row) const;
    void Highlight(int group, GroupHighlight highlight);
};

}  // namespace panes
