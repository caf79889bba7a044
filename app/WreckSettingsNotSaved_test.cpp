// The Wrecks button of the overlay tool bar, its switch saved where the wreck settings cannot be (a
// folder stands in the settings file's place): the switch works for the run, and the failed
// save is said once by the file's name and the reason, not at every press and not passed over.
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "app/OverlayRules.h"
#include "foundation/DataFolders.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "overlays/Wrecks.h"

#include <QAction>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class WreckSettingsNotSaved : public FrameTestFixture {};

}  // namespace

TEST_F(WreckSettingsNotSaved, TheSwitchWorksAndTheFailedSaveIsSaidOnceByName)
{
    const RefusalsInBoxes refusalsInBoxes;
    CMainFrame frame(nullptr, &profile);
    const std::string path = GetMySettingsFolder() + "WreckList.INI";
    std::filesystem::create_directories(path);
    const std::size_t before = sink.boxes.size();
    CWreckList& display = *frame.GetWreckSearchList();
    const bool wrecks = display.showWrecks || display.showObstructions;

    QAction* button = frame.FindCommand(menurules::kWrecksButton);
    ASSERT_NE(button, nullptr);
    for (int press = 0; press < 3; ++press)
        button->trigger();
    EXPECT_NE(display.showWrecks || display.showObstructions, wrecks);

    std::string all;
    for (std::size_t i = before; i < sink.boxes.size(); ++i) all += sink.boxes[i].text + "\n";
    ASSERT_EQ(sink.boxes.size(), before + 1) << all;
    EXPECT_EQ(sink.boxes.back().text.rfind("The settings file \"" + path + "\" could not be saved (", 0), 0u) << all;
    EXPECT_NE(all.find("a folder stands where the file goes"), std::string::npos) << all;
    frame.StopEverything();
}
