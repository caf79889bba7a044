/*
 * Keeps a two-level tree of groups and rows that callers address by index, and paints alarm
 * colours and brief highlights over the scheme of the base grid. Colours, highlights and button
 * values are item data in column 0: the setters write them, and AlarmDelegate reads the colours
 * and highlights when a cell is drawn. Row methods find their item through Item, which gives null
 * for a bad index, so such calls change nothing. A highlight is ended by a timer that first checks
 * whether a newer one has begun.
 */
#include "outside/panes/PropertyGrid.h"

#include "platform/qt/Gdi.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>

namespace panes {

namespace {

// Item data of column 0.
constexpr int kColourRole = Qt::UserRole + 1;     // ItemColour of a row
// The role numbers must differ from each other, as they share column 0. An item with no data under
// a colour or highlight role reads as 0, which is None in both enums.
constexpr int kHighlightRole = Qt::UserRole + 4;  // GroupHighlight of a group
constexpr int kButtonDataRole = Qt::UserRole + 2; // data value of a button row
// Counts the highlights of a group, so that an older timer can tell it has been overtaken.
constexpr int kHighlightSerialRole = Qt::UserRole + 3;
constexpr int kGroupColourRole = Qt::UserRole + 5;  // ItemColour of a group's caption

const QColor kErrorBackground(255, 0, 0);
const QColor kErrorText(255, 255, 255);
const QColor kWarningBackground(255, 192, 0);
const QColor kWarningText(0, 0, 0);
const QColor kTriggerBackground(0, 160, 0);

// Paints rows by their alarm colour and groups by their highlight over the grid's scheme,
// so a change of scheme or of the display mode never loses an alarm colour.
class AlarmDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call fills the option from the model first; the alarm colours then replace its
    // brush and text colour. In the other order the base call could overwrite them.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The roles are stored on column 0, so the cell in column 1 has to look them up on its
        // sibling.
        const QModelIndex first = index.siblingAtColumn(0);
        // No parent means a top-level item, that is a group. Its highlight wins over its lasting
        // colour, which applies again once the highlight is None.
        if (!first.parent().isValid()) {
            const auto highlight = static_cast<GroupHighlight>(first.data(kHighlightRole).toInt());
            if (highlight == GroupHighlight::None) {
                const auto colour = static_cast<ItemColour>(first.data(kGroupColourRole).toInt());
                if (colour == ItemColour::None)
                    return;
                option->backgroundBrush = colour == ItemColour::Error ? kErrorBackground : kWarningBackground;
                option->palette.setColor(QPalette::Text, colour == ItemColour::Error ? kErrorText : kWarningText);
                return;
            }
            const bool warning = highlight == GroupHighlight::Warning;
            option->backgroundBrush = warning ? kWarningBackground : kTriggerBackground;
            // A trigger shares the white of kErrorText on its green background.
            option->palette.setColor(QPalette::Text, warning ? kWarningText : kErrorText);
            return;
        }
        const auto colour = static_cast<ItemColour>(first.data(kColourRole).toInt());
        // In a row just the value cell is coloured and the caption keeps the look of the scheme,
        // whereas a group is coloured in whichever column is drawn.
        if (colour == ItemColour::None || index.column() != 1)
            return;
        option->backgroundBrush = colour == ItemColour::Error ? kErrorBackground : kWarningBackground;
        option->palette.setColor(QPalette::Text, colour == ItemColour::Error ? kErrorText : kWarningText);
    }
};

}  // namespace

CPropertyGrid::CPropertyGrid(QWidget* parent) : CMyMFCPropertyGridCtrl(parent)
{
    // A view does not take ownership of its delegate, so the grid is passed as parent to have it
    // deleted.
    setItemDelegate(new AlarmDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);  // every value row is read-only
    setSelectionMode(QAbstractItemView::NoSelection);
    // The names take the room they need; the values the rest.
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setStretchLastSection(true);
}

// The items are deleted, so indices handed out earlier no longer refer to them.
void CPropertyGrid::RemoveAll() { clear(); }

