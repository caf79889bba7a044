/*
 * Paints a context menu by hand while QMenu keeps the layout and the input. The Append methods
 * store a number in each action's data, and that number later decides the item's size and look.
 * During layout, initStyleOption notes the action and the private style passes it to MeasureItem;
 * on painting, paintEvent fills a MenuItemDrawInfo and hands it to DrawPopupMenuItem. MeasureItem
 * and the drawing use the same offsets from the row height, so they must be changed together.
 */
#include "controls/PopupMenu.h"

#include "controls/ApplicationColours.h"
#include "foundation/DisplayMode.h"
#include "platform/qt/Gdi.h"

#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <array>

namespace {

// The height of a menu row: the font's line with the margins of the platform's menu bar.
int RowHeight(const QFontMetrics& metrics)
{
    // A font 16 high gives a row of 22; one 12 high would give 18 and is raised to 19.
    return std::max(metrics.height() + 6, 19);
}

}  // namespace

QString PenStyleName(int style)
{
    static const std::array<const char*, 5> kNames{"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"};
    if (style < 0 || style >= static_cast<int>(kNames.size()))
        return {};
    return QString::fromLatin1(kNames[static_cast<std::size_t>(style)]);
}

void DrawOwnerMenuItem(QPainter& painter, const MenuItemDrawInfo& item, const QString* text)
{
    const QRect& r = item.rect;
    const int h = r.height();
    painter.save();
    // The fill reaches 2 pixels past the top and bottom; the clip keeps it, and overlong text, off
    // the neighbouring items.
    painter.setClipRect(r);
    painter.fillRect(r.adjusted(0, -2, 0, 2), DisplayModeQColor(item.selected ? kMenuHighlight : kMenuBackground));

    if (item.checked) {
        // The tick fills the square of the item's height at its left end, inset by 5.
        const QRect square(r.left() + 5, r.top() + 5, h - 10, h - 10);
        QPen pen(DisplayModeQColor(kMenuText), 2);
        painter.setPen(pen);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // For an item 22 high at (0, 0) the square runs from 5 to 16 and the tick from (5, 10)
        // through (10, 16) to (16, 5).
        const QPoint corner[3] = {{square.left(), square.center().y()},
                                  {square.center().x(), square.bottom()},
                                  {square.right(), square.top()}};
        painter.drawPolyline(corner, 3);
    }

    // Items that cannot be chosen are greyed, so that they do not invite a click.
    painter.setPen(DisplayModeQColor(item.enabled ? kMenuText : 0x909090));
    // The tick's square is reserved for unticked items too, so the texts line up: at height 22
    // they start 27 from the left.
    const QRect textRect(r.left() + h + h / 4, r.top(), r.width() - h - h / 4, h);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     text ? *text : item.text);

    if (item.hasSubMenu) {
        // At height 22, s is 5: the arrow's base lies 10 in from the right edge, within the h / 2
        // that MeasureItem leaves after the text.
        const int s = h / 4;
        const QPoint tip(r.right() - s, r.center().y());
        const QPoint arrow[3] = {{tip.x() - s, tip.y() - s}, tip, {tip.x() - s, tip.y() + s}};
        painter.setBrush(DisplayModeQColor(kMenuText));
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(arrow, 3);
    }
    painter.restore();
}

void DrawPopupMenuItem(QPainter& painter, const MenuItemDrawInfo& item)
{
    if (item.id == kMenuTitleId) {
        painter.fillRect(item.rect, DisplayModeQColor(kMenuTitleBackground));
        painter.setPen(DisplayModeQColor(kMenuText));
        painter.drawText(item.rect, Qt::AlignCenter | Qt::TextSingleLine, item.text);
        return;
    }
    if (item.id >= kPenStyleFirstId && item.id <= kPenStyleLastId) {
        const int style = item.id - kPenStyleFirstId;
        const QString name = PenStyleName(style);
        DrawOwnerMenuItem(painter, item, &name);
        // The sample takes the rightmost part of the item, twice as wide as the item is high.
        const int h = item.rect.height();
        // QRect::right() is the last pixel inside, hence the + 1: an item 200 wide and 22 high at
        // left 0 gives 156 to 199, inset to 157 to 198.
        const QRect sample = QRect(item.rect.right() + 1 - 2 * h, item.rect.top(), 2 * h, h).adjusted(1, 1, -1, -1);
        painter.save();
        painter.setPen(platform::qt::ToQPen(style, 1, GetDisplayModeColour(kMenuText)));
        const int y = sample.center().y();
        painter.drawLine(sample.left(), y, sample.right(), y);
        painter.restore();
        return;
    }
    DrawOwnerMenuItem(painter, item);
}

