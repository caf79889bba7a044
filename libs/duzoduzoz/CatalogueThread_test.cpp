/*
 * Runs the catalogue worker over synthetic chart sets in a temporary folder and checks what it
 * posts and what it leaves behind. A recording port stands in for the dialog and lets the test
 * thread wait for the end message. The tests cover message order, a larger set with incomplete
 * charts, a missing pointer file, destruction during a load and a run without a worker thread.
 */
#include "libs/duzoduzoz/CatalogueThread.h"
#include "libs/duzoduzoz/ArcsTestSet.h"

#include "foundation/RegisteredMessages.h"
#include "platform/Messages.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using namespace duzoduzoz;
using namespace std::chrono_literals;

// Collects messages posted by the worker while the test thread waits or reads, so each access to
// the list takes the lock.
class RecordingPort : public platform::MessagePort {
public:
    bool Post(platform::RegisteredMessage message) override
    {
        std::lock_guard guard(lock_);
        messages_.push_back(std::move(message));
        arrived_.notify_all();
        return true;
    }
    bool WaitForEnd()
    {
        std::unique_lock lock(lock_);
        // The condition is tested before sleeping, so an end posted before this call is still
        // seen. The 20 second limit turns a lost end message into a failed test instead of a hang.
        return arrived_.wait_for(lock, 20s, [this] {
            return !messages_.empty() && messages_.back().number == UM_END_THREAD;
        });
    }
    std::vector<platform::RegisteredMessage> Messages()
    {
        std::lock_guard guard(lock_);
        // Returns a copy, which stays valid after the lock is released.
        return messages_;
    }

private:
    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<platform::RegisteredMessage> messages_;
};

std::vector<testset::Chart> Charts(int count)
{
    std::vector<testset::Chart> charts;
    // Numbers run from 100 upwards in catalogue order, so a test can tell from a number which
    // position an entry had.
    for (int i = 0; i < count; ++i)
        charts.push_back({std::to_string(100 + i), "01012020", "Chart", {{50, -1}, {50.5, -1}, {50.5, -0.5}}, 0});
    return charts;
}

// Runs the worker until it has posted its end and ended; what it posted.
std::vector<platform::RegisteredMessage> RunToEnd(CChartCatalogueThread& thread, RecordingPort& port)
{
    EXPECT_TRUE(thread.Start());
    EXPECT_TRUE(port.WaitForEnd());
    // The end message arrives before the worker has returned, so the join is needed before the
    // caller reads the results.
    thread.Join();
    return port.Messages();
}

TEST(ChartCatalogueThread, PostsTheRangeThenEachCountThenTheEnd)
{
    quorl::test::TempDir dir;
    testset::ArcsSetWriter{dir.folder()}.Write(Charts(3));
    RecordingPort port;
    CChartCatalogueThread thread(&port, dir.folder());
    const auto messages = RunToEnd(thread, port);
    // One range message, three counts and the end make five.
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].number, UM_PROGRESS_BAR);
    EXPECT_EQ(messages[0].wParam, 0u);
    EXPECT_EQ(messages[0].lParam, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(messages[i].number, UM_PROGRESS_BAR);
        EXPECT_EQ(messages[i].wParam, static_cast<std::uintptr_t>(i));
        EXPECT_EQ(messages[i].lParam, 3);
    }
    EXPECT_EQ(messages[4].lParam, reinterpret_cast<std::intptr_t>(&thread));
    EXPECT_EQ(thread.Status(), kArcsOk);
    EXPECT_EQ(thread.TakeCatalogue().size(), 3u);
}

TEST(ChartCatalogueThread, ManyChartsAreCheckedTogetherButReportedInOrder)
{
    quorl::test::TempDir dir;
    std::vector<testset::Chart> charts = Charts(300);
    for (std::size_t i = 0; i < charts.size(); ++i) {
        // Charts 0, 3, 6 and so on lack the file set, 1, 4, 7 have everything, and 2, 5, 8 lack
        // only the CHR file. Only the middle group may be reported complete.
        charts[i].fileSet = i % 3 != 0;
        charts[i].chr = i % 3 == 1;  // complete: header, file set and CHR file
    }
    testset::ArcsSetWriter{dir.folder()}.Write(charts, {});
    RecordingPort port;
    CChartCatalogueThread thread(&port, dir.folder());
    const auto messages = RunToEnd(thread, port);
    ASSERT_EQ(messages.size(), 302u);
    // Message 0 is the range with count 0, so index and count agree up to 300; the end message at
    // 301 is left out.
    for (std::size_t i = 0; i <= 300; ++i) EXPECT_EQ(messages[i].wParam, i);
    const ArcsCatalogueArray catalogue = thread.TakeCatalogue();
    ASSERT_EQ(catalogue.size(), 300u);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        EXPECT_EQ(TrimBlanksCopy(catalogue[i]->ChartNumber), std::to_string(100 + i));
        EXPECT_EQ(catalogue[i]->FileSetComplete, i % 3 == 1 ? 1 : 0) << i;
        EXPECT_STREQ(catalogue[i]->ChartDate, "01012020");  // from the CHR file or the catalogue
    }
}

TEST(ChartCatalogueThread, MissingPointerFileEndsWithTheStatusAndNoEntries)
{
    quorl::test::TempDir dir;
    RecordingPort port;
    CChartCatalogueThread thread(&port, dir.folder());
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(port.WaitForEnd());
    thread.Join();
    EXPECT_EQ(port.Messages().size(), 1u);  // no range: the pointer file could not be read
    EXPECT_EQ(thread.Status(), kArcsNoPointerFile);
    EXPECT_TRUE(thread.TakeCatalogue().empty());
    ASSERT_EQ(thread.Problems().size(), 1u);
}

TEST(ChartCatalogueThread, DestroyedWhileLoadingStopsAndJoins)
{
    quorl::test::TempDir dir;
    testset::ArcsSetWriter{dir.folder()}.Write(Charts(400));
    RecordingPort port;
    {
        CChartCatalogueThread thread(&port, dir.folder());
        // No wait or join before the scope closes, so the destructor may meet the load at any
        // stage.
        ASSERT_TRUE(thread.Start());
    }  // the destructor stops the worker and waits for it
    const auto messages = port.Messages();
    ASSERT_FALSE(messages.empty());
    // Holds whether the load was cut short or had already finished, since Run posts the end in
    // both cases.
    EXPECT_EQ(messages.back().number, UM_END_THREAD);
}

TEST(ChartCatalogueThread, WithoutADialogRunsOnTheCallersThread)
{
    quorl::test::TempDir dir;
    testset::ArcsSetWriter{dir.folder()}.Write(Charts(2));
    CChartCatalogueThread thread(nullptr, dir.folder());
    EXPECT_TRUE(thread.InitInstance());
    // Run returns after the load is done, so the array can be taken without a Join; with no dialog
    // the messages are dropped.
    EXPECT_EQ(thread.Run(), 0);
    EXPECT_EQ(thread.TakeCatalogue().size(), 2u);
}

}  // namespace
