#include "foundation/qt/EventLoopPump.h"

#include "foundation/DateTime.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <climits>
#include <cmath>
#include <thread>

namespace {

// The code the pump's own loop ends with when its time is up. QCoreApplication::exit ends
// every running loop with the application's exit code instead, and a loop started after it
// returns -1 at once; either way a code other than this one means the program is quitting.
constexpr int kTimeUp = INT_MIN + 1;

}  // namespace

bool PumpEventLoop(double maxSeconds)
{
    if (!(maxSeconds > 0.0))
        maxSeconds = 0.0;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(maxSeconds, 1.0e7)));
        return true;
    }

    const double ms = std::ceil(maxSeconds * 1000.0);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&loop] { loop.exit(kTimeUp); });
    timer.start(ms < double(INT_MAX) ? int(ms) : INT_MAX);
    const int code = loop.exec();
    if (code == kTimeUp)
        return true;

    // Quitting. The loops around this one were told to end as well; with none running (a wait
    // during start-up, before the main loop), the main loop is told again once it runs.
    if (QThread::currentThread()->loopLevel() == 0 && code != -1)
        QMetaObject::invokeMethod(app, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
    return false;
}

void InstallEventLoopPump()
{
    SetMessagePump(&PumpEventLoop);
}

void RemoveEventLoopPump()
{
    SetMessagePump(nullptr);
}
