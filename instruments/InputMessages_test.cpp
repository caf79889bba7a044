// The receiver's side of a hand-over: one message of a channel in the receiver's queue at a
// time, however the channel's posts fall into the receiver's turn.
#include "instruments/InputMessages.h"

#include "foundation/RegisteredMessages.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

class QueuePort : public platform::MessagePort {
public:
    bool Post(platform::RegisteredMessage message) override
    {
        queued.push_back(std::move(message));
        return true;
    }
    std::vector<platform::RegisteredMessage> queued;
};

void Append(CReceiveBuffer& buffer, int lines)
{
    for (int i = 0; i < lines; ++i)
        buffer.Write("$GPGLL,5000.00,N,00100.00,W,120000,A*00\r\n");
}

// The channel posts again after the receiver took its message and before the receiver reads
// the lines: that post is the one message on its way, and neither the channel's later posts nor
// the end of the receiver's turn add a second.
TEST(InputMessages, APostBetweenTheArrivalAndTheLinesIsTheOnlyMessageOnItsWay)
{
    QueuePort port;
    auto buffer = std::make_shared<CReceiveBuffer>();
    Append(*buffer, 10);
    ASSERT_TRUE(PostReceiveData(&port, 10110, 7, buffer));
    ASSERT_EQ(port.queued.size(), 1u);

    const platform::RegisteredMessage first = port.queued.front();
    CReceiveBuffer* taken = ArriveHandOver(first);
    ASSERT_EQ(taken, buffer.get());
    Append(*buffer, 100);
    ASSERT_TRUE(PostReceiveData(&port, 10110, 7, buffer));
    EXPECT_EQ(port.queued.size(), 2u);

    EXPECT_EQ(TakeLines(*taken, [](const std::string&) {}), kLinesPerHandOver);
    Append(*buffer, 10);
    ASSERT_TRUE(PostReceiveData(&port, 10110, 7, buffer));
    ContinueHandOver(&port, first);
    EXPECT_EQ(port.queued.size(), 2u);

    // The second message's turn takes its own arrival, and the channel may post once more.
    ASSERT_EQ(TakeHandOver(port.queued[1], [](const std::string&) {}), kLinesPerHandOver);
    ASSERT_TRUE(PostReceiveData(&port, 10110, 7, buffer));
    EXPECT_EQ(port.queued.size(), 3u);
}

}  // namespace
