// Settings files far beyond any settings (a damaged disk, a wrong copy) as the program starts
// and closes: each is refused and said once by name after the inputs are open, the program
// runs with the defaults, and the files are left as they were.
#include "app/AppTestSupport.h"
#include "app/FileStateForTests.h"
#include "app/InputsAtBox.h"
#include "app/QuorlApp.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

int BoxesNaming(const notifex::RecordingSink& sink, const std::string& path)
{
    int count = 0;
    for (const notifex::Box& box : sink.boxes)
        count += box.text.find("\"" + path + "\"") != std::string::npos ? 1 : 0;
    return count;
}

TEST(OversizedSettings, AreRefusedByNameAfterTheInputsOpenAndNeverWrittenOver)
{
    TempDir runtime, drive;
    ScopedEnv c("QUORL_DRIVE_C", drive.path().c_str());
    ASSERT_TRUE(UseLoopbackUdpPort());
    ASSERT_TRUE(ConfirmDataFolders());
    const off_t size = off_t{256} << 20;
    ASSERT_GT(static_cast<std::uint64_t>(size), CConfigFile::kMostSettingsBytes);
    CConfigFile names;
    const std::string fileList = names.MakeFilePath("KMZ Files", "FLS");
    const std::string toolBars = names.MakeFilePath("ToolBars");
    MakeSparseFile(fileList, size);
    MakeSparseFile(toolBars, size);
    const FileState fileListBefore = FileState::Of(fileList), toolBarsBefore = FileState::Of(toolBars);

    // The file list is read before the frame's start; its box waits for the inputs.
    InputsAtBox sink("The settings file \"" + fileList + "\"");
    {
        CQuorlApp quorl(QString::fromStdString(runtime.path().string()));
        sink.frame = [&quorl] { return quorl.MainFrame(); };
        ASSERT_TRUE(quorl.InitInstance());
        CMainFrame* frame = quorl.MainFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(BoxesNaming(sink, fileList), 1);
        EXPECT_EQ(BoxesNaming(sink, toolBars), 1);
        EXPECT_EQ(sink.shown, 1);
        EXPECT_TRUE(sink.listening);
        EXPECT_TRUE(frame->isVisible());

        // Closing saves the tool bars; the refused file stays as it is.
        sink.Script({notifex::kYes});
        ASSERT_TRUE(frame->ShutDown());
    }
    EXPECT_EQ(BoxesNaming(sink, fileList), 1);
    EXPECT_EQ(BoxesNaming(sink, toolBars), 1);
    EXPECT_TRUE(FileState::Of(fileList) == fileListBefore);
    EXPECT_TRUE(FileState::Of(toolBars) == toolBarsBefore);
}

}  // namespace