// The new group is taken to be the last one, so this relies on AddGroup appending.
int CPropertyGrid::AddGroupItem(const QString& caption)
{
    AddGroup(caption);
    return topLevelItemCount() - 1;
}

// Hidden rows are counted too, since hiding keeps them in the tree and leaves the indices of later
// rows unchanged.
int CPropertyGrid::ItemCount(int group) const
{
    QTreeWidgetItem* g = topLevelItem(group);
    return g ? g->childCount() : 0;
}

// The value starts empty. The new row is the last child, hence the index childCount - 1; the other
// two row adders start from this one.
int CPropertyGrid::AddTextItem(int group, const QString& caption)
{
    QTreeWidgetItem* g = topLevelItem(group);
    if (!g)
        return -1;
    AddProperty(g, caption, QString());
    return g->childCount() - 1;
}

int CPropertyGrid::AddColourItem(int group, const QString& caption)
{
    const int row = AddTextItem(group, caption);
    // For a missing group row is -1, for which Item gives null, so nothing is stored and the -1 is
    // passed on.
    if (QTreeWidgetItem* item = Item(group, row))
        item->setData(0, kColourRole, static_cast<int>(ItemColour::None));
    return row;
}

int CPropertyGrid::AddButtonItem(int group, const QString& caption, const QString& buttonText, int data,
                                 std::uint32_t buttonColour)
{
    const int row = AddTextItem(group, caption);
    QTreeWidgetItem* item = Item(group, row);
    if (!item)
        return -1;
    // Having this data at all is what makes a row a button row for PressButton, so 0 is a usable
    // value too.
    item->setData(0, kButtonDataRole, data);
    auto* button = new QPushButton(buttonText);
    const QColor colour = platform::qt::ToQColor(buttonColour);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; }").arg(colour.name()));
    // data is captured by value and equals the stored item data, so a click and PressButton report
    // the same number. With the grid as context the connection ends when the grid is destroyed.
    connect(button, &QPushButton::clicked, this, [this, data] { emit ButtonPressed(data); });
    // The tree takes ownership of the button. The item has to be in the tree already, which
    // AddTextItem has seen to.
    setItemWidget(item, 1, button);
    return row;
}

// topLevelItem returns null for an index out of range, so only the row is checked here. A row's
// index is its position among the children, hidden ones included.
QTreeWidgetItem* CPropertyGrid::Item(int group, int row) const
{
    QTreeWidgetItem* g = topLevelItem(group);
    return g && row >= 0 && row < g->childCount() ? g->child(row) : nullptr;
}

// The caption is written only when it differs, so a refresh with the same text changes nothing.
// SetItemCaption and SetItemValue work the same way.
void CPropertyGrid::SetGroupCaption(int group, const QString& caption)
{
    if (QTreeWidgetItem* g = topLevelItem(group); g && g->text(0) != caption)
        g->setText(0, caption);
}

// isHidden() == show holds exactly when a change is due: hidden while it should show, or shown
// while it should be hidden.
void CPropertyGrid::ShowGroup(int group, bool show)
{
    if (QTreeWidgetItem* g = topLevelItem(group); g && g->isHidden() == show)
        g->setHidden(!show);
}

void CPropertyGrid::SetItemCaption(int group, int row, const QString& caption)
{
    if (QTreeWidgetItem* item = Item(group, row); item && item->text(0) != caption)
        item->setText(0, caption);
}

void CPropertyGrid::SetItemValue(int group, int row, const QString& value)
{
    if (QTreeWidgetItem* item = Item(group, row); item && item->text(1) != value)
        item->setText(1, value);
}

// A hidden row stays in place: its index, value and colour are kept and can still be set.
void CPropertyGrid::ShowItem(int group, int row, bool show)
{
    if (QTreeWidgetItem* item = Item(group, row); item && item->isHidden() == show)
        item->setHidden(!show);
}

// Works on any row, not just on those made by AddColourItem, which merely stores None at the
// start.
void CPropertyGrid::SetItemColour(int group, int row, ItemColour colour)
{
    if (QTreeWidgetItem* item = Item(group, row))
        item->setData(0, kColourRole, static_cast<int>(colour));
}

