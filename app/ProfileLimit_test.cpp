// The profile (window layout, panes, recent files) at a real start and close: a file of it far
// past its limit, the user's or a system-wide one, is refused at once, said once by its name,
// and the start is ready without its bytes; the close writes nothing over it and says nothing
// more. A sound profile, the user's or a system-wide one, is read and saved as before.
#include "app/BoxesAtInputs.h"
#include "app/FileStateForTests.h"
#include "app/Profile.h"
#include "app/QuorlApp.h"
#include "app/ScratchHomeForTests.h"
#include "app/StartDriveForTests.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>


TEST(ProfileLimit, AProfileFarPastItsLimitIsRefusedByNameAndNotWrittenOverWhileASoundOneIsKept)
{
    const std::string recent = "/charts/Solent.tif";
    struct Case {
        const char* what;
        int file;         // 0: the program's file, 1: the company's; 2 and 3 the same, system-wide
        off_t hugeBytes;  // 0: a sound profile naming a recent file
        const char* held;
    } cases[] = {
        {"the program's file at 2 GiB", 0, off_t{2} << 30, "2 GiB"},
        {"the company's file at 2 GiB", 1, off_t{2} << 30, "2 GiB"},
        {"the program's system-wide file at 512 MiB", 2, off_t{512} << 20, "512 MiB"},
        {"the company's system-wide file at 512 MiB", 3, off_t{512} << 20, "512 MiB"},
        {"a sound profile", 0, 0, ""},
        {"a sound system-wide profile", 2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartDrive start;
        ASSERT_TRUE(start.Prepare());
        // The system's configuration folders, which Qt reads after the user's.
        const ScratchHome scratch;
        std::vector<std::string> files = scratch.UserProfiles();
        const std::vector<std::string> systemFiles = scratch.SystemProfiles();
        files.insert(files.end(), systemFiles.begin(), systemFiles.end());
        const std::string& profile = files[static_cast<std::size_t>(c.file)];
        const bool systemWide = c.file >= 2;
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
            EXPECT_EQ(sink.Beginning("The profile \"" + profile + "\" holds " + c.held), 1) << sink.All();
            EXPECT_EQ(sink.Beginning("The profile"), 1) << sink.All();
            const std::string effect(systemWide ? kSystemProfileKind.effect : kProfileKind.effect);
            for (const notifex::Box& box : sink.boxes)
                if (box.text.rfind("The profile", 0) == 0)
                    EXPECT_NE(box.text.find(effect), std::string::npos) << box.text;
            for (const notifex::Box& box : sink.boxes)
                if (box.text.rfind("The profile", 0) != 0)
                    EXPECT_EQ(box.text.find("could not be written"), std::string::npos) << box.text;
            EXPECT_LT(peak - resident, 200L * 1024);
            EXPECT_TRUE(FileState::Of(profile) == before);
            EXPECT_TRUE(recentFiles.isEmpty());
            // A system-wide file refused leaves the user's own profile in use: the close saves
            // the layout there.
            if (systemWide) {
                const std::string saved = quorl::test::ReadFileBytes(files[0]);
                EXPECT_NE(saved.find("Workspace"), std::string::npos) << saved;
            }
        } else {
            EXPECT_EQ(sink.Beginning("The profile"), 0) << sink.All();
            EXPECT_EQ(recentFiles, QStringList{QString::fromStdString(recent)});
            // The close saved the layout in the user's own file, keeping the recent file; a
            // system-wide file is read, never written.
            const std::string saved = quorl::test::ReadFileBytes(files[0]);
            EXPECT_NE(saved.find("Workspace"), std::string::npos) << saved;
            EXPECT_NE(saved.find(recent), std::string::npos) << saved;
            if (systemWide)
                EXPECT_TRUE(FileState::Of(profile) == before);
        }
    }
}
