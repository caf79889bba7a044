/*
 * Plays both sides of the single-instance agreement inside one process: the first instance lives
 * on the test's thread, and the asking side runs on a worker thread where it needs answers from
 * that thread's event loop. Where the real classes would not produce the wanted traffic, a
 * hand-made server or client speaks the raw 20-byte questions and 8-byte answers. Locks and
 * sockets are kept in folders given by the test, apart from those of a program running on the same
 * desktop. The last test drives a whole CQuorlApp instead of a bare lock.
 */
#include "app/BoxesAtInputs.h"
#include "app/MainFrame.h"
#include "app/QuorlApp.h"
#include "app/SingleInstance.h"
#include "app/StartDriveForTests.h"
#include "foundation/RegisteredMessages.h"
#include "outside/notifex/Notifex.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

using quorl::test::TempDir;

namespace {

// Runs a second start on a worker thread while this thread's event loop serves the first.
bool SecondStartFinds(const QString& socketPath, int timeoutMs = 30000)
{
    // FindRunningInstance blocks, so on this thread it would keep Serve from ever running and
    // would time out. The loop polls done while the worker runs, so it is atomic; found is read
    // only after join and can be a plain bool.
    std::atomic<bool> done = false;
    bool found = false;
    std::thread second([&] {
        found = FindRunningInstance(socketPath, timeoutMs);
        done = true;
    });
    // The guard ends the event loop's turn, not the worker: join still waits for the thread. With
    // 30 s a step, connecting, writing, one wait for the answer and the show request add up to 120
    // s at most.
    QDeadlineTimer guard(120000);
    while (!done && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    second.join();
    // Let the first instance read what the second sent last.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return found;
}

QString Folder(const TempDir& dir)
{
    return QString::fromStdString(dir.path().string());
}

}  // namespace

TEST(SingleInstance, ASecondStartBringsAMinimisedInstanceBackInTheStateItHadBefore)
{
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        TempDir dir;
        CInstanceLock first(Folder(dir));
        ASSERT_EQ(first.Acquire(), CInstanceLock::Result::First);
        CMainFrame frame;
        first.SetWindow(&frame);
        maximised ? frame.showMaximized() : frame.showNormal();
        // Events are processed between the two state changes so that the first has settled before
        // the window is minimised.
        QCoreApplication::processEvents();
        frame.showMinimized();
        QCoreApplication::processEvents();
        ASSERT_TRUE(frame.isMinimized());

        CInstanceLock second(Folder(dir));
        // Failing to get the lock does not spoil the object: SocketPath is built from the folder
        // and name alone, so it still leads to the first instance.
        EXPECT_EQ(second.Acquire(), CInstanceLock::Result::OtherRuns);
        EXPECT_TRUE(SecondStartFinds(second.SocketPath()));
        EXPECT_FALSE(frame.isMinimized());
        EXPECT_EQ(frame.isMaximized(), maximised);
        EXPECT_TRUE(frame.isVisible());
    }
}

TEST(SingleInstance, AnInstanceStillStartingIsNotFound)
{
    TempDir dir;
    CInstanceLock first(Folder(dir));
    // The connection succeeds and an answer does arrive, so the false below comes from comparing
    // the numbers, not from a time-out.
    ASSERT_EQ(first.Acquire(), CInstanceLock::Result::First);
    // No main window yet: the identify question gets 0.
    EXPECT_FALSE(SecondStartFinds(first.SocketPath()));
}

TEST(SingleInstance, APeerThatAnswersAnythingElseIsNotTakenForTheProgram)
{
    TempDir dir;
    // The same path that SocketPath would give, built by hand because no CInstanceLock takes part.
    const QString path = Folder(dir) + "/" + kInstanceName;
    QLocalServer impostor;
    ASSERT_TRUE(impostor.listen(path));
    int questions = 0;
    QObject::connect(&impostor, &QLocalServer::newConnection, [&] {
        QLocalSocket* peer = impostor.nextPendingConnection();
        QObject::connect(peer, &QLocalSocket::readyRead, [&, peer] {
            // Mirrors the loop in Serve, so a show request, also 20 bytes, would be counted as a
            // second question.
            while (peer->bytesAvailable() >= 20) {
                peer->read(20);
                ++questions;
                // The number of another registered message, not the identify message's own.
                QByteArray answer(8, '\0');
                qToLittleEndian<std::int64_t>(UM_RECEIVE_DATA, answer.data());
                peer->write(answer);
            }
        });
    });
    EXPECT_FALSE(SecondStartFinds(path));
    // SecondStartFinds goes on processing events after the client has ended, so a late show
    // request would still have been counted here.
    EXPECT_EQ(questions, 1) << "the second start must not ask a stranger to come forward";
}

TEST(SingleInstance, NoPeerAtAllIsNotFound)
{
    TempDir dir;
    // This can run on the test's own thread, since there is no server that needs its event loop.
    EXPECT_FALSE(FindRunningInstance(Folder(dir) + "/nobody", 200));
}

