#include "foundation/qt/EventLoopPump.h"

#include "foundation/DateTime.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

namespace {

struct PumpInstalled {
    PumpInstalled() { InstallEventLoopPump(); }
    ~PumpInstalled() { RemoveEventLoopPump(); }
};

TEST(EventLoopPump, TimersAndPostedCallsRunWhileTheInterfaceWaits)
{
    PumpInstalled pump;
    bool posted = false, timer = false;
    QMetaObject::invokeMethod(qApp, [&] { posted = true; }, Qt::QueuedConnection);
    QTimer::singleShot(5, qApp, [&] { timer = true; });
    WaitWithMessages(0);  // one pass: what was already posted
    EXPECT_TRUE(posted);
    WaitWithMessages(0.5);
    EXPECT_TRUE(timer);
}

TEST(EventLoopPump, QuittingTheProgramEndsAWaitAndStillEndsTheProgram)
{
    PumpInstalled pump;
    bool waitReturned = false, laterStep = false;
    QTimer::singleShot(0, qApp, [&] {
        QTimer::singleShot(10, qApp, [] { QCoreApplication::exit(7); });
        WaitWithMessages(3600);  // would run into the test's time-out if the quit were missed
        waitReturned = true;
        // A wait begun while the program is quitting returns at once too.
        WaitWithMessages(3600);
        laterStep = true;
    });
    EXPECT_EQ(QCoreApplication::exec(), 7);
    EXPECT_TRUE(waitReturned);
    EXPECT_TRUE(laterStep);
}

TEST(EventLoopPump, AQuitDuringAWaitBeforeTheMainLoopRunsIsKeptForIt)
{
    PumpInstalled pump;
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(5); });
    EXPECT_FALSE(PumpEventLoop(3600));
    // The main loop starts afterwards and ends with the code of that quit.
    EXPECT_EQ(QCoreApplication::exec(), 5);
}

TEST(EventLoopPump, OffTheInterfaceThreadTheWaitOnlySleeps)
{
    bool result = false;
    std::thread worker([&] { result = PumpEventLoop(0.01); });
    worker.join();
    EXPECT_TRUE(result);
}

}  // namespace
