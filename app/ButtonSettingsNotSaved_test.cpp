// The tool bars' switches whose state the program keeps in a settings file (the chart
// boundaries, the vessel's recentring), pressed where their file
// cannot be saved (a folder stands in its place, which no user can write through, root
// included): each switch still takes effect for the run and its failed save is said once,
// naming the settings, not passed over.
#include "app/CommandRules.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "charts/ChartBoundary.h"
#include "foundation/ConfigFile.h"
#include "outside/notifex/RefusalBoxesForTests.h"

#include <QAction>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class ButtonSettingsNotSaved : public FrameTestFixture {};

}  // namespace

TEST_F(ButtonSettingsNotSaved, EachSwitchTakesEffectAndSaysItsFailedSaveOnce)
{
    const struct {
        const char* button;
        int id;
        const char* settingsOwner;
        const char* said;
    } cases[] = {
        {"Chart Boundaries", menurules::kChartBoundaries, kChartBoundarySettings,
         "The chart boundary settings could not be saved"},
        {"Recentre On", menurules::kRecentreOnButton, "Vessel", "The vessel settings could not be saved"},
    };
    const RefusalsInBoxes refusalsInBoxes;
    CMainFrame frame(nullptr, &profile);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string path = CConfigFile().MakeFilePath(c.settingsOwner);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        QAction* button = frame.FindCommand(c.id);
        ASSERT_NE(button, nullptr);
        const bool before = button->isChecked();
        const std::size_t boxesBefore = sink.boxes.size();
        button->trigger();
        if (button->isCheckable()) EXPECT_NE(button->isChecked(), before);
        button->trigger();
        std::string all;
        for (std::size_t i = boxesBefore; i < sink.boxes.size(); ++i) all += sink.boxes[i].text + "\n";
        ASSERT_EQ(sink.boxes.size(), boxesBefore + 1) << all;
        EXPECT_EQ(sink.boxes.back().text.rfind(c.said, 0), 0u) << all;
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
    frame.StopEverything();
}
