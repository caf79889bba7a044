#pragma once
// For tests that choose from a chart window's context menu as a user does: the menu the right
// click opened is found as the application's active popup, each item of the path is made the
// menu's current item and opened with the Right key (a sub-menu) or taken with Return (the
// last), so the program's own menu returns the item.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QTest>
#include <QTimer>

#include <cstddef>
#include <utility>
#include <vector>

namespace menu_test {

class MenuChooser {
public:
    // Chooses `path` (the items' texts, a sub-menu's first) in the next context menu shown: make
    // one before the click that opens the menu.
    explicit MenuChooser(std::vector<QString> path) : path_(std::move(path))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
        timer_.start(10);
    }

    // True once the last item was taken.
    bool Chose() const { return step_ == path_.size(); }

private:
    void Step()
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || Chose())
            return;
        QAction* item = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == path_[step_])
                item = action;
        // A sub-menu still opening leaves its parent in front for a moment.
        if (!item)
            return;
        menu->setActiveAction(item);
        ++step_;
        QTest::keyClick(menu, Chose() ? Qt::Key_Return : Qt::Key_Right);
        if (Chose())
            timer_.stop();
    }

    std::vector<QString> path_;
    std::size_t step_ = 0;
    QTimer timer_;
};

// The mouse moved to `at` on the widget and its right button pressed there, as the skipper
// opens a context menu; returns once the menu is done.
inline void RightClick(QWidget& widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &move);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &right);
    QCoreApplication::processEvents();
}

}  // namespace menu_test