TEST(SingleInstance, OnlyTheIdentifyQuestionReachesTheWindow)
{
    TempDir dir;
    CInstanceLock first(Folder(dir));
    ASSERT_EQ(first.Acquire(), CInstanceLock::Result::First);
    CMainFrame frame;
    int reached = 0;
    // The handler returns 1, which differs from the 0 that Serve gives by itself, so a message
    // passed through would show in the answer as well as in the count.
    frame.Messages().On(UM_CLEAR_AIS_DATA, [&](const platform::RegisteredMessage&) {
        ++reached;
        return std::intptr_t(1);
    });
    first.SetWindow(&frame);

    std::atomic<bool> done = false;
    // Starts at -1 so that no answer at all cannot pass for the expected 0.
    std::int64_t answer = -1;
    std::thread peer([&] {
        QLocalSocket socket;
        socket.connectToServer(first.SocketPath());
        if (socket.waitForConnected(30000)) {
            QByteArray question(20, '\0');
            // Only the message number is filled in; wParam and lParam stay zero.
            qToLittleEndian<std::uint32_t>(UM_CLEAR_AIS_DATA, question.data());
            socket.write(question);
            socket.waitForBytesWritten(30000);
            // The condition does all the work: it waits until 8 bytes are there or a wait fails.
            while (socket.bytesAvailable() < 8 && socket.waitForReadyRead(30000)) {
            }
            if (socket.bytesAvailable() >= 8)
                answer = qFromLittleEndian<std::int64_t>(socket.read(8).constData());
        }
        done = true;
    });
    QDeadlineTimer guard(120000);
    while (!done && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    peer.join();
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(reached, 0);
}

TEST(SingleInstance, ALockLeftByADeadInstanceIsTakenOver)
{
    TempDir dir;
    // What a crashed instance leaves behind: its lock file naming a process that is gone, and
    // its socket file.
    {
        // The lines follow QLockFile's own order: process number, program name, host name. The
        // number is 2^31 - 2, far above what systems hand out, and the host must be this one
        // because Qt cannot check a process on another machine. The block closes the stream, so
        // the text is on disk before Acquire reads it.
        std::ofstream lock(dir.path() / (std::string(kInstanceName) + ".lock"));
        lock << "2147483646\nquorl\n" << QHostInfo::localHostName().toStdString() << "\n";
    }
    // An ordinary file takes the place of the dead socket; Acquire clears the name with
    // removeServer after winning the lock.
    std::ofstream(dir.path() / kInstanceName) << "";
    CInstanceLock restarted(Folder(dir));
    EXPECT_EQ(restarted.Acquire(), CInstanceLock::Result::First);
    // While it lives, the lock of a running instance is never taken, however old.
    CInstanceLock another(Folder(dir));
    EXPECT_EQ(another.Acquire(), CInstanceLock::Result::OtherRuns);
}

TEST(SingleInstance, ReleasingLetsTheNextStartRun)
{
    TempDir dir;
    CInstanceLock first(Folder(dir));
    ASSERT_EQ(first.Acquire(), CInstanceLock::Result::First);
    // The first object is still alive when the next one tries, so it is Release and not the
    // destructor that frees the lock.
    first.Release();
    CInstanceLock next(Folder(dir));
    EXPECT_EQ(next.Acquire(), CInstanceLock::Result::First);
}

// The skipper's close of a running program, answered yes: from then on a second start neither
// finds the run nor shows its window again (its inputs and clock have stopped); it runs itself.
TEST(SingleInstance, ARunWhoseCloseWasAnsweredIsNeitherFoundNorShownAgain)
{
    StartDrive drive;
    ASSERT_TRUE(drive.Prepare());
    BoxesAtInputs sink;
    const QString folder = QString::fromStdString(drive.runtime.path().string());
    CQuorlApp quorl(folder);
    // Given as a function because the main window is looked up when needed; InitInstance has not
    // run yet at this point.
    sink.frame = [&quorl] { return quorl.MainFrame(); };
    ASSERT_TRUE(quorl.InitInstance());
    CMainFrame* frame = quorl.MainFrame();
    ASSERT_NE(frame, nullptr);
    {
        // The control for what follows: before the close the run is found, so a later failure to
        // find it is due to the close. The block drops this lock object before the next is made.
        CInstanceLock second(folder);
        ASSERT_EQ(second.Acquire(), CInstanceLock::Result::OtherRuns);
        EXPECT_TRUE(SecondStartFinds(second.SocketPath()));
    }

    sink.Script({notifex::kYes});
    ASSERT_TRUE(frame->close());
    EXPECT_FALSE(frame->isVisible());
    CInstanceLock next(folder);
    const CInstanceLock::Result result = next.Acquire();
    // Reached with the lock still held, this tells whether the closed run also still answers; the
    // next line fails in that case anyway.
    if (result == CInstanceLock::Result::OtherRuns) EXPECT_FALSE(SecondStartFinds(next.SocketPath()));
    EXPECT_EQ(result, CInstanceLock::Result::First);
    EXPECT_FALSE(frame->isVisible());
    // The sink is declared before quorl and so outlives it, while this function refers to quorl;
    // it is cleared before quorl is destroyed.
    sink.frame = nullptr;
}
