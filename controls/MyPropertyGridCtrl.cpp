/*
 * Shows groups and their properties in a two-column tree and keeps its colours in step with a
 * chosen scheme. The colours are held in the grid and copied to the palette and to each row, so a
 * new scheme has to reach all three; SetCustomColors does that, and new rows take the held colours
 * as they are added.
 */
#include "controls/MyPropertyGridCtrl.h"

#include "platform/qt/Gdi.h"

#include <QHeaderView>
#include <QPainter>

using platform::qt::ToQColor;

// The result for scheme 0 by day is used without a check, so that scheme must always exist.
CMyMFCPropertyGridCtrl::CMyMFCPropertyGridCtrl(QWidget* parent)
    : QTreeWidget(parent), colours_(*PropertyGridSchemeColours(0, false))
{
    setColumnCount(2);
    header()->hide();
    setRootIsDecorated(true);
    setAutoFillBackground(true);
    SetCustomColors(colours_);
}

void CMyMFCPropertyGridCtrl::SetCustomColors(const PropertyGridColours& colours)
{
    colours_ = colours;
    QPalette p = palette();
    p.setColor(QPalette::Base, ToQColor(colours.background));
    p.setColor(QPalette::AlternateBase, ToQColor(colours.background));
    p.setColor(QPalette::Window, ToQColor(colours.descriptionBackground));
    p.setColor(QPalette::Text, ToQColor(colours.text));
    p.setColor(QPalette::WindowText, ToQColor(colours.descriptionText));
    setPalette(p);
    // Rows carry colours of their own that a new palette does not replace. The walk covers groups
    // and their direct children, the two levels that AddGroup and AddProperty build.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = topLevelItem(i);
        ColourItem(group);
        for (int j = 0; j < group->childCount(); ++j)
            ColourItem(group->child(j));
    }
    viewport()->update();
}

void CMyMFCPropertyGridCtrl::ColourItem(QTreeWidgetItem* item) const
{
    const bool isGroup = item->parent() == nullptr;
    for (int column = 0; column < 2; ++column) {
        item->setBackground(column, ToQColor(isGroup ? colours_.groupBackground : colours_.background));
        item->setForeground(column, ToQColor(isGroup ? colours_.groupText : colours_.text));
    }
}

QTreeWidgetItem* CMyMFCPropertyGridCtrl::AddGroup(const QString& name)
{
    // Passing the tree puts the group in it at once; spanning and expanding have no effect on an
    // item that is not yet in a tree.
    auto* group = new QTreeWidgetItem(this, QStringList{name});
    group->setFirstColumnSpanned(true);
    group->setExpanded(true);
    ColourItem(group);
    return group;
}

QTreeWidgetItem* CMyMFCPropertyGridCtrl::AddProperty(QTreeWidgetItem* group, const QString& name,
                                                     const QString& value)
{
    auto* item = new QTreeWidgetItem(group, QStringList{name, value});
    ColourItem(item);
    return item;
}

void CMyMFCPropertyGridCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    // The row is drawn first so that its background does not cover the line.
    QTreeWidget::drawRow(painter, option, index);
    // The grid's lines under every row.
    painter->save();
    painter->setPen(ToQColor(colours_.line));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

void SetPropertyGridColourScheme(CMyMFCPropertyGridCtrl* grid, int scheme)
{
    const auto colours = PropertyGridSchemeColours(scheme, grid->night);
    if (!colours)
        return;
    // Reached only for a known scheme, so an unknown one leaves both the colours and the
    // remembered number as they were.
    grid->SetCustomColors(*colours);
    grid->colourScheme = scheme;
    grid->viewport()->update();
}

void SetPropertyGridNightMode(CMyMFCPropertyGridCtrl* grid, bool night)
{
    // Stored first, because applying the scheme reads this flag to choose the day or night form.
    grid->night = night;
    SetPropertyGridColourScheme(grid, grid->colourScheme);
}
