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
