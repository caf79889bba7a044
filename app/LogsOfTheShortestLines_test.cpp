// The logs the Logging windows read, each at its byte limit and made of the shortest lines it
// can hold, opened as the user opens them: the raw log through the replay pane's "Open Raw
// Log..." and the file dialog, the logbook through the Logging menu's "View Log". Within its
// bytes a file of line ends alone has a line for every byte or two; each log is shown within
// twice its bytes or refused by name, and the program goes on.
#include "app/FileStateForTests.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "app/ModalWindowForTests.h"
#include "app/DemoFrameTestSupport.h"
#include "outside/logging/LoggingDialogs.h"
#include "outside/logging/ReplayPane.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "platform/qt/Text1252.h"
#include "recorders/LogBook.h"
#include "recorders/LogBookLines.h"
#include "recorders/RawLog.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kReplayPaneCommand = 33447;
constexpr int kViewLogCommand = 33323;
constexpr int kFastForwardReplayCommand = 33435;
constexpr int kPauseReplayCommand = 33437;

// `line` again and again up to `size` bytes (a whole number of lines).
void WriteLines(const std::string& path, std::uint64_t size, const std::string& line)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string block;
    while (block.size() < (std::size_t{1} << 20))
        block += line;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (std::uint64_t written = 0; written < size;) {
        const std::size_t now = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), size - written));
        out.write(block.data(), static_cast<std::streamsize>(now));
        written += now;
    }
    ASSERT_TRUE(out.good()) << path;
}

// The peak memory the process grows by while `open` runs, in bytes.
template <class Open>
std::uint64_t PeakGrowth(Open open)
{
    malloc_trim(0);
    const long resident = StatusKb("VmRSS");
    EXPECT_TRUE(ResetPeakResident());
    open();
    return static_cast<std::uint64_t>(std::max(0L, StatusKb("VmHWM") - resident)) * 1024;
}

std::string Boxes(const notifex::RecordingSink& sink)
{
    std::string all;
    for (const notifex::Box& box : sink.boxes)
        all += box.text + "\n";
    return all;
}

class LogsOfTheShortestLines : public FrameTestFixture {
protected:
    quorl::test::TempDir logs;
};

}  // namespace

// A raw log at its limit of one-character lines: a quarter of a billion lines, replayed as read.
TEST_F(LogsOfTheShortestLines, ARawLogAtItsLimitOfOneCharacterLinesIsOpenedInThePaneWithinTwiceItsBytes)
{
    const RefusalsInBoxes refusalsInBoxes;
    CMainFrame frame(nullptr, &profile);
    const std::string path = logs.folder() + "2026121612.LOG";
    const std::uint64_t bytes = CRawLog::kMostFileBytes;
    WriteLines(path, bytes, "a\n");

    // The Logging menu's item shows the pane (the pane's own show and hide action).
    auto* showPane = frame.findChild<QAction*>(QStringLiteral("ID_%1").arg(kReplayPaneCommand));
    ASSERT_NE(showPane, nullptr);
    if (!showPane->isChecked())
        showPane->trigger();
    EXPECT_TRUE(showPane->isChecked());
    CReplayPane* pane = frame.GetReplayPane();
    ASSERT_NE(pane, nullptr);
    QPushButton* open = nullptr;
    for (QPushButton* button : pane->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Open Raw Log..."))
            open = button;
    ASSERT_NE(open, nullptr);

    const quorl::test::FileChooser answer(platform::qt::FromFileName(path));
    const std::uint64_t grown = PeakGrowth([&] { open->click(); });
    const bool chosen = answer.Chose();
    ASSERT_TRUE(chosen);
    std::printf("raw log of %llu bytes in one-character lines: peak grew by %llu kB\n",
                static_cast<unsigned long long>(bytes), static_cast<unsigned long long>(grown >> 10));

    EXPECT_TRUE(sink.boxes.empty()) << Boxes(sink);
    EXPECT_EQ(pane->Player().Size(), bytes / 2);
    EXPECT_LT(grown, 2 * bytes);
    const QLabel* state = pane->findChild<QLabel*>();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->text().endsWith(QStringLiteral(": line 0 of %1, paused").arg(bytes / 2)))
        << state->text().toStdString();

    // The lines play from the file.
    ASSERT_TRUE(ChooseMenuCommand(frame, kFastForwardReplayCommand));
    EXPECT_EQ(pane->Deliver(1e9), 500);
    EXPECT_EQ(pane->Player().Position(), 500u);
    ASSERT_TRUE(ChooseMenuCommand(frame, kPauseReplayCommand));
    std::filesystem::remove(path);
    frame.StopEverything();
}

// A logbook at its limit of line feeds: a billion lines, more than the logbook ever writes within
// its limit, refused by name; the logbook with the most lines the viewer shows is shown.
TEST_F(LogsOfTheShortestLines, ALogbookOfLineFeedsIsRefusedByNameAtItsLimitAndShownAtItsMostLines)
{
    struct Case {
        const char* name;
        std::uint64_t bytes;
        bool shown;
        // The most the peak may grow by: a refused file is unread, the viewer opened on nothing;
        // the file with the most lines takes, beyond what that viewer took, what the viewer and
        // its table keep for them (four bytes and eight a line).
        std::uint64_t most;
    };
    const Case cases[] = {
        {"at the byte limit", CLogBook::kMostFileBytes, false, std::uint64_t{200} << 20},
        {"of the most lines", CLogBookLines::kMostLines, true, std::uint64_t{CLogBookLines::kMostLines} * 16},
    };
    const RefusalsInBoxes refusalsInBoxes;
    CMainFrame frame(nullptr, &profile);
    CLogBook& logBook = *frame.GetLogBook();
    logBook.SetFolder(logs.folder());
    const std::string path = logBook.GetLogPath();
    // What the viewer takes with nothing to keep (the refused file's case, first): the process's
    // own cost of a first viewer varies with what ran before it in the same process.
    std::uint64_t viewerItself = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.boxes.clear();
        WriteLines(path, c.bytes, "\n");
        bool opened = false;
        int rows = -1;
        QString first;
        const std::uint64_t grown = PeakGrowth([&] {
            opened = modal_test::WhileOpen<CViewLogBookDlg>(
                [&] { return ChooseMenuCommand(frame, kViewLogCommand); },
                [&](CViewLogBookDlg& dialog) {
                    rows = dialog.LineCount();
                    first = dialog.LineText(0);
                    dialog.reject();
                });
        });
        std::printf("logbook of %llu line feeds: peak grew by %llu kB\n",
                    static_cast<unsigned long long>(c.bytes), static_cast<unsigned long long>(grown >> 10));
        ASSERT_TRUE(opened);
        if (!c.shown) viewerItself = grown;
        EXPECT_LT(c.shown ? grown - std::min(grown, viewerItself) : grown, c.most);
        if (c.shown) {
            EXPECT_EQ(rows, static_cast<int>(c.bytes));
            EXPECT_TRUE(sink.boxes.empty()) << Boxes(sink);
        } else {
            EXPECT_EQ(rows, 1);
            EXPECT_EQ(first, QStringLiteral("The logbook is too large to be shown here."));
            ASSERT_EQ(sink.boxes.size(), 1u) << Boxes(sink);
            EXPECT_EQ(sink.boxes[0].text.rfind("The logbook \"" + path + "\" holds more lines than a logbook may hold (" +
                                                   std::to_string(CLogBookLines::kMostLines) + "): ",
                                               0),
                      0u)
                << sink.boxes[0].text;
        }
    }
    std::filesystem::remove(path);
    frame.StopEverything();
}
