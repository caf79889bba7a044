#pragma once
// For tests of the library's load dialogs: a load run as the user runs it.

#include <functional>

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace tessaly::test {

// Runs `run` (an export showing `Dialog`) and, once the dialog shows, presses its Load and OK.
template <class Dialog>
void LoadAndOk(const std::function<void()>& run)
{
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no dialog shown";
            return;
        }
        dialog->OnLoad();
        dialog->OnOK();
    });
    run();
}

}  // namespace tessaly::test
