/*
 * Keeps one window pointer for the whole program; QPointer becomes null when the window is
 * destroyed, and the lookup then searches the application's top-level windows.
 */
#include "controls/MainWindow.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>

namespace {

QPointer<QWidget>& Registered()
{
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

void SetMainWindow(QWidget* window)
{
    Registered() = window;
}

QWidget* GetMainWindow()
{
    if (QWidget* window = Registered().data())
        return window;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget))
            return widget;
    return nullptr;
}