// Gives the items below 30000 the measurements of the owner-drawn menu; the rest keep the
// style's. QMenu prepares each item's style option just before it measures it, which is how
// the style learns which item it measures.
class CPopupMenu::Style : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        // Other widgets, separators and a menu that has noted no action yet fall through to the
        // base style, as does an invalid size from MeasureItem.
        if (type == CT_MenuItem)
            if (auto* menu = qobject_cast<const CPopupMenu*>(widget); menu && menu->measuring_ &&
                                                                      !menu->measuring_->isSeparator()) {
                const QSize measured = menu->MeasureItem(ItemId(menu->measuring_), menu->measuring_->text());
                if (measured.isValid())
                    return measured;
            }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // Without frame and margins the item rectangles reach the menu's edges, so the highlight
        // and the title row do too.
        if (metric == PM_MenuPanelWidth || metric == PM_MenuHMargin || metric == PM_MenuVMargin)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

CPopupMenu::CPopupMenu(QWidget* parent) : QMenu(parent), style_(new Style)
{
    // setStyle does not take ownership; as a child, the style is deleted with the menu.
    style_->setParent(this);
    setStyle(style_);
    connect(&DisplayModeNotifier::Instance(), &DisplayModeNotifier::DisplayModeChanged, this,
            [this](int) { update(); });
}

CPopupMenu::~CPopupMenu()
{
    // The style is deleted as a child during the base destructors, so the menu lets go of it
    // first.
    setStyle(nullptr);
}

int CPopupMenu::ItemId(const QAction* action)
{
    // A dismissed menu gives a null action and an action without data converts to 0, so 0 cannot
    // serve as a command number.
    return action ? action->data().toInt() : 0;
}

QAction* CPopupMenu::AppendTitle(const QString& text)
{
    QAction* action = addAction(text);
    action->setData(kMenuTitleId);
    action->setEnabled(false);  // a title is never chosen
    return action;
}

QAction* CPopupMenu::AppendItem(int id, const QString& text)
{
    QAction* action = addAction(text);
    action->setData(id);
    return action;
}

QAction* CPopupMenu::AppendCheckItem(int id, const QString& text, bool ticked)
{
    QAction* action = AppendItem(id, text);
    action->setCheckable(true);
    action->setChecked(ticked);
    return action;
}

QAction* CPopupMenu::AppendSubMenu(QMenu* subMenu, const QString& text)
{
    // addMenu returns the sub-menu's own action and takes no ownership, so the text and number set
    // here belong to the sub-menu itself.
    QAction* action = addMenu(subMenu);
    action->setText(text);
    action->setData(0);
    return action;
}

int CPopupMenu::Exec(const QPoint& globalPosition)
{
    return ItemId(exec(globalPosition));
}

QSize CPopupMenu::MeasureItem(int id, const QString& text) const
{
    if (id >= kFirstUnmeasuredId)
        return {};
    const QFontMetrics metrics(font());
    const int h = RowHeight(metrics);
    const QString shown = id >= kPenStyleFirstId && id <= kPenStyleLastId
                              ? PenStyleName(id - kPenStyleFirstId)
                              : text;
    // At height 22 a text 60 wide gives 22 + 5 + 60 + 11 = 98, and a pen-style item with a name
    // that wide gets 44 more, 142.
    int width = h + h / 4 + metrics.horizontalAdvance(shown) + h / 2;
    if (id >= kPenStyleFirstId && id <= kPenStyleLastId)
        width += 2 * h;  // room for the sample, so it never runs over the name
    return {width, h};
}

void CPopupMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    // The style's measuring call receives only the option and the widget, so the action is kept
    // here for it.
    measuring_ = action;
    QMenu::initStyleOption(option, action);
}

void CPopupMenu::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), DisplayModeQColor(kMenuBackground));
    for (QAction* action : actions()) {
        if (!action->isVisible())
            continue;
        const QRect r = actionGeometry(action);
        if (!r.intersects(event->rect()))
            continue;
        if (action->isSeparator()) {
            painter.setPen(DisplayModeQColor(0x808080));
            painter.drawLine(r.left() + 2, r.center().y(), r.right() - 2, r.center().y());
            continue;
        }
        MenuItemDrawInfo item;
        item.rect = r;
        item.id = ItemId(action);
        item.text = action->text();
        // A disabled item can be the active one, but it gets no highlight.
        item.selected = action == activeAction() && action->isEnabled();
        item.checked = action->isCheckable() && action->isChecked() && item.id != kMenuTitleId;
        item.enabled = action->isEnabled() || item.id == kMenuTitleId;
        item.hasSubMenu = action->menu() != nullptr;
        DrawPopupMenuItem(painter, item);
    }
}
