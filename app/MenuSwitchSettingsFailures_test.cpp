// Switches of the menus keep their state in settings files the program writes by itself; when
// such a file cannot be written (a folder stands in its place, which no user can write through,
// root included) the failure is said once per run, naming the settings, and the switch still
// takes effect for this run.
#include "app/AppTestSupport.h"
#include "app/CommandRules.h"
#include "app/MainFrame.h"
#include "charts/ChartBoundary.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ConfigFile.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "tides/NP159.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

using namespace menurules;

TEST(MenuSwitchSettingsFailures, ASwitchWhoseSettingsCannotBeWrittenIsSaidOnce)
{
    TestSettingsDrive drive;
    notifex::RecordingSink sink;
    RefusalsInBoxes refusals;
    ASSERT_TRUE(UseLoopbackUdpPort());
    const struct {
        const char* what;
        const char* owner;
        int command;
        std::function<bool(CMainFrame&)> on;
        const char* said;
    } cases[] = {
        {"chart boundaries", kChartBoundarySettings, kChartBoundaries,
         [](CMainFrame& f) { return f.GetChartBoundary()->m_showRaster != 0; }, "The chart boundary settings"},
        {"tide port labels", "NP159", kLabelPorts, [](CMainFrame& f) { return f.GetNP159()->labelPorts; },
         "The tide settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMainFrame frame;
        const std::string path = CConfigFile().MakeFilePath(c.owner);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        sink.boxes.clear();
        const bool before = c.on(frame);
        QAction* command = nullptr;  // the menu's item, or the tool bar's button
        for (QAction* action : frame.findChildren<QAction*>(QStringLiteral("ID_%1").arg(c.command)))
            if (!command || qobject_cast<QMenu*>(action->parent())) command = action;
        ASSERT_NE(command, nullptr);
        command->trigger();
        EXPECT_EQ(c.on(frame), !before);
        command->trigger();
        EXPECT_EQ(c.on(frame), before);
        int said = 0;
        for (const notifex::Box& box : sink.boxes)
            said += box.text.rfind(std::string(c.said) + " could not be saved", 0) == 0 ? 1 : 0;
        EXPECT_EQ(said, 1) << sink.boxes.size() << " boxes";
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
}
