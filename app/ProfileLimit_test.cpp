// The profile (window layout, panes, recent files) at a real start and close: a file of it far
// past its limit is refused at once, said once by its name, and the start is ready without
// its bytes; the close writes nothing over it and says nothing more. A sound profile is read
// and saved as before.
#include "app/BoxesAtInputs.h"
#include "app/FileStateForTests.h"
#include "app/Profile.h"
#include "app/QuorlApp.h"
#include "app/StartDriveForTests.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

TEST(ProfileLimit, AProfileFarPastItsLimitIsRefusedByNameAndNotWrittenOverWhileASoundOneIsKept)
{
    const std::string recent = "/charts/Solent.tif";
    struct Case {
        const char* what;
        int file;         // 0: the program's file, 1: the company's
        off_t hugeBytes;  // 0: a sound profile naming a recent file
    } cases[] = {
        {"the program's file at 2 GiB", 0, off_t{2} << 30},
        {"the company's file at 2 GiB", 1, off_t{2} << 30},
        {"a sound profile", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartDrive start;
        ASSERT_TRUE(start.Prepare());
        TempDir home;
        const ScopedEnv homeEnv{"HOME", home.path().c_str()};
        const ScopedEnv configEnv{"XDG_CONFIG_HOME", nullptr};
        const std::vector<std::string> files = ProfileFiles(QString::fromStdString(home.folder() + ".config"));
        const std::string& profile = files[static_cast<std::size_t>(c.file)];
        if (c.hugeBytes != 0)
            MakeSparseFile(profile, c.hugeBytes);
        else {
            std::filesystem::create_directories(std::filesystem::path(profile).parent_path());
            ASSERT_TRUE(quorl::test::WriteFileBytes(profile, "[Recent%20File%20List]\nFile1=" + recent + "\n"));
        }
        const FileState before = FileState::Of(profile);

        BoxesAtInputs sink;
        long resident = 0, peak = 0;
        QStringList recentFiles;
        {
            CQuorlApp quorl(QString::fromStdString(start.runtime.path().string()));
            sink.frame = [&quorl] { return quorl.MainFrame(); };
            resident = StatusKb("VmRSS");
            ASSERT_TRUE(ResetPeakResident());
            ASSERT_TRUE(quorl.InitInstance());
            peak = StatusKb("VmHWM");
            ASSERT_NE(quorl.MainFrame(), nullptr);
            EXPECT_TRUE(quorl.MainFrame()->isVisible());
            recentFiles = quorl.RecentFiles().Files();
            sink.Script({notifex::kYes});
            ASSERT_TRUE(quorl.MainFrame()->ShutDown());
        }
        std::printf("[ profile ] %s: the start grew %ld kB\n", c.what, peak - resident);
        if (c.hugeBytes != 0) {
            // Said once, at the start, by its name; nothing more about it at the close.
            EXPECT_EQ(sink.Beginning("The profile \"" + profile + "\" holds 2 GiB"), 1) << sink.All();
            for (const notifex::Box& box : sink.boxes)
                if (box.text.rfind("The profile", 0) != 0)
                    EXPECT_EQ(box.text.find("could not be written"), std::string::npos) << box.text;
            EXPECT_LT(peak - resident, 200L * 1024);
            EXPECT_TRUE(FileState::Of(profile) == before);
            EXPECT_TRUE(recentFiles.isEmpty());
        } else {
            EXPECT_EQ(sink.Beginning("The profile"), 0) << sink.All();
            EXPECT_EQ(recentFiles, QStringList{QString::fromStdString(recent)});
            // The close saved the layout over it, keeping the recent file.
            const std::string saved = quorl::test::ReadFileBytes(profile);
            EXPECT_NE(saved.find("Workspace"), std::string::npos) << saved;
            EXPECT_NE(saved.find(recent), std::string::npos) << saved;
        }
    }
}
