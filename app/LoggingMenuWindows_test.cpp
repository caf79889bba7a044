// The Logging menu's windows while the program goes on receiving and drawing: the AIS
// dictionary keeps the stations heard while it is open, and the export to a memory stick
// copies on a worker, shows its progress, can be cancelled and copies nothing twice.

#include "app/FileStateForTests.h"
#include "app/FrameTestFixture.h"
#include "app/ModalWindowForTests.h"
#include "app/MainFrame.h"
#include "foundation/DataFolders.h"
#include "foundation/DelimitedText.h"
#include "foundation/RegisteredMessages.h"
#include "instruments/AisDictionary.h"
#include "instruments/AisTarget.h"
#include "instruments/AisPayload.h"
#include "instruments/ReceiveBuffer.h"
#include "outside/logging/LoggingDialogs.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "platform/AppendFile.h"
#include "platform/qt/MessagePosting.h"
#include "recorders/LogBook.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProgressBar>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Runs `inside` on the window the command opens, once it is modal; the command returns when
// the window has closed.
template <class Window>
bool WhileOpen(QAction* command, const std::function<void(Window&)>& inside)
{
    return modal_test::WhileOpen<Window>([command] { command->trigger(); return true; }, inside);
}

// A class B static report, part A: the station's name.
std::string NameReport(std::uint32_t mmsi, const std::string& name)
{
    std::vector<std::pair<std::uint32_t, int>> fields = {{24, 6}, {0, 2}, {mmsi, 30}, {0, 2}};
    for (std::size_t i = 0; i < 20; ++i) {
        const char c = i < name.size() ? name[i] : '@';
        fields.push_back({static_cast<std::uint32_t>(c >= 64 ? c - 64 : c), 6});
    }
    int fill = 0;
    std::string line = "!AIVDM,1,1,,B," + PackAisPayload(fields, fill) + "," + std::to_string(fill);
    AppendNmeaChecksum(line);
    return line;
}

class LoggingMenuWindows : public FrameTestFixture {
protected:
    quorl::test::TempDir stick;

    // The frame with a memory stick in, and the logs folder made.
    std::unique_ptr<CMainFrame> FrameWithStick()
    {
        auto frame = std::make_unique<CMainFrame>(nullptr, &profile);
        frame->SetRemovableVolumes([volume = stick.folder()] { return std::vector<std::string>{volume}; });
        fs::create_directories(GetLogsFolder() + "2026/December");
        return frame;
    }

    static QAction* LoggingMenuItem(CMainFrame& frame, int command)
    {
        for (QAction* action : frame.findChildren<QAction*>(QStringLiteral("ID_%1").arg(command)))
            if (qobject_cast<QMenu*>(action->parent())) return action;
        return nullptr;
    }

    // A line as an AIS receiver delivers it on the frame's reception path.
    static void Receive(CMainFrame& frame, const std::string& line)
    {
        auto buffer = std::make_shared<CReceiveBuffer>();
        buffer->Write(line + "\r\n");
        platform::qt::SendRegisteredMessage(&frame, UM_RECEIVE_DATA, 4, 0, std::any(ReceiveBufferPtr(buffer)));
    }

    static std::vector<std::string> FilesBelow(const fs::path& folder)
    {
        std::vector<std::string> files;
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(folder, error))
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).generic_string());
        std::sort(files.begin(), files.end());
        return files;
    }
};

}  // namespace

TEST_F(LoggingMenuWindows, TheDictionaryKeepsStationsHeardWhileItIsOpen)
{
    quorl::test::TempDir folder;
    CMainFrame frame(nullptr, &profile);
    CAisDictionary& dictionary = frame.GetAis()->dictionary;
    dictionary.SetPath(folder.folder() + "Dictionary.AIS");
    AisDictionaryDef record;
    record.MMSI = 235000002;
    record.name = "SEA DGO";
    dictionary.Add(record);
    record.MMSI = 235000003;
    record.name = "OLD NAME";
    dictionary.Add(record);

    ASSERT_TRUE(WhileOpen<CAisDictionaryDlg>(LoggingMenuItem(frame, 33324), [&](CAisDictionaryDlg& d) {
        // Heard while the skipper corrects a name: a new station, and a new name for one shown.
        Receive(frame, NameReport(235000009, "NEW ARRIVAL"));
        Receive(frame, NameReport(235000003, "RENAMED"));
        d.Table()->item(0, 1)->setText(QStringLiteral("SEA DOG"));
        d.accept();
    }));

    const auto named = [](const CAisDictionary& list, std::int32_t mmsi) -> std::string {
        for (const AisDictionaryDef& r : list)
            if (r.MMSI == mmsi) return r.name;
        return "(missing)";
    };
    CAisDictionary reread;
    reread.SetPath(folder.folder() + "Dictionary.AIS");
    ASSERT_TRUE(reread.Load());
    for (const CAisDictionary* list : {&dictionary, &reread}) {
        EXPECT_EQ(list->size(), 3u);
        EXPECT_EQ(named(*list, 235000002), "SEA DOG");      // the correction
        EXPECT_EQ(named(*list, 235000003), "RENAMED");      // left alone by the skipper
        EXPECT_EQ(named(*list, 235000009), "NEW ARRIVAL");  // heard meanwhile
    }
    frame.StopEverything();
}

