// The buoy database at its limits through a real start and the Buoys commands: a write that
// its limit refuses is said once by the database's name, kind and figures, the command reports
// nothing done, and the list and the file keep what they held, so that the next start reads
// the buoys the database held before.
#include "app/BoxesAtInputs.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FileStateForTests.h"
#include "app/ModalWindowForTests.h"
#include "app/ProgramRunForTests.h"
#include "app/QuorlApp.h"
#include "app/StartDriveForTests.h"
#include "outside/buoys/BuoyDialogs.h"
#include "outside/buoys/Buoys.h"
#include "platform/qt/Text1252.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kImportCsv = 33461;
constexpr int kNewBuoyButton = 33362;

BuoyDef Buoy(int i, std::size_t commentLength = 0)
{
    BuoyDef buoy;
    buoy.name = "OLD" + std::to_string(100000 + i);  // names of one length: each buoy takes the same bytes
    buoy.latitude = 0.88 + i * 1e-6;
    buoy.longitude = -0.022;
    buoy.symbol = 3;
    buoy.comment = std::string(commentLength, 'C');
    return buoy;
}

// The database "COAST" written by the program's own writer and named in the buoy settings, as
// the Open command leaves it; its path.
std::string WriteDatabase(const std::vector<BuoyDef>& buoys)
{
    CBuoys database;
    EXPECT_TRUE(database.ReadDatabase("COAST"));
    database.Clear();  // the buoys given, whatever a file of that name held
    for (const BuoyDef& buoy : buoys)
        database.Add(buoy);
    EXPECT_TRUE(database.WriteDatabase());
    EXPECT_TRUE(database.WriteSettings());
    return database.DatabasePath();
}

// The names of the buoys the frame's database holds.
std::vector<std::string> Names(const CBuoys& buoys)
{
    std::vector<std::string> names;
    for (int i = 0; i < buoys.GetSize(); ++i)
        names.push_back(buoys.GetAt(i).name);
    return names;
}

// The program's one buoy database is closed again after each test: its drive goes with the test.
struct ClosingBuoys {
    ~ClosingBuoys() { ::GetBuoys().CloseDatabase(); }
};

}  // namespace

// A CSV file well within its own limit whose buoys, with light descriptions full of commas
// (each written as a seven-byte escape), make a database past 32 MiB.
TEST(BuoyWriteRefusals, AnImportPastTheDatabasesLimitIsSaidOnceReportsNothingAndTheNextStartReadsTheOldBuoys)
{
    const ClosingBuoys closing;
    StartDrive start;
    ASSERT_TRUE(start.Prepare());
    const quorl::test::TempDir home;
    const quorl::test::ScopedEnv homeEnv{"HOME", home.path().c_str()};
    const std::string path = WriteDatabase({Buoy(1), Buoy(2), Buoy(3)});
    const std::vector<std::string> old = {"OLD100001", "OLD100002", "OLD100003"};
    const std::string bytes = quorl::test::ReadFileBytes(path);

    const std::string csv = start.drive.folder() + "Coast buoys.csv";
    {
        std::string text = "Name,Latitude,Longitude,Symbol,Light\n";
        const std::string light = "\"Fl(2) R 10s, bell, whistle, racon (K), radar reflector, , , , , , , , , , , , , , , , , "
                                  ", , , , , , , , , , , , , , , , , , , ,\"";
        for (int i = 0; i < 70000; ++i)
            text += "B" + std::to_string(100000 + i) + ",50.7" + std::to_string(i % 10) + ",-1.2,3," + light + "\n";
        ASSERT_LT(text.size(), kMostBuoyCsvBytes);
        ASSERT_TRUE(quorl::test::WriteFileBytes(csv, text));
    }

    BoxesAtInputs sink;
    RunProgram(start, sink, [&](CMainFrame& frame) {
        ASSERT_EQ(Names(*frame.GetBuoys()), old);
        sink.boxes.clear();
        {
            quorl::test::FileChooser chooser(platform::qt::FromFileName(csv));
            ASSERT_TRUE(ChooseMenuCommand(frame, kImportCsv));
        }
        EXPECT_EQ(sink.boxes.size(), 1u) << sink.All();
        EXPECT_EQ(sink.Beginning("The buoy database \"" + path + "\" would hold "), 1) << sink.All();
        for (const notifex::Box& box : sink.boxes) {
            EXPECT_EQ(box.text.find("imported"), std::string::npos) << box.text;
            EXPECT_NE(box.text.find("more than a buoy database may hold (32"), std::string::npos) << box.text;
        }
        EXPECT_EQ(Names(*frame.GetBuoys()), old);
        EXPECT_EQ(quorl::test::ReadFileBytes(path), bytes);
        sink.boxes.clear();
    });
    EXPECT_EQ(quorl::test::ReadFileBytes(path), bytes);

    BoxesAtInputs next;
    RunProgram(start, next, [&](CMainFrame& frame) {
        EXPECT_EQ(Names(*frame.GetBuoys()), old);
        EXPECT_EQ(next.boxes.size(), 0u) << next.All();
    });
}

