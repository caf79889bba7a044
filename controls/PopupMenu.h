#pragma once
// The program's context menus in its dark style: dark grey with white text, a light-blue
// highlight, a white tick, an optional navy title row and, for the pen-style menu, a sample
// line beside each style name. Every item is drawn by DrawPopupMenuItem in the current display
// mode. Items carry their command number; Exec returns the number chosen.
//
//     CPopupMenu menu(this);
//     menu.AppendTitle(tr("Route 3"));
//     menu.AppendCheckItem(ID_SHOW_LABELS, tr("Labels"), labelsShown);
//     switch (menu.Exec(globalPos)) { ... }
#include <QMenu>
#include <QString>
#include <cstdint>

// Command numbers with a meaning for the drawing.
inline constexpr int kMenuTitleId = 10000;        // the title row
inline constexpr int kPenStyleFirstId = 20000;    // 20000-20004: pen styles 0-4
inline constexpr int kPenStyleLastId = 20004;
inline constexpr int kFirstUnmeasuredId = 30000;  // measured by their owner, not here

// Colours of the menus, Windows colour values.
inline constexpr std::uint32_t kMenuBackground = 0x555555;
inline constexpr std::uint32_t kMenuText = 0xFFFFFF;
inline constexpr std::uint32_t kMenuHighlight = 0xFF9933;  // red 51, green 153, blue 255
inline constexpr std::uint32_t kMenuTitleBackground = 0x800000;

// The names of the pen styles 0-4 as the pen-style items show them.
QString PenStyleName(int style);

// What the drawing of one item needs to know.
struct MenuItemDrawInfo {
    QRect rect;
    int id = 0;
    QString text;
    bool selected = false;
    bool checked = false;
    bool enabled = true;
    bool hasSubMenu = false;
};

// Draws an ordinary item: the highlight or the background, the tick, the text after the tick's
// square. `text` null: the item's own text.
void DrawOwnerMenuItem(QPainter& painter, const MenuItemDrawInfo& item, const QString* text = nullptr);
// Draws any item by its number: the navy title row, a pen-style item with its sample line, or
// an ordinary item.
void DrawPopupMenuItem(QPainter& painter, const MenuItemDrawInfo& item);

class CPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit CPopupMenu(QWidget* parent = nullptr);
    ~CPopupMenu() override;

    // The navy title row (number 10000): never ticked, never chosen.
    QAction* AppendTitle(const QString& text);
    QAction* AppendItem(int id, const QString& text);
    QAction* AppendCheckItem(int id, const QString& text, bool ticked);
    // An item that opens a sub-menu; the caller keeps the sub-menu alive while this one is shown.
    QAction* AppendSubMenu(QMenu* subMenu, const QString& text);

    // Shows the menu at a global position and waits; the number of the chosen item, 0 when
    // none was chosen.
    int Exec(const QPoint& globalPosition);

    // The number of an item of this menu (0 when it has none).
    static int ItemId(const QAction* action);

    // The size of an item below 30000: the text's width plus the tick's square (and the
    // sample of a pen-style item), the height of a menu row. An invalid size for items of
    // 30000 and above: they keep the size the style gives them.
    QSize MeasureItem(int id, const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;

private:
    class Style;
    friend class Style;
    Style* style_;
    mutable const QAction* measuring_ = nullptr;
};
