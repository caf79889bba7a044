// The data-folder and chart-folder choosers of the program's start: shown on a first start,
// passed over once their folders were confirmed, and Cancel in either ends the process with
// exit code 0.
#include "app/AppTestSupport.h"
#include "app/FileStateForTests.h"
#include "app/QuorlApp.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/setupkit/DataPathDlg.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

// Answers each folder chooser the start shows, as the user would, and notes which it was:
// "Data Path", "Chart Path", the latter with ", no folder" in its no-folder state.
class ChooserAnswers {
public:
    // The answer to a chooser: true for OK (after the function has filled it), false for Cancel.
    using Answer = std::function<bool(CMyFolderPathDlg&)>;

    explicit ChooserAnswers(std::vector<Answer> answers) : answers_(std::move(answers))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }

    std::vector<std::string> shown;
    // What each chooser said above its folder as it was shown, before it was answered.
    std::vector<std::string> notes;

private:
    void Look()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* chooser = qobject_cast<CMyFolderPathDlg*>(widget);
            if (!chooser || !chooser->isVisible())
                continue;
            std::string name = chooser->windowTitle().toStdString();
            if (auto* charts = dynamic_cast<CMyChartPathDlg*>(chooser); charts && charts->m_noChartFolder)
                name += ", no folder";
            shown.push_back(name);
            const auto* note = chooser->findChild<QLabel*>(QStringLiteral("Note"));
            notes.push_back(note ? note->text().toStdString() : std::string());
            std::fprintf(stderr, "shown: %s\n", name.c_str());
            const bool ok = next_ < answers_.size() && answers_[next_++](*chooser);
            if (ok)
                chooser->accept();
            else
                chooser->reject();
            return;
        }
    }

    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    QTimer timer_;
};

// Cancel ends the process: only for death tests.
bool Cancel(CMyFolderPathDlg&) { return false; }
bool TakeAsOffered(CMyFolderPathDlg&) { return true; }

// Makes a folder the chooser's choice.
ChooserAnswers::Answer Choose(std::filesystem::path folder)
{
    return [folder](CMyFolderPathDlg& chooser) {
        std::filesystem::create_directories(folder);
        chooser.PathEdit()->setText(QString::fromStdString(folder.string()));
        return true;
    };
}

}  // namespace

// A start whose chooser is cancelled ends the process with exit code 0, and says on stderr
// which choosers it showed.
TEST(StartFolders, CancelInEitherChooserEndsTheProcessWithExitCodeZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using testing::AllOf;
    using testing::HasSubstr;
    using testing::Not;
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> drive;
        std::vector<ChooserAnswers::Answer> answers;
        testing::Matcher<const std::string&> said;
    } cases[] = {
        {"a first start on an empty drive", [](const std::filesystem::path&) {}, {Cancel},
         AllOf(HasSubstr("shown: Data Path\n"), Not(HasSubstr("Chart Path")))},
        {"an empty data folder and no chart folder: OK, then Cancel",
         [](const std::filesystem::path& drive) { std::filesystem::create_directories(drive / "MyData"); },
         {TakeAsOffered, Cancel}, AllOf(HasSubstr("shown: Data Path\n"), HasSubstr("shown: Chart Path, no folder\n"))},
        {"a confirmed data folder and no chart folder",
         [](const std::filesystem::path& drive) {
             std::filesystem::create_directories(drive / "MyData");
             ASSERT_TRUE(WriteFolderRedirect(kMyDataFolder, (drive / "MyData").string()));
         },
         {Cancel}, AllOf(HasSubstr("shown: Chart Path, no folder\n"), Not(HasSubstr("Data Path")))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir runtime, drive;
        ScopedEnv env("QUORL_DRIVE_C", drive.path().c_str());
        ASSERT_TRUE(UseLoopbackUdpPort());
        c.drive(drive.path());
        EXPECT_EXIT(
            {
                notifex::RecordingSink boxes;
                ChooserAnswers answers(c.answers);
                CQuorlApp quorl(QString::fromStdString(runtime.path().string()));
                quorl.InitInstance();
                std::fprintf(stderr, "the start went on\n");
                std::exit(3);
            },
            testing::ExitedWithCode(0), c.said);
    }
}

