#pragma once
// Registered messages over Qt's event loop.
//
// A window handle is a QObject pointer. Posting queues a RegisteredMessageEvent for the
// receiver's thread (QCoreApplication::postEvent) and returns at once; sending, where a message
// must be answered, calls the receiver's handler directly and returns its result, and is only
// allowed on the receiver's own thread. Receivers bind handlers by number in a MessageMap.

#include "platform/Messages.h"

#include <QEvent>
#include <QObject>
#include <functional>
#include <memory>
#include <unordered_map>

namespace platform::qt {

// The event that carries one registered message; its type is the message's number.
class RegisteredMessageEvent : public QEvent {
public:
    explicit RegisteredMessageEvent(RegisteredMessage message);
    const RegisteredMessage& message() const { return message_; }
    // The handler's answer, given back to a sender.
    std::intptr_t result = 0;

private:
    RegisteredMessage message_;
};

// Reserves a message number with Qt, so that Qt never hands it to other code as a fresh event
// type. Idempotent; posting, sending and binding a handler reserve their number themselves.
void ReserveMessageNumber(std::uint32_t number);

// Queues the message for the receiver. False when the receiver is null or the number is 0.
// The payload is moved into the event: whatever the sender does with its own data afterwards
// cannot reach the receiver.
bool PostRegisteredMessage(QObject* receiver, std::uint32_t number, std::uintptr_t wParam = 0,
                           std::intptr_t lParam = 0, std::any payload = {});

// Calls the receiver's handler at once and returns its answer (0 when nothing handles the
// message). Must run on the receiver's thread; from any other thread nothing is delivered and
// the result is 0.
std::intptr_t SendRegisteredMessage(QObject* receiver, std::uint32_t number, std::uintptr_t wParam = 0,
                                    std::intptr_t lParam = 0, std::any payload = {});

// A MessagePort that posts to one QObject from any thread. The receiver is forgotten under a
// lock the moment it starts to be destroyed, so a worker that outlives its window gets false
// from Post instead of queueing into freed memory. Create it on the receiver's thread.
class QObjectMessagePort : public MessagePort {
public:
    explicit QObjectMessagePort(QObject* receiver);
    ~QObjectMessagePort() override;
    bool Post(RegisteredMessage message) override;

private:
    struct Target;
    std::shared_ptr<Target> target_;
    QMetaObject::Connection watch_;
};

// The message map of one receiver: handlers bound by number. It installs itself as an event
// filter on its owner and is destroyed with it, so a receiver needs no event() override:
//
//     messages_ = new MessageMap(this);
//     messages_->On(UM_TIDAL_STREAM_UPDATE, [this](const RegisteredMessage&) { ...; return 0; });
class MessageMap : public QObject {
public:
    using Handler = std::function<std::intptr_t(const RegisteredMessage&)>;

    explicit MessageMap(QObject* owner);
    // Binds (or replaces) the handler of a number; a number 0 is ignored.
    MessageMap& On(std::uint32_t number, Handler handler);
    bool Handles(std::uint32_t number) const { return handlers_.count(number) != 0; }
    // Runs every handler of this map, those bound later too, inside `around`, which calls the
    // handler it is given and returns its answer: for what the receiver keeps in force while it
    // handles any message. None by default.
    using Around = std::function<std::intptr_t(const Handler& handler, const RegisteredMessage& message)>;
    void SetAround(Around around) { around_ = std::move(around); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unordered_map<std::uint32_t, Handler> handlers_;
    Around around_;
};

}  // namespace platform::qt
