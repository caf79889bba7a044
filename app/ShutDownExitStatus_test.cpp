// The program's exit status: the program started and run as its main() runs it, closed by
// the user, ends with 0 after a sound shut-down and with 1 when a file the shut-down saves
// could not be saved (named in its box), so that a script or a service that starts the program
// can tell.
#include "app/QuorlApp.h"
#include "app/StartDriveForTests.h"
#include "foundation/ConfigFile.h"
#include "foundation/ProgramOptions.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

#include <QTimer>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

TEST(ShutDownExitStatus, AShutDownThatCouldNotSaveEndsTheProgramWithANonZeroStatus)
{
    struct Case {
        const char* what;
        bool blocked;  // a folder stands where the program options are saved
        int status;
    };
    const Case cases[] = {
        {"a sound shut-down", false, 0},
        {"the program options cannot be saved", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartDrive start;
        ASSERT_TRUE(start.Prepare());
        notifex::RecordingSink sink;
        CQuorlApp quorl(QString::fromStdString(start.runtime.path().string()));
        ASSERT_TRUE(quorl.InitInstance());
        const std::string options = CConfigFile().MakeFilePath(kProgramOptionsName);
        // The user closes the main window once the program runs, and says yes to leaving.
        QTimer::singleShot(0, [&] {
            if (c.blocked) {
                std::filesystem::remove(options);
                std::filesystem::create_directories(options);
                ASSERT_TRUE(quorl::test::WriteFileBytes(options + "/kept", "kept"));
            }
            sink.boxes.clear();
            sink.Script({notifex::kYes});
            quorl.MainFrame()->close();
        });
        EXPECT_EQ(quorl.Run(), c.status);
        EXPECT_FALSE(quorl.MainFrame()->isVisible());
        // The exit question, and the box naming what could not be saved.
        ASSERT_EQ(sink.boxes.size(), c.blocked ? 2u : 1u);
        if (c.blocked)
            EXPECT_NE(sink.boxes[1].text.find("\"" + options + "\""), std::string::npos) << sink.boxes[1].text;
        std::filesystem::remove_all(options);
    }
}