// Folders chosen once through the choosers are not asked for again; the process runs.
TEST(StartFolders, FoldersChosenAtTheFirstStartAreNotAskedForAgain)
{
    TempDir runtime, drive;
    ScopedEnv env("QUORL_DRIVE_C", drive.path().c_str());
    ASSERT_TRUE(UseLoopbackUdpPort());
    notifex::RecordingSink sink;
    const std::filesystem::path charts = drive.path() / "Boat Charts";
    {
        ChooserAnswers answers({TakeAsOffered, Choose(charts)});
        CQuorlApp quorl(QString::fromStdString(runtime.path().string()));
        ASSERT_TRUE(quorl.InitInstance());
        EXPECT_EQ(answers.shown, (std::vector<std::string>{"Data Path", "Chart Path, no folder"}));
        EXPECT_EQ(std::filesystem::path(GetMyChartsFolder()).lexically_normal(), (charts / "").lexically_normal());
    }
    // A chooser shown now is answered with a folder, so that the start goes on and says so.
    ChooserAnswers answers({Choose(drive.path() / "Asked"), Choose(drive.path() / "Asked")});
    CQuorlApp quorl(QString::fromStdString(runtime.path().string()));
    ASSERT_TRUE(quorl.InitInstance());
    EXPECT_TRUE(answers.shown.empty());
    ASSERT_NE(quorl.MainFrame(), nullptr);
}

// The demo's set-up confirms the folders it fills, and tools/run.sh confirms those of a data
// folder set up before: the demo starts without a question.
TEST(StartFolders, TheDemoSetUpStartsWithoutAQuestion)
{
    const std::string tools = std::string(QUORL_SOURCE_DIR) + "/tools/";
    struct Case {
        const char* name;
        std::function<std::string(const std::string& drive)> setUp;  // a shell command
    } cases[] = {
        {"the demo installed", [&](const std::string& drive) { return "bash '" + tools + "install-demo.sh' '" + drive + "'"; }},
        {"folders of an earlier set-up",
         [&](const std::string& drive) {
             return "mkdir -p '" + drive + "/MyData' '" + drive + "/MyCharts/Charts' && bash '" + tools +
                    "confirm-folders.sh' '" + drive + "'";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir runtime, drive;
        ScopedEnv env("QUORL_DRIVE_C", drive.path().c_str());
        ASSERT_TRUE(UseLoopbackUdpPort());
        const std::string command = c.setUp(drive.path().string());
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        notifex::RecordingSink sink;
        ChooserAnswers answers({Choose(drive.path() / "Asked"), Choose(drive.path() / "Asked")});
        CQuorlApp quorl(QString::fromStdString(runtime.path().string()));
        ASSERT_TRUE(quorl.InitInstance(StartConfiguration::Simulation));
        EXPECT_TRUE(answers.shown.empty());
    }
}

// A redirect file naming a folder on a drive that is not plugged in: its chooser asks at this
// start and at the next, and asking never makes the folder, so that the program does not fill
// an empty folder in its place while the user's own data stay unseen.
TEST(StartFolders, AMissingRedirectedFolderIsAskedAboutAtEveryStartAndNeverMade)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        const char* folder;
        const char* chooser;
    } cases[] = {
        {"the data folder", kMyDataFolder, "shown: Data Path\n"},
        {"the chart folder", kMyChartsFolder, "shown: Chart Path, no folder\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each start runs in a process of its own, which runs this test again up to its start:
        // it takes the drive of this process from the environment, so that the second start
        // finds what the first left.
        TempDir runtime, own;
        const char* inherited = std::getenv("QUORL_TEST_STICK_DRIVE");
        const std::string drivePath = inherited ? inherited : own.path().string();
        ScopedEnv shared("QUORL_TEST_STICK_DRIVE", drivePath.c_str());
        ScopedEnv env("QUORL_DRIVE_C", drivePath.c_str());
        struct {
            std::filesystem::path path() const { return p; }
            std::string folder() const { return p.string() + "/"; }
            std::filesystem::path p;
        } drive{drivePath};
        ASSERT_TRUE(UseLoopbackUdpPort());
        // The other folder kept elsewhere and confirmed; none at the drive's root.
        for (const char* other : {kMyDataFolder, kMyChartsFolder})
            if (std::string(other) != c.folder) {
                std::filesystem::create_directories(drive.path() / "Boat" / other);
                ASSERT_TRUE(WriteFolderRedirect(other, (drive.path() / "Boat" / other).string()));
            }
        const std::filesystem::path stick = drive.path() / "media" / "STICK" / c.folder;
        std::filesystem::create_directories(drive.path() / "media");
        ASSERT_TRUE(quorl::test::WriteFileBytes(drive.folder() + "MyDrives/" + c.folder + ".INI",
                                                stick.string() + "\r\n"));
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            EXPECT_EXIT(
                {
                    notifex::RecordingSink boxes;
                    ChooserAnswers answers({Cancel});
                    CQuorlApp quorl(QString::fromStdString(runtime.path().string()));
                    quorl.InitInstance();
                    std::exit(3);
                },
                testing::ExitedWithCode(0), testing::HasSubstr(c.chooser));
            EXPECT_FALSE(std::filesystem::exists(stick));
            EXPECT_FALSE(std::filesystem::exists(stick.parent_path()));
        }
    }
}