// The dictionary's file cannot be written (a folder stands where it goes): OK says so, naming
// the file and why, and the window stays open with the correction in it.
TEST_F(LoggingMenuWindows, TheDictionarysOkSaysWhyItsFileCannotBeWritten)
{
    quorl::test::TempDir folder;
    CMainFrame frame(nullptr, &profile);
    CAisDictionary& dictionary = frame.GetAis()->dictionary;
    const std::string path = folder.folder() + "Dictionary.AIS";
    dictionary.SetPath(path);
    AisDictionaryDef record;
    record.MMSI = 235000002;
    record.name = "SEA DGO";
    dictionary.Add(record);
    fs::create_directories(path);
    const std::size_t before = sink.boxes.size();

    ASSERT_TRUE(WhileOpen<CAisDictionaryDlg>(LoggingMenuItem(frame, 33324), [&](CAisDictionaryDlg& d) {
        d.Table()->item(0, 1)->setText(QStringLiteral("SEA DOG"));
        d.accept();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Table()->item(0, 1)->text(), QStringLiteral("SEA DOG"));
        d.reject();
    }));
    ASSERT_EQ(sink.boxes.size(), before + 1);
    EXPECT_EQ(sink.boxes.back().text, "The AIS dictionary \"" + path +
                                          "\" cannot be written (a folder stands where the file goes); it is left as it was.");
    EXPECT_TRUE(fs::is_directory(path));
    frame.StopEverything();
}

// OK hands the copy to a worker: the window stays, showing progress, and the chart's thread is
// free at once. Cancel stops it; the file under way leaves nothing on the stick.
TEST_F(LoggingMenuWindows, TheExportCopiesOnAWorkerAndACancelLeavesNoPartialFile)
{
    const auto made = FrameWithStick();
    CMainFrame& frame = *made;
    const std::string logs = GetLogsFolder();
    fs::create_directories(logs + "2026/December/AVI");
    // A screen recording of 256 MiB (holes: it costs no disk to read).
    const std::string recording = logs + "2026/December/AVI/13Dec2026@0600.AVI";
    ASSERT_TRUE(quorl::test::WriteFileBytes(recording, ""));
    fs::resize_file(recording, std::uintmax_t{256} << 20);

    bool copyingAfterOk = false;
    ASSERT_TRUE(WhileOpen<CCopyLogFilesDlg>(LoggingMenuItem(frame, 33329), [&](CCopyLogFilesDlg& d) {
        d.accept();
        copyingAfterOk = d.IsCopying() && d.isVisible() && d.Progress()->isVisible();
        d.reject();  // Cancel
    }));
    EXPECT_TRUE(copyingAfterOk);
    for (const std::string& file : FilesBelow(stick.path())) {
        EXPECT_EQ(file.find(".AVI"), std::string::npos) << file;
        EXPECT_EQ(file.find(".partial"), std::string::npos) << file;
    }
    ASSERT_FALSE(sink.boxes.empty());
    EXPECT_NE(sink.boxes.back().text.find("cancelled"), std::string::npos) << sink.boxes.back().text;
    frame.StopEverything();
}

TEST_F(LoggingMenuWindows, ASecondExportCopiesNothing)
{
    const auto made = FrameWithStick();
    CMainFrame& frame = *made;
    const std::string logs = GetLogsFolder();
    fs::create_directories(logs + "2026/December/RAW_DATA");
    fs::create_directories(logs + "2026/December/LogBook");
    ASSERT_TRUE(quorl::test::WriteFileBytes(logs + "2026/December/RAW_DATA/13Dec2026@0600.TXT", "$IIHDT,1,T*00\r\n"));
    ASSERT_TRUE(quorl::test::WriteFileBytes(logs + "2026/December/LogBook/LOG_BOOK.CSV", "row\r\n"));

    const std::size_t files = FilesBelow(logs).size();
    ASSERT_GE(files, 2u);
    std::vector<std::string> reports;
    for (int run = 0; run < 2; ++run)
        ASSERT_TRUE(WhileOpen<CCopyLogFilesDlg>(LoggingMenuItem(frame, 33329), [&](CCopyLogFilesDlg& d) {
            d.accept();
            EXPECT_TRUE(d.IsCopying());
        }));
    for (const notifex::Box& box : sink.boxes) reports.push_back(box.text);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].rfind(std::to_string(files) + " files copied", 0), 0u) << reports[0];
    EXPECT_EQ(reports[1].rfind("0 files copied", 0), 0u) << reports[1];
    EXPECT_NE(reports[1].find(std::to_string(files) + " already there unchanged"), std::string::npos) << reports[1];
    EXPECT_EQ(FilesBelow(stick.path() / "LOGS"), FilesBelow(logs));
    frame.StopEverything();
}

