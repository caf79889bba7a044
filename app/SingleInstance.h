#pragma once
// One Quorl per desktop.
//
// The first start holds a lock file named "Quorl - Digital Charts" in the user's runtime
// folder for its whole run and listens on a local socket of the same name. A second start
// finds the lock taken, connects, and asks the identify question: the registered message
// UWM_QUORL_IDENTIFY_WINDOW with wParam 0 and lParam 0. Only an answer equal to that message's
// own number shows that the peer is the program; the second start then asks it to come to the
// front (restored when minimised) and ends. A peer that answers anything else, or nothing
// within the time-out, is left alone, and the second start ends all the same.
//
// On the socket a question is 20 bytes, all little-endian: the message number (32 bits), wParam
// (64 bits) and lParam (64 bits); its answer is the handler's result (64 bits). The request to
// come forward is a question with message number 0 and the show command (9, restore) as
// wParam; it gets no answer. The running instance passes only the identify message to its
// window: no other process can drive the program through this socket.

#include <QLockFile>
#include <QLocalServer>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

inline constexpr const char* kInstanceName = "Quorl - Digital Charts";
// How long a second start waits for the running instance to answer, in milliseconds.
inline constexpr int kIdentifyTimeoutMs = 200;

// Where the lock file and the socket live: the user's runtime folder, unless a test gives one.
QString InstanceFolder();

class CInstanceLock : public QObject {
public:
    enum class Result {
        First,       // this start holds the lock and listens
        OtherRuns,   // another start holds the lock
        Failed,      // the lock cannot be made (no runtime folder, no permission)
    };

    explicit CInstanceLock(QString folder = InstanceFolder(), QString name = kInstanceName);
    ~CInstanceLock() override;

    // Takes the lock and starts listening. Questions are answered from then on; until a window
    // is given, the identify question gets 0, so a second start during this one's own start-up
    // ends without finding it.
    Result Acquire();
    // The window that answers the identify question and is brought forward.
    void SetWindow(QWidget* window) { window_ = window; }
    // Releases the lock and stops listening (as when the start-up sequence fails).
    void Release();

    QString SocketPath() const { return folder_ + "/" + name_; }
    const QString& Folder() const { return folder_; }

private:
    void Serve(class QLocalSocket* peer);

    QString folder_;
    QString name_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
    QPointer<QWidget> window_;
};

// A second start: asks the instance listening at the socket path to identify itself; when it
// answers with the identify message's own number, asks it to come forward and returns true.
// Blocking, with the time-out for each step; needs no event loop.
bool FindRunningInstance(const QString& socketPath, int timeoutMs = kIdentifyTimeoutMs);
