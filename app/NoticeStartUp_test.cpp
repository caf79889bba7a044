// The check of the installed notices to mariners at start: out-of-date notices are said in a
// box that waits for its OK, and by then the program listens to its position inputs, so that
// a wheelhouse PC restarted with nobody at it keeps its fixes (installed notices go out of
// date every week).
#include "app/AppTestSupport.h"
#include "app/InputsAtBox.h"
#include "app/MainFrame.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/DataFolders.h"
#include "instruments/InputTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QSettings>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr const char* kOutOfDate = "The Notices to Mariners installed are for week";

TEST(NoticeStartUp, TheOutOfDateNoticesBoxWaitsWithTheSerialAndUdpInputsOpen)
{
    TestSettingsDrive settings;
    QSettings profile{QString::fromStdString((settings.drive.path() / "profile.ini").string()),
                      QSettings::IniFormat};
    ProgramOptions = ProgramOptionsDef{};
    ProgramOptions.CheckComPortsAtStart = false;
    ASSERT_TRUE(SaveProgramOptions());
    ASSERT_TRUE(UseLoopbackUdpPort(0));
    input_test::FakeSerialSystem serial;
    serial.Add("/dev/fake-gps")->anyRate = true;
    input_test::WritePortFile(1, "/dev/fake-gps", 4800, true);
    // Notices of week 1 of 2000, installed long ago.
    std::filesystem::create_directories(GetNtmFolder());
    ASSERT_TRUE(quorl::test::WriteFileBytes(GetNtmFolder() + "NTM.IDX", "1,2000\r\nGB2,N1\r\n"));

    InputsAtBox watch(kOutOfDate, 1);
    auto frame = std::make_unique<CMainFrame>(nullptr, &profile);
    frame->SetSerialSystem(&serial);
    watch.frame = [&frame] { return frame.get(); };
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    EXPECT_EQ(watch.shown, 1);
    EXPECT_TRUE(watch.listening);
    EXPECT_TRUE(watch.serialOpen);
    frame->StopEverything();
}

}  // namespace
