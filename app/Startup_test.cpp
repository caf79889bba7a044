// The program itself, started twice on the offscreen platform.
#include "app/AppTestSupport.h"
#include "app/SingleInstance.h"
#include "tests/support/TestSupport.h"

#include <QDeadlineTimer>
#include <filesystem>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using quorl::test::TempDir;

namespace {

// The two preparation calls run while this process's own QUORL_DRIVE_C names the temporary drive,
// and the child is then handed the same folder through its environment. The call returns without
// waiting for the program to come up, so callers go on with waitForStarted. The process belongs to
// parent.
QProcess* StartQuorl(const TempDir& runtime, const TempDir& drive, QObject* parent)
{
    {
        quorl::test::ScopedEnv c("QUORL_DRIVE_C", drive.path().c_str());
        UseLoopbackUdpPort();
        ConfirmDataFolders();
    }
    auto* process = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path().string()));
    env.insert("QUORL_DRIVE_C", QString::fromStdString(drive.path().string()));
    process->setProcessEnvironment(env);
    // The child's error output appears among the test's own, so a failed start can be read there.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QUORL_EXECUTABLE, {});
    return process;
}

// Waits until the first instance listens and knows its window (its identify answer is right).
bool WaitUntilIdentifies(const QString& socketPath)
{
    // The limit is checked between probes, so one begun just before the two minutes are up may
    // still succeed.
    QDeadlineTimer guard(120000);
    while (!guard.hasExpired()) {
        if (FindRunningInstance(socketPath, 5000))
            return true;
        QThread::msleep(50);
    }
    return false;
}

}  // namespace

TEST(Startup, ASecondStartEndsAndLeavesTheFirstRunning)
{
    TempDir runtime, drive;
    // A runtime folder is private to its user; Qt ignores one that is not.
    std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);
    // Locals are destroyed in reverse order: the Stop guard ends the process first, then owner
    // deletes the QProcess objects, and last the folders go.
    QObject owner;
    QProcess* first = StartQuorl(runtime, drive, &owner);
    // A failed ASSERT returns from the test at once, so the first instance is ended by a
    // destructor: asked politely, then killed if it is still there after a minute.
    struct Stop {
        QProcess* process;
        ~Stop()
        {
            process->terminate();
            if (!process->waitForFinished(60000)) {
                process->kill();
                process->waitForFinished(60000);
            }
        }
    } stopFirst{first};
    ASSERT_TRUE(first->waitForStarted(60000));
    const QString socketPath = QString::fromStdString(runtime.path().string()) + "/" + kInstanceName;
    // A second start made before the first one listens could find no instance and run on itself.
    ASSERT_TRUE(WaitUntilIdentifies(socketPath));

    QProcess* second = StartQuorl(runtime, drive, &owner);
    ASSERT_TRUE(second->waitForFinished(120000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST(Startup, ASecondStartAfterTheFirstWasKilledFindsTheStaleLockAndRuns)
{
    TempDir runtime, drive;
    std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);
    const QString socketPath = QString::fromStdString(runtime.path().string()) + "/" + kInstanceName;
    QObject owner;
    QProcess* first = StartQuorl(runtime, drive, &owner);
    ASSERT_TRUE(first->waitForStarted(60000));
    ASSERT_TRUE(WaitUntilIdentifies(socketPath));
    first->kill();  // no clean-up of any kind
    // Waiting here makes sure the killed process is gone before the next start, which gets the
    // same runtime folder and whatever was left in it.
    ASSERT_TRUE(first->waitForFinished(60000));

    QProcess* second = StartQuorl(runtime, drive, &owner);
    struct Stop {
        QProcess* process;
        ~Stop()
        {
            process->kill();
            process->waitForFinished(60000);
        }
    } stopSecond{second};
    ASSERT_TRUE(second->waitForStarted(60000));
    // A start that mistook the leftovers for a live instance would end and never identify itself.
    EXPECT_TRUE(WaitUntilIdentifies(socketPath));
    EXPECT_EQ(second->state(), QProcess::Running);
}
