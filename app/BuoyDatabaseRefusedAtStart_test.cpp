// A buoy database the start cannot take is said by its name once the inputs are open: one past
// its byte limit, one naming more buoys than a database may hold, one cut off within a buoy, one
// cut off before its closing count. The buoys layer starts with no database open, and the file
// is left as it was, also after a buoy is added by the New Buoy button: the buoys then in memory
// are never saved over it.
#include "app/BoxesAtInputs.h"
#include "app/ModalWindowForTests.h"
#include "app/FileStateForTests.h"
#include "app/QuorlApp.h"
#include "app/StartDriveForTests.h"
#include "outside/buoys/BuoyDialogs.h"
#include "outside/buoys/Buoys.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QDialog>

#include <filesystem>
#include <functional>
#include <string>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kNewBuoyButton = 33362;

// A database of three buoys written by the program and named in its settings as the Open
// command leaves it; its path.
std::string WriteHarbourDatabase()
{
    CBuoys buoys;
    for (int i = 0; i < 3; ++i) {
        BuoyDef b;
        buoys.SetDefault(b);
        b.name = "Buoy " + std::to_string(i + 1);
        b.latitude = 0.88 + i * 0.001;
        b.longitude = -0.02;
        buoys.Add(b);
    }
    EXPECT_TRUE(buoys.WriteDatabaseAs("HARBOUR"));
    EXPECT_EQ(buoys.SaveSettings(), SaveOutcome::kWritten);
    return buoys.DatabasePath();
}

// The value of a "key = value" line replaced.
std::string WithCount(std::string line, int count)
{
    return line.substr(0, line.find('=') + 1) + " " + std::to_string(count);
}

}  // namespace

TEST(BuoyDatabaseRefusedAtStart, ADatabaseTheStartCannotTakeIsSaidByItsName)
{
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> damaged;  // the file's bytes made otherwise
        const char* said;  // after "The buoy database "<path>" "
    };
    const Case cases[] = {
        {"one byte past its byte limit",
         [](const std::string& bytes) {
             // The program's own lines, then blank lines to one byte past the limit.
             return bytes + std::string(CBuoys::kMostDatabaseBytes + 1 - bytes.size(), '\n');
         },
         "holds "},
        {"naming more buoys than a database may hold",
         [](const std::string& bytes) {
             // The first and last lines hold the count; the buoys' lines are left as they were.
             const std::size_t first = bytes.find('\n');
             const std::size_t last = bytes.rfind('\n', bytes.size() - 2) + 1;
             return WithCount(bytes.substr(0, first), CBuoys::kMostBuoys + 1) + bytes.substr(first, last - first) +
                    WithCount(bytes.substr(last), CBuoys::kMostBuoys + 1) + "\n";
         },
         "holds more buoys than a buoy database may hold (100000): it is damaged or is no buoy database. "},
        {"cut off within its second buoy",
         [](const std::string& bytes) {
             std::size_t at = 0;
             for (int line = 0; line < 1 + 11 + 3; ++line)
                 at = bytes.find('\n', at) + 1;
             return bytes.substr(0, at);
         },
         "is damaged: its buoy 2 of 3 is cut short or holds no buoy's position, symbol or size. "},
        {"cut off before its closing count",
         [](const std::string& bytes) { return bytes.substr(0, bytes.rfind('\n', bytes.size() - 2) + 1); },
         "is damaged: it does not end with the count of its 3 buoys, as a file cut short does not. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartDrive drive;
        ASSERT_TRUE(drive.Prepare());
        const std::string path = WriteHarbourDatabase();
        ASSERT_TRUE(quorl::test::WriteFileBytes(path, c.damaged(quorl::test::ReadFileBytes(path))));
        // Written through to the disk first: a file system that allocates on writeback changes
        // the blocks a large file holds meanwhile, with no write of its own.
        const int written = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(written, 0);
        EXPECT_EQ(::fsync(written), 0);
        ::close(written);
        const FileState before = FileState::Of(path);

        BoxesAtInputs sink;
        {
            CQuorlApp quorl(QString::fromStdString(drive.runtime.path().string()));
            sink.frame = [&quorl] { return quorl.MainFrame(); };
            ASSERT_TRUE(quorl.InitInstance());
            ASSERT_NE(quorl.MainFrame(), nullptr);
            EXPECT_EQ(quorl.MainFrame()->GetBuoys()->GetSize(), 0);
            EXPECT_TRUE(quorl.MainFrame()->GetBuoys()->GetFileName().empty());
            // The New Buoy button: with no database open it asks whether to open one, which is
            // cancelled; a buoy dialog, should one open, is answered OK as its button gives it.
            QAction* button = quorl.MainFrame()->FindCommand(kNewBuoyButton);
            ASSERT_NE(button, nullptr);
            sink.Script({notifex::kCancel});
            static_cast<void>(modal_test::WhileOpen<CEditBuoyDlg>(  // whether it opened: the file tells
                [&] {
                    button->trigger();
                    return true;
                },
                [](CEditBuoyDlg& dialog) { static_cast<QDialog&>(dialog).accept(); }));
            EXPECT_TRUE(quorl.MainFrame()->GetBuoys()->GetFileName().empty());
            EXPECT_EQ(quorl.MainFrame()->GetBuoys()->GetSize(), 0);
            EXPECT_TRUE(FileState::Of(path) == before);
            sink.Script({notifex::kYes});
            EXPECT_TRUE(quorl.MainFrame()->ShutDown());
            sink.frame = nullptr;
        }
        int withInputsOpen = 0;
        EXPECT_EQ(sink.Beginning("The buoy database \"" + path + "\" " + c.said, &withInputsOpen), 1) << sink.All();
        EXPECT_EQ(withInputsOpen, 1);
        EXPECT_TRUE(FileState::Of(path) == before);
    }
}
