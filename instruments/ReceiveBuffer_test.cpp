#include "instruments/ReceiveBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(ReceiveBuffer, GivesWholeLinesInOrderAndKeepsAPartialLine)
{
    CReceiveBuffer buffer;
    buffer.Write("$GPGGA,1*00\r\n$GPRMC,2");
    std::string line;
    ASSERT_TRUE(buffer.ReadLine(line));
    EXPECT_EQ(line, "$GPGGA,1*00\r\n");
    EXPECT_FALSE(buffer.ReadLine(line));
    buffer.Write("*00\r\n");
    ASSERT_TRUE(buffer.ReadLine(line));
    EXPECT_EQ(line, "$GPRMC,2*00\r\n");
    EXPECT_EQ(buffer.Count(), 0u);
}

TEST(ReceiveBuffer, CountsOverwrittenBytesWhenTheReaderFallsBehind)
{
    CReceiveBuffer buffer(16);
    buffer.Write("0123456789\n");  // 11
    buffer.Write("abcdefghij\n");  // 11 more: 6 of the oldest go
    EXPECT_EQ(buffer.LostBytes(), 6u);
    buffer.Write(std::string(40, 'x'));  // longer than the buffer: only its first 16 are taken
    EXPECT_EQ(buffer.LostBytes(), 6u + 24u + 16u);
}

TEST(ReceiveBuffer, CutsALineLongerThanTheFramesLineBufferToItsEnd)
{
    CReceiveBuffer buffer(16384);
    const std::string longLine = "$" + std::string(5000, 'A') + "*1F\r\n";
    buffer.Write(longLine + "$GPHDT,1.0,T*00\r\n");
    std::string line;
    ASSERT_TRUE(buffer.ReadLine(line));
    EXPECT_EQ(line.size(), CReceiveBuffer::kLongestLine);
    EXPECT_EQ(line, longLine.substr(longLine.size() - CReceiveBuffer::kLongestLine));
    EXPECT_EQ(buffer.CutLines(), 1u);
    ASSERT_TRUE(buffer.ReadLine(line));
    EXPECT_EQ(line, "$GPHDT,1.0,T*00\r\n");
    // A line of exactly the longest length passes whole.
    const std::string exact = std::string(CReceiveBuffer::kLongestLine - 1, 'B') + "\n";
    buffer.Write(exact);
    ASSERT_TRUE(buffer.ReadLine(line));
    EXPECT_EQ(line, exact);
    EXPECT_EQ(buffer.CutLines(), 1u);
}

TEST(ReceiveBuffer, ReadAllTakesAPromptWithoutALineEnd)
{
    CReceiveBuffer buffer;
    buffer.Write("> ");
    std::string line;
    EXPECT_FALSE(buffer.ReadLine(line));
    EXPECT_EQ(buffer.ReadAll(), "> ");
    EXPECT_EQ(buffer.Count(), 0u);
}

// The network inputs lose whole datagrams and whole lines when the frame is behind, never half
// a sentence, and count them.
TEST(ReceiveBuffer, DropsWholeDatagramsAndLinesThatFindNoRoom)
{
    CReceiveBuffer datagrams(32);
    EXPECT_TRUE(datagrams.WriteWhole("$GPHDT,1.0,T*00\r\n"));   // 17
    EXPECT_FALSE(datagrams.WriteWhole("$GPHDT,2.0,T*00\r\n"));  // 17 more do not fit
    EXPECT_TRUE(datagrams.WriteWhole("$X*00\r\n"));             // 8 do
    EXPECT_EQ(datagrams.Dropped(), 1u);
    EXPECT_EQ(datagrams.DroppedBytes(), 17u);
    EXPECT_EQ(datagrams.LostBytes(), 0u);
    std::string line;
    ASSERT_TRUE(datagrams.ReadLine(line));
    EXPECT_EQ(line, "$GPHDT,1.0,T*00\r\n");
    ASSERT_TRUE(datagrams.ReadLine(line));
    EXPECT_EQ(line, "$X*00\r\n");

    // A stream: the unfinished last line waits for its end; a line without room goes whole.
    CReceiveBuffer stream(32);
    stream.WriteLines("$GPHDT,1.0,T*00\r\n$GPHD");
    EXPECT_EQ(stream.Count(), 17u);  // "$GPHD" waits
    stream.WriteLines("T,2.0,T*00\r\n$GPHDT,3.0,T*00\r\n");  // the second and third: no room
    EXPECT_EQ(stream.Dropped(), 2u);
    stream.WriteLines("$A*0");
    ASSERT_TRUE(stream.ReadLine(line));
    EXPECT_EQ(line, "$GPHDT,1.0,T*00\r\n");
    EXPECT_FALSE(stream.HasLine());
    stream.WriteLines("0\r\n");
    ASSERT_TRUE(stream.HasLine());
    ASSERT_TRUE(stream.ReadLine(line));
    EXPECT_EQ(line, "$A*00\r\n");
    EXPECT_EQ(stream.LostBytes(), 0u);

    // An over-long line arriving in pieces is cut to its end, as ReadLine cuts one.
    CReceiveBuffer wide(16384);
    const std::string longLine = "$" + std::string(5000, 'A') + "*1F\r\n";
    for (std::size_t at = 0; at < longLine.size(); at += 1000) wide.WriteLines(longLine.substr(at, 1000));
    ASSERT_TRUE(wide.ReadLine(line));
    EXPECT_EQ(line, longLine.substr(longLine.size() - CReceiveBuffer::kLongestLine));
    EXPECT_EQ(wide.CutLines(), 1u);
}

// One hand-over on its way at a time: the reader's second post waits until the receiver took
// the first.
TEST(ReceiveBuffer, HasOneHandOverOnItsWayAtATime)
{
    CReceiveBuffer buffer;
    EXPECT_TRUE(buffer.BeginHandOver());
    EXPECT_FALSE(buffer.BeginHandOver());
    buffer.HandOverArrived();
    EXPECT_TRUE(buffer.BeginHandOver());
}

// A writer thread and a draining thread at full speed: every line arrives once, whole and in
// order, as long as the drain keeps up (the buffer is large enough for the writer's bursts).
TEST(ReceiveBuffer, AWriterAndADrainOnTwoThreadsLoseNothing)
{
    CReceiveBuffer buffer(1 << 16);
    constexpr int kLines = 20000;
    std::thread writer([&] {
        for (int i = 0; i < kLines; ++i) {
            while (buffer.Count() > (1 << 15)) std::this_thread::yield();
            buffer.Write("$GPGGA," + std::to_string(i) + ",4916.45,N*00\r\n");
        }
    });
    std::vector<std::string> lines;
    std::string line;
    while (static_cast<int>(lines.size()) < kLines) {
        if (buffer.ReadLine(line))
            lines.push_back(line);
        else
            std::this_thread::yield();
    }
    writer.join();
    EXPECT_EQ(buffer.LostBytes(), 0u);
    for (int i = 0; i < kLines; ++i) ASSERT_EQ(lines[static_cast<std::size_t>(i)], "$GPGGA," + std::to_string(i) + ",4916.45,N*00\r\n");
}

}  // namespace
