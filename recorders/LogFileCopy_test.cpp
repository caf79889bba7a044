// Copying the log folders to a removable drive: every file lands at its place, unchanged files
// are not copied twice, and a drive that cannot be written says so file by file.
#include "recorders/LogFileCopy.h"

#include "foundation/RegisteredMessages.h"
#include "platform/RemovableDrives.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;

void Put(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, bytes));
}

TEST(LogFileCopy, CopiesTheTreeOnceAndKeepsItsFolders)
{
    quorl::test::TempDir logs, stick;
    Put(logs.folder() + "2026/December/RAW_DATA/13Dec2026@0600.TXT", "$IIHDT,1,T*00\r\n");
    Put(logs.folder() + "2026/December/LogBook/LOG_BOOK.CSV", "row\r\n");
    const std::string destination = stick.folder() + "LOGS/";

    const LogCopyResult first = CopyLogFiles(logs.folder(), destination);
    EXPECT_EQ(first.copied, 2);
    EXPECT_TRUE(first.failed.empty());
    EXPECT_EQ(quorl::test::ReadFileBytes(destination + "2026/December/RAW_DATA/13Dec2026@0600.TXT"),
              "$IIHDT,1,T*00\r\n");
    EXPECT_FALSE(fs::exists(destination + "2026/December/LogBook/LOG_BOOK.CSV.partial"));

    // Only what changed goes again.
    Put(logs.folder() + "2026/December/LogBook/LOG_BOOK.CSV", "row\r\nanother row\r\n");
    const LogCopyResult second = CopyLogFiles(logs.folder(), destination);
    EXPECT_EQ(second.copied, 1);
    EXPECT_EQ(second.unchanged, 1);
    EXPECT_EQ(quorl::test::ReadFileBytes(destination + "2026/December/LogBook/LOG_BOOK.CSV"), "row\r\nanother row\r\n");
    EXPECT_EQ(LogCopyReport(second, destination).substr(0, 8), "1 file c");
}

TEST(LogFileCopy, ADriveThatCannotBeWrittenNamesEachFileNotCopied)
{
    quorl::test::TempDir logs, stick;
    Put(logs.folder() + "2026/December/RAW_DATA/A.TXT", "a");
    // The destination's folder is a regular file: no one, root included, can write below it.
    Put(stick.folder() + "LOGS", "not a folder");
    const LogCopyResult result = CopyLogFiles(logs.folder(), stick.folder() + "LOGS/");
    EXPECT_EQ(result.copied, 0);
    ASSERT_EQ(result.failed.size(), 1u);
    EXPECT_EQ(result.failed[0].rfind("2026/December/RAW_DATA/A.TXT: ", 0), 0u) << result.failed[0];
    EXPECT_NE(LogCopyReport(result, "X").find("Not copied:"), std::string::npos);
}

TEST(LogFileCopy, AMissingLogsFolderIsSaid)
{
    quorl::test::TempDir stick;
    const LogCopyResult result = CopyLogFiles(stick.folder() + "none/", stick.folder() + "LOGS/");
    EXPECT_EQ(result.copied, 0);
    EXPECT_EQ(result.failed.size(), 1u);
}

// A stick's worth of one recording: big enough to be copied in several pieces.
const std::string& Recording()
{
    static const std::string bytes(3 * (1 << 20) + 123, 'r');
    return bytes;
}

TEST(LogFileCopy, ACancelledCopyLeavesNoPartOfTheFileUnderWay)
{
    quorl::test::TempDir logs, stick;
    Put(logs.folder() + "2026/December/AVI/13Dec2026.AVI", Recording());
    const std::string destination = stick.folder() + "LOGS/";
    std::atomic<bool> cancel{false};
    LogCopyOptions options;
    options.cancel = &cancel;
    int pieces = 0;
    options.progress = [&](const LogCopyProgress& p) {
        EXPECT_EQ(p.bytesTotal, Recording().size());
        EXPECT_EQ(p.file, "2026/December/AVI/13Dec2026.AVI");
        // Stopped after the first piece is on the stick.
        if (p.bytesDone > 0 && ++pieces == 1) cancel = true;
    };
    const LogCopyResult stopped = CopyLogFiles(logs.folder(), destination, options);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.copied, 0);
    EXPECT_TRUE(stopped.failed.empty());
    EXPECT_EQ(pieces, 1);
    EXPECT_FALSE(fs::exists(destination + "2026/December/AVI/13Dec2026.AVI"));
    EXPECT_FALSE(fs::exists(destination + "2026/December/AVI/13Dec2026.AVI.partial"));
    EXPECT_NE(LogCopyReport(stopped, destination).find("cancelled"), std::string::npos);

    const LogCopyResult again = CopyLogFiles(logs.folder(), destination);
    EXPECT_EQ(again.copied, 1);
    EXPECT_EQ(quorl::test::ReadFileBytes(destination + "2026/December/AVI/13Dec2026.AVI"), Recording());
}

