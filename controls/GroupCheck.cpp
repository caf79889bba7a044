/*
 * Fits a check box over the top edge of a group box, sized by its own font, and shows or hides one
 * action's button on a tool bar.
 */
#include "controls/GroupCheck.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QToolBar>

void CGroupCheck::SetGroupBox(QWidget* box)
{
    groupBox = box;
    if (!box)
        return;
    if (auto* group = qobject_cast<QGroupBox*>(box))
        group->setTitle(QString());
    const QFontMetrics metrics(font());
    const QSize caption(metrics.horizontalAdvance(text()), metrics.height());
    QRect frame = box->geometry();
    // Geometry is relative to a widget's own parent, so a box under another parent is mapped
    // first; that works only when this parent is an ancestor of the box's.
    if (parentWidget() && box->parentWidget() && parentWidget() != box->parentWidget())
        frame.moveTopLeft(box->parentWidget()->mapTo(parentWidget(), frame.topLeft()));
    setGeometry(frame.left() + 10, frame.top(), caption.width() + 25, std::max(caption.height(), sizeHint().height()));
    raise();
}

bool UpdateToolBarButton(QToolBar* bar, QAction* command, bool hide)
{
    if (!bar || !command || !bar->actions().contains(command))
        return false;
    command->setVisible(!hide);
    bar->updateGeometry();
    return true;
}