// A folder redirect file is read to its first line, never past a path's length: one of
// gigabytes without a line end, or with blanks past a path's length, is refused by name in
// the chooser that asks for its folder, before the user answers (and not again once the
// program runs); one whose path is followed by
// gigabytes is used as it is. The start takes no more memory than without it.
TEST(StartFolders, ARedirectFileIsReadToItsFirstLineWithinAPathsLength)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& file, const std::string& folder)> plant;
        bool refused;
    } cases[] = {
        {"2 GiB without a line end",
         [](const std::string& file, const std::string&) { MakeSparseFile(file, off_t{2} << 30); }, true},
        {"a path followed by 256 MiB of blanks",
         [](const std::string& file, const std::string& folder) {
             ASSERT_TRUE(quorl::test::WriteFileBytes(file, folder + std::string(std::size_t{256} << 20, ' ') + "\r\n"));
         },
         true},
        {"a path on its first line and 2 GiB after it",
         [](const std::string& file, const std::string& folder) {
             ASSERT_TRUE(quorl::test::WriteFileBytes(file, folder + "\r\n"));
             ASSERT_EQ(::truncate(file.c_str(), off_t{2} << 30), 0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir runtime, drive;
        ScopedEnv env("QUORL_DRIVE_C", drive.path().c_str());
        ASSERT_TRUE(UseLoopbackUdpPort());
        ASSERT_TRUE(ConfirmDataFolders());
        const std::string file = drive.folder() + "MyDrives/MyData.INI";
        const std::string folder = drive.folder() + "MyData";
        c.plant(file, folder);
        notifex::RecordingSink boxes;
        ChooserAnswers answers({Choose(drive.path() / "Chosen")});
        CQuorlApp quorl(QString::fromStdString(runtime.path().string()));
        const long before = StatusKb("VmRSS");
        ASSERT_TRUE(ResetPeakResident());
        ASSERT_TRUE(quorl.InitInstance());
        const long grownKb = StatusKb("VmHWM") - before;
        EXPECT_LT(grownKb, 200L * 1024);
        const std::string refusal = "The folder redirect file \"" + file + "\" holds more than a folder redirect file";
        int said = 0;
        for (const notifex::Box& box : boxes.boxes)
            said += box.text.rfind(refusal, 0) == 0;
        EXPECT_EQ(said, 0);
        if (c.refused) {
            EXPECT_EQ(answers.shown, std::vector<std::string>{"Data Path"});
            ASSERT_EQ(answers.notes.size(), 1u);
            EXPECT_EQ(answers.notes[0].rfind(refusal, 0), 0u) << answers.notes[0];
            EXPECT_EQ(std::filesystem::path(GetWaypointsFolder()).lexically_normal(),
                      (drive.path() / "Chosen" / "Waypoints" / "").lexically_normal());
        } else {
            EXPECT_TRUE(answers.shown.empty());
            EXPECT_EQ(std::filesystem::path(GetWaypointsFolder()).lexically_normal(),
                      (drive.path() / "MyData" / "Waypoints" / "").lexically_normal());
        }
    }
}
