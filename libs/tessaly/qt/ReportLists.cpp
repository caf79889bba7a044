/*
 * Makes report tables and lets dialogs work with plain rows, images and callbacks instead of Qt's
 * item views. A list is made once with its columns and can then be filled again and again; a fill
 * replaces the rows and fits the columns anew. Clicks and focus come back through callbacks held
 * by filter objects that are children of the list, so they live as long as it does. The row
 * numbers reported are positions in the list, which differ from the input's indexes once an empty
 * input row has been skipped.
 */
#include "libs/tessaly/qt/ReportLists.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include "controls/ListCtrl.h"
#include "controls/PopupMenu.h"
#include "outside/buoys/Buoys.h"
#include "platform/qt/Text1252.h"

namespace tessaly {

::CMyListCtrl* MakeReportList(QWidget* parent, const char* id, const std::vector<std::string>& columns, int alignment)
{
    auto* list = new ::CMyListCtrl(parent);
    list->setObjectName(QString::fromLatin1(id));
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setShowGrid(true);
    for (const std::string& column : columns)
        list->AddColumn(column, alignment);
    return list;
}

void FillReportList(::CMyListCtrl* list, const std::vector<std::vector<std::string>>& rows, bool fillLast)
{
    list->DeleteAllItems();
    int row = 0;
    for (const auto& cells : rows) {
        // An empty row is left out without a gap, as `row` counts the inserted rows only: {A}, {},
        // {B} become rows 0 and 1.
        if (cells.empty())
            continue;
        list->InsertItem(row, cells[0]);
        for (int column = 1; column < static_cast<int>(cells.size()); ++column)
            list->SetItemText(row, column, cells[static_cast<std::size_t>(column)]);
        ++row;
    }
    list->AutoSizeColumns(fillLast);
}

void FillReportList(::CMyListCtrl* list, const std::vector<std::vector<std::string>>& rows,
                    const std::vector<std::vector<int>>& cellImages, bool fillLast)
{
    std::vector<CListModel::Row> made;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].empty())
            continue;
        CListModel::Row row;
        row.cells = rows[r];
        // `r` counts the input rows, so images stay with their texts when a row is skipped: of
        // {A}, {}, {B} the last takes cellImages[2] although it lands in row 1.
        if (r < cellImages.size())
            row.cellImages = cellImages[r];
        made.push_back(std::move(row));
    }
    list->SetRows(std::move(made));
    list->AutoSizeColumns(fillLast);
}

namespace {

QIcon StateImage(bool tick)
{
    QPixmap image(16, 16);
    // A new pixmap has undefined contents, and the strokes below cover only part of it, so it is
    // cleared first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(tick ? QColor(0, 160, 0) : QColor(220, 0, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (tick) {
        painter.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    } else {
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return QIcon(image);
}

}  // namespace

QIcon CrossImage() { return StateImage(false); }

std::vector<QIcon> SymbolImages(int kind)
{
    std::vector<QIcon> images;
    for (int symbol = 0; symbol < CBuoys::kSymbolCount; ++symbol)
        images.emplace_back(GetBuoys().SymbolImage(symbol, kind));
    return images;
}

QIcon TickImage() { return StateImage(true); }

int ExecListMenu(QWidget* parent, const std::vector<ListMenuItem>& items)
{
    CPopupMenu menu(parent);
    for (const ListMenuItem& item : items) {
        const QString text = platform::qt::FromWindows1252(item.text);
        if (item.checkable)
            menu.AppendCheckItem(item.command, text, item.checked);
        else
            menu.AppendItem(item.command, text);
    }
    return menu.Exec(QCursor::pos());
}

std::vector<int> SelectedRows(const ::CMyListCtrl* list)
{
    std::vector<int> rows;
    list->GetSelectedItems(rows);
    return rows;
}

namespace {

// Watches the list's viewport for presses that hit no row.
class BesideRowsFilter : public QObject {
public:
    BesideRowsFilter(::CMyListCtrl* list, std::function<void(int)> onClick)
        : QObject(list), m_list(list), m_onClick(std::move(onClick))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The type first: the viewport still sends events while the list is being destroyed,
        // when the list's own part is already gone.
        if (event->type() == QEvent::MouseButtonPress && watched == m_list->viewport()) {
            const auto* press = static_cast<QMouseEvent*>(event);
            // The press position is in the viewport's coordinates, which indexAt() expects; an
            // invalid index means that no cell lies there.
            if (!m_list->indexAt(press->position().toPoint()).isValid())
                m_onClick(-1);
        }
        // The base returns false, so the press is only watched and still reaches the list.
        return QObject::eventFilter(watched, event);
    }

private:
    ::CMyListCtrl* m_list;
    std::function<void(int)> m_onClick;
};

// Watches a widget for the keyboard focus coming in.
class FocusInFilter : public QObject {
public:
    FocusInFilter(QWidget* widget, std::function<void()> onFocus) : QObject(widget), m_onFocus(std::move(onFocus)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_onFocus();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onFocus;
};

}  // namespace

void ConnectRowClicks(::CMyListCtrl* list, std::function<void(int)> onClick)
{
    QObject::connect(list, &QAbstractItemView::clicked, list,
                     [onClick](const QModelIndex& index) { onClick(index.row()); });
    // The lambda above holds its own copy of `onClick`, so it can be moved here; in the other
    // order the lambda would copy a moved-from function. The filter sits on the viewport because
    // that is where an item view gets its mouse events.
    list->viewport()->installEventFilter(new BesideRowsFilter(list, std::move(onClick)));
}

void ConnectFocusIn(::CMyListCtrl* list, std::function<void()> onFocus)
{
    // Unlike mouse presses, the keyboard focus goes to the list itself, not to its viewport.
    list->installEventFilter(new FocusInFilter(list, std::move(onFocus)));
}

}  // namespace tessaly