// The database written by the program to just under its limit; the tool bar's new-buoy button,
// with no chart shown, asks for the buoy in its dialog.
TEST(BuoyWriteRefusals, AddingABuoyToAFullDatabaseIsSaidOnceAndAddsNothing)
{
    const ClosingBuoys closing;
    StartDrive start;
    ASSERT_TRUE(start.Prepare());
    const quorl::test::TempDir home;
    const quorl::test::ScopedEnv homeEnv{"HOME", home.path().c_str()};
    const std::uint64_t limit = CBuoys::kMostDatabaseBytes;
    constexpr std::size_t kComment = 4000;
    // One buoy's lines, from a database of one and one of two.
    const std::uint64_t one = std::filesystem::file_size(WriteDatabase({Buoy(0, kComment)}));
    const std::uint64_t each = std::filesystem::file_size(WriteDatabase({Buoy(0, kComment), Buoy(1, kComment)})) - one;
    std::vector<BuoyDef> buoys;
    const auto count = static_cast<int>((limit - one) / each);
    for (int i = 0; i < count; ++i)
        buoys.push_back(Buoy(i, kComment));
    // The last buoy's comment takes the room left but for 40 bytes: less than any new buoy takes.
    const std::uint64_t room = limit - (one + (count - 1) * each) - 40;
    if (room + kComment > each)
        buoys.push_back(Buoy(count, static_cast<std::size_t>(room + kComment - each)));
    const std::string path = WriteDatabase(buoys);
    ASSERT_LE(std::filesystem::file_size(path), limit);
    ASSERT_GT(std::filesystem::file_size(path) + 100, limit);
    const FileState before = FileState::Of(path);

    BoxesAtInputs sink;
    RunProgram(start, sink, [&](CMainFrame& frame) {
        ASSERT_EQ(frame.GetBuoys()->GetSize(), static_cast<int>(buoys.size()));
        sink.boxes.clear();
        bool asked = false;
        QAction* button = frame.FindCommand(kNewBuoyButton);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(modal_test::WhileOpen<CEditBuoyDlg>(
            [&] {
                button->trigger();
                return true;
            },
            [&](CEditBuoyDlg& dialog) {
                asked = true;
                static_cast<QDialog&>(dialog).accept();  // OK, as its button gives it
            }));
        EXPECT_TRUE(asked);
        EXPECT_EQ(sink.boxes.size(), 1u) << sink.All();
        EXPECT_EQ(sink.Beginning("The buoy database \"" + path + "\" would hold "), 1) << sink.All();
        EXPECT_EQ(frame.GetBuoys()->GetSize(), static_cast<int>(buoys.size()));
        EXPECT_TRUE(FileState::Of(path) == before);
        sink.boxes.clear();
    });
    EXPECT_TRUE(FileState::Of(path) == before);
}
