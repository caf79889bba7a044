/*
 * Checks registered messages end to end, inside one module and from the test probe's library. A
 * Receiver joins a QObject to a MessageMap whose handler counts and copies what arrives, so a test
 * posts or sends and then looks at that record. Posted messages arrive only while the event loop
 * runs, which ProcessEventsUntil sees to; sent ones are answered before the call returns. A
 * QCoreApplication has to exist before the tests start.
 */
#include "platform/qt/MessagePosting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <gtest/gtest.h>
#include <string>
#include <thread>

using namespace platform;
using namespace platform::qt;

// Both functions have C linkage, so the linker matches them by name alone: a changed parameter
// list in MessageProbe.cpp must be repeated here by hand, as no link error would tell of the
// difference.
extern "C" std::uint32_t ProbeRegisterWindowMessage(const char* registered);
extern "C" bool ProbePostText(QObject* receiver, const char* registered, std::uintptr_t wParam, const char* text);

namespace {

constexpr const char* kReceiveData = "UM_RECEIVE_DATA-{DD9FC8F8-082F-44C1-832B-8D75C832129A}";
constexpr const char* kIdentify = "UWM_QUORL_IDENTIFY_WINDOW-{1D0D4DBE-E48E-43C4-A474-BE0A5CFE40BF}";

// Runs the event loop until the condition holds; false when it does not within a minute (a
// guard against hanging, not a measure of speed).
template <typename Condition>
bool ProcessEventsUntil(Condition done)
{
    QDeadlineTimer guard(60000);
    while (!done() && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The condition is asked once more, so one that came true in the last round of events counts
    // even when the guard has run out.
    return done();
}

struct Received {
    int count = 0;
    RegisteredMessage last;
};

// A receiver with a message map that records one message number.
struct Receiver {
    QObject object;
    Received received;
    // The map belongs to object and goes with it, hence the bare new. The handler captures this,
    // so a Receiver must stay where it was built; its QObject member already forbids copying and
    // moving.
    explicit Receiver(std::uint32_t number)
    {
        (new MessageMap(&object))->On(number, [this](const RegisteredMessage& m) {
            ++received.count;
            // A copy is taken because the message lives in its event, which Qt deletes after a
            // posted delivery.
            received.last = m;
            return std::intptr_t(42);
        });
    }
};

}  // namespace

TEST(RegisteredMessages, TheSameStringGivesTheSameNumberInAnotherModule)
{
    const std::uint32_t here = RegisterWindowMessage(kReceiveData);
    EXPECT_NE(here, 0u);
    EXPECT_EQ(ProbeRegisterWindowMessage(kReceiveData), here);
    EXPECT_EQ(RegisteredMessageNumber(kReceiveData), here);
    EXPECT_NE(ProbeRegisterWindowMessage(kIdentify), here);
    // The strings are registered character for character: letter case makes another message.
    EXPECT_NE(RegisterWindowMessage("UM_RECEIVE_DATA-{dd9fc8f8-082f-44c1-832b-8d75c832129a}"), here);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
    // The number doubles as the Qt event type, so it has to fall in the range Qt leaves to
    // applications.
    EXPECT_GE(here, unsigned(QEvent::User));
    EXPECT_LE(here, unsigned(QEvent::MaxUser));
}

TEST(RegisteredMessages, AMessagePostedByAnotherModuleReachesTheHostsHandler)
{
    Receiver host(RegisterWindowMessage(kReceiveData));
    ASSERT_TRUE(ProbePostText(&host.object, kReceiveData, 3, "$GPGGA,1"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return host.received.count == 1; }));
    EXPECT_EQ(host.received.last.wParam, 3u);
    // any_cast throws unless it finds a std::string, so this also shows that the payload's type
    // survives the way from one module to the other.
    EXPECT_EQ(std::any_cast<std::string>(host.received.last.payload), "$GPGGA,1");
}

TEST(RegisteredMessages, APayloadPostedFromAWorkerIsTheSendersDataAtPostTime)
{
    const std::uint32_t number = RegisterWindowMessage(kReceiveData);
    Receiver frame(number);
    QObjectMessagePort port(&frame.object);

    // Written by the worker and read here only after join, which orders the two accesses; no
    // atomic is needed.
    bool posted = false;
    std::thread worker([&] {
        std::string buffer = "$GPRMC,first";
        posted = port.Post({number, 1, 0, buffer});
        // The worker goes on filling its own buffer before the user-interface thread has run.
        buffer.replace(0, buffer.size(), "$GPRMC,second-and-longer");
    });
    worker.join();
    ASSERT_TRUE(posted);
    EXPECT_EQ(frame.received.count, 0) << "delivered before the event loop ran";
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame.received.count == 1; }));
    EXPECT_EQ(frame.received.last.number, number);
    EXPECT_EQ(frame.received.last.wParam, 1u);
    EXPECT_EQ(std::any_cast<std::string>(frame.received.last.payload), "$GPRMC,first");
}

