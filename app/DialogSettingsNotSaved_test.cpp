// Settings saved by a dialog's OK where their file cannot be saved (a folder stands in its
// place): the user asked for the save, so its failure is said every time OK is pressed.
#include "app/CommandRules.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "foundation/DataFolders.h"
#include "outside/notifex/RefusalBoxesForTests.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class DialogSettingsNotSaved : public FrameTestFixture {};

}  // namespace

TEST_F(DialogSettingsNotSaved, EachOkSaysTheFailedSave)
{
    const struct {
        const char* command;
        int id;
        const char* settingsFile;
        const char* said;
    } cases[] = {
        {"Vessel Properties", menurules::kVesselProperties, "Vessel.INI", "The vessel settings could not be saved."},
    };
    const RefusalsInBoxes refusalsInBoxes;
    CMainFrame frame(nullptr, &profile);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        std::filesystem::create_directories(GetMySettingsFolder() + c.settingsFile);
        const std::size_t before = sink.boxes.size();
        for (int time = 0; time < 2; ++time) {
            QTimer::singleShot(0, [] {
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
            });
            ASSERT_TRUE(ChooseMenuCommand(frame, c.id));
        }
        std::string all;
        for (std::size_t i = before; i < sink.boxes.size(); ++i) all += sink.boxes[i].text + "\n";
        ASSERT_EQ(sink.boxes.size(), before + 2) << all;
        for (std::size_t i = before; i < sink.boxes.size(); ++i) EXPECT_EQ(sink.boxes[i].text, c.said);
    }
    frame.StopEverything();
}
