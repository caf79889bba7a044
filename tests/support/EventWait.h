#pragma once
// For tests with a running Qt event loop: waits for something a queued message, a timer or a
// worker brings about, without assuming how fast the machine is.
#include <QCoreApplication>
#include <QDeadlineTimer>

// Runs the event loop until the condition holds; false when it still does not after `ms`, a
// bound meant only to end a test that would otherwise hang.
template <class Condition>
bool ProcessEventsUntil(Condition condition, int ms = 10000)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}
