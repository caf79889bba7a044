/*
 * Carries numbered messages with two integers and a payload over Qt's event system. Posting queues
 * a heap event, while sending runs the handler at once and brings back its result. On the
 * receiving side a MessageMap filters its owner's events and calls the handler registered for the
 * number. QObjectMessagePort posts to a receiver that may be destroyed meanwhile.
 */
#include "platform/qt/MessagePosting.h"

#include <QCoreApplication>
#include <QThread>
#include <mutex>
#include <unordered_set>

namespace platform::qt {

// The base is initialised before the member, so the number is read before the message is moved
// from.
RegisteredMessageEvent::RegisteredMessageEvent(RegisteredMessage message)
    : QEvent(static_cast<QEvent::Type>(message.number)), message_(std::move(message))
{
}

void ReserveMessageNumber(std::uint32_t number)
{
    // One set serves the whole process, and the lock lets several threads reserve at once; each
    // number is registered with Qt only on its first insertion.
    static std::mutex lock;
    static std::unordered_set<std::uint32_t> reserved;
    std::lock_guard guard(lock);
    if (reserved.insert(number).second) {
        // Another module of the process may have reserved it already; Qt then offers a
        // different number, which is of no use here and is simply left unused.
        QEvent::registerEventType(static_cast<int>(number));
    }
}

namespace {

bool IsMessageNumber(std::uint32_t number)
{
    return number >= QEvent::User && number <= QEvent::MaxUser;
}

}  // namespace

bool PostRegisteredMessage(QObject* receiver, std::uint32_t number, std::uintptr_t wParam,
                           std::intptr_t lParam, std::any payload)
{
    if (!receiver || !IsMessageNumber(number))
        return false;
    ReserveMessageNumber(number);
    // postEvent takes ownership and drops the event if the receiver is destroyed first.
    QCoreApplication::postEvent(receiver, new RegisteredMessageEvent({number, wParam, lParam, std::move(payload)}));
    return true;
}

std::intptr_t SendRegisteredMessage(QObject* receiver, std::uint32_t number, std::uintptr_t wParam,
                                    std::intptr_t lParam, std::any payload)
{
    // sendEvent runs the handler on the calling thread, so a receiver living in another thread is
    // refused. The 0 returned then looks the same as a handler's own 0.
    if (!receiver || !IsMessageNumber(number) || receiver->thread() != QThread::currentThread())
        return 0;
    ReserveMessageNumber(number);
    RegisteredMessageEvent event({number, wParam, lParam, std::move(payload)});
    QCoreApplication::sendEvent(receiver, &event);
    return event.result;
}

struct QObjectMessagePort::Target {
    std::mutex lock;
    QObject* receiver = nullptr;
};

QObjectMessagePort::QObjectMessagePort(QObject* receiver) : target_(std::make_shared<Target>())
{
    target_->receiver = receiver;
    // The lambda shares ownership of the target, so its lock stays valid even if the port goes
    // first.
    if (receiver) {
        // Runs in the receiver's destructor, before Qt drops the events still queued for it.
        watch_ = QObject::connect(receiver, &QObject::destroyed, [target = target_] {
            std::lock_guard guard(target->lock);
            target->receiver = nullptr;
        });
    }
}

QObjectMessagePort::~QObjectMessagePort()
{
    QObject::disconnect(watch_);
}

bool QObjectMessagePort::Post(RegisteredMessage message)
{
    // Held until the event is queued: a receiver being destroyed on another thread waits in its
    // destroyed handler, so the pointer cannot go stale between the null check and the post.
    std::lock_guard guard(target_->lock);
    return PostRegisteredMessage(target_->receiver, message.number, message.wParam, message.lParam,
                                 std::move(message.payload));
}

MessageMap::MessageMap(QObject* owner) : QObject(owner)
{
    if (owner)
        owner->installEventFilter(this);
}

MessageMap& MessageMap::On(std::uint32_t number, Handler handler)
{
    if (IsMessageNumber(number) && handler) {
        ReserveMessageNumber(number);
        // A second handler for the same number replaces the first.
        handlers_[number] = std::move(handler);
    }
    return *this;
}

bool MessageMap::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != parent())
        return false;
    const auto number = static_cast<std::uint32_t>(event->type());
    auto it = handlers_.find(number);
    if (it == handlers_.end())
        return false;
    // A plain event that merely has the same type number is passed on to the owner.
    auto* message = dynamic_cast<RegisteredMessageEvent*>(event);
    if (!message)
        return false;
    // When set, around_ receives the handler and decides how it is called; either way the result
    // lands in the event, where SendRegisteredMessage reads it.
    message->result = around_ ? around_(it->second, message->message()) : it->second(message->message());
    return true;
}

}  // namespace platform::qt