TEST(RegisteredMessages, APortWhoseReceiverIsGoneRefusesToPost)
{
    const std::uint32_t number = RegisterWindowMessage(kReceiveData);
    auto receiver = std::make_unique<QObject>();
    QObjectMessagePort port(receiver.get());
    EXPECT_TRUE(port.Post({number, 0, 0, {}}));  // queued, then dropped with its receiver
    receiver.reset();
    // Starts as true, so the false expected below can only be the port's answer.
    bool posted = true;
    std::thread([&] { posted = port.Post({number, 0, 0, std::string("late")}); }).join();
    EXPECT_FALSE(posted);
    // An event wrongly left for the destroyed receiver would be delivered here.
    QCoreApplication::processEvents();
}

TEST(RegisteredMessages, SendingCallsTheHandlerAtOnceAndReturnsItsAnswer)
{
    const std::uint32_t number = RegisterWindowMessage(kIdentify);
    Receiver frame(number);
    EXPECT_EQ(SendRegisteredMessage(&frame.object, number, 0, 0), 42);
    EXPECT_EQ(frame.received.count, 1);
    // Nothing handles another number; the answer is 0.
    EXPECT_EQ(SendRegisteredMessage(&frame.object, RegisterWindowMessage(kReceiveData)), 0);
    // Sending belongs to the receiver's thread; from a worker nothing is delivered.
    std::intptr_t fromWorker = -1;
    // The variable starts at -1, so the 0 expected below can only come from the call.
    std::thread([&] { fromWorker = SendRegisteredMessage(&frame.object, number); }).join();
    EXPECT_EQ(fromWorker, 0);
    EXPECT_EQ(frame.received.count, 1);
}

TEST(RegisteredMessages, MessagesKeepTheirOrderAndUnboundNumbersPassThrough)
{
    const std::uint32_t data = RegisterWindowMessage(kReceiveData);
    const std::uint32_t other = RegisterWindowMessage(kIdentify);
    QObject object;
    std::vector<std::uintptr_t> order;
    (new MessageMap(&object))->On(data, [&](const RegisteredMessage& m) {
        order.push_back(m.wParam);
        return std::intptr_t(0);
    });
    // The two numbers alternate, with wParams 1, 101, 2, 102 and so on. If the unbound number
    // reached the handler, a value above 100 would stand in the list and the comparison below
    // would fail.
    for (std::uintptr_t i = 1; i <= 5; ++i) {
        PostRegisteredMessage(&object, data, i);
        PostRegisteredMessage(&object, other, 100 + i);
    }
    EXPECT_FALSE(PostRegisteredMessage(nullptr, data));
    EXPECT_FALSE(PostRegisteredMessage(&object, 0));
    ASSERT_TRUE(ProcessEventsUntil([&] { return order.size() == 5; }));
    EXPECT_EQ(order, (std::vector<std::uintptr_t>{1, 2, 3, 4, 5}));
}

// What runs around the handlers reaches every handler, one bound after it was set too, posted
// or sent, and passes the handler's answer on.
TEST(RegisteredMessages, WhatRunsAroundTheHandlersRunsAroundEachOfThem)
{
    const std::uint32_t data = RegisterWindowMessage(kReceiveData);
    const std::uint32_t identify = RegisterWindowMessage(kIdentify);
    QObject object;
    auto* map = new MessageMap(&object);
    int inside = 0;
    std::vector<int> seenInside;
    map->On(data, [&](const RegisteredMessage&) {
        seenInside.push_back(inside);
        return std::intptr_t(1);
    });
    map->SetAround([&](const MessageMap::Handler& handler, const RegisteredMessage& m) {
        ++inside;
        const std::intptr_t answer = handler(m);
        --inside;
        return answer + 10;
    });
    map->On(identify, [&](const RegisteredMessage&) {
        seenInside.push_back(inside);
        return std::intptr_t(2);
    });
    // This handler was bound after SetAround: it answers 2 and the wrapper adds 10. The one for
    // data, bound before, is reached by the post below.
    EXPECT_EQ(SendRegisteredMessage(&object, identify), 12);
    PostRegisteredMessage(&object, data);
    ASSERT_TRUE(ProcessEventsUntil([&] { return seenInside.size() == 2; }));
    EXPECT_EQ(seenInside, (std::vector<int>{1, 1}));
    EXPECT_EQ(inside, 0);
}
