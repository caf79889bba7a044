/*
 * Runs the import and wreck workers on real threads against files in a temporary drive, and checks
 * what they post and when. Port stands in for the receiving window: workers post into it from
 * their own threads while the test waits on it with a time limit, so a worker that hangs fails the
 * test instead of blocking it. Results arrive as message payloads, and the test adopts them on its
 * own thread, as a receiver would.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "foundation/GZip.h"
#include "foundation/RegisteredMessages.h"
#include "overlays/OlexImport.h"
#include "overlays/OverlayTestBytes.h"
#include "overlays/WreckThread.h"
#include "tests/support/TestSupport.h"

using namespace std::chrono_literals;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

// Keeps every message posted and lets the test wait for one, with a bound.
class Port : public platform::MessagePort {
public:
    // Runs on the worker's thread, so the list is changed under the lock and each waiter is woken
    // to look again.
    bool Post(platform::RegisteredMessage message) override
    {
        std::lock_guard lock(lock_);
        messages_.push_back(std::move(message));
        arrived_.notify_all();
        return true;
    }

    // The first message with a payload, waited for at most `timeout`.
    std::optional<platform::RegisteredMessage> WaitForPayload(std::chrono::milliseconds timeout = 30s)
    {
        std::unique_lock lock(lock_);
        const auto found = [&] {
            for (auto& m : messages_)
                if (m.payload.has_value())
                    return true;
            return false;
        };
        // The condition is tested before any waiting, so a payload that arrived earlier is
        // returned at once.
        if (!arrived_.wait_for(lock, timeout, found))
            return std::nullopt;
        // The message is moved out but its slot stays in the list, so Messages and WaitForCount
        // still count it.
        for (auto& m : messages_)
            if (m.payload.has_value())
                return std::move(m);
        return std::nullopt;
    }

    std::vector<platform::RegisteredMessage> Messages()
    {
        std::lock_guard lock(lock_);
        std::vector<platform::RegisteredMessage> copy;
        // Copies the numbers only and leaves the payloads in the list.
        for (auto& m : messages_)
            copy.push_back({m.number, m.wParam, m.lParam, {}});
        return copy;
    }

    bool WaitForCount(std::size_t count, std::chrono::milliseconds timeout = 30s)
    {
        std::unique_lock lock(lock_);
        return arrived_.wait_for(lock, timeout, [&] { return messages_.size() >= count; });
    }

private:
    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<platform::RegisteredMessage> messages_;
};

// The drive is declared first because c reads its path while being constructed.
class Workers : public ::testing::Test {
protected:
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};

    std::string WritePlot(const std::string& name, int marks)
    {
        std::string text = "Plot_Big\nRute uten navn\n";
        text.reserve(static_cast<std::size_t>(marks) * 40);
        // Latitudes run from 3600.125 to 4199.125 minutes, just over 60 to just under 70 degrees,
        // and repeat every 600 marks, so every line is a valid position however many marks are
        // asked for.
        for (int i = 0; i < marks; ++i)
            text += std::to_string(3600 + i % 600) + ".125 316.5 1500000000 Brunsirkel\nNavn Wreck " +
                    std::to_string(i) + "\n";
        const std::string path = (drive.path() / name).string();
        CGZip zip;
        EXPECT_TRUE(zip.Open(path, GZIP_WRITE));
        EXPECT_TRUE(zip.WriteText(text));
        EXPECT_TRUE(zip.Close());
        return path;
    }
};

}  // namespace

TEST_F(Workers, ImportPostsProgressThenTheResultByValue)
{
    const std::string path = WritePlot("small.gz", 50);
    Port port;
    COlexThread worker;
    ASSERT_TRUE(worker.Start(path, "FishSAFE", &port));
    auto last = port.WaitForPayload();
    ASSERT_TRUE(last.has_value());
    // Stop joins the thread, so IsDone is read after the worker has finished and not in a race
    // with its last steps.
    worker.Stop();
    EXPECT_TRUE(worker.IsDone());
    EXPECT_EQ(last->number, UM_PROGRESS_BAR);
    EXPECT_EQ(last->lParam, 0);
    // The pointer form of any_cast gives null for a payload of another type, which the next line
    // turns into a test failure.
    auto* result = std::any_cast<OlexImportResult>(&last->payload);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->setName, "FishSAFE");
    EXPECT_EQ(result->title, "Big");
    ASSERT_EQ(result->objects.size(), 1u);
    EXPECT_EQ(result->objects[0].points.size(), 50u);
    // The object is unnamed, so each of the 50 marks counts by its own name.
    EXPECT_EQ(result->counts[38], 50);

    const auto messages = port.Messages();
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages.front().wParam, 0u);  // the start: position 0 of the whole length
    EXPECT_GT(messages.front().lParam, 0);

    COlex olex;
    olex.Adopt(std::move(*result));
    EXPECT_EQ(olex.objects.size(), 1u);
}

TEST_F(Workers, ImportWithoutReceiverKeepsTheResult)
{
    COlexThread worker;
    ASSERT_TRUE(worker.Start((drive.path() / "missing.gz").string(), "KISOrca", nullptr));
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // With no receiver there is no message to wait for, so the flag is polled until a deadline.
    while (!worker.IsDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(worker.IsDone());
    worker.Stop();
    auto result = worker.TakeResult();
    // A file that can't be opened still ends in a result, which carries the reason and no objects.
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->objects.empty());
    EXPECT_FALSE(result->error.empty());
}

TEST_F(Workers, ShutDownStopsALargeImportAndPostsNothingAfter)
{
    // Large enough that the import should still be running when the test stops it.
    const std::string path = WritePlot("large.gz", 300000);
    Port port;
    {
        // The block ends the worker's life before the messages are counted, so the destructor is
        // also covered, after a Stop that has already joined.
        COlexThread worker;
        ASSERT_TRUE(worker.Start(path, "FishSAFE", &port));
        ASSERT_TRUE(port.WaitForCount(2));  // the reading has begun
        worker.Stop();                      // what the frame does at shut-down
    }
    // Counted once the thread is gone; the short wait then gives a late message the chance to show
    // itself. The wait looks through the earlier messages as well, so it also proves that no
    // result was posted before the stop.
    const auto count = port.Messages().size();
    EXPECT_FALSE(port.WaitForPayload(50ms).has_value());
    EXPECT_EQ(port.Messages().size(), count);
}

TEST_F(Workers, WreckThreadLoadsOnceAndPostsTheSearch)
{
    std::filesystem::create_directories(drive.path() / "MyData" / "Overlays");
    overlay_test::Bytes bytes;
    for (int n = 1; n <= 3; ++n) {
        WreckDataDef d;
        d.SetNumber(n);
        // Category 0 makes the third record the obstruction, and the other two are wrecks, which
        // gives the counts of 2 and 1 below.
        d.SetWreckCategory(static_cast<std::int16_t>(n == 3 ? 0 : 1));
        d.SetPosition(0.035, 0.925);
        // Each record is its fixed bytes, one more byte and then five strings. Empty strings still
        // write their length, without which the next record would be read from the wrong place.
        bytes.raw(std::string(d.bytes.begin(), d.bytes.end())).u8(0);
        bytes.str(n == 2 ? "Royal Oak" : "").str("").str("").str("").str("");
    }
    ASSERT_TRUE(quorl::test::WriteFileBytes(drive.path() / "MyData" / "Overlays" / "Wrecks_JAN_2025.OVL",
                                            bytes.str()));
    CWreckList wrecks, search;
    search.searchMethod = CWreckList::kName;
    // Lower case on purpose: it has to find "Royal Oak", the second record and so index 1 of the
    // full list.
    search.searchName = "oak";
    search.SaveSettings();

    Port port;
    CWreckThread worker;
    ASSERT_TRUE(worker.Start(wrecks, search, &port));
    // Start marks the caller's list as loading, and the mark stays until the result is adopted.
    EXPECT_TRUE(wrecks.loading);
    auto message = port.WaitForPayload();
    ASSERT_TRUE(message.has_value());
    worker.Stop();
    EXPECT_EQ(message->number, UM_END_THREAD);
    auto* result = std::any_cast<WreckSearchResult>(&message->payload);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(wrecks.empty());  // nothing changes until the receiver adopts
    ASSERT_TRUE(AdoptWreckSearch(wrecks, search, std::move(*result)));
    EXPECT_FALSE(wrecks.loading);
    EXPECT_EQ(wrecks.size(), 3u);
    EXPECT_EQ(wrecks.wreckCount, 2);
    EXPECT_EQ(wrecks.obstructionCount, 1);
    ASSERT_EQ(search.size(), 1u);
    EXPECT_EQ(search[0], wrecks[1]);
    wrecks.RemoveAll();
}
