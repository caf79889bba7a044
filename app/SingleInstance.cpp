/*
 * Decides which start is the first by a lock file, and lets a later start reach the first over a
 * local socket. Acquire touches the socket only once it holds the lock, so a later start cannot
 * remove a live one's socket. FindRunningInstance is the blocking client and Serve the answering
 * side, run from the first instance's event loop. Both depend on the byte layout that Question
 * writes, so a change there must be made in Serve too.
 */
#include "app/SingleInstance.h"

#include "foundation/RegisteredMessages.h"
#include "platform/qt/MessagePosting.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>
#include <array>

namespace {

// 4 + 8 + 8 bytes, which puts the three fields at offsets 0, 4 and 12.
constexpr qint64 kQuestionSize = 20;
constexpr qint64 kAnswerSize = 8;
constexpr std::uint64_t kShowRestore = 9;

QByteArray Question(std::uint32_t number, std::uint64_t wParam, std::int64_t lParam)
{
    QByteArray bytes(kQuestionSize, '\0');
    qToLittleEndian(number, bytes.data());
    qToLittleEndian(wParam, bytes.data() + 4);
    qToLittleEndian(lParam, bytes.data() + 12);
    return bytes;
}

void BringForward(QWidget* window)
{
    // A minimised window goes back to the state it had before (maximised stays maximised): Qt
    // keeps the maximised and full-screen flags while a window is minimised.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

QString InstanceFolder()
{
    // Both starts must arrive at the same folder, or they would neither share the lock nor meet at
    // the socket.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

CInstanceLock::CInstanceLock(QString folder, QString name) : folder_(std::move(folder)), name_(std::move(name))
{
    // The option takes effect when listening begins, so it is set here, ahead of Acquire.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    // One signal may stand for several waiting connections, hence the loop. Each peer deletes
    // itself when it disconnects.
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] { Serve(peer); });
        }
    });
}

CInstanceLock::~CInstanceLock()
{
    Release();
}

CInstanceLock::Result CInstanceLock::Acquire()
{
    if (!QDir().mkpath(folder_))
        return Result::Failed;
    lock_ = std::make_unique<QLockFile>(folder_ + "/" + name_ + ".lock");
    // A lock left by a program that died is taken over (Qt checks that its process is gone);
    // a live one is never broken, however old.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        // The error is read before reset destroys the lock object that holds it.
        const auto error = lock_->error();
        lock_.reset();
        return error == QLockFile::LockFailedError ? Result::OtherRuns : Result::Failed;
    }
    // Holding the lock, any socket file left at the name is a dead instance's.
    QLocalServer::removeServer(SocketPath());
    // A start that cannot listen gives the lock back, so that it does not block others while being
    // unreachable.
    if (!server_.listen(SocketPath())) {
        lock_.reset();
        return Result::Failed;
    }
    return Result::First;
}

void CInstanceLock::Release()
{
    // The socket closes before the lock is released; in the other order, a next start could
    // already be listening at the path when this close removes the socket file. A second call does
    // nothing more.
    server_.close();
    if (lock_)
        lock_->unlock();
    lock_.reset();
}

void CInstanceLock::Serve(QLocalSocket* peer)
{
    // A local socket is a byte stream without message borders: with 45 bytes waiting, two
    // questions are served and 5 bytes stay until the next readyRead.
    while (peer->bytesAvailable() >= kQuestionSize) {
        const QByteArray question = peer->read(kQuestionSize);
        const auto number = qFromLittleEndian<std::uint32_t>(question.constData());
        const auto wParam = qFromLittleEndian<std::uint64_t>(question.constData() + 4);
        const auto lParam = qFromLittleEndian<std::int64_t>(question.constData() + 12);
        if (number == 0) {
            if (window_ && wParam == kShowRestore)
                BringForward(window_);
            continue;
        }
        // Any other message number, or no window, still gets an answer of 0, so the asker need not
        // wait for its time-out.
        std::int64_t answer = 0;
        if (number == UWM_QUORL_IDENTIFY_WINDOW && window_)
            answer = platform::qt::SendRegisteredMessage(window_, number, wParam, lParam);
        QByteArray bytes(kAnswerSize, '\0');
        qToLittleEndian(answer, bytes.data());
        peer->write(bytes);
    }
}

bool FindRunningInstance(const QString& socketPath, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(Question(UWM_QUORL_IDENTIFY_WINDOW, 0, 0));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The answer may come in pieces, and each wait has the full time-out, so the whole call can
    // last longer than timeoutMs.
    while (socket.bytesAvailable() < kAnswerSize)
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    const QByteArray answer = socket.read(kAnswerSize);
    if (qFromLittleEndian<std::int64_t>(answer.constData()) != std::int64_t(UWM_QUORL_IDENTIFY_WINDOW))
        return false;
    socket.write(Question(0, kShowRestore, 0));
    // Without an event loop nothing else would push these bytes out before the disconnect. The
    // instance has already identified itself, so the result stays true whatever this wait returns.
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return true;
}
