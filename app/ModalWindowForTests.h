#pragma once
// For tests that work in a modal window a command opens: the command runs its window's event
// loop, so the test reaches the window from a timer once it is the modal one.
#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace modal_test {

// Runs `open` (a command that opens a modal window and returns when it has closed) and
// `inside` on the window once it is modal; a window of another kind is rejected. Whether the
// window opened and `open` succeeded.
template <class Window>
bool WhileOpen(const std::function<bool()>& open, const std::function<void(Window&)>& inside)
{
    bool opened = false;
    int tries = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* window = dynamic_cast<Window*>(modal);
        if (!window && ++tries < 300) return;
        poll.stop();
        if (!window) {
            if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
            return;
        }
        opened = true;
        inside(*window);
    });
    poll.start(10);
    const bool done = open();
    return done && opened;
}

}  // namespace modal_test
