// The tool bars' switches whose state the program keeps in a settings file (the chart outlines,
// the vessel's recentring), pressed where their file cannot be saved (a folder stands in its
// place): each switch works for the run and its failed save is said once, not passed over.
#include "app/CommandRules.h"
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "foundation/DataFolders.h"
#include "outside/notifex/RefusalBoxesForTests.h"

#include <QAction>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class ButtonSettingsNotSaved : public FrameTestFixture {};

}  // namespace

TEST_F(ButtonSettingsNotSaved, EachSwitchSaysItsFailedSaveOnce)
{
    const struct {
        const char* button;
        int id;
        const char* settingsFile;
        const char* said;
    } cases[] = {
        {"Chart Boundaries", menurules::kChartBoundaries, "Chart_Boundary.INI",
         "The chart outline settings could not be saved"},
        {"Recentre On", menurules::kRecentreOnButton, "Vessel.INI", "The vessel settings could not be saved"},
    };
    const RefusalsInBoxes refusalsInBoxes;
    CMainFrame frame(nullptr, &profile);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        std::filesystem::create_directories(GetMySettingsFolder() + c.settingsFile);
        QAction* button = frame.FindCommand(c.id);
        ASSERT_NE(button, nullptr);
        const std::size_t before = sink.boxes.size();
        button->trigger();
        button->trigger();
        std::string all;
        for (std::size_t i = before; i < sink.boxes.size(); ++i) all += sink.boxes[i].text + "\n";
        ASSERT_EQ(sink.boxes.size(), before + 1) << all;
        EXPECT_EQ(sink.boxes.back().text.rfind(c.said, 0), 0u) << all;
    }
    frame.StopEverything();
}
