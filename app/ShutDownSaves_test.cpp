// What a shut-down that cannot save says: the user closes the program, answers yes, and every
// file that could not be saved is named with why before the program ends; a folder of the
// name of a file the shut-down deletes is left alone.
#include "app/FrameTestFixture.h"
#include "app/MainFrame.h"
#include "charts/CatalogueTestCharts.h"
#include "charts/ChartNames.h"
#include "charts/ChartWindowConfig.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/ProgramOptions.h"
#include "tests/support/TestSupport.h"

#include <QMdiArea>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::string Trimmed(std::string path)
{
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

class ShutDownSaves : public FrameTestFixture {
protected:
    void SetUp() override
    {
        FrameTestFixture::SetUp();
        const std::string chart = GetChartGtxPath("4444");
        fs::create_directories(fs::path(chart).parent_path());
        std::string error;
        ASSERT_TRUE(chartfile::WriteChartFile(chart, charttest::PlacedChart("4444", 150000, 60, 40), &error)) << error;
    }

    // Starts the frame with its chart window (or none), then closes it as the user does.
    // The boxes the close raised after the exit question.
    std::vector<notifex::Box> CloseFrame(bool chartWindow)
    {
        CMainFrame frame(nullptr, &profile);
        frame.show();
        if (chartWindow) frame.OpenStartCharts();
        EXPECT_EQ(frame.MdiArea()->subWindowList().size(), chartWindow ? 1 : 0);
        sink.boxes.clear();
        sink.Script({notifex::kYes});
        EXPECT_TRUE(frame.close());
        EXPECT_FALSE(frame.isVisible());
        std::vector<notifex::Box> boxes(sink.boxes.begin() + (sink.boxes.empty() ? 0 : 1), sink.boxes.end());
        frame.StopEverything();
        return boxes;
    }
};

constexpr const char* kSaid = "These files could not be saved as the program closed; the next start goes on without "
                              "what they should hold:\n";

// Each way a save fails that stops even root: a folder standing where a file goes, and a file
// standing where the settings folder goes. The box names every file that failed, with why.
TEST_F(ShutDownSaves, EverySaveThatFailsIsSaidByFileAndReasonBeforeTheProgramEnds)
{
    CConfigFile names;
    const std::string options = names.MakeFilePath(kProgramOptionsName);
    const std::string toolBars = names.MakeFilePath("ToolBars");
    const std::string profileFile = profile.fileName().toStdString();
    const std::string folderInTheWay = "a folder stands where the file goes";
    struct Case {
        const char* what;
        std::vector<std::string> blocked;  // a folder is made at each
        std::vector<std::pair<std::string, std::string>> said;  // file and reason
    };
    const std::vector<Case> cases = {
        {"open-charts records", {OpenChartRecordsPath()}, {{OpenChartRecordsPath(), folderInTheWay}}},
        {"chart windows' store", {ChartWindowConfigPath()}, {{ChartWindowConfigPath(), folderInTheWay}}},
        {"program options", {options}, {{options, folderInTheWay}}},
        {"window layout", {profileFile}, {{profileFile, folderInTheWay}}},
        {"all four", {options, ChartWindowConfigPath(), OpenChartRecordsPath(), profileFile},
         {{options, folderInTheWay},
          {ChartWindowConfigPath(), folderInTheWay},
          {OpenChartRecordsPath(), folderInTheWay},
          {profileFile, folderInTheWay}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& path : c.blocked) {
            fs::remove(path);
            // Not empty, so that nothing can take it for an empty file and delete it.
            fs::create_directories(path);
            ASSERT_TRUE(quorl::test::WriteFileBytes(path + "/kept", "kept"));
        }
        const std::vector<notifex::Box> boxes = CloseFrame(true);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.rfind(kSaid, 0), 0u) << boxes[0].text;
        EXPECT_EQ(boxes[0].style, notifex::kErrorStyle);
        for (const auto& [path, reason] : c.said)
            EXPECT_NE(boxes[0].text.find("\n\"" + path + "\": " + reason + "."), std::string::npos)
                << path << "\n" << boxes[0].text;
        EXPECT_EQ(std::count(boxes[0].text.begin(), boxes[0].text.end(), '\n'), 1 + static_cast<long>(c.said.size()))
            << boxes[0].text;
        for (const std::string& path : c.blocked) {
            EXPECT_TRUE(fs::is_directory(path)) << path;
            fs::remove_all(path);
        }
    }

    // The settings folder is a file: every settings file of the shut-down fails, each said once.
    const std::string settings = Trimmed(GetMySettingsFolder());
    fs::remove_all(settings);
    ASSERT_TRUE(quorl::test::WriteFileBytes(settings, "not a folder"));
    const std::vector<notifex::Box> boxes = CloseFrame(true);
    ASSERT_EQ(boxes.size(), 1u);
    for (const std::string& path : {options, toolBars, ChartWindowConfigPath(), OpenChartRecordsPath()})
        EXPECT_NE(boxes[0].text.find("\n\"" + path + "\": a file stands where its folder \"" + settings + "\" goes."),
                  std::string::npos)
            << path << "\n" << boxes[0].text;
    fs::remove(settings);
}

// With no chart window the open-charts records are deleted; an empty folder of their name is
// not theirs, stays, and nothing is said. A sound shut-down says nothing.
TEST_F(ShutDownSaves, AnEmptyFolderNamedLikeTheOpenChartsRecordsIsNotDeleted)
{
    EXPECT_TRUE(CloseFrame(true).empty());
    ASSERT_TRUE(fs::is_regular_file(OpenChartRecordsPath()));
    EXPECT_TRUE(CloseFrame(false).empty());
    EXPECT_FALSE(fs::exists(OpenChartRecordsPath()));

    ASSERT_TRUE(fs::create_directory(OpenChartRecordsPath()));
    EXPECT_TRUE(CloseFrame(false).empty());
    EXPECT_TRUE(fs::is_directory(OpenChartRecordsPath()));
}

}  // namespace
