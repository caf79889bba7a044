// Settings a menu command saves, saved where they cannot be (a folder stands in the settings
// file's place): the change stays for the run and the failure is said, not passed over: every
// time for a dialog's OK (the user asked for that save), once a run for a display switch the
// program keeps by itself.
#include "app/CommandRules.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "foundation/DataFolders.h"
#include "outside/notifex/RefusalBoxesForTests.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class MenuSettingsNotSaved : public FrameTestFixture {};

}  // namespace

TEST_F(MenuSettingsNotSaved, EachCommandSaysItsFailedSaveAsOftenAsItsSaveWasAskedFor)
{
    const struct {
        const char* command;
        int id;
        const char* settingsFile;
        const char* said;
        std::size_t timesSaid;  // of two
    } cases[] = {
        {"Under Keel Clearance", menurules::kUnderKeelClearance, "Clearance.INI",
         "The under keel clearance settings could not be saved:", 2},
        {"Label Tide Ports", menurules::kLabelPorts, "NP159.INI", "The tide settings could not be saved", 1},
        {"Vessel Properties", menurules::kVesselProperties, "Vessel.INI", "The vessel settings could not be saved:", 2},
    };
    const RefusalsInBoxes refusalsInBoxes;
    CMainFrame frame(nullptr, &profile);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        std::filesystem::create_directories(GetMySettingsFolder() + c.settingsFile);
        const std::size_t before = sink.boxes.size();
        // Twice: a switch's second failure of the run is not said again.
        for (int time = 0; time < 2; ++time) {
            QTimer::singleShot(0, [] {
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
            });
            ASSERT_TRUE(ChooseMenuCommand(frame, c.id));
        }
        std::string all;
        for (std::size_t i = before; i < sink.boxes.size(); ++i) all += sink.boxes[i].text + "\n";
        ASSERT_EQ(sink.boxes.size(), before + c.timesSaid) << all;
        EXPECT_EQ(sink.boxes.back().text.rfind(c.said, 0), 0u) << all;
    }
    frame.StopEverything();
}
