// The raw log written through the program's reception to its limit: the line that would take
// the file past the limit the replay reads is not written, said once by the file's name, kind
// and figures; the file keeps what it held, and the replay reads the log at the limit whole.
#include "app/FileStateForTests.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "foundation/DelimitedText.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/ReceiveBuffer.h"
#include "outside/logging/ReplayPane.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "platform/qt/MessagePosting.h"
#include "recorders/RawLog.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class RawLogAtItsLimit : public FrameTestFixture {
protected:
    quorl::test::TempDir logs;

    // A line as an instrument delivers it on the frame's reception path.
    static void Receive(CMainFrame& frame, std::string body)
    {
        AppendNmeaChecksum(body);
        auto buffer = std::make_shared<CReceiveBuffer>();
        buffer->Write(body);
        platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, 3, 0, std::any(ReceiveBufferPtr(buffer)));
    }

    static std::string Tail(const std::string& path, std::uint64_t from)
    {
        std::ifstream in(path, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace

TEST_F(RawLogAtItsLimit, TheLineThatWouldPassTheReplaysLimitIsRefusedOnceAndTheLogAtTheLimitIsReplayed)
{
    const RefusalsInBoxes refusalsInBoxes;
    CMainFrame frame(nullptr, &profile);
    CRawLog& rawLog = *frame.GetRawLog();
    rawLog.SetFolder(logs.folder());
    // One block of hours throughout: the lines all go to one file.
    RecorderClock clock;
    clock.localNow = [] {
        DateTimeDef t{};
        t.year = 2026, t.month = 12, t.day = 16, t.hour = 14, t.minute = 5;
        return t;
    };
    rawLog.SetClock(clock);
    frame.FindCommand(19701)->trigger();
    ASSERT_TRUE(rawLog.IsLogging());
    const std::string path = rawLog.GetFilePath();
    ASSERT_FALSE(path.empty());

    // A log begun as the program writes it, grown over the block to 200 bytes under the limit
    // (a hole stands for the hours of lines: it costs no disk).
    Receive(frame, "$IIHDT,12.5,T");
    const std::string head = quorl::test::ReadFileBytes(path);
    ASSERT_NE(head.find("$GPZDA,"), std::string::npos) << head;
    const std::uint64_t limit = CRawLog::kMostFileBytes;
    const std::uint64_t filled = limit - 200;
    std::filesystem::resize_file(path, filled - 2);
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << "\r\n";
    }
    ASSERT_EQ(std::filesystem::file_size(path), filled);

    // Lines received until one no longer fits; then one more.
    std::uint64_t size = filled;
    int written = 0;
    for (; written < 40; ++written) {
        Receive(frame, "$IIHDT," + std::to_string(100 + written) + ".5,T");
        const std::uint64_t now = std::filesystem::file_size(path);
        if (now == size) break;
        size = now;
    }
    ASSERT_LT(written, 40);
    ASSERT_GT(written, 0);
    EXPECT_LE(size, limit);
    EXPECT_GT(size + 60, limit);
    const std::string tail = Tail(path, filled);
    const FileState full = FileState::Of(path);
    Receive(frame, "$IIHDT,200.5,T");
    EXPECT_TRUE(FileState::Of(path) == full);
    EXPECT_EQ(Tail(path, filled), tail);

    // Said once, by the file's name, kind and figures, after the reception's turn.
    QCoreApplication::processEvents();
    std::string all;
    for (const notifex::Box& box : sink.boxes) all += box.text + "\n";
    ASSERT_EQ(sink.boxes.size(), 1u) << all;
    const std::string& text = sink.boxes[0].text;
    EXPECT_EQ(text.rfind("The raw log \"" + path + "\" would hold ", 0), 0u) << text;
    EXPECT_NE(text.find("more than a raw log may hold (" + std::to_string(limit) + " bytes)"), std::string::npos)
        << text;
    EXPECT_NE(text.find("the file keeps what it held"), std::string::npos) << text;

    // The replay reads the log at the limit: the first lines, and every line written since.
    std::size_t tailLines = 0;
    for (std::size_t at = tail.find("\r\n"); at != std::string::npos; at = tail.find("\r\n", at + 2)) ++tailLines;
    ASSERT_NE(frame.GetReplayPane(), nullptr);
    ASSERT_TRUE(frame.GetReplayPane()->LoadFile(path));
    EXPECT_EQ(frame.GetReplayPane()->Player().Size(), 2 + tailLines);
    EXPECT_EQ(sink.boxes.size(), 1u);
    frame.StopEverything();
}