QString CPropertyGrid::GroupCaption(int group) const
{
    QTreeWidgetItem* g = topLevelItem(group);
    return g ? g->text(0) : QString();
}

// False for a missing group as well as for a hidden one.
bool CPropertyGrid::IsGroupShown(int group) const
{
    QTreeWidgetItem* g = topLevelItem(group);
    return g && !g->isHidden();
}

QString CPropertyGrid::ItemCaption(int group, int row) const
{
    QTreeWidgetItem* item = Item(group, row);
    return item ? item->text(0) : QString();
}

// An empty result can mean an empty value or a missing row.
QString CPropertyGrid::ItemValue(int group, int row) const
{
    QTreeWidgetItem* item = Item(group, row);
    return item ? item->text(1) : QString();
}

// Looks at the row's own flag: a row in a hidden group still counts as shown.
bool CPropertyGrid::IsItemShown(int group, int row) const
{
    QTreeWidgetItem* item = Item(group, row);
    return item && !item->isHidden();
}

// A row whose colour was never set has no data under this role; toInt then gives 0, which is None.
ItemColour CPropertyGrid::GetItemColour(int group, int row) const
{
    QTreeWidgetItem* item = Item(group, row);
    return item ? static_cast<ItemColour>(item->data(0, kColourRole).toInt()) : ItemColour::None;
}

// Kept under a role of its own, apart from the highlight, so a Trigger covers the colour for a
// while but does not erase it.
void CPropertyGrid::SetGroupColour(int group, ItemColour colour)
{
    if (QTreeWidgetItem* g = topLevelItem(group))
        g->setData(0, kGroupColourRole, static_cast<int>(colour));
}

ItemColour CPropertyGrid::GetGroupColour(int group) const
{
    QTreeWidgetItem* g = topLevelItem(group);
    return g ? static_cast<ItemColour>(g->data(0, kGroupColourRole).toInt()) : ItemColour::None;
}

void CPropertyGrid::Trigger(int group) { Highlight(group, GroupHighlight::Trigger); }

void CPropertyGrid::Warning(int group) { Highlight(group, GroupHighlight::Warning); }

GroupHighlight CPropertyGrid::GetGroupHighlight(int group) const
{
    QTreeWidgetItem* g = topLevelItem(group);
    return g ? static_cast<GroupHighlight>(g->data(0, kHighlightRole).toInt()) : GroupHighlight::None;
}

// The serial decides which timer may clear. Say Trigger sets serial 1 and Warning follows 200 ms
// later with serial 2: the first timer fires at 400 ms, finds 2 instead of 1 and leaves the
// highlight, and the second clears it at 600 ms.
void CPropertyGrid::Highlight(int group, GroupHighlight highlight)
{
    QTreeWidgetItem* g = topLevelItem(group);
    if (!g)
        return;
    // Each highlight ends its own period; a later one restarts it.
    const int serial = g->data(0, kHighlightSerialRole).toInt() + 1;
    g->setData(0, kHighlightSerialRole, serial);
    g->setData(0, kHighlightRole, static_cast<int>(highlight));
    // Captures the index and not the item, which may have been deleted by the time the timer
    // fires; a missing group then gives null. With the grid as context the callback does not run
    // once the grid is destroyed.
    QTimer::singleShot(kHighlightMs, this, [this, group, serial] {
        QTreeWidgetItem* item = topLevelItem(group);
        if (item && item->data(0, kHighlightSerialRole).toInt() == serial)
            item->setData(0, kHighlightRole, static_cast<int>(GroupHighlight::None));
    });
}

// Emits the stored value itself, without going through the button widget. A row with no button
// data yields an invalid QVariant and emits nothing.
void CPropertyGrid::PressButton(int group, int row)
{
    QTreeWidgetItem* item = Item(group, row);
    if (item && item->data(0, kButtonDataRole).isValid())
        emit ButtonPressed(item->data(0, kButtonDataRole).toInt());
}

}  // namespace panes
