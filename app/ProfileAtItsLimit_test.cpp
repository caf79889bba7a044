// A profile of exactly its limit through a real start, a real close and the next real start:
// the next start reads what the close left, whole and without a refusal. A close that would
// take the profile past its limit writes nothing over it and says so once, by its name and
// figures, and the next start reads the previous profile.
#include "app/BoxesAtInputs.h"
#include "app/Profile.h"
#include "app/QuorlApp.h"
#include "app/StartDriveForTests.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

// The boxes that name the file.
int BoxesNaming(const notifex::RecordingSink& sink, const std::string& path)
{
    int n = 0;
    for (const notifex::Box& box : sink.boxes)
        n += box.text.find(path) != std::string::npos ? 1 : 0;
    return n;
}

struct StartRun {
    QStringList recentFiles;
    bool layoutRestored = false;  // the start found a saved layout
    bool savesFailed = false;     // the close said what it could not save
};

// A real start and a real close, the exit question answered yes.
StartRun StartAndClose(StartDrive& start, BoxesAtInputs& sink)
{
    StartRun run;
    CQuorlApp quorl(QString::fromStdString(start.runtime.path().string()));
    sink.frame = [&quorl] { return quorl.MainFrame(); };
    EXPECT_TRUE(quorl.InitInstance());
    CMainFrame* frame = quorl.MainFrame();
    EXPECT_NE(frame, nullptr);
    if (!frame)
        return run;
    run.recentFiles = quorl.RecentFiles().Files();
    run.layoutRestored = frame->RestoreWorkspace();
    sink.Script({notifex::kYes});
    EXPECT_TRUE(frame->ShutDown());
    run.savesFailed = frame->ShutDownSavesFailed();
    return run;
}

}  // namespace

TEST(ProfileAtItsLimit, AProfileAtItsLimitThroughACloseIsReadBackAtTheNextStartOrRefusedAtTheCloseAndKept)
{
    StartDrive start;
    ASSERT_TRUE(start.Prepare());
    TempDir home, system;
    const ScopedEnv homeEnv{"HOME", home.path().c_str()};
    const ScopedEnv configEnv{"XDG_CONFIG_HOME", nullptr};
    const ScopedEnv systemEnv{"XDG_CONFIG_DIRS", system.path().c_str()};
    const std::string profile = ProfileFiles(QString::fromStdString(home.folder() + ".config"))[0];
    std::filesystem::create_directories(std::filesystem::path(profile).parent_path());

    // A recent chart and, in a group of its own, what fills the file to exactly its limit, as
    // Qt writes such a file.
    const std::string recent = "/charts/Solent.tif";
    const std::string head = "[Filler]\nData=";
    const std::string tail = "\n\n[Recent%20File%20List]\nFile1=" + recent + "\n";
    const std::string bytes =
        head + std::string(static_cast<std::size_t>(kMostProfileBytes) - head.size() - tail.size(), 'x') + tail;
    ASSERT_EQ(bytes.size(), kMostProfileBytes);
    ASSERT_TRUE(quorl::test::WriteFileBytes(profile, bytes));

    BoxesAtInputs first;
    const StartRun closed = StartAndClose(start, first);
    EXPECT_EQ(closed.recentFiles, QStringList{QString::fromStdString(recent)});
    const auto sizeAfterClose = std::filesystem::file_size(profile);
    const std::string left = quorl::test::ReadFileBytes(profile);

    BoxesAtInputs next;
    const StartRun reread = StartAndClose(start, next);
    // The next start reads what the close left, whatever the close did.
    EXPECT_EQ(next.Beginning("The profile"), 0) << next.All();
    EXPECT_EQ(reread.recentFiles, QStringList{QString::fromStdString(recent)});
    if (left.find("Workspace") != std::string::npos) {
        // Written: within the limit, and the layout saved at the close comes back.
        EXPECT_LE(sizeAfterClose, kMostProfileBytes);
        EXPECT_TRUE(reread.layoutRestored);
        EXPECT_EQ(BoxesNaming(first, profile), 0) << first.All();
        std::printf("[ profile ] written at the close: %ju bytes\n", static_cast<std::uintmax_t>(sizeAfterClose));
    } else {
        // Refused at the close: said once, by name and figures, among what the close could not
        // save, and the file as the start left it.
        EXPECT_EQ(left.size(), kMostProfileBytes);
        EXPECT_EQ(left.find(std::string(1000, 'x')) != std::string::npos, true);
        EXPECT_TRUE(closed.savesFailed);
        ASSERT_EQ(BoxesNaming(first, profile), 1) << first.All();
        for (const notifex::Box& box : first.boxes)
            if (box.text.find(profile) != std::string::npos) {
                EXPECT_NE(box.text.find("more than a profile may hold (1.000 MiB): nothing of it was written"), std::string::npos) << box.text;
                EXPECT_NE(box.text.find(kProfilePastLimitEffect), std::string::npos) << box.text;
                std::printf("[ profile ] refused at the close: %s\n", box.text.c_str());
            }
    }
}