// A logbook named by the user (it grows for as long as it is kept) filled by the logbook's own
// rows to just under its limit: the Logging menu's viewer shows every row, keeping where each
// line starts and not its text; the row that would take the file past the limit is not written,
// said once by name, kind and figures, and the file keeps every row it had.
TEST_F(LoggingMenuWindows, TheLogbookFullOfRowsShowsWholeAndOneRowMoreIsRefusedAtItsWrite)
{
    quorl::test::TempDir logs;
    notifex::RecordingSink boxes;
    const RefusalsInBoxes refusalsInBoxes;  // as the program's start sets them
    auto frame = FrameWithStick();
    CLogBook& book = *frame->GetLogBook();
    book.SetFolder(logs.folder());
    book.Settings().status = true;
    book.Settings().logAis = true;
    book.Settings().automaticFileNames = false;
    book.Settings().fileName = "HARBOUR";
    const std::string path = book.GetLogPath();
    CAisTarget ship;
    ship.MMSI = 235000001;
    ship.position = {-0.0229, 0.8990};
    ship.SOG = 12.3;
    ship.COG = 181.5;
    ship.heading = 180.0;
    ship.accuracyText = "High";
    ship.statusText = "Under way using engine";
    ASSERT_TRUE(book.LogAisTarget(ship, 'A'));
    const std::string header(CLogBook::kHeader);
    const std::string row = quorl::test::ReadFileBytes(path).substr(header.size());
    ASSERT_GT(row.size(), 80u);

    // The bulk as the logbook appends it, a block of its rows at a time; the last rows one by one.
    const std::uint64_t limit = CLogBook::kMostFileBytes;
    std::uint64_t size = header.size() + row.size();
    std::size_t rows = 1;
    std::string block;
    for (std::size_t i = 0; i < (std::size_t{32} << 20) / row.size(); ++i)
        block += row;
    const std::size_t blockRows = block.size() / row.size();
    while (size + block.size() + 4 * row.size() < limit) {
        ASSERT_TRUE(platform::AppendToFile(path, block));
        size += block.size();
        rows += blockRows;
    }
    std::string().swap(block);
    while (size + row.size() <= limit) {
        ASSERT_TRUE(book.LogAisTarget(ship, 'A'));
        size += row.size();
        ++rows;
    }
    const FileState full = FileState::Of(path);
    ASSERT_EQ(static_cast<std::uint64_t>(full.size), size);
    ASSERT_GT(size, limit - row.size());
    EXPECT_TRUE(boxes.boxes.empty());

    // One row more, twice: refused and said once; the file as it was.
    EXPECT_FALSE(book.LogAisTarget(ship, 'A'));
    EXPECT_FALSE(book.LogAisTarget(ship, 'A'));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text.rfind("The logbook \"" + path + "\" would hold ", 0), 0u) << boxes.boxes[0].text;
    EXPECT_NE(boxes.boxes[0].text.find("more than a logbook may hold (1"), std::string::npos) << boxes.boxes[0].text;
    EXPECT_TRUE(FileState::Of(path) == full);

    // The viewer of the Logging menu shows the header and every row.
    int lines = 0;
    QString first, last;
    const long resident = StatusKb("VmRSS");
    ASSERT_TRUE(ResetPeakResident());
    ASSERT_TRUE(WhileOpen<CViewLogBookDlg>(LoggingMenuItem(*frame, 33323), [&](CViewLogBookDlg& d) {
        lines = d.LineCount();
        first = d.LineText(0);
        last = d.LineText(lines - 1);
        d.reject();
    }));
    const long grownKb = StatusKb("VmHWM") - resident;
    EXPECT_EQ(lines, static_cast<int>(rows + 1));
    EXPECT_EQ(first.toStdString() + "\r\n", header);
    std::string lastRow(row.size(), '\0');
    {
        std::ifstream file(path, std::ios::binary);
        file.seekg(static_cast<std::streamoff>(size - row.size()));
        file.read(lastRow.data(), static_cast<std::streamsize>(lastRow.size()));
    }
    EXPECT_EQ(last.toStdString() + "\r\n", lastRow);
    // Where each line starts, four bytes a line: not the file's text.
    EXPECT_LT(grownKb * 1024.0, static_cast<double>(size) / 8) << grownKb << " kB";
    EXPECT_EQ(boxes.boxes.size(), 1u);
    frame->StopEverything();
}
