// The logs the logging windows read, through the windows' own calls, at 2 GiB (made sparse)
// and just under their limits: the 2 GiB file is refused in one box naming it and its kind,
// unread, the window keeps what it held and the file is left as it was; the file just under
// its limit is read. A raw log is read a block at a time, as the whole would parse.
#include "app/FileStateForTests.h"
#include "controls/TestSettingsDrive.h"
#include "outside/logging/LoggingDialogs.h"
#include "outside/logging/ReplayPane.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "recorders/LogBook.h"
#include "recorders/RawLog.h"
#include "recorders/ReplayPlayer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

// Rows of text up to `size` bytes, each line ended.
void WriteRows(const std::string& path, std::uint64_t size, const std::string& row)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::uint64_t written = 0;
    while (written + row.size() <= size) {
        out << row;
        written += row.size();
    }
    out << std::string(static_cast<std::size_t>(size - written), ' ');
}

struct LogFile {
    const char* name;
    std::uint64_t limit;
    const char* kind;
    // Makes the file just under its limit, when it is to hold rows rather than nothing.
    std::function<void(const std::string& path, std::uint64_t size)> fill;
    // Where the window looks for the file, and the window's read of it: true when it took the
    // file; checks itself that a refused file took nothing away.
    std::function<std::string(const std::string& folder)> path;
    std::function<bool(const std::string& path, bool refused)> read;
};

}  // namespace

TEST(LogFilesAtTheirLimits, EachLogAtTwoGiBIsRefusedByNameUnreadAndJustUnderItsLimitIsRead)
{
    const std::uint64_t twoGiB = std::uint64_t{2} << 30;
    const LogFile files[] = {
        {"raw log replayed", CRawLog::kMostFileBytes, "raw log", nullptr,
         [](const std::string& folder) { return folder + "2024010112.LOG"; },
         [](const std::string& path, bool refused) {
             const std::string held = std::filesystem::path(path).parent_path().string() + "/held.LOG";
             EXPECT_TRUE(WriteFileBytes(held, "$GPZDA,120000.00,01,01,2024,00,00*4A\r\n$HEHDT,10.0,T*1B\r\n"));
             QObject receiver;
             CReplayPane pane(&receiver);
             EXPECT_TRUE(pane.LoadFile(held));
             const bool took = pane.LoadFile(path);
             if (refused)
                 EXPECT_EQ(pane.Player().Size(), 2u);
             return took;
         }},
        {"logbook viewed", CLogBook::kMostFileBytes, "logbook",
         [](const std::string& path, std::uint64_t size) {
             WriteRows(path, size, "VESL,01/01/2024,12:00:00,GPS,50 30.000N,001 30.000W,GPS,180,5.0,181,0,,\r\n");
         },
         [](const std::string& folder) {
             CLogBook logBook;
             logBook.SetFolder(folder);
             return logBook.GetLogPath();
         },
         [](const std::string& path, bool) {
             CLogBook logBook;
             logBook.SetFolder(std::filesystem::path(path).parent_path().string() + "/");
             CViewLogBookDlg dialog(logBook);
             return dialog.LineCount() > 1 && dialog.LineText(0).startsWith(QStringLiteral("VESL,"));
         }},
    };
    const RefusalsInBoxes refusalsInBoxes;
    for (const LogFile& file : files) {
        for (const std::uint64_t size : {twoGiB, file.limit - 1}) {
            SCOPED_TRACE(std::string(file.name) + " of " + std::to_string(size) + " bytes");
            TestSettingsDrive settings;  // drive C: alone
            const quorl::test::TempDir& drive = settings.drive;
            const std::string path = file.path(drive.folder());
            const bool refused = size > file.limit;
            if (refused || !file.fill)
                MakeSparseFile(path, static_cast<off_t>(size));
            else
                file.fill(path, size);
            const FileState before = FileState::Of(path);

            notifex::RecordingSink boxes;
            const long resident = StatusKb("VmRSS");
            ASSERT_TRUE(ResetPeakResident());
            const bool took = file.read(path, refused);
            const long grownKb = StatusKb("VmHWM") - resident;

            int naming = 0;
            for (const notifex::Box& box : boxes.boxes)
                naming += box.text.rfind(std::string("The ") + file.kind + " \"" + path + "\" holds ", 0) == 0;
            if (refused) {
                EXPECT_FALSE(took);
                EXPECT_EQ(boxes.boxes.size(), 1u);
                EXPECT_EQ(naming, 1);
                EXPECT_LT(grownKb, 200L * 1024);
                EXPECT_TRUE(FileState::Of(path) == before);
            } else {
                EXPECT_TRUE(took);
                EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
            }
        }
    }
}

// A log of many pieces replays the lines of the whole; a run of bytes without a line
// end, longer than any line, is passed over and the lines after it kept.
TEST(LogFilesAtTheirLimits, ARawLogReadInPiecesKeepsEveryLineAndPassesOverARunWithoutLineEnds)
{
    TempDir drive;
    std::string log;
    for (int minute = 0; log.size() < (std::size_t{5} << 20); ++minute) {
        char tag[64];
        std::snprintf(tag, sizeof tag, "$GPZDA,%02d%02d00.00,01,01,2024,00,00*00\r\n", (minute / 60) % 24, minute % 60);
        log += tag;
        for (int line = 0; line < 200; ++line)
            log += "$HEHDT," + std::to_string(line) + ".0,T*00\r\n";
    }
    const std::string run(std::size_t{3} << 20, 'x');
    const std::string path = drive.folder() + "pieces.LOG";
    ASSERT_TRUE(WriteFileBytes(path, log + run + "\r\n$HEHDT,1.0,T*00\r\n"));

    const std::vector<ReplayLine> whole = ParseReplayLog(log);
    QObject receiver;
    CReplayPane pane(&receiver);
    ASSERT_TRUE(pane.LoadFile(path));
    EXPECT_EQ(pane.Player().Size(), whole.size() + 1);
}
