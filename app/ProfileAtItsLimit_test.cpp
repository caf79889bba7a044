// A profile of exactly its limit through a real start, a real close and the next real start:
// the close, which would take the profile past its limit, writes nothing over it and says so
// once, by its name and figures; the next start reads the profile as it was, the user's other
// settings in it, without a refusal.
#include "app/BoxesAtInputs.h"
#include "app/Profile.h"
#include "app/QuorlApp.h"
#include "app/ScratchHomeForTests.h"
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
    sink.Script({notifex::kYes});
    EXPECT_TRUE(frame->ShutDown());
    run.savesFailed = frame->ShutDownSavesFailed();
    return run;
}

}  // namespace

TEST(ProfileAtItsLimit, AProfileAtItsLimitIsRefusedAtTheCloseAndKeptWithTheOtherSettingsForTheNextStart)
{
    StartDrive start;
    ASSERT_TRUE(start.Prepare());
    const ScratchHome scratch;
    const std::string profile = scratch.UserProfiles()[0];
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
    // The close adds the window layout to a file already at its limit: refused, said once by
    // name and figures among what the close could not save, and the file kept byte for byte,
    // the user's other settings with it. A close that made room by dropping them is wrong.
    const std::string left = quorl::test::ReadFileBytes(profile);
    EXPECT_TRUE(left == bytes) << left.size() << " bytes, the filler's group "
                               << (left.find("[Filler]") == std::string::npos ? "dropped" : "kept");
    EXPECT_TRUE(closed.savesFailed);
    ASSERT_EQ(BoxesNaming(first, profile), 1) << first.All();
    for (const notifex::Box& box : first.boxes)
        if (box.text.find(profile) != std::string::npos) {
            EXPECT_NE(box.text.find("more than a profile may hold (1.000 MiB): nothing of it was written"), std::string::npos) << box.text;
            EXPECT_NE(box.text.find(kProfilePastLimitEffect), std::string::npos) << box.text;
        }

    // The next start reads the file the first start read, without a refusal: the recent files
    // and the other settings.
    BoxesAtInputs next;
    const StartRun reread = StartAndClose(start, next);
    EXPECT_EQ(next.Beginning("The profile"), 0) << next.All();
    EXPECT_EQ(reread.recentFiles, QStringList{QString::fromStdString(recent)});
    EXPECT_TRUE(quorl::test::ReadFileBytes(profile) == bytes);
}
