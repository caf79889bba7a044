// The check of the installed notices to mariners at start: out-of-date notices are said in a
// box that waits for its OK, and by then the program listens to its position inputs, so that
// a wheelhouse PC restarted with nobody at it keeps its fixes (installed notices go out of
// date every week).
#include "app/FrameStartTest.h"
#include "app/InputsAtBox.h"
#include "foundation/DataFolders.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr const char* kOutOfDate = "The Notices to Mariners installed are for week";

using NoticeStartUp = FrameStartTest;

TEST_F(NoticeStartUp, TheOutOfDateNoticesBoxWaitsWithTheSerialAndUdpInputsOpen)
{
    serial.Add("/dev/fake-gps")->anyRate = true;
    input_test::WritePortFile(1, "/dev/fake-gps", 4800, true);
    // Notices of week 1 of 2000, installed long ago.
    std::filesystem::create_directories(GetNtmFolder());
    ASSERT_TRUE(quorl::test::WriteFileBytes(GetNtmFolder() + "NTM.IDX", "1,2000\r\nGB2,N1\r\n"));

    InputsAtBox watch(kOutOfDate, 1);
    auto frame = MakeFrame();
    watch.frame = [&frame] { return frame.get(); };
    ASSERT_EQ(frame->StartUp(StartConfiguration::Standard), 1);
    EXPECT_EQ(watch.shown, 1);
    EXPECT_TRUE(watch.listening);
    EXPECT_TRUE(watch.serialOpen);
    frame->StopEverything();
}

}  // namespace