// The time FAT keeps of a write time: the even second at or below it.
fs::file_time_type FatTime(fs::file_time_type t)
{
    using namespace std::chrono_literals;
    auto below = t.time_since_epoch() % 2s;
    if (below < decltype(below)::zero()) below += 2s;
    return t - below;
}

// FAT keeps write times in steps of 2 s: a file copied there comes back up to 2 s off its
// source's time, and is still the same file. A file changed since, at the same size, is not.
TEST(LogFileCopy, ASecondExportToAFatStickCopiesNothing)
{
    using namespace std::chrono_literals;
    quorl::test::TempDir logs, stick, sys;
    Put(logs.folder() + "2026/December/RAW_DATA/13Dec2026@0600.TXT", "$IIHDT,1,T*00\r\n");
    Put(logs.folder() + "2026/December/LogBook/LOG_BOOK.CSV", "row\r\n");
    const std::vector<std::string> files = {"2026/December/RAW_DATA/13Dec2026@0600.TXT",
                                            "2026/December/LogBook/LOG_BOOK.CSV"};
    // Written at an odd second and 0.7 s: a time FAT cannot hold.
    const fs::file_time_type written = FatTime(fs::file_time_type::clock::now() - 3600s) + 1s + 700ms;
    for (const std::string& file : files) fs::last_write_time(logs.folder() + file, written);
    const fs::path mounts = sys.path() / "mounts";
    ASSERT_TRUE(quorl::test::WriteFileBytes(mounts, "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 " + stick.path().string() +
                                                        " vfat rw 0 0\n"));
    const std::string destination = stick.folder() + "LOGS/";
    LogCopyOptions options;
    options.timeResolution = platform::FileTimeResolution(destination, mounts.string());
    ASSERT_EQ(options.timeResolution, 2s);

    ASSERT_EQ(CopyLogFiles(logs.folder(), destination, options).copied, 2);
    // What the stick's file system keeps of the times set on the copies.
    for (const std::string& file : files)
        fs::last_write_time(destination + file, FatTime(fs::last_write_time(destination + file)));
    const LogCopyResult second = CopyLogFiles(logs.folder(), destination, options);
    EXPECT_EQ(second.copied, 0);
    EXPECT_EQ(second.unchanged, 2);

    Put(logs.folder() + files[1], "ROW\r\n");  // the same size, written now
    const LogCopyResult third = CopyLogFiles(logs.folder(), destination, options);
    EXPECT_EQ(third.copied, 1);
    EXPECT_EQ(quorl::test::ReadFileBytes(destination + files[1]), "ROW\r\n");
}

// The worker copies off the caller's thread and says how far it has come, then how it ended.
class RecordingPort : public platform::MessagePort {
public:
    bool Post(platform::RegisteredMessage message) override
    {
        std::lock_guard lock(lock_);
        posters.insert(std::this_thread::get_id());
        messages.push_back(std::move(message));
        arrived_.notify_all();
        return true;
    }
    bool WaitForEnd()
    {
        std::unique_lock lock(lock_);
        return arrived_.wait_for(lock, std::chrono::seconds(30), [this] {
            return !messages.empty() && messages.back().number == UM_END_THREAD;
        });
    }
    std::set<std::thread::id> posters;
    std::vector<platform::RegisteredMessage> messages;

private:
    std::mutex lock_;
    std::condition_variable arrived_;
};

TEST(LogFileCopy, TheWorkerCopiesOffTheCallersThreadAndReportsItsProgress)
{
    quorl::test::TempDir logs, stick;
    Put(logs.folder() + "2026/December/AVI/13Dec2026.AVI", Recording());
    Put(logs.folder() + "2026/December/LogBook/LOG_BOOK.CSV", "row\r\n");
    RecordingPort port;
    CLogCopyThread worker;
    ASSERT_TRUE(worker.Start(logs.folder(), stick.folder() + "LOGS/", {}, &port));
    ASSERT_TRUE(port.WaitForEnd());
    EXPECT_FALSE(port.posters.count(std::this_thread::get_id()));
    const auto* result = std::any_cast<LogCopyResult>(&port.messages.back().payload);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->copied, 2);
    std::uintptr_t last = 0;
    int progress = 0;
    for (const auto& m : port.messages) {
        if (m.number != UM_PROGRESS_BAR) continue;
        ++progress;
        EXPECT_GE(m.wParam, last);
        last = m.wParam;
    }
    EXPECT_GE(progress, 4);  // each file's start and every piece written
    EXPECT_EQ(last, 1000u);
    EXPECT_EQ(quorl::test::ReadFileBytes(stick.folder() + "LOGS/2026/December/AVI/13Dec2026.AVI"), Recording());
}

}  // namespace
